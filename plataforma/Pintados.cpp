/*
 * Paints bevelled controls by hand: flat buttons that rise on hover and sink when pressed, panels
 * with one or two bevels, labels whose blanks are widened so words land at given positions, and
 * sunken rules or frames. Bisel is the shared step: light on the top and left edges, dark on the
 * bottom and right, so swapping its colours turns a raised edge into a sunken one. Buttons take
 * their colours from the palette; panels and rules use fixed white and grey.
 */
#include "plataforma/Pintados.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace crono::plat {

// ---- Buttons and panels -----------------------------------------------------

BotaoPlano::BotaoPlano(QWidget* pai, const QString& nome, const QString& legenda) : QAbstractButton(pai) {
    setObjectName(nome);
    setText(legenda);
    // With no focus, clicking leaves the focus where it was; the caption doubles as the accessible
    // name, which is empty for a button that shows only a picture.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(legenda);
}

void BotaoPlano::enterEvent(QEnterEvent* e) {
    m_sobre = true;
    update();
    QAbstractButton::enterEvent(e);
}

void BotaoPlano::leaveEvent(QEvent* e) {
    m_sobre = false;
    update();
    QAbstractButton::leaveEvent(e);
}

namespace {

void Bisel(QPainter& p, QRect r, const QColor& claro, const QColor& escuro) {
    p.setPen(claro);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(escuro);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

void BotaoPlano::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool afundado = isDown();
    // The bevel shows only while the button is enabled and hovered or pressed: light over dark
    // raises it, dark over light sinks it, and at rest the button is flat.
    if (isEnabled() && (afundado || m_sobre))
        Bisel(p, r, afundado ? pal.color(QPalette::Dark) : pal.color(QPalette::Light),
              afundado ? pal.color(QPalette::Light) : pal.color(QPalette::Dark));
    // A pressed button's content moves one pixel right and down, along with the sunken bevel.
    const int desvio = afundado ? 1 : 0;
    // A picture takes precedence over the caption; when the button is disabled the style makes a
    // greyed copy, centred the same way.
    if (!m_imagem.isNull()) {
        QPixmap img = m_imagem;
        if (!isEnabled()) {
            QStyleOption opt;
            opt.initFrom(this);
            img = style()->generatedIconPixmap(QIcon::Disabled, m_imagem, &opt);
        }
        const QPoint canto((width() - img.width()) / 2 + desvio, (height() - img.height()) / 2 + desvio);
        p.drawPixmap(canto, img);
        return;
    }
    p.setFont(font());
    p.setPen(isEnabled() ? (CorDoTexto.isValid() ? CorDoTexto : pal.color(QPalette::ButtonText))
                         : pal.color(QPalette::Disabled, QPalette::ButtonText));
    QRect area = rect().translated(desvio, desvio);
    int alinhamento = Qt::AlignVCenter;
    // A negative m_margem centres the caption; otherwise the caption starts m_margem pixels from
    // the left, so 4 puts it at x 4, or 5 when pressed.
    if (m_margem < 0) {
        alinhamento |= Qt::AlignHCenter;
    } else {
        area.setLeft(area.left() + m_margem);
        alinhamento |= Qt::AlignLeft;
    }
    p.drawText(area, alinhamento, text());
}

Painel::Painel(QWidget* pai, const QString& nome, Chanfro chanfro) : QLabel(pai), m_chanfro(chanfro) {
    setObjectName(nome);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // The content margins keep the caption off the bevel: two pixels for the double bevel, one for
    // the single.
    const int margem = chanfro == Chanfro::ElevadoERebaixado ? 2 : chanfro == Chanfro::Rebaixado ? 1 : 0;
    setContentsMargins(margem, margem, margem, margem);
}

void Painel::paintEvent(QPaintEvent* e) {
    // The label paints its background and caption first, so the bevel is drawn over them.
    QLabel::paintEvent(e);
    if (m_chanfro == Chanfro::Nenhum) return;
    QPainter p(this);
    const QColor claro(255, 255, 255), escuro(128, 128, 128);
    QRect r = rect().adjusted(0, 0, -1, -1);
    // The outer ring is raised, and the ring one pixel inside it is sunken.
    if (m_chanfro == Chanfro::ElevadoERebaixado) {
        Bisel(p, r, claro, escuro);
        r.adjust(1, 1, -1, -1);
    }
    Bisel(p, r, escuro, claro);
}

RotuloEspacado::RotuloEspacado(QWidget* pai, const QString& nome, const QString& texto) : QLabel(texto, pai) {
    setObjectName(nome);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RotuloEspacado::AlinharPalavra(const QString& palavra, int x) {
    // Measured on the text before the last occurrence of palavra. The blanks there share whatever
    // remains of x after the other characters: x 60, with 24 pixels of letters and 3 blanks, gives
    // 12 pixels per blank.
    const QString antes = text().left(text().lastIndexOf(palavra));
    const auto brancos = antes.count(u' ');
    // With no blanks to widen, the spacing stays as it was.
    if (brancos == 0) return;
    QString semBrancos = antes;
    semBrancos.remove(u' ');
    m_branco =
        static_cast<qreal>(x - QFontMetricsF(font()).horizontalAdvance(semBrancos)) / static_cast<qreal>(brancos);
    update();
}

void RotuloEspacado::paintEvent(QPaintEvent* e) {
    // Unset, or negative because x lies left of the letters' own width: the label paints itself
    // normally.
    if (m_branco < 0) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetricsF fm(font());
    // Draws a single line at the top edge, word by word; alignment and margins are ignored.
    qreal x = 0;
    const QString t = text();
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] == u' ') {
            x += m_branco;
            ++i;
            continue;
        }
        qsizetype fim = t.indexOf(u' ', i);
        if (fim < 0) fim = t.size();
        const QString palavra = t.mid(i, fim - i);
        p.drawText(QPointF(x, fm.ascent()), palavra);
        x += fm.horizontalAdvance(palavra);
        i = fim;
    }
}

Chanfro::Chanfro(QWidget* pai, const QString& nome, Forma forma) : QWidget(pai), m_forma(forma) {
    setObjectName(nome);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Chanfro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor claro(255, 255, 255), escuro(128, 128, 128);
    if (m_forma == Forma::Linha) {
        p.setPen(escuro);
        // The longer side sets the direction: a dark line with a light one just below it, or just
        // to its right for a vertical rule.
        if (width() >= height()) {
            p.drawLine(0, 0, width() - 1, 0);
            p.setPen(claro);
            p.drawLine(0, 1, width() - 1, 1);
        } else {
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(claro);
            p.drawLine(1, 0, 1, height() - 1);
        }
        return;
    }
    // A dark rectangle with a light one offset one pixel down and right gives a sunken groove.
    p.setPen(escuro);
    p.drawRect(0, 0, width() - 2, height() - 2);
    p.setPen(claro);
    p.drawRect(1, 1, width() - 2, height() - 2);
}

}  // namespace crono::plat
