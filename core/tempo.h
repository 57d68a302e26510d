#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace crono {

// A term of whole years, months and days, with months of 30 days and years of
// 12 months. A zero term means "no value" everywhere in the program.
struct TTempo {
    std::int32_t Anos = 0, Meses = 0, Dias = 0;
    friend bool operator==(const TTempo&, const TTempo&) = default;
};

struct TFracao {
    std::int32_t Numerador, Denominador;
    friend bool operator==(const TFracao&, const TFracao&) = default;
};

inline constexpr std::int32_t LIMITE_ANOS = 1000;

// Raised when a fraction far above one builds a term whose fields no longer
// fit in 32 bits: the caller keeps its last good value.
inline constexpr const char* MENSAGEM_EXCESSO =
    "O valor resultante é grande demais para a calculadora. A operação não será concluída.";

bool EhZero(const TTempo& t);
// 360 x years + 30 x months + days; wide enough for any 32-bit fields.
std::int64_t DuracaoEmDias(const TTempo& t);
// The one normal-form term of a non-negative length in days; throws
// std::overflow_error (MENSAGEM_EXCESSO) when its years do not fit in 32 bits.
TTempo TempoDeDias(std::int64_t dias);

// Carried sum; empty when its years reach LIMITE_ANOS. Negative fields (never
// produced by the calculator) that sum below 32 bits throw std::overflow_error.
std::optional<TTempo> SomarTempos(const TTempo& a, const TTempo& b);
// a - b with borrows; zero when negative. Nothing is carried upward.
TTempo SubtrairTempos(const TTempo& a, const TTempo& b);
// n/d of t truncated to whole days (n >= 0, d >= 1, fields of t >= 0);
// throws std::invalid_argument outside that domain and std::overflow_error
// (MENSAGEM_EXCESSO) when the result does not fit in 32-bit fields.
TTempo FracaoDeTempo(const TTempo& t, std::int32_t n, std::int32_t d);
// "1 a, 2 m, 3 d" with zero fields left out; UTF-8.
std::string FormatarTempo(const TTempo& t);

}  // namespace crono
