#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/tempo.h"

namespace crono {

// Rows 1 to 5 of the table; row 6 is the configurable fraction.
inline constexpr std::array<TFracao, 5> FRACOES_FIXAS{{{1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}}};
inline constexpr TFracao FRACAO_LIVRE_INICIAL{2, 3};
inline constexpr int NUMERO_LINHAS = 7;  // row 0, the whole sentence, and six fractions

using TLinhas = std::array<TTempo, NUMERO_LINHAS>;

// One row of the table: n/d of the sentence, with the remitted days taken off
// the sentence before the fraction (remirAntes) or off the fraction after it.
TTempo CalcularFracao(const TTempo& sentenca, std::int32_t remidos, bool remirAntes, std::int32_t n, std::int32_t d);

// The fraction of row r (1 to 6).
TFracao FracaoDaLinha(int r, TFracao livre);

// "n/d" in decimal, as the captions show a fraction.
std::string TextoFracao(TFracao f);

}  // namespace crono
