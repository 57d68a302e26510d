/*
 * Drives the program's modal dialogs (period, other fraction, about and print) through the real
 * main window. Each test checks what a dialog shows, what it writes back and how it leaves the
 * calculator. Each test gets a fresh Programa in init and drops it in cleanup. A dialog is handled
 * inside a NoModal callback that receives the dialog widget, and the outcome is read once the
 * click that opened it returns. Desabilitados lists the calculator controls disabled at the moment
 * it runs, so calling it inside a callback and again afterwards shows which controls a dialog
 * locks and that all are released.
 */
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "comum/janela.h"
#include "plataforma/Campo.h"
#include "plataforma/Pintados.h"
#include "plataforma/SeletorDeData.h"

using crono::TTempo;
// Lets TTempo be held in a QVariant, as Qt's meta-type machinery needs for values passed through
// it.
Q_DECLARE_METATYPE(TTempo)

namespace {

// Main-window controls by object name, one group per list. No expected list in protocolo ever
// contains kE, so its UD_ controls are checked to stay enabled while any dialog is open.
const QStringList kA = {"BT_Periodo",  "BT_MR",    "BT_MC", "BT_Mma", "BT_Mme", "BT_Limpartudo", "BT_Mais",
                        "BT_Menos",    "BT_Igual", "DTP",   "i_ano",  "i_mes",  "i_dia",         "Rem",
                        "BT_Imprimir", "BT_Info",  "BT_AL", "BT_ML",  "BT_DL",  "BT_Outra",      "BT_Condenacoes"};
const QStringList kB = {"RB_Antes", "RB_Depois"};
const QStringList kE = {"UD_i_ano", "UD_i_mes", "UD_i_dia", "UD_Rem"};

// Builds the 36 names BT_A0..BT_A9, BT_M0..BT_M9, BT_D0..BT_D9 and BT_Fra1..BT_Fra6; a new list is
// built at each call.
QStringList GrupoC() {
    QStringList c;
    for (const char* p : {"BT_A", "BT_M", "BT_D"})
        for (int k = 0; k <= 9; ++k) c << p + QString::number(k);
    for (int k = 1; k <= 6; ++k) c << "BT_Fra" + QString::number(k);
    return c;
}
// Builds the 13 names TCP0..TCP6 and FR1..FR6.
QStringList GrupoD() {
    QStringList d;
    for (int k = 0; k <= 6; ++k) d << "TCP" + QString::number(k);
    for (int k = 1; k <= 6; ++k) d << "FR" + QString::number(k);
    return d;
}

}  // namespace

class TesteDialogos : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    // Holds the PDF written by the printer that init installs; the directory goes away with the
    // test object.
    QTemporaryDir pasta;

    // Walks the groups in a fixed order and keeps the names whose widget is disabled, so an empty
    // result means every listed control is enabled. The order follows the groups, which is why
    // protocolo sorts before comparing.
    QStringList Desabilitados() const {
        QStringList nomes;
        for (const QStringList& g : {kA, kB, GrupoC(), GrupoD(), kE})
            for (const QString& n : g)
                if (!p->w(n)->isEnabled()) nomes << n;
        return nomes;
    }

    // The period dialog from the main window's button.
    void Periodo(const std::function<void(TPeriodo*)>& acao) {
        // The callback gets the dialog as a QWidget; the cast holds because the NoModal is aimed
        // at p->periodo.
        NoModal modal([&](QWidget* w) { acao(static_cast<TPeriodo*>(w)); }, p->periodo);
        p->clicar("BT_Periodo");
        // Checked after the click, so a test fails when the dialog never opened and the action
        // never ran.
        QVERIFY(modal.aberto);
    }

