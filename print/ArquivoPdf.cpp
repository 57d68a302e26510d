#include "print/ArquivoPdf.h"

#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>
#include <string_view>

#include "plataforma/Sistema.h"
#include "print/PaginaPlano.h"
#include "print/U_Impressao.h"

namespace {

// Qt's PDF writer hands its bytes to the file that replaces the old one,
// which tells every failure at the end: the writer itself checks none.
class SaidaDoPdf final : public QIODevice {
public:
    explicit SaidaDoPdf(crono::plat::TArquivoNovo& arquivo) : m_arquivo(arquivo) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 writeData(const char* dados, qint64 n) override {
        m_arquivo.Escrever(std::string_view(dados, static_cast<std::size_t>(n)));
        return n;
    }
    qint64 readData(char*, qint64) override { return -1; }

private:
    crono::plat::TArquivoNovo& m_arquivo;
};

}  // namespace

bool GravarPdf(const std::string& arquivo, int folha, std::string& erro,
               const std::function<void(Desenho&, MetricasDaPagina&)>& desenhar) {
    // Written beside the destination and put in its place only when whole.
    crono::plat::TArquivoNovo novo;
    std::string motivo;
    if (!novo.Abrir(crono::plat::Caminho(arquivo), motivo)) {
        erro = "não foi possível gravar o PDF " + arquivo + ": " + motivo;
        return false;
    }
    const TImpressao::Folha& f = TImpressao::kFolhas[static_cast<std::size_t>(folha)];
    bool ok = false;
    {
        SaidaDoPdf saida(novo);
        // The PDF a printer at high resolution makes, byte for byte.
        QPdfWriter p(&saida);
        p.setResolution(1200);
        p.setPageSize(QPageSize(QSizeF(f.largura / 10.0, f.comprimento / 10.0), QPageSize::Millimeter, QString(),
                                QPageSize::ExactMatch));
        p.setPageOrientation(QPageLayout::Portrait);
        p.setTitle(QString());

        // The metrics as the print dialog takes them from its printer.
        MetricasDaPagina m;
        m.ResolucaoX = p.logicalDpiX();
        m.ResolucaoY = p.logicalDpiY();
        m.PrimeiroEspacamento();
        m.MargemSuperior = m.ResolucaoY * 75 / 127 - p.pageLayout().paintRectPixels(p.resolution()).top();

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
    if (!ok) {
        erro = "não foi possível gravar o PDF " + arquivo + ": a página não pôde ser desenhada";
        return false;
    }
    if (!novo.Concluir(motivo)) {
        erro = "não foi possível gravar o PDF " + arquivo + ": " + motivo;
        return false;
    }
    return true;
}

bool GravarPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro) {
    return GravarPdf(arquivo, folha, erro, [&](Desenho& d, MetricasDaPagina& m) { DesenharPlano(d, m, dados); });
}
