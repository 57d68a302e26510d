// One full recomputation of the results: six fraction rows, seven dates and
// their texts, as every keystroke asks for.
#include <benchmark/benchmark.h>

#include "core/calendario.h"
#include "core/plano.h"
#include "core/recalculo.h"

using namespace crono;

namespace {

void Recalculo(benchmark::State& estado) {
    const TDadosExecucao dados{
        std::chrono::year_month_day{std::chrono::year{2021}, std::chrono::month{3}, std::chrono::day{17}},
        {0, 2, 11},
        45,
        true};
    TLinhas linhas{};
    std::array<std::string, NUMERO_LINHAS> textos;
    std::int32_t anos = 0;
    for (auto _ : estado) {
        const TTempo sentenca{anos, 7, 19};
        CalcularTabela(sentenca, {2, 3}, dados, '/', linhas, textos);
        benchmark::DoNotOptimize(textos.data());
        anos = (anos + 1) % 1000;
    }
}
BENCHMARK(Recalculo);

// As the window runs it: data read through a source, each row's texts made
// as it is handed back.
void RecalculoComoAJanela(benchmark::State& estado) {
    TExecucaoFixa fonte({std::chrono::year_month_day{std::chrono::year{2021}, std::chrono::month{3}, std::chrono::day{17}},
                         {0, 2, 11},
                         45,
                         false});
    TLinhas linhas{};
    std::array<std::string, NUMERO_LINHAS> fracoes, datas;
    std::int32_t anos = 0;
    for (auto _ : estado) {
        CalcularTabela(
            {anos, 7, 19}, {2, 3}, fonte, linhas,
            [&](int r, const TTempo& t) { fracoes[static_cast<std::size_t>(r)] = FormatarTempo(t); },
            [&](int r, const auto& d) { datas[static_cast<std::size_t>(r)] = d ? TextoData(*d, '/') : std::string(); });
        benchmark::DoNotOptimize(datas.data());
        anos = (anos + 1) % 1000;
    }
}
BENCHMARK(RecalculoComoAJanela);

// A plan of 30 convictions at mixed fractions and both kinds of parole, with
// detração and interruption periods and the next progression spread in
// proportion (the costlier order): what the plan window recomputes on every
// edit. Alone, and with the twelve result texts.
TPlano Plano30() {
    using std::chrono::year_month_day;
    auto data = [](int d, unsigned m, int a) {
        return year_month_day{std::chrono::year{a}, std::chrono::month{m}, std::chrono::day{static_cast<unsigned>(d)}};
    };
    TPlano p;
    p.DataInicio = data(17, 3, 2021);
    const TFracaoEscolhida fracoes[] = {{{1, 6}, 0},
                                        FracaoDePorcentagem(16),
                                        FracaoDePorcentagem(20),
                                        FracaoDePorcentagem(25),
                                        FracaoDePorcentagem(30),
                                        FracaoDePorcentagem(40),
                                        FracaoDePorcentagem(50),
                                        FracaoDePorcentagem(60),
                                        FracaoDePorcentagem(70),
                                        {{2, 5}, 0}};
    for (std::int32_t i = 0; i < 30; ++i) {
        TCondenacao c;
        c.Pena = {1 + i % 9, (i * 5) % 12, (i * 7) % 30};
        c.Progressao = fracoes[i % 10];
        c.Livramento = {TTipoDeLivramento::Fracao, i % 3 ? TFracaoEscolhida{{1, 3}, 0} : TFracaoEscolhida{{1, 2}, 0}};
        p.Condenacoes.push_back(c);
    }
    p.Detracao = 45;
    p.PeriodosDeDetracao = {{data(2, 1, 2020), data(14, 8, 2020)}, {data(1, 10, 2020), data(31, 1, 2021)}};
    p.Interrupcao = {0, 2, 11};
    p.PeriodosDeInterrupcao = {{data(5, 5, 2022), data(20, 7, 2022)}};
    p.Remidos = 120;
    p.Ordem = TOrdemDeDesconto::Proporcional;
    return p;
}

void Plano30Condenacoes(benchmark::State& estado) {
    TPlano p = Plano30();
    std::int32_t anos = 0;
    for (auto _ : estado) {
        p.Condenacoes[0].Pena.Anos = 1 + anos;
        TResultadoDoPlano r = CalcularPlano(p);
        benchmark::DoNotOptimize(r.DataProxima);
        anos = (anos + 1) % 20;
    }
}
BENCHMARK(Plano30Condenacoes);

void Plano30CondenacoesComTextos(benchmark::State& estado) {
    TPlano p = Plano30();
    std::int32_t anos = 0;
    for (auto _ : estado) {
        p.Condenacoes[0].Pena.Anos = 1 + anos;
        const auto linhas = LinhasDoResultado(CalcularPlano(p));
        benchmark::DoNotOptimize(linhas.data());
        anos = (anos + 1) % 20;
    }
}
BENCHMARK(Plano30CondenacoesComTextos);

}  // namespace

BENCHMARK_MAIN();
