/*
 * Tests the calendar core: month lengths, projecting an end date from a start date plus a term and
 * an interruption, the date error raised once a result leaves years 1 to 9999, the dates of an
 * execution table's rows, the order in which a table reads its data source, 30-day period lengths,
 * and date text. Each `_data` slot feeds rows to the slot of the same name without the suffix, as
 * QtTest does. Two sweeps (`projecao_forma_fechada`, `periodo_forma_fechada`) step across the
 * whole calendar and check `ProjetarData` and `PeriodoEntreDatas` against closed formulas rather
 * than fixed rows.
 */
#include <QTest>
#include <limits>

#include "comum/tempo_qt.h"
#include "core/calendario.h"
#include "core/recalculo.h"

using namespace crono;
using namespace std::chrono;

namespace {

// The calendar equivalence of a projection: the first day of the month
// reached, moved forward by D0 + d + id - 2 days. Empty outside years 1-9999.
std::optional<year_month_day> Referencia(year_month_day inicio, const TTempo& t, const TTempo& i) {
    // Counts months from year 0 with the years and months of term and interruption added. For
    // 10/5/2001 + T(2,3,15) + T(0,1,5): (2001+2+0)*12 + 4 + 3 + 1 = 24044, so `ano` is 2003 and
    // the month is 24044 % 12 + 1 = 9.
    const long long meses = (static_cast<int>(inicio.year()) + static_cast<long long>(t.Anos) + i.Anos) * 12 +
                            (static_cast<unsigned>(inicio.month()) - 1) + t.Meses + i.Meses;
    const long long ano = meses / 12;
    // Keeps the value small enough for `std::chrono::year` before any date is built; with the
    // non-negative day counts the sweep uses, such a year lies outside 1 to 9999 anyway.
    if (ano > 20000) return std::nullopt;
    const year_month_day primeiro{year{static_cast<int>(ano)}, month{static_cast<unsigned>(meses % 12 + 1)}, day{1}};
    // The day of the start and all the days are added to the first of the month reached, less 2:
    // one because that first day is day 1, one because the start day itself counts. Continuing the
    // example, 1/9/2003 + (10 + 15 + 5 - 2) = 28 days gives 29/9/2003.
    const year_month_day r{sys_days{primeiro} +
                           days{static_cast<int>(static_cast<unsigned>(inicio.day())) + t.Dias + i.Dias - 2}};
    const int a = static_cast<int>(r.year());
    // An empty result tells the sweep that `ProjetarData` must throw the encode error instead of
    // returning a date.
    if (a < 1 || a > 9999) return std::nullopt;
    return r;
}

// True only when `f` throws `ErroDeData` with exactly this message. It returns false when nothing
// is thrown, and any other exception type passes through uncaught.
bool ErroDeCodificacao(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErroDeData& e) {
        return QString(e.what()) == "Invalid argument to date encode";
    }
    return false;
}

}  // namespace

