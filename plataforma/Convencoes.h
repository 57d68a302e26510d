#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace crono::plat {

// ---- Process-wide conventions ----------------------------------------------

struct Convencoes {
    QChar SeparadorDeData = u'/';
    QString FormatoCurtoDeData = QStringLiteral("dd/mm/yyyy");
    QChar SeparadorDecimal = u'.';
    QChar SeparadorDeMilhar = u',';
    QStringList DiasCurtos, DiasLongos, MesesCurtos, MesesLongos;
};
void DefinirConvencoes(const Convencoes& c);
const Convencoes& ConvencoesAtuais();
// The date separator of the user's regional settings.
QChar SeparadorDeDataDoSistema();
// The separator of the process-wide conventions, as date texts take it.
char SeparadorDeData();

}  // namespace crono::plat
