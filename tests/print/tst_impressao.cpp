/*
 * Tests the calculator's print dialog by clicking its print button and driving the dialog while it
 * is open. Pages go to a PDF file in a fresh temporary folder instead of a printer, and poppler's
 * text output of that file is checked for sheet size, page count, words and their positions. Each
 * test starts from a calculation set up in init, opens the dialog through Abrir, and checks that
 * file and the program's error list afterwards. Some tests call the dialog's static helpers
 * directly to check the no-printer text and which sheets a printer queue accepts.
 */
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "comum/janela.h"
#include "comum/pdf.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"
#include "print/DadosDoPlano.h"

namespace {

// n convictions of growing sentences, each told apart by its description.
DadosDoPlano Plano(int n) {
    DadosDoPlano d;
    // Builds n convictions that differ by counter, so each description "processo 1000+i" is
    // unique; for i = 1 the first field is {2, 1, 0} and the percentage is 17.
    for (int i = 1; i <= n; ++i)
        d.Plano.Condenacoes.push_back({{i % 7 + 1, i % 12, 0},
                                       crono::FracaoDePorcentagem(16 + i),
                                       {crono::TTipoDeLivramento::Fracao, {{1, 3}, 0}},
                                       "processo " + std::to_string(1000 + i)});
    // The plan needs a start date before CalcularPlano can date its terms.
    d.Plano.DataInicio = std::chrono::year{2019} / 3 / 10;
    // The result is computed here, so a caller gets data ready to print without its own
    // calculation step.
    d.Resultado = crono::CalcularPlano(d.Plano);
    // The accented name is checked later as "Nome Ana Lúcia" in the PDF text, which shows
    // non-ASCII letters survive to the page.
    d.Nome = "Ana Lúcia";
    return d;
}

}  // namespace

// Fixture shared by every test: one program per test, with the dialog's printer factory and
// printer set-up function replaced in init.
class TesteImpressao : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    // Recreated in init, so the PDF path starts absent in each test and QFile::exists shows
    // whether that test printed.
    std::unique_ptr<QTemporaryDir> pasta;
    // Read by the printer factory only when the dialog asks for a printer, so a test sets it
    // before calling Abrir.
    bool semImpressora = false;
    // Counts calls to the replaced printer set-up function; init resets it to zero.
    int configuracoes = 0;
    // Keeps the dialog's own set-up function, which init replaces, so a test can put it back and
    // reach Qt's real dialog.
    std::function<void(QPrinter&)> configuracaoDoQt;

    // The same path on each call; the factory writes here and tests read or check this file.
    QString Arquivo() const { return pasta->filePath("pagina.pdf"); }

    // Clicks the print button and passes the dialog, cast to TImpressao, to the action; the modal
    // helper must be set up before the click because the dialog is modal.
    void Abrir(const std::function<void(TImpressao*)>& acao) {
        NoModal modal([&](QWidget* w) { acao(static_cast<TImpressao*>(w)); }, p->impressao);
        p->clicar("BT_Imprimir");
        // Fails the test if the print button did not open the dialog, which would leave the action
        // unrun.
        QVERIFY(modal.aberto);
    }

