#include <QApplication>

#include "app/Programa.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    JanelasDoPrograma::ConfigurarAplicacao();
    JanelasDoPrograma janelas;
    janelas.Calculo.show();
    return QApplication::exec();
}
