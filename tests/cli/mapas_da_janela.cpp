// Preloaded (LD_PRELOAD) into the program by tst_partida: once its window is
// shown and the event loop has run a turn, copies the process's mapped files
// (/proc/self/maps, every library the loader and Qt's plugins brought in) to
// the file CRONO_MAPAS names, and ends the program.
#include <dlfcn.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

int QApplication::exec() {
    QTimer::singleShot(0, qApp, [] {
        QFile mapas("/proc/self/maps"), copia(qEnvironmentVariable("CRONO_MAPAS"));
        // /proc files report no size: read to the end, not by size.
        if (mapas.open(QIODevice::ReadOnly) && copia.open(QIODevice::WriteOnly)) copia.write(mapas.readAll());
        QCoreApplication::quit();
    });
    using Laco = int (*)();
    static const auto proprio = reinterpret_cast<Laco>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    return proprio();
}