private slots:
    // Qt Test runs this before every test function and every data row.
    void init() {
        pasta = std::make_unique<QTemporaryDir>();
        // To look at the page by hand: the PDF stays and its path is printed.
        if (qEnvironmentVariableIsSet("CRONO_MANTER_PDF")) {
            pasta->setAutoRemove(false);
            qInfo("%s", qPrintable(Arquivo()));
        }
        // Both flags are reset because a test such as sem_impressora changes them.
        semImpressora = false;
        configuracoes = 0;
        p = std::make_unique<Programa>();
        // Returns null to mimic a system with no printer; otherwise a 600 dpi PDF printer writing
        // to Arquivo(), which is why abertura expects a resolution of 600.
        p->impressao->ImpressoraPadrao = [this]() -> std::unique_ptr<QPrinter> {
            if (semImpressora) return nullptr;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(Arquivo());
            printer->setResolution(600);
            return printer;
        };
        // Saved before the replacement below, or the real function would be lost.
        configuracaoDoQt = p->impressao->ConfigurarImpressora;
        // The stub leaves the printer as it is and only counts calls, so set-up can be tested
        // without a blocking system dialog.
        p->impressao->ConfigurarImpressora = [this](QPrinter&) { ++configuracoes; };
        TCalculo& c = *p->calculo;
        // These inputs give the page that pagina_em_pdf reads back: start 10/05/2001, 45 days
        // remitted, and an interruption shown as "0 a, 1 m, 5 d".
        c.DTP->setDate(QDate(2001, 5, 10));
        c.i_mes->Escrever("1");
        c.i_dia->Escrever("5");
        c.Rem->Escrever("45");
        p->teclas("A2");
        p->teclas("M6");
        QTest::mouseClick(c.Mes, Qt::LeftButton);
        // The free fraction 10/12 becomes the last fraction line on the page.
        c.FracaoLivre = {10, 12};
        c.Recalcular();
        // Messages from this set-up are dropped, so the later isEmpty checks only see errors from
        // the dialog.
        p->erros.clear();
    }
    // Destroying the program after each test closes its windows before the next init builds new
    // ones.
    void cleanup() { p.reset(); }

    void abertura() {
        Abrir([&](TImpressao* d) {
            QCOMPARE(d->windowTitle(), QString("Impressão"));
            // The dialog has a fixed size of 330 x 95.
            QCOMPARE(d->size(), QSize(330, 95));
            QCOMPARE(d->ED_Copias->text(), QString("1"));
            // The default sheet is the third item, index 2, which the second opening checks again.
            QCOMPARE(d->CB_Folha->currentText(), QString("Ofício 2 (216 x 330 mm)"));
            QStringList itens;
            for (int i = 0; i < d->CB_Folha->count(); ++i) itens << d->CB_Folha->itemText(i);
            QCOMPARE(itens, (QStringList{"A4 (210 x 297 mm)", "Ofício 1 (216 x 355 mm)", "Ofício 2 (216 x 330 mm)",
                                         "Ofício 9 (215 x 315 mm)", "Carta (216 x 279 mm)"}));
            const MetricasDaPagina& m = d->Metricas();
            QCOMPARE(m.ResolucaoY, 600);
            // One line step of 96 device pixels at 600 dpi is 96/600 in, or 11.52 pt.
            QCOMPARE(m.PassoLinha, 96);
            QCOMPARE(m.EspacoTitulo, 48);
            QCOMPARE(m.EspacoSecao, 24);
            // The margin is measured from the printable area, so the sheet-relative 354 pixels
            // lose the printer's top offset.
            const int deslocamento = d->Impressora()->pageRect(QPrinter::DevicePixel).top();
            QCOMPARE(m.MargemSuperior, 354 - deslocamento);
            // Choices of one opening do not survive it.
            d->CB_Folha->setCurrentIndex(0);
            d->ED_Copias->Escrever("3");
            // Button1 closes without printing, as the missing file at the end shows.
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
        Abrir([&](TImpressao* d) {
            QCOMPARE(d->ED_Copias->text(), QString("1"));
            QCOMPARE(d->CB_Folha->currentIndex(), 2);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // Neither Button1 nor Escape printed anything.
        QVERIFY(!QFile::exists(Arquivo()));
        QVERIFY(p->erros.isEmpty());
    }

    // Each row pairs what is typed with what the field shows after focus leaves it: zeros or empty
    // become "1", letters are dropped, and only two digits fit.
    void copias_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        QTest::newRow("zero") << "0"
                              << "1";
        QTest::newRow("zero zero") << "00"
                                   << "1";
        QTest::newRow("vazio") << ""
                               << "1";
        QTest::newRow("05 fica") << "05"
                                 << "05";
        QTest::newRow("letras nao entram") << "a7b"
                                           << "7";
        QTest::newRow("dois digitos no maximo") << "123"
                                                << "12";
    }
    void copias() {
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        Abrir([&](TImpressao* d) {
            // The old text is selected and erased first, so only the typed text is judged.
            QTest::mouseClick(d->ED_Copias, Qt::LeftButton);
            d->ED_Copias->selectAll();
            QTest::keyClick(d->ED_Copias, Qt::Key_Backspace);
            QTest::keyClicks(d->ED_Copias, digitado);
            // Tab moves focus out, so the field applies its leaving rule before the comparison.
            QTest::keyClick(d->ED_Copias, Qt::Key_Tab);
            QCOMPARE(d->ED_Copias->text(), depois);
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
        QVERIFY(p->erros.isEmpty());
    }

    // An empty field confirmed with Enter reports an error and keeps the dialog open; closing with
    // Button1 prints nothing.
    void copias_vazias_e_enter() {
        Abrir([&](TImpressao* d) {
            QTest::mouseClick(d->ED_Copias, Qt::LeftButton);
            d->ED_Copias->selectAll();
            QTest::keyClick(d->ED_Copias, Qt::Key_Backspace);
            QTest::keyClick(d->ED_Copias, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(p->erros, QStringList{"'' is not a valid integer value"});
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
        QVERIFY(!QFile::exists(Arquivo()));
    }

    // "0" confirmed with Enter would be a job of no copies: it prints one.
    void zero_copias_e_enter() {
        int copias = -1;
        Abrir([&](TImpressao* d) {
            QTest::mouseClick(d->ED_Copias, Qt::LeftButton);
            d->ED_Copias->selectAll();
            QTest::keyClicks(d->ED_Copias, "0");
            QTest::keyClick(d->ED_Copias, Qt::Key_Return);
            // The copy count is read inside the action because the dialog's printer is reached
            // through the dialog.
            copias = d->Impressora()->copyCount();
            QCOMPARE(d->ED_Copias->text(), QString("1"));
        });
        QCOMPARE(copias, 1);
        QVERIFY(QFile::exists(Arquivo()));
        QVERIFY(p->erros.isEmpty());
    }

    // With no printer the warning appears when the dialog opens, and Button2 shows the same text
    // again instead of printing, leaving the dialog open.
    void sem_impressora() {
        semImpressora = true;
        Abrir([&](TImpressao* d) {
            QCOMPARE(p->erros.size(), 1);
            QVERIFY(p->erros[0].contains("Nenhuma impressora"));
            QCOMPARE(d->ED_Copias->text(), QString("1"));
            QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(p->erros.size(), 2);
            QCOMPARE(p->erros[1], p->erros[0]);
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
    }

    // With no printer, the way to a PDF file that the system has: Qt's own
    // set-up dialog, or, where the system's dialog lists only printers, the
    // window's "salvar PDF..." for a plan and the system's PDF printer for
    // the summary. "Configurar impressora" is offered only to choose one.
    void sem_impressora_o_caminho_do_pdf_data() {
        QTest::addColumn<bool>("dialogoGravaPdf");
        QTest::addColumn<bool>("plano");
        QTest::addColumn<QString>("pdfPor");
        QTest::newRow("Debian, resumo") << true << false << "\"Configurar impressora\" para escolher uma ou para imprimir em arquivo PDF";
        QTest::newRow("Debian, plano") << true << true << "\"Configurar impressora\" para escolher uma ou para imprimir em arquivo PDF";
        QTest::newRow("Windows, plano") << false << true << "\"salvar PDF...\" para gravar o plano em arquivo PDF";
        QTest::newRow("Windows, resumo") << false << false << "impressora \"Microsoft Print to PDF\"";
    }
    void sem_impressora_o_caminho_do_pdf() {
        QFETCH(bool, dialogoGravaPdf);
        QFETCH(bool, plano);
        QFETCH(QString, pdfPor);
        // A static call with no dialog, so every system's wording can be checked on one machine.
        const QString texto = TImpressao::TextoSemImpressora(dialogoGravaPdf, plano);
        QVERIFY2(texto.startsWith("Nenhuma impressora está instalada ou selecionada. Use \"Configurar impressora\""),
                 qPrintable(texto));
        QVERIFY2(texto.contains(pdfPor), qPrintable(texto));
        // When the system dialog cannot write a PDF, the text must not suggest printing to a PDF
        // file.
        if (!dialogoGravaPdf) QVERIFY2(!texto.contains("imprimir em arquivo PDF"), qPrintable(texto));
    }

    // Each set-up call switches to the second spacing set, title 48 to 86 and section 24 to 79;
    // the next opening is back to 48.
    void configuracao_muda_espacamento() {
        Abrir([&](TImpressao* d) {
            QTest::mouseClick(Filho<QPushButton>(d, "Button3"), Qt::LeftButton);
            QCOMPARE(configuracoes, 1);
            QCOMPARE(d->Metricas().EspacoTitulo, 86);
            QCOMPARE(d->Metricas().EspacoSecao, 79);
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
        Abrir([&](TImpressao* d) {
            QCOMPARE(d->Metricas().EspacoTitulo, 48);
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
    }

    // Qt's own printer set-up dialog, cancelled: the second spacing set
    // applies all the same.
    void configuracao_real_cancelada() {
        p->impressao->ConfigurarImpressora = configuracaoDoQt;
        bool cancelado = false;
        Abrir([&](TImpressao* d) {
            // The set-up dialog is modal and blocks mouseClick until it closes, so a 5 ms timer
            // looks for it and rejects it from inside its event loop.
            QTimer vigia;
            vigia.setInterval(5);
            connect(&vigia, &QTimer::timeout, [&] {
                auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // The check against d means only a second modal dialog on top of the print dialog
                // is rejected.
                if (m && m != d && m->isActiveWindow()) {
                    // Only Qt's print dialog counts as the one that was cancelled.
                    cancelado = qobject_cast<QPrintDialog*>(m) != nullptr;
                    m->reject();
                }
            });
            vigia.start();
            QTest::mouseClick(Filho<QPushButton>(d, "Button3"), Qt::LeftButton);
            vigia.stop();
            QCOMPARE(d->Metricas().EspacoSecao, 79);
            // Button2 prints and hides the dialog, so the cancelled set-up did not stop printing.
            QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        QVERIFY(cancelado);
        QVERIFY(QFile::exists(Arquivo()));
        QVERIFY(p->erros.isEmpty());
    }

    // Expected PDF page sizes in points; for A4, 210 mm × 72 / 25.4 is 595.3 and 297 mm gives
    // 841.9.
    void folhas_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QSizeF>("pontos");
        QTest::newRow("A4") << 0 << QSizeF(595.3, 841.9);
        QTest::newRow("Oficio 2") << 2 << QSizeF(609.2, 935.4);
        QTest::newRow("Carta") << 4 << QSizeF(609.2, 790.9);
    }
    void folhas() {
        QFETCH(int, indice);
        QFETCH(QSizeF, pontos);
        QPageLayout layout;
        Abrir([&](TImpressao* d) {
            d->CB_Folha->setCurrentIndex(indice);
            QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
            layout = d->Impressora()->pageLayout();
        });
        // kFolhas holds sizes in tenths of a millimetre, hence the rounding of mm × 10.
        const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
        QCOMPARE(qRound(mm.width() * 10), TImpressao::kFolhas[static_cast<std::size_t>(indice)].largura);
        QCOMPARE(qRound(mm.height() * 10), TImpressao::kFolhas[static_cast<std::size_t>(indice)].comprimento);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        const Pdf pdf = LerPdf(Arquivo());
        // A width of zero means pdftotext read no page, which would make the size checks below
        // meaningless.
        QVERIFY2(pdf.largura > 0, "pdftotext did not read the page");
        // One point of slack allows for rounding between millimetres and points.
        QVERIFY(qAbs(pdf.largura - pontos.width()) < 1.0);
        QVERIFY(qAbs(pdf.altura - pontos.height()) < 1.0);
    }

    // Which sheets a queue prints on that very paper: a named sheet about a
    // millimetre off is the same paper; otherwise only a queue that takes
    // sizes of one's own, within its bounds.
    void folha_aceita_data() {
        QTest::addColumn<QList<int>>("folhas");
        QTest::addColumn<bool>("livres");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("aceita");
        // Queues that name only A4 and Letter and take no sizes of their own.
        const QList<int> a4Carta = {QPageSize::A4, QPageSize::Letter};
        QTest::newRow("A4 e Carta: A4") << a4Carta << false << 0 << true;
        QTest::newRow("A4 e Carta: Carta") << a4Carta << false << 4 << true;
        QTest::newRow("A4 e Carta: Ofício 1") << a4Carta << false << 1 << false;
        QTest::newRow("A4 e Carta: Ofício 2") << a4Carta << false << 2 << false;
        QTest::newRow("A4 e Carta: Ofício 9") << a4Carta << false << 3 << false;
        // Legal is 215.9 x 355.6 mm, within about a millimetre of Ofício 1's 216 x 355, so it is
        // the same paper.
        QTest::newRow("Legal: Ofício 1") << QList<int>{QPageSize::Legal} << false << 1 << true;
        QTest::newRow("8,5 x 13 pol.: Ofício 2") << QList<int>{QPageSize::FanFoldGermanLegal} << false << 2 << true;
        // Legal is 25 mm longer than Ofício 2, so it does not match.
        QTest::newRow("Legal: Ofício 2") << QList<int>{QPageSize::Legal} << false << 2 << false;
        QTest::newRow("medidas livres: Ofício 9") << a4Carta << true << 3 << true;
        // A queue that names no sheet and takes no free sizes accepts nothing.
        QTest::newRow("nenhuma folha: A4") << QList<int>{} << false << 0 << false;
    }
    void folha_aceita() {
        QFETCH(QList<int>, folhas);
        QFETCH(bool, livres);
        QFETCH(int, indice);
        QFETCH(bool, aceita);
        TImpressao::PapelDaFila fila;
        // The data column holds plain ints, so each is cast back to a page size id.
        for (int f : folhas) fila.folhas << QPageSize(static_cast<QPageSize::PageSizeId>(f));
        fila.medidasLivres = livres;
        QCOMPARE(TImpressao::AceitaFolha(fila, TImpressao::kFolhas[static_cast<std::size_t>(indice)]), aceita);
    }
    // Bounds are in points: 612 x 1008 is 8.5 x 14 in, so Ofício 1 at about 1006 pt fits; at 936
    // pt it does not, while Ofício 2 at about 935.4 pt still fits.
    void folha_aceita_nos_limites() {
        TImpressao::PapelDaFila fila;
        fila.medidasLivres = true;
        fila.minimo = QSizeF(72, 72);
        fila.maximo = QSizeF(612, 1008);  // up to 8.5 x 14 in
        QVERIFY(TImpressao::AceitaFolha(fila, TImpressao::kFolhas[1]));
        fila.maximo = QSizeF(612, 936);
        QVERIFY(!TImpressao::AceitaFolha(fila, TImpressao::kFolhas[1]));
        QVERIFY(TImpressao::AceitaFolha(fila, TImpressao::kFolhas[2]));
    }

    // A queue as each system describes it. Windows says that a queue whose
    // driver states a largest sheet takes sizes of one's own; that word is not
    // taken there, and a sheet the queue does not name is refused as on
    // Debian, where a queue says so only when it does.
    void folha_aceita_pelo_que_o_sistema_diz_data() {
        QTest::addColumn<bool>("livres");  // what the system says
        // Whether the system's claim of free sizes is believed; when it is not, only the named A4
        // and Letter pass.
        QTest::addColumn<bool>("confiaveis");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("Windows: Ofício 2") << true << false << 2 << false;
        QTest::newRow("Windows: Ofício 1") << true << false << 1 << false;
        QTest::newRow("Windows: A4, que a fila nomeia") << true << false << 0 << true;
        QTest::newRow("Windows: Carta, que a fila nomeia") << true << false << 4 << true;
        QTest::newRow("Debian, medidas livres: Ofício 2") << true << true << 2 << true;
        QTest::newRow("Debian, sem medidas livres: Ofício 2") << false << true << 2 << false;
    }
    void folha_aceita_pelo_que_o_sistema_diz() {
        QFETCH(bool, livres);
        QFETCH(bool, confiaveis);
        QFETCH(int, indice);
        QFETCH(bool, aceita);
        // What Qt read of a laser printer's driver: A4 and Letter by name,
        // sizes of one's own up to 8.5 x 14 in.
        const TImpressao::PapelDaFila fila =
            TImpressao::PapelDescrito({QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)}, livres,
                                      QSizeF(72, 72), QSizeF(612, 1008), confiaveis);
        // PapelDescrito turns what the system reports into the queue that AceitaFolha judges.
        QCOMPARE(TImpressao::AceitaFolha(fila, TImpressao::kFolhas[static_cast<std::size_t>(indice)]), aceita);
    }

    // A plan handed to the open dialog prints on as many pages as it takes,
    // on the sheet chosen; the summary is back with the next data, whether
    // handed over in the same opening or by the calculator's next one.
    void plano_e_de_novo_o_resumo() {
        // Forty convictions are more than one page holds.
        const DadosDoPlano plano = Plano(40);
        Abrir([&](TImpressao* d) {
            // Handing over a plan switches the open dialog from the summary to the plan.
            d->DefinirPlano(plano);
            QVERIFY(d->ImprimePlano());
            // Index 4 is Carta, whose height rounds to 791 pt in the PDF.
            d->CB_Folha->setCurrentIndex(4);
            QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        QVERIFY(p->erros.isEmpty());
        Pdf pdf = LerPdf(Arquivo());
        QCOMPARE(pdf.paginas, 2);
        QCOMPARE(qRound(pdf.altura), 791);
        QVERIFY(pdf.textoDasPaginas.value(0).startsWith("Cálculo de execução penal\nVárias condenações · emitido em "));
        QVERIFY(pdf.textoDasPaginas.value(1).trimmed().endsWith(" página 2 de 2"));
        QVERIFY(pdf.texto.contains("Nome Ana Lúcia\n"));
        // Each process appears exactly once, so no conviction is lost or repeated across the page
        // break.
        for (int i = 1; i <= 40; ++i) QCOMPARE(pdf.texto.count(QString("processo %1").arg(1000 + i)), 1);
        QVERIFY(!pdf.texto.contains("Pena total:"));

        // The old file is removed so the next check cannot pass on the earlier print.
        QVERIFY(QFile::remove(Arquivo()));
        Abrir([&](TImpressao* d) {
            // A new opening starts from the summary again; the plan must be handed over once more.
            QVERIFY(!d->ImprimePlano());
            d->DefinirPlano(plano);
            // Return prints, as Button2 does.
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(LerPdf(Arquivo()).texto.contains("Várias condenações"));

        DadosImpressao resumo;
        QVERIFY(QFile::remove(Arquivo()));
        Abrir([&](TImpressao* d) {
            resumo.Ano = "3";
            d->DefinirPlano(plano);
            // Summary data handed over after the plan takes the dialog back to the summary.
            d->DefinirDados(resumo);
            QVERIFY(!d->ImprimePlano());
            QTest::keyClick(d, Qt::Key_Return);
        });
        pdf = LerPdf(Arquivo());
        // The summary fits on one page, with the year count set just before it was handed over.
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(pdf.texto.contains("Pena total: 3 anos\n"));
        QVERIFY(!pdf.texto.contains("Várias condenações"));
        QVERIFY(p->erros.isEmpty());
    }

    // The real page, straight to a PDF file at 600 dpi, read back by poppler.
    void pagina_em_pdf() {
        // Return prints at once with the default Ofício 2 sheet, 609 x 935 pt.
        Abrir([&](TImpressao* d) { QTest::keyClick(d, Qt::Key_Return); });
        QVERIFY(p->erros.isEmpty());
        const Pdf pdf = LerPdf(Arquivo());
        QCOMPARE(qRound(pdf.largura), 609);
        QCOMPARE(qRound(pdf.altura), 935);
        // The words as lines, top to bottom, each read left to right.
        QMap<int, QList<Palavra>> porLinha;
        // Words are grouped by rounded bottom edge; QMap keeps keys in ascending order, so lines
        // come out top to bottom.
        for (const Palavra& w : pdf.palavras) porLinha[qRound(w.yMax)].append(w);
        QStringList linhas;
        for (auto& linha : porLinha) {
            // Sorting by left edge gives each line's reading order, whatever order poppler listed
            // the words in.
            std::sort(linha.begin(), linha.end(), [](const Palavra& a, const Palavra& b) { return a.xMin < b.xMin; });
            QStringList ws;
            for (const Palavra& w : linha) ws << w.texto;
            linhas << ws.join(' ');
        }
        const QStringList esperadas = {
            "CRONOPRAZOMETRIZADOR",
            "Versão 2.1",
            "Pena total: 2 anos, 6 meses",
            "Início do cumprimento: 10/05/2001",
            "Tempo total de interrupção: 0 a, 1 m, 5 d",
            "Total de dias remidos*: 45",
            "Término do cumprimento: 30/10/2003",
            "1/6 = 0 a, 4 m, 22 d (05/11/2001)",
            "1/5 = 0 a, 5 m, 21 d (05/12/2001)",
            "1/4 = 0 a, 7 m, 3 d (17/01/2002)",
            "1/3 = 0 a, 9 m, 15 d (29/03/2002)",
            "1/2 = 1 a, 2 m, 7 d (21/08/2002)",
            "10/12 = 1 a, 11 m, 22 d (05/06/2003)",
            "* dias remidos retirados da pena antes do cálculo das frações.",
        };
        QCOMPARE(linhas, esperadas);

        // Lines of one font keep the layout's steps: 1 point is 600/72 units.
        const double unidade = 72.0 / 600.0;
        const Palavra* inicio = pdf.Achar("Início");
        const Palavra* fracao1 = pdf.Achar("1/6");
        const Palavra* fracao6 = pdf.Achar("10/12");
        const Palavra* fracao5 = pdf.Achar("1/2");
        QVERIFY(inicio && fracao1 && fracao6);
        // From "Início" to "1/6" are four line steps and four section gaps: (384 + 96) × 0.12 =
        // 57.6 pt.
        QVERIFY(qAbs((fracao1->yMin - inicio->yMin) - (4 * 96 + 4 * 24) * unidade) < 0.3);
        // From "1/6" to "1/2" are four plain line steps: 384 × 0.12 = 46.08 pt.
        QVERIFY(qAbs((fracao5->yMin - fracao1->yMin) - 4 * 96 * unidade) < 0.3);
        // From "1/6" to "10/12" are five steps, 57.6 pt; bottom edges are compared because the
        // labels differ in width.
        QVERIFY(qAbs((fracao6->yMax - fracao1->yMax) - 5 * 96 * unidade) < 0.3);
        // The fraction lines start at the same left edge as the body lines.
        QVERIFY(qAbs(inicio->xMin - fracao1->xMin) < 0.3);
        // The digits line up: "=" in one column, and the day numbers end together.
        QVERIFY(qAbs(pdf.Achar("=", 0)->xMin - pdf.Achar("=", 5)->xMin) < 0.3);
        QVERIFY(qAbs(pdf.Achar("22")->xMax - pdf.Achar("7", 1)->xMax) < 0.3);
        // The title is centred on the printable width.
        const Palavra* titulo = pdf.Achar("CRONOPRAZOMETRIZADOR");
        // The title's centre must lie within 2 pt of half the 609 pt page width.
        QVERIFY(qAbs((titulo->xMin + titulo->xMax) / 2 - 609 / 2.0) < 2.0);
    }
};

// Builds the application Qt Test needs and runs each private slot with init and cleanup around it.
QTEST_MAIN(TesteImpressao)
#include "tst_impressao.moc"
