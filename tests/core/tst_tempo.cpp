/*
 * Checks the day arithmetic on sentences of years, months and days, where a year counts 360 days
 * and a month 30, as the worked rows show. SomarTempos yields no value once the total reaches
 * 360000 days, and SubtrairTempos clamps at zero. FracaoDeTempo floors n·L/d with no ceiling, but
 * throws on overflow or on a bad fraction. Each operation has hand-worked rows and a sweep against
 * a closed form built from DuracaoEmDias and Normal.
 */
#include <QTest>
#include <limits>
#include <stdexcept>

#include "comum/tempo_qt.h"

using namespace crono;

class TesteTempo : public QObject {
    Q_OBJECT

private slots:
    void soma_data() {
        QTest::addColumn<TTempo>("a");
        QTest::addColumn<TTempo>("b");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<TTempo>("esperado");
        // 1 a 11 m 29 d is 719 days; one more makes 720, exactly two years.
        QTest::newRow("dias viram anos") << T(1, 11, 29) << T(0, 0, 1) << true << T(2, 0, 0);
        // 359639 and 360 days make 359999, the last total accepted; one day more, as in the next
        // row, is refused.
        QTest::newRow("maior soma aceita") << T(998, 11, 29) << T(0, 11, 30) << true << T(999, 11, 29);
        QTest::newRow("exatamente 1000 anos") << T(999, 11, 29) << T(0, 0, 1) << false << TTempo{};
        // Each term is 390 days, and 780 days is 2 a 2 m.
        QTest::newRow("termos digitados") << T(0, 12, 30) << T(0, 12, 30) << true << T(2, 2, 0);
        QTest::newRow("meses ganhos dos dias entram no transporte")
            << T(0, 11, 29) << T(0, 0, 31) << true << T(1, 1, 0);
        // 11 m 31 d is 361 days, carried into 1 a 0 m 1 d.
        QTest::newRow("periodo de 31 dias") << T(0, 0, 0) << T(0, 11, 31) << true << T(1, 0, 1);
        QTest::newRow("interrupcao de 999 mais um ano") << T(999, 0, 0) << T(1, 0, 0) << false << TTempo{};
        // 999 a 12 m 30 d is 360030 days, over the limit even though each field fits the display.
        QTest::newRow("memoria inativa com 999 12 30") << T(0, 0, 0) << T(999, 12, 30) << false << TTempo{};
        QTest::newRow("zero mais zero") << TTempo{} << TTempo{} << true << TTempo{};
        // Year counts in the billions on both sides must be refused, not accepted.
        QTest::newRow("anos imensos de uma fracao")
            << T(2'000'000'000, 0, 0) << T(2'000'000'000, 0, 0) << false << TTempo{};
    }
    void soma() {
        QFETCH(TTempo, a);
        QFETCH(TTempo, b);
        QFETCH(bool, aceita);
        QFETCH(TTempo, esperado);
        const auto s = SomarTempos(a, b);
        QCOMPARE(s.has_value(), aceita);
        if (aceita) QCOMPARE(*s, esperado);
        // The sum does not depend on the order of its terms.
        QCOMPARE(SomarTempos(b, a).has_value(), aceita);
    }

    // Every pair of display values against the closed form: the normal form of
    // the summed lengths, refused from 360000 days on.
    void soma_forma_fechada() {
        const TTempo amostras[] = {T(0, 0, 0),   T(0, 0, 1),     T(0, 0, 29),   T(0, 0, 30),   T(0, 0, 31),
                                   T(0, 11, 29), T(0, 12, 30),   T(1, 0, 0),    T(499, 6, 15), T(998, 11, 29),
                                   T(999, 0, 0), T(999, 11, 29), T(999, 12, 30)};
        // Years step by 7 to keep the sweep near 770000 sums, while months and days still cover 0
        // to 12 and 0 to 31.
        for (int anos = 0; anos <= 999; anos += 7)
            for (int meses = 0; meses <= 12; ++meses)
                for (int dias = 0; dias <= 31; ++dias)
                    for (const TTempo& b : amostras) {
                        const TTempo a{anos, meses, dias};
                        const long long total = DuracaoEmDias(a) + DuracaoEmDias(b);
                        const auto s = SomarTempos(a, b);
                        const bool recusa = total >= 360LL * LIMITE_ANOS;
                        // Fails if acceptance disagrees with the 360000-day limit or if an
                        // accepted sum is not the normal form of the total.
                        if (s.has_value() == recusa || (s && *s != Normal(total)))
                            QFAIL(qPrintable(QStringLiteral("%1 + %2").arg(QTest::toString(a), QTest::toString(b))));
                    }
    }

