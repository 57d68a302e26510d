// The program's own start-up, as app/main.cpp does it, closed as soon as the
// calculator is shown and the event loop has run once.
#include <QApplication>
#include <QTimer>

#include "app/Programa.h"
#include "plataforma/Sistema.h"

int main(int argc, char* argv[]) {
    if (const char* plataforma = crono::plat::PlataformaDaJanela();
        *plataforma && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", plataforma);
    QApplication app(argc, argv);
    JanelasDoPrograma::ConfigurarAplicacao();
    JanelasDoPrograma janelas;
    janelas.Calculo.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
