#pragma once

#include <QString>

#include "ui/U_Principal.h"

// The prefixes of the three pads' keys, numbered 0 to 9: the controls are
// built under these names and the modal protocol disables them by name.
extern const QString kPad[3];

// Whatever happens inside a dialog's handler, its controls come back.
class Reabilitar {
public:
    Reabilitar(TCalculo* janela, TCalculo::Dialogo d) : m_janela(janela), m_dialogo(d) {}
    ~Reabilitar() { m_janela->HabilitarControles(m_dialogo); }
    Reabilitar(const Reabilitar&) = delete;
    Reabilitar& operator=(const Reabilitar&) = delete;

private:
    TCalculo* m_janela;
    TCalculo::Dialogo m_dialogo;
};
