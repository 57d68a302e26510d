#include <QApplication>

#include "app/Programa.h"
#include "cli/LinhaDeComando.h"
#include "plataforma/Sistema.h"

int main(int argc, char* argv[]) {
    crono::plat::PrepararConsole(argc, argv);
    // With arguments the program is the command line, and no window opens.
    if (crono::cli::EhLinhaDeComando(argc, argv)) return crono::cli::Executar(argc, argv);
    QApplication app(argc, argv);
    JanelasDoPrograma::ConfigurarAplicacao();
    JanelasDoPrograma janelas;
    janelas.Calculo.show();
    return QApplication::exec();
}
