// The baseline with text: a Qt Widgets window holding a line edit, ten flat
// buttons with digits and a label, so that it loads the font database and
// draws text as any window with text does. Shown, and closed as soon as the
// event loop has run once.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(278, 413);
    auto* campo = new QLineEdit(&janela);
    campo->setGeometry(8, 8, 120, 22);
    for (int k = 0; k <= 9; ++k) {
        auto* tecla = new QPushButton(QString::number(k), &janela);
        tecla->setFlat(true);
        tecla->setGeometry(8 + 18 * k, 40, 16, 16);
    }
    auto* rotulo = new QLabel("Término da pena em", &janela);
    rotulo->setGeometry(8, 64, 160, 16);
    janela.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
