#pragma once

#include <QDialog>
#include <cstdint>

#include "core/tempo.h"

class QLineEdit;
namespace crono::plat {
class SeletorDeData;
}

// The period between two dates, both counted, and what to do with it.
class TPeriodo : public QDialog {
    Q_OBJECT

public:
    explicit TPeriodo(QWidget* pai = nullptr);

    // The period as last computed, and the action chosen (0 none, 1 copy
    // into the display, 2 copy into the interruption, 3 add to it).
    const crono::TTempo& Intervalo() const { return m_intervalo; }
    std::uint8_t AcaoPeriodo() const { return m_acao; }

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
    crono::TTempo m_intervalo{};
    std::uint8_t m_acao = 0;
};
