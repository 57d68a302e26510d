#pragma once

// Pages written straight to a PDF file through Qt's PDF writer, with the
// metrics the print dialog takes from its printer: no printer and no print
// dialog. Used by the window of several convictions ("salvar PDF...") and by
// the commands. A QGuiApplication must exist.

#include <functional>
#include <string>

#include "print/DadosDoPlano.h"
#include "print/Pagina.h"

// Draws into a PDF of the sheet (an index of TImpressao::kFolhas); the file
// replaces the destination only when whole (plat::TArquivoNovo). false with
// erro set on failure ("não foi possível gravar o PDF X: disco cheio").
bool GravarPdf(const std::string& arquivo, int folha, std::string& erro,
               const std::function<void(Desenho&, MetricasDaPagina&)>& desenhar);

// The printed pages of a plan of several convictions, written that way.
bool GravarPdfDoPlano(const std::string& arquivo, int folha, const DadosDoPlano& dados, std::string& erro);
