/*
 * Checks the six fraction rows of the sentence table against hand-worked values and against a
 * closed form in days. Fracoes runs CalcularTabela with a row callback that throws, so only the
 * computed lengths are kept. tabela then asks CalcularFracao for each row through FracaoDaLinha,
 * so the table and the standalone fraction must agree. forma_fechada sweeps every sentence the
 * display holds, with remitted days taken off either before or after the fraction.
 */
#include <QTest>
#include <algorithm>

#include "comum/tempo_qt.h"
#include "core/recalculo.h"

using namespace crono;

using Linhas6 = std::array<TTempo, 6>;

namespace {

// Only the fractions are looked at here: the table is stopped before its dates.
struct SemDatas {};

// Returns what CalcularTabela wrote before its callback first fired; the six-row checks in tabela
// pass only if every fraction is filled in before any row is dated.
TLinhas Fracoes(const TTempo& sentenca, std::int32_t remidos, bool antes, TFracao livre) {
    using namespace std::chrono;
    TExecucaoFixa fonte({year{2001} / 1 / 1, {}, remidos, antes});
    TLinhas linhas{};
    try {
        // The throw leaves CalcularTabela on its first callback; the catch swallows it and leaves
        // linhas as it stood at that moment.
        CalcularTabela(sentenca, livre, fonte, linhas, {}, [](int, const auto&) { throw SemDatas{}; });
    } catch (const SemDatas&) {
    }
    return linhas;
}

}  // namespace
// Registers the six-row array so QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(Linhas6)

class TesteTabela : public QObject {
    Q_OBJECT

private slots:
    void tabela_data() {
        QTest::addColumn<TTempo>("sentenca");
        QTest::addColumn<int>("remidos");
        QTest::addColumn<bool>("antes");
        QTest::addColumn<int>("livreN");
        QTest::addColumn<int>("livreD");
        QTest::addColumn<Linhas6>("esperado");
        // Ten years are 3600 days, giving 600, 720, 900, 1200, 1800 and 2400 days: rows 1 to 5 are
        // 1/6, 1/5, 1/4, 1/3 and 1/2, and row 6 is the free fraction 2/3.
        QTest::newRow("10 anos") << T(10, 0, 0) << 0 << true << 2 << 3
                                 << Linhas6{T(1, 8, 0), T(2, 0, 0), T(2, 6, 0), T(3, 4, 0), T(5, 0, 0), T(6, 8, 0)};
        // Remitted before: 360 minus 10 is 350 days, and 350/6 floors to 58, that is 1 m 28 d.
        QTest::newRow("1 ano, 10 remidos antes")
            << T(1, 0, 0) << 10 << true << 2 << 3
            << Linhas6{T(0, 1, 28), T(0, 2, 10), T(0, 2, 27), T(0, 3, 26), T(0, 5, 25), T(0, 7, 23)};
        // Remitted after: 360/6 is 60 days, less 10 gives 50, that is 1 m 20 d.
        QTest::newRow("1 ano, 10 remidos depois")
            << T(1, 0, 0) << 10 << false << 2 << 3
            << Linhas6{T(0, 1, 20), T(0, 2, 2), T(0, 2, 20), T(0, 3, 20), T(0, 5, 20), T(0, 7, 20)};
        QTest::newRow("1 ano, 60 remidos depois")
            << T(1, 0, 0) << 60 << false << 2 << 3
            << Linhas6{TTempo{}, T(0, 0, 12), T(0, 1, 0), T(0, 2, 0), T(0, 4, 0), T(0, 6, 0)};
        QTest::newRow("remidos iguais a pena") << T(1, 0, 0) << 360 << true << 2 << 3 << Linhas6{};
        QTest::newRow("remidos maiores que a pena") << T(1, 0, 0) << 400 << true << 2 << 3 << Linhas6{};
        // With 359 remitted before, one day is left, and even 2/3 of it floors to zero.
        QTest::newRow("resta um dia") << T(1, 0, 0) << 359 << true << 2 << 3 << Linhas6{};
        QTest::newRow("2a6m, 45 antes") << T(2, 6, 0) << 45 << true << 2 << 3
                                        << Linhas6{T(0, 4, 22), T(0, 5, 21), T(0, 7, 3),
                                                   T(0, 9, 15), T(1, 2, 7),  T(1, 7, 0)};
        QTest::newRow("2a6m, 45 depois") << T(2, 6, 0) << 45 << false << 2 << 3
                                         << Linhas6{T(0, 3, 15), T(0, 4, 15), T(0, 6, 0),
                                                    T(0, 8, 15), T(1, 1, 15), T(1, 6, 15)};
        QTest::newRow("5 dias") << T(0, 0, 5) << 0 << true << 2 << 3
                                << Linhas6{T(0, 0, 0), T(0, 0, 1), T(0, 0, 1), T(0, 0, 1), T(0, 0, 2), T(0, 0, 3)};
        // Fields outside the normal form count by length: 12 m 30 d is 390 days, and 390/6 is 65,
        // that is 2 m 5 d.
        QTest::newRow("12m30d digitados")
            << T(0, 12, 30) << 0 << true << 2 << 3
            << Linhas6{T(0, 2, 5), T(0, 2, 18), T(0, 3, 7), T(0, 4, 10), T(0, 6, 15), T(0, 8, 20)};
        // Row 6 follows the free fraction even above one: 3/2 of 360 days is 540, that is 1 a 6 m.
        QTest::newRow("fracao livre 3/2")
            << T(1, 0, 0) << 0 << true << 3 << 2
            << Linhas6{T(0, 2, 0), T(0, 2, 12), T(0, 3, 0), T(0, 4, 0), T(0, 6, 0), T(1, 6, 0)};
        QTest::newRow("pena zero com 9999 remidos") << TTempo{} << 9999 << false << 2 << 3 << Linhas6{};
    }
    void tabela() {
        QFETCH(TTempo, sentenca);
        QFETCH(int, remidos);
        QFETCH(bool, antes);
        QFETCH(int, livreN);
        QFETCH(int, livreD);
        QFETCH(Linhas6, esperado);
        const TLinhas linhas = Fracoes(sentenca, remidos, antes, {livreN, livreD});
        QCOMPARE(linhas[0], sentenca);
        for (int r = 1; r <= 6; ++r) {
            QCOMPARE(linhas[static_cast<std::size_t>(r)], esperado[static_cast<std::size_t>(r - 1)]);
            const TFracao f = FracaoDaLinha(r, {livreN, livreD});
            // The same expected value must also come from CalcularFracao with the row's fraction,
            // outside the table.
            QCOMPARE(CalcularFracao(sentenca, remidos, antes, f.Numerador, f.Denominador),
                     esperado[static_cast<std::size_t>(r - 1)]);
        }
    }

