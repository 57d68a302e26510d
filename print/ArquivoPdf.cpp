#include "print/ArquivoPdf.h"

#include <unistd.h>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "print/PaginaPlano.h"
#include "print/U_Impressao.h"

bool GravarPdf(const std::string& arquivo, int folha, std::string& erro,
               const std::function<void(Desenho&, MetricasDaPagina&)>& desenhar) {
    const std::filesystem::path destino(arquivo);
    std::filesystem::path temporario = destino;
    temporario += ".tmp" + std::to_string(::getpid());
    const TImpressao::Folha& f = TImpressao::kFolhas[static_cast<std::size_t>(folha)];
    bool ok = false;
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(temporario.string()));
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
    std::error_code ec;
    if (ok) std::filesystem::rename(temporario, destino, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporario, ec);
        erro = "não foi possível gravar o PDF " + arquivo;
        return false;
    }
    return true;
}

bool GravarPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro) {
    return GravarPdf(arquivo, folha, erro, [&](Desenho& d, MetricasDaPagina& m) { DesenharPlano(d, m, dados); });
}
