#include "plataforma/Faces.h"

#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>

namespace crono::plat {

void CarregarFacesEmbutidas() {
    static bool carregadas = false;
    if (carregadas) return;
    carregadas = true;
    QDirIterator faces(QStringLiteral(":/faces"), QDir::Files);
    while (faces.hasNext()) QFontDatabase::addApplicationFont(faces.next());
}

void UsarFaceEmTudo(const QFont& face) {
    // Setting the application's face drops the faces the system's look gave
    // kinds of widget; a new style reads them again (QApplication::setStyle),
    // so this comes again after one.
    QApplication::setFont(face);
}

}  // namespace crono::plat
