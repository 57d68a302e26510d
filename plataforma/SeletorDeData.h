#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <QWidget>
#include <chrono>
#include "plataforma/Erros.h"

namespace crono::plat {

// ---- Date picker ---------------------------------------------------------

class SeletorDeData : public QDateEdit {
    Q_OBJECT

public:
    SeletorDeData(QWidget* pai, const QString& nome);
    // Sets the date without raising the change handler.
    void DefinirData(const QDate& data);
    // Shows the date with the separator of the process-wide conventions.
    void AplicarConvencoes();
    // The date as a calendar date of the standard library.
    std::chrono::year_month_day Data() const;
    // Runs when the user changes the date.
    Gancho AoMudar;

protected:
    // Tab leaves the picker instead of walking its day, month and year.
    bool focusNextPrevChild(bool proximo) override { return QWidget::focusNextPrevChild(proximo); }
};

}  // namespace crono::plat
