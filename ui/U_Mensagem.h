#pragma once

#include "plataforma/Janelas.h"

// The limit message shown when a sum would reach 1000 years.
class TMensagem : public crono::plat::JanelaInformativa {
    Q_OBJECT

public:
    explicit TMensagem(QWidget* pai = nullptr);
};
