/*
 * Qt Test suite that drives the main calculator window through a Programa harness, built anew
 * before each test and destroyed after it. The tests check the initial state, the exact layout and
 * tab order, sentence entry by pad keys, clearing buttons and typing, the exit rules of the
 * execution data fields, the arrow controls, the two counting modes and the date panels.
 * Data-driven tests pair a *_data function, which builds named rows, with a test that reads each
 * row through QFETCH. The harness looks widgets up by object name, and its erros list collects
 * error messages, which tests expect to stay empty or to hold one exact message.
 */
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

#include "comum/janela.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"
#include "plataforma/UpDown.h"

using Sinal = TCalculo::Sinal;

// Each private slot is a test function run in order by QTEST_MAIN; p is the only state the slots
// share.
class TestePrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;

private slots:
    // Runs before every test and every data row, so each starts from a newly built window and no
    // typed text, memory or pending operator carries over.
    void init() { p = std::make_unique<Programa>(); }
    // Destroying here means the old window is gone before init builds the next; assigning a new
    // unique_ptr alone would construct the new one while the old still existed.
    void cleanup() { p.reset(); }

    // Checks the window right after construction, before any user action.
    void estado_inicial() {
        TCalculo& c = *p->calculo;
        QCOMPARE(c.windowTitle(), QString("Cronoprazometrizador"));
        QCOMPARE(crono::plat::TituloDaAplicacao(), QString("Cronoprazometrizador"));
        // A display name would reach the window system after every caption.
        QVERIFY(QApplication::applicationDisplayName() == QApplication::applicationName());
        // A size of 278x413 with minimum equal to maximum pins the window, which matches the
        // missing maximize button.
        QCOMPARE(c.size(), QSize(278, 413));
        QCOMPARE(c.minimumSize(), c.maximumSize());
        QVERIFY(!(c.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(c.windowFlags() & Qt::WindowMinimizeButtonHint);
        // The expected display strings put the years, months and days texts between two bars, so
        // "||" means all three fields are empty.
        QCOMPARE(p->visor(), QString("||"));
        QCOMPARE(p->foco(), QString("Ano"));
        QCOMPARE(c.Ano->cursorPosition(), 0);
        QVERIFY(c.IM_Mais->isHidden());
        QVERIFY(c.IM_Menos->isHidden());
        QVERIFY(c.LB_Mem->isHidden());
        // Row r uses legendas[r - 1] both on the button BT_FraR and on the panel label PN_FRR,
        // while the result field FRR starts empty.
        const QStringList legendas = {"1/6", "1/5", "1/4", "1/3", "1/2", "2/3"};
        for (int r = 1; r <= 6; ++r) {
            QCOMPARE(p->texto("BT_Fra" + QString::number(r)), legendas[r - 1]);
            QCOMPARE(p->texto("PN_FR" + QString::number(r)), legendas[r - 1]);
            QCOMPARE(p->texto("FR" + QString::number(r)), QString());
        }
        // Seven date panels, TCP0 plus one per fraction row, all empty until a sentence is
        // entered.
        for (int r = 0; r <= 6; ++r) QCOMPARE(p->texto("TCP" + QString::number(r)), QString());
        QCOMPARE(c.DTP->date(), QDate::currentDate());
        // The execution data fields start at the text "0", not empty, unlike the three display
        // fields.
        for (const char* e : {"i_ano", "i_mes", "i_dia", "Rem"}) QCOMPARE(p->texto(e), QString("0"));
        QVERIFY(c.RB_Antes->isChecked());
        QVERIFY(!c.RB_Depois->isChecked());
        QVERIFY(!c.Iniciando);
        QVERIFY(!c.AguardaOperando);
        // The free fraction starts at 2/3, the same value as the last fixed caption.
        QCOMPARE(c.FracaoLivre, (crono::TFracao{2, 3}));
        QCOMPARE(c.Recalculos(), 0);
        QVERIFY(p->erros.isEmpty());
        // 32 bits per pixel offscreen: the fraction captions are grey.
        QCOMPARE(p->w<QLabel>("PN_FR1")->palette().color(QPalette::Window), QColor(0x99, 0x99, 0x99));
    }

    // For these inputs the result is 2 raised to the second argument, e.g. 8 gives 256 and 15
    // gives 32768. The case of 32 gives 2^32, which only fits in a type wider than 32 bits; the
    // extra check against 256 fails if the value wraps to zero.
    void cores_da_tela() {
        QCOMPARE(TCalculo::CoresDaTela(1, 8), 256u);
        QCOMPARE(TCalculo::CoresDaTela(1, 4), 16u);
        QCOMPARE(TCalculo::CoresDaTela(1, 15), 32768u);
        QCOMPARE(TCalculo::CoresDaTela(1, 32), std::uint64_t{1} << 32);
        QVERIFY(TCalculo::CoresDaTela(1, 32) > 256);
    }

    // One row per widget with its exact geometry; Qt geometry is relative to the parent, so labels
    // such as Label10 at (2, 1) sit inside their panels rather than at the window corner.
    void geometria_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QRect>("area");
        // The widget name serves both as the row tag and as the value read by the test.
        auto r = [](const char* n, int x, int y, int w, int h) { QTest::newRow(n) << QString(n) << QRect(x, y, w, h); };
        r("BT_Periodo", 6, 5, 23, 21);
        // IM_Mais and IM_Menos share one rectangle, which fits their both being hidden at start.
        r("IM_Mais", 32, 7, 12, 12);
        r("IM_Menos", 32, 7, 12, 12);
        r("Panel1", 46, 6, 56, 37);
        r("Label10", 2, 1, 23, 10);
        r("Ano", 7, 10, 40, 22);
        r("Panel2", 110, 6, 56, 37);
        r("Label11", 2, 1, 28, 10);
        r("Mes", 16, 10, 26, 22);
        r("Panel3", 174, 6, 56, 37);
        r("Label12", 2, 1, 19, 10);
        r("LB_Mem", 44, 1, 8, 10);
        r("Dia", 16, 10, 26, 22);
        r("BT_Mais", 238, 6, 16, 16);
        r("BT_Igual", 255, 6, 16, 16);
        r("BT_Menos", 238, 23, 16, 16);
        r("BT_Limpartudo", 255, 23, 16, 16);
        r("BT_MR", 6, 46, 33, 16);
        r("BT_MC", 6, 63, 33, 16);
        r("BT_Mma", 238, 46, 33, 16);
        r("BT_Mme", 238, 63, 33, 16);
        r("BT_AL", 66, 97, 34, 16);
        r("BT_ML", 130, 97, 34, 16);
        r("BT_DL", 194, 97, 34, 16);
        r("BT_A0", 48, 97, 16, 16);
        r("BT_A1", 48, 46, 16, 16);
        r("BT_A5", 66, 63, 16, 16);
        r("BT_A9", 84, 80, 16, 16);
        r("BT_M0", 112, 97, 16, 16);
        r("BT_M3", 148, 46, 16, 16);
        r("BT_D0", 176, 97, 16, 16);
        r("BT_D7", 176, 80, 16, 16);
        r("BT_D8", 194, 80, 16, 16);
        r("BT_Fra1", 7, 120, 38, 17);
        r("BT_Fra2", 47, 120, 38, 17);
        r("BT_Fra5", 167, 120, 38, 17);
        r("BT_Fra6", 209, 120, 38, 17);
        r("BT_Outra", 247, 120, 22, 17);
        r("Bevel8", 206, 118, 65, 21);
        r("Label2", 17, 146, 252, 11);
        r("DTP", 8, 158, 74, 19);
        r("i_ano", 103, 158, 24, 19);
        r("UD_i_ano", 127, 158, 12, 19);
        r("i_mes", 142, 158, 19, 19);
        r("UD_i_mes", 161, 158, 12, 19);
        r("i_dia", 175, 158, 19, 19);
        r("UD_i_dia", 194, 158, 12, 19);
        r("Rem", 228, 158, 30, 19);
        r("UD_Rem", 258, 158, 12, 19);
        r("Label1", 103, 177, 149, 11);
        r("Label3", 47, 199, 103, 11);
        r("TCP0", 152, 196, 78, 17);
        r("PN_FR1", 8, 225, 39, 34);
        r("FR1", 47, 225, 84, 17);
        r("TCP1", 47, 242, 84, 17);
        r("PN_FR3", 8, 305, 39, 34);
        r("TCP3", 47, 322, 84, 17);
        r("PN_FR4", 144, 225, 39, 34);
        r("FR5", 183, 265, 84, 17);
        r("TCP6", 183, 322, 84, 17);
        r("RB_Antes", 6, 351, 268, 17);
        r("RB_Depois", 6, 367, 250, 17);
        r("BT_Info", 5, 392, 60, 18);
        r("BT_Imprimir", 214, 392, 60, 18);
        r("Bevel5", 4, 143, 270, 2);
        r("Bevel2", 4, 190, 270, 2);
        r("Bevel1", 4, 217, 270, 2);
        r("Bevel4", 4, 347, 270, 2);
        r("Bevel7", 4, 385, 270, 2);
        r("Bevel3", 91, 145, 2, 44);
        r("Bevel6", 216, 145, 2, 44);
    }
    // Fails on any difference in position or size, so moving or resizing a widget needs its row
    // updated.
    void geometria() {
        QFETCH(QString, nome);
        QFETCH(QRect, area);
        QCOMPARE(p->w(nome)->geometry(), area);
    }

    // Every pad key: where it sits, its digit, and no focus taken.
    void teclados_data() {
        // Each block is a 3x3 grid with 0 below 1: columns step by 18 pixels and rows by 17, e.g.
        // BT_A1 at (48, 46), BT_A2 at (66, 46), BT_A4 at (48, 63). The years, months and days
        // blocks start at x 48, 112 and 176.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QPoint>("posicao");
        auto t = [](const char* n, int x, int y) { QTest::newRow(n) << QString(n) << QPoint(x, y); };
        t("BT_A0", 48, 97);
        t("BT_A1", 48, 46);
        t("BT_A2", 66, 46);
        t("BT_A3", 84, 46);
        t("BT_A4", 48, 63);
        t("BT_A5", 66, 63);
        t("BT_A6", 84, 63);
        t("BT_A7", 48, 80);
        t("BT_A8", 66, 80);
        t("BT_A9", 84, 80);
        t("BT_M0", 112, 97);
        t("BT_M1", 112, 46);
        t("BT_M2", 130, 46);
        t("BT_M3", 148, 46);
        t("BT_M4", 112, 63);
        t("BT_M5", 130, 63);
        t("BT_M6", 148, 63);
        t("BT_M7", 112, 80);
        t("BT_M8", 130, 80);
        t("BT_M9", 148, 80);
        t("BT_D0", 176, 97);
        t("BT_D1", 176, 46);
        t("BT_D2", 194, 46);
        t("BT_D3", 212, 46);
        t("BT_D4", 176, 63);
        t("BT_D5", 194, 63);
        t("BT_D6", 212, 63);
        t("BT_D7", 176, 80);
        t("BT_D8", 194, 80);
        t("BT_D9", 212, 80);
    }
    // Every key must be 16x16, show the last character of its name ("BT_M7" shows "7") and take no
    // focus, so clicking it leaves the focus in the field being edited.
    void teclados() {
        QFETCH(QString, nome);
        QFETCH(QPoint, posicao);
        auto* b = p->w<QAbstractButton>(nome);
        QCOMPARE(b->geometry(), QRect(posicao, QSize(16, 16)));
        QCOMPARE(b->text(), nome.right(1));
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // Starts at BT_Info and presses Tab until 20 names are collected; the list ends with BT_Info
    // again, which proves the cycle closes.
    void ordem_de_tabulacao() {
        const QStringList ordem = {"BT_Info", "BT_Condenacoes", "BT_Imprimir", "Ano",      "Mes",
                                   "Dia",     "i_ano",          "i_mes",       "i_dia",    "Rem",
                                   "DTP",     "BT_Fra1",        "BT_Fra2",     "BT_Fra3",  "BT_Fra4",
                                   "BT_Fra5", "BT_Fra6",        "BT_Outra",    "RB_Antes", "BT_Info"};
        p->w("BT_Info")->setFocus();
        QStringList vistos{p->foco()};
        // The loop stops by count, not by reaching BT_Info again, so a shorter or stuck cycle
        // shows up as a mismatch instead of an endless loop.
        while (vistos.size() < ordem.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            while (f && f->objectName().isEmpty()) f = f->parentWidget();  // the date editor's own line
            // A missing focus widget is recorded as an empty name, which makes the comparison fail
            // instead of crashing.
            vistos << (f ? f->objectName() : QString());
        }
        QCOMPARE(vistos, ordem);
    }

    // ---- Sentence entry ----

    // A script of user actions: "A1" a years pad key, "M1"/"D1" months/days,
    // "AL" "ML" "DL" the clearing buttons, "+" "-" "=", "C", "k:text" typed
    // text, "f:Dia" a click into a field.
    void entrada_data() {
        // Columns: the action script, the expected display, the name of the focused field and the
        // expected recalculation count.
        QTest::addColumn<QString>("roteiro");
        QTest::addColumn<QString>("visor");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("recalculos");
        // Three year digits fill the field and move the focus to Mes; each key costs one
        // recalculation.
        QTest::newRow("ano de tres digitos") << "A1 A2 A3"
                                             << "123||"
                                             << "Mes" << 3;
        QTest::newRow("zero no ano vazio") << "A0"
                                           << "0||"
                                           << "Ano" << 1;
        QTest::newRow("zero a esquerda pelo teclado") << "A0 A1 A2"
                                                      << "012||"
                                                      << "Mes" << 3;
        // A fourth digit drops the leading zero: "012" plus 5 becomes "125", and the count rises
        // to 4.
        QTest::newRow("zero a esquerda cai") << "A0 A1 A2 A5"
                                             << "125||"
                                             << "Mes" << 4;
        // A fifth key on a full field changes nothing and adds no recalculation.
        QTest::newRow("ano cheio recusa") << "A0 A1 A2 A5 A6"
                                          << "125||"
                                          << "Mes" << 4;
        // Typing 0 into an empty year field is refused, unlike the pad key A0, which shows "0" and
        // keeps the focus.
        QTest::newRow("zero digitado no ano vazio") << "k:0"
                                                    << "||"
                                                    << "Ano" << 0;
        QTest::newRow("letra digitada") << "k:a"
                                        << "||"
                                        << "Ano" << 0;
        // The fourth typed digit spills into Mes: "1234" shows as "123|4|".
        QTest::newRow("digitacao passa ao mes") << "k:1234"
                                                << "123|4|"
                                                << "Mes" << 4;
        // Months 1 then 5 show 12 rather than 15 and move the focus to Dia; in this row two keys
        // give three recalculations.
        QTest::newRow("mes acima de 12") << "M1 M5"
                                         << "|12|"
                                         << "Dia" << 3;
        QTest::newRow("mes cheio recusa") << "M1 M5 M3"
                                          << "|12|"
                                          << "Dia" << 3;
        // Days 45 show as 30 and the focus wraps to Ano, while "05" fills the field with two
        // digits.
        QTest::newRow("dia acima de 30") << "D4 D5"
                                         << "||30"
                                         << "Ano" << 3;
        QTest::newRow("dia com zero") << "D0 D5"
                                      << "||05"
                                      << "Ano" << 2;
        QTest::newRow("dia de tres digitos vira 30") << "D0 D5 D3"
                                                     << "||30"
                                                     << "Ano" << 4;
        // The day field takes a third digit when the value stays low: "007" keeps the focus in
        // Dia.
        QTest::newRow("dia 007") << "D0 D0 D7"
                                 << "||007"
                                 << "Dia" << 3;
        // After "+", a pad key starts a new operand ("2||"), whereas typed text extends the shown
        // "10" to "105".
        QTest::newRow("tecla depois do mais") << "A1 A0 + A2"
                                              << "2||"
                                              << "Ano" << 3;
        QTest::newRow("digitar depois do mais estende") << "A1 A0 + k:5"
                                                        << "105||"
                                                        << "Mes" << 3;
        // Clearing years after "+" empties only Ano, so the 5 months stay.
        QTest::newRow("limpar anos depois do mais") << "A1 A0 M5 + AL"
                                                    << "|5|"
                                                    << "Mes" << 4;
        // A years key with the focus in Mes writes into Ano and moves the focus there.
        QTest::newRow("teclado de anos com foco no mes") << "M5 A3"
                                                         << "3|5|"
                                                         << "Ano" << 2;
        QTest::newRow("C limpa") << "A1 M2 D3 C"
                                 << "||"
                                 << "Ano" << 6;
        // "\b" inside typed text acts as backspace, removing the 2 from "12".
        QTest::newRow("backspace") << "k:12\b"
                                   << "1||"
                                   << "Ano" << 3;
    }
    // Runs the script step by step and then checks the display, the focus, the recalculation count
    // and the stored Visor.
    void entrada() {
        QFETCH(QString, roteiro);
        QFETCH(QString, visor);
        QFETCH(QString, foco);
        QFETCH(int, recalculos);
        // The order of the tests matters: two-character steps ending in L go to the clearing
        // buttons (AL to BT_AL); every other step, such as "A1", goes to the pad keys.
        for (const QString& passo : roteiro.split(' ')) {
            if (passo.startsWith("k:"))
                p->digitar(passo.mid(2));
            else if (passo.startsWith("f:"))
                QTest::mouseClick(p->w(passo.mid(2)), Qt::LeftButton);
            else if (passo == "+")
                p->clicar("BT_Mais");
            else if (passo == "C")
                p->clicar("BT_Limpartudo");
            else if (passo.size() == 2 && passo[1] == u'L')
                p->clicar("BT_" + passo);
            else
                p->teclas(passo);
        }
        QCOMPARE(p->visor(), visor);
        QCOMPARE(p->foco(), foco);
        QCOMPARE(p->calculo->Recalculos(), recalculos);
        const TCalculo& c = *p->calculo;
        // An empty field counts as zero, so "|12|" must match a Visor of {0, 12, 0}.
        auto numero = [](const QString& t) { return t.isEmpty() ? 0 : t.toInt(); };
        QCOMPARE(c.Visor, (crono::TTempo{numero(p->texto("Ano")), numero(p->texto("Mes")), numero(p->texto("Dia"))}));
        QVERIFY(p->erros.isEmpty());
    }

    // Clicking into Dia while an operand is awaited empties the display and ends the wait, but
    // keeps the Mais operator and the operand {10, 5, 0}. Here teclas takes a pad letter and
    // several digits, as "A10" for keys 1 and 0.
    void foco_com_operando_pendente_esvazia() {
        TCalculo& c = *p->calculo;
        p->teclas("A10");
        p->teclas("M5");
        const QString fracao = p->texto("FR1");
        QCOMPARE(p->foco(), QString("Mes"));
        p->clicar("BT_Mais");
        QVERIFY(c.AguardaOperando);
        QTest::mouseClick(c.Dia, Qt::LeftButton);
        QCOMPARE(p->visor(), QString("||"));
        QVERIFY(!c.AguardaOperando);
        QCOMPARE(c.OperadorPendente(), Sinal::Mais);
        QCOMPARE(c.Operando, (crono::TTempo{10, 5, 0}));
        // The results still show the previous sentence until the next digit.
        QCOMPARE(p->texto("FR1"), fracao);
        // The caption loses the sign shown during the wait.
        QCOMPARE(p->texto("BT_Fra1"), QString("1/6"));
    }

    // While the operand is awaited the fraction captions carry the operator, as "+1/6"; clearing
    // years ends the wait and restores "1/6" but keeps the operator pending.
    void limpar_anos_mantem_operacao() {
        TCalculo& c = *p->calculo;
        p->teclas("A10");
        p->clicar("BT_Mais");
        QCOMPARE(p->texto("BT_Fra1"), QString("+1/6"));
        p->clicar("BT_AL");
        QVERIFY(!c.AguardaOperando);
        QCOMPARE(c.OperadorPendente(), Sinal::Mais);
        QCOMPARE(p->texto("BT_Fra1"), QString("1/6"));
    }

    // insert bypasses the keystroke filter, as a paste would; the non-numeric text raises the
    // recorded error while the Visor keeps {12, 0, 0}, no recalculation runs and the focus stays
    // in Mes.
    void texto_colado_nao_numerico() {
        TCalculo& c = *p->calculo;
        p->teclas("A12");
        const long long antes = c.Recalculos();
        c.Mes->DarFoco();
        c.Mes->insert("4x");  // as a paste would
        QCOMPARE(p->erros, QStringList{"'4x' is not a valid integer value"});
        QCOMPARE(c.Visor, (crono::TTempo{12, 0, 0}));
        QCOMPARE(c.Recalculos(), antes);
        QCOMPARE(p->foco(), QString("Mes"));
    }

    // Escrever sets a text longer than typing allows and leaves the cursor at 0; Visor.Anos
    // follows it as 12345.
    void texto_longo_so_por_programa() {
        TCalculo& c = *p->calculo;
        c.Ano->Escrever("12345");
        QCOMPARE(c.Ano->text(), QString("12345"));
        QCOMPARE(c.Visor.Anos, 12345);
        QCOMPARE(c.Ano->cursorPosition(), 0);
        // Typing cannot lengthen it, but can shorten it.
        c.Ano->DarFoco();
        c.Ano->CursorNoFim();
        p->digitar("6");
        QCOMPARE(c.Ano->text(), QString("12345"));
        p->digitar("\b");
        QCOMPARE(c.Ano->text(), QString("1234"));
    }

    // ---- Execution data ----

    void regra_de_saida_data() {
        // Columns: the field, the typed text, the text after leaving and the recalculations caused
        // by leaving.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("recalculosNaSaida");
        // Out-of-range values are clamped on exit (month 15 to 11, day 45 to 29) and empty fields
        // become "0", each at the cost of one recalculation; valid values stay and cost none.
        QTest::newRow("mes 15") << "i_mes"
                                << "15"
                                << "11" << 1;
        QTest::newRow("dia 45") << "i_dia"
                                << "45"
                                << "29" << 1;
        QTest::newRow("ano vazio") << "i_ano"
                                   << ""
                                   << "0" << 1;
        QTest::newRow("remidos vazio") << "Rem"
                                       << ""
                                       << "0" << 1;
        QTest::newRow("mes 7") << "i_mes"
                               << "7"
                               << "7" << 0;
        QTest::newRow("remidos 9999") << "Rem"
                                      << "9999"
                                      << "9999" << 0;
        QTest::newRow("ano 999") << "i_ano"
                                 << "999"
                                 << "999" << 0;
    }
    // Select-all followed by backspace empties the field first, so the typed text replaces "0"
    // instead of extending it.
    void regra_de_saida() {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        QFETCH(int, recalculosNaSaida);
        TCalculo& c = *p->calculo;
        auto* e = p->w<crono::plat::Campo>(campo);
        QTest::mouseClick(e, Qt::LeftButton);
        QCOMPARE(p->foco(), campo);
        e->selectAll();
        p->digitar("\b" + digitado);
        QCOMPARE(e->text(), digitado);
        const long long antes = c.Recalculos();
        // The recalculation count is taken just before this click, so only the work caused by
        // leaving the field is counted.
        QTest::mouseClick(c.RB_Antes, Qt::LeftButton);  // takes the focus away
        p->erros.clear();
        QCOMPARE(e->text(), depois);
        QCOMPARE(c.Recalculos() - antes, recalculosNaSaida);
    }

    // From 10/05/2001, 2 years, 3 months and 15 days end on 24/08/2003. Typing 45 into i_dia
    // recalculates at each key and uses 45 days (08/10/2003); leaving clamps it to 29 and
    // recalculates once more, giving a date 16 days earlier, 22/09/2003.
    void dias_de_interrupcao_digitados() {
        TCalculo& c = *p->calculo;
        c.DTP->setDate(QDate(2001, 5, 10));
        p->teclas("A2");
        p->teclas("M3");
        p->teclas("D15");
        QCOMPARE(p->texto("TCP0"), QString("24/08/2003"));
        QTest::mouseClick(c.i_dia, Qt::LeftButton);
        c.i_dia->selectAll();
        const long long antes = c.Recalculos();
        p->digitar("4");
        p->digitar("5");
        QCOMPARE(c.Recalculos() - antes, 2);
        QCOMPARE(p->texto("TCP0"), QString("08/10/2003"));  // 45 days until the edit is left
        QTest::mouseClick(c.i_mes, Qt::LeftButton);
        QCOMPARE(c.i_dia->text(), QString("29"));
        QCOMPARE(c.Recalculos() - antes, 3);
        QCOMPARE(p->texto("TCP0"), QString("22/09/2003"));
    }

    // Deleting the only digit leaves the field empty without a recalculation; typing 2
    // recalculates once and sets the interruption to {2, 0, 0}.
    void apagar_o_ultimo_digito_nao_recalcula() {
        TCalculo& c = *p->calculo;
        p->teclas("A1");
        QTest::mouseClick(c.i_ano, Qt::LeftButton);
        c.i_ano->CursorNoFim();
        const long long antes = c.Recalculos();
        p->digitar("\b");
        QCOMPARE(c.i_ano->text(), QString());
        QCOMPARE(c.Recalculos(), antes);
        p->digitar("2");
        QCOMPARE(c.Recalculos(), antes + 1);
        QCOMPARE(c.DadosExecucao().Interrupcao, (crono::TTempo{2, 0, 0}));
    }

    // Letters, signs, space and dot are all refused in each of the four fields, which keep "0" and
    // raise no error.
    void letras_nao_entram_nos_dados() {
        TCalculo& c = *p->calculo;
        for (auto* e : {c.i_ano, c.i_mes, c.i_dia, c.Rem}) {
            QTest::mouseClick(e, Qt::LeftButton);
            e->CursorNoFim();
            p->digitar("a-+ .");
            QCOMPARE(e->text(), QString("0"));
        }
        QVERIFY(p->erros.isEmpty());
    }

    void setas_data() {
        // Columns: the arrow control, the starting text, the direction (+1 up, -1 down) and the
        // expected text.
        QTest::addColumn<QString>("setas");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("passo");
        QTest::addColumn<QString>("fim");
        QTest::newRow("remidos 999 para 1000") << "UD_Rem"
                                               << "999" << 1 << "1000";
        QTest::newRow("remidos no maximo") << "UD_Rem"
                                           << "9999" << 1 << "9999";
        QTest::newRow("mes no minimo") << "UD_i_mes"
                                       << "0" << -1 << "0";
        QTest::newRow("dia 28 para 29") << "UD_i_dia"
                                        << "28" << 1 << "29";
        // A value already out of range is clamped rather than stepped: day 31 plus one becomes 29,
        // while remitted days stop at 9999 and months at 0.
        QTest::newRow("dia 31 fora da faixa") << "UD_i_dia"
                                              << "31" << 1 << "29";
        QTest::newRow("ano vazio") << "UD_i_ano"
                                   << "" << 1 << "0";
    }
    // Associado is the field the arrow pair drives; the two buttons are found as children named
    // after the control plus "_acima" or "_abaixo".
    void setas() {
        QFETCH(QString, setas);
        QFETCH(QString, inicio);
        QFETCH(int, passo);
        QFETCH(QString, fim);
        auto* u = p->w<crono::plat::UpDown>(setas);
        u->Associado()->Escrever(inicio);
        QTest::mouseClick(u->findChild<QAbstractButton*>(setas + (passo > 0 ? "_acima" : "_abaixo")), Qt::LeftButton);
        QCOMPARE(u->Associado()->text(), fim);
        QCOMPARE(p->foco(), QString("Ano"));  // the arrows take no focus
    }

    // The Up and Down keys step the field by one: from 0, two Ups give 2 and one Down gives 1.
    void teclas_de_seta_no_campo() {
        TCalculo& c = *p->calculo;
        QTest::mouseClick(c.Rem, Qt::LeftButton);
        QTest::keyClick(c.Rem, Qt::Key_Up);
        QTest::keyClick(c.Rem, Qt::Key_Up);
        QCOMPARE(c.Rem->text(), QString("2"));
        QTest::keyClick(c.Rem, Qt::Key_Down);
        QCOMPARE(c.Rem->text(), QString("1"));
    }

    // From 01/01/2001, one year ends on 31/12/2001. Switching to RB_Depois recalculates once;
    // clicking it again when already chosen does not.
    void modo_e_data() {
        TCalculo& c = *p->calculo;
        c.DTP->setDate(QDate(2001, 1, 1));
        p->teclas("A1");
        QCOMPARE(p->texto("TCP0"), QString("31/12/2001"));
        long long antes = c.Recalculos();
        QStringList paineis;
        for (int r = 1; r <= 6; ++r)
            paineis << p->texto("FR" + QString::number(r)) << p->texto("TCP" + QString::number(r));
        QTest::mouseClick(c.RB_Depois, Qt::LeftButton);
        QCOMPARE(c.Recalculos(), antes + 1);
        QStringList depois;
        for (int r = 1; r <= 6; ++r)
            depois << p->texto("FR" + QString::number(r)) << p->texto("TCP" + QString::number(r));
        QCOMPARE(depois, paineis);  // no remitted days: the modes agree
        QTest::mouseClick(c.RB_Depois, Qt::LeftButton);
        QCOMPARE(c.Recalculos(), antes + 1);  // already chosen: no change

        // With 10 remitted days the end date moves 10 days earlier to 21/12/2001, and the modes
        // now differ in FR1: "1 m, 20 d" after versus "1 m, 28 d" before.
        c.Rem->Escrever("10");
        QCOMPARE(p->texto("TCP0"), QString("21/12/2001"));
        QCOMPARE(p->texto("FR1"), QString("1 m, 20 d"));
        QTest::mouseClick(c.RB_Antes, Qt::LeftButton);
        QCOMPARE(p->texto("FR1"), QString("1 m, 28 d"));
        QCOMPARE(p->texto("TCP1"), QString("28/02/2001"));

        // The start date moves only the date panels.
        const QString fr = p->texto("FR3");
        // Moving the start by one month shifts TCP1 from 28/02 to 28/03 and leaves the fraction
        // FR3 unchanged.
        c.DTP->setDate(QDate(2001, 2, 1));
        QCOMPARE(p->texto("FR3"), fr);
        QCOMPARE(p->texto("TCP1"), QString("28/03/2001"));
    }

    // Writing the text the field already holds ("0") triggers no recalculation.
    void mesmo_texto_nao_recalcula() {
        TCalculo& c = *p->calculo;
        p->teclas("A3");
        const long long antes = c.Recalculos();
        c.i_ano->Escrever("0");
        QCOMPARE(c.Recalculos(), antes);
    }

    // With an empty display no panel shows text, even after a mode change forces a recalculation
    // with interruption and remitted days set.
    void visor_vazio_nada_mostra() {
        TCalculo& c = *p->calculo;
        c.i_ano->Escrever("5");
        c.Rem->Escrever("9999");
        QTest::mouseClick(c.RB_Depois, Qt::LeftButton);
        for (int r = 0; r <= 6; ++r) QCOMPARE(p->texto("TCP" + QString::number(r)), QString());
        for (int r = 1; r <= 6; ++r) QCOMPARE(p->texto("FR" + QString::number(r)), QString());
    }

    // An edit left empty while it keeps the focus counts as its minimum when
    // another control starts a recalculation; no error interrupts typing.
    void dado_vazio_vale_minimo() {
        // One year is stored in memory with BT_Mma and the display is cleared; then Rem is emptied
        // while it keeps the focus.
        TCalculo& c = *p->calculo;
        c.DTP->setDate(QDate(2001, 1, 1));
        p->teclas("A1");
        p->clicar("BT_Mma");
        p->clicar("BT_Limpartudo");
        QTest::mouseClick(c.Rem, Qt::LeftButton);
        c.Rem->selectAll();
        p->digitar("\b");
        QCOMPARE(c.Rem->text(), QString());
        p->clicar("BT_MR");  // writes "1" into Ano; the focus stays in Rem
        QCOMPARE(p->foco(), QString("Rem"));
        // The end date equals the one computed with 0 remitted days, and no error appears even
        // though Rem is empty.
        QCOMPARE(p->texto("TCP0"), QString("31/12/2001"));
        QVERIFY(p->erros.isEmpty());
    }

    // From 01/01/9001, 999 years end exactly on 31/12/9999; starting one day later passes that
    // limit and raises the error.
    void data_alem_de_9999() {
        TCalculo& c = *p->calculo;
        c.DTP->setDate(QDate(9001, 1, 1));
        p->teclas("A999");
        QCOMPARE(p->texto("TCP0"), QString("31/12/9999"));
        QVERIFY(p->erros.isEmpty());
        const QString tcp1 = p->texto("TCP1");
        c.DTP->setDate(QDate(9001, 1, 2));
        QCOMPARE(p->erros, QStringList{"Invalid argument to date encode"});
        // Row 0 fails first: every date panel keeps its text.
        QCOMPARE(p->texto("TCP0"), QString("31/12/9999"));
        QCOMPARE(p->texto("TCP1"), tcp1);
        // The stored sentence row is kept, so setting a valid start again recomputes from it: 999
        // years from 01/01/2001 end on 31/12/2999.
        QCOMPARE(c.Linhas[0], (crono::TTempo{999, 0, 0}));
        c.DTP->setDate(QDate(2001, 1, 1));
        QCOMPARE(p->texto("TCP0"), QString("31/12/2999"));
    }

    // Clearing empties the display and drops the pending operator, but keeps the memory of 5
    // years, the execution data ("3" months) and the operand {5, 0, 0}, and returns the focus to
    // Ano.
    void clear_mantem_memoria_e_dados() {
        TCalculo& c = *p->calculo;
        p->teclas("A5");
        p->clicar("BT_Mma");
        c.i_mes->Escrever("3");
        p->clicar("BT_Mais");
        p->clicar("BT_Limpartudo");
        QCOMPARE(p->visor(), QString("||"));
        QVERIFY(c.MemoriaAtiva());
        QCOMPARE(c.Memoria, (crono::TTempo{5, 0, 0}));
        QCOMPARE(c.i_mes->text(), QString("3"));
        QCOMPARE(c.OperadorPendente(), Sinal::Nenhum);
        QCOMPARE(c.Operando, (crono::TTempo{5, 0, 0}));
        QCOMPARE(p->foco(), QString("Ano"));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestePrincipal)
#include "tst_principal.moc"