private slots:
    void init() {
        p = std::make_unique<Programa>();
        // Printing goes to a PDF file here; no queue is needed to open the dialog.
        p->impressao->ImpressoraPadrao = [this] {
            // Each call builds a new printer owned by the caller. With PdfFormat and a file name
            // set, output goes to the temporary directory and not to a device.
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pasta.filePath("pagina.pdf"));
            return printer;
        };
    }
    // Destroys the program before the next init builds another, so windows from one test never
    // reach the next.
    void cleanup() { p.reset(); }

    void protocolo_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("desabilitados");
        QTest::addColumn<bool>("entradaDoAno");
        QTest::addColumn<int>("topo");  // below the main window's top, or -1 for centred
        // Period, about and print lock kA, kB and GrupoC; the other-fraction dialog locks GrupoD
        // in place of kB. entradaDoAno says whether Ano's AoEntrar stays connected while the
        // dialog is up, which holds only for period and about.
        QTest::newRow("periodo") << "BT_Periodo" << kA + kB + GrupoC() << true << 28;
        QTest::newRow("outra fracao") << "BT_Outra" << kA + GrupoC() + GrupoD() << false << 110;
        QTest::newRow("sobre") << "BT_Info" << kA + kB + GrupoC() << true << -1;
        QTest::newRow("impressao") << "BT_Imprimir" << kA + kB + GrupoC() << false << -1;
    }
    void protocolo() {
        QFETCH(QString, botao);
        QFETCH(QStringList, desabilitados);
        QFETCH(bool, entradaDoAno);
        QFETCH(int, topo);
        p->teclas("A1");  // "imprimir" needs a sentence on display
        QStringList durante;
        bool entrada = false;
        // Both values are captured inside the callback, so they describe the calculator while the
        // dialog is open.
        NoModal modal([&](QWidget*) {
            durante = Desabilitados();
            entrada = p->calculo->Ano->AoEntrar.Ligado();
        });
        p->clicar(botao);
        QVERIFY(modal.aberto);
        // Sorting both lists makes only the set of names matter, not the group order Desabilitados
        // walks.
        std::sort(desabilitados.begin(), desabilitados.end());
        std::sort(durante.begin(), durante.end());
        QCOMPARE(durante, desabilitados);
        QCOMPARE(entrada, entradaDoAno);
        // After the dialog closes nothing is left disabled and AoEntrar is connected again,
        // whatever the row.
        QCOMPARE(Desabilitados(), QStringList());
        QVERIFY(p->calculo->Ano->AoEntrar.Ligado());
        const QRect m = p->calculo->frameGeometry(), d = modal.geometria;
        // The dialog is centred horizontally on the main window's frame in every row. For example,
        // a 400-wide frame at x = 100 and a 200-wide dialog give (400 - 200) / 2 + 100 = 200.
        QCOMPARE(d.left(), (m.width() - d.width()) / 2 + m.left());
        // Vertically a row gives either a fixed offset from the frame's top or -1, which centres
        // the dialog with the same arithmetic as the left edge.
        QCOMPARE(d.top(), topo < 0 ? (m.height() - d.height()) / 2 + m.top() : m.top() + topo);
        QVERIFY(p->erros.isEmpty());
    }

    void imprimir_com_visor_vazio_nada_faz() {
        NoModal modal({});
        p->clicar("BT_Imprimir");
        // Lets any queued opening happen before aberto is read, so a dialog that would open late
        // is still caught.
        QTest::qWait(50);
        QVERIFY(!modal.aberto);
        QCOMPARE(Desabilitados(), QStringList());
    }

    // The dialogs are made when first needed; the period dialog made late
    // still starts at the day the program started, and is kept afterwards.
    void dialogos_feitos_quando_precisos() {
        // Drops the Programa from init so the test can build JanelasDoPrograma itself with a
        // chosen start date.
        p.reset();
        QStringList erros;
        // Reported errors go into this local list. The reporter is cleared at the end so later
        // tests do not write into it.
        crono::plat::DefinirRelator([&](const QString& t) { erros << t; });
        JanelasDoPrograma janelas;
        // Set before any dialog exists; the dates checked below must come from it.
        janelas.Partida = QDate(2001, 2, 3);
        janelas.Calculo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janelas.Calculo));
        // Showing the main window alone must not have built any dialog.
        QVERIFY(!janelas.Feitos());
        QList<QDate> datas;
        NoModal modal([&](QWidget* w) {
            auto* d = qobject_cast<TPeriodo*>(w);
            QVERIFY(d);
            datas << d->DTP1->date() << d->DTP2->date();
        });
        QTest::mouseClick(janelas.Calculo.BT_Periodo, Qt::LeftButton);
        QVERIFY(modal.aberto);
        QCOMPARE(datas, (QList<QDate>{QDate(2001, 2, 3), QDate(2001, 2, 3)}));
        // After one opening there is exactly one TPeriodo under the main window and it is the
        // object Periodo() returns, with no other QDialog beside it.
        QCOMPARE(janelas.Calculo.findChildren<TPeriodo*>(), QList<TPeriodo*>{&janelas.Periodo()});
        QCOMPARE(janelas.Calculo.findChildren<QDialog*>().size(), 1);
        QVERIFY(erros.isEmpty());
        crono::plat::DefinirRelator({});
    }

    // ---- Period ----

    void periodo_mesmo_dia() {
        Periodo([&](TPeriodo* d) {
            // The same date at both ends counts as one day, shown in the dialog's own fields as
            // empty year and month and 1 day.
            QCOMPARE(d->Intervalo(), (TTempo{0, 0, 1}));
            QCOMPARE(d->Ano->text() + "|" + d->Mes->text() + "|" + d->Dia->text(), QString("||1"));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("PN2"));
            QCOMPARE(d->windowTitle(), QString("Período entre..."));
            QCOMPARE(d->size(), QSize(185, 149));
        });
        // Opening and closing alone chooses no action and leaves the display empty.
        QCOMPARE(p->calculo->AcaoPeriodo, TAcaoPeriodo::Nenhuma);
        QCOMPARE(p->visor(), QString("||"));
    }

    void periodo_datas_se_seguem() {
        // Each date pulls the other along: a first date after the second moves the second to it,
        // and a second date before the first moves the first.
        Periodo([&](TPeriodo* d) {
            d->DTP1->setDate(QDate(2001, 1, 1));
            d->DTP2->setDate(QDate(2001, 3, 10));
            // Both ends count: 1 Jan to 10 Mar 2001 is 2 months and 10 days.
            QCOMPARE(d->Intervalo(), (TTempo{0, 2, 10}));
            d->DTP1->setDate(QDate(2001, 5, 1));
            QCOMPARE(d->DTP2->date(), QDate(2001, 5, 1));
            d->DTP2->setDate(QDate(2000, 12, 31));
            QCOMPARE(d->DTP1->date(), QDate(2000, 12, 31));
            QCOMPARE(d->Intervalo(), (TTempo{0, 0, 1}));
            d->DTP2->setDate(QDate(2001, 1, 30));
            QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);  // fechar
        });
        QCOMPARE(p->visor(), QString("||"));
        // Closing with Button2 copies nothing: the display stays empty and the interruption fields
        // read 0 each.
        QCOMPARE(p->texto("i_ano") + p->texto("i_mes") + p->texto("i_dia"), QString("000"));
        // The dates stay for the next opening.
        Periodo([&](TPeriodo* d) {
            QCOMPARE(d->DTP1->date(), QDate(2000, 12, 31));
            // 31 Dec 2000 to 30 Jan 2001 is kept from the earlier opening. It counts 31 days,
            // shown as 1 month and 0 days.
            QCOMPARE(d->Intervalo(), (TTempo{0, 1, 0}));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(p->visor(), QString("||"));
    }

    void periodo_acoes_data() {
        QTest::addColumn<QDate>("primeira");
        QTest::addColumn<QDate>("segunda");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("interrupcaoAntes");
        QTest::addColumn<QString>("visor");
        QTest::addColumn<QString>("interrupcao");
        // A period is carried only where the target would clamp it: the
        // display keeps 30 days and 12 months, the interruption 29 and 11.
        struct Copia {
            const char* nome;
            QDate primeira, segunda;
            const char *visor, *interrupcao;
        };
        const Copia copias[] = {
            {"29 dias", QDate(2001, 1, 1), QDate(2001, 1, 29), "||29", "0 0 29"},
            {"30 dias", QDate(2001, 1, 1), QDate(2001, 1, 30), "||30", "0 1 0"},
            {"31 dias", QDate(2001, 1, 1), QDate(2001, 1, 31), "|1|1", "0 1 1"},
            {"11 meses e 30 dias", QDate(2001, 1, 1), QDate(2001, 12, 30), "|11|30", "1 0 0"},
            {"ano inteiro (11 meses e 31 dias)", QDate(2001, 1, 1), QDate(2001, 12, 31), "|12|1", "1 0 1"},
            {"1 mes", QDate(2001, 1, 15), QDate(2001, 2, 14), "|1|", "0 1 0"},
        };
        for (const Copia& c : copias) {
            // Each period is tried twice. It goes into the display after BT_Limpar, and into the
            // interruption through Button1 over an existing 3 4 5, which Button1 replaces.
            QTest::addRow("%s na calculadora", c.nome)
                << c.primeira << c.segunda << "BT_Limpar" << "0 0 0" << c.visor << "0 0 0";
            QTest::addRow("%s na interrupcao", c.nome)
                << c.primeira << c.segunda << "Button1" << "3 4 5" << "||" << c.interrupcao;
        }
        QTest::newRow("1500 anos na interrupcao") << QDate(1000, 1, 1) << QDate(2499, 12, 31) << "Button1"
                                                  << "0 0 0"
                                                  << "||"
                                                  << "1500 0 1";
        // Button3 adds to the interruption: 0 0 0 plus the whole of 2001, shown as 11 months and
        // 31 days, carries into 1 0 1.
        QTest::newRow("somar com transporte") << QDate(2001, 1, 1) << QDate(2001, 12, 31) << "Button3"
                                              << "0 0 0"
                                              << "||"
                                              << "1 0 1";
        // 2 11 29 plus the one month from 15 Jan to 14 Feb gives 2 12 29, and the twelve months
        // carry into 3 0 29.
        QTest::newRow("somar a interrupcao") << QDate(2001, 1, 15) << QDate(2001, 2, 14) << "Button3"
                                             << "2 11 29"
                                             << "||"
                                             << "3 0 29";
        // 05 is read as 5. 1 Jan to 1 Jan adds one day, so 5 0 1 is written back without the zero.
        QTest::newRow("somar reescreve 05") << QDate(2001, 1, 1) << QDate(2001, 1, 1) << "Button3"
                                            << "05 0 0"
                                            << "||"
                                            << "5 0 1";
        // Splitting " 0 0" leaves an empty year, which the sum takes as 0.
        QTest::newRow("interrupcao vazia vale zero") << QDate(2001, 1, 1) << QDate(2001, 1, 10) << "Button3"
                                                     << " 0 0"
                                                     << "||"
                                                     << "0 0 10";
    }
    void periodo_acoes() {
        QFETCH(QDate, primeira);
        QFETCH(QDate, segunda);
        QFETCH(QString, botao);
        QFETCH(QString, interrupcaoAntes);
        QFETCH(QString, visor);
        QFETCH(QString, interrupcao);
        TCalculo& c = *p->calculo;
        // Splits on single spaces into the three interruption fields; a leading space gives an
        // empty first field.
        const QStringList antes = interrupcaoAntes.split(' ');
        c.i_ano->Escrever(antes[0]);
        c.i_mes->Escrever(antes[1]);
        c.i_dia->Escrever(antes[2]);
        Periodo([&](TPeriodo* d) {
            d->DTP1->setDate(primeira);
            d->DTP2->setDate(segunda);
            QTest::mouseClick(Filho<QPushButton>(d, botao), Qt::LeftButton);
        });
        QCOMPARE(p->visor(), visor);
        QCOMPARE(c.i_ano->text() + " " + c.i_mes->text() + " " + c.i_dia->text(), interrupcao);
        auto numero = [](const QString& t) { return t.isEmpty() ? 0 : t.toInt(); };
        // The Visor value must equal the three display fields, with an empty field read as 0.
        QCOMPARE(c.Visor, (TTempo{numero(p->texto("Ano")), numero(p->texto("Mes")), numero(p->texto("Dia"))}));
        QVERIFY(p->erros.isEmpty());
    }

    void periodo_enter_copia_para_a_calculadora() {
        Periodo([&](TPeriodo* d) {
            d->DTP1->setDate(QDate(2001, 1, 1));
            d->DTP2->setDate(QDate(2001, 1, 20));
            // Return pressed on PN2 chooses copying to the calculator, as AcaoPeriodo shows. The
            // 20 copied days then fill the FR1 line.
            d->findChild<QWidget*>("PN2")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(p->calculo->AcaoPeriodo, TAcaoPeriodo::CopiarParaCalculadora);
        QCOMPARE(p->visor(), QString("||20"));
        QVERIFY(!p->texto("FR1").isEmpty());
    }

    void periodo_somar_recusado() {
        TCalculo& c = *p->calculo;
        // 999 years are already in the interruption, so adding nearly two more must be refused
        // with a message.
        c.i_ano->Escrever("999");
        QStringList desabilitadosNaMensagem;
        // A second NoModal watches the message box, which opens while the period dialog is being
        // handled. The calculator is checked to be still locked inside it.
        NoModal mensagem(
            [&](QWidget* w) {
                QCOMPARE(w->windowTitle(), QString("Limite ultrapassado"));
                desabilitadosNaMensagem = Desabilitados();
            },
            p->mensagem);
        Periodo([&](TPeriodo* d) {
            d->DTP1->setDate(QDate(2001, 1, 1));
            d->DTP2->setDate(QDate(2001, 12, 31));
            d->DTP2->setDate(QDate(2002, 12, 31));
            // 1 Jan 2001 to 31 Dec 2002 shows as 1 year 11 months 31 days in the dialog, which
            // does not carry its own days into months.
            QCOMPARE(d->Intervalo(), (TTempo{1, 11, 31}));
            QTest::mouseClick(Filho<QPushButton>(d, "Button3"), Qt::LeftButton);
        });
        QVERIFY(mensagem.aberto);
        QVERIFY(desabilitadosNaMensagem.contains("BT_Periodo"));
        QVERIFY(desabilitadosNaMensagem.contains("RB_Antes"));
        // The refused sum leaves the interruption as it was.
        QCOMPARE(c.i_ano->text() + " " + c.i_mes->text() + " " + c.i_dia->text(), QString("999 0 0"));
        QCOMPARE(Desabilitados(), QStringList());
    }

    // ---- Other fraction ----

    void outra_fracao_data() {
        QTest::addColumn<QString>("sequencia");  // "ED1=3 ED2=4 OK": what is typed, then the way out
        QTest::addColumn<QString>("pendente");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("fracao");
        QTest::addColumn<bool>("recalcula");
        QTest::newRow("3/4") << "ED1=3 ED2=4 OK"
                             << ""
                             << "3/4"
                             << "3/4" << true;
        // With + or - pending, the fraction button shows the sign and the new fraction is kept
        // without a recalculation.
        QTest::newRow("3/4 com mais pendente") << "ED1=3 ED2=4 OK"
                                               << "+"
                                               << "+3/4"
                                               << "3/4" << false;
        QTest::newRow("3/4 com menos pendente") << "ED1=3 ED2=4 OK"
                                                << "-"
                                                << "-3/4"
                                                << "3/4" << false;
        // A zero denominator becomes 1 once its field is left, giving 5/1.
        QTest::newRow("zero vira um ao sair") << "ED2=0 ED1=5 OK"
                                              << ""
                                              << "5/1"
                                              << "5/1" << true;
        // Enter from ED2 holding 0 still gives /1, and the numerator keeps its 2.
        QTest::newRow("zero e Enter") << "ED2=0 ENTER"
                                      << ""
                                      << "2/1"
                                      << "2/1" << true;
        // An empty numerator becomes 1 on Enter, over the kept 3.
        QTest::newRow("vazio e Enter") << "ED1= ENTER"
                                       << ""
                                       << "1/3"
                                       << "1/3" << true;
        QTest::newRow("99/1") << "ED1=99 ED2=1 OK"
                              << ""
                              << "99/1"
                              << "99/1" << true;
        // Cancel keeps 2/3, yet the row still expects one recalculation, while Escape with +
        // pending expects none.
        QTest::newRow("cancelar") << "ED1=7 ED2=8 CANCELAR"
                                  << ""
                                  << "2/3"
                                  << "2/3" << true;
        QTest::newRow("escape") << "ED1=7 ESC"
                                << "+"
                                << "+2/3"
                                << "2/3" << false;
    }
    void outra_fracao() {
        QFETCH(QString, sequencia);
        QFETCH(QString, pendente);
        QFETCH(QString, legenda);
        QFETCH(QString, fracao);
        QFETCH(bool, recalcula);
        TCalculo& c = *p->calculo;
        // A1 puts one year on the display, the base of the FR6 line checked below with
        // FracaoDeTempo({1, 0, 0}, ...).
        p->teclas("A1");
        if (pendente == "+") p->clicar("BT_Mais");
        if (pendente == "-") p->clicar("BT_Menos");
        // FR6 before the dialog opens, to show it is left alone when no recalculation is expected.
        const QString fr6 = p->texto("FR6");
        const long long antes = c.Recalculos();
        NoModal modal([&](QWidget* w) {
            auto* d = static_cast<TOutraFracao*>(w);
            // The dialog opens on the fraction in force, 2/3 here, with the focus on PN.
            QCOMPARE(d->ED1->text(), QString("2"));
            QCOMPARE(d->ED2->text(), QString("3"));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("PN"));
            // A step is either FIELD=text, which clicks the field, clears it and types the text,
            // or the name of a way out.
            for (const QString& passo : sequencia.split(' ')) {
                if (passo.contains('=')) {
                    auto* e = Filho<crono::plat::Campo>(d, passo.section('=', 0, 0));
                    QTest::mouseClick(e, Qt::LeftButton);
                    e->selectAll();
                    // Backspace over the full selection empties the field, so a step with nothing
                    // after '=' leaves it blank.
                    QTest::keyClick(e, Qt::Key_Backspace);
                    QTest::keyClicks(e, passo.section('=', 1));
                } else if (passo == "OK") {
                    QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
                } else if (passo == "CANCELAR") {
                    QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);
                } else if (passo == "ENTER") {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                } else if (passo == "ESC") {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                }
            }
        });
        p->clicar("BT_Outra");
        QVERIFY(modal.aberto);
        QCOMPARE(p->texto("BT_Fra6"), legenda);
        QCOMPARE(p->texto("PN_FR6"), fracao);
        QCOMPARE(QString::fromStdString(crono::TextoFracao(c.FracaoLivre)), fracao);
        // Exactly one recalculation or none, as the row says.
        QCOMPARE(c.Recalculos() - antes, recalcula ? 1 : 0);
        if (!recalcula) QCOMPARE(p->texto("FR6"), fr6);
        if (recalcula) {
            // FR6 must be the display's one year taken by the new fraction, in the program's own
            // format.
            const crono::TTempo linha =
                crono::FracaoDeTempo({1, 0, 0}, c.FracaoLivre.Numerador, c.FracaoLivre.Denominador);
            QCOMPARE(p->texto("FR6"), QString::fromStdString(crono::FormatarTempo(linha)));
        }
        QVERIFY(p->erros.isEmpty());
    }

    void outra_fracao_sair_corrige() {
        NoModal modal([&](QWidget* w) {
            auto* d = static_cast<TOutraFracao*>(w);
            QTest::mouseClick(d->ED2, Qt::LeftButton);
            d->ED2->selectAll();
            QTest::keyClicks(d->ED2, "0");
            QTest::mouseClick(d->ED1, Qt::LeftButton);
            // Leaving ED2 turned its 0 into 1 at once.
            QCOMPARE(d->ED2->text(), QString("1"));
            d->ED1->selectAll();
            QTest::keyClick(d->ED1, Qt::Key_Backspace);
            QTest::keyClicks(d->ED1, "x");
            // A letter is refused, so the field stays empty until it is left, when it becomes 1.
            QCOMPARE(d->ED1->text(), QString());
            QTest::mouseClick(d->ED2, Qt::LeftButton);
            QCOMPARE(d->ED1->text(), QString("1"));
            QTest::mouseClick(Filho<QPushButton>(d, "Button2"), Qt::LeftButton);
        });
        p->clicar("BT_Outra");
        QVERIFY(modal.aberto);
        // Cancel after the corrections keeps the fraction that was in force.
        QCOMPARE(p->calculo->FracaoLivre, (crono::TFracao{2, 3}));
    }

    void outra_fracao_99_por_1() {
        NoModal modal([&](QWidget* w) {
            auto* d = static_cast<TOutraFracao*>(w);
            d->ED1->Escrever("99");
            d->ED2->Escrever("1");
            QTest::mouseClick(Filho<QPushButton>(d, "Button1"), Qt::LeftButton);
        });
        p->teclas("A1");
        p->clicar("BT_Outra");
        // 99/1 of the one year on the display is shown as "99 a".
        QCOMPARE(p->texto("FR6"), QString("99 a"));
        // The next opening shows the fraction in force.
        NoModal outra([&](QWidget* w) {
            auto* d = static_cast<TOutraFracao*>(w);
            QCOMPARE(d->ED1->text() + "/" + d->ED2->text(), QString("99/1"));
        });
        p->clicar("BT_Outra");
        QVERIFY(outra.aberto);
    }

    // ---- About ----

    void sobre() {
        NoModal modal([&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QString("Sobre o programa"));
            // A fixed 196 by 232 window. Each piece is centred within a pixel of x = 98, half that
            // width.
            QCOMPARE(w->size(), QSize(196, 232));
            QCOMPARE(Filho<QLabel>(w, "Label1")->text(), QString("Cronoprazometrizador"));
            QCOMPARE(Filho<QLabel>(w, "Label2")->text(), QString("versão 2.1"));
            for (const char* n : {"Image1", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6"})
                QVERIFY(qAbs(Filho<QWidget>(w, n)->geometry().center().x() - 98) <= 1);
            // Escape must not close this dialog; only Button1 does.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            QTest::mouseClick(Filho<QPushButton>(w, "Button1"), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        p->clicar("BT_Info");
        QVERIFY(modal.aberto);
    }
};

QTEST_MAIN(TesteDialogos)
#include "tst_dialogos.moc"
