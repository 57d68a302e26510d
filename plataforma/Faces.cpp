#include "plataforma/Faces.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace crono::plat {

void CarregarFacesEmbutidas() {
    static bool carregadas = false;
    if (carregadas) return;
    carregadas = true;
    QDirIterator faces(QStringLiteral(":/faces"), QDir::Files);
    while (faces.hasNext()) QFontDatabase::addApplicationFont(faces.next());
}

}  // namespace crono::plat
