/*
 * An about window that lays out its picture and text once, on first show.
 */
#pragma once

#include "plataforma/Janelas.h"

// What the program is.
class TSobre : public crono::plat::JanelaInformativa {
    Q_OBJECT

public:
    explicit TSobre(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_pronto = false;
};
