/*
 * Shows the about window: a picture, a frame, six text lines and an OK button. The constructor
 * creates the widgets with names and fonts, but leaves the picture and the line positions out. The
 * first showEvent sets the pixmap, sizes each line to its text and centres it on kCentro at the
 * height from kLinhas. The m_pronto flag makes sure that layout happens only once.
 */
#include "ui/U_Sobre.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "plataforma/Janelas.h"
#include "plataforma/Pintados.h"
#include "ui/Glifos.h"

using namespace crono;

namespace {

// Half of the 196-pixel dialog width.
constexpr int kCentro = 98;

struct Linha {
    const char *nome, *texto;
    int topo;
    bool negrito;
};
// topo is each line's top y. The three lines at 134, 148 and 162 fall inside the frame, which
// spans 132 to 180.
constexpr Linha kLinhas[] = {
    {"Label1", "Cronoprazometrizador", 100, true},
    {"Label2", "versão 2.1", 114, false},
    {"Label3", "Calculadora de penas criminais", 134, false},
    {"Label4", "Software livre, licença MIT", 148, true},
    {"Label5", "Funciona sem internet", 162, false},
    {"Label6", "Nenhum dado sai deste computador", 189, true},
};

}  // namespace

TSobre::TSobre(QWidget* pai) : JanelaInformativa(pai) {
    setObjectName("Sobre");
    plat::PrepararDialogo(this, "Sobre o programa", 196, 232);

    auto* imagem = new QLabel(this);
    imagem->setObjectName("Image1");
    imagem->setGeometry(kCentro - 56, 8, 112, 86);
    imagem->setToolTip("Cronoprazometrizador: prazos de penas em dias e datas");
    imagem->setAccessibleName("Cronoprazometrizador");

    auto* moldura = new plat::Chanfro(this, "Bevel1", plat::Chanfro::Forma::Moldura);
    moldura->setGeometry(9, 132, 179, 48);

    for (const Linha& l : kLinhas) {
        auto* rotulo = new QLabel(l.texto, this);
        rotulo->setObjectName(l.nome);
        rotulo->setFont(plat::Fonte("MS Sans Serif", 11, l.negrito));
    }

    QPushButton* ok = plat::Botao(this, "Button1", "OK", QRect(68, 211, 60, 17), [this] { Button1Click(); });
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
}

// The picture and the centred labels are laid out at the first showing: no
// window of the program pays for them at start-up.
void TSobre::showEvent(QShowEvent* e) {
    JanelaInformativa::showEvent(e);
    // Later showings keep the layout already made.
    if (m_pronto) return;
    m_pronto = true;
    findChild<QLabel*>("Image1")->setPixmap(glifos::Programa(112, 86));
    for (const Linha& l : kLinhas) {
        auto* rotulo = findChild<QLabel*>(l.nome);
        rotulo->adjustSize();
        // Centres the line on kCentro; a 120-wide line goes to x 38.
        rotulo->move(kCentro - rotulo->width() / 2, l.topo);
    }
}
