#include "app/Programa.h"

#include <QApplication>

#include "plataforma/Janelas.h"
#include "ui/Glifos.h"

void JanelasDoPrograma::ConfigurarAplicacao() {
    QApplication::setApplicationName("cronoprazometrizador");
    QApplication::setDesktopFileName("br.app.cronoprazometrizador");
    QApplication::setWindowIcon(crono::glifos::IconeDoPrograma());
    // The windows' own face from the start, so that no other face is loaded
    // for widgets that never show it.
    QApplication::setFont(crono::plat::Fonte("MS Sans Serif", 11));
}
