#pragma once

#include <QDateTime>
#include <QString>

#include "core/plano.h"

// What the plan's printed pages show: the plan as the person gave it, its
// result from the core, and the optional names for the heading.
struct DadosDoPlano {
    crono::TPlano Plano;
    crono::TResultadoDoPlano Resultado;
    QString Nome, Processo;
    // The moment of issue the page states; none: when it is drawn.
    QDateTime Emissao{};
};
