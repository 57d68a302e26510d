#pragma once

#include <QString>
#include <array>

#include "core/tempo.h"

// What the printed page shows, as the main window holds it when printing
// starts: texts exactly as the controls hold them, rows as integers.
struct DadosImpressao {
    QString Ano, Mes, Dia;  // the display fields
    QString DataInicio;     // the start date as date text
    QString InterrupcaoAnos, InterrupcaoMeses, InterrupcaoDias;
    QString Remidos;
    QString Termino;                        // the end-date panel
    std::array<crono::TTempo, 6> Linhas{};  // rows 1 to 6
    std::array<QString, 6> Datas;           // the date panels of rows 1 to 6
    crono::TFracao FracaoLivre{2, 3};
    bool RemirAntes = true;
};
