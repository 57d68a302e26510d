#include "print/U_Impressao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <stdexcept>

#include "plataforma/Campo.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/Janelas.h"
#include "plataforma/Sistema.h"
#include "plataforma/UpDown.h"
#include "print/PaginaPlano.h"

using namespace crono;

const std::array<TImpressao::Folha, 5> TImpressao::kFolhas{{
    {"A4 (210 x 297 mm)", 2100, 2970},
    {"Ofício 1 (216 x 355 mm)", 2149, 3550},
    {"Ofício 2 (216 x 330 mm)", 2149, 3300},
    {"Ofício 9 (215 x 315 mm)", 2149, 3150},
    {"Carta (216 x 279 mm)", 2149, 2790},
}};

namespace {


std::unique_ptr<QPrinter> ImpressoraDoSistema() {
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) return nullptr;
    return std::make_unique<QPrinter>(padrao, QPrinter::HighResolution);
}

// A printer Qt can actually send a job to: a named queue, or a file. Qt turns
// a printer-less QPrinter into a PDF printer without a file name, whose
// begin() fails without a word.
bool Utilizavel(const QPrinter& p) {
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return !p.printerName().isEmpty();
}

TImpressao::PapelDaFila PapelDe(const QPrinterInfo& fila) {
    return TImpressao::PapelDescrito(fila.supportedPageSizes(), fila.supportsCustomPageSizes(),
                                     fila.minimumPhysicalPageSize().size(QPageSize::Point),
                                     fila.maximumPhysicalPageSize().size(QPageSize::Point),
                                     plat::MedidasLivresConfiaveis());
}

std::runtime_error FolhaRecusada(const QString& impressora, const TImpressao::Folha& folha) {
    return std::runtime_error(QStringLiteral("A impressora \"%1\" não aceita a folha %2; escolha outra folha ou outra "
                                             "impressora.")
                                  .arg(impressora, QString::fromUtf8(folha.texto))
                                  .toStdString());
}

}  // namespace

bool TImpressao::AceitaFolha(const PapelDaFila& fila, const Folha& folha) {
    const QSizeF pedida = QPageSize(QSizeF(folha.largura / 10.0, folha.comprimento / 10.0), QPageSize::Millimeter,
                                    QString(), QPageSize::ExactMatch)
                              .size(QPageSize::Point);
    // A named sheet within 3 points (about a millimetre) each way is the same
    // paper: the letter sheet of 215.9 mm is the one given as 214.9 mm wide.
    const double folga = 3.0;
    for (const QPageSize& f : fila.folhas) {
        const QSizeF oferecida = f.size(QPageSize::Point);
        if (qAbs(oferecida.width() - pedida.width()) <= folga && qAbs(oferecida.height() - pedida.height()) <= folga)
            return true;
    }
    if (!fila.medidasLivres) return false;
    auto cabe = [&](QSizeF limite, bool minimo) {
        if (limite.isEmpty()) return true;
        return minimo ? pedida.width() >= limite.width() - folga && pedida.height() >= limite.height() - folga
                      : pedida.width() <= limite.width() + folga && pedida.height() <= limite.height() + folga;
    };
    return cabe(fila.minimo, true) && cabe(fila.maximo, false);
}

TImpressao::PapelDaFila TImpressao::PapelDescrito(const QList<QPageSize>& folhas, bool medidasLivres, QSizeF minimo,
                                                  QSizeF maximo, bool medidasLivresConfiaveis) {
    PapelDaFila papel;
    papel.folhas = folhas;
    papel.medidasLivres = medidasLivres && medidasLivresConfiaveis;
    papel.minimo = minimo;
    papel.maximo = maximo;
    return papel;
}

