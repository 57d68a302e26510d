#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include "comum/janela.h"
#include "plataforma/SeletorDeData.h"

namespace {

QString Rodar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Rows of a grey page image that carry any ink.
QList<int> LinhasComTinta(const QImage& img) {
    QList<int> linhas;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                linhas << y;
                break;
            }
    return linhas;
}

// The file the cups-pdf backend wrote last since a moment, once the queue is
// empty (the file appears before it is complete).
QFileInfo PdfDaFila(const QDateTime& desde) {
    for (int i = 0; i < 600 && !Rodar("lpstat", {"-o"}).trimmed().isEmpty(); ++i) QTest::qWait(100);
    QFileInfo novo;
    for (const QString& pasta :
         {QDir::homePath() + "/PDF", QString("/root/PDF"), QString("/var/spool/cups-pdf/ANONYMOUS")})
        for (const QFileInfo& f : QDir(pasta).entryInfoList({"*.pdf"}, QDir::Files))
            if (f.lastModified() >= desde && (!novo.exists() || f.lastModified() > novo.lastModified())) novo = f;
    return novo;
}

}  // namespace

class TesteCups : public QObject {
    Q_OBJECT

private slots:
    // No queue on the machine: the dialog says so at opening, still opens,
    // and "Imprimir" says it again and keeps the dialog open.
    void sem_impressora() {
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        Programa p;
        p.teclas("A1");
        QStringList erros;
        bool aberto = false;
        NoModal modal(
            [&](QWidget* w) {
                aberto = true;
                erros = p.erros;
                QTest::mouseClick(Filho<QPushButton>(w, "Button2"), Qt::LeftButton);
                QVERIFY(w->isVisible());
                erros = p.erros;
                QTest::mouseClick(Filho<QPushButton>(w, "Button1"), Qt::LeftButton);
            },
            p.impressao);
        p.clicar("BT_Imprimir");
        QVERIFY(aberto);
        QCOMPARE(erros.size(), 2);
        QVERIFY(erros[0].contains("Nenhuma impressora"));
        QCOMPARE(erros[1], erros[0]);
    }

    // The default queue is cups-pdf: print from the real dialog and look at
    // the PDF that comes out.
    void fila_pdf() {
        QVERIFY(!QPrinterInfo::defaultPrinter().isNull());
        const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
        {
            Programa p;
            p.calculo->DTP->setDate(QDate(2001, 5, 10));
            p.teclas("A2");
            p.teclas("M6");
            NoModal modal(
                [&](QWidget* w) {
                    QTest::mouseClick(Filho<QPushButton>(w, "Button2"), Qt::LeftButton);
                    QVERIFY(!w->isVisible());
                },
                p.impressao);
            p.clicar("BT_Imprimir");
            QVERIFY(modal.aberto);
            QVERIFY2(p.erros.isEmpty(), qPrintable(p.erros.join('\n')));
        }
        // The file appears before it is complete: wait for the queue to empty.
        for (int i = 0; i < 600 && !Rodar("lpstat", {"-o"}).trimmed().isEmpty(); ++i) QTest::qWait(100);
        QVERIFY(Rodar("lpstat", {"-o"}).trimmed().isEmpty());
        QFileInfo novo;
        for (const QString& pasta :
             {QDir::homePath() + "/PDF", QString("/root/PDF"), QString("/var/spool/cups-pdf/ANONYMOUS")})
            for (const QFileInfo& f : QDir(pasta).entryInfoList({"*.pdf"}, QDir::Files))
                if (f.lastModified() >= inicio && (!novo.exists() || f.lastModified() > novo.lastModified())) novo = f;
        QVERIFY2(novo.exists(), "no PDF came out of the queue");

        const QString info = Rodar("pdfinfo", {novo.filePath()});
        QVERIFY2(info.contains(QRegularExpression(R"(Page size:\s+60[89](\.\d+)? x 93[45](\.\d+)? pts)")),
                 qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(R"(Pages:\s+1\b)")));

        // 30 dpi: the title stands 4.04 cm below the top of the sheet, the
        // footnote 2.52 in below it, and nothing is printed past that.
        const QString base = QDir::temp().filePath("crono-cups");
        Rodar("pdftoppm", {"-r", "30", "-gray", "-png", "-singlefile", novo.filePath(), base});
        const QImage pagina(base + ".png");
        QVERIFY(!pagina.isNull());
        const QList<int> tinta = LinhasComTinta(pagina);
        QVERIFY(!tinta.isEmpty());
        const double cm = 30 / 2.54;
        QVERIFY2(qAbs(tinta.first() - 4.04 * cm) <= 3, qPrintable(QString::number(tinta.first())));
        QVERIFY2(tinta.last() < 4.04 * cm + 2.9 * 30, qPrintable(QString::number(tinta.last())));
        QVERIFY2(tinta.size() > 20, qPrintable(QString::number(tinta.size())));
        if (!qEnvironmentVariableIsSet("CRONO_MANTER_PDF")) QFile::remove(base + ".png");
    }

    // The default queue offers only A4 and letter paper. The sheet chosen at
    // opening, Ofício 2, is refused with a message naming the queue and the
    // sheet, nothing reaches the queue and the dialog stays open; A4 and
    // Carta then print, each on its own paper.
    void fila_so_a4_carta() {
        const QString fila = QPrinterInfo::defaultPrinter().printerName();
        QVERIFY(!fila.isEmpty());
        QVERIFY(!QPrinterInfo::defaultPrinter().supportsCustomPageSizes());
        struct Caso {
            int folha;
            QSizeF pontos;
        };
        for (const Caso& c : {Caso{0, QSizeF(595, 842)}, Caso{4, QSizeF(612, 792)}}) {
            const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
            Programa p;
            p.teclas("A2");
            QStringList erros;
            bool fechado = false;
            NoModal modal(
                [&](QWidget* w) {
                    QTest::mouseClick(Filho<QPushButton>(w, "Button2"), Qt::LeftButton);
                    erros = p.erros;
                    QVERIFY(w->isVisible());
                    QVERIFY(Rodar("lpstat", {"-o"}).trimmed().isEmpty());
                    Filho<QComboBox>(w, "CB_Folha")->setCurrentIndex(c.folha);
                    QTest::mouseClick(Filho<QPushButton>(w, "Button2"), Qt::LeftButton);
                    fechado = !w->isVisible();
                    if (!fechado) QTest::mouseClick(Filho<QPushButton>(w, "Button1"), Qt::LeftButton);
                },
                p.impressao);
            p.clicar("BT_Imprimir");
            QVERIFY(modal.aberto);
            QCOMPARE(erros, QStringList{QString("A impressora \"%1\" não aceita a folha Ofício 2 (216 x 330 mm); "
                                                "escolha outra folha ou outra impressora.")
                                            .arg(fila)});
            QVERIFY2(fechado, qPrintable(p.erros.join('\n')));
            QCOMPARE(p.erros.size(), 1);
            const QFileInfo pdf = PdfDaFila(inicio);
            QVERIFY2(pdf.exists(), "no PDF came out of the queue");
            const QString info = Rodar("pdfinfo", {pdf.filePath()});
            QVERIFY2(info.contains(QRegularExpression(QString(R"(Page size:\s+%1(\.\d+)? x %2(\.\d+)? pts)")
                                                          .arg(c.pontos.width())
                                                          .arg(c.pontos.height()))),
                     qPrintable(info));
        }
    }
};

QTEST_MAIN(TesteCups)
#include "tst_cups.moc"
