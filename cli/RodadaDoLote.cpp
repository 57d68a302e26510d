/*
 * Carries out the steps every batch run shares. It checks and opens the output, reads CSV dates
 * the way a spreadsheet does and counts the two-digit years, then finishes and reports the run. It
 * also holds small helpers for a row's cells. Bytes go to a Destino: standard output, or a new
 * file. For CSV, an EscritorDeTabela writes into that Destino through a callback, while JSON
 * builds up in saida.json and is flushed in blocks. ComecarSaida needs leitor set, since it takes
 * the input's separator, and must run before any row. Concluir runs after the last row.
 */
#include "cli/RodadaDoLote.h"

#include <QDir>
#include <cerrno>
#include <fstream>

#include "planilhas/Csv.h"
#include "plataforma/Sistema.h"

namespace crono::cli::lote {

using namespace crono::planilhas;

namespace {

class DestinoPadrao final : public Destino {
public:
    explicit DestinoPadrao(std::FILE* f) : m_f(f) {}
    // The write's result is not checked here; Concluir finds a failure through ferror.
    void Escrever(std::string_view b) override { std::fwrite(b.data(), 1, b.size(), m_f); }
    bool Concluir(std::string& motivo) override {
        // fflush pushes out what is buffered, and ferror also catches a failure from any earlier
        // write on the stream.
        if (std::fflush(m_f) == 0 && !std::ferror(m_f)) return true;
        motivo = plat::MotivoDoErrno(errno);
        return false;
    }

private:
    std::FILE* m_f;
};

class DestinoArquivo final : public Destino {
public:
    bool Abrir(const std::string& nome, std::string& motivo) { return m_arquivo.Abrir(plat::Caminho(nome), motivo); }
    void Escrever(std::string_view b) override { m_arquivo.Escrever(b); }
    bool Concluir(std::string& motivo) override { return m_arquivo.Concluir(motivo); }

private:
    plat::TArquivoNovo m_arquivo;
};

}  // namespace

// Always returns SAIDA_USO, so a caller can write return Falhar(...).
int RodadaDoLote::Falhar(const std::string& mensagem) const {
    std::fprintf(erros, "cronoprazometrizador: %s\n", mensagem.c_str());
    return SAIDA_USO;
}

// Outside a CSV the strict LerData applies. In a CSV, only a two-digit year that was read
// successfully is counted, and Concluir reports the count once.
Lido<std::chrono::year_month_day> RodadaDoLote::LerDataDaPlanilha(std::string_view texto) {
    if (!csv) return LerData(texto);
    bool doisAlgarismos = false;
    auto lido = LerDataDePlanilha(texto, doisAlgarismos);
    if (doisAlgarismos && lido) ++anosDeDoisAlgarismos;
    return lido;
}

int RodadaDoLote::ComecarSaida() {
    // Checked before the output is opened, so the input is never opened again as the output.
    if (!op.Saida.empty() && plat::MesmoArquivo(plat::Caminho(op.Entrada), plat::Caminho(op.Saida)))
        return Falhar("a saída " + op.Saida + " é o próprio arquivo de entrada; escolha outro arquivo");
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    if (!op.PastaPdf.empty() && !QDir().mkpath(QString::fromStdString(op.PastaPdf)))
        return Falhar("não foi possível criar a pasta " + op.PastaPdf);
    // A workbook writer owns its file, so this path sets no Destino.
    if (op.Formato == FormatoDoLote::Xlsx) {
        std::string erro;
        saida.tabela = CriarEscritorXlsx(op.Saida, erro);
        if (!saida.tabela) return Falhar(erro);
        return SAIDA_OK;
    }
    if (op.Saida.empty()) {
        saida.destino = std::make_unique<DestinoPadrao>(saidaPadrao);
    } else {
        auto arquivo = std::make_unique<DestinoArquivo>();
        std::string motivo;
        if (!arquivo->Abrir(op.Saida, motivo)) return Falhar("não foi possível gravar " + op.Saida + ": " + motivo);
        saida.destino = std::move(arquivo);
    }
    if (op.Formato == FormatoDoLote::Csv) {
        // The BOM is written before any table byte; JSON output gets none.
        saida.destino->Escrever("\xEF\xBB\xBF");  // so that a spreadsheet reads the accents as UTF-8
        Destino* d = saida.destino.get();
        // The raw pointer d stays valid because Saida declares tabela after destino, so the writer
        // is destroyed first. The CSV output keeps the input's separator.
        saida.tabela = CriarEscritorCsv(leitor->Separador(), [d](std::string_view b) { d->Escrever(b); });
    }
    return SAIDA_OK;
}

int RodadaDoLote::Concluir() {
    // A read failure is checked first, and the output is then left unconcluded; for a file
    // destination that means it is not put in place.
    if (leitor->Falhou()) {
        const std::string motivo = leitor->Erro();
        return Falhar("erro de leitura em " + op.Entrada + (motivo.empty() ? "" : ": " + motivo) +
                      "; nada foi gravado");
    }
    // The workbook's message names the file and says why.
    std::string erro;
    // The order matters: the table's Concluir flushes its last bytes into the Destino, any JSON
    // left over is flushed next, and only then is the Destino concluded.
    if (saida.tabela && !saida.tabela->Concluir(erro)) return Falhar(erro);
    if (saida.destino) {
        if (op.Formato == FormatoDoLote::Json) saida.Descarregar();
        std::string motivo;
        if (!saida.destino->Concluir(motivo))
            return Falhar("não foi possível gravar " + (op.Saida.empty() ? std::string("a saída") : op.Saida) +
                          (motivo.empty() ? std::string() : ": " + motivo));
    }
    // A warning on the error stream only; it does not change the exit status.
    if (anosDeDoisAlgarismos > 0)
        std::fprintf(erros,
                     "cronoprazometrizador: %ld data(s) com o ano em dois algarismos lida(s) como a planilha as "
                     "lê: de 30 a 99, 1930 a 1999; de 00 a 29, 2000 a 2029\n",
                     anosDeDoisAlgarismos);
    return SAIDA_OK;
}

void RodadaDoLote::ChaveJson(std::string& s, std::string_view nome) {
    AcrescentarJson(s, nome);
    s += ": ";
}

// Header names go through CampoDeFora just as input cells do. Each index must be valid in
// cabecalho, since it is not checked.
void RodadaDoLote::EscreverCabecalho(const std::vector<int>& colunas) {
    // A text cell: a workbook's writer leaves an empty cell out.
    Celula nome;
    nome.tipo = Celula::Tipo::Texto;
    for (int i : colunas) {
        nome.texto = cabecalho[static_cast<std::size_t>(i)];
        saida.tabela->CampoDeFora(nome);
    }
}

// Reads at most four bytes. A missing file or one shorter than four bytes gives false, so it is
// taken as a CSV.
bool EhPastaDeTrabalho(const std::string& caminho) {
    std::ifstream f(plat::Caminho(caminho), std::ios::binary);
    char assinatura[4] = {};
    f.read(assinatura, 4);
    return f.gcount() == 4 && std::string_view(assinatura, 4) == std::string_view("PK\x03\x04", 4);
}

namespace {

// The fraction a spreadsheet turned into a date, as "2/5"; empty when the
// text does not look like such a date. A date shows a day of two digits and
// a month ("02/05", "02/05/26", "02/05/2026"); a fraction typed by a person
// has no leading zeros, and "2/5" or "10/12" are left to the fraction reader.
std::string FracaoQueVirouData(std::string_view texto) {
    // Traces: "02/05/2026" gives "2/5", and "02/05" gives "2/5". "10/12" gives empty, since
    // neither part has a leading zero. "2/5" and "12/25" give empty too, the first because its day
    // has one digit, the second because 25 is not a month.
    const std::string_view t = Aparar(texto);
    int partes[3] = {-1, -1, -1};
    std::size_t digitos[3] = {};
    int n = 0;
    for (std::size_t p = 0; p <= t.size(); ++p) {
        if (p == t.size() || t[p] == '/') {
            // The end of the text closes the last part just as a slash does. A fourth part or an
            // empty part, as in "1//2" or a trailing slash, rejects the text.
            if (n >= 3 || digitos[n] == 0) return {};
            ++n;
            continue;
        }
        if (t[p] < '0' || t[p] > '9' || digitos[n] >= 4) return {};
        // -1 marks a part with no digit yet. Each part is capped at four digits by the check
        // above.
        partes[n] = (partes[n] < 0 ? 0 : partes[n]) * 10 + (t[p] - '0');
        ++digitos[n];
    }
    if (n < 2 || digitos[0] != 2 || digitos[1] != 2) return {};
    if (partes[0] < 1 || partes[0] > 31 || partes[1] < 1 || partes[1] > 12) return {};
    // With a two-digit day, t[3] is the month's first digit. Without a leading zero in either
    // part, the text is left to the fraction reader.
    if (n == 2 && t[0] != '0' && t[3] != '0') return {};
    // A third part must be a year of two or four digits.
    if (n == 3 && digitos[2] != 2 && digitos[2] != 4) return {};
    return std::to_string(partes[0]) + "/" + std::to_string(partes[1]);
}

}  // namespace

std::string ErroDeFracaoEmData(std::string_view texto) {
    const std::string fracao = FracaoQueVirouData(texto);
    if (fracao.empty()) return {};
    // The text is quoted trimmed: " 02/05 " is shown as "02/05", along with the fraction 2/5.
    return "\"" + std::string(Aparar(texto)) + "\" parece uma data: a planilha transformou a fração " + fracao +
           " em data; formate a coluna como texto e digite a fração de novo";
}

bool LinhaEmBranco(const std::vector<Celula>& celulas) {
    // Cells holding only blanks count as empty, and a row with no cells is blank.
    for (const Celula& c : celulas)
        if (!Aparar(c.texto).empty()) return false;
    return true;
}

std::size_t CelulasAlem(const std::vector<Celula>& celulas, std::size_t colunas) {
    std::size_t n = 0;
    for (std::size_t i = colunas; i < celulas.size(); ++i)
        if (!celulas[i].texto.empty()) ++n;
    return n;
}

std::string_view TextoDaCelula(const std::vector<Celula>& celulas, int i) {
    // The view points into the cell, so it is valid only while celulas is unchanged.
    return i >= 0 && static_cast<std::size_t>(i) < celulas.size()
               ? std::string_view(celulas[static_cast<std::size_t>(i)].texto)
               : std::string_view();
}

}  // namespace crono::cli::lote
