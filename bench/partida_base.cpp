// The baseline of the start-up figures: a bare Qt Widgets window, shown; the
// event loop is left after one turn by the preloaded fim_da_partida.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(278, 413);
    janela.show();
    return QApplication::exec();
}
