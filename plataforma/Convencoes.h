#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

class QWidget;

namespace crono::plat {

// ---- Process-wide conventions ----------------------------------------------

struct Convencoes {
    QChar SeparadorDeData = u'/';
};
void DefinirConvencoes(const Convencoes& c);
const Convencoes& ConvencoesAtuais();
// The date separator of the user's regional settings (the process's default
// locale, which is the system's unless the process chose another), when the
// date texts and the printed page can show it; "/" otherwise.
QChar SeparadorDeDataDoSistema();
// The same for a given locale.
QChar SeparadorDeDataDe(const QLocale& local);
// A character that can stand between day, month and year in every date
// text: visible ASCII punctuation that is not a quote of the date patterns.
bool SeparadorDeDataValido(QChar c);
// The separator of the process-wide conventions, as date texts take it.
char SeparadorDeData();

// ---- The wheel -------------------------------------------------------------

// The wheel acts only on the control that has the focus, and never brings the
// focus to one (which would run the exit handler of the control that had it).
// For controls whose own wheel handling would act unfocused (combo boxes).
void RodaSoComFoco(QWidget* controle);

}  // namespace crono::plat
