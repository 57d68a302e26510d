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
    friend bool operator==(const TCondenacao&, const TCondenacao&) = default;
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

// The regimes of the chain, from the harshest.
enum class TRegime { Fechado, Semiaberto, Aberto };

// A row of remission, with the day it was declared (Lei de Execução Penal,
// arts. 126 to 128; Resolução CNJ 391/2021).
enum class TTipoDeRemicao {
    Trabalho,  // Quantidade: days worked; 1 day per 3
    Estudo,    // hours; 1 day per 12, a third more when the course concluded a level
    Exame,     // ENCCEJA or ENEM approved at a level: the hours the CNJ's rule counts
    Leitura,   // works read; 4 days each, at most 12 works in 12 months
    Remidos,   // days already remitted, typed as a number
};
enum class TNivel { Nenhum, Fundamental, Medio, Superior };

struct TRemicao {
    TTipoDeRemicao Tipo = TTipoDeRemicao::Trabalho;
    std::int32_t Quantidade = 0;
    std::chrono::year_month_day Data{};
    TNivel Nivel = TNivel::Nenhum;  // the level a course concluded, or an exam certified
    friend bool operator==(const TRemicao&, const TRemicao&) = default;
};

// A disciplinary fault (falta grave): the remitted days it revoked and the
// regime it regressed to, if any. For an escape, the day of recapture.
struct TFalta {
    std::chrono::year_month_day Data{};
    std::int32_t Revogados = 0;
    std::optional<TRegime> Regressao;
    friend bool operator==(const TFalta&, const TFalta&) = default;
};

// The limit of time in prison (Código Penal, art. 75), chosen by the person.
enum class TLimite { NaoEscolhido, Trinta, Quarenta, Nenhum };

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

    // The execution over time.
    TRegime RegimeInicial = TRegime::Fechado;
    std::vector<TRemicao> Remicoes;
    std::vector<TFalta> Faltas;
    TLimite Limite = TLimite::NaoEscolhido;
    // Every field, so that a plan read back from where it was kept can be
    // told from the one written in one comparison.
    friend bool operator==(const TPlano&, const TPlano&) = default;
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

// Why a count of the chain starts where it does.
enum class TMotivoDaBase {
    Inicio,          // the start of the sentence
    InicioCumprido,  // the start, the requirement before it being met already
    DiaSeguinte,     // the day after the previous progression
    Digitada,        // typed by the person
    Falta,           // a fault restarted the count
    Regressao,       // a fault with regression restarted the chain
};

// Remitted days (Dias > 0) or days revoked by a fault (Dias < 0), dated.
struct TCreditoDatado {
    std::chrono::year_month_day Data{};
    std::int64_t Dias = 0;
    friend bool operator==(const TCreditoDatado&, const TCreditoDatado&) = default;
};

// One progression of the chain.
struct TProgressaoDaCadeia {
    TRegime Regime = TRegime::Semiaberto;  // the regime it leads to
    TDataDoPlano DataBase;                 // its first day
    TMotivoDaBase Motivo = TMotivoDaBase::Inicio;
    std::chrono::year_month_day DataDaFalta{};  // when Motivo is Falta or Regressao
    TTermoDoPlano CumpridaNaBase;  // time served before the data-base (before the start: the credits)
    // The calendar part of it and the interruption it was projected with.
    TTempo NoCalendario{}, InterrupcaoNaBase{};
    TTermoDoPlano Requisito;  // the sum of the fractions; on the whole sentence for the first count
    // What the date is projected from: the requirement less, for the first
    // count, the detração and the undated remitted days, and less the
    // credits below.
    TTermoDoPlano ACumprir;
    // The dated remission taken off the requirement: for the first count every
    // row declared on or before Data, otherwise those declared from the
    // data-base to Data; every row when Data is past the calendar. In date order.
    std::vector<TCreditoDatado> Creditos;
    TDataDoPlano Data;        // the day the requirement is met
    bool AposLimite = false;  // after the end by the limit of art. 75
};