    void subtracao_data() {
        QTest::addColumn<TTempo>("a");
        QTest::addColumn<TTempo>("b");
        QTest::addColumn<TTempo>("esperado");
        QTest::newRow("um dia de um ano") << T(1, 0, 0) << T(0, 0, 1) << T(0, 11, 29);
        // 5 years is 1800 days; less 61 leaves 1739, that is 4 a 9 m 29 d.
        QTest::newRow("61 dias de 5 anos") << T(5, 0, 0) << T(0, 0, 61) << T(4, 9, 29);
        QTest::newRow("negativa vira zero") << T(0, 0, 5) << T(0, 0, 6) << TTempo{};
        QTest::newRow("exatamente zero") << T(3, 2, 1) << T(3, 2, 1) << TTempo{};
        // With nothing taken away, fields outside the normal form come back as they were, not
        // carried.
        QTest::newRow("nada se transporta para cima") << T(0, 12, 30) << TTempo{} << T(0, 12, 30);
        // By length the difference would be 30 days, yet the expected result is zero; this is why
        // the sweep below keeps the first term in normal form.
        QTest::newRow("anos negativos com meses sobrando") << T(0, 12, 30) << T(1, 0, 0) << TTempo{};
        QTest::newRow("remidos muito maiores") << T(1, 0, 0) << T(0, 0, 9999) << TTempo{};
        // A day field of the largest int must give zero.
        QTest::newRow("dias de um campo grande") << T(0, 0, 0) << T(0, 0, std::numeric_limits<int>::max()) << TTempo{};
    }
    void subtracao() {
        QFETCH(TTempo, a);
        QFETCH(TTempo, b);
        QFETCH(TTempo, esperado);
        QCOMPARE(SubtrairTempos(a, b), esperado);
    }

    // For a first term in normal form the difference is the normal form of
    // max(0, La - Lb); b may lie outside the normal form.
    void subtracao_forma_fechada() {
        const TTempo subtraendos[] = {T(0, 0, 0),    T(0, 0, 1), T(0, 0, 45),  T(0, 0, 359),   T(0, 12, 30),
                                      T(0, 0, 9999), T(1, 0, 0), T(250, 7, 3), T(999, 11, 29), T(999, 12, 30)};
        // Months stop at 11 and days at 29 so every first term is in normal form; years step by 3.
        for (int anos = 0; anos <= 999; anos += 3)
            for (int meses = 0; meses <= 11; ++meses)
                for (int dias = 0; dias <= 29; ++dias)
                    for (const TTempo& b : subtraendos) {
                        const TTempo a{anos, meses, dias};
                        const long long resto = DuracaoEmDias(a) - DuracaoEmDias(b);
                        QCOMPARE(SubtrairTempos(a, b), resto > 0 ? Normal(resto) : TTempo{});
                    }
    }

