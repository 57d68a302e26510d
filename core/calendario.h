#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/tempo.h"

namespace crono {

// Thrown whenever a date would fall outside years 1 to 9999 (or is no date at
// all); its text is the one the date encoder has always shown.
class ErroDeData : public std::invalid_argument {
public:
    ErroDeData() : std::invalid_argument("Invalid argument to date encode") {}
};

// The execution data as a recalculation reads it.
struct TDadosExecucao {
    std::chrono::year_month_day DataInicio{};
    TTempo Interrupcao{};
    std::int32_t Remidos = 0;
    bool RemirAntes = true;
};

// 28 to 31; throws std::invalid_argument for a month outside 1 to 12.
int DiasDoMes(int mes, int ano);

// The last day of the term counted from inicio (the start day is day one),
// with the interruption added; throws ErroDeData outside years 1 to 9999.
std::chrono::year_month_day ProjetarData(std::chrono::year_month_day inicio, const TTempo& termo,
                                         const TTempo& interrupcao);

// The term from primeira to segunda, both days counted, in 30-day months.
TTempo PeriodoEntreDatas(std::chrono::year_month_day primeira, std::chrono::year_month_day segunda);

// "dd<sep>mm<sep>yyyy".
std::string TextoData(std::chrono::year_month_day data, char separador);

// The date of row r of the table: none for a zero row; row 0 is moved back by
// the remitted days. Throws ErroDeData as ProjetarData does.
std::optional<std::chrono::year_month_day> DataDaLinha(int r, const TTempo& linha, const TDadosExecucao& dados);

}  // namespace crono
