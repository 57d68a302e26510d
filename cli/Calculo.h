#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "core/calendario.h"
#include "core/tabela.h"
#include "core/tempo.h"

namespace crono::cli {

// One calculation of "calcular" as the calculator holds it: the display, the
// execution strip and the free fraction.
struct Calculo {
    TTempo Pena{};
    TDadosExecucao Dados{};
    TFracao Livre = FRACAO_LIVRE_INICIAL;
};

// The table's texts as the panels show them. Row 0 is the sentence and its
// end date; rows 1 to 6 the fractions.
struct Resultado {
    TLinhas Linhas{};
    std::array<std::string, NUMERO_LINHAS> Tempos;  // FormatarTempo of each row
    std::array<std::string, NUMERO_LINHAS> Datas;   // TextoData with "/", empty for none
    std::array<std::optional<std::chrono::year_month_day>, NUMERO_LINHAS> DatasEmValor;  // the same dates
    // The first row whose date could not be computed (beyond year 9999), or
    // -1: its date and those after it are empty.
    int LinhaSemData = -1;
    bool Completo() const { return LinhaSemData < 0; }
};

// Computes the case through the one computation of the table.
void Calcular(const Calculo& caso, Resultado& resultado);

// "1/6", ..., the free fraction as written by TextoFracao.
std::string NomeDaFracao(int linha, TFracao livre);

// Why the table stopped, in Portuguese: "a partir da fração 3/2, ...".
std::string MensagemSemData(const Resultado& r, TFracao livre);

}  // namespace crono::cli
