#include "plataforma/Convencoes.h"

#include <QEvent>
#include <QLocale>
#include <QWidget>

namespace crono::plat {

// ---- Process-wide conventions ----------------------------------------------

namespace {
Convencoes& ConvencoesGlobais() {
    static Convencoes c;
    return c;
}
}  // namespace

void DefinirConvencoes(const Convencoes& c) {
    ConvencoesGlobais() = c;
}
const Convencoes& ConvencoesAtuais() {
    return ConvencoesGlobais();
}

char SeparadorDeData() {
    const QChar c = ConvencoesAtuais().SeparadorDeData;
    return SeparadorDeDataValido(c) ? static_cast<char>(c.unicode()) : '/';
}

bool SeparadorDeDataValido(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x21 && u <= 0x7E && !c.isLetterOrNumber() && u != u'\'';
}

QChar SeparadorDeDataDe(const QLocale& local) {
    // The first character of the short date pattern that is not a field
    // letter. Some patterns begin their separators with an invisible
    // direction mark (Arabic: d U+200F / M U+200F / yyyy), and others use
    // characters no date text here can carry: those give "/".
    for (const QChar c : local.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) return SeparadorDeDataValido(c) ? c : QChar(u'/');
    return u'/';
}

QChar SeparadorDeDataDoSistema() {
    return SeparadorDeDataDe(QLocale());
}

// ---- The wheel -------------------------------------------------------------

namespace {
class FiltroDeRoda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        auto* w = qobject_cast<QWidget*>(alvo);
        return w && !w->hasFocus();
    }
};
}  // namespace

void RodaSoComFoco(QWidget* controle) {
    controle->setFocusPolicy(Qt::StrongFocus);
    controle->installEventFilter(new FiltroDeRoda(controle));
}

}  // namespace crono::plat
