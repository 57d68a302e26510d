#pragma once

// A case kept as a file (.crono): everything the window of several
// convictions holds, written as UTF-8 JSON that names its format and its
// version. The window and the commands read and write cases only through
// the four functions below.
//
// The file (version 2; version 3 below):
//   {
//     "formato": "cronoprazometrizador-caso",
//     "versao": 2,
//     "nome": "...", "processo": "...",
//     "condenacoes": [
//       {"pena": "8a 4m 0d", "progressao": "40 %" | "2/5" | null,
//        "livramento": "1/3" | "vedado" | null, "descricao": "..."}
//     ],
//     "execucao": {
//       "inicio": "2020-01-01",
//       "detracao": 0,
//       "periodos_de_detracao": [{"inicio": "2019-01-01", "fim": "2019-02-01"}],
//       "interrupcao": "0a 0m 0d",
//       "periodos_de_interrupcao": [],
//       "remidos": 0,
//       "desconto": "mais-alta" | "proporcional",
//       "data_base": null | "2021-01-01",
//       "cumprida_na_data_base": null | "1a 2m 0d",
//       "regime_inicial": "fechado" | "semiaberto" | "aberto",
//       "remicoes": [
//         {"tipo": "trabalho" | "leitura" | "remidos", "quantidade": 100, "data": "2021-06-01"},
//         {"tipo": "estudo", "quantidade": 250, "data": "2021-06-01",
//          "nivel": null | "fundamental" | "medio" | "superior"},
//         {"tipo": "exame", "data": "2021-06-01", "nivel": "fundamental" | "medio"}
//       ],
//       "faltas": [{"data": "2021-03-01", "revogados": 0, "regressao": null | "semiaberto" | "fechado"}],
//       "limite": null | "30" | "40" | "nenhum"
//     }
//   }
// Terms, fractions, dates and words are the texts the command line takes,
// read by the same readers (core/entrada.h); dates are written aaaa-mm-dd
// and read also as dd/mm/aaaa. A sentence keeps the parts it was typed with.
//
// Version 1 is version 2 without the last four keys of "execucao" (the
// execution over time); read, it takes their defaults: fechado, no remission
// rows, no faults, no limit chosen. A case that uses none of them is still
// written as version 1, so that a program that reads only version 1 opens
// every case it could count; the others are written as version 2, which
// such a program refuses with the message that a newer version wrote them.
//
// Version 3 is version 2 with rows kept as they were typed. A case is a
// document: a row left half-written or wrong in the window (a period with
// one date, a remission row without its date, a sentence "8a 13m") is
// saved in place of its values as
//   {"texto": {"data": "01/06/2021", "quantidade": "abc"}}
// the texts of its fields under the keys its values take, a field not
// typed left out; the execution's own fields that do not read go the same
// way into one "texto" object of "execucao" ({"texto": {"data_base":
// "31/02/2021"}}), in place of their keys. The window opens such a case and
// shows each row as typed, with what it lacks; the commands refuse it,
// naming the first such row. A case without any is written as version 1
// or 2, as before.
//
// Growing the format: what a later version adds goes under its own key, read
// with its default when absent, so that every older file still reads;
// VERSAO_DO_CASO goes up by one with it. A key this program does not know is
// refused, never skipped: a file whose dates hang on a field the program
// would ignore must not be counted without it.

#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/plano.h"

namespace crono {

inline constexpr const char* FORMATO_DO_CASO = "cronoprazometrizador-caso";
inline constexpr int VERSAO_DO_CASO = 3;
// The version a case without any of the execution over time is written as,
// and the one a case without rows kept as typed is written as.
inline constexpr int VERSAO_SEM_EXECUCAO = 1;
inline constexpr int VERSAO_SEM_TEXTO = 2;
inline constexpr const char* EXTENSAO_DO_CASO = ".crono";

// The lists of rows a case holds, each in the order the window shows it.
enum class TListaDoCaso { Condenacoes, Detracao, Interrupcao, Remicoes, Faltas, Execucao };

// What was typed and could not be read, kept as typed: a row of a list
// (Posicao is its place among all the rows of its list, from 0), or, for
// TListaDoCaso::Execucao, the execution's fields that did not read. Each
// field is the key its value takes in the file ("pena", "data", "data_base")
// with the text typed; a field not typed is not there.
struct TLinhaDigitada {
    TListaDoCaso Lista = TListaDoCaso::Condenacoes;
    std::size_t Posicao = 0;
    std::vector<std::pair<std::string, std::string>> Campos;
    // Why it is not counted, with where it is ("remição 2, data: ..."); set
    // when the case is read from a file.
    std::string Motivo;

    // The text of a field, or null when it was not typed.
    const std::string* Campo(std::string_view chave) const;
    friend bool operator==(const TLinhaDigitada&, const TLinhaDigitada&) = default;
};

struct TCaso {
    std::string Nome, Processo;             // UTF-8, empty when not typed
    TPlano Plano;                           // what was read whole
    std::vector<TLinhaDigitada> Digitadas;  // by list, then by place
    friend bool operator==(const TCaso&, const TCaso&) = default;
};

// The list of the case that keeps the rows of a kind of event; each kind
// has one.
inline TListaDoCaso ListaDoEvento(std::type_identity<TRemicao>) {
    return TListaDoCaso::Remicoes;
}
inline TListaDoCaso ListaDoEvento(std::type_identity<TFalta>) {
    return TListaDoCaso::Faltas;
}

// The rows of one list in their order, the plan's values and the rows kept
// as typed together: f(digitada, i) for each, digitada null for the plan's
// i-th value of that list (valores of them).
void PercorrerLinhas(const TCaso& caso, TListaDoCaso lista, std::size_t valores,
                     const std::function<void(const TLinhaDigitada*, std::size_t)>& f);

// Why the case cannot be counted as it stands: the first row or field kept
// as typed, with its reason; empty when everything was read.
std::string MotivoDoCasoIncompleto(const TCaso& caso);

// A case read, or the one message that says why not.
struct TCasoLido {
    std::optional<TCaso> Caso;
    QString Erro;  // empty exactly when Caso holds the case
};

// Reads the case from the file at caminho. On failure the message names the
// file and what is wrong with it ("O caso \"x.crono\" não pôde ser aberto:
// condenação 2, pena: ...").
TCasoLido LerCaso(const QString& caminho);

// Writes the case to caminho, replacing what was there only once the new
// file is complete (its permissions kept, a link followed; a read-only file
// refused). Returns an empty text, or the message naming the file and why.
// The path as given, in bytes, for a name the command line received that is
// not UTF-8.
QString SalvarCaso(const QString& caminho, const TCaso& caso);
QString SalvarCaso(const std::filesystem::path& caminho, const TCaso& caso);

// The same in memory. CasoDeJson's message says what is wrong without a
// file name.
QByteArray CasoEmJson(const TCaso& caso);
TCasoLido CasoDeJson(const QByteArray& json);

}  // namespace crono
