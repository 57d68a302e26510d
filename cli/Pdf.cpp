/*
 * Fills the printed summary of a computed case and writes it, or a plan's pages, to a PDF file. It
 * also maps the command line's sheet names to sheet indices and builds safe file names for the
 * PDFs of a batch. For a case, DadosDaPagina first copies the sentence, the input and the result
 * into a DadosImpressao. EscreverPdf then passes GravarPdf a callback that draws those fields with
 * DesenharPagina. Plans go straight to GravarPdfDoPlano.
 */
#include "cli/Pdf.h"

#include <unistd.h>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "core/entrada.h"
#include "print/ArquivoPdf.h"
#include "print/DadosImpressao.h"
#include "print/Pagina.h"
#include "print/PaginaPlano.h"
#include "print/U_Impressao.h"

namespace crono::cli {

namespace {

// The display leaves a zero part empty.
QString TextoDoVisor(std::int32_t n) {
    return n == 0 ? QString() : QString::number(n);
}

// Datas[0] is the end date. Indices 1 to 6 of r.Linhas and r.Datas fill the page's six rows, so r
// must hold at least seven of each. The sentence's parts leave a zero blank, while the
// interruption and remission fields always print their number, "0" included.
DadosImpressao DadosDaPagina(const Calculo& caso, const Resultado& r) {
    DadosImpressao d;
    d.Ano = TextoDoVisor(caso.Pena.Anos);
    d.Mes = TextoDoVisor(caso.Pena.Meses);
    d.Dia = TextoDoVisor(caso.Pena.Dias);
    d.DataInicio = QString::fromStdString(TextoData(caso.Dados.DataInicio, '/'));
    d.InterrupcaoAnos = QString::number(caso.Dados.Interrupcao.Anos);
    d.InterrupcaoMeses = QString::number(caso.Dados.Interrupcao.Meses);
    d.InterrupcaoDias = QString::number(caso.Dados.Interrupcao.Dias);
    d.Remidos = QString::number(caso.Dados.Remidos);
    d.Termino = QString::fromStdString(r.Datas[0]);
    for (std::size_t i = 0; i < 6; ++i) {
        d.Linhas[i] = r.Linhas[i + 1];
        d.Datas[i] = QString::fromStdString(r.Datas[i + 1]);
    }
    d.FracaoLivre = caso.Livre;
    d.RemirAntes = caso.Dados.RemirAntes;
    return d;
}

}  // namespace

int FolhaPeloNome(std::string_view nome) {
    static constexpr const char* kNomes[] = {"a4", "oficio1", "oficio2", "oficio9", "carta"};
    // Ties the names to the sheets of TImpressao::kFolhas, so a sheet added there without a name
    // here fails to compile. A name's index must stay in step with the order of kFolhas.
    static_assert(std::size(kNomes) == std::tuple_size_v<decltype(TImpressao::kFolhas)>);
    std::string n;
    // Spaces, underscores and hyphens are dropped from the normalized name before the compare, so
    // a name that differs only in those marks still matches.
    for (char c : NormalizarNome(nome))
        if (c != ' ' && c != '_' && c != '-') n += c;
    for (int i = 0; i < static_cast<int>(std::size(kNomes)); ++i)
        if (n == kNomes[i]) return i;
    return -1;
}

bool EscreverPdf(const std::string& arquivo, int folha, const Calculo& caso, const Resultado& resultado,
                 std::string& erro) {
    const DadosImpressao dados = DadosDaPagina(caso, resultado);
    // The lambda captures dados by reference, so it must not be kept and called after EscreverPdf
    // returns.
    return GravarPdf(arquivo, folha, erro, [&](Desenho& d, MetricasDaPagina& m) { DesenharPagina(d, m, dados); });
}

bool EscreverPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro) {
    return GravarPdfDoPlano(arquivo, folha, dados, erro);
}

// Trace: linha 7 with nome "Proc. 123/45" gives "linha-00007-Proc-123-45.pdf". A run of
// non-letters becomes one hyphen, and separators at the start or end add none. An empty or
// all-separator name gives "linha-00007.pdf".
std::string NomeDoPdf(long linha, std::string_view nome) {
    char numero[32];
    std::snprintf(numero, sizeof numero, "linha-%05ld", linha);
    QString limpo;
    bool separar = false;
    for (const QChar c : QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()))) {
        // The cap counts hyphens as well as letters and is checked before each character.
        if (limpo.size() >= 60) break;
        // Characters outside the basic plane arrive as surrogate pairs, so they are treated as
        // separators and dropped.
        if (c.isLetterOrNumber() && !c.isSurrogate()) {
            if (separar && !limpo.isEmpty()) limpo += u'-';
            separar = false;
            limpo += c;
        } else {
            // Separators, dots, blanks, control characters and marks of
            // every kind become one hyphen between words.
            separar = true;
        }
    }
    std::string r = numero;
    if (!limpo.isEmpty()) r += "-" + limpo.toStdString();
    return r + ".pdf";
}

}  // namespace crono::cli
