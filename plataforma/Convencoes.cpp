#include "plataforma/Convencoes.h"

#include <QLocale>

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
    return static_cast<char>(ConvencoesAtuais().SeparadorDeData.toLatin1());
}

QChar SeparadorDeDataDoSistema() {
    // The first character of the short date pattern that is not a field letter.
    for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
    return u'/';
}

}  // namespace crono::plat
