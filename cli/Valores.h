#pragma once

// Results as values for other programs (JSON), and the plan's columns, one
// shape for every command that writes them.

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "core/plano.h"
#include "core/tempo.h"

namespace crono::cli {

// {"anos": 8, "meses": 5, "dias": 20, "texto": "8 a, 5 m, 20 d"}
void JsonTempo(std::string& s, const TTempo& t, const std::string& texto);
// {"iso": "2009-06-20", "texto": "20/06/2009"}
void JsonData(std::string& s, std::chrono::year_month_day d);
// {"numerador": 2, "denominador": 5, "texto": "40 %"}
void JsonFracao(std::string& s, const TFracaoEscolhida& f);
// A plan's result: null when it has no value ("—"); a term or date object
// when computed; otherwise {"situacao": "ja_cumprido" | "vedado" |
// "fora_do_calendario", "texto": "..."}.
void JsonTermo(std::string& s, const TTermoDoPlano& t);
void JsonDataDoPlano(std::string& s, const TDataDoPlano& d);

// The columns of a plan, after the columns passed through: the CSV's and the
// JSON object's keys alike.
// termino is the end by the limit of art. 75 when the total passes it,
// termino_pena the end of the whole sentence; progressoes counts the chain,
// which cadeia writes out.
inline constexpr std::array<const char*, 17> COLUNAS_DO_PLANO = {
    "condenacoes",        "pena_total",           "requisito_progressao", "a_cumprir_progressao",
    "data_progressao",    "data_base_proxima",    "remanescente",         "requisito_proxima",
    "data_proxima",       "requisito_livramento", "a_cumprir_livramento", "data_livramento",
    "termino",            "termino_pena",         "progressoes",          "cadeia",
    "erro"};
// The texts of those columns but the last (the error, which the caller
// knows): the window's texts.
std::array<std::string, COLUNAS_DO_PLANO.size() - 1> TextosDoPlano(const TPlano& p, const TResultadoDoPlano& r);
// The members of the plan's JSON object, without braces: the keys above as
// values, and "condenacoes" as an array with, for each conviction, "pena",
// "progressao", "livramento" (a fraction, "vedado" or null), "descricao",
// "tempo_progressao", "tempo_livramento", "remanescente", "tempo_proxima";
// "erro" a text or null. Each member on its own line, indented by recuo.
// With execucao, progressoes is the chain itself, an object per
// progression ("regime", "data_base", "motivo", "cumprida_na_base",
// "requisito", "data", "apos_limite") in place of progressoes and cadeia,
// and "remicao", "faltas" and "limite" follow, before "erro".
void MembrosJsonDoPlano(std::string& s, const TPlano& p, const TResultadoDoPlano& r, const std::string& erro,
                        const std::string& recuo, bool execucao = false);

// The chain in one line: "semiaberto 30/04/2021; aberto 10/06/2022", a count
// restarted by a fault or a date after the limit said beside its date.
std::string TextoDaCadeia(const TResultadoDoPlano& r);

}  // namespace crono::cli
