// The program's process loads only what it runs: the window's never maps the
// spreadsheet libraries (libzip and the libcrypto and libbz2 it pulls in,
// libxlsxwriter), which only the commands use and which live in the
// commands' module; the commands find that module at its one place beside
// the program, and its absence is said, not crashed on.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "comum/processo.h"

namespace {

using teste::Execucao;
using teste::RodarPrograma;

const QString kPrograma = QStringLiteral(PROGRAMA);
const QString kModulo = QStringLiteral(MODULO);

// What only the commands need, by the start of their file names.
const QStringList kSoDosComandos = {"libzip.so", "libxlsxwriter.so", "libcrypto.so", "libbz2.so"};

// The files of the libraries in a list of the loader's (ldd) or of mapped
// files (/proc/PID/maps), by their names.
QStringList Bibliotecas(const QByteArray& lista) {
    QStringList nomes;
    static const QRegularExpression nome(QStringLiteral(R"((?:^|[\s/])(lib[^\s/]+\.so[^\s/]*))"),
                                         QRegularExpression::MultilineOption);
    for (auto m = nome.globalMatch(QString::fromUtf8(lista)); m.hasNext();) {
        const QString n = m.next().captured(1);
        if (!nomes.contains(n)) nomes << n;
    }
    return nomes;
}

QStringList DosComandos(const QStringList& bibliotecas) {
    QStringList achadas;
    for (const QString& b : bibliotecas)
        for (const QString& c : kSoDosComandos)
            if (b.startsWith(c)) achadas << b;
    return achadas;
}

QStringList Ldd(const QString& arquivo) {
    const QString ldd = QStandardPaths::findExecutable("ldd");
    if (ldd.isEmpty()) return {};
    const Execucao e = RodarPrograma(ldd, {arquivo});
    return e.status == 0 ? Bibliotecas(e.saida) : QStringList();
}

bool Copiar(const QString& de, const QString& para) {
    QDir().mkpath(QFileInfo(para).absolutePath());
    return QFile::copy(de, para) && QFile::setPermissions(para, QFile::permissions(de));
}

}  // namespace

class TestePartida : public QObject {
    Q_OBJECT

private slots:
    // As the loader starts the program: all it maps before main, whatever
    // the arguments.
    void programa_sem_as_bibliotecas_dos_comandos() {
        const QStringList programa = Ldd(kPrograma);
        QVERIFY2(programa.contains("libQt6Widgets.so.6"), qPrintable(programa.join(' ')));
        QCOMPARE(DosComandos(programa), QStringList());
        // They are in the module, which the same reading sees: the names
        // checked above are the ones the libraries really have.
        const QStringList modulo = Ldd(kModulo);
        for (const QString c : {"libzip.so", "libxlsxwriter.so"}) {
            bool achada = false;
            for (const QString& b : modulo) achada = achada || b.startsWith(c);
            QVERIFY2(achada, qPrintable(c + " não está entre " + modulo.join(' ')));
        }
    }

    // A window shown, with the plugins Qt loads for it: the process's
    // mapped files once its event loop has run.
    void janela_aberta_sem_as_bibliotecas_dos_comandos() {
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's runtime must be the first library of the process,
        // and the preloaded reader of the maps would come before it.
        QSKIP("o leitor dos mapas não se carrega antes do AddressSanitizer");
#endif
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString mapas = pasta.filePath("mapas");
        const Execucao e = RodarPrograma(
            kPrograma, {}, {}, {"QT_QPA_PLATFORM=offscreen", "LD_PRELOAD=" MAPAS_DA_JANELA, "CRONO_MAPAS=" + mapas});
        QCOMPARE(e.status, 0);
        QFile f(mapas);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList mapeadas = Bibliotecas(f.readAll());
        // The shown window's own: Qt's widgets and its offscreen platform.
        QVERIFY2(mapeadas.contains("libqoffscreen.so"), qPrintable(mapeadas.join(' ')));
        QVERIFY2(!mapeadas.filter(QRegularExpression("^libQt6Widgets\\.so")).isEmpty(), qPrintable(mapeadas.join(' ')));
        QCOMPARE(DosComandos(mapeadas), QStringList());
    }

    // The module is looked for only relative to the program's own file
    // (symbolic links followed), never from where the program is started:
    // a copy of the program alone has no commands, even started from a
    // folder where the module's relative place holds one.
    void modulo_so_ao_lado_do_programa() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString relativo = QStringLiteral(MODULO_RELATIVO);
        const QString sozinho = pasta.filePath("sozinho/bin/cronoprazometrizador");
        QVERIFY(Copiar(kPrograma, sozinho));
        const QString trabalho = pasta.filePath("trabalho/bin");
        QVERIFY(QDir().mkpath(trabalho));
        QVERIFY(Copiar(kModulo, QDir::cleanPath(trabalho + "/" + relativo)));
        QVERIFY(Copiar(kModulo, trabalho + "/" + QFileInfo(kModulo).fileName()));

        const Execucao semModulo = RodarPrograma(sozinho, {"--version"}, trabalho);
        QCOMPARE(semModulo.status, 2);
        QVERIFY(semModulo.saida.isEmpty());
        const QString erro = QString::fromUtf8(semModulo.erros);
        QVERIFY2(erro.startsWith("cronoprazometrizador: os comandos não puderam ser carregados (falta o arquivo " +
                                 QDir::cleanPath(pasta.filePath("sozinho/bin/" + relativo)) + ").\n"),
                 qPrintable(erro));
        QVERIFY2(erro.contains("instale-o de novo"), qPrintable(erro));

        // The same copy, with the module put at its place beside it, has
        // them; so has a link to it from anywhere.
        QVERIFY(Copiar(kModulo, QDir::cleanPath(pasta.filePath("sozinho/bin/" + relativo))));
        const Execucao comModulo = RodarPrograma(sozinho, {"--version"}, trabalho);
        QCOMPARE(comModulo.status, 0);
        QVERIFY(comModulo.saida.startsWith("cronoprazometrizador "));
        const QString atalho = pasta.filePath("atalho");
        QVERIFY(QFile::link(sozinho, atalho));
        const QStringList caso = {"calcular", "6a", "--inicio", "01/01/2020"};
        const Execucao peloAtalho = RodarPrograma(atalho, caso, trabalho);
        const Execucao noLugar = RodarPrograma(kPrograma, caso);
        QCOMPARE(peloAtalho.status, 0);
        QVERIFY(!noLugar.saida.isEmpty());
        QCOMPARE(peloAtalho.saida, noLugar.saida);
    }

    // A module that is there but cannot be loaded is said too, with the
    // loader's reason, and never run.
    void modulo_estragado() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString programa = pasta.filePath("bin/cronoprazometrizador");
        QVERIFY(Copiar(kPrograma, programa));
        const QString modulo = QDir::cleanPath(pasta.filePath("bin/" + QStringLiteral(MODULO_RELATIVO)));
        QDir().mkpath(QFileInfo(modulo).absolutePath());
        QFile f(modulo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("não é uma biblioteca");
        f.close();
        const Execucao e = RodarPrograma(programa, {"calcular", "6a", "--inicio", "01/01/2020"});
        QCOMPARE(e.status, 2);
        QVERIFY(e.saida.isEmpty());
        const QString erro = QString::fromUtf8(e.erros);
        QVERIFY2(erro.startsWith("cronoprazometrizador: os comandos não puderam ser carregados (" + modulo +
                                 " não pôde ser carregado: "),
                 qPrintable(erro));
    }
};

QTEST_GUILESS_MAIN(TestePartida)
#include "tst_partida.moc"
