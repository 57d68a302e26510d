/*
 * Drives the time calculator through its buttons and typed keys, then checks its state after each
 * script: the display, the pending operator, whether an operand is awaited, the stored operand,
 * memory and focus. Qt calls init before each test function and each data row, so every case
 * starts from a new Programa and nothing carries over between rows. roteiro turns a
 * space-separated script into button clicks or key input. Each data function describes a case as
 * such a script plus the values expected once it has run. The limit cases answer the modal message
 * inside a NoModal callback and then check where the message was placed.
 */
#include <QTest>

#include "comum/janela.h"
#include "core/tempo.h"
#include "plataforma/SeletorDeData.h"

using Sinal = TCalculo::Sinal;
using crono::TTempo;

// Registering TTempo and Sinal lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(TTempo)
Q_DECLARE_METATYPE(Sinal)

namespace {

// Exact text the message label must show when a sum would pass the calculator's range; compared in
// limite_na_soma.
const QString kLimite =
    "O valor resultante ultrapassou o limite da calculadora (1000 anos). A operação não será concluída.";

}  // namespace

// Holds the Programa under test in p; every test presses keys only through roteiro.
class TesteOperacoes : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;

    // "A10 + A4": pad keys and operator buttons.
    void roteiro(const QString& r) {
        // Tokens that name a button, built once for all calls. A token must match whole, so "M+"
        // clicks BT_Mma while "M12" is not in the table and goes to teclas.
        static const QHash<QString, QString> botoes = {
            {"+", "BT_Mais"},   {"-", "BT_Menos"},  {"=", "BT_Igual"},  {"C", "BT_Limpartudo"}, {"MC", "BT_MC"},
            {"MR", "BT_MR"},    {"M+", "BT_Mma"},   {"M-", "BT_Mme"},   {"1/6", "BT_Fra1"},     {"1/5", "BT_Fra2"},
            {"1/4", "BT_Fra3"}, {"1/3", "BT_Fra4"}, {"1/2", "BT_Fra5"}, {"F6", "BT_Fra6"},
        };
        // SkipEmptyParts lets scripts carry doubled spaces; an empty script does nothing.
        for (const QString& passo : r.split(' ', Qt::SkipEmptyParts)) {
            if (botoes.contains(passo))
                p->clicar(botoes[passo]);
            else
                p->teclas(passo);
        }
    }

