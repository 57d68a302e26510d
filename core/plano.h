#pragma once

// A plan of several convictions served together: the total, the progression
// and parole requirements summed conviction by conviction, the end date, and
// the next progression counted on what remains. Every term is counted as the
// calculator counts it (SomarTempos, FracaoDeTempo) and every date is
// projected as the date panels project theirs (ProjetarData, DataDaLinha).
// The law is never chosen here: the fractions and the order in which time
// served is deducted come in with the plan.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/calendario.h"
#include "core/tempo.h"

namespace crono {

// A fraction as the person chose it: a percentage stays a percentage on every
// page ("40 %"), N/D stays N/D ("2/5"), though both are 2/5 to the arithmetic.
struct TFracaoEscolhida {
    TFracao Fracao{1, 1};
    std::int32_t Porcentagem = 0;  // 1 to 99 when chosen as a percentage; 0 when written N/D
    friend bool operator==(const TFracaoEscolhida&, const TFracaoEscolhida&) = default;
};

// p % as the reduced fraction p/100, remembered as a percentage.
TFracaoEscolhida FracaoDePorcentagem(std::int32_t p);
// "40 %" or "2/5".
std::string TextoFracaoEscolhida(const TFracaoEscolhida& f);

enum class TTipoDeLivramento { NaoEscolhido, Fracao, Vedado };

struct TLivramento {
    TTipoDeLivramento Tipo = TTipoDeLivramento::NaoEscolhido;
    TFracaoEscolhida Fracao{};  // when Tipo is Fracao
    friend bool operator==(const TLivramento&, const TLivramento&) = default;
};

struct TCondenacao {
    TTempo Pena{};
    std::optional<TFracaoEscolhida> Progressao;  // none until the person chooses one
    TLivramento Livramento{};
    std::string Descricao;
};

// A period between two dates, both counted, measured as the period dialog
// measures it; Inicio is not after Fim.
struct TPeriodoDeDatas {
    std::chrono::year_month_day Inicio{}, Fim{};
    friend bool operator==(const TPeriodoDeDatas&, const TPeriodoDeDatas&) = default;
};

// Whose sentence the time served at the data-base is taken from first.
enum class TOrdemDeDesconto {
    FracaoMaisAlta,  // whole, from the conviction of the highest fraction on (ties: in the order entered)
    Proporcional,    // spread in proportion to each sentence, the leftover days by largest remainder
};

struct TPlano {
    std::vector<TCondenacao> Condenacoes;
    std::chrono::year_month_day DataInicio{};
    std::int32_t Detracao = 0;  // days, typed as a total
    std::vector<TPeriodoDeDatas> PeriodosDeDetracao;
    TTempo Interrupcao{};  // typed as a total
    std::vector<TPeriodoDeDatas> PeriodosDeInterrupcao;
    std::int32_t Remidos = 0;
    TOrdemDeDesconto Ordem = TOrdemDeDesconto::FracaoMaisAlta;
    // The next progression's data-base and the sentence served by then; none
    // means the defaults (the progression date, or the start date when the
    // requirement was met already; its requirement, or the detração and
    // remitted days when larger).
    std::optional<std::chrono::year_month_day> DataBase;
    std::optional<TTempo> CumpridaNaDataBase;
};

// Why a result has no value, or which value it is.
enum class TSituacao {
    Calculado,           // the term or date stands
    JaCumprido,          // the requirement was met already: no date
    Vedado,              // parole barred by some conviction
    SemValor,            // cannot be computed: a fraction not chosen, or what it rests on has no value ("—")
    ForaDoCalendario,    // the date falls outside years 1 to 9999
};

struct TTermoDoPlano {
    TSituacao Situacao = TSituacao::SemValor;
    TTempo Tempo{};
    friend bool operator==(const TTermoDoPlano&, const TTermoDoPlano&) = default;
};

struct TDataDoPlano {
    TSituacao Situacao = TSituacao::SemValor;
    std::chrono::year_month_day Data{};
    friend bool operator==(const TDataDoPlano&, const TDataDoPlano&) = default;
};

// Each conviction's own share, so that every sum can be checked by eye.
struct TResultadoDaCondenacao {
    TTermoDoPlano TempoProgressao;  // FracaoDeTempo(pena, progression fraction)
    TTermoDoPlano TempoLivramento;  // the same with the parole fraction; Vedado when barred
    TTermoDoPlano Remanescente;     // its part of what remains after the data-base
    TTermoDoPlano TempoProxima;     // FracaoDeTempo(remaining, progression fraction)
};

struct TResultadoDoPlano {
    // Set when the plan as a whole cannot be computed (a sum reaching 1000
    // years, a period that ends before it starts); every result is then
    // SemValor.
    std::string Erro;

