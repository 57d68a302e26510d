// The plan's events as one list: in date order, on one day in the order of
// the kinds and then as entered; whether a plan has any; and a list put back
// into the plan's lists of its kinds.
#include <QTest>

#include "core/eventos.h"

using namespace crono;

Q_DECLARE_METATYPE(crono::TPlano)
Q_DECLARE_METATYPE(crono::TEventoDoPlano)

namespace {

std::chrono::year_month_day D(unsigned d, unsigned m, int a) {
    return std::chrono::year_month_day{std::chrono::year{a}, std::chrono::month{m}, std::chrono::day{d}};
}

TRemicao R(std::int32_t quantidade, std::chrono::year_month_day data) {
    return {TTipoDeRemicao::Trabalho, quantidade, data, TNivel::Nenhum};
}

TFalta F(std::chrono::year_month_day data, std::int32_t revogados = 0) {
    return {data, revogados, {}};
}

}  // namespace

class TesteEventos : public QObject {
    Q_OBJECT

private slots:
    void em_ordem_das_datas_data() {
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<std::vector<TEventoDoPlano>>("esperado");
        QTest::newRow("nenhum") << TPlano{} << std::vector<TEventoDoPlano>{};
        TPlano p;
        p.Remicoes = {R(30, D(1, 6, 2021)), R(60, D(1, 2, 2021))};
        p.Faltas = {F(D(1, 3, 2021))};
        QTest::newRow("datas misturadas") << p
                                          << std::vector<TEventoDoPlano>{{R(60, D(1, 2, 2021)), 1},
                                                                         {F(D(1, 3, 2021)), 0},
                                                                         {R(30, D(1, 6, 2021)), 0}};
        // On one day the remission is credited before the fault revokes.
        TPlano mesmoDia;
        mesmoDia.Faltas = {F(D(1, 3, 2021), 5)};
        mesmoDia.Remicoes = {R(30, D(1, 3, 2021)), R(12, D(1, 3, 2021))};
        QTest::newRow("no mesmo dia, remição antes da falta e na ordem digitada")
            << mesmoDia
            << std::vector<TEventoDoPlano>{
                   {R(30, D(1, 3, 2021)), 0}, {R(12, D(1, 3, 2021)), 1}, {F(D(1, 3, 2021), 5), 0}};
        TPlano faltas;
        faltas.Faltas = {F(D(2, 1, 2022)), F(D(1, 1, 2022), 3), F(D(2, 1, 2022), 1)};
        QTest::newRow("faltas, as do mesmo dia na ordem digitada")
            << faltas
            << std::vector<TEventoDoPlano>{
                   {F(D(1, 1, 2022), 3), 1}, {F(D(2, 1, 2022)), 0}, {F(D(2, 1, 2022), 1), 2}};
    }
    void em_ordem_das_datas() {
        QFETCH(TPlano, plano);
        QFETCH(std::vector<TEventoDoPlano>, esperado);
        const std::vector<TEventoDoPlano> eventos = EventosDoPlano(plano);
        QVERIFY(eventos == esperado);
        QCOMPARE(TemEventos(plano), !esperado.empty());
        // Each names its own row in the plan.
        for (const TEventoDoPlano& e : eventos)
            std::visit(Sobrecarga{[&](const TRemicao& x) { QCOMPARE(plano.Remicoes.at(e.Indice), x); },
                                  [&](const TFalta& f) { QCOMPARE(plano.Faltas.at(e.Indice), f); }},
                       e.Evento);
        // Put back, each kind keeps its order: the same plan.
        std::vector<TEvento> lista;
        for (const TEventoDoPlano& e : eventos) lista.push_back(e.Evento);
        TPlano devolvido = plano;
        devolvido.Remicoes.push_back(R(1, D(1, 1, 2000)));  // replaced, not added to
        PorEventosNoPlano(lista, devolvido);
        // Sorted by date the lists may differ from the order typed; by kind
        // and date they are the same rows.
        auto porData = [](auto v) {
            std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
                return std::chrono::sys_days{a.Data} < std::chrono::sys_days{b.Data};
            });
            return v;
        };
        QVERIFY(devolvido.Remicoes == porData(plano.Remicoes));
        QVERIFY(devolvido.Faltas == porData(plano.Faltas));
    }

    // The words of the kinds: every key, name and option once.
    void palavras_unicas() {
        QSet<QString> chaves, opcoes;
        ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T>) {
            chaves << TTipoDoEvento<T>::Palavras.Chave;
            for (const TOpcaoDoEvento& o : TTipoDoEvento<T>::Opcoes) {
                QVERIFY2(!opcoes.contains(o.Nome), o.Nome);
                opcoes << o.Nome;
            }
        });
        QCOMPARE(chaves.size(), qsizetype(PALAVRAS_DOS_EVENTOS.size()));
    }
};

QTEST_GUILESS_MAIN(TesteEventos)
#include "tst_eventos.moc"