    void textos_das_linhas() {
        TLinhas linhas{};
        linhas = Fracoes(T(10, 0, 0), 0, true, FRACAO_LIVRE_INICIAL);
        QCOMPARE(QString::fromStdString(FormatarTempo(linhas[1])), QString("1 a, 8 m"));
        QCOMPARE(QString::fromStdString(FormatarTempo(linhas[2])), QString("2 a"));
        linhas = Fracoes(T(1, 0, 0), 60, false, FRACAO_LIVRE_INICIAL);
        QCOMPARE(QString::fromStdString(FormatarTempo(linhas[1])), QString());
        QCOMPARE(QString::fromStdString(FormatarTempo(linhas[2])), QString("12 d"));
        QCOMPARE(QString::fromStdString(TextoFracao({10, 12})), QString("10/12"));
        linhas = Fracoes(T(1, 0, 0), 0, true, {99, 1});
        QCOMPARE(QString::fromStdString(FormatarTempo(linhas[6])), QString("99 a"));
    }

    // The lengths of the rows against the closed forms, for every sentence the
    // display can hold (days up to 31, as a period copies them), both modes
    // and a spread of remitted days.
    void forma_fechada_data() {
        QTest::addColumn<bool>("antes");
        QTest::addColumn<int>("remidos");
        for (bool antes : {true, false})
            for (int r : {0, 1, 29, 30, 45, 359, 360, 1000, 4321, 9999})
                QTest::addRow("%s R=%d", antes ? "antes" : "depois", r) << antes << r;
    }
    void forma_fechada() {
        QFETCH(bool, antes);
        QFETCH(int, remidos);
        const TFracao livres[] = {{2, 3}, {99, 1}, {3, 3}};
        for (int anos = 0; anos <= 999; ++anos)
            for (int meses = 0; meses <= 12; ++meses)
                for (int dias = 0; dias <= 31; ++dias) {
                    const TTempo s{anos, meses, dias};
                    const long long T_ = DuracaoEmDias(s);
                    // Cycling by the sum of the fields spreads the three free fractions over the
                    // sweep without tripling it; 99/1 drives row 6 far past 999 years.
                    const TFracao livre = livres[static_cast<std::size_t>((anos + meses + dias) % 3)];
                    for (int r = 1; r <= 6; ++r) {
                        const TFracao f = FracaoDaLinha(r, livre);
                        // The row as the table computes it, without dating it.
                        const TTempo linha = CalcularFracao(s, remidos, antes, f.Numerador, f.Denominador);
                        long long dias_ = 0;
                        if (T_ != 0) {
                            // Before: the remitted days come off the sentence first and the
                            // fraction of the rest is floored. After: the fraction is floored
                            // first and the remitted days come off it, clamped at zero. For 360
                            // days, 10 remitted and 1/6, that gives 58 against 50.
                            dias_ = antes ? (remidos <= T_ ? f.Numerador * (T_ - remidos) / f.Denominador : 0)
                                          : std::max(0LL, f.Numerador * T_ / f.Denominador - remidos);
                        }
                        // Normal turns the day count into 360-day years and 30-day months; the
                        // message names the sentence and the row.
                        if (linha != Normal(dias_)) {
                            QFAIL(qPrintable(QStringLiteral("%1 linha %2").arg(QTest::toString(s)).arg(r)));
                        }
                    }
                }
    }
};

QTEST_APPLESS_MAIN(TesteTabela)
#include "tst_tabela.moc"
