#pragma once

// Controls found by name, their tags, and enabling without disturbing the
// focus handlers.

#include <QObject>
#include <QString>
#include <QWidget>
#include <stdexcept>

namespace crono::plat {

// ---- Odds and ends -----------------------------------------------------

// Controls are found by name: a prefix and a number ("TCP" and 3).
template <class T>
T* Controle(const QWidget* janela, const QString& nome) {
    T* c = janela->findChild<T*>(nome, Qt::FindChildrenRecursively);
    if (!c) throw std::logic_error("no control named " + nome.toStdString());
    return c;
}
template <class T>
T* Controle(const QWidget* janela, const QString& prefixo, int numero) {
    return Controle<T>(janela, prefixo + QString::number(numero));
}

int Tag(const QObject* o);
void DefinirTag(QObject* o, int tag);

// Enabling and disabling a control without letting Qt walk the focus through
// other controls' enter and exit handlers; a control that loses the focus by
// being disabled gets it back, silently, when it is enabled again.
void DefinirHabilitado(QWidget* w, bool habilitado);

}  // namespace crono::plat