private slots:
    // Each case gets a fresh Programa; cleanup destroys it afterwards, so a failing row cannot
    // leave state for the next one.
    void init() { p = std::make_unique<Programa>(); }
    void cleanup() { p.reset(); }

    // Every state of the operator against every operator; the fraction is 1/3.
    void transicoes_data() {
        // estado is a script that reaches the starting state and operador is the single step under
        // test; the remaining columns are the expected Visor, pending sign, awaiting flag and
        // Operando.
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<TTempo>("visor");
        QTest::addColumn<Sinal>("pendente");
        QTest::addColumn<bool>("aguarda");
        QTest::addColumn<TTempo>("operando");
        const QHash<QString, QString> estados = {
            {"Livre", "A10"},
            {"Mais, aguardando", "A10 +"},
            {"Mais, digitando", "A10 + A4"},
            {"Menos, aguardando", "A10 -"},
            {"Menos, digitando", "A10 - A4"},
        };
        // Looks the start label up in estados to get its script and names the row after both label
        // and operator, as in "Livre | +".
        auto row = [&](const char* estado, const char* op, TTempo v, Sinal s, bool a, TTempo o) {
            QTest::addRow("%s | %s", estado, op) << estados[estado] << QString(op) << v << s << a << o;
        };
        const TTempo dez{10, 0, 0}, zero{};
        row("Livre", "+", dez, Sinal::Mais, true, dez);
        row("Livre", "-", dez, Sinal::Menos, true, dez);
        // On a free display, = changes nothing and leaves Operando at zero, unlike + and -, which
        // store the shown 10.
        row("Livre", "=", dez, Sinal::Nenhum, false, zero);
        // One third of 10 years is 40 months, shown as 3 years 4 months, with no operator left
        // pending.
        row("Livre", "1/3", {3, 4, 0}, Sinal::Nenhum, false, zero);
        row("Mais, aguardando", "+", dez, Sinal::Mais, true, dez);
        row("Mais, aguardando", "-", dez, Sinal::Menos, true, dez);
        row("Mais, aguardando", "=", dez, Sinal::Nenhum, false, dez);
        // While an operand is awaited, the fraction applies to the shown value under the pending
        // sign: 10 + 3y4m = 13y4m here, and 10 - 3y4m = 6y8m in the minus row.
        row("Mais, aguardando", "1/3", {13, 4, 0}, Sinal::Nenhum, false, dez);
        // With 4 typed after the plus, any operator first completes 10 + 4 = 14, which becomes
        // both the display and Operando; the minus rows do the same with 10 - 4 = 6.
        row("Mais, digitando", "+", {14, 0, 0}, Sinal::Mais, true, {14, 0, 0});
        row("Mais, digitando", "-", {14, 0, 0}, Sinal::Menos, true, {14, 0, 0});
        row("Mais, digitando", "=", {14, 0, 0}, Sinal::Nenhum, false, {14, 0, 0});
        // While an operand is being typed, the fraction applies only to the typed 4 years, giving
        // 1 year 4 months. This ends the operation and leaves Operando at the earlier 10.
        row("Mais, digitando", "1/3", {1, 4, 0}, Sinal::Nenhum, false, dez);
        row("Menos, aguardando", "+", dez, Sinal::Mais, true, dez);
        row("Menos, aguardando", "-", dez, Sinal::Menos, true, dez);
        row("Menos, aguardando", "=", dez, Sinal::Nenhum, false, dez);
        row("Menos, aguardando", "1/3", {6, 8, 0}, Sinal::Nenhum, false, dez);
        row("Menos, digitando", "+", {6, 0, 0}, Sinal::Mais, true, {6, 0, 0});
        row("Menos, digitando", "-", {6, 0, 0}, Sinal::Menos, true, {6, 0, 0});
        row("Menos, digitando", "=", {6, 0, 0}, Sinal::Nenhum, false, {6, 0, 0});
        row("Menos, digitando", "1/3", {1, 4, 0}, Sinal::Nenhum, false, dez);
    }
    void transicoes() {
        QFETCH(QString, estado);
        QFETCH(QString, operador);
        QFETCH(TTempo, visor);
        QFETCH(Sinal, pendente);
        QFETCH(bool, aguarda);
        QFETCH(TTempo, operando);
        roteiro(estado);
        const TCalculo& c = *p->calculo;
        // Taken only after the start state is reached, so the check further down covers just the
        // operator step: no operator may change Interrupcao.
        const TTempo dadosAntes = c.DadosExecucao().Interrupcao;
        roteiro(operador);
        QCOMPARE(c.Visor, visor);
        QCOMPARE(c.OperadorPendente(), pendente);
        QCOMPARE(c.AguardaOperando, aguarda);
        QCOMPARE(c.Operando, operando);
        // At most one of the two sign indicators may be visible.
        QVERIFY(c.IM_Mais->isHidden() || c.IM_Menos->isHidden());
        // The captions carry the sign exactly while an operand is awaited.
        const QString sinal = !aguarda ? "" : pendente == Sinal::Mais ? "+" : "-";
        QCOMPARE(p->texto("BT_Fra1"), sinal + "1/6");
        QCOMPARE(p->texto("BT_Fra6"), sinal + "2/3");
        QCOMPARE(c.DadosExecucao().Interrupcao, dadosAntes);
        QVERIFY(p->erros.isEmpty());
    }

    // After the plus, the indicator and the signed captions appear. Typing 2 then shows only the
    // 2. = shows 12, keeps it as Operando, moves the earlier 10 into Reserva and clears the sign
    // again.
    void soma_simples() {
        roteiro("A10 +");
        const TCalculo& c = *p->calculo;
        QVERIFY(!c.IM_Mais->isHidden());
        QCOMPARE(p->texto("BT_Fra1"), QString("+1/6"));
        roteiro("A2");
        // p->visor() joins years, months and days with '|', leaving zero parts empty, so 2 years
        // reads "2||".
        QCOMPARE(p->visor(), QString("2||"));
        roteiro("=");
        QCOMPARE(p->visor(), QString("12||"));
        QCOMPARE(c.Operando, (TTempo{12, 0, 0}));
        QCOMPARE(c.Reserva, (TTempo{10, 0, 0}));
        QVERIFY(c.IM_Mais->isHidden());
        QCOMPARE(p->texto("BT_Fra1"), QString("1/6"));
    }

    void sequencias_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("visor");
        QTest::addColumn<QString>("foco");
        // One sixth of 10 years is 20 months, so the sum is 11 years 8 months. The next row takes
        // 3 years 4 months off 10 years, giving 6 years 8 months.
        QTest::newRow("mais um sexto") << "A10 + 1/6"
                                       << "11|8|"
                                       << "Ano";
        QTest::newRow("menos um terco") << "A10 - 1/3"
                                        << "6|8|"
                                        << "Ano";
        QTest::newRow("metade") << "A10 1/2"
                                << "5||"
                                << "Ano";
        // M+ stores 5 and, after the display is cleared, M+ adds 3 for a memory of 8, which MR
        // then shows.
        QTest::newRow("memoria soma") << "A5 M+ C A3 M+ MR"
                                      << "8||"
                                      << "Ano";
        // After M+ the display stays open to typing, so the 3 is appended to the 5 rather than
        // starting a new number.
        QTest::newRow("memoria nao inicia numero") << "A5 M+ A3"
                                                   << "53||"
                                                   << "Ano";
        // The second plus completes 10 + 2; the third, with nothing typed, adds nothing more.
        QTest::newRow("mais duas vezes") << "A10 + A2 + +"
                                         << "12||"
                                         << "Ano";
        QTest::newRow("mais e igual nada soma") << "A10 + ="
                                                << "10||"
                                                << "Ano";
        // A negative result shows as an empty display.
        QTest::newRow("diferenca negativa") << "A10 - A15 ="
                                            << "||"
                                            << "Ano";
        // A typed zero leaves the sum open and + on a zero display does nothing, so = ends 10 + 0
        // at 10.
        QTest::newRow("zero nao opera") << "A10 + A0 + ="
                                        << "10||"
                                        << "Ano";
        // Half of the typed 6 gives 3 and ends the sum, so = has nothing left to add.
        QTest::newRow("fracao encerra a soma") << "A10 + A6 1/2 ="
                                               << "3||"
                                               << "Ano";
        QTest::newRow("fracao no visor vazio") << "1/2"
                                               << "||"
                                               << "Ano";
        // 800 + 400 shows 1200 with focus staying on the year field, while 600 + 300 shows 900
        // with focus moved to the month field.
        QTest::newRow("800 mais metade") << "A800 + 1/2"
                                         << "1200||"
                                         << "Ano";
        QTest::newRow("999 mais metade vai ao mes") << "A600 + 1/2"
                                                    << "900||"
                                                    << "Mes";
    }
    void sequencias() {
        QFETCH(QString, teclas);
        QFETCH(QString, visor);
        QFETCH(QString, foco);
        roteiro(teclas);
        QCOMPARE(p->visor(), visor);
        QCOMPARE(p->foco(), foco);
        QVERIFY(p->erros.isEmpty());
        // No script may leave a negative year count in Operando.
        QCOMPARE(p->calculo->Operando.Anos >= 0, true);
    }

    void zero_operando_nao_muda_nada() {
        roteiro("A10 + A0");
        // A typed zero still counts as typing: the plus stays pending and no operand is awaited.
        QCOMPARE(p->calculo->OperadorPendente(), Sinal::Mais);
        QVERIFY(!p->calculo->AguardaOperando);
        roteiro("+");
        QVERIFY(!p->calculo->AguardaOperando);  // zero display: "+" did nothing
    }

    void memoria_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("ativa");
        QTest::addColumn<TTempo>("memoria");
        QTest::newRow("M+ inativa") << "A5 M+" << true << TTempo{5, 0, 0};
        // 1 year 12 months 30 days is stored normalized as 2 years 1 month.
        QTest::newRow("M+ normaliza") << "A1 M12 D30 M+" << true << TTempo{2, 1, 0};
        // M- on an inactive memory does nothing. A subtraction that reaches zero or goes below it
        // deactivates the memory and zeroes it, while 8 - 3 keeps 5 active.
        QTest::newRow("M- inativa") << "A5 M-" << false << TTempo{};
        QTest::newRow("M- igual") << "A8 M+ M-" << false << TTempo{};
        QTest::newRow("M- negativa") << "A8 M+ C A10 M-" << false << TTempo{};
        QTest::newRow("M- parcial") << "A8 M+ C A3 M-" << true << TTempo{5, 0, 0};
        // MC only deactivates the memory and keeps the 8. The next M+ starts again from the shown
        // value instead of adding to it.
        QTest::newRow("MC guarda o valor") << "A8 M+ MC" << false << TTempo{8, 0, 0};
        QTest::newRow("M+ depois de MC recomeca") << "A8 M+ MC C A2 M+" << true << TTempo{2, 0, 0};
        // M+ on a zero display leaves the memory inactive.
        QTest::newRow("M+ com visor zero") << "M+" << false << TTempo{};
    }
    void memoria() {
        QFETCH(QString, teclas);
        QFETCH(bool, ativa);
        QFETCH(TTempo, memoria);
        roteiro(teclas);
        QCOMPARE(p->calculo->MemoriaAtiva(), ativa);
        QCOMPARE(p->calculo->Memoria, memoria);
        // No memory key may leave an operator pending.
        QCOMPARE(p->calculo->OperadorPendente(), Sinal::Nenhum);
    }

    void memoria_recupera() {
        // M- equal to the memory empties it, so MR then shows an empty display.
        roteiro("A8 M+ M- MR");
        QCOMPARE(p->visor(), QString("||"));
        roteiro("A5 M+ C A5 + MR =");
        QCOMPARE(p->visor(), QString("5||"));  // "MR" wrote the "5" already shown
        // Here MR writes 3 over the awaited 5, so = adds it and shows 8.
        roteiro("C MC A3 M+ C A5 + MR =");
        QCOMPARE(p->visor(), QString("8||"));
    }

    void limite_na_soma() {
        // 999 + 1 reaches 1000 years, past the limit, so = opens the message instead of completing
        // the sum.
        roteiro("A999 + A1");
        // Runs while the message is open: it checks the title and text, then presses Button1 to
        // close it.
        NoModal modal([&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QString("Limite ultrapassado"));
            QCOMPARE(Filho<QLabel>(w, "Mens")->text(), kLimite);
            // The value is restored before the message shows.
            QCOMPARE(p->calculo->Visor, (TTempo{999, 0, 0}));
            QTest::mouseClick(Filho<QPushButton>(w, "Button1"), Qt::LeftButton);
        });
        roteiro("=");
        QVERIFY(modal.aberto);
        const QRect m = p->calculo->frameGeometry();
        // The message must be centered on the calculator's frame: top = frame top + (frame height
        // - message height) / 2 with integer division, and the same for left with the widths.
        QCOMPARE(modal.geometria.top(), m.top() + (m.height() - modal.geometria.height()) / 2);
        QCOMPARE(modal.geometria.left(), m.left() + (m.width() - modal.geometria.width()) / 2);
        QCOMPARE(p->mensagem->size(), QSize(225, 80));
        QCOMPARE(p->visor(), QString("999||"));
        // After the refused sum, focus goes to the month field and Operando keeps 999.
        QCOMPARE(p->foco(), QString("Mes"));
        QCOMPARE(p->calculo->Operando, (TTempo{999, 0, 0}));
        QVERIFY(p->erros.isEmpty());
    }

    void limite_na_memoria() {
        // 999 years 12 months 30 days normalizes past the limit, so M+ is refused. The memory
        // still ends active, holding zero.
        roteiro("A999 M12 D30");
        // Return is enough to close the message here.
        NoModal modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        roteiro("M+");
        QVERIFY(modal.aberto);
        QVERIFY(p->calculo->MemoriaAtiva());
        QCOMPARE(p->calculo->Memoria, TTempo{});
    }

    void mensagem_nao_fecha_com_escape() {
        TMensagem& m = *p->mensagem;
        // Shown on its own, the message ignores Escape and closes only on Return.
        m.show();
        QTest::keyClick(&m, Qt::Key_Escape);
        QVERIFY(m.isVisible());
        QTest::keyClick(&m, Qt::Key_Return);
        QVERIFY(!m.isVisible());
    }

    void sexta_fracao() {
        TCalculo& c = *p->calculo;
        // F6 uses FracaoLivre with the first number as numerator: {3, 3} takes the whole 10, so 10
        // - 10 empties the display and ends the operation.
        c.FracaoLivre = {3, 3};
        roteiro("A10 - F6");
        QCOMPARE(p->visor(), QString("||"));
        QCOMPARE(c.OperadorPendente(), Sinal::Nenhum);
        // With {3, 2}, 10 alone becomes 10 * 3 / 2 = 15, 10 + 15 = 25, and 10 - 15 is negative and
        // shows empty.
        c.FracaoLivre = {3, 2};
        roteiro("C A10 F6");
        QCOMPARE(p->visor(), QString("15||"));
        roteiro("C A10 + F6");
        QCOMPARE(p->visor(), QString("25||"));
        roteiro("C A10 - F6");
        QCOMPARE(p->visor(), QString("||"));
        QVERIFY(p->erros.isEmpty());
    }

    // Repeated increases by 99/1 grow the sentence a hundredfold each time;
    // once it no longer fits, the fraction is refused with a clear message
    // and the display keeps its last value.
    void aumentos_sem_fim() {
        TCalculo& c = *p->calculo;
        // The date field is given a fixed date before the run; the only errors allowed afterwards
        // are the excess message and "Invalid argument to date encode".
        c.DTP->setDate(QDate(2001, 1, 1));
        // {99, 1} makes F6 add 99 times the shown value, so each "+ F6" multiplies it by 100.
        c.FracaoLivre = {99, 1};
        roteiro("A999");
        // x100 each time: 99900, 9990000, 999000000, then no more room.
        for (int i = 0; i < 5; ++i) roteiro("+ F6");
        // The fourth and fifth rounds are refused with the excess message, and the display keeps
        // the third result.
        QVERIFY(p->erros.contains(QString::fromUtf8(crono::MENSAGEM_EXCESSO)));
        QCOMPARE(p->visor(), QString("999000000||"));
        QCOMPARE(c.OperadorPendente(), Sinal::Nenhum);
        for (const QString& e : p->erros)
            QVERIFY2(e == QString::fromUtf8(crono::MENSAGEM_EXCESSO) || e == "Invalid argument to date encode",
                     qPrintable(e));
        // After the refusal the year field must still show the same count as Visor.
        QCOMPARE(c.Visor.Anos, p->texto("Ano").toInt());
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TesteOperacoes)
#include "tst_operacoes.moc"