TImpressao::TImpressao(QWidget* pai) : QDialog(pai) {
    setObjectName("Impressao");
    plat::PrepararDialogo(this, "Impressão", 330, 95);
    ImpressoraPadrao = &ImpressoraDoSistema;
    ConfigurarImpressora = [this](QPrinter& p) {
        QPrintDialog dialogo(&p, this);
        dialogo.exec();
    };

    auto* grupo1 = new QGroupBox(" Tamanho da folha ", this);
    grupo1->setObjectName("GroupBox1");
    grupo1->setGeometry(8, 8, 209, 50);
    CB_Folha = new QComboBox(grupo1);
    CB_Folha->setObjectName("CB_Folha");
    CB_Folha->setGeometry(16, 19, 177, 21);
    CB_Folha->setEditable(false);
    CB_Folha->setAccessibleName("Tamanho da folha");
    plat::RodaSoComFoco(CB_Folha);
    for (const Folha& f : kFolhas) CB_Folha->addItem(QString::fromUtf8(f.texto));
    connect(CB_Folha, &QComboBox::activated, this, [this] { plat::Executar([this] { CB_FolhaChange(); }); });

    auto* grupo2 = new QGroupBox(" Nº de cópias ", this);
    grupo2->setObjectName("GroupBox2");
    grupo2->setGeometry(224, 8, 97, 50);
    ED_Copias = new plat::Campo(grupo2, "ED_Copias", 2);
    ED_Copias->setGeometry(16, 19, 50, 21);
    ED_Copias->setText("1");
    ED_Copias->setAccessibleName("Número de cópias");
    ED_Copias->FiltroDeTeclas = &TImpressao::ED_CopiasKeyPress;
    ED_Copias->AoSair.Ligar([this] { ED_CopiasExit(); });
    auto* setas = new plat::UpDown(grupo2, "UpDown1", ED_Copias, 1, 99);
    setas->setGeometry(66, 19, 15, 21);

    struct Botao {
        const char *nome, *legenda;
        QRect area;
        void (TImpressao::*acao)();
    };
    const Botao botoes[] = {
        {"Button3", "Configurar impressora", QRect(8, 66, 120, 22), &TImpressao::Button3Click},
        {"Button1", "Cancelar", QRect(186, 66, 65, 22), &TImpressao::Button1Click},
        {"Button2", "Imprimir", QRect(256, 66, 65, 22), &TImpressao::Button2Click},
    };
    QWidget* anterior = ED_Copias;
    setTabOrder(CB_Folha, ED_Copias);
    for (const Botao& b : botoes) {
        const auto acao = b.acao;
        QPushButton* botao = plat::Botao(this, b.nome, b.legenda, b.area, [this, acao] { (this->*acao)(); });
        if (acao == &TImpressao::Button2Click) botao->setDefault(true);
        setTabOrder(anterior, botao);
        anterior = botao;
    }
}

TImpressao::~TImpressao() = default;

void TImpressao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) plat::Executar([this] { FormShow(); });
}

void TImpressao::FormShow() {
    ED_Copias->Escrever("1");
    CB_Folha->setCurrentIndex(kFolhaInicial);
    m_impressora = ImpressoraPadrao ? ImpressoraPadrao() : nullptr;
    ExigirImpressora();
    LerResolucao();
    m_metricas.PrimeiroEspacamento();
    CalcularMargens();
}

QString TImpressao::TextoSemImpressora(bool dialogoGravaPdf, bool plano) {
    QString texto = QStringLiteral("Nenhuma impressora está instalada ou selecionada. ");
    if (dialogoGravaPdf)
        return texto + QStringLiteral("Use \"Configurar impressora\" para escolher uma ou para imprimir em arquivo PDF.");
    texto += QStringLiteral("Use \"Configurar impressora\" para escolher uma");
    // The plan has its own way to a PDF file, beside "imprimir..."; the
    // summary only through a printer that writes one.
    if (plano) return texto + QStringLiteral(", ou \"salvar PDF...\" para gravar o plano em arquivo PDF.");
    return texto + QStringLiteral(". Um arquivo PDF sai pela impressora \"Microsoft Print to PDF\" do Windows, "
                                  "quando instalada.");
}

