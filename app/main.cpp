#include <QApplication>

#include "print/U_Impressao.h"
#include "ui/Glifos.h"
#include "ui/U_Mensagem.h"
#include "ui/U_OutraFracao.h"
#include "ui/U_Periodo.h"
#include "ui/U_Principal.h"
#include "plataforma/Plataforma.h"
#include "ui/U_Sobre.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("cronoprazometrizador");
    QApplication::setDesktopFileName("br.app.cronoprazometrizador");
    QApplication::setWindowIcon(crono::glifos::IconeDoPrograma());
    // The windows' own face from the start, so that no other face is loaded
    // for widgets that never show it.
    QApplication::setFont(crono::plat::Fonte("MS Sans Serif", 11));

    // The six windows, once each, in this order; the dialogs live as long as
    // the calculator and are shown over it.
    TCalculo calculo;
    TMensagem mensagem(&calculo);
    TPeriodo periodo(&calculo);
    TOutraFracao outraFracao(&calculo);
    TSobre sobre(&calculo);
    TImpressao impressao(&calculo);
    calculo.DefinirJanelas({&mensagem, &periodo, &outraFracao, &sobre, &impressao});

    calculo.show();
    return QApplication::exec();
}
