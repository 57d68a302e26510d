// The plan of several convictions: worked cases counted by hand, row by row
// and conviction by conviction; the refusals; and the rules over thousands of
// random plans, each counted again by the closed forms.
#include <QStringList>
#include <QTest>

#include <random>

#include "comum/tempo_qt.h"
#include "core/plano.h"
#include "core/recalculo.h"
#include "plano_invariantes.h"

using namespace crono;
using namespace std::chrono;

Q_DECLARE_METATYPE(crono::TPlano)

namespace {

TFracaoEscolhida F(int n, int d) {
    return {{n, d}, 0};
}
// As the reader keeps a percentage: reduced, and remembered.
TFracaoEscolhida Pct(int p, int n, int d) {
    return {{n, d}, p};
}
TLivramento L(int n, int d) {
    return {TTipoDeLivramento::Fracao, F(n, d)};
}
const TLivramento kVedado{TTipoDeLivramento::Vedado, {}};
const TLivramento kSemLivramento{};

TCondenacao C(TTempo pena, std::optional<TFracaoEscolhida> progressao, TLivramento livramento = {}) {
    return {pena, progressao, livramento, {}};
}

TPlano Plano(year_month_day inicio, std::vector<TCondenacao> condenacoes,
             TOrdemDeDesconto ordem = TOrdemDeDesconto::FracaoMaisAlta) {
    TPlano p;
    p.DataInicio = inicio;
    p.Condenacoes = std::move(condenacoes);
    p.Ordem = ordem;
    return p;
}

QStringList Linhas(const TResultadoDoPlano& r) {
    QStringList l;
    for (const TLinhaDoResultado& x : LinhasDoResultado(r)) l << QString::fromStdString(x.Valor);
    return l;
}

QStringList Restos(const TResultadoDoPlano& r) {
    QStringList l;
    for (const TResultadoDaCondenacao& c : r.Condenacoes) l << QString::fromStdString(TextoDoTermo(c.Remanescente));
    return l;
}

// The twelve rows in the window's order: pena total; progressão requisito,
// a cumprir, data; data-base; remanescente; próxima requisito, data;
// livramento requisito, a cumprir, data; término.
QStringList Esperado(std::initializer_list<const char*> l) {
    QStringList s;
    for (const char* x : l) s << QString::fromUtf8(x);
    return s;
}

constexpr const char* kFora = "fora dos anos 1 a 9999";

}  // namespace

class TestePlano : public QObject {
    Q_OBJECT

private slots:
    void casos_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("restos");  // each conviction's remaining sentence

        // 8 a 5 m 20 d = 3050 days; 1/6 is 508 days; 2542 remain, whose 1/6 is 423.
        QTest::newRow("8a5m20d a 1/6") << Plano(D(1, 1, 2020), {C(T(8, 5, 20), F(1, 6), L(1, 3))})
                                       << Esperado({"8 a, 5 m, 20 d", "1 a, 4 m, 28 d", "1 a, 4 m, 28 d", "28/05/2021",
                                                    "29/05/2021", "7 a, 22 d", "1 a, 2 m, 3 d", "31/07/2022",
                                                    "2 a, 9 m, 26 d", "2 a, 9 m, 26 d", "26/10/2022", "20/06/2028"})
                                       << Esperado({"7 a, 22 d"});

        // Equal fractions: both orders ask the same next requirement, though
        // they leave different remainders.
        const TPlano dezECinco =
            Plano(D(10, 3, 2015), {C(T(10, 0, 0), F(1, 6), L(1, 3)), C(T(5, 0, 0), F(1, 6), L(1, 2))});
        const QStringList linhasDezECinco =
            Esperado({"15 a", "2 a, 6 m", "2 a, 6 m", "09/09/2017", "10/09/2017", "12 a, 6 m", "2 a, 1 m", "09/10/2019",
                      "5 a, 10 m", "5 a, 10 m", "09/01/2021", "09/03/2030"});
        QTest::newRow("10a e 5a a 1/6, fracao mais alta")
            << dezECinco << linhasDezECinco << Esperado({"7 a, 6 m", "5 a"});
        TPlano proporcional = dezECinco;
        proporcional.Ordem = TOrdemDeDesconto::Proporcional;
        QTest::newRow("10a e 5a a 1/6, em proporcao")
            << proporcional << linhasDezECinco << Esperado({"8 a, 4 m", "4 a, 2 m"});

        TPlano detracao = Plano(D(1, 2, 2010), {C(T(5, 0, 0), F(1, 2))});
        detracao.Detracao = 360;
        // The end: 31/01/2015, 360 days back.
        QTest::newRow("5a a 1/2 com 360 dias de detracao")
            << detracao
            << Esperado({"5 a", "2 a, 6 m", "1 a, 6 m", "31/07/2011", "01/08/2011", "2 a, 6 m", "1 a, 3 m",
                         "31/10/2012", "—", "—", "—", "05/02/2014"})
            << Esperado({"2 a, 6 m"});

        // 15 a 4 m 25 d = 5545 days, 2162 served: 3383 remain, 1/6 is 563.
        TPlano digitado = Plano(D(1, 1, 2018), {C(T(15, 4, 25), F(1, 6), kVedado)});
        digitado.DataBase = D(15, 8, 2024);
        digitado.CumpridaNaDataBase = T(6, 0, 2);
        QTest::newRow("data-base e pena cumprida digitadas, livramento vedado")
            << digitado
            << Esperado({"15 a, 4 m, 25 d", "2 a, 6 m, 24 d", "2 a, 6 m, 24 d", "24/07/2020", "15/08/2024",
                         "9 a, 4 m, 23 d", "1 a, 6 m, 23 d", "09/03/2026", "vedado", "vedado", "vedado", "25/05/2033"})
            << Esperado({"9 a, 4 m, 23 d"});

        // 6 a at 1/6 (360 days) and 4 a at 40 % (576): 936 days served at
        // the data-base. The highest fraction first: all from the 4 a.
        // In proportion: 561.6 and 374.4, the day over to the larger
        // remainder, so 562 and 374.
        const TPlano ordens =
            Plano(D(1, 1, 2020), {C(T(6, 0, 0), F(1, 6), L(1, 3)), C(T(4, 0, 0), Pct(40, 2, 5), L(1, 2))});
        QTest::newRow("ordens diferem, fracao mais alta")
            << ordens
            << Esperado({"10 a", "2 a, 7 m, 6 d", "2 a, 7 m, 6 d", "06/08/2022", "07/08/2022", "7 a, 4 m, 24 d",
                         "1 a, 6 m, 21 d", "27/02/2024", "4 a", "4 a", "31/12/2023", "31/12/2029"})
            << Esperado({"6 a", "1 a, 4 m, 24 d"});
        TPlano ordensProporcional = ordens;
        ordensProporcional.Ordem = TOrdemDeDesconto::Proporcional;
        QTest::newRow("ordens diferem, em proporcao")
            << ordensProporcional
            << Esperado({"10 a", "2 a, 7 m, 6 d", "2 a, 7 m, 6 d", "06/08/2022", "07/08/2022", "7 a, 4 m, 24 d",
                         "1 a, 11 m, 2 d", "08/07/2024", "4 a", "4 a", "31/12/2023", "31/12/2029"})
            << Esperado({"4 a, 5 m, 8 d", "2 a, 11 m, 16 d"});

