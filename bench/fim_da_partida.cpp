// Preloaded (LD_PRELOAD) into each program whose start-up bench_partida
// measures, so that the shipped program, which waits for its user, is
// measured as it is installed: its event loop runs once, as it does before
// the first window is painted, and the program ends. The Qt windows it is
// measured against end the same way by themselves (and are preloaded too,
// so that loading this costs them what it costs the program).
#include <dlfcn.h>

#include <QApplication>
#include <QTimer>

int QApplication::exec() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    using Laco = int (*)();
    static const auto proprio = reinterpret_cast<Laco>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    return proprio();
}
