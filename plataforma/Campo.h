#pragma once

// The edit whose writes, focus and key handling behave the way the
// windows' handlers are written for.

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <functional>
#include "plataforma/Erros.h"

namespace crono::plat {

class UpDown;

// ---- Edits ----------------------------------------------------------------

class Campo : public QLineEdit {
    Q_OBJECT

public:
    // limiteDigitado bounds what the user types or pastes, never the program's writes.
    Campo(QWidget* pai, const QString& nome, int limiteDigitado);

    // The same text: nothing at all. Another text: replaced whatever its
    // length, caret to the start, then the change handler runs to its end.
    void Escrever(const QString& texto);
    // Gives this edit the focus; when it comes from elsewhere, the enter
    // handler runs before this returns, active window or not.
    void DarFoco();
    void CursorNoFim();
    int LimiteDigitado() const { return m_limite; }

    Gancho AoMudar;
    Gancho AoEntrar;
    Gancho AoSair;
    // Sees each typed character before the edit; false discards it.
    // Backspace arrives as '\b', Ctrl+Backspace as DEL (127) and Ctrl+letter
    // as its control code. Text committed by an input method comes through
    // it too, character by character.
    std::function<bool(QChar)> FiltroDeTeclas;
    // Set by the up-down bound to this edit: Up and Down keys step it.
    UpDown* Setas = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class LimiteDeDigitacao;
    void TextoMudou(const QString& texto);

    int m_limite;
    QString m_texto;  // the text as of the last change
    bool m_escrevendo = false;
    bool m_dentro = false;  // holds the focus as far as the handlers know
};

// The character a key event types, if any, as the key filters see it.
bool CaractereDigitado(const QKeyEvent* e, QChar& c);

}  // namespace crono::plat
