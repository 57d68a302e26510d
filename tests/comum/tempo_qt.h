#pragma once

// Lets core values travel through Qt Test tables and print readably on failure.
#include <QMetaType>
#include <QTest>
#include <chrono>
#include <cstdio>

#include "core/calendario.h"
#include "core/tempo.h"

Q_DECLARE_METATYPE(crono::TTempo)
Q_DECLARE_METATYPE(crono::TFracao)
Q_DECLARE_METATYPE(std::chrono::year_month_day)

namespace QTest {
template <>
inline char* toString(const crono::TTempo& t) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%d a %d m %d d", t.Anos, t.Meses, t.Dias);
    return qstrdup(texto);
}
template <>
inline char* toString(const std::chrono::year_month_day& d) {
    return qstrdup(crono::TextoData(d, '/').c_str());
}
}  // namespace QTest

inline crono::TTempo T(int a, int m, int d) {
    return {a, m, d};
}

inline std::chrono::year_month_day D(int dia, int mes, int ano) {
    return std::chrono::year_month_day{std::chrono::year{ano}, std::chrono::month{static_cast<unsigned>(mes)},
                                       std::chrono::day{static_cast<unsigned>(dia)}};
}

// The one normal-form term of a length in days.
inline crono::TTempo Normal(long long dias) {
    return {static_cast<int>(dias / 360), static_cast<int>(dias % 360 / 30), static_cast<int>(dias % 30)};
}
