// The floor of the program's start-up: a Qt Widgets window holding a line
// edit, ten flat buttons and labels, drawn in the four faces the calculator
// shows at its start (plataforma/Janelas.cpp, Fonte): the window's 11-pixel
// face, the display's 21-pixel bold, the 9-pixel bold of the keys and
// titles, the 9-pixel of the dates. Each face costs the font database a
// lookup and its file, whatever window uses it. Shown, and closed as soon as
// the event loop has run once.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

QFont Face(const QStringList& familias, int pixels, bool negrito) {
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList estreita{"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans", "Sans Serif"};
    const QStringList pequena{"Liberation Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"};
    const QStringList larga{"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"};
    QWidget janela;
    janela.setFont(Face(estreita, 11, false));
    janela.resize(278, 413);
    auto* campo = new QLineEdit(&janela);
    campo->setFont(Face(larga, 21, true));
    campo->setGeometry(8, 8, 160, 28);
    const QFont teclas = Face(pequena, 9, true);
    for (int k = 0; k <= 9; ++k) {
        auto* tecla = new QPushButton(QString::number(k), &janela);
        tecla->setFont(teclas);
        tecla->setFlat(true);
        tecla->setGeometry(8 + 18 * k, 44, 16, 16);
    }
    auto* titulo = new QLabel("Execução", &janela);
    titulo->setFont(teclas);
    titulo->setGeometry(8, 64, 160, 14);
    auto* data = new QLabel("14/12/2026", &janela);
    data->setFont(Face(pequena, 9, false));
    data->setGeometry(8, 80, 160, 14);
    auto* rotulo = new QLabel("Término da pena em", &janela);
    rotulo->setGeometry(8, 96, 160, 16);
    janela.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
