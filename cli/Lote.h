#pragma once

#include <cstdio>
#include <string>

#include "cli/SituacaoDeSaida.h"

namespace crono::cli {

enum class FormatoDoLote { Csv, Json, Xlsx };

struct OpcoesDoLote {
    std::string Entrada;
    std::string Planilha;  // the sheet of a workbook; empty: the first
    std::string Saida;     // empty: standard output (never for Xlsx)
    FormatoDoLote Formato = FormatoDoLote::Csv;
    std::string PastaPdf;  // empty: no summaries
    int Folha = 2;
    // A column whose equal values make the rows the convictions of one
    // case, computed as one plan; empty: each row is a case of its own.
    std::string Agrupar;
};

// Computes every row of a spreadsheet, one record at a time, and writes each
// as it is done; or, with Agrupar, gathers the rows of each case and writes
// one plan per case, in the order each case first appears. Messages go to erros. Returns SAIDA_OK when every row was
// computed, SAIDA_COM_ERROS when some row has an error, SAIDA_USO when the
// input cannot be read or the output cannot be written (then no output file
// is left behind). --pdf needs a QGuiApplication.
int ExecutarLote(const OpcoesDoLote& opcoes, std::FILE* saidaPadrao, std::FILE* erros);

}  // namespace crono::cli
