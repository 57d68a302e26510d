#include "print/ArquivoPdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "plataforma/Sistema.h"
#include "print/PaginaPlano.h"
#include "print/U_Impressao.h"

bool GravarPdf(const std::string& arquivo, int folha, std::string& erro,
               const std::function<void(Desenho&, MetricasDaPagina&)>& desenhar) {
    // Written beside the destination and put in its place only when whole.
    const std::filesystem::path destino = crono::plat::Caminho(arquivo);
    std::string motivo;
    const std::filesystem::path temporario = crono::plat::TemporarioAoLado(destino, motivo);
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
    if (!ok || !crono::plat::Substituir(temporario, destino, motivo)) {
        std::error_code ec;
        std::filesystem::remove(temporario, ec);
        erro = "não foi possível gravar o PDF " + arquivo;
        return false;
    }
    return true;
}

bool GravarPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro) {
    return GravarPdf(arquivo, folha, erro, [&](Desenho& d, MetricasDaPagina& m) { DesenharPlano(d, m, dados); });
}
