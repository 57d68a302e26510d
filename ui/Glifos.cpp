/*
 * Draws the program's small pictures in code: the plus and minus keys, a calendar, a clear key, an
 * x/y key and the program's own picture, mostly lime on black. The fixed glyphs are painted at
 * whole-pixel coordinates on pixmaps of their own size. The program picture is drawn in a 112 by
 * 86 design space scaled to whatever size is asked. The application icon wraps that picture in an
 * icon engine that paints it anew for each size requested.
 */
#include "ui/Glifos.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include "ui/Cores.h"

namespace crono::glifos {

using cores::kLima;

namespace {

// A new pixmap's contents are undefined, so pictures that leave pixels unpainted start from a
// transparent fill.
QPixmap Vazio(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

}  // namespace

QPixmap Mais() {
    QPixmap p(12, 12);
    p.fill(Qt::black);
    QPainter g(&p);
    // A bar 8 wide and 2 high on rows 5 and 6 of 12; the vertical bar below crosses it on columns
    // 5 and 6.
    g.fillRect(2, 5, 8, 2, kLima);
    g.fillRect(5, 2, 2, 8, kLima);
    return p;
}

QPixmap Menos() {
    QPixmap p(12, 12);
    p.fill(Qt::black);
    QPainter g(&p);
    g.fillRect(2, 5, 8, 2, kLima);
    return p;
}

QPixmap Calendario() {
    QPixmap p = Vazio(17, 17);
    QPainter g(&p);
    // The leaf behind, offset up and right.
    g.setPen(QColor(64, 64, 64));
    g.setBrush(QColor(230, 230, 230));
    g.drawRect(5, 0, 11, 12);
    g.fillRect(6, 1, 10, 3, QColor(160, 0, 0));
    // The front leaf with its red header and the figure 7.
    g.setPen(Qt::black);
    g.setBrush(Qt::white);
    g.drawRect(0, 4, 12, 12);
    g.fillRect(1, 5, 11, 3, QColor(0, 0, 128));
    g.setPen(QPen(cores::kVermelho, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath sete;
    sete.moveTo(3.5, 9.5);
    sete.lineTo(8.5, 9.5);
    sete.lineTo(5.5, 14.5);
    g.setBrush(Qt::NoBrush);
    g.drawPath(sete);
    return p;
}

QPixmap Limpar() {
    QPixmap p = Vazio(28, 12);
    QPainter g(&p);
    g.fillRect(1, 1, 26, 10, Qt::black);
    // Dots step 3 pixels with an extra pixel every second dot: x = 3, 6, 10, 13, 17, 20, 24, so
    // the last ends at 26, inside the black area from 1 to 26.
    for (int i = 0; i < 7; ++i) g.fillRect(3 + i * 3 + (i > 0 ? i / 2 : 0), 7, 2, 2, kLima);
    return p;
}

QPixmap XY() {
    QPixmap p = Vazio(18, 13);
    QPainter g(&p);
    g.fillRect(1, 1, 16, 11, Qt::black);
    g.setPen(QPen(kLima, 1));
    g.drawLine(3, 5, 6, 9);  // x
    g.drawLine(6, 5, 3, 9);
    g.drawLine(10, 2, 8, 10);  // slash
    g.drawLine(12, 5, 13, 7);  // y
    g.drawLine(15, 5, 12, 10);
    return p;
}

QPixmap Programa(int largura, int altura) {
    // A calendar leaf and, over it, the calculator's black display showing a
    // fraction in lime: the sentence and the dates it is counted into.
    QPixmap p = Vazio(largura, altura);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is in the 112 by 86 design space; for a 56 by 43 pixmap the scale
    // halves each figure.
    g.scale(largura / 112.0, altura / 86.0);
    g.setPen(QPen(QColor(40, 40, 40), 2));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(14, 6, 84, 74), 6, 6);
    g.setBrush(QColor(160, 0, 0));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(15, 7, 82, 18), 5, 5);
    g.fillRect(QRectF(15, 18, 82, 7), QColor(160, 0, 0));
    g.setBrush(QColor(60, 60, 60));
    for (int x : {32, 80}) g.drawEllipse(QPointF(x, 12), 3, 3);
    g.setPen(QColor(200, 200, 200));
    // Five light rules split the leaf's 82-unit width into six columns, at 15 + i * 82 / 6.
    for (int i = 1; i < 6; ++i) g.drawLine(QPointF(15 + i * 82 / 6.0, 27), QPointF(15 + i * 82 / 6.0, 79));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    g.drawRoundedRect(QRectF(6, 38, 100, 40), 5, 5);
    QFont f;
    f.setFamilies({"DejaVu Sans", "Liberation Sans", "Sans Serif"});
    f.setBold(true);
    f.setPixelSize(28);
    g.setFont(f);
    g.setPen(kLima);
    // The fraction is centred in the same rectangle as the black display drawn just before.
    g.drawText(QRectF(6, 38, 100, 40), Qt::AlignCenter, QStringLiteral("1/6"));
    return p;
}

namespace {

// Draws the icon at whatever size is asked, when it is asked: nothing is
// painted at start-up for sizes no one shows.
class MotorDoIcone : public QIconEngine {
public:
    void paint(QPainter* pintor, const QRect& area, QIcon::Mode, QIcon::State) override {
        const int lado = qMin(area.width(), area.height());
        // The picture keeps its 112:86 ratio inside the square of the shorter side: a 32 by 32
        // area gives lado 32 and altura 32 * 86 / 112 = 24, drawn 4 pixels down.
        const int altura = lado * 86 / 112;
        pintor->drawPixmap(area.x() + (area.width() - lado) / 2, area.y() + (area.height() - altura) / 2,
                           Programa(lado, altura));
    }
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        // A transparent frame of the requested size; paint centres the picture within it.
        QPixmap quadro = Vazio(tamanho.width(), tamanho.height());
        QPainter g(&quadro);
        paint(&g, quadro.rect(), modo, estado);
        return quadro;
    }
    // The engine keeps no state, so a clone is simply a new engine.
    QIconEngine* clone() const override { return new MotorDoIcone; }
};

}  // namespace

QIcon IconeDoPrograma() {
    // QIcon takes ownership of the engine it is given.
    return QIcon(new MotorDoIcone);
}

}  // namespace crono::glifos
