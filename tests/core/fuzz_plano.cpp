// libFuzzer target for the plan of several convictions and the readers of
// its fields: any plan of up to 30 convictions must compute without a throw
// and satisfy every rule that plano_invariantes.h counts again; any text
// must be read or refused, and what is read must be within its limits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/entrada.h"
#include "core/plano.h"
#include "plano_invariantes.h"

using namespace crono;
using namespace std::chrono;

namespace {

struct Leitor {
    const std::uint8_t* dados;
    std::size_t tamanho;
    // Reads up to four bytes into a zeroed value; near the end it uses whatever bytes remain, and
    // once none remain it gives 0 without moving.
    std::uint32_t Numero() {
        std::uint32_t v = 0;
        const std::size_t n = tamanho < sizeof v ? tamanho : sizeof v;
        std::memcpy(&v, dados, n);
        dados += n;
        tamanho -= n;
        return v;
    }
    // Gives 0 once the input is used up, so even a short input builds a whole plan.
    std::uint8_t Byte() {
        if (tamanho == 0) return 0;
        --tamanho;
        return *dados++;
    }
    // 0 to n, small values most of the time.
    std::int32_t Ate(std::uint32_t n) {
        // In one case out of four (low two bits zero) the full range 0 to n is used; otherwise it
        // is capped at 40. For n = 5000 and v = 9: 9 & 3 = 1, 9 >> 2 = 2, 2 % 41 = 2.
        const std::uint32_t v = Numero();
        return static_cast<std::int32_t>((v & 3) == 0 ? (v >> 2) % (n + 1) : (v >> 2) % (n < 40 ? n + 1 : 41));
    }
    year_month_day Data() {
        // 3652059 is the number of days from 1 January of year 1 to 31 December 9999, so every
        // date falls in years 1 to 9999.
        return year_month_day{sys_days{year_month_day{year{1}, month{1}, day{1}}} + days{Numero() % 3652059}};
    }
    TFracaoEscolhida Fracao() {
        // An odd byte gives a percentage from 1 to 99. Otherwise the denominator runs from 2 to
        // 100 and the numerator from 1 to d - 1, so it stays below the denominator.
        if (Byte() & 1) return FracaoDePorcentagem(1 + Ate(98));
        const std::int32_t d = 2 + Ate(98);
        return {{1 + Ate(static_cast<std::uint32_t>(d - 2)), d}, 0};
    }
    TTempo Tempo(std::uint32_t anos, std::uint32_t meses, std::uint32_t dias) {
        return {Ate(anos), Ate(meses), Ate(dias)};
    }
    TPeriodoDeDatas Periodo() {
        const year_month_day a = Data(), b = Data();
        // Mostly in order; now and then reversed, which must be refused.
        if ((Byte() & 15) == 0 || sys_days{a} <= sys_days{b}) return {a, b};
        return {b, a};
    }
};

// The reason is printed before the abort, so the crash shows which rule failed.
void Exigir(bool ok, const std::string& falha) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", falha.c_str());
    std::abort();
}