// A row of remission worked out.
struct TRemicaoCalculada {
    std::int64_t Dias = 0;       // the row's days
    std::int64_t Acrescimo = 0;  // the third more for a level concluded (study, exams)
};

struct TFaltaCalculada {
    std::int64_t DisponivelParaRevogar = 0;  // a third of the days remitted before it and not revoked
    TRegime RegimeNaData = TRegime::Fechado;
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

    // The parole's ACumprir is its requirement less the detração, the undated
    // remitted days and CreditosDoLivramento: the rows declared, less the days
    // revoked, on or before the day the requirement is met (the date itself
    // unless a fault put it off).
    TTermoDoPlano RequisitoLivramento, ACumprirLivramento;
    TDataDoPlano DataLivramento;
    std::vector<TCreditoDatado> CreditosDoLivramento;

    // The end: by the limit of art. 75 when the total passes it, otherwise
    // the end of the whole sentence.
    TDataDoPlano Termino;
    TDataDoPlano TerminoPena;      // the end of the whole sentence
    bool LimiteAplicado = false;   // the total passes the chosen limit
    std::int32_t AnosDoLimite = 0;  // 30 or 40 when chosen

    std::vector<TResultadoDaCondenacao> Condenacoes;  // one per conviction, in order

    // Every progression of the chain, in order; the first two are the rows
    // above.
    std::vector<TProgressaoDaCadeia> Cadeia;
    std::vector<TRemicaoCalculada> Remicoes;  // one per row, in the plan's order
    std::int64_t RemicaoTotal = 0;           // the rows and the undated remitted days
    std::vector<TFaltaCalculada> Faltas;      // one per fault, in the plan's order
    bool LivramentoAdiado = false;           // moved to a year after a fault (art. 83, III, b)
    // The total passes 30 years and no limit was chosen: the end waits for it.
    bool LimiteNaoEscolhido = false;
    bool LivramentoAposLimite = false;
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
inline constexpr const char* TEXTO_ESCOLHA_O_LIMITE =
    "A pena total passa de 30 anos: escolha o limite do art. 75 do Código Penal (30 anos, 40 anos ou nenhum).";
std::string TextoDoTermo(const TTermoDoPlano& t);
// "fechado", "semiaberto", "aberto".
std::string NomeDoRegime(TRegime r);
// Why a count starts where it does: "dia seguinte ao da progressão anterior", "falta grave de dd/mm/aaaa", ...
std::string TextoDoMotivo(const TProgressaoDaCadeia& c);
// "dd/mm/aaaa: trabalho, 100 dias trabalhados = 33 dias".
std::string TextoDaRemicao(const TRemicao& x, const TRemicaoCalculada& c);
// The row as typed, without its days: "dd/mm/aaaa: trabalho, 100 dias trabalhados".
std::string TextoDaRemicao(const TRemicao& x);
// "dd/mm/aaaa, 10 dias revogados, regressão ao fechado".
std::string TextoDaFalta(const TFalta& f);
std::string TextoDaData(const TDataDoPlano& d);
// A term that always has a value: "0 d" for zero.
std::string TextoDoTempo(const TTempo& t);
// "1 dia", "45 dias".
std::string TextoDeDias(std::int64_t n);
// The dated credits that counted, net of the days revoked, with the first
// and the last date of the rows: "40 dias de 01/06/2020", "73 dias de
// 01/06/2020 a 01/09/2020"; "nenhum dia" for none.
std::string TextoDosCreditos(const std::vector<TCreditoDatado>& creditos);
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

// The sentences "Como foi contado" that state how the requirement, the end
// date and the next progression were counted, with the order of deduction
// used; and, where the plan has them, the chain, the remission, the faults
// and the limit, each with its legal source.
std::vector<std::string> ComoFoiContado(const TPlano& plano, const TResultadoDoPlano& r);

// The whole plan as plain text, for a petition: what "copiar" puts on the
// clipboard and what the command line writes. nome and processo are left
// out when empty.
std::string TextoDoPlano(const TPlano& plano, const TResultadoDoPlano& r, const std::string& nome,
                         const std::string& processo);

}  // namespace crono