class TesteCalendario : public QObject {
    Q_OBJECT

private slots:
    // Checks 2001 as a common year and 2000 as a leap year for every month. It then checks the
    // century years 2004, 1900 and 2100, sweeps every year against `std::chrono`'s leap rule, and
    // expects month 13 to throw.
    void dias_do_mes() {
        const int normais[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int mes = 1; mes <= 12; ++mes) {
            QCOMPARE(DiasDoMes(mes, 2001), normais[mes - 1]);
            QCOMPARE(DiasDoMes(mes, 2000), mes == 2 ? 29 : normais[mes - 1]);
        }
        QCOMPARE(DiasDoMes(2, 2004), 29);
        QCOMPARE(DiasDoMes(2, 1900), 28);
        QCOMPARE(DiasDoMes(2, 2100), 28);
        for (int ano = 1; ano <= 9999; ++ano) QCOMPARE(DiasDoMes(2, ano), year{ano}.is_leap() ? 29 : 28);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DiasDoMes(13, 2001));
    }

    void projetar_data() {
        QFETCH(year_month_day, inicio);
        QFETCH(TTempo, termo);
        QFETCH(TTempo, interrupcao);
        QFETCH(year_month_day, esperado);
        QCOMPARE(ProjetarData(inicio, termo, interrupcao), esperado);
    }
    void projetar_data_data() {
        QTest::addColumn<year_month_day>("inicio");
        QTest::addColumn<TTempo>("termo");
        QTest::addColumn<TTempo>("interrupcao");
        QTest::addColumn<year_month_day>("esperado");
        // One year from 1/1/2001: 1/1/2002 + (1 - 2) = -1 day, so the count ends on 31/12/2001,
        // not on the anniversary.
        QTest::newRow("contagem zero") << D(1, 1, 2001) << T(1, 0, 0) << TTempo{} << D(31, 12, 2001);
        QTest::newRow("um dia termina no inicio") << D(15, 3, 2001) << T(0, 0, 1) << TTempo{} << D(15, 3, 2001);
        QTest::newRow("20 dias") << D(15, 3, 2001) << T(0, 0, 20) << TTempo{} << D(3, 4, 2001);
        // Day overflow rolls forward instead of being clamped: 1/2/2001 + 31 + 0 - 2 = 29 days
        // passes the 28 days of February and lands on 2/3/2001.
        QTest::newRow("31 de janeiro mais um mes") << D(31, 1, 2001) << T(0, 1, 0) << TTempo{} << D(2, 3, 2001);
        // Month index 10 + 3 = 13 carries into the year: 1/2/2002 + 15 - 2 = 13 days gives
        // 14/2/2002.
        QTest::newRow("mes 14") << D(15, 11, 2001) << T(0, 3, 0) << TTempo{} << D(14, 2, 2002);
        // From 1/12/2001, 31 + 60 - 2 = 89 days falls one day short of 1/3/2002.
        QTest::newRow("60 dias desde dezembro") << D(31, 12, 2001) << T(0, 0, 60) << TTempo{} << D(28, 2, 2002);
        QTest::newRow("2004 bissexto") << D(1, 2, 2004) << T(0, 0, 29) << TTempo{} << D(29, 2, 2004);
        QTest::newRow("2100 nao bissexto") << D(1, 2, 2100) << T(0, 0, 29) << TTempo{} << D(1, 3, 2100);
        QTest::newRow("fim de fevereiro 2004") << D(1, 3, 2003) << T(1, 0, 0) << TTempo{} << D(29, 2, 2004);
        QTest::newRow("fim de fevereiro 2100") << D(1, 3, 2099) << T(1, 0, 0) << TTempo{} << D(28, 2, 2100);
        QTest::newRow("fim de fevereiro 2000") << D(1, 3, 1999) << T(1, 0, 0) << TTempo{} << D(29, 2, 2000);
        QTest::newRow("12m30d digitados") << D(1, 1, 2001) << T(0, 12, 30) << TTempo{} << D(30, 1, 2002);
        QTest::newRow("com interrupcao") << D(10, 5, 2001) << T(2, 3, 15) << T(0, 1, 5) << D(29, 9, 2003);
        // The last date that can be encoded: 1/1/10000 less one day.
        QTest::newRow("ate 31/12/9999") << D(1, 1, 9001) << T(999, 0, 0) << TTempo{} << D(31, 12, 9999);
        QTest::newRow("interrupcao de 99 meses e 99 dias")
            << D(20, 6, 2010) << T(1, 0, 0) << T(0, 99, 99) << D(26, 8, 2019);
    }

    // Start dates step 53 days apart, so days of the month and months vary across roughly 69,000
    // starts. Each start is tried with all 15 terms and all 4 interruptions, and a wrong date or a
    // missing error fails at once with the inputs named.
    void projecao_forma_fechada() {
        const TTempo termos[] = {T(0, 0, 1),    T(0, 0, 29),  T(0, 0, 30),    T(0, 0, 31),   T(0, 1, 0),
                                 T(0, 11, 29),  T(0, 12, 30), T(1, 0, 0),     T(2, 3, 15),   T(7, 5, 20),
                                 T(99, 11, 29), T(500, 6, 1), T(999, 12, 30), T(1200, 0, 0), T(8000, 0, 17)};
        const TTempo interrupcoes[] = {TTempo{}, T(0, 1, 5), T(3, 99, 99), T(999, 11, 29)};
        const sys_days primeiro{D(1, 1, 1)}, ultimo{D(31, 12, 9999)};
        long long verificadas = 0;
        for (sys_days dia = primeiro; dia <= ultimo; dia += days{53}) {
            const year_month_day inicio{dia};
            for (const TTempo& t : termos)
                for (const TTempo& i : interrupcoes) {
                    const auto esperado = Referencia(inicio, t, i);
                    if (esperado) {
                        if (ProjetarData(inicio, t, i) != *esperado)
                            QFAIL(
                                qPrintable(QStringLiteral("%1 + %2 + %3")
                                               .arg(QTest::toString(inicio), QTest::toString(t), QTest::toString(i))));
                    } else if (!ErroDeCodificacao([&] { ProjetarData(inicio, t, i); })) {
                        QFAIL(qPrintable(
                            QStringLiteral("sem erro: %1 + %2").arg(QTest::toString(inicio), QTest::toString(t))));
                    }
                    ++verificadas;
                }
        }
        // Guards against a loop that silently ran too few times; the steps above give about four
        // million checks.
        QVERIFY(verificadas > 1'000'000);
    }

    // The date error holds for every size of year: sums past 65536 must not
    // wrap around into a plausible date.
    void erro_de_data_data() {
        QTest::addColumn<year_month_day>("inicio");
        QTest::addColumn<TTempo>("termo");
        QTest::addColumn<TTempo>("interrupcao");
        // One day past row 82's limit: 1/1/10000 + (2 - 2) = 0 days.
        QTest::newRow("ano 10000") << D(2, 1, 9001) << T(999, 0, 0) << TTempo{};
        QTest::newRow("65536 anos exatos") << D(1, 1, 2001) << T(65536 - 2001, 0, 0) << TTempo{};
        // Year 2001 + 63536 = 65537, which would equal year 1 if the year were kept in 16 bits.
        QTest::newRow("ano 65537 voltaria a 1") << D(1, 1, 2001) << T(63536, 0, 0) << TTempo{};
        QTest::newRow("um bilhao de anos") << D(1, 1, 2001) << T(1'000'000'000, 0, 0) << TTempo{};
        QTest::newRow("dias do maior inteiro") << D(1, 1, 2001) << T(0, 0, std::numeric_limits<int>::max()) << TTempo{};
        // Both sums exceed `int`, and the error must still be raised.
        QTest::newRow("meses do maior inteiro")
            << D(1, 1, 2001) << T(0, std::numeric_limits<int>::max(), 0) << T(std::numeric_limits<int>::max(), 0, 0);
        // Negative components are refused with the same error even where a date before the start
        // would exist.
        QTest::newRow("interrupcao negativa colada") << D(1, 1, 2001) << T(0, 0, 0) << T(0, -5, 0);
        QTest::newRow("dias negativos colados") << D(1, 1, 2001) << T(0, 0, 1) << T(0, 0, -10);
    }
    void erro_de_data() {
        QFETCH(year_month_day, inicio);
        QFETCH(TTempo, termo);
        QFETCH(TTempo, interrupcao);
        QVERIFY(ErroDeCodificacao([&] { ProjetarData(inicio, termo, interrupcao); }));
    }

    // Row 0 loses the remitted days (the third field), while other rows do not. 1/1/2001 + one
    // year ends 31/12/2001, and 10 days earlier is 21/12/2001; row 1 with 1m28d is the plain
    // projection 28/2/2001. A zero term gives no date.
    void datas_das_linhas() {
        TDadosExecucao dados{D(1, 1, 2001), {}, 10, true};
        QCOMPARE(*DataDaLinha(0, T(1, 0, 0), dados), D(21, 12, 2001));
        QCOMPARE(*DataDaLinha(1, T(0, 1, 28), dados), D(28, 2, 2001));
        QCOMPARE(*DataDaLinha(5, T(0, 5, 25), dados), D(25, 6, 2001));
        QVERIFY(!DataDaLinha(3, TTempo{}, dados));

        // The interruption lengthens every row. Row 0 projects to 14/12/2003, and 45 days earlier
        // is 30/10/2003. Row 1 is 1/10/2001 + 10 + 22 + 5 - 2 = 35 days, giving 5/11/2001.
        dados = {D(10, 5, 2001), T(0, 1, 5), 45, true};
        QCOMPARE(*DataDaLinha(0, T(2, 6, 0), dados), D(30, 10, 2003));
        QCOMPARE(*DataDaLinha(1, T(0, 4, 22), dados), D(5, 11, 2001));

        dados = {D(1, 1, 2001), {}, 100, true};
        // Remission may move row 0 before the start date: 5/1/2001 less 100 days is 27/9/2000.
        QCOMPARE(*DataDaLinha(0, T(0, 0, 5), dados), D(27, 9, 2000));

        // The end date less the remitted days before year 1.
        dados = {D(1, 1, 1), {}, 9999, true};
        // Remitting 9999 days from an end date just after 1/1/1 would fall before year 1.
        QVERIFY(ErroDeCodificacao([&] { DataDaLinha(0, T(0, 0, 5), dados); }));
    }

    void tabela_inteira() {
        TLinhas linhas{};
        std::array<std::string, NUMERO_LINHAS> textos;
        // Row 0 keeps the sentence itself, and the texts use the given separator with day and
        // month zero-padded.
        CalcularTabela(T(1, 0, 0), {2, 3}, {D(1, 1, 2001), {}, 10, true}, '/', linhas, textos);
        QCOMPARE(linhas[0], T(1, 0, 0));
        QCOMPARE(QString::fromStdString(textos[0]), QString("21/12/2001"));
        QCOMPARE(QString::fromStdString(textos[1]), QString("28/02/2001"));
        QCOMPARE(QString::fromStdString(textos[5]), QString("25/06/2001"));

        CalcularTabela(TTempo{}, {2, 3}, {D(1, 1, 2001), {}, 10, true}, '/', linhas, textos);
        // A zero sentence leaves every text empty.
        for (const auto& t : textos) QVERIFY(t.empty());

        // Year 10000 at row 0: nothing after the error is touched.
        textos.fill("antes");
        QVERIFY(ErroDeCodificacao([&] {
            CalcularTabela(T(999, 0, 0), {2, 3}, {D(2, 1, 9001), {}, 0, true}, '/', linhas, textos);
        }));
        // The sentence is stored in row 0 even though dating that row fails, and no text is
        // written.
        QCOMPARE(linhas[0], T(999, 0, 0));
        for (const auto& t : textos) QCOMPARE(QString::fromStdString(t), QString("antes"));

        // Row 6 of 99/1 reaches year 10000 while rows 0 to 5 are dated.
        QVERIFY(ErroDeCodificacao([&] {
            // Rows are dated from 0 upward and each text is written as soon as its row is dated.
            // Rows 0 to 5 are therefore filled with '.' before row 6 throws, and row 6 keeps the
            // sentinel.
            CalcularTabela(T(100, 0, 0), {99, 1}, {D(1, 1, 2001), {}, 0, true}, '.', linhas, textos);
        }));
        QCOMPARE(QString::fromStdString(textos[0]), QString("31.12.2100"));
        QCOMPARE(QString::fromStdString(textos[5]), QString("31.12.2050"));
        QCOMPARE(QString::fromStdString(textos[6]), QString("antes"));
    }

    // The source is asked at the moment a row needs it, as the window reads
    // its controls: nothing for a zero sentence, the remission per fraction
    // row, the start date once, the interruption per dated row and the
    // remission again for row 0; an error stops the reads at its row.
    void leituras_da_fonte_data() {
        QTest::addColumn<TTempo>("sentenca");
        QTest::addColumn<TFracao>("livre");
        QTest::addColumn<year_month_day>("inicio");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("datas");
        // Each of fraction rows 1 to 6 reads `Remidos` then `RemirAntes`.
        const QString fracoes = QString("RA").repeated(6);
        // A zero sentence reads nothing from the source, yet all 7 rows still reach the date
        // callback.
        QTest::newRow("pena zero") << TTempo{} << TFracao{2, 3} << D(1, 1, 2001) << QString() << 7;
        // After the fraction rows come the start date, the interruption for row 0, the remission
        // for row 0, and then one interruption for each of rows 1 to 6.
        QTest::newRow("um ano") << T(1, 0, 0) << TFracao{2, 3} << D(1, 1, 2001)
                                << fracoes + "DIR" + QString("I").repeated(6) << 7;
        // 5 days: 1/6 is zero, so row 1 has no date and reads no interruption.
        QTest::newRow("5 dias") << T(0, 0, 5) << TFracao{2, 3} << D(1, 1, 2001)
                                << fracoes + "DIR" + QString("I").repeated(5) << 7;
        // Row 0 beyond 9999: the reads stop there, no date is handed on.
        QTest::newRow("erro na linha 0") << T(999, 0, 0) << TFracao{2, 3} << D(2, 1, 9001) << fracoes + "DIR" << 0;
        // The row 6 interruption is read before that row fails, so only rows 0 to 5 reach the date
        // callback.
        QTest::newRow("erro na linha 6") << T(100, 0, 0) << TFracao{99, 1} << D(1, 1, 2001)
                                         << fracoes + "DIR" + QString("I").repeated(6) << 6;
    }
    void leituras_da_fonte() {
        QFETCH(TTempo, sentenca);
        QFETCH(TFracao, livre);
        QFETCH(year_month_day, inicio);
        QFETCH(QString, esperado);
        QFETCH(int, datas);
        // Records each read as one letter; the comma operator appends the letter and then returns
        // the value. It reports 0 remitted days and an empty interruption.
        struct Gravadora final : TFonteExecucao {
            QString lidas;
            year_month_day inicio;
            std::int32_t Remidos() override { return lidas += 'R', 0; }
            bool RemirAntes() override { return lidas += 'A', true; }
            year_month_day DataInicio() override { return lidas += 'D', inicio; }
            TTempo Interrupcao() override { return lidas += 'I', TTempo{}; }
        } fonte;
        fonte.inicio = inicio;
        TLinhas linhas{};
        QString ordem;
        int dadas = 0;
        // The error is swallowed so that the reads and callbacks made before it can still be
        // compared.
        try {
            // The first callback receives each fraction row, and the second each row handed on for
            // dating.
            CalcularTabela(
                sentenca, livre, fonte, linhas, [&](int r, const TTempo&) { ordem += QString::number(r); },
                [&](int r, const auto&) {
                    ordem += QString::number(r);
                    ++dadas;
                });
        } catch (const ErroDeData&) {
        }
        QCOMPARE(fonte.lidas, esperado);
        QCOMPARE(dadas, datas);
        // Fraction rows 1 to 6 always come first, then the dated rows from 0, as many as `datas`.
        QCOMPARE(ordem, QString("123456") + QString("0123456").left(datas));
    }

    void periodo_data() {
        QTest::addColumn<year_month_day>("primeira");
        QTest::addColumn<year_month_day>("segunda");
        QTest::addColumn<TTempo>("esperado");
        // The count includes both ends, and 31 days stay as days: they are not carried into a
        // month.
        QTest::newRow("janeiro inteiro") << D(1, 1, 2001) << D(31, 1, 2001) << T(0, 0, 31);
        // A whole year reads as 11 months and 31 days, not as one year.
        QTest::newRow("ano inteiro") << D(1, 1, 2001) << D(31, 12, 2001) << T(0, 11, 31);
        QTest::newRow("mesmo dia") << D(7, 7, 2007) << D(7, 7, 2007) << T(0, 0, 1);
        QTest::newRow("um mes") << D(15, 1, 2001) << D(14, 2, 2001) << T(0, 1, 0);
        QTest::newRow("31/01 a 01/03") << D(31, 1, 2001) << D(1, 3, 2001) << T(0, 1, 1);
        QTest::newRow("onze meses") << D(10, 3, 2000) << D(9, 2, 2001) << T(0, 11, 0);
        // With 30-day months, 30*(3-2) + 1 - 28 + 1 = 4 days, although the calendar counts 2.
        QTest::newRow("meses de 30 dias") << D(28, 2, 2001) << D(1, 3, 2001) << T(0, 0, 4);
        QTest::newRow("virada de ano") << D(31, 12, 2001) << D(1, 1, 2002) << T(0, 0, 1);
        QTest::newRow("extremos") << D(1, 1, 1) << D(31, 12, 9999) << T(9998, 11, 31);
    }
    void periodo() {
        QFETCH(year_month_day, primeira);
        QFETCH(year_month_day, segunda);
        QFETCH(TTempo, esperado);
        QCOMPARE(PeriodoEntreDatas(primeira, segunda), esperado);
    }

    // Over pairs of dates spread through the calendar: the 30-day length of
    // the period is that of the date fields plus one day, months end up 0-11
    // and days 0-31, never carried into months.
    void periodo_forma_fechada() {
        const sys_days primeiro{D(1, 1, 1)}, ultimo{D(31, 12, 9999)};
        // Start dates step 4999 days apart. The offsets cover the same day, month-length steps,
        // both year lengths and a span of over a century.
        for (sys_days a = primeiro; a <= ultimo; a += days{4999})
            for (int passo : {0, 1, 27, 28, 29, 30, 31, 59, 365, 366, 1000, 40000}) {
                const sys_days b = a + days{passo};
                if (b > ultimo) continue;
                const year_month_day p{a}, s{b};
                const TTempo r = PeriodoEntreDatas(p, s);
                // The length of the period with 30-day months and 360-day years, both ends
                // included. For 28/2/2001 to 1/3/2001: 0 + 30*1 + 1 - 28 + 1 = 4.
                const long long comprimento = 360LL * (static_cast<int>(s.year()) - static_cast<int>(p.year())) +
                                              30LL * (static_cast<int>(static_cast<unsigned>(s.month())) -
                                                      static_cast<int>(static_cast<unsigned>(p.month()))) +
                                              static_cast<int>(static_cast<unsigned>(s.day())) -
                                              static_cast<int>(static_cast<unsigned>(p.day())) + 1;
                QCOMPARE(DuracaoEmDias(r), comprimento);
                QVERIFY(r.Anos >= 0 && r.Meses >= 0 && r.Meses <= 11 && r.Dias >= 0 && r.Dias <= 31);
            }
    }

    void texto_data() {
        QCOMPARE(QString::fromStdString(TextoData(D(5, 3, 2001), '/')), QString("05/03/2001"));
        QCOMPARE(QString::fromStdString(TextoData(D(31, 12, 9999), '-')), QString("31-12-9999"));
        // Year 1 is padded to four digits.
        QCOMPARE(QString::fromStdString(TextoData(D(1, 1, 1), '/')), QString("01/01/0001"));
    }
};

// Builds `main` without a Qt application object, since no slot needs one.
QTEST_APPLESS_MAIN(TesteCalendario)
#include "tst_calendario.moc"