// Each reader gets the same text, and only what it reads is checked.
void LerTextos(std::string_view t) {
    if (const auto f = LerFracaoDoPlano(t)) {
        const TFracao x = f.valor.Fracao;
        Exigir(x.Numerador >= 1 && x.Numerador < x.Denominador && x.Denominador <= 100, "fração fora dos limites");
        Exigir(f.valor.Porcentagem == 0 || FracaoDePorcentagem(f.valor.Porcentagem) == f.valor,
               "porcentagem que não é a sua fração");
    }
    if (const auto l = LerLivramento(t))
        Exigir(l.valor.Tipo != TTipoDeLivramento::NaoEscolhido, "livramento lido sem tipo");
    if (const auto d = LerDetracao(t)) Exigir(d.valor >= 0 && d.valor <= MAXIMO_DETRACAO, "detração fora dos limites");
    if (const auto p = LerPeriodo(t)) {
        Exigir(sys_days{p.valor.Inicio} <= sys_days{p.valor.Fim}, "período lido ao contrário");
        Exigir(teste::NoCalendario(p.valor.Inicio) && teste::NoCalendario(p.valor.Fim), "período fora do calendário");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    Leitor l{dados, tamanho};
    TPlano p;
    const std::uint8_t forma = l.Byte();
    // From 0 to 30 convictions.
    const std::size_t n = l.Byte() % 31;
    for (std::size_t i = 0; i < n; ++i) {
        TCondenacao c;
        c.Pena = l.Tempo(999, 12, 30);
        if (EhZero(c.Pena)) c.Pena.Dias = 1;
        const std::uint8_t escolhas = l.Byte();
        // Low three bits zero leave Progressao as built. The next three bits choose Livramento: 0
        // is vedado, 1 leaves it as built, and any other value is a fraction.
        if (escolhas % 8 != 0) c.Progressao = l.Fracao();
        if ((escolhas >> 3) % 8 == 0)
            c.Livramento.Tipo = TTipoDeLivramento::Vedado;
        else if ((escolhas >> 3) % 8 != 1)
            c.Livramento = {TTipoDeLivramento::Fracao, l.Fracao()};
        p.Condenacoes.push_back(c);
    }
    p.DataInicio = l.Data();
    // Bit 0 adds detraction, remissions and interruption, bit 5 picks the order, bit 6 a base date
    // and bit 7 the time served by it. The two period counts are 0 to 2, taken from the shifted
    // byte.
    if (forma & 1) {
        p.Detracao = l.Ate(MAXIMO_DETRACAO);
        p.Remidos = l.Ate(MAXIMO_REMIDOS);
        p.Interrupcao = l.Tempo(999, 99, 99);
    }
    for (int i = (forma >> 1) % 3; i > 0; --i) p.PeriodosDeDetracao.push_back(l.Periodo());
    for (int i = (forma >> 3) % 3; i > 0; --i) p.PeriodosDeInterrupcao.push_back(l.Periodo());
    p.Ordem = forma & 32 ? TOrdemDeDesconto::Proporcional : TOrdemDeDesconto::FracaoMaisAlta;
    if (forma & 64) p.DataBase = l.Data();
    if (forma & 128) p.CumpridaNaDataBase = l.Tempo(999, 12, 30);

    // The execution over time.
    const std::uint8_t eventos = l.Byte();
    // The regime takes the byte modulo 3, the limit its bits 2 and up modulo 4, and the numbers of
    // remissions and faults (0 to 3 each) its higher bits.
    p.RegimeInicial = static_cast<TRegime>(eventos % 3);
    p.Limite = static_cast<TLimite>((eventos >> 2) % 4);
    for (int i = (eventos >> 4) % 4; i > 0; --i) {
        TRemicao x;
        x.Tipo = static_cast<TTipoDeRemicao>(l.Byte() % 5);
        x.Quantidade = l.Ate(x.Tipo == TTipoDeRemicao::Leitura ? 13 : 5000);
        // Dates run from 400 days before the start to 20000 after it; a row whose date leaves
        // years 1 to 9999 is dropped, not added.
        x.Data = year_month_day{sys_days{p.DataInicio} + days{l.Ate(20000)} - days{l.Ate(400)}};
        x.Nivel = static_cast<TNivel>(l.Byte() % 4);
        if (teste::NoCalendario(x.Data)) p.Remicoes.push_back(x);
    }
    for (int i = (eventos >> 6) % 4; i > 0; --i) {
        TFalta f;
        f.Data = year_month_day{sys_days{p.DataInicio} + days{l.Ate(20000)}};
        f.Revogados = l.Ate(30);
        const std::uint8_t r = l.Byte() % 3;
        // r == 2 leaves Regressao as built.
        if (r < 2) f.Regressao = static_cast<TRegime>(r);
        if (teste::NoCalendario(f.Data)) p.Faltas.push_back(f);
    }

    try {
        const TResultadoDoPlano r = CalcularPlano(p);
        // An empty list means every rule held; the second call only builds the message.
        Exigir(teste::ConferirPlano(p, r).empty(), teste::ConferirPlano(p, r));
        (void)TextoDoPlano(p, r, "Nome", "Processo");
    } catch (const std::exception& e) {
        // Any exception is a failure: a plan of this kind must compute without throwing.
        Exigir(false, std::string("exceção: ") + e.what());
    }

    // The bytes left after the plan go to the text readers, so one input exercises both.
    LerTextos(std::string_view(reinterpret_cast<const char*>(l.dados), l.tamanho));
    return 0;
}
