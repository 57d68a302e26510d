#pragma once

// The execution over time, inside the plan's computation: remission worked
// out, the time served on a day, and the first day a requirement is met while
// credits and revocations arrive on their dates. Used by plano.cpp and
// plano_cadeia.cpp only.

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/plano.h"

namespace crono::execucao {

using Dia = std::chrono::sys_days;

// An entry of the timeline: remitted days (+) or revoked days (-) from a day on.
struct TLancamento {
    Dia Data;
    std::int64_t Dias = 0;
};

// Each row of remission in days, in the plan's order, and their sum with the
// undated days; "" or why a row is refused.
std::string CalcularRemicoes(const TPlano& plano, std::vector<TRemicaoCalculada>& linhas, std::int64_t& total);

// The day one year after d, the same day of the month (29/02 gives 01/03).
Dia UmAnoDepois(std::chrono::year_month_day d);

// Where the search of a requirement stands for a given sum of credits.
struct TAlvo {
    enum { Cumprido, Dia, Fora } Tipo = Fora;
    crono::execucao::Dia Data{};
};

// The first day X from desde on for which alvo(credits on X) is met on or
// before X, the credits on X being creditos plus the events dated from
// after desde to X. Events must be in date order; those dated on or before
// desde are already in creditos. Cumprido on desde itself when the first
// target is; Fora when the day falls outside years 1 to 9999.
template <class FAlvo>
TAlvo PrimeiroDia(Dia desde, std::int64_t creditos, const std::vector<TLancamento>& eventos, FAlvo alvo) {
    // Before the first event nothing bounds the day: an end moved back by
    // the credits may fall before the start, as the main window's does.
    Dia inicioDoTrecho = Dia::min();
    bool primeiro = true;
    for (const TLancamento& e : eventos) {
        if (e.Data <= desde) continue;
        const TAlvo a = alvo(creditos);
        if (a.Tipo == TAlvo::Cumprido) return primeiro ? a : TAlvo{TAlvo::Dia, inicioDoTrecho};
        if (a.Tipo == TAlvo::Dia) {
            const Dia x = std::max(a.Data, inicioDoTrecho);
            if (x < e.Data) return {TAlvo::Dia, x};
        }
        creditos += e.Dias;
        inicioDoTrecho = e.Data;
        primeiro = false;
    }
    const TAlvo a = alvo(creditos);
    if (a.Tipo == TAlvo::Cumprido) return primeiro ? a : TAlvo{TAlvo::Dia, inicioDoTrecho};
    if (a.Tipo == TAlvo::Dia) return {TAlvo::Dia, std::max(a.Data, inicioDoTrecho)};
    return a;
}

}  // namespace crono::execucao