    void fracao_data() {
        QTest::addColumn<TTempo>("t");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        QTest::addColumn<TTempo>("esperado");
        QTest::newRow("1/6 de 5 anos") << T(5, 0, 0) << 1 << 6 << T(0, 10, 0);
        // 391 days times 2/3 is 260.67, floored to 260, that is 8 m 20 d.
        QTest::newRow("2/3 de 1a1m1d") << T(1, 1, 1) << 2 << 3 << T(0, 8, 20);
        // 2690 days over 6 is 448.33, floored to 448, that is 1 a 2 m 28 d.
        QTest::newRow("1/6 de 7a5m20d") << T(7, 5, 20) << 1 << 6 << T(1, 2, 28);
        QTest::newRow("2/3 de 7a5m20d") << T(7, 5, 20) << 2 << 3 << T(4, 11, 23);
        QTest::newRow("menos de um dia se perde") << T(0, 0, 5) << 1 << 6 << TTempo{};
        QTest::newRow("metade de 29 dias") << T(0, 0, 29) << 1 << 2 << T(0, 0, 14);
        QTest::newRow("aumento de 1/3") << T(1, 0, 0) << 4 << 3 << T(1, 4, 0);
        QTest::newRow("diminuicao de 1/3") << T(1, 0, 0) << 2 << 3 << T(0, 8, 0);
        // Results above 999 years are not capped.
        QTest::newRow("sem teto") << T(800, 0, 0) << 3 << 2 << T(1200, 0, 0);
        QTest::newRow("aumento de 1/6 de 10 anos") << T(10, 0, 0) << 7 << 6 << T(11, 8, 0);
        QTest::newRow("digitado 12m30d pela metade") << T(0, 12, 30) << 1 << 2 << T(0, 6, 15);
        QTest::newRow("numerador zero") << T(3, 4, 5) << 0 << 7 << TTempo{};
        QTest::newRow("99/1 de 20 milhoes de anos") << T(20'000'000, 0, 0) << 99 << 1 << T(1'980'000'000, 0, 0);
        // The 32-bit products of these fields would wrap; the result fits.
        QTest::newRow("produto largo, resultado cabe") << T(30'000'000, 11, 29) << 99 << 99 << T(30'000'000, 11, 29);
    }
    void fracao() {
        QFETCH(TTempo, t);
        QFETCH(int, n);
        QFETCH(int, d);
        QFETCH(TTempo, esperado);
        QCOMPARE(FracaoDeTempo(t, n, d), esperado);
    }

    // Every sentence the display can hold (and 31 days from a period) against
    // every fixed fraction and its increase and decrease: floor(n L / d) days.
    void fracao_forma_fechada() {
        struct F {
            int n, d;
        };
        const F fracoes[] = {{1, 6}, {1, 5}, {1, 4},  {1, 3},  {1, 2},    {2, 3}, {7, 6},  {6, 5},
                             {5, 4}, {4, 3}, {3, 2},  {5, 3},  {5, 6},    {4, 5}, {3, 4},  {2, 3},
                             {1, 2}, {1, 3}, {99, 1}, {1, 99}, {198, 99}, {3, 3}, {97, 98}};
        for (int anos = 0; anos <= 999; ++anos)
            for (int meses = 0; meses <= 12; ++meses)
                for (int dias = 0; dias <= 31; ++dias) {
                    const TTempo t{anos, meses, dias};
                    const long long L = DuracaoEmDias(t);
                    for (const F& f : fracoes) {
                        const TTempo r = FracaoDeTempo(t, f.n, f.d);
                        // n·L is a long long product, floored by integer division before Normal.
                        if (r != Normal(f.n * L / f.d)) QFAIL(QTest::toString(t));
                    }
                }
    }

    void fracao_grande_demais() {
        // Repeated increases by 99/1: 999 years, then x100 each time.
        TTempo t{999, 11, 29};
        bool excedeu = false;
        for (int i = 0; i < 6 && !excedeu; ++i) {
            try {
                const TTempo antes = t;
                t = FracaoDeTempo(t, 100, 1);
                // Each step that succeeds must be an exact hundredfold, with nothing lost to
                // rounding.
                QVERIFY(DuracaoEmDias(t) == 100 * DuracaoEmDias(antes));
            } catch (const std::overflow_error& e) {
                // The overflow carries MENSAGEM_EXCESSO as its text.
                QCOMPARE(QString::fromUtf8(e.what()), QString::fromUtf8(MENSAGEM_EXCESSO));
                excedeu = true;
            }
        }
        // Overflow must be reached within six hundredfold steps.
        QVERIFY(excedeu);
        // Doubling the largest int year count must also throw.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, FracaoDeTempo(T(std::numeric_limits<int>::max(), 11, 29), 2, 1));
    }

    void fracao_fora_do_dominio() {
        // A zero denominator or a negative numerator is refused with invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FracaoDeTempo(T(1, 0, 0), 1, 0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FracaoDeTempo(T(1, 0, 0), -1, 2));
    }

    void formatar_data() {
        QTest::addColumn<TTempo>("t");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sem meses") << T(1, 0, 5) << "1 a, 5 d";
        QTest::newRow("so meses") << T(0, 10, 0) << "10 m";
        // Zero prints as an empty string; zero fields are left out and the rest are joined by ",
        // ".
        QTest::newRow("zero") << TTempo{} << "";
        QTest::newRow("o mais largo") << T(999, 11, 29) << "999 a, 11 m, 29 d";
        QTest::newRow("fora da forma normal") << T(0, 12, 30) << "12 m, 30 d";
        QTest::newRow("anos de uma fracao") << T(1200, 0, 1) << "1200 a, 1 d";
    }
    void formatar() {
        QFETCH(TTempo, t);
        QFETCH(QString, texto);
        QCOMPARE(QString::fromStdString(FormatarTempo(t)), texto);
    }
};

QTEST_APPLESS_MAIN(TesteTempo)
#include "tst_tempo.moc"
