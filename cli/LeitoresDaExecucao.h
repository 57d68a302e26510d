#pragma once

// What the command line and the roster read of the execution over time
// beyond the words core/entrada reads for every front end: the regime a
// fault regressed to, a course's level that may be none, an exam's level,
// and the kind of a roster's event row, which may be a fault.

#include <optional>
#include <string_view>

#include "core/entrada.h"
#include "core/eventos.h"
#include "core/plano.h"

namespace crono::cli {

// semiaberto or fechado; empty for a fault that brought no regression.
Lido<std::optional<TRegime>> LerRegressao(std::string_view texto);
// The level a course concluded; empty when it concluded none.
Lido<TNivel> LerNivelDoCurso(std::string_view texto);
// The level an exam (ENCCEJA, ENEM) certified: fundamental or medio.
Lido<TNivel> LerNivelDoExame(std::string_view texto);

// What an event row of a roster is, by the word of its kind's option
// (core/eventos.h): a row of remission of that type, or a fault; the rest
// of the row is read into it.
Lido<TEvento> LerEvento(std::string_view texto);

}  // namespace crono::cli
