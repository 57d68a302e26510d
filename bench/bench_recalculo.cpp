// One full recomputation of the results: six fraction rows, seven dates and
// their texts, as every keystroke asks for.
#include <benchmark/benchmark.h>

#include "core/calendario.h"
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

}  // namespace

BENCHMARK_MAIN();
