#pragma once

// The program run as a person runs it from a terminal with no display, for
// the tests of the command line. PROGRAMA is the program's path, given by
// the build.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace teste {

struct Execucao {
    int status = -1;  // -1: it did not end by itself
    QByteArray saida, erros;
};

inline Execucao Rodar(const QStringList& argumentos, const QString& pasta = QString()) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) ambiente.remove(v);
    p.setProcessEnvironment(ambiente);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.start(PROGRAMA, argumentos);
    Execucao e;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return e;
    e.status = p.exitCode();
    e.saida = p.readAllStandardOutput();
    e.erros = p.readAllStandardError();
    return e;
}

inline QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Gravar(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(arquivo));
    f.write(bytes);
}

}  // namespace teste
