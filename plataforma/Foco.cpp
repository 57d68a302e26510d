#include "plataforma/Foco.h"

#include <QPointer>
#include <map>

#include "plataforma/FocoInterno.h"

namespace crono::plat {

int Tag(const QObject* o) {
    return o->property("Tag").toInt();
}
void DefinirTag(QObject* o, int tag) {
    o->setProperty("Tag", tag);
}

namespace {

// Per window: the control that lost the focus by being disabled, and the one
// Qt handed it to.
struct FocoDeslocado {
    QPointer<QWidget> original, substituto;
};
std::map<const QWidget*, FocoDeslocado>& Deslocamentos() {
    static std::map<const QWidget*, FocoDeslocado> mapa;
    return mapa;
}

}  // namespace

void DefinirHabilitado(QWidget* w, bool habilitado) {
    QWidget* janela = w->window();
    auto& deslocamentos = Deslocamentos();
    if (!habilitado) {
        QWidget* foco = janela->focusWidget();
        const bool perdeFoco = w->isEnabled() && foco && (foco == w || w->isAncestorOf(foco));
        SuspenderFoco s;
        w->setEnabled(false);
        if (perdeFoco) {
            // Moved on again from where the first disabling put it: the
            // control to give it back to is still the first one.
            auto it = deslocamentos.find(janela);
            if (it != deslocamentos.end() && it->second.substituto == foco && it->second.original)
                it->second.substituto = janela->focusWidget();
            else
                deslocamentos[janela] = {foco, janela->focusWidget()};
        }
        return;
    }
    w->setEnabled(true);
    auto it = deslocamentos.find(janela);
    if (it == deslocamentos.end() || it->second.original != w) return;
    // Give the focus back only if nothing has moved it since.
    const FocoDeslocado d = it->second;
    deslocamentos.erase(it);
    if (janela->focusWidget() == d.substituto.data() && d.original) {
        SuspenderFoco s;
        d.original->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace crono::plat
