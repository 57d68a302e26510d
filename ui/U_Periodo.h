#pragma once

#include <QDate>
#include <QDialog>
#include <cstdint>

#include "core/tempo.h"

class QLineEdit;
namespace crono::plat {
class SeletorDeData;
}

// What the period dialog was asked to do with the period.
enum class TAcaoPeriodo : std::uint8_t {
    Nenhuma = 0,                // closed without a choice
    CopiarParaCalculadora = 1,  // into the display
    CopiarParaInterrupcao = 2,  // into the interruption time
    SomarNaInterrupcao = 3,     // added to the interruption time
};

// The period between two dates, both counted, and what to do with it.
class TPeriodo : public QDialog {
    Q_OBJECT

public:
    // Both dates start at hoje, the day the program started.
    explicit TPeriodo(const QDate& hoje, QWidget* pai = nullptr);

    // The period as last computed, and the action chosen.
    const crono::TTempo& Intervalo() const { return m_intervalo; }
    TAcaoPeriodo AcaoPeriodo() const { return m_acao; }

    void FormCreate();
    void FormShow();
    void CalcularPeriodo();
    void DTP1Change();
    void DTP2Change();
    void BT_LimparClick();
    void Button1Click();
    void Button3Click();
    void Button2Click();

    crono::plat::SeletorDeData *DTP1, *DTP2;
    QLineEdit *Ano, *Mes, *Dia;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QDate m_hoje;
    crono::TTempo m_intervalo{};
    TAcaoPeriodo m_acao = TAcaoPeriodo::Nenhuma;
};
