#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendario.h"
#include "core/plano.h"
#include "core/tempo.h"

namespace crono {

// A value read from a text, or the Portuguese sentence that says why not
// (without the place: the caller knows the line and column).
template <class T>
struct Lido {
    T valor{};
    std::string erro;
    explicit operator bool() const { return erro.empty(); }
};

// The limits of what a term may hold: the display takes 999 years, 12 months
// and 30 days; the interruption edits 999 years, 99 months and 99 days.
struct LimitesDoTempo {
    std::int32_t anos, meses, dias;
};
inline constexpr LimitesDoTempo LIMITES_PENA{999, 12, 30};
inline constexpr LimitesDoTempo LIMITES_INTERRUPCAO{999, 99, 99};
inline constexpr std::int32_t MAXIMO_REMIDOS = 9999;
inline constexpr std::int32_t MAXIMO_TERMO_FRACAO = 99;

// "8a5m20d", "8a", "5m20d", "8a 5m 20d": each part at most once, in any
// order, blanks allowed around the parts; a bare "0" is the zero term. An
// empty text is no term.
Lido<TTempo> LerTempo(std::string_view texto, const LimitesDoTempo& limites);
// A sentence: a term within the display's limits, not all zero.
Lido<TTempo> LerPena(std::string_view texto);
// "dd/mm/aaaa" or "aaaa-mm-dd", a real calendar date of years 1 to 9999.
Lido<std::chrono::year_month_day> LerData(std::string_view texto);
// A date as a spreadsheet saved it in a CSV: as LerData, and also
// "dd/mm/aa" with a two-digit year, read by AnoAbreviado.
// doisAlgarismos tells that the year was read that way.
Lido<std::chrono::year_month_day> LerDataDePlanilha(std::string_view texto, bool& doisAlgarismos);
// The year that a year written with one or two digits stands for, wherever
// the program reads one (a date typed in a window, a spreadsheet's date):
// 30 to 99 are 1930 to 1999, 0 to 29 are 2000 to 2029, as the spreadsheets
// that write such years read them back.
constexpr std::int32_t AnoAbreviado(std::int32_t aa) {
    return aa < 30 ? 2000 + aa : 1900 + aa;
}
// "N/D" with both terms 1 to 99, or a percentage ("16%", "12,5 %") reduced
// to such a fraction.
Lido<TFracao> LerFracao(std::string_view texto);
// 0 to 9999.
Lido<std::int32_t> LerRemidos(std::string_view texto);
// "antes" (true) or "depois" (false), in any case.
Lido<bool> LerRemir(std::string_view texto);

// The fractions of a plan of several convictions: "N/D" with
// 1 <= N < D <= 100, or a whole percentage from 1 % to 99 % ("40%", "40 %",
// "40" and "40,00%" as a spreadsheet writes it), kept as a percentage. The
// window, the command line and the batch read them here, and a refusal says
// why ("o denominador não pode ser zero").
Lido<TFracaoEscolhida> LerFracaoDoPlano(std::string_view texto);
// A parole fraction as above, or "vedado".
Lido<TLivramento> LerLivramento(std::string_view texto);
// Days of detração: 0 to MAXIMO_DETRACAO.
inline constexpr std::int32_t MAXIMO_DETRACAO = 99999;
Lido<std::int32_t> LerDetracao(std::string_view texto);
// "DATA..DATA" (or "DATA a DATA"), the first not after the second.
Lido<TPeriodoDeDatas> LerPeriodo(std::string_view texto);

// The words of the execution over time, the same in the case file, on the
// command line and in the roster; case and accents are not told apart
// ("Médio" is "medio"). Each reader's message lists the words it takes.
Lido<TRegime> LerRegime(std::string_view texto);                // fechado, semiaberto, aberto
Lido<TTipoDeRemicao> LerTipoDeRemicao(std::string_view texto);  // trabalho, estudo, exame, leitura, remidos
Lido<TNivel> LerNivel(std::string_view texto);                  // fundamental, medio, superior
Lido<TLimite> LerLimite(std::string_view texto);                // 30, 40, nenhum
// The word each is written with: "trabalho", "medio", "30"; "" for
// TNivel::Nenhum and TLimite::NaoEscolhido, which are written as nothing.
std::string PalavraDoTipoDeRemicao(TTipoDeRemicao t);
std::string PalavraDoNivel(TNivel n);
std::string PalavraDoLimite(TLimite l);
// A row's quantity (days worked, hours studied, works read or days
// remitted) and the days a fault revoked: 0 to MAXIMO_QUANTIDADE.
inline constexpr std::int32_t MAXIMO_QUANTIDADE = 99999;
Lido<std::int32_t> LerQuantidade(std::string_view texto, TTipoDeRemicao tipo);
Lido<std::int32_t> LerRevogados(std::string_view texto);

// Blanks (spaces, tabs, no-break spaces) taken off both ends.
std::string_view Aparar(std::string_view texto);
// Lower case without accents, blanks trimmed: how a header name is compared.
std::string NormalizarNome(std::string_view texto);

}  // namespace crono
