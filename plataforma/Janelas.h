#pragma once

// Small helpers for the windows: fonts, colours, dialogs, push buttons,
// the focus panel and hints.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;

namespace crono::plat {

// ---- Dialogs ------------------------------------------------------------

// A fixed-size dialog window of the given client size: a close box, no
// resizing, no minimise or maximise.
void PrepararDialogo(QWidget* dialogo, const QString& titulo, int largura, int altura);

// A dialog window the person may resize and maximise, opened at the given
// client size; its layout sets how small it may get.
void PrepararDialogoRedimensionavel(QWidget* dialogo, const QString& titulo, int largura, int altura);

// A push button whose click runs the handler under the error report.
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda, QRect area,
                   std::function<void()> aoClicar);

// A window that only informs: "OK" (the default button) or Enter close it,
// Escape does not.
class JanelaInformativa : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;
    void Button1Click() { accept(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A panel that can hold the focus and shows nothing, so that no button or
// edit has it and Enter goes to the default button.
QWidget* PainelDeFoco(QWidget* pai, const QString& nome, QRect area);

// A combo box heard by its accessible name on every system. Qt on Linux
// gives a screen reader a combo's value as its name, and its label through
// the "labelled by" relation of a label whose buddy it is: a combo without a
// label of its own (a row's, under a column heading) gets a hidden one that
// says its name. Called again when the name changes.
void NomearPeloRotulo(QComboBox* lista);

// Hints: shown after atraso ms of rest, hidden after duracao ms.
void ConfigurarDicas(int atraso, int duracao);

// A font of the given character height in pixels. "MS Sans Serif" and
// "Small Fonts" are served by the nearest sans-serif faces installed.
QFont Fonte(const QString& face, int pixels, bool negrito = false);

// Text and background of a widget.
void DefinirCores(QWidget* w, const QColor& texto, const QColor& fundo);

// A window's outer rectangle on the screen.
QRect Exterior(const QWidget* janela);

// Places a window that is about to be shown in the centre of the desktop by
// its outer size, and keeps it there once the window manager frames it.
void CentrarNaTela(QWidget* janela);

// Once the window manager frames a window just shown, places it again by its
// real outer size: onde gets the frame's margins and gives the client area's
// top-left. Under a bare X server or offscreen no frame comes and nothing
// moves.
void AoEnquadrar(QWidget* janela, std::function<QPoint(QMargins)> onde);

}  // namespace crono::plat
