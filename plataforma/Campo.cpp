#include "plataforma/Campo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include "plataforma/FocoInterno.h"
#include "plataforma/UpDown.h"

namespace crono::plat {

namespace {

bool EhAtivacao(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

// ---- Edits ----------------------------------------------------------------

// Bounds what the user types, pastes or drops; a text the program wrote
// beyond the bound can still be shortened.
class LimiteDeDigitacao : public QValidator {
public:
    explicit LimiteDeDigitacao(Campo* campo) : QValidator(campo), m_campo(campo) {}
    State validate(QString& entrada, int&) const override {
        if (m_campo->m_escrevendo || entrada.size() <= m_campo->m_limite || entrada.size() < m_campo->m_texto.size())
            return Acceptable;
        return Invalid;
    }

private:
    Campo* m_campo;
};

Campo::Campo(QWidget* pai, const QString& nome, int limiteDigitado) : QLineEdit(pai), m_limite(limiteDigitado) {
    setObjectName(nome);
    setValidator(new LimiteDeDigitacao(this));
    connect(this, &QLineEdit::textChanged, this, &Campo::TextoMudou);
}

void Campo::TextoMudou(const QString& texto) {
    if (m_escrevendo) return;
    m_texto = texto;
    AoMudar.Disparar();
}

void Campo::Escrever(const QString& texto) {
    if (texto == text()) return;
    m_escrevendo = true;
    setText(texto);
    m_escrevendo = false;
    m_texto = texto;
    setCursorPosition(0);
    AoMudar.Disparar();
}

void Campo::CursorNoFim() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void Campo::DarFoco() {
    QWidget* anterior = window()->focusWidget();
    if (anterior == this) return;
    // This edit's own focus-in, delivered at once (active window) or on
    // activation, is the enter handled below: m_dentro tells focusInEvent so.
    // The previous control's focus-out runs its exit inside setFocus.
    m_dentro = true;
    setFocus(Qt::OtherFocusReason);
    // An inactive window gets no focus-out from Qt: run that exit here.
    if (auto* c = qobject_cast<Campo*>(anterior); c && c->m_dentro) {
        c->m_dentro = false;
        c->AoSair.Disparar();
    }
    AoEntrar.Disparar();
}

void Campo::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (g_suspensaoDeFoco > 0 || m_dentro) return;
    m_dentro = true;
    AoEntrar.Disparar();
}

void Campo::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (g_suspensaoDeFoco > 0 || EhAtivacao(e) || !m_dentro) return;
    m_dentro = false;
    AoSair.Disparar();
}

bool CaractereDigitado(const QKeyEvent* e, QChar& c) {
    const int k = e->key();
    if (k == Qt::Key_Backspace) {
        // Ctrl+Backspace types DEL (127), not a backspace: every filter
        // drops it, where the edit would delete a whole word.
        c = QChar((e->modifiers() & Qt::ControlModifier) ? 127 : 8);
        return true;
    }
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) {
        c = QChar(k - Qt::Key_A + 1);  // Ctrl+V is character 22, as the clipboard shortcuts arrive
        return true;
    }
    const QString t = e->text();
    if (t.size() != 1 || !t[0].isPrint()) return false;
    c = t[0];
    return true;
}

void Campo::inputMethodEvent(QInputMethodEvent* e) {
    if (!FiltroDeTeclas) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Text composed by an input method is never shown (it would pass no
    // filter); text it commits is typed one character at a time, each seen
    // by the filter first with the text as it stands, as keys are.
    QInputMethodEvent semComposicao;
    QLineEdit::inputMethodEvent(&semComposicao);
    e->accept();
    const QString texto = e->commitString();
    const bool tinhaFoco = hasFocus();
    for (int i = 0; i < texto.size(); ++i) {
        // A character that fills the edit may move the focus on: the rest
        // goes where the next typed key would.
        if (tinhaFoco && !hasFocus()) {
            if (QWidget* foco = QApplication::focusWidget()) {
                QInputMethodEvent resto;
                resto.setCommitString(texto.mid(i));
                QApplication::sendEvent(foco, &resto);
            }
            return;
        }
        const QChar c = texto[i];
        if (!FiltroDeTeclas(c)) continue;
        if (c == QChar(8))
            backspace();
        else if (c.isPrint())
            insert(QString(c));
    }
}

void Campo::keyPressEvent(QKeyEvent* e) {
    if (Setas && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        const int delta = e->key() == Qt::Key_Up ? 1 : -1;
        Executar([this, delta] { Setas->Passo(delta); });
        e->accept();
        return;
    }
    QChar c;
    if (FiltroDeTeclas && CaractereDigitado(e, c) && !FiltroDeTeclas(c)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace crono::plat
