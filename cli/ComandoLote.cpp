// lote: every row (or every case) of a spreadsheet computed, the results
// written as CSV, JSON or an .xlsx workbook, and each page as a PDF.
#include <filesystem>
#include <memory>
#include <string>

#include "cli/Argumentos.h"
#include "cli/Comandos.h"
#include "cli/Lote.h"
#include "cli/Pdf.h"
#include "core/entrada.h"
#include "plataforma/Sistema.h"

namespace crono::cli {

namespace {

// The options, declared once: the usage and the check of the arguments
// come from here.
constexpr TOpcao kOpcoes[] = {
    {"", "ARQUIVO",
     "planilha (.csv, .xlsx ou .ods) com as colunas pena e\n"
     "inicio e, se quiser,\n"
     "interrupcao, remidos, remir e fracao; as outras colunas\n"
     "passam para a saída como estão; uma data dd/mm/aa de um\n"
     "CSV vale como a planilha a lê (30 a 99: 1930 a 1999;\n"
     "00 a 29: 2000 a 2029)"},
    {"saida", "ARQUIVO", "grava o resultado neste arquivo (padrão: a saída padrão)"},
    {"formato", "csv|json|xlsx",
     "formato do resultado (padrão: o da extensão de --saida,\n"
     "ou csv; xlsx só com --saida)"},
    {"agrupar", "COLUNA",
     "as linhas com o mesmo valor em COLUNA (processo,\n"
     "matrícula...) são as condenações de um caso, calculado\n"
     "como um plano: por linha pena, progressao e, se quiser,\n"
     "livramento e descricao; por caso inicio e, se quiser,\n"
     "detracao (dias), interrupcao, remidos e desconto\n"
     "(mais-alta ou proporcional); uma linha por caso na saída"},
    {"planilha", "NOME", "a folha de uma pasta de trabalho (padrão: a primeira)"},
    {"pdf", "PASTA", "grava um resumo em PDF de cada linha (ou caso) calculado"},
    {"folha", "F", "folha dos PDFs, como em calcular"},
    {"help", nullptr, "mostra só este uso de lote"},
};

}  // namespace

// Checks the arguments against kOpcoes, builds OpcoesDoLote from them and passes it to
// ExecutarLote, whose status it returns. Every inconsistency found before that point returns what
// ErroDeUso gives, before ExecutarLote runs.
int ComandoLote(int argc, char* argv[]) {
    Argumentos a;
    std::string erro;
    if (!a.Separar(argc, argv, kOpcoes, erro)) return ErroDeUso(erro);
    if (a.posicionais.size() != 1)
        return ErroDeUso(a.posicionais.empty() ? "falta o arquivo da planilha" : "dê um só arquivo de planilha");
    auto valor = [&](const char* nome) { return a.Valor(nome); };
    OpcoesDoLote op;
    op.Entrada = a.posicionais[0];
    op.Saida = valor("saida");
    op.PastaPdf = valor("pdf");
    op.Planilha = valor("planilha");
    op.Agrupar = valor("agrupar");
    // A blank or all-space --agrupar is refused here; leaving the option out is not an error.
    if (a.Tem("agrupar") && Aparar(op.Agrupar).empty())
        return ErroDeUso("--agrupar precisa do nome de uma coluna, como processo");
    // The format follows the output's extension unless it is named.
    std::string formato = valor("formato");
    if (!a.Tem("formato")) {
        // With no --saida the path is empty, its extension is empty and the format is csv.
        // resultado.json gives json, resultado.xlsx gives xlsx, and any other extension falls back
        // to csv.
        const std::string extensao = NormalizarNome(plat::TextoDoCaminho(plat::Caminho(op.Saida).extension()));
        formato = extensao == ".json" ? "json" : extensao == ".xlsx" ? "xlsx" : "csv";
    }
    if (formato == "csv")
        op.Formato = FormatoDoLote::Csv;
    else if (formato == "json")
        op.Formato = FormatoDoLote::Json;
    else if (formato == "xlsx")
        op.Formato = FormatoDoLote::Xlsx;
    else
        return ErroDeUso("--formato: \"" + formato + "\" não vale; escreva csv, json ou xlsx");
    // Only an explicit --formato xlsx can reach this without --saida, since an inferred xlsx needs
    // a .xlsx output name.
    if (op.Formato == FormatoDoLote::Xlsx && op.Saida.empty())
        return ErroDeUso("--formato xlsx precisa de --saida ARQUIVO.xlsx: uma pasta de trabalho não vai para a tela");
    if (!LerFolha(a, op.Folha, erro)) return ErroDeUso(erro);
    // An empty --saida has already passed the format step as csv, so it is caught here.
    if (a.Tem("saida") && op.Saida.empty()) return ErroDeUso("--saida precisa de um nome de arquivo");
    if (a.Tem("pdf") && op.PastaPdf.empty()) return ErroDeUso("--pdf precisa de uma pasta");
    std::unique_ptr<QGuiApplication> qt;
    // Qt is started only when PDFs are asked for. qt lives until this function returns, so it
    // covers the whole ExecutarLote call.
    if (!op.PastaPdf.empty()) qt = IniciarQt(argc, argv);
    return ExecutarLote(op, stdout, stderr);
}

// Registers lote with its name, its usage title, the same option table that checks the arguments,
// and ComandoLote to run it.
const TComando kLote{"lote", "lote:", kOpcoes, ComandoLote};

}  // namespace crono::cli
