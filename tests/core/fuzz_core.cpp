// libFuzzer target for the arithmetic: any fields, any fractions, any dates.
// Nothing may trap, and wherever a closed form is stated it must hold.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/calendario.h"
#include "core/recalculo.h"
#include "core/tabela.h"
#include "core/tempo.h"

using namespace crono;
using namespace std::chrono;

namespace {

struct Leitor {
    const std::uint8_t* dados;
    std::size_t tamanho;
    std::int32_t Inteiro() {
        std::int32_t v = 0;
        const std::size_t n = tamanho < sizeof v ? tamanho : sizeof v;
        std::memcpy(&v, dados, n);
        dados += n;
        tamanho -= n;
        return v;
    }
    // Small values most of the time, so that the interesting range is hit.
    std::int32_t Campo() {
        const std::int32_t v = Inteiro();
        switch (static_cast<std::uint32_t>(v) % 4) {
            case 0:
                return v;
            case 1:
                return std::abs(v % 1000);
            case 2:
                return std::abs(v % 40);
            default:
                return std::abs(v % 100000);
        }
    }
    TTempo Tempo() { return {Campo(), Campo(), Campo()}; }
    year_month_day Data() {
        const std::uint32_t v = static_cast<std::uint32_t>(Inteiro());
        return year_month_day{sys_days{year_month_day{year{1}, month{1}, day{1}}} + days{v % 3652059}};
    }
};

bool NaoNegativo(const TTempo& t) {
    return t.Anos >= 0 && t.Meses >= 0 && t.Dias >= 0;
}
__int128 Comprimento(const TTempo& t) {
    return static_cast<__int128>(DuracaoEmDias(t));
}
bool Normal(const TTempo& t, __int128 q) {
    return q >= 0 && t.Anos == q / 360 && t.Meses == q % 360 / 30 && t.Dias == q % 30;
}
void Exigir(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    Leitor l{dados, tamanho};
    const TTempo a = l.Tempo(), b = l.Tempo();
    const std::int32_t n = l.Campo(), d = l.Campo();
    const year_month_day inicio = l.Data(), outra = l.Data();

    // Sum: the carried normal form, refused from 1000 years on.
    try {
        const auto s = SomarTempos(a, b);
        if (NaoNegativo(a) && NaoNegativo(b)) {
            const __int128 total = Comprimento(a) + Comprimento(b);
            Exigir(s.has_value() == (total < 360 * static_cast<__int128>(LIMITE_ANOS)));
            if (s) Exigir(Normal(*s, total));
        }
    } catch (const std::overflow_error&) {
        Exigir(!NaoNegativo(a) || !NaoNegativo(b));  // only negative fields can sum below 32 bits
    }

    // Difference of a normal first term: the floored difference of lengths.
    try {
        const TTempo r = SubtrairTempos(a, b);
        const bool normal = NaoNegativo(a) && a.Meses < 12 && a.Dias < 30;
        if (normal && NaoNegativo(b)) {
            const __int128 q = Comprimento(a) - Comprimento(b);
            Exigir(Normal(r, q > 0 ? q : 0));
        }
    } catch (const std::overflow_error&) {
        Exigir(!NaoNegativo(b));  // only a negative subtrahend can outgrow 32 bits
    }

    // Fraction: floor(n L / d) days, or a clear refusal when that cannot be held.
    try {
        const TTempo f = FracaoDeTempo(a, n, d);
        Exigir(NaoNegativo(a) && n >= 0 && d >= 1);
        Exigir(Normal(f, static_cast<__int128>(n) * Comprimento(a) / d));
    } catch (const std::invalid_argument&) {
        Exigir(!(NaoNegativo(a) && n >= 0 && d >= 1));
    } catch (const std::overflow_error&) {
        Exigir(static_cast<__int128>(n) * Comprimento(a) / d / 360 > INT32_MAX);
    }
    (void)FormatarTempo(a);

    // Projection: the first day of the month reached, moved by D0 + d + id - 2.
    try {
        const year_month_day r = ProjetarData(inicio, a, b);
        Exigir(r.ok() && static_cast<int>(r.year()) >= 1 && static_cast<int>(r.year()) <= 9999);
        if (NaoNegativo(a) && NaoNegativo(b)) {
            const __int128 meses = (static_cast<__int128>(static_cast<int>(inicio.year())) + a.Anos + b.Anos) * 12 +
                                   (static_cast<unsigned>(inicio.month()) - 1) + a.Meses + b.Meses;
            Exigir(meses / 12 <= 10000);
            const year_month_day primeiro{year{static_cast<int>(meses / 12)},
                                          month{static_cast<unsigned>(meses % 12 + 1)}, day{1}};
            const __int128 desvio = static_cast<__int128>(static_cast<unsigned>(inicio.day())) + a.Dias + b.Dias - 2;
            Exigir(desvio < 4000000);
            Exigir(r == year_month_day{sys_days{primeiro} + days{static_cast<int>(desvio)}});
        }
    } catch (const ErroDeData&) {
    }

    // Period between two dates in order: the 30-day length of the fields + 1.
    const year_month_day p = sys_days{inicio} <= sys_days{outra} ? inicio : outra;
    const year_month_day q = sys_days{inicio} <= sys_days{outra} ? outra : inicio;
    const TTempo per = PeriodoEntreDatas(p, q);
    Exigir(per.Anos >= 0 && per.Meses >= 0 && per.Meses < 12 && per.Dias >= 0 && per.Dias <= 31);

    // The whole table: errors are the documented ones, nothing else.
    try {
        TLinhas linhas{};
        std::array<std::string, NUMERO_LINHAS> textos;
        const TFracao livre{1 + std::abs(n % 99), 1 + std::abs(d % 99)};
        CalcularTabela(a, livre, {inicio, b, l.Campo(), (n & 1) != 0}, '/', linhas, textos);
    } catch (const ErroDeData&) {
    } catch (const std::overflow_error&) {
    } catch (const std::invalid_argument&) {
        Exigir(!NaoNegativo(a));
    }
    return 0;
}
