#pragma once

// A case kept as a file (.crono): everything the window of several
// convictions holds, written as UTF-8 JSON that names its format and its
// version. The window and the commands read and write cases only through
// the four functions below.
//
// The file, version 2:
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
// Growing the format: what a later version adds goes under its own key, read
// with its default when absent, so that every older file still reads;
// VERSAO_DO_CASO goes up by one with it. A key this program does not know is
// refused, never skipped: a file whose dates hang on a field the program
// would ignore must not be counted without it.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "core/plano.h"

namespace crono {

inline constexpr const char* FORMATO_DO_CASO = "cronoprazometrizador-caso";
inline constexpr int VERSAO_DO_CASO = 2;
// The version a case without any of the execution over time is written as.
inline constexpr int VERSAO_SEM_EXECUCAO = 1;
inline constexpr const char* EXTENSAO_DO_CASO = ".crono";

struct TCaso {
    std::string Nome, Processo;  // UTF-8, empty when not typed
    TPlano Plano;
    friend bool operator==(const TCaso&, const TCaso&) = default;
};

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