        // 720 + 1920 + 555 + 240 + 1080 = 4515 days; 120 + 768 + 333 + 120
        // + 270 = 1611 required. Highest fraction first: 60 % (555), 1/2
        // (240), then 816 of the 40 %. In proportion: 256, 685, 198, 85 and
        // 385, the two days over to the remainders 4080 and 2865 (the 2 a
        // and the 8 m).
        const TPlano cinco =
            Plano(D(20, 4, 2016), {C(T(2, 0, 0), F(1, 6), L(1, 3)), C(T(5, 4, 0), Pct(40, 2, 5), L(1, 3)),
                                   C(T(1, 6, 15), Pct(60, 3, 5), L(1, 3)), C(T(0, 8, 0), F(1, 2), L(1, 3)),
                                   C(T(3, 0, 0), F(1, 4), L(1, 3))});
        QTest::newRow("cinco condenacoes, fracao mais alta")
            << cinco
            << Esperado({"12 a, 6 m, 15 d", "4 a, 5 m, 21 d", "4 a, 5 m, 21 d", "10/10/2020", "11/10/2020", "8 a, 24 d",
                         "2 a, 3 m, 21 d", "31/01/2023", "4 a, 2 m, 5 d", "4 a, 2 m, 5 d", "24/06/2020", "03/11/2028"})
            << Esperado({"2 a", "3 a, 24 d", "0 d", "0 d", "3 a"});
        TPlano cincoProporcional = cinco;
        cincoProporcional.Ordem = TOrdemDeDesconto::Proporcional;
        QTest::newRow("cinco condenacoes, em proporcao")
            << cincoProporcional
            << Esperado({"12 a, 6 m, 15 d", "4 a, 5 m, 21 d", "4 a, 5 m, 21 d", "10/10/2020", "11/10/2020", "8 a, 24 d",
                         "2 a, 10 m, 15 d", "25/08/2023", "4 a, 2 m, 5 d", "4 a, 2 m, 5 d", "24/06/2020", "03/11/2028"})
            << Esperado({"1 a, 3 m, 13 d", "3 a, 5 m, 5 d", "11 m, 27 d", "5 m, 4 d", "1 a, 11 m, 5 d"});

        // The README's example. 2160 at 16 % is 345.6, so 345 days; 1200 at
        // 40 %, 480; 540 at 25 %, 135: 960 required, 125 served by the
        // period (05/11/2021 to 09/03/2022, 4 m 5 d). In proportion the
        // 960 days go 531, 295 and 132, the two left over to the
        // remainders 3600 (the 1 a 6 m) and 2700 (the 6 a).
        TPlano leiame =
            Plano(D(10, 3, 2022), {C(T(6, 0, 0), Pct(16, 4, 25), L(1, 3)), C(T(3, 4, 0), Pct(40, 2, 5), L(1, 2)),
                                   C(T(1, 6, 0), Pct(25, 1, 4), L(1, 3))});
        leiame.PeriodosDeDetracao = {{D(5, 11, 2021), D(9, 3, 2022)}};
        QTest::newRow("exemplo do README, fracao mais alta")
            << leiame
            << Esperado({"10 a, 10 m", "2 a, 8 m", "2 a, 3 m, 25 d", "04/07/2024", "05/07/2024", "8 a, 2 m",
                         "1 a, 7 m, 6 d", "10/02/2026", "4 a, 2 m", "3 a, 9 m, 25 d", "03/01/2026", "06/09/2032"})
            << Esperado({"6 a", "8 m", "1 a, 6 m"});
        leiame.Ordem = TOrdemDeDesconto::Proporcional;
        QTest::newRow("exemplo do README, em proporcao")
            << leiame
            << Esperado({"10 a, 10 m", "2 a, 8 m", "2 a, 3 m, 25 d", "04/07/2024", "05/07/2024", "8 a, 2 m", "2 a, 3 d",
                         "07/07/2026", "4 a, 2 m", "3 a, 9 m, 25 d", "03/01/2026", "06/09/2032"})
            << Esperado({"4 a, 6 m, 8 d", "2 a, 6 m, 5 d", "1 a, 1 m, 17 d"});

        // 210 days served against 180 required: the data-base is the start
        // and S the 210 days; the end is 29/02/2024 less 210 days.
        TPlano jaCumprido = Plano(D(1, 3, 2021), {C(T(3, 0, 0), F(1, 6), L(1, 3))});
        jaCumprido.Detracao = 200;
        jaCumprido.Remidos = 10;
        QTest::newRow("detracao e remidos maiores que o requisito")
            << jaCumprido
            << Esperado({"3 a", "6 m", "0 d", "já cumprido", "01/03/2021", "2 a, 5 m", "4 m, 25 d", "25/07/2021", "1 a",
                         "5 m", "31/07/2021", "03/08/2023"})
            << Esperado({"2 a, 5 m"});

        // 1/4 is the higher fraction: the 420 days come off the 2 a first.
        const QStringList linhasSemLivramento =
            Esperado({"6 a", "1 a, 2 m", "1 a, 2 m", "04/07/2006", "05/07/2006", "4 a, 10 m", "10 m, 15 d",
                      "19/05/2007", "—", "—", "—", "04/05/2011"});
        QTest::newRow("uma condenacao sem fracao de livramento")
            << Plano(D(5, 5, 2005), {C(T(4, 0, 0), F(1, 6), L(1, 3)), C(T(2, 0, 0), F(1, 4), kSemLivramento)})
            << linhasSemLivramento << Esperado({"4 a", "10 m"});
        QStringList linhasVedado = linhasSemLivramento;
        linhasVedado[8] = linhasVedado[9] = linhasVedado[10] = "vedado";
        QTest::newRow("vedado numa, sem fracao noutra")
            << Plano(D(5, 5, 2005), {C(T(4, 0, 0), F(1, 6), kVedado), C(T(2, 0, 0), F(1, 4), kSemLivramento)})
            << linhasVedado << Esperado({"4 a", "10 m"});

        QTest::newRow("uma condenacao sem fracao de progressao")
            << Plano(D(5, 5, 2005), {C(T(4, 0, 0), F(1, 6), L(1, 3)), C(T(2, 0, 0), std::nullopt, L(1, 2))})
            << Esperado({"6 a", "—", "—", "—", "—", "—", "—", "—", "2 a, 4 m", "2 a, 4 m", "04/09/2007", "04/05/2011"})
            << Esperado({"—", "—"});

        // 131 days of detração (10 typed, 31 and 90 measured) and 7 m 5 d of
        // interruption (1 m 5 d typed, 5 m 30 d measured); the end is
        // 05/08/2026 less 131 days. The next progression counts no
        // interruption.
        TPlano periodos = Plano(D(1, 1, 2022), {C(T(4, 0, 0), F(1, 4))});
        periodos.Detracao = 10;
        periodos.PeriodosDeDetracao = {{D(1, 1, 2019), D(31, 1, 2019)}, {D(15, 2, 2019), D(14, 5, 2019)}};
        periodos.Interrupcao = T(0, 1, 5);
        periodos.PeriodosDeInterrupcao = {{D(1, 1, 2021), D(30, 6, 2021)}};
        QTest::newRow("periodos de detracao e de interrupcao")
            << periodos
            << Esperado({"4 a", "1 a", "7 m, 19 d", "24/03/2023", "25/03/2023", "3 a", "9 m", "24/12/2023", "—", "—",
                         "—", "27/03/2026"})
            << Esperado({"3 a"});

        // Near the end of the calendar only the row that passes 9999 says so.
        QTest::newRow("9999: so o termino passa")
            << Plano(D(1, 1, 9990), {C(T(12, 0, 0), F(1, 6), L(5, 6))})
            << Esperado({"12 a", "2 a", "2 a", "31/12/9991", "01/01/9992", "10 a", "1 a, 8 m", "31/08/9993", "10 a",
                         "10 a", "31/12/9999", kFora})
            << Esperado({"10 a"});
        QTest::newRow("9999: a proxima e o termino passam")
            << Plano(D(1, 1, 9990), {C(T(12, 0, 0), F(2, 3))})
            << Esperado(
                   {"12 a", "8 a", "8 a", "31/12/9997", "01/01/9998", "4 a", "2 a, 8 m", kFora, "—", "—", "—", kFora})
            << Esperado({"4 a"});
        QTest::newRow("9999: a progressao passa, e a proxima com ela")
            << Plano(D(1, 1, 9995), {C(T(12, 0, 0), F(1, 2), L(1, 3))})
            << Esperado({"12 a", "6 a", "6 a", kFora, kFora, "6 a", "3 a", kFora, "4 a", "4 a", "31/12/9998", kFora})
            << Esperado({"6 a"});

        TPlano cumpridaDemais = Plano(D(1, 1, 2020), {C(T(2, 0, 0), F(1, 6))});
        cumpridaDemais.DataBase = D(1, 6, 2020);
        cumpridaDemais.CumpridaNaDataBase = T(3, 0, 0);
        QTest::newRow("pena cumprida digitada maior que a pena")
            << cumpridaDemais
            << Esperado({"2 a", "4 m", "4 m", "30/04/2020", "01/06/2020", "0 d", "0 d", "já cumprido", "—", "—", "—",
                         "31/12/2021"})
            << Esperado({"0 d"});

