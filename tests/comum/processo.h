#pragma once

// The program run as a person runs it from a terminal with no display, for
// the tests of the command line. PROGRAMA is the program's path, given by
// the build to the tests that run it (Rodar), unless CRONO_PROGRAMA names
// another command line for it (the Windows program through Wine:
// CRONO_PROGRAMA="tools/windows/wine.sh build-windows/app/cronoprazometrizador.com");
// RodarPrograma runs any other.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QList>
#include <QStringList>

namespace teste {

struct Execucao {
    int status = -1;  // -1: it did not end by itself
    QByteArray saida, erros;
};

// Any program, with variables added to the environment ("NOME=valor"),
// from a clean one: no display, no preloaded library.
inline Execucao RodarPrograma(const QString& programa, const QStringList& argumentos, const QString& pasta = {},
                              const QStringList& ambienteExtra = {}) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "LD_PRELOAD"})
        ambiente.remove(v);
    for (const QString& v : ambienteExtra) ambiente.insert(v.section('=', 0, 0), v.section('=', 1));
    p.setProcessEnvironment(ambiente);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    Execucao e;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return e;
    e.status = p.exitCode();
    e.saida = p.readAllStandardOutput();
    e.erros = p.readAllStandardError();
    return e;
}

#ifdef PROGRAMA
// The words that start the program.
inline QStringList LinhaDoPrograma() {
    const QString linha = qEnvironmentVariable("CRONO_PROGRAMA");
    return linha.isEmpty() ? QStringList{PROGRAMA} : QProcess::splitCommand(linha);
}

// Whether that is the Windows program under Wine, for what a test cannot
// give it there (a link Windows does not make, bytes that are not text).
inline bool SobWine() {
    const QStringList linha = LinhaDoPrograma();
    return !linha.isEmpty() && linha.front().section('/', -1).startsWith(QLatin1String("wine"));
}

inline Execucao Rodar(const QStringList& argumentos, const QString& pasta = QString()) {
    QStringList linha = LinhaDoPrograma();
    const QString programa = linha.takeFirst();
    return RodarPrograma(programa, linha + argumentos, pasta);
}
#endif

inline QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Gravar(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(arquivo));
    f.write(bytes);
}

// Parsed here on their own, so that the writer under test is not its own
// judge. The records of a CSV split as a spreadsheet's import dialog splits it: on
// every character of separadores outside quotes, a record ended by CRLF.
// The mark at the start, if any, is taken off.
inline QList<QStringList> Registros(QByteArray bytes, const QString& separadores = ";") {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QString t = QString::fromUtf8(bytes);
    QList<QStringList> registros;
    QStringList campos;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (aspas) {
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"') {
                campo += c;
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            aspas = true;
        } else if (separadores.contains(c)) {
            campos << campo;
            campo.clear();
        } else if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
            campos << campo;
            registros << campos;
            campos.clear();
            campo.clear();
            ++i;
        } else {
            campo += c;
        }
    }
    return registros;
}

}  // namespace teste