    TTermoDoPlano PenaTotal;
    // The execution data with the periods added in.
    std::int64_t DetracaoTotal = 0;  // days
    std::vector<TTempo> PeriodosDeDetracao;  // each period as measured
    TTermoDoPlano InterrupcaoTotal;
    std::vector<TTempo> PeriodosDeInterrupcao;
    std::int64_t TempoCumprido = 0;  // detração and remitted days, in days

    TTermoDoPlano RequisitoProgressao, ACumprirProgressao;
    TDataDoPlano DataProgressao;

    TDataDoPlano DataBaseProxima;
    TTermoDoPlano CumpridaNaDataBase;  // S, as typed or by default
    TTermoDoPlano Remanescente;
    TTermoDoPlano RequisitoProxima;
    TDataDoPlano DataProxima;

    TTermoDoPlano RequisitoLivramento, ACumprirLivramento;
    TDataDoPlano DataLivramento;

    TDataDoPlano Termino;

    std::vector<TResultadoDaCondenacao> Condenacoes;  // one per conviction, in order
};

// The one computation of the plan.
TResultadoDoPlano CalcularPlano(const TPlano& plano);

// Texts, the same in the window, on the page, on the clipboard and on the
// command line: terms as the result panels write them ("1 a, 4 m, 28 d"; a
// zero term "0 d"), dates dd/mm/aaaa, and for a result without a value one of
// the words below.
inline constexpr const char* TEXTO_SEM_VALOR = "—";
inline constexpr const char* TEXTO_JA_CUMPRIDO = "já cumprido";
inline constexpr const char* TEXTO_VEDADO = "vedado";
inline constexpr const char* TEXTO_FORA_DO_CALENDARIO = "fora dos anos 1 a 9999";
std::string TextoDoTermo(const TTermoDoPlano& t);
std::string TextoDaData(const TDataDoPlano& d);
// A term that always has a value: "0 d" for zero.
std::string TextoDoTempo(const TTempo& t);
// "1 dia", "45 dias".
std::string TextoDeDias(std::int64_t n);
// "dd/mm/aaaa a dd/mm/aaaa (term)"; without the term when none was measured.
std::string TextoDoPeriodo(const TPeriodoDeDatas& p, const TTempo* medido);
// "primeiro da condenação de fração mais alta" / "em proporção em todas".
std::string TextoDaOrdem(TOrdemDeDesconto ordem);
// "1/3", "2/3", "vedado", or TEXTO_SEM_VALOR when not chosen.
std::string TextoDoLivramento(const TLivramento& l);

// The results, each under its label, in the order the window shows them.
struct TLinhaDoResultado {
    const char* Rotulo;  // "Pena total", "Progressão: requisito", ...
    std::string Valor;
};
std::vector<TLinhaDoResultado> LinhasDoResultado(const TResultadoDoPlano& r);

// The three or four sentences "Como foi contado" that state how the
// requirement, the end date and the next progression were counted, with the
// order of deduction used.
std::vector<std::string> ComoFoiContado(const TPlano& plano, const TResultadoDoPlano& r);

// The whole plan as plain text, for a petition: what "copiar" puts on the
// clipboard and what the command line writes. nome and processo are left
// out when empty.
std::string TextoDoPlano(const TPlano& plano, const TResultadoDoPlano& r, const std::string& nome,
                         const std::string& processo);

}  // namespace crono
