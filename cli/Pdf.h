#pragma once

#include <string>
#include <string_view>

#include "cli/Calculo.h"

struct DadosDoPlano;

namespace crono::cli {

// The sheets of the print dialog, by the names the command line takes:
// A4, oficio1, oficio2, oficio9, carta. -1 for an unknown name.
int FolhaPeloNome(std::string_view nome);
inline constexpr const char* NOMES_DAS_FOLHAS = "A4, oficio1, oficio2, oficio9 ou carta";

// The printed one-page summary of a computed case, written to a PDF file
// through Qt's PDF writer (no printer, no display; a QGuiApplication must
// exist). The file appears whole or not at all. false with erro set on
// failure.
bool EscreverPdf(const std::string& arquivo, int folha, const Calculo& caso, const Resultado& resultado,
                 std::string& erro);

// The printed pages of a plan of several convictions, written the same way:
// as many pages as the plan takes, the file whole or not at all.
bool EscreverPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro);

// A file name for the summary of a spreadsheet row: its row number and a
// name (processo or nome) made safe: letters, digits and a few marks only, no
// path separators, no leading dot, at most 60 characters of the name.
std::string NomeDoPdf(long linha, std::string_view nome);

}  // namespace crono::cli
