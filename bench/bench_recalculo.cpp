// One full recomputation of the results: six fraction rows, seven dates and
// their texts, as every keystroke asks for.
#include <benchmark/benchmark.h>

#include "core/calendario.h"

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

void SomenteFracoes(benchmark::State& estado) {
    TLinhas linhas{};
    std::int32_t anos = 0;
    for (auto _ : estado) {
        CalcularFracoes({anos, 7, 19}, 45, false, {2, 3}, linhas);
        benchmark::DoNotOptimize(linhas.data());
        anos = (anos + 1) % 1000;
    }
}
BENCHMARK(SomenteFracoes);

}  // namespace

BENCHMARK_MAIN();
