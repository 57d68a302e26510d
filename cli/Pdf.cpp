#include "cli/Pdf.h"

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
#include "plataforma/Sistema.h"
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

DadosImpressao DadosDaPagina(const Caso& caso, const Resultado& r) {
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

// Draws into a PDF of the sheet through Qt's PDF writer, with the metrics
// the print dialog takes from its printer; the file is written beside the
// destination and put in its place only when whole.
bool GravarPdf(const std::string& arquivo, int folha, std::string& erro,
               const std::function<void(Desenho&, MetricasDaPagina&)>& desenhar) {
    const std::filesystem::path destino = plat::Caminho(arquivo);
    std::string motivo;
    const std::filesystem::path temporario = plat::TemporarioAoLado(destino, motivo);
    if (temporario.empty()) {
        erro = "não foi possível gravar o PDF " + arquivo + ": " + motivo;
        return false;
    }
    const TImpressao::Folha& f = TImpressao::kFolhas[static_cast<std::size_t>(folha)];
    bool ok = false;
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        const std::u8string nome = temporario.u8string();
        p.setOutputFileName(
            QString::fromUtf8(reinterpret_cast<const char*>(nome.data()), static_cast<qsizetype>(nome.size())));
        p.setPageSize(QPageSize(QSizeF(f.largura / 10.0, f.comprimento / 10.0), QPageSize::Millimeter, QString(),
                                QPageSize::ExactMatch));
        p.setPageOrientation(QPageLayout::Portrait);
        p.setDocName(QString());

        // The metrics as the print dialog takes them from its printer.
        MetricasDaPagina m;
        m.ResolucaoX = p.logicalDpiX();
        m.ResolucaoY = p.logicalDpiY();
        m.PrimeiroEspacamento();
        m.MargemSuperior = m.ResolucaoY * 75 / 127 - p.pageRect(QPrinter::DevicePixel).top();

        QPainter pintor;
        if (pintor.begin(&p)) {
            DesenhoQt desenho(pintor);
            try {
                desenhar(desenho, m);
                ok = pintor.end();
            } catch (const std::exception&) {
                pintor.end();
            }
        }
    }
    if (!ok || !plat::Substituir(temporario, destino, motivo)) {
        std::error_code ec;
        std::filesystem::remove(temporario, ec);
        erro = "não foi possível gravar o PDF " + arquivo;
        return false;
    }
    return true;
}

}  // namespace

int FolhaPeloNome(std::string_view nome) {
    static constexpr const char* kNomes[] = {"a4", "oficio1", "oficio2", "oficio9", "carta"};
    static_assert(std::size(kNomes) == std::tuple_size_v<decltype(TImpressao::kFolhas)>);
    std::string n;
    for (char c : NormalizarNome(nome))
        if (c != ' ' && c != '_' && c != '-') n += c;
    for (int i = 0; i < static_cast<int>(std::size(kNomes)); ++i)
        if (n == kNomes[i]) return i;
    return -1;
}

bool EscreverPdf(const std::string& arquivo, int folha, const Caso& caso, const Resultado& resultado,
                 std::string& erro) {
    const DadosImpressao dados = DadosDaPagina(caso, resultado);
    return GravarPdf(arquivo, folha, erro, [&](Desenho& d, MetricasDaPagina& m) { DesenharPagina(d, m, dados); });
}

bool EscreverPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro) {
    return GravarPdf(arquivo, folha, erro, [&](Desenho& d, MetricasDaPagina& m) { DesenharPlano(d, m, dados); });
}

std::string NomeDoPdf(long linha, std::string_view nome) {
    char numero[32];
    std::snprintf(numero, sizeof numero, "linha-%05ld", linha);
    QString limpo;
    bool separar = false;
    for (const QChar c : QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()))) {
        if (limpo.size() >= 60) break;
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
