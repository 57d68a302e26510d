#pragma once

#include <cstdio>
#include <string>

namespace crono::cli {

struct OpcoesDoLote {
    std::string Entrada;
    std::string Saida;  // empty: standard output
    bool Json = false;
    std::string PastaPdf;  // empty: no summaries
    int Folha = 2;
};

// Exit statuses of the command line.
inline constexpr int SAIDA_OK = 0, SAIDA_COM_ERROS = 1, SAIDA_USO = 2;

// Computes every row of a spreadsheet, one record at a time, and writes each
// as it is done. Messages go to erros. Returns SAIDA_OK when every row was
// computed, SAIDA_COM_ERROS when some row has an error, SAIDA_USO when the
// input cannot be read or the output cannot be written (then no output file
// is left behind). --pdf needs a QGuiApplication.
int ExecutarLote(const OpcoesDoLote& opcoes, std::FILE* saidaPadrao, std::FILE* erros);

}  // namespace crono::cli
