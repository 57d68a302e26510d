#include "core/tempo.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace crono {

namespace {

// Fields are widened before any arithmetic: a sentence built up by repeated
// increases can hold years near the 32-bit limit, and the products and sums
// below must not wrap.
struct Largo {
    std::int64_t anos, meses, dias;
};

bool Cabe(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

TTempo Estreitar(const Largo& l) {
    if (!Cabe(l.anos) || !Cabe(l.meses) || !Cabe(l.dias)) throw std::overflow_error(MENSAGEM_EXCESSO);
    return {static_cast<std::int32_t>(l.anos), static_cast<std::int32_t>(l.meses), static_cast<std::int32_t>(l.dias)};
}

// "While x >= unidade: subtract unidade, add one above", done in one step so
// that huge fields do not loop for billions of turns. A value below the unit
// (negative included) is left alone, exactly as the loop would leave it.
void Transportar(std::int64_t& x, std::int64_t& acima, std::int64_t unidade) {
    if (x >= unidade) {
        acima += x / unidade;
        x %= unidade;
    }
}

// "While x < 0: add unidade, take one from above", in one step.
void Emprestar(std::int64_t& x, std::int64_t& acima, std::int64_t unidade) {
    if (x < 0) {
        const std::int64_t vezes = (-x + unidade - 1) / unidade;
        x += vezes * unidade;
        acima -= vezes;
    }
}

}  // namespace

bool EhZero(const TTempo& t) {
    return t.Anos == 0 && t.Meses == 0 && t.Dias == 0;
}

std::int64_t DuracaoEmDias(const TTempo& t) {
    return 360 * static_cast<std::int64_t>(t.Anos) + 30 * static_cast<std::int64_t>(t.Meses) + t.Dias;
}

TTempo TempoDeDias(std::int64_t dias) {
    if (dias < 0) throw std::invalid_argument("TempoDeDias: negative length");
    return Estreitar({dias / 360, dias % 360 / 30, dias % 30});
}

std::optional<TTempo> SomarTempos(const TTempo& a, const TTempo& b) {
    Largo s{std::int64_t{a.Anos} + b.Anos, std::int64_t{a.Meses} + b.Meses, std::int64_t{a.Dias} + b.Dias};
    // Days first, so that months gained from the days take part in the month carry.
    Transportar(s.dias, s.meses, 30);
    Transportar(s.meses, s.anos, 12);
    if (s.anos >= LIMITE_ANOS) return std::nullopt;
    return Estreitar(s);
}

TTempo SubtrairTempos(const TTempo& a, const TTempo& b) {
    Largo r{std::int64_t{a.Anos} - b.Anos, std::int64_t{a.Meses} - b.Meses, std::int64_t{a.Dias} - b.Dias};
    Emprestar(r.dias, r.meses, 30);
    Emprestar(r.meses, r.anos, 12);
    if (r.anos < 0) return {};
    return Estreitar(r);
}

TTempo FracaoDeTempo(const TTempo& t, std::int32_t n, std::int32_t d) {
    if (n < 0 || d < 1 || t.Anos < 0 || t.Meses < 0 || t.Dias < 0)
        throw std::invalid_argument("FracaoDeTempo: argument out of domain");
    std::int64_t y = std::int64_t{t.Anos} * n;
    std::int64_t m = std::int64_t{t.Meses} * n;
    std::int64_t e = std::int64_t{t.Dias} * n;
    Transportar(e, m, 30);
    Transportar(m, y, 12);
    // Long division, each remainder carried down into the next smaller unit;
    // the last remainder (less than one day) is dropped.
    const std::int64_t anos = y / d;
    m += 12 * (y % d);
    const std::int64_t meses = m / d;
    e += 30 * (m % d);
    const std::int64_t dias = e / d;
    return Estreitar({anos, meses, dias});
}

std::string FormatarTempo(const TTempo& t) {
    // Built in place: a spreadsheet of many thousand cases formats seven of
    // these per row.
    char texto[64];
    char* p = texto;
    auto parte = [&](std::int32_t valor, char unidade) {
        if (valor <= 0) return;
        if (p != texto) {
            *p++ = ',';
            *p++ = ' ';
        }
        p = std::to_chars(p, texto + sizeof texto, valor).ptr;
        *p++ = ' ';
        *p++ = unidade;
    };
    parte(t.Anos, 'a');
    parte(t.Meses, 'm');
    parte(t.Dias, 'd');
    return std::string(texto, p);
}

}  // namespace crono