        // 2 days over three equal sentences: 0 each by the division, the
        // remainders tie, and the days go to the first two entered.
        TPlano empate = Plano(D(1, 1, 2020), {C(T(1, 0, 0), F(1, 6)), C(T(1, 0, 0), F(1, 6)), C(T(1, 0, 0), F(1, 6))},
                              TOrdemDeDesconto::Proporcional);
        empate.DataBase = D(10, 10, 2020);
        empate.CumpridaNaDataBase = T(0, 0, 2);
        QTest::newRow("empate nas sobras, na ordem digitada")
            << empate
            << Esperado({"3 a", "6 m", "6 m", "30/06/2020", "10/10/2020", "2 a, 11 m, 28 d", "5 m, 28 d", "06/04/2021",
                         "—", "—", "—", "31/12/2022"})
            << Esperado({"11 m, 29 d", "11 m, 29 d", "1 a"});

        // The calendar count the whole program uses: from 01/02/2001, 29 days
        // end on 01/03/2001 but one month on 28/02/2001, so a fraction of
        // 29/30 of a month ends one day after the whole month.
        QTest::newRow("fracao que termina um dia depois do termino")
            << Plano(D(1, 2, 2001), {C(T(0, 1, 0), F(29, 30))})
            << Esperado({"1 m", "29 d", "29 d", "01/03/2001", "02/03/2001", "0 d", "0 d", "já cumprido", "—", "—", "—",
                         "28/02/2001"})
            // Before 02/03/2001 the calendar counts 1 m (to 28/02) and 1 d:
            // 31 days served, the whole sentence.
            << Esperado({"0 d"});
    }
    void casos() {
        QFETCH(TPlano, plano);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, restos);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(QString::fromStdString(r.Erro), QString());
        QCOMPARE(Linhas(r), linhas);
        QCOMPARE(Restos(r), restos);
        const std::string falha = teste::ConferirPlano(plano, r);
        QVERIFY2(falha.empty(), falha.c_str());
    }

    // Each period is what the period dialog measures between its dates.
    void periodos_medidos() {
        TPlano p = Plano(D(1, 1, 2022), {C(T(4, 0, 0), F(1, 4))});
        p.Detracao = 10;
        p.PeriodosDeDetracao = {
            {D(1, 1, 2019), D(31, 1, 2019)}, {D(15, 2, 2019), D(14, 5, 2019)}, {D(3, 3, 2020), D(3, 3, 2020)}};
        p.Interrupcao = T(0, 1, 5);
        p.PeriodosDeInterrupcao = {{D(1, 1, 2021), D(30, 6, 2021)}, {D(1, 1, 2020), D(30, 11, 2020)}};
        const TResultadoDoPlano r = CalcularPlano(p);
        QCOMPARE(r.PeriodosDeDetracao, (std::vector<TTempo>{T(0, 0, 31), T(0, 3, 0), T(0, 0, 1)}));
        for (std::size_t i = 0; i < p.PeriodosDeDetracao.size(); ++i)
            QCOMPARE(r.PeriodosDeDetracao[i],
                     PeriodoEntreDatas(p.PeriodosDeDetracao[i].Inicio, p.PeriodosDeDetracao[i].Fim));
        QCOMPARE(r.DetracaoTotal, std::int64_t{10 + 31 + 90 + 1});
        QCOMPARE(r.PeriodosDeInterrupcao, (std::vector<TTempo>{T(0, 5, 30), T(0, 10, 30)}));
        // 1 m 5 d + 5 m 30 d + 10 m 30 d, carried as the dialog's sum carries.
        QCOMPARE(r.InterrupcaoTotal, (TTermoDoPlano{TSituacao::Calculado, T(1, 6, 5)}));
        QCOMPARE(r.TempoCumprido, std::int64_t{132});
    }

    // One sentence ends where the main window ends it, as typed (30 d is
    // not 1 m); several end where their carried sum ends, as the keypad adds
    // them. Every term of up to 2 a 12 m 30 d from every day of four years.
    void uma_pena_como_digitada() {
        {
            const TResultadoDoPlano r = CalcularPlano(Plano(D(10, 10, 2018), {C(T(0, 0, 30), F(1, 6))}));
            QCOMPARE(r.PenaTotal.Tempo, T(0, 0, 30));
            QCOMPARE(r.Termino.Data, D(8, 11, 2018));
            const TResultadoDoPlano dois =
                CalcularPlano(Plano(D(10, 10, 2018), {C(T(0, 0, 15), F(1, 6)), C(T(0, 0, 15), F(1, 6))}));
            QCOMPARE(dois.PenaTotal.Tempo, T(0, 1, 0));
            QCOMPARE(dois.Termino.Data, D(9, 11, 2018));
        }
        TDadosExecucao dados;
        for (sys_days dia{D(1, 1, 2019)}; dia <= sys_days{D(31, 12, 2022)}; dia += days{7}) {
            dados.DataInicio = year_month_day{dia};
            for (int a = 0; a <= 2; ++a)
                for (int m = 0; m <= 12; ++m)
                    for (int d = 0; d <= 30; ++d) {
                        const TTempo pena = T(a, m, d);
                        if (EhZero(pena)) continue;
                        const TResultadoDoPlano um = CalcularPlano(Plano(dados.DataInicio, {C(pena, F(1, 6))}));
                        QCOMPARE(um.PenaTotal.Tempo, pena);
                        QCOMPARE(um.Termino.Data, *CalcularTabela(pena, FRACAO_LIVRE_INICIAL, dados).Datas[0]);
                        // Split in two parts, the sum is carried to the
                        // normal form of its days.
                        const TTempo parte = T(a / 2, m / 2, d / 2), resto = T(a - a / 2, m - m / 2, d - d / 2);
                        if (EhZero(parte)) continue;
                        const TResultadoDoPlano dois =
                            CalcularPlano(Plano(dados.DataInicio, {C(parte, F(1, 6)), C(resto, F(1, 6))}));
                        QCOMPARE(dois.PenaTotal.Tempo, Normal(DuracaoEmDias(pena)));
                        QCOMPARE(dois.Termino.Data, ProjetarData(dados.DataInicio, Normal(DuracaoEmDias(pena)), {}));
                    }
        }
    }

    // The execution over time, each date counted by hand: "regime: data-base,
    // cumprida, requisito, data" for every progression of the chain, then
    // the parole and the end.
    void execucao_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QStringList>("cadeia");
        QTest::addColumn<QString>("livramento");
        QTest::addColumn<QString>("termino");

        // 8 a = 2880 days at 1/6 (480, 1 a 4 m) from 01/01/2020: to
        // semiaberto on 30/04/2021; before 01/05/2021 the calendar counts 1 a
        // 4 m; 2400 remain, 1/6 is 400 (1 a 1 m 10 d): 10/06/2022. Parole,
        // 1/3 (2 a 8 m): 31/08/2022.
        const TPlano oito = Plano(D(1, 1, 2020), {C(T(8, 0, 0), F(1, 6), L(1, 3))});
        QTest::newRow("sem eventos") << oito
                                     << Esperado({"semiaberto: 01/01/2020, 0 d, 1 a, 4 m, 30/04/2021",
                                                  "aberto: 01/05/2021, 1 a, 4 m, 1 a, 1 m, 10 d, 10/06/2022"})
                                     << "31/08/2022" << "31/12/2027";
        // A fault before the first progression: 1 a 2 m served before
        // 01/03/2021, 6 a 10 m remain (2460 days, 1/6 is 410): 20/04/2022;
        // before 21/04/2022 the calendar counts 2 a 3 m 20 d (830 days), 2050
        // remain, 341 days (11 m 11 d): 31/03/2023. Parole stays: a year after
        // the fault is 01/03/2022.
        TPlano falta = oito;
        falta.Faltas = {{D(1, 3, 2021), 0, {}}};
        const QStringList depoisDaFalta = Esperado({"semiaberto: 01/03/2021, 1 a, 2 m, 1 a, 1 m, 20 d, 20/04/2022",
                                                    "aberto: 21/04/2022, 2 a, 3 m, 20 d, 11 m, 11 d, 31/03/2023"});
        QTest::newRow("falta antes da primeira progressao") << falta << depoisDaFalta << "31/08/2022" << "31/12/2027";
        // 60 days remitted on 01/06/2021: 350 days left from 01/03/2021
        // (11 m 20 d) end on 20/02/2022. The end moves back 60 days.
        TPlano remicaoEFalta = falta;
        remicaoEFalta.Remicoes = {{TTipoDeRemicao::Remidos, 60, D(1, 6, 2021), TNivel::Nenhum}};
        QTest::newRow("remicao depois da falta")
            << remicaoEFalta
            << Esperado({"semiaberto: 01/03/2021, 1 a, 2 m, 1 a, 1 m, 20 d, 20/02/2022",
                         "aberto: 21/02/2022, 2 a, 3 m, 20 d, 11 m, 11 d, 31/01/2023"})
            << "30/06/2022" << "01/11/2027";
        // 20 days declared before the fault: 460 days from the start would
        // end on 10/04/2021, so the fault restarts the count; 1 a 2 m and the
        // 20 days (440) served before it, 2440 remain, 406 days (1 a 1 m
        // 16 d): 16/04/2022. Before 17/04/2022, 2 a 3 m 16 d and 20: 846,
        // 2034 remain, 339 days (11 m 9 d): 25/03/2023. Parole: 940 days
        // (2 a 7 m 10 d), 10/08/2022; the end 20 days back.
        TPlano remicaoAntes = falta;
        remicaoAntes.Remicoes = {{TTipoDeRemicao::Remidos, 20, D(1, 2, 2021), TNivel::Nenhum}};
        QTest::newRow("remicao antes da falta")
            << remicaoAntes
            << Esperado({"semiaberto: 01/03/2021, 1 a, 2 m, 20 d, 1 a, 1 m, 16 d, 16/04/2022",
                         "aberto: 17/04/2022, 2 a, 4 m, 6 d, 11 m, 9 d, 25/03/2023"})
            << "10/08/2022" << "11/12/2027";
        // A fault on the day the requirement is met starts the count again:
        // before 30/04/2021, 1 a 3 m 29 d (479 days); 2401 remain, 400 days
        // from 30/04/2021 end on 08/06/2022.
        TPlano noDia = oito;
        noDia.Faltas = {{D(30, 4, 2021), 0, {}}};
        QTest::newRow("falta no dia do requisito")
            << noDia
            << Esperado({"semiaberto: 30/04/2021, 1 a, 3 m, 29 d, 1 a, 1 m, 10 d, 08/06/2022",
                         "aberto: 09/06/2022, 2 a, 5 m, 8 d, 11 m, 3 d, 11/05/2023"})
            << "31/08/2022" << "31/12/2027";
        // Between the two progressions: the second count starts again on
        // 01/06/2022 (2 a 5 m served, 2010 remain, 335 days): 05/05/2023;
        // parole a year after the fault.
        TPlano entre = oito;
        entre.Faltas = {{D(1, 6, 2022), 0, {}}};
        QTest::newRow("falta entre as progressoes")
            << entre
            << Esperado({"semiaberto: 01/01/2020, 0 d, 1 a, 4 m, 30/04/2021",
                         "aberto: 01/06/2022, 2 a, 5 m, 11 m, 5 d, 05/05/2023"})
            << "01/06/2023" << "31/12/2027";
        // Two faults: the second restarts the count the first started.
        TPlano duas = falta;
        duas.Faltas.push_back({D(1, 6, 2022), 0, {}});
        QTest::newRow("duas faltas")
            << duas
            << Esperado({"semiaberto: 01/03/2021, 1 a, 2 m, 1 a, 1 m, 20 d, 20/04/2022",
                         "aberto: 01/06/2022, 2 a, 5 m, 11 m, 5 d, 05/05/2023"})
            << "01/06/2023" << "31/12/2027";
        // Regression to fechado after the last progression: 2 a 6 m served
        // before 01/07/2022, 1980 remain, 330 days (11 m): 31/05/2023; then
        // 3 a 5 m served, 1650 remain, 275 days (9 m 5 d): 05/03/2024.
        TPlano regressao = oito;
        regressao.Faltas = {{D(1, 7, 2022), 0, TRegime::Fechado}};
        QTest::newRow("regressao depois da ultima progressao")
            << regressao
            << Esperado({"semiaberto: 01/01/2020, 0 d, 1 a, 4 m, 30/04/2021",
                         "aberto: 01/05/2021, 1 a, 4 m, 1 a, 1 m, 10 d, 10/06/2022",
                         "semiaberto: 01/07/2022, 2 a, 6 m, 11 m, 31/05/2023",
                         "aberto: 01/06/2023, 3 a, 5 m, 9 m, 5 d, 05/03/2024"})
            << "01/07/2023" << "31/12/2027";
        TPlano doAberto = oito;
        doAberto.Faltas = {{D(1, 7, 2022), 0, TRegime::Semiaberto}};
        QTest::newRow("regressao do aberto ao semiaberto")
            << doAberto
            << Esperado({"semiaberto: 01/01/2020, 0 d, 1 a, 4 m, 30/04/2021",
                         "aberto: 01/05/2021, 1 a, 4 m, 1 a, 1 m, 10 d, 10/06/2022",
                         "aberto: 01/07/2022, 2 a, 6 m, 11 m, 31/05/2023"})
            << "01/07/2023" << "31/12/2027";
        // A fault after the last progression without regression changes
        // only the parole.
        TPlano semRegressao = oito;
        semRegressao.Faltas = {{D(1, 7, 2022), 0, {}}};
        QTest::newRow("falta depois da ultima sem regressao")
            << semRegressao
            << Esperado({"semiaberto: 01/01/2020, 0 d, 1 a, 4 m, 30/04/2021",
                         "aberto: 01/05/2021, 1 a, 4 m, 1 a, 1 m, 10 d, 10/06/2022"})
            << "01/07/2023" << "31/12/2027";
        // Semiaberto: one progression; aberto: none.
        TPlano semiaberto = oito;
        semiaberto.RegimeInicial = TRegime::Semiaberto;
        QTest::newRow("inicio no semiaberto")
            << semiaberto << Esperado({"aberto: 01/01/2020, 0 d, 1 a, 4 m, 30/04/2021"}) << "31/08/2022"
            << "31/12/2027";
        TPlano aberto = oito;
        aberto.RegimeInicial = TRegime::Aberto;
        QTest::newRow("inicio no aberto") << aberto << QStringList() << "31/08/2022" << "31/12/2027";
        // Work 100 and 200 days (33 + 67), a 250-hour course that concluded
        // ensino médio (20 + 6), 2 works read (8), ENCCEJA fundamental
        // (1600 h: 133 + 44): 311 days, all dated before the start.
        TPlano remicao = oito;
        remicao.Remicoes = {{TTipoDeRemicao::Trabalho, 100, D(1, 6, 2019), TNivel::Nenhum},
                            {TTipoDeRemicao::Trabalho, 200, D(1, 9, 2019), TNivel::Nenhum},
                            {TTipoDeRemicao::Estudo, 250, D(1, 10, 2019), TNivel::Medio},
                            {TTipoDeRemicao::Leitura, 2, D(1, 11, 2019), TNivel::Nenhum},
                            {TTipoDeRemicao::Exame, 0, D(1, 12, 2019), TNivel::Fundamental}};
        // 480 - 311 = 169 days (5 m 19 d): 19/06/2020; 2880 - 480 = 2400.
        QTest::newRow("remicao de 311 dias")
            << remicao
            << Esperado({"semiaberto: 01/01/2020, 10 m, 11 d, 1 a, 4 m, 19/06/2020",
                         "aberto: 20/06/2020, 1 a, 4 m, 1 a, 1 m, 10 d, 29/07/2021"})
            << "19/10/2021" << "23/02/2027";
        // 30 a and 20 a from 01/01/2020 at 70 %: 35 a, after the 30-year
        // limit (31/12/2049); 15 a remain, 10 a 6 m: 30/06/2065, after the
        // 40-year limit too. The whole sentence ends on 31/12/2069.
        TPlano limite = Plano(D(1, 1, 2020), {C(T(30, 0, 0), Pct(70, 7, 10), L(1, 2)), C(T(20, 0, 0), Pct(70, 7, 10), L(1, 2))});
        limite.Limite = TLimite::Trinta;
        QTest::newRow("limite de 30 anos, progressao depois dele")
            << limite
            << Esperado({"semiaberto: 01/01/2020, 0 d, 35 a, 31/12/2054 (depois do limite)",
                         "aberto: 01/01/2055, 35 a, 10 a, 6 m, 30/06/2065 (depois do limite)"})
            << "31/12/2044" << "31/12/2049";
        limite.Limite = TLimite::Quarenta;
        QTest::newRow("limite de 40 anos")
            << limite
            << Esperado({"semiaberto: 01/01/2020, 0 d, 35 a, 31/12/2054",
                         "aberto: 01/01/2055, 35 a, 10 a, 6 m, 30/06/2065 (depois do limite)"})
            << "31/12/2044" << "31/12/2059";
        limite.Limite = TLimite::NaoEscolhido;
        QTest::newRow("sem limite escolhido")
            << limite
            << Esperado({"semiaberto: 01/01/2020, 0 d, 35 a, 31/12/2054",
                         "aberto: 01/01/2055, 35 a, 10 a, 6 m, 30/06/2065"})
            << "31/12/2044" << "31/12/2069";
    }
    void execucao() {
        QFETCH(TPlano, plano);
        QFETCH(QStringList, cadeia);
        QFETCH(QString, livramento);
        QFETCH(QString, termino);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(QString::fromStdString(r.Erro), QString());
        QStringList l;
        for (const TProgressaoDaCadeia& c : r.Cadeia)
            l << QString::fromStdString(NomeDoRegime(c.Regime) + ": " + TextoDaData(c.DataBase) + ", " +
                                        TextoDoTermo(c.CumpridaNaBase) + ", " + TextoDoTermo(c.Requisito) + ", " +
                                        TextoDaData(c.Data) + (c.AposLimite ? " (depois do limite)" : ""));
        QCOMPARE(l, cadeia);
        QCOMPARE(QString::fromStdString(TextoDaData(r.DataLivramento)), livramento);
        QCOMPARE(QString::fromStdString(TextoDaData(r.Termino)), termino);
        // Above 30 years with no limit chosen, every front end asks for it.
        QCOMPARE(r.LimiteNaoEscolhido, plano.Limite == TLimite::NaoEscolhido && DuracaoEmDias(r.PenaTotal.Tempo) > 10800);
        const std::string falha = teste::ConferirPlano(plano, r);
        QVERIFY2(falha.empty(), falha.c_str());
    }

    // Each "a cumprir" is what its date is projected from: the requirement
    // less the detração, the undated remitted days and the remission declared
    // on or before the day the requirement is met; "Como foi contado" names
    // those rows. 8 a at 1/6 and 1/3 from 01/01/2020: 480 and 960 days.
    void a_cumprir_com_remicao_datada_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QString>("progressao");  // a cumprir, then the date
        QTest::addColumn<QString>("livramento");
        QTest::addColumn<QString>("creditos");  // progression|parole, as the plan's text names them
        const TPlano oito = Plano(D(1, 1, 2020), {C(T(8, 0, 0), F(1, 6), L(1, 3))});
        auto com = [&](std::vector<TRemicao> remicoes) {
            TPlano p = oito;
            p.Remicoes = std::move(remicoes);
            return p;
        };
        // 120 days worked, 40 remitted on 01/06/2020: 440 days (1 a 2 m
        // 20 d) end on 20/03/2021, 920 (2 a 6 m 20 d) on 20/07/2022.
        QTest::newRow("trabalho depois do inicio")
            << com({{TTipoDeRemicao::Trabalho, 120, D(1, 6, 2020), TNivel::Nenhum}}) << "1 a, 2 m, 20 d; 20/03/2021"
            << "2 a, 6 m, 20 d; 20/07/2022" << "40 dias de 01/06/2020|40 dias de 01/06/2020";
        // Declared after both dates: nothing taken off.
        QTest::newRow("remicao depois das datas")
            << com({{TTipoDeRemicao::Remidos, 30, D(1, 1, 2025), TNivel::Nenhum}}) << "1 a, 4 m; 30/04/2021"
            << "2 a, 8 m; 31/08/2022" << "nenhum dia|nenhum dia";
        // Declared before the start: counted from it.
        QTest::newRow("remicao antes do inicio")
            << com({{TTipoDeRemicao::Remidos, 30, D(1, 12, 2019), TNivel::Nenhum}}) << "1 a, 3 m; 31/03/2021"
            << "2 a, 7 m; 31/07/2022" << "30 dias de 01/12/2019|30 dias de 01/12/2019";
        // 400 days on 01/06/2020 leave 80 (2 m 20 d), which would have ended
        // on 20/03/2020: the requirement is met the day they were declared.
        QTest::newRow("cumprido no dia da declaracao")
            << com({{TTipoDeRemicao::Remidos, 400, D(1, 6, 2020), TNivel::Nenhum}}) << "2 m, 20 d; 01/06/2020"
            << "1 a, 6 m, 20 d; 20/07/2021"
            << "400 dias de 01/06/2020|400 dias de 01/06/2020";
        // 40 on 01/06/2020 and 30 on 01/12/2020: 410 days end on 20/02/2021,
        // before the 8 of 01/06/2021 that parole counts too (882 days:
        // 12/06/2022).
        const TPlano tres = com({{TTipoDeRemicao::Trabalho, 120, D(1, 6, 2020), TNivel::Nenhum},
                                 {TTipoDeRemicao::Trabalho, 90, D(1, 12, 2020), TNivel::Nenhum},
                                 {TTipoDeRemicao::Leitura, 2, D(1, 6, 2021), TNivel::Nenhum}});
        QTest::newRow("tres declaracoes")
            << tres << "1 a, 1 m, 20 d; 20/02/2021"
            << "2 a, 5 m, 12 d; 12/06/2022"
            << "70 dias de 01/06/2020 a 01/12/2020|78 dias de 01/06/2020 a 01/06/2021";
        // A fault on 01/07/2021 revokes 10: parole is met with 68 (892 days,
        // 22/06/2022) and put off to a year after the fault.
        TPlano revogados = tres;
        revogados.Faltas = {{D(1, 7, 2021), 10, {}}};
        QTest::newRow("dias revogados e livramento adiado")
            << revogados << "1 a, 1 m, 20 d; 20/02/2021"
            << "2 a, 5 m, 22 d; 01/07/2022"
            << "70 dias de 01/06/2020 a 01/12/2020|68 dias de 01/06/2020 a 01/06/2021";
        // A fault on 01/03/2021 starts the count again there (410 days); 60
        // declared on 01/06/2021 leave 350 (11 m 20 d): 20/02/2022.
        TPlano falta = com({{TTipoDeRemicao::Remidos, 60, D(1, 6, 2021), TNivel::Nenhum}});
        falta.Faltas = {{D(1, 3, 2021), 0, {}}};
        QTest::newRow("contagem da falta") << falta << "11 m, 20 d; 20/02/2022"
                                           << "2 a, 6 m; 30/06/2022"
                                           << "60 dias de 01/06/2021|60 dias de 01/06/2021";
        // Detração and undated days still come off as before.
        TPlano tudo = com({{TTipoDeRemicao::Trabalho, 120, D(1, 6, 2020), TNivel::Nenhum}});
        tudo.Detracao = 10;
        tudo.Remidos = 20;
        QTest::newRow("com detracao e dias sem data")
            << tudo << "1 a, 1 m, 20 d; 20/02/2021"
            << "2 a, 5 m, 20 d; 20/06/2022" << "40 dias de 01/06/2020|40 dias de 01/06/2020";
    }
    void a_cumprir_com_remicao_datada() {
        QFETCH(TPlano, plano);
        QFETCH(QString, progressao);
        QFETCH(QString, livramento);
        QFETCH(QString, creditos);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(QString::fromStdString(r.Erro), QString());
        QCOMPARE(QString::fromStdString(TextoDoTermo(r.ACumprirProgressao) + "; " + TextoDaData(r.DataProgressao)),
                 progressao);
        QCOMPARE(QString::fromStdString(TextoDoTermo(r.ACumprirLivramento) + "; " + TextoDaData(r.DataLivramento)),
                 livramento);
        const QStringList ate = creditos.split('|');
        const QString texto = QString::fromStdString(TextoDoPlano(plano, r, "", ""));
        const QString nomeados =
            "\nAté a data da progressão: " + ate[0] + "\nAté a data do livramento: " + ate[1] + "\n";
        QVERIFY2(texto.contains(nomeados), qPrintable(texto));
        QVERIFY(QString::fromStdString(ComoFoiContado(plano, r).front()).contains("e a remição até a data contam"));
        const std::string falha = teste::ConferirPlano(plano, r);
        QVERIFY2(falha.empty(), falha.c_str());
    }

    // What the law bars is refused with its reason.
    void execucao_recusada_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QString>("erro");
        TPlano p = Plano(D(1, 1, 2020), {C(T(8, 0, 0), F(1, 6), L(1, 3))});
        p.Remicoes = {{TTipoDeRemicao::Remidos, 30, D(1, 2, 2020), TNivel::Nenhum}};
        TPlano cap = p;
        cap.Faltas = {{D(1, 3, 2021), 11, {}}};
        QTest::newRow("revogacao alem de um terco")
            << cap
            << "A falta grave de 01/03/2021 revoga 11 dias, mais que um terço dos dias remidos antes dela e ainda não "
               "revogados (10 dias; Lei de Execução Penal, art. 127).";
        TPlano noCap = p;
        noCap.Faltas = {{D(1, 3, 2021), 10, {}}, {D(1, 4, 2021), 7, {}}};
        QTest::newRow("a segunda sobre o que a primeira deixou")
            << noCap
            << "A falta grave de 01/04/2021 revoga 7 dias, mais que um terço dos dias remidos antes dela e ainda não "
               "revogados (6 dias; Lei de Execução Penal, art. 127).";
        TPlano antes = p;
        antes.Faltas = {{D(31, 12, 2019), 0, {}}};
        QTest::newRow("falta antes do inicio")
            << antes << "A falta grave de 31/12/2019 é anterior ao início do cumprimento (01/01/2020).";
        TPlano depois = p;
        depois.Faltas = {{D(1, 1, 2030), 0, {}}};
        QTest::newRow("falta depois do termino")
            << depois << "A falta grave de 01/01/2030 é posterior ao término (01/12/2027).";
        TPlano branda = p;
        branda.Faltas = {{D(1, 3, 2021), 0, TRegime::Semiaberto}};
        QTest::newRow("regressao ao mesmo regime")
            << branda
            << "A falta grave de 01/03/2021 regride ao semiaberto, mas o regime naquela data é o fechado: a regressão "
               "é a um regime mais rigoroso (art. 118).";
        TPlano leitura = p;
        leitura.Remicoes = {{TTipoDeRemicao::Leitura, 12, D(1, 1, 2021), TNivel::Nenhum},
                            {TTipoDeRemicao::Leitura, 1, D(31, 12, 2021), TNivel::Nenhum}};
        QTest::newRow("leitura alem de 12 obras em 12 meses")
            << leitura
            << "A leitura de 31/12/2021 passa de 12 obras em 12 meses (13 obras); a Resolução CNJ 391/2021 admite no "
               "máximo 12.";
        leitura.Remicoes[1].Data = D(1, 1, 2022);
        QTest::newRow("leitura um ano depois") << leitura << "";
    }
    void execucao_recusada() {
        QFETCH(TPlano, plano);
        QFETCH(QString, erro);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(QString::fromStdString(r.Erro), erro);
        const std::string falha = teste::ConferirPlano(plano, r);
        QVERIFY2(falha.empty(), falha.c_str());
    }

    // Study rows on their running total; a concluded course adds a third of
    // its own row's days.
    void remicao_por_linha() {
        TPlano p = Plano(D(1, 1, 2020), {C(T(8, 0, 0), F(1, 6))});
        p.Remicoes = {{TTipoDeRemicao::Estudo, 250, D(1, 3, 2020), TNivel::Nenhum},
                      {TTipoDeRemicao::Estudo, 10, D(1, 4, 2020), TNivel::Nenhum},
                      {TTipoDeRemicao::Trabalho, 2, D(1, 5, 2020), TNivel::Nenhum},
                      {TTipoDeRemicao::Trabalho, 2, D(1, 6, 2020), TNivel::Nenhum},
                      {TTipoDeRemicao::Estudo, 100, D(1, 2, 2020), TNivel::Superior}};
        const TResultadoDoPlano r = CalcularPlano(p);
        // In date order: 100 h (8 days, concluded: + 2), 350 h (29, so 21),
        // 360 h (30, so 1); work 2 (0) and 4 (1).
        QCOMPARE(r.Remicoes.size(), std::size_t{5});
        QCOMPARE(r.Remicoes[4].Dias, std::int64_t{8});
        QCOMPARE(r.Remicoes[4].Acrescimo, std::int64_t{2});
        QCOMPARE(r.Remicoes[0].Dias, std::int64_t{21});
        QCOMPARE(r.Remicoes[0].Acrescimo, std::int64_t{0});
        QCOMPARE(r.Remicoes[1].Dias, std::int64_t{1});
        QCOMPARE(r.Remicoes[2].Dias, std::int64_t{0});
        QCOMPARE(r.Remicoes[3].Dias, std::int64_t{1});
        QCOMPARE(r.RemicaoTotal, std::int64_t{33});
    }

    void recusas_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QString>("erro");
        const QString soma =
            "A soma das penas ultrapassou o limite da calculadora (1000 anos); confira as penas digitadas.";
        QTest::newRow("soma de 1000 anos")
            << Plano(D(1, 1, 2020), {C(T(500, 0, 0), F(1, 6)), C(T(499, 11, 29), F(1, 6)), C(T(0, 0, 1), F(1, 6))})
            << soma;
        QTest::newRow("1000 anos com dias a transportar")
            << Plano(D(1, 1, 2020), {C(T(999, 12, 30), F(1, 6)), C(T(0, 0, 1), F(1, 6))}) << soma;
        QTest::newRow("999a11m29d cabe") << Plano(D(1, 1, 2020), {C(T(500, 0, 0), F(1, 6)), C(T(499, 11, 29), F(1, 6))})
                                         << "";

        TPlano interrupcao = Plano(D(1, 1, 2020), {C(T(1, 0, 0), F(1, 6))});
        interrupcao.Interrupcao = T(999, 0, 0);
        interrupcao.PeriodosDeInterrupcao = {{D(1, 1, 2020), D(31, 12, 2020)}};  // 11 m 31 d: 361 days
        QTest::newRow("interrupcao de 1000 anos")
            << interrupcao
            << "O tempo de interrupção com os seus períodos ultrapassou o limite da calculadora (1000 anos).";
        interrupcao.PeriodosDeInterrupcao = {{D(1, 1, 2020), D(29, 12, 2020)}};  // 359 days
        QTest::newRow("interrupcao de 999a11m29d cabe") << interrupcao << "";

        TPlano invertido = Plano(D(1, 1, 2020), {C(T(1, 0, 0), F(1, 6))});
        invertido.PeriodosDeDetracao = {{D(2, 1, 2020), D(1, 1, 2020)}};
        QTest::newRow("periodo de detracao invertido")
            << invertido << "Um período de detração termina antes de começar.";
    }
    void recusas() {
        QFETCH(TPlano, plano);
        QFETCH(QString, erro);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(QString::fromStdString(r.Erro), erro);
        if (!erro.isEmpty()) {
            QCOMPARE(Linhas(r), QStringList(12, QString::fromUtf8("—")));
            // The message leads the results in the text for a petition.
            const std::string texto = TextoDoPlano(plano, r, "", "");
            QVERIFY(texto.find("Resultados:\n" + erro.toStdString() + "\n") != std::string::npos);
        }
        const std::string falha = teste::ConferirPlano(plano, r);
        QVERIFY2(falha.empty(), falha.c_str());
    }

    // The sentences of "Como foi contado" name the defaults actually taken.
    void como_foi_contado_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QString>("proxima");
        TPlano comum = Plano(D(1, 1, 2020), {C(T(6, 0, 0), F(1, 6)), C(T(4, 0, 0), F(2, 5))});
        QTest::newRow("padrao")
            << comum
            << "Próxima progressão: a pena remanescente é a pena total menos a pena cumprida na data-base (2 a, 7 m, 6 "
               "d, o calendário do início à véspera, com a detração e os dias remidos), descontada primeiro da "
               "condenação de fração mais alta; o requisito conta-se da data-base (07/08/2022, o dia seguinte ao da progressão), "
               "que é o primeiro dia, sem interrupção.";
        TPlano jaCumprido = comum;
        jaCumprido.Detracao = 1000;
        jaCumprido.Ordem = TOrdemDeDesconto::Proporcional;
        QTest::newRow("requisito cumprido no inicio")
            << jaCumprido
            << "Próxima progressão: a pena remanescente é a pena total menos a pena cumprida na data-base (2 a, 9 m, "
               "10 d, o calendário do início à véspera, com a detração e os dias remidos), descontada em proporção "
               "em todas as condenações; o requisito conta-se da data-base (01/01/2020, o início do cumprimento, pois o requisito da "
               "progressão já estava cumprido), que é o primeiro dia, sem interrupção.";
        TPlano digitado = jaCumprido;
        digitado.DataBase = D(1, 1, 2021);
        digitado.CumpridaNaDataBase = T(1, 0, 0);
        QTest::newRow("digitados")
            << digitado
            << "Próxima progressão: a pena remanescente é a pena total menos a pena cumprida na data-base (1 a, "
               "digitada), descontada em proporção em todas as condenações; o requisito conta-se da data-base "
               "(01/01/2021, digitada), que é "
               "o primeiro dia, sem interrupção.";
    }
    void como_foi_contado() {
        QFETCH(TPlano, plano);
        QFETCH(QString, proxima);
        const auto frases = ComoFoiContado(plano, CalcularPlano(plano));
        QCOMPARE(frases.size(), std::size_t{4});
        QCOMPARE(QString::fromStdString(frases[2]), proxima);
    }

    // Each choice about the execution over time is stated with its source,
    // and only where the plan made it: the sentence that starts with the
    // topic, or none when "frase" is empty.
    void como_foi_contado_execucao_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QString>("tema");
        QTest::addColumn<QString>("frase");
        const TPlano oito = Plano(D(1, 1, 2020), {C(T(8, 0, 0), F(1, 6), L(1, 3))});
        const QString regime = "Regime inicial";
        QTest::newRow("cadeia comum") << oito << regime << "";
        TPlano semiaberto = oito;
        semiaberto.RegimeInicial = TRegime::Semiaberto;
        QTest::newRow("semiaberto") << semiaberto << regime
                                    << "Regime inicial semiaberto: cada progressão seguinte conta-se do dia seguinte "
                                       "ao da anterior (Código Penal, art. 10: nenhum dia conta duas vezes).";

        const QString remicao = "Remição";
        TPlano trabalho = oito;
        trabalho.Remicoes = {{TTipoDeRemicao::Trabalho, 100, D(1, 6, 2020), TNivel::Nenhum}};
        trabalho.Remidos = 4;
        QTest::newRow("remicao sem exame")
            << trabalho << remicao
            << "Remição (Lei de Execução Penal, arts. 126 a 128; Resolução CNJ 391/2021): 37 dias; trabalho, 1 dia "
               "por 3 trabalhados, e estudo, 1 dia por 12 horas, divididos sobre os totais acumulados em ordem de "
               "data; um terço a mais pelo nível concluído (art. 126, § 5º); leitura, 4 dias por obra, até 12 obras "
               "em 12 meses; cada linha conta da data em que foi declarada (art. 128).";
        TPlano exame = trabalho;
        exame.Remicoes.push_back({TTipoDeRemicao::Exame, 0, D(1, 7, 2020), TNivel::Medio});
        // 1200 hours: 100 days and a third more.
        QTest::newRow("remicao com exame")
            << exame << remicao
            << "Remição (Lei de Execução Penal, arts. 126 a 128; Resolução CNJ 391/2021): 170 dias; trabalho, 1 dia "
               "por 3 trabalhados, e estudo, 1 dia por 12 horas, divididos sobre os totais acumulados em ordem de "
               "data; um terço a mais pelo nível concluído (art. 126, § 5º); aprovação no ENCCEJA ou no ENEM, as "
               "horas da Resolução (ensino fundamental, 1.600 horas; médio, 1.200 horas), com o terço a mais; "
               "leitura, 4 dias por obra, até 12 obras em 12 meses; cada linha conta da data em que foi declarada "
               "(art. 128).";
        QTest::newRow("so dias remidos sem data") << Plano(D(1, 1, 2020), {C(T(8, 0, 0), F(1, 6))}) << remicao << "";

        // The credits that came off each "a cumprir", by date; without dated
        // rows the sentence is as it always was.
        const QString requisito = "Progressão e livramento";
        TPlano datada = oito;
        datada.Remicoes = {{TTipoDeRemicao::Trabalho, 120, D(1, 6, 2020), TNivel::Nenhum}};
        QTest::newRow("remicao datada")
            << datada << requisito
            << "Progressão e livramento: o requisito é a soma da fração de cada condenação sobre a sua própria pena; "
               "a detração (0 dias) e a remição até a data contam como pena cumprida e saem do requisito; a data "
               "conta-se do início do cumprimento, com o tempo de interrupção.";
        TPlano semDatas = oito;
        semDatas.Remidos = 7;
        QTest::newRow("so dias sem data, frase de sempre")
            << semDatas << requisito
            << "Progressão e livramento: o requisito é a soma da fração de cada condenação sobre a sua própria pena; "
               "a detração (0 dias) e os dias remidos (7) contam como pena cumprida e saem do requisito; a data "
               "conta-se do início do cumprimento, com o tempo de interrupção.";

        TPlano falta = oito;
        falta.Faltas = {{D(1, 3, 2021), 0, {}}};
        QTest::newRow("falta") << falta << "Falta grave"
                               << "Falta grave (Lei de Execução Penal, arts. 112, § 6º, 118 e 127; Súmulas 534 e "
                                  "441 do STJ): a falta recomeça a contagem da progressão em curso no seu dia, sobre "
                                  "o que resta da pena; com regressão, a cadeia recomeça no regime regredido; o "
                                  "livramento não recomeça, mas os dias revogados deixam de contar e ele não vem "
                                  "antes de um ano da última falta anterior (Código Penal, art. 83, III, b); a "
                                  "revogação não passa de um terço dos dias remidos antes da falta e ainda não "
                                  "revogados.";

        // 30 a and 20 a: 50 years.
        const QString limite = "Limite do art. 75";
        TPlano cinquenta = Plano(D(1, 1, 2020), {C(T(30, 0, 0), F(1, 6), L(1, 2)), C(T(20, 0, 0), F(1, 6), L(1, 2))});
        cinquenta.Limite = TLimite::Trinta;
        QTest::newRow("limite aplicado")
            << cinquenta << limite
            << "Limite do art. 75 do Código Penal: 30 anos, escolhido por quem fez o cálculo; o término é a data em "
               "que a pena cumprida alcança o limite; as frações contam-se sobre a pena total (Súmula 715 do STF), "
               "e a progressão ou o livramento depois desse término vêm marcados.";
        cinquenta.Limite = TLimite::Nenhum;
        QTest::newRow("nenhum limite") << cinquenta << limite
                                       << "Limite do art. 75 do Código Penal: nenhum, escolhido por quem fez o cálculo.";
        cinquenta.Limite = TLimite::NaoEscolhido;
        QTest::newRow("limite nao escolhido")
            << cinquenta << limite
            << "Limite do art. 75 do Código Penal (30 anos para fatos anteriores a 23/01/2020, 40 anos depois): não "
               "escolhido; o término é o da pena inteira.";
        // Exactly 30 years (10800 days) does not pass the limit.
        TPlano trinta = Plano(D(1, 1, 2020), {C(T(29, 11, 29), F(1, 6)), C(T(0, 0, 1), F(1, 6))});
        QTest::newRow("30 anos sem limite escolhido") << trinta << limite << "";
        trinta.Limite = TLimite::Trinta;
        QTest::newRow("30 anos com o limite de 30")
            << trinta << limite
            << "Limite do art. 75 do Código Penal: 30 anos, escolhido por quem fez o cálculo; a pena total não passa "
               "dele.";
        TPlano quarenta = cinquenta;
        quarenta.Condenacoes[1].Pena = T(5, 0, 0);
        quarenta.Limite = TLimite::Quarenta;
        QTest::newRow("35 anos com o limite de 40")
            << quarenta << limite
            << "Limite do art. 75 do Código Penal: 40 anos, escolhido por quem fez o cálculo; a pena total não passa "
               "dele.";
    }
    void como_foi_contado_execucao() {
        QFETCH(TPlano, plano);
        QFETCH(QString, tema);
        QFETCH(QString, frase);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(QString::fromStdString(r.Erro), QString());
        QStringList achadas;
        for (const std::string& f : ComoFoiContado(plano, r))
            if (QString::fromStdString(f).startsWith(tema)) achadas << QString::fromStdString(f);
        QCOMPARE(achadas, frase.isEmpty() ? QStringList() : QStringList{frase});
    }

    void texto_do_plano() {
        TPlano p = Plano(D(1, 1, 2020), {C(T(6, 0, 0), F(1, 6), L(1, 3)), C(T(4, 0, 0), Pct(40, 2, 5), kVedado)});
        p.Condenacoes[1].Descricao = "art. 33";
        p.PeriodosDeDetracao = {{D(1, 1, 2019), D(31, 1, 2019)}};
        const std::string t = TextoDoPlano(p, CalcularPlano(p), "Fulano", "");
        QVERIFY(t.starts_with("Várias condenações\nNome: Fulano\n\nCondenações:\n"));
        QVERIFY(t.find("Processo:") == std::string::npos);
        QVERIFY(t.find("1. Pena 6 a; progressão 1/6: 1 a; livramento 1/3: 2 a; remanescente ") != std::string::npos);
        QVERIFY(t.find("2. Pena 4 a; progressão 40 %: 1 a, 7 m, 6 d; livramento vedado; remanescente ") !=
                std::string::npos);
        QVERIFY(t.find(" (art. 33)\n") != std::string::npos);
        // Values in one column, 32 characters (not bytes) from the margin.
        QVERIFY(t.find("\nDetração" + std::string(24, ' ') + "31 dias (01/01/2019 a 31/01/2019 (31 d))\n") !=
                std::string::npos);
        QVERIFY(t.find("\nData do livramento" + std::string(14, ' ') + "vedado\n") != std::string::npos);

        // The typed total beside the periods, singular and plural.
        p.Detracao = 1;
        p.Interrupcao = T(0, 1, 5);
        p.PeriodosDeInterrupcao = {{D(1, 1, 2021), D(30, 6, 2021)}};
        const std::string u = TextoDoPlano(p, CalcularPlano(p), "", "0001");
        QVERIFY(u.find("\nDetração" + std::string(24, ' ') +
                       "32 dias (1 dia digitado; 01/01/2019 a 31/01/2019 (31 d))\n") != std::string::npos);
        QVERIFY(u.find("\nTempo de interrupção" + std::string(12, ' ') +
                       "7 m, 5 d (1 m, 5 d digitado; 01/01/2021 a 30/06/2021 (5 m, 30 d))\n") != std::string::npos);
        p.Detracao = 2;
        QVERIFY(TextoDoPlano(p, CalcularPlano(p), "", "").find("(2 dias digitados; ") != std::string::npos);
    }

    // The rules over random plans of up to 30 convictions, each counted
    // again by the closed forms; a fixed seed, so a failure repeats.
    void planos_aleatorios() {
        std::mt19937 g(20261214);
        auto ate = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n + 1)); };
        auto data = [&](int de, int ate_) {
            const sys_days a{D(1, 1, de)}, b{D(31, 12, ate_)};
            return year_month_day{a + days{static_cast<int>(g() % static_cast<unsigned>((b - a).count() + 1))}};
        };
        auto periodo = [&] {
            const year_month_day a = data(1990, 2030);
            return TPeriodoDeDatas{a, year_month_day{sys_days{a} + days{ate(ate(1) ? 400 : 4000)}}};
        };
        int semDescontos = 0, proporcionais = 0, comErro = 0;
        for (int k = 0; k < 20000; ++k) {
            TPlano p;
            const int n = ate(2) ? 1 + ate(4) : 1 + ate(29);
            const bool grandes = ate(9) == 0;
            for (int i = 0; i < n; ++i) {
                TCondenacao c;
                do c.Pena = grandes ? T(ate(999), ate(12), ate(30)) : T(ate(ate(1) ? 8 : 40), ate(12), ate(30));
                while (EhZero(c.Pena));
                auto fracao = [&] {
                    if (ate(2) == 0) return FracaoDePorcentagem(1 + ate(98));
                    const int d = 2 + ate(98);
                    return F(1 + ate(d - 2), d);
                };
                if (ate(30) != 0) c.Progressao = fracao();
                const int l = ate(9);
                if (l == 0) c.Livramento.Tipo = TTipoDeLivramento::Vedado;
                if (l > 1) c.Livramento = {TTipoDeLivramento::Fracao, fracao()};
                p.Condenacoes.push_back(c);
            }
            const bool extremo = ate(19) == 0;
            p.DataInicio = extremo ? data(9900, 9999) : data(1950, 2100);
            if (ate(3) != 0) {
                if (ate(1)) p.Detracao = ate(ate(1) ? 400 : 9000);
                if (ate(1)) p.Remidos = ate(ate(1) ? 300 : 3000);
                for (int i = ate(2); i > 0; --i) p.PeriodosDeDetracao.push_back(periodo());
                if (ate(1)) p.Interrupcao = T(ate(3), ate(99), ate(99));
                for (int i = ate(2); i > 0; --i) p.PeriodosDeInterrupcao.push_back(periodo());
                if (ate(60) == 0) {
                    const TPeriodoDeDatas q = periodo();
                    p.PeriodosDeDetracao.push_back({q.Fim, q.Inicio});
                }
            }
            p.Ordem = ate(1) ? TOrdemDeDesconto::Proporcional : TOrdemDeDesconto::FracaoMaisAlta;
            if (ate(4) == 0) p.DataBase = data(1950, 2100);
            if (ate(4) == 0) p.CumpridaNaDataBase = T(ate(ate(1) ? 20 : 300), ate(12), ate(30));
            // The execution over time: regimes, remission rows, faults with
            // and without regression or revocation, the limit.
            if (!extremo && ate(2) == 0) {
                if (ate(3) == 0) p.RegimeInicial = static_cast<TRegime>(ate(2));
                if (ate(4) == 0) p.Limite = static_cast<TLimite>(ate(3));
                for (int i = ate(4); i > 0; --i) {
                    TRemicao x;
                    x.Tipo = static_cast<TTipoDeRemicao>(ate(4));
                    x.Quantidade = x.Tipo == TTipoDeRemicao::Leitura ? 1 + ate(2) : ate(500);
                    x.Data = year_month_day{sys_days{p.DataInicio} + days{ate(3000) - 300}};
                    x.Nivel = x.Tipo == TTipoDeRemicao::Exame ? static_cast<TNivel>(1 + ate(1))
                                                              : static_cast<TNivel>(ate(2) ? 0 : 1 + ate(2));
                    p.Remicoes.push_back(x);
                }
                for (int i = ate(3); i > 0; --i) {
                    TFalta f;
                    f.Data = year_month_day{sys_days{p.DataInicio} + days{ate(3000)}};
                    if (ate(3) == 0) f.Revogados = ate(20);
                    if (ate(2) == 0) f.Regressao = static_cast<TRegime>(ate(1));
                    p.Faltas.push_back(f);
                }
            }

            TResultadoDoPlano r;
            try {
                r = CalcularPlano(p);
                (void)TextoDoPlano(p, r, "Nome", "0001");
            } catch (const std::exception& e) {
                QFAIL(qPrintable(QStringLiteral("plano %1: %2").arg(k).arg(e.what())));
            }
            const std::string falha = teste::ConferirPlano(p, r);
            if (!falha.empty())
                QFAIL(qPrintable(QStringLiteral("plano %1: %2").arg(k).arg(QString::fromStdString(falha))));
            semDescontos += r.Erro.empty() && r.TempoCumprido == 0 && DuracaoEmDias(r.InterrupcaoTotal.Tempo) == 0;
            proporcionais += r.Erro.empty() && p.Ordem == TOrdemDeDesconto::Proporcional;
            comErro += !r.Erro.empty();
        }
        // Every branch the rules speak of was reached.
        QVERIFY(semDescontos > 2000);
        QVERIFY(proporcionais > 5000);
        QVERIFY(comErro > 100);
    }
};

QTEST_APPLESS_MAIN(TestePlano)
#include "tst_plano.moc"
