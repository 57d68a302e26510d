#pragma once

// The execution over time as the command line and the roster write it: the
// regime, the limit of art. 75, a row of remission and a fault, each read
// from its words and numbers, with the sentence that says why not.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/entrada.h"
#include "core/plano.h"

namespace crono::cli {

// fechado, semiaberto or aberto.
Lido<TRegime> LerRegime(std::string_view texto);
// The regime a fault regressed to: semiaberto or fechado; empty for none.
Lido<std::optional<TRegime>> LerRegressao(std::string_view texto);
// 30, 40 or nenhum.
Lido<TLimite> LerLimite(std::string_view texto);
// The level a course concluded (fundamental, medio, superior; empty for
// none), or, for an exam, the one it certified (fundamental or medio).
Lido<TNivel> LerNivel(std::string_view texto, bool exame);

// What a row of the roster's events is, or a row of remission's kind.
enum class TEvento { Trabalho, Estudo, Exame, Leitura, Remidos, Falta };
Lido<TEvento> LerEvento(std::string_view texto);
TTipoDeRemicao TipoDaRemicao(TEvento e);

// A whole number from minimo to MAXIMO_QUANTIDADE of what quais names
// ("dias trabalhados", "horas de estudo", ...).
inline constexpr std::int32_t MAXIMO_QUANTIDADE = 99999;
Lido<std::int32_t> LerQuantidade(std::string_view texto, std::int32_t minimo, const char* quais);
// What the quantity of an event counts, for its messages.
const char* QuantidadeDoEvento(TEvento e);

// "fechado", "30", "nenhum": the words the readers above take, for a case
// value written back in a message.
std::string TextoDoLimite(TLimite l);

}  // namespace crono::cli
