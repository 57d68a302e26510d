// calcular: one sentence, its fractions and their dates, as the window
// shows them, in text, CSV or JSON, and its page as a PDF.
#include <cstdio>
#include <string>

#include "cli/Argumentos.h"
#include "cli/Calculo.h"
#include "cli/Comandos.h"
#include "cli/Pdf.h"
#include "cli/Valores.h"
#include "core/entrada.h"
#include "planilhas/Csv.h"

namespace crono::cli {

using planilhas::AcrescentarJson;
using planilhas::EscritorCsv;

namespace {

// The options, declared once: the usage and the check of the arguments
// come from here.
constexpr TOpcao kOpcoes[] = {
    {"", "PENA",
     "a pena em anos, meses e dias: 8a5m20d, 8a, 5m20d, 8a 5m 20d\n"
     "(até 999 anos, 12 meses e 30 dias)"},
    {"inicio", "DATA", "início do cumprimento: dd/mm/aaaa ou aaaa-mm-dd (obrigatório)"},
    {"interrupcao", "TEMPO",
     "tempo total de interrupção, como 1a2m10d (padrão: nenhum;\n"
     "até 999 anos, 99 meses e 99 dias)"},
    {"remidos", "N", "total de dias remidos, de 0 a 9999 (padrão: 0)"},
    {"remir", "antes|depois",
     "retirar os dias remidos da pena antes ou depois do\n"
     "cálculo das frações (padrão: antes)"},
    {"fracao", "N/D|P%",
     "a fração livre: N/D com termos de 1 a 99, ou uma\n"
     "porcentagem como 40% (= 2/5) (padrão: 2/3)"},
    {"formato", "texto|csv|json", "formato do resultado (padrão: texto)"},
    {"pdf", "ARQUIVO", "grava também o resumo impresso, em PDF"},
    {"folha", "F",
     "folha do PDF: A4, oficio1, oficio2, oficio9 ou carta\n"
     "(padrão: oficio2)"},
    {"help", nullptr, "mostra só este uso de calcular"},
};

// Width counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "Início do
// cumprimento:" is 23 bytes but 22 characters, so 8 spaces put the value at column 30; a label of
// 30 or more gets one space.
std::string Campo(const std::string& rotulo, const std::string& valor) {
    // Labels padded to one column; the accented letters take two bytes each.
    std::size_t largura = 0;
    for (unsigned char c : rotulo)
        if ((c & 0xC0) != 0x80) ++largura;
    return rotulo + std::string(largura < 30 ? 30 - largura : 1, ' ') + valor + "\n";
}

// The text form carries no message: when dates are missing, Entregar prints it to standard error,
// and the missing dates are simply left out of their rows.
std::string Texto(const Calculo& caso, const Resultado& r) {
    std::string s;
    s += Campo("Pena total:", r.Tempos[0]);
    s += Campo("Início do cumprimento:", TextoData(caso.Dados.DataInicio, '/'));
    s += Campo("Tempo total de interrupção:",
               EhZero(caso.Dados.Interrupcao) ? std::string("nenhum") : FormatarTempo(caso.Dados.Interrupcao));
    s += Campo("Total de dias remidos:",
               std::to_string(caso.Dados.Remidos) + (caso.Dados.Remidos == 0 ? std::string()
                                                     : caso.Dados.RemirAntes
                                                         ? " (retirados da pena antes do cálculo das frações)"
                                                         : " (retirados após o cálculo das frações)"));
    // A missing end date, as when row 0 failed, prints "não calculado" instead of an empty field.
    s += Campo("Término do cumprimento:", r.Datas[0].empty() ? std::string("não calculado") : r.Datas[0]);
    s += "\nFração   Tempo                  Data\n";
    // Rows 1 to 6 go in columns of 9 and 23 bytes, so "1/6" gets 6 spaces. A field too wide keeps
    // one space, and a row without a date loses the padding left after its time.
    for (int l = 1; l < NUMERO_LINHAS; ++l) {
        const std::string fracao = NomeDaFracao(l, caso.Livre);
        const std::string& tempo = r.Tempos[static_cast<std::size_t>(l)];
        std::string linha = fracao + std::string(fracao.size() < 9 ? 9 - fracao.size() : 1, ' ') + tempo;
        linha += std::string(tempo.size() < 23 ? 23 - tempo.size() : 1, ' ');
        linha += r.Datas[static_cast<std::size_t>(l)];
        while (!linha.empty() && linha.back() == ' ') linha.pop_back();
        s += linha + "\n";
    }
    return s;
}

// Writes one header record of 20 names and one data record, separated by ';'. The data fields must
// stay in the header's order: seven case fields, then a time and a date per fraction row, then the
// message. Unlike the text, interruption is written even when it is zero, and missing dates are
// empty fields.
std::string Csv(const Calculo& caso, const Resultado& r, const std::string& mensagem) {
    std::string s;
    EscritorCsv e(';', [&](std::string_view b) { s += b; });
    for (const char* c : {"pena",      "inicio",    "interrupcao", "remidos",     "remir",      "fracao",   "termino",
                          "tempo_1_6", "data_1_6",  "tempo_1_5",   "data_1_5",    "tempo_1_4",  "data_1_4", "tempo_1_3",
                          "data_1_3",  "tempo_1_2", "data_1_2",    "tempo_livre", "data_livre", "erro"})
        e.CampoNosso(c);
    e.FimDoRegistro();
    e.CampoNosso(r.Tempos[0]);
    e.CampoNosso(TextoData(caso.Dados.DataInicio, '/'));
    e.CampoNosso(FormatarTempo(caso.Dados.Interrupcao));
    e.CampoNosso(std::to_string(caso.Dados.Remidos));
    e.CampoNosso(caso.Dados.RemirAntes ? "antes" : "depois");
    e.CampoNosso(TextoFracao(caso.Livre));
    e.CampoNosso(r.Datas[0]);
    for (std::size_t l = 1; l < NUMERO_LINHAS; ++l) {
        e.CampoNosso(r.Tempos[l]);
        e.CampoNosso(r.Datas[l]);
    }
    e.CampoNosso(mensagem);
    e.FimDoRegistro();
    e.Descarregar();
    return s;
}

// The same results as values: terms with their parts, dates in ISO 8601,
// fractions with their terms, each beside the text the window shows.
std::string Json(const Calculo& caso, const Resultado& r, const std::string& mensagem) {
    // A row with no computed date becomes JSON null rather than an empty string.
    auto data = [&](std::string& s, std::size_t linha) {
        if (r.DatasEmValor[linha])
            JsonData(s, *r.DatasEmValor[linha]);
        else
            s += "null";
    };
    std::string s = "{\n  \"pena\": ";
    JsonTempo(s, caso.Pena, r.Tempos[0]);
    s += ",\n  \"inicio\": ";
    JsonData(s, caso.Dados.DataInicio);
    s += ",\n  \"interrupcao\": ";
    JsonTempo(s, caso.Dados.Interrupcao, FormatarTempo(caso.Dados.Interrupcao));
    s += ",\n  \"remidos\": " + std::to_string(caso.Dados.Remidos);
    s += ",\n  \"remir\": ";
    s += caso.Dados.RemirAntes ? "\"antes\"" : "\"depois\"";
    s += ",\n  \"termino\": ";
    data(s, 0);
    s += ",\n  \"fracoes\": [";
    for (int l = 1; l < NUMERO_LINHAS; ++l) {
        const auto i = static_cast<std::size_t>(l);
        // The comma goes before every element but the first, so the array has no trailing comma.
        s += l == 1 ? "\n    {\"fracao\": " : ",\n    {\"fracao\": ";
        JsonFracao(s, TFracaoEscolhida{FracaoDaLinha(l, caso.Livre), 0});
        s += ", \"tempo\": ";
        JsonTempo(s, r.Linhas[i], r.Tempos[i]);
        s += ", \"data\": ";
        data(s, i);
        s += "}";
    }
    // erro is null for a complete table; otherwise it holds the same message Entregar reports.
    s += "\n  ],\n  \"erro\": ";
    if (mensagem.empty())
        s += "null";
    else
        AcrescentarJson(s, mensagem);
    s += "\n}\n";
    return s;
}

}  // namespace

// Order matters: the argument shape, then the sentence, then the presence of --inicio, then each
// option's reader in turn. The chain stops at the first failure, with erro holding its message,
// and only then is anything computed. folha starts at 2 and keeps that value unless --folha names
// another sheet.
int ComandoCalcular(int argc, char* argv[]) {
    Argumentos a;
    std::string erro;
    if (!a.Separar(argc, argv, kOpcoes, erro)) return ErroDeUso(erro);
    if (a.posicionais.empty()) return ErroDeUso("falta a pena, por exemplo: calcular 8a5m20d --inicio 01/01/2001");
    // "calcular 8a 5m 20d" without quotes is the same sentence.
    std::string textoPena;
    // Positionals are joined with single spaces, so 8a 5m 20d given as three arguments becomes "8a
    // 5m 20d".
    for (const std::string& p : a.posicionais) textoPena += (textoPena.empty() ? "" : " ") + p;

    Calculo caso;
    const auto pena = LerPena(textoPena);
    if (!pena) return ErroDeUso("pena: " + pena.erro);
    caso.Pena = pena.valor;
    if (!a.Tem("inicio")) return ErroDeUso("falta --inicio DATA, o início do cumprimento");
    std::string formato;
    int folha = 2;
    if (!a.Ler("inicio", LerData, caso.Dados.DataInicio, erro) ||
        !a.Ler(
            "interrupcao", [](const std::string& t) { return LerTempo(t, LIMITES_INTERRUPCAO); },
            caso.Dados.Interrupcao, erro) ||
        !a.Ler("remidos", LerRemidos, caso.Dados.Remidos, erro) ||
        !a.Ler("remir", LerRemir, caso.Dados.RemirAntes, erro) || !a.Ler("fracao", LerFracao, caso.Livre, erro) ||
        !LerFormatoDeUmCaso(a, formato, erro) || !LerFolha(a, folha, erro))
        return ErroDeUso(erro);
    // Separar accepts "--pdf=" with an empty value, so the missing name is caught here, before
    // computing.
    if (a.Tem("pdf") && a.Valor("pdf").empty()) return ErroDeUso("--pdf precisa de um nome de arquivo");

    Resultado r;
    cli::Calcular(caso, r);
    // The message is computed before formatting so that CSV and JSON carry it in their erro field.
    // A non-empty message makes Entregar exit with SAIDA_COM_ERROS and skip the PDF.
    const std::string mensagem = MensagemSemData(r, caso.Livre);
    const std::string saida = formato == "json"  ? Json(caso, r, mensagem)
                              : formato == "csv" ? Csv(caso, r, mensagem)
                                                 : Texto(caso, r);
    // The PDF callback captures caso and r by reference; it runs only inside Entregar, while both
    // are alive.
    return Entregar(argc, argv, a, saida, mensagem, [&](const std::string& arquivo, std::string& erroDoPdf) {
        return EscreverPdf(arquivo, folha, caso, r, erroDoPdf);
    });
}

// Binds the command's name to its option table, the same one its usage and argument check read,
// and to ComandoCalcular.
const TComando kCalcular{"calcular", "calcular:", kOpcoes, ComandoCalcular};

}  // namespace crono::cli
