// Preloaded (LD_PRELOAD) into each program whose start-up bench_partida
// measures, the shipped program as it is installed among them: its event
// loop runs once, as it does before the first window is painted, and the
// program ends. Every program measured ends the same way, so none pays for
// it more than another.
#include <dlfcn.h>

#include <QApplication>
#include <QTimer>

int QApplication::exec() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    using Laco = int (*)();
    static const auto proprio = reinterpret_cast<Laco>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    return proprio();
}
