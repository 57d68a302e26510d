#include "plataforma/SeletorDeData.h"

#include <QLocale>
#include <QSignalBlocker>

#include "plataforma/Convencoes.h"

namespace crono::plat {

// ---- Date picker ---------------------------------------------------------

SeletorDeData::SeletorDeData(QWidget* pai, const QString& nome) : QDateEdit(pai) {
    setObjectName(nome);
    setCalendarPopup(true);
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    // The drop-down calendar, built only when first opened, inherits this
    // locale: Portuguese month and day names, weeks from Sunday.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    AplicarConvencoes();
    connect(this, &QDateEdit::dateChanged, this, [this] { AoMudar.Disparar(); });
}

void SeletorDeData::AplicarConvencoes() {
    const QChar sep = ConvencoesAtuais().SeparadorDeData;
    setDisplayFormat(QStringLiteral("dd%1MM%1yyyy").arg(sep));
}

std::chrono::year_month_day SeletorDeData::Data() const {
    const QDate d = date();
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

void SeletorDeData::DefinirData(const QDate& data) {
    const QSignalBlocker bloqueio(this);
    setDate(data);
}

}  // namespace crono::plat
