#pragma once

// Controls that paint themselves: flat buttons, bevelled panels, spaced
// labels and sunken rules.

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace crono::plat {

// ---- Buttons and panels -----------------------------------------------------

// A flat button: never takes the focus; caption or picture.
class BotaoPlano : public QAbstractButton {
    Q_OBJECT

public:
    BotaoPlano(QWidget* pai, const QString& nome, const QString& legenda = {});
    void DefinirImagem(const QPixmap& imagem) {
        m_imagem = imagem;
        update();
    }
    // Text drawn this many pixels from the left edge; negative centres it.
    void DefinirMargem(int margem) {
        m_margem = margem;
        update();
    }
    QColor CorDoTexto;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QPixmap m_imagem;
    int m_margem = -1;
    bool m_sobre = false;
};

// A panel with a centred caption and a bevel.
class Painel : public QLabel {
    Q_OBJECT

public:
    enum class Chanfro { Nenhum, Rebaixado, ElevadoERebaixado };
    Painel(QWidget* pai, const QString& nome, Chanfro chanfro);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Chanfro m_chanfro;
};

// A one-line label whose runs of blanks are widened so that a chosen word
// starts at a given x: headings written with blanks between them then stand
// over the controls they name, as they did in the face they were made for.
class RotuloEspacado : public QLabel {
    Q_OBJECT

public:
    RotuloEspacado(QWidget* pai, const QString& nome, const QString& texto);
    void AlinharPalavra(const QString& palavra, int x);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal m_branco = -1;  // width of one blank; negative: the font's own
};

// A sunken rule or frame.
class Chanfro : public QWidget {
    Q_OBJECT

public:
    enum class Forma { Linha, Moldura };
    Chanfro(QWidget* pai, const QString& nome, Forma forma);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Forma m_forma;
};

}  // namespace crono::plat