void TImpressao::ExigirImpressora() const {
    if (!m_impressora || !Utilizavel(*m_impressora))
        throw std::runtime_error(TextoSemImpressora(plat::DialogoDeImpressaoGravaPdf(), ImprimePlano()).toStdString());
}

void TImpressao::LerResolucao() {
    m_metricas.ResolucaoX = m_impressora->logicalDpiX();
    m_metricas.ResolucaoY = m_impressora->logicalDpiY();
}

void TImpressao::CalcularMargens() {
    // The unprintable offset at the top: where the printable area begins on
    // the sheet, in device units.
    const int deslocamento = m_impressora ? m_impressora->pageRect(QPrinter::DevicePixel).top() : 0;
    // The page begins 15 mm below the top of the sheet, 150/254 of an inch:
    // in device units, the resolution times that exact fraction.
    constexpr int kMargemSuperiorMm = 15;
    constexpr int kDecimosDeMmPorPolegada = 254;
    m_metricas.MargemSuperior = m_metricas.ResolucaoY * kMargemSuperiorMm * 10 / kDecimosDeMmPorPolegada - deslocamento;
}

void TImpressao::CB_FolhaChange() {
    CalcularMargens();
}

bool TImpressao::ED_CopiasKeyPress(QChar c) {
    return c == QChar(8) || c == QChar(13) || (c >= u'0' && c <= u'9');
}

void TImpressao::ED_CopiasExit() {
    if (ED_Copias->text().isEmpty() || plat::ParaInteiro(ED_Copias->text()) < 1) ED_Copias->Escrever("1");
}

void TImpressao::Button3Click() {
    if (!m_impressora) m_impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (ConfigurarImpressora) ConfigurarImpressora(*m_impressora);
    LerResolucao();
    m_metricas.SegundoEspacamento();
    CalcularMargens();
}

void TImpressao::Button1Click() {
    reject();
}

void TImpressao::Button2Click() {
    const Folha& folha = kFolhas[static_cast<std::size_t>(std::max(0, CB_Folha->currentIndex()))];
    int copias = plat::ParaInteiro(ED_Copias->text());
    if (copias < 1) {
        // Enter pressed on "0" before the exit rule ran: a job of no copies
        // would print nothing while looking done.
        ED_Copias->Escrever("1");
        copias = 1;
    }
    ExigirImpressora();
    // Checked before the document begins, so that a bad text never leaves
    // half a page in the queue.
    if (!m_plano) FraseDaPena(m_dados.Ano, m_dados.Mes, m_dados.Dia);

    QPrinter& p = *m_impressora;
    // A queue that cannot take the sheet would print on another paper with
    // no word to anyone; the person chooses again instead. A job written to a
    // file never reaches the queue, whatever queue the printer still names.
    if (p.outputFormat() == QPrinter::NativeFormat && p.outputFileName().isEmpty()) {
        const QPrinterInfo fila = QPrinterInfo::printerInfo(p.printerName());
        if (!fila.isNull() && !AceitaFolha(PapelDe(fila), folha)) throw FolhaRecusada(p.printerName(), folha);
    }
    if (!p.setPageSize(QPageSize(QSizeF(folha.largura / 10.0, folha.comprimento / 10.0), QPageSize::Millimeter,
                                 QString(), QPageSize::ExactMatch)))
        throw FolhaRecusada(p.printerName().isEmpty() ? p.outputFileName() : p.printerName(), folha);
    p.setCopyCount(copias);
    p.setPageOrientation(QPageLayout::Portrait);
    p.setDocName(QString());

    QPainter pintor;
    if (!pintor.begin(&p)) throw std::runtime_error("Não foi possível iniciar a impressão na impressora selecionada.");
    DesenhoQt desenho(pintor);
    if (m_plano) {
        try {
            DesenharPlano(desenho, m_metricas, *m_plano);
        } catch (...) {
            // Pages already drawn would print as if they were the whole plan.
            p.abort();
            throw;
        }
    } else {
        DesenharPagina(desenho, m_metricas, m_dados);
    }
    pintor.end();
    accept();
}
