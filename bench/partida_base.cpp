// The baseline of the start-up figures: a bare Qt Widgets window, shown, and
// closed as soon as the event loop has run once.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(278, 413);
    janela.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
