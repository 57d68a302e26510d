#pragma once

#include "print/U_Impressao.h"
#include "ui/U_Mensagem.h"
#include "ui/U_OutraFracao.h"
#include "ui/U_Periodo.h"
#include "ui/U_Principal.h"
#include "ui/U_Sobre.h"

// The program's six windows, created once each in this order (members are
// built in declaration order); the dialogs live as long as the calculator
// and are shown over it.
struct JanelasDoPrograma {
    JanelasDoPrograma() { Calculo.DefinirJanelas({&Mensagem, &Periodo, &OutraFracao, &Sobre, &Impressao}); }
    TCalculo Calculo;
    TMensagem Mensagem{&Calculo};
    TPeriodo Periodo{&Calculo};
    TOutraFracao OutraFracao{&Calculo};
    TSobre Sobre{&Calculo};
    TImpressao Impressao{&Calculo};

    // What the application sets for all its windows before they are made.
    static void ConfigurarAplicacao();
};
