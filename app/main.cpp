#include <QApplication>
#include <QStringList>

#include "app/Programa.h"
#include "cli/LinhaDeComando.h"
#include "plataforma/Sistema.h"

int main(int argc, char* argv[]) {
    // From here on the arguments are UTF-8 on every system.
    crono::plat::PrepararConsole(argc, argv);
    // A case file alone (a double click on it) opens the windows on it;
    // other arguments are the command line, and no window opens.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i) argumentos << QString::fromUtf8(argv[i]);
    const bool caso = !JanelasDoPrograma::ArquivoDeCaso(argumentos).isEmpty();
    if (!caso && crono::cli::EhLinhaDeComando(argc, argv)) return crono::cli::Executar(argc, argv);
    if (const char* plataforma = crono::plat::PlataformaDaJanela();
        *plataforma && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", plataforma);
    QApplication app(argc, argv);
    JanelasDoPrograma::ConfigurarAplicacao();
    JanelasDoPrograma janelas;
    janelas.Calculo.show();
    const QString arquivo = JanelasDoPrograma::ArquivoDeCaso(QCoreApplication::arguments());
    if (!arquivo.isEmpty()) janelas.AbrirCasoAoIniciar(arquivo);
    return QApplication::exec();
}
