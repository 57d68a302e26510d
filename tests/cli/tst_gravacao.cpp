// Every file the commands write (the case, the CSV, the .xlsx, the PDF),
// written by the real program: on a full disk, in a read-only folder, over a
// read-only, a private or a linked file, under a name that is not UTF-8, and
// when asked to write over its own input. The old file is as it was after
// any failure, nothing is left beside it, and the message says why in
// Portuguese.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <system_error>

#include "comum/disco_cheio.h"
#include "comum/processo.h"

using teste::Execucao;
using teste::Gravar;
using teste::Ler;

namespace {

const QByteArray kAnterior = "o arquivo anterior, que não pode se perder\n";
const QByteArray kRol = "pena;inicio\r\n1a;01/01/2001\r\n2a;01/01/2002\r\n";

// The command that writes `arquivo` in each format; `rol` is the batch's input.
QStringList Comando(const QString& formato, const QString& arquivo, const QString& rol) {
    if (formato == "caso")
        return {"condenacoes", "--pena", "8a:1/6", "--inicio", "01/01/2020", "--salvar-caso", arquivo};
    if (formato == "pdf") return {"condenacoes", "--pena", "8a:1/6", "--inicio", "01/01/2020", "--pdf", arquivo};
    return {"lote", rol, "--saida", arquivo};
}

QString Nome(const QString& formato) {
    return formato == "caso" ? "X.crono" : "X." + formato;
}

// The program under a limit on the size of a file it writes (none: 0).
Execucao Rodar(const QStringList& argumentos, const QString& pasta, rlim_t limite = 0, bool ignorarSinal = true) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD"}) ambiente.remove(v);
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    if (limite) teste::LimitarGravacao(p, limite, ignorarSinal);
    p.start(PROGRAMA, argumentos);
    Execucao e;
    if (!p.waitForFinished(60000)) return e;
    e.erros = p.readAllStandardError();
    e.saida = p.readAllStandardOutput();
    if (p.exitStatus() == QProcess::NormalExit) e.status = p.exitCode();
    return e;
}

// The files of a folder, hidden ones too, but the filler of a full disk.
QStringList Arquivos(const QString& pasta) {
    QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nomes.removeAll(".enchimento");
    return nomes;
}

mode_t Modo(const QString& arquivo) {
    struct stat s {};
    stat(QFile::encodeName(arquivo).constData(), &s);
    return s.st_mode & 07777;
}

void Formatos() {
    QTest::addColumn<QString>("formato");
    for (const char* f : {"caso", "csv", "xlsx", "pdf"}) QTest::newRow(f) << f;
}

}  // namespace

class TesteGravacao : public QObject {
    Q_OBJECT

    QTemporaryDir m_entrada;  // the batch's input, apart from the folders written
    QString m_rol;

    // After a failure: the status, the reason said once, the old file as it
    // was with its permissions, and nothing beside it.
    void ConfereFalha(const Execucao& e, const QString& pasta, const QString& arquivo, const QString& motivo,
                      mode_t modo) const {
        QCOMPARE(e.status, 2);
        const QString erros = QString::fromUtf8(e.erros);
        QVERIFY2(erros.contains(motivo), qPrintable(erros));
        QCOMPARE(erros.count(motivo), 1);
        QCOMPARE(erros.count("não foi possível gravar") + erros.count("não pôde ser salvo"), 1);
        QCOMPARE(erros.count('\n'), 1);  // one message, one line
        QCOMPARE(Ler(arquivo), kAnterior);
        QCOMPARE(Modo(arquivo), modo);
        QCOMPARE(Arquivos(pasta), QStringList{QFileInfo(arquivo).fileName()});
    }

private slots:
    void initTestCase() {
        QVERIFY(m_entrada.isValid());
        m_rol = m_entrada.filePath("rol.csv");
        Gravar(m_rol, kRol);
    }

    // The size of a file limited: each write past it fails with EFBIG.
    void arquivo_grande_demais_data() { Formatos(); }
    void arquivo_grande_demais() {
        QFETCH(QString, formato);
        QTemporaryDir pasta;
        const QString x = pasta.filePath(Nome(formato));
        Gravar(x, kAnterior);
        const mode_t modo = Modo(x);
        const Execucao e = Rodar(Comando(formato, x, m_rol), pasta.path(), 100);
        ConfereFalha(e, pasta.path(), x, "o arquivo passa do tamanho que o sistema permite gravar", modo);
    }

    // A write killed midway (SIGXFSZ at the first byte past the limit):
    // the old file as it was, and no hidden file beside it.
    void gravacao_interrompida_data() { Formatos(); }
    void gravacao_interrompida() {
        QFETCH(QString, formato);
        QTemporaryDir pasta;
        const QString x = pasta.filePath(Nome(formato));
        Gravar(x, kAnterior);
        const Execucao e = Rodar(Comando(formato, x, m_rol), pasta.path(), 100, false);
        QCOMPARE(e.status, -1);
        QCOMPARE(Ler(x), kAnterior);
        QCOMPARE(Arquivos(pasta.path()), QStringList{Nome(formato)});
    }

    // A real disk of 64 KiB, full: "disco cheio".
    void disco_cheio_data() { Formatos(); }
    void disco_cheio() {
        QFETCH(QString, formato);
        teste::DiscoCheio disco;
        if (!disco.Montado()) QSKIP(qPrintable(disco.Motivo()));
        const QString x = disco.Caminho(Nome(formato));
        Gravar(x, kAnterior);
        QVERIFY(disco.Encher());
        const mode_t modo = Modo(x);
        const Execucao e = Rodar(Comando(formato, x, m_rol), QFileInfo(x).path());
        ConfereFalha(e, QFileInfo(x).path(), x, "disco cheio", modo);
    }

    // A read-only file is refused, whoever runs the program.
    void arquivo_somente_leitura_data() { Formatos(); }
    void arquivo_somente_leitura() {
        QFETCH(QString, formato);
        QTemporaryDir pasta;
        const QString x = pasta.filePath(Nome(formato));
        Gravar(x, kAnterior);
        QVERIFY(chmod(QFile::encodeName(x).constData(), 0444) == 0);
        const Execucao e = Rodar(Comando(formato, x, m_rol), pasta.path());
        ConfereFalha(e, pasta.path(), x, "o arquivo é somente leitura", 0444);
    }

    // A folder where no file can be made: read-only to this user, or (for
    // the administrator, whom permissions do not stop) a read-only disk.
    void pasta_somente_leitura_data() { Formatos(); }
    void pasta_somente_leitura() {
        QFETCH(QString, formato);
        QTemporaryDir pasta;
        const QString x = pasta.filePath(Nome(formato));
        // Undone however the test ends.
        struct Desfazer {
            QString pasta;
            bool montado = false;
            ~Desfazer() {
                if (montado) QProcess::execute("umount", {pasta});
                chmod(QFile::encodeName(pasta).constData(), 0755);
            }
        } desfazer{pasta.path()};
        QString motivo = "sem permissão para gravar na pasta";
        if (geteuid() == 0) {
            motivo = "o disco é somente leitura";
            if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", pasta.path()}) != 0)
                QSKIP("mount -t tmpfs não é permitido aqui");
            desfazer.montado = true;
            Gravar(x, kAnterior);
            QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", pasta.path()}), 0);
        } else {
            Gravar(x, kAnterior);
            QVERIFY(chmod(QFile::encodeName(pasta.path()).constData(), 0555) == 0);
        }
        const Execucao e = Rodar(Comando(formato, x, m_rol), m_entrada.path());
        QCOMPARE(e.status, 2);
        QVERIFY2(QString::fromUtf8(e.erros).contains(motivo), e.erros.constData());
        QCOMPARE(Ler(x), kAnterior);
        QCOMPARE(Arquivos(pasta.path()), QStringList{Nome(formato)});
    }

    // The permissions of the file replaced are kept: a private file stays
    // private.
    void permissoes_mantidas_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("modo");
        for (const char* f : {"caso", "csv", "xlsx", "pdf"}) {
            QTest::addRow("%s 600", f) << f << 0600;
            QTest::addRow("%s 640", f) << f << 0640;
            QTest::addRow("%s 664", f) << f << 0664;
        }
    }
    void permissoes_mantidas() {
        QFETCH(QString, formato);
        QFETCH(int, modo);
        QTemporaryDir pasta;
        const QString x = pasta.filePath(Nome(formato));
        Gravar(x, kAnterior);
        QVERIFY(chmod(QFile::encodeName(x).constData(), static_cast<mode_t>(modo)) == 0);
        const Execucao e = Rodar(Comando(formato, x, m_rol), pasta.path());
        QVERIFY2(e.status == 0, e.erros.constData());
        QVERIFY(Ler(x) != kAnterior);
        QCOMPARE(Modo(x), static_cast<mode_t>(modo));
        QCOMPARE(Arquivos(pasta.path()), QStringList{Nome(formato)});
    }

    // A link is followed: its target replaced, the link kept.
    void ligacao_seguida_data() { Formatos(); }
    void ligacao_seguida() {
        QFETCH(QString, formato);
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir("alvos"));
        const QString alvo = pasta.filePath("alvos/" + Nome(formato));
        Gravar(alvo, kAnterior);
        const QString atalho = pasta.filePath("atalho." + QFileInfo(Nome(formato)).suffix());
        QVERIFY(symlink(("alvos/" + Nome(formato)).toUtf8().constData(), QFile::encodeName(atalho).constData()) == 0);
        const Execucao e = Rodar(Comando(formato, QFileInfo(atalho).fileName(), m_rol), pasta.path());
        QVERIFY2(e.status == 0, e.erros.constData());
        QVERIFY(QFileInfo(atalho).isSymLink());
        const QByteArray novo = Ler(alvo);
        QVERIFY(novo != kAnterior && !novo.isEmpty());
        QCOMPARE(Arquivos(pasta.path() + "/alvos"), QStringList{Nome(formato)});
    }

    // A name that is not UTF-8 (Latin-1 "José") is written under that
    // name, byte for byte, with nothing else beside it.
    void nome_que_nao_e_utf8_data() { Formatos(); }
    void nome_que_nao_e_utf8() {
        QFETCH(QString, formato);
        QTemporaryDir pasta;
        const std::string nome = "Jos\xe9." + (formato == "caso" ? std::string("crono") : formato.toStdString());
        const QStringList argumentos = Comando(formato, "NOME", m_rol);
        // QProcess hands on only text; the shell's printf makes the bytes.
        std::string comando = "cd '" + pasta.path().toStdString() + "' && exec '" PROGRAMA "'";
        for (const QString& a : argumentos)
            comando += a == "NOME" ? " \"$(printf 'Jos\\351." +
                                         (formato == "caso" ? std::string("crono") : formato.toStdString()) + "')\""
                                   : " '" + a.toStdString() + "'";
        const Execucao e = teste::RodarPrograma("/bin/sh", {"-c", QString::fromStdString(comando)});
        QVERIFY2(e.status == 0, e.erros.constData());
        std::error_code falha;
        std::vector<std::string> nomes;
        for (const auto& entrada : std::filesystem::directory_iterator(pasta.path().toStdString(), falha))
            nomes.push_back(entrada.path().filename().string());
        QCOMPARE(nomes.size(), std::size_t{1});
        QCOMPARE(QByteArray::fromStdString(nomes[0]), QByteArray::fromStdString(nome));
        QVERIFY(std::filesystem::file_size(std::filesystem::path(pasta.path().toStdString()) / nome) > 0);
        // A name Qt cannot hold: removed here.
        std::filesystem::remove(std::filesystem::path(pasta.path().toStdString()) / nome, falha);
    }

    // An output never lands on an input or on the command's other output,
    // whatever spelling or link names it: refused with 2, nothing written.
    void saida_sobre_entrada_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        const QStringList base = {"condenacoes", "--pena", "8a:1/6", "--inicio", "01/01/2020"};
        QTest::newRow("pdf sobre o caso") << QStringList{"condenacoes", "--caso", "José.crono", "--pdf", "José.crono"}
                                          << "--pdf José.crono é o próprio arquivo de --caso";
        QTest::newRow("caso sobre o caso")
            << QStringList{"condenacoes", "--caso", "José.crono", "--salvar-caso", "./sub/../José.crono"}
            << "--salvar-caso ./sub/../José.crono é o próprio arquivo de --caso";
        QTest::newRow("pdf sobre o caso por atalho")
            << QStringList{"condenacoes", "--caso", "José.crono", "--pdf", "atalho.crono"}
            << "--pdf atalho.crono é o próprio arquivo de --caso";
        QTest::newRow("pdf sobre o caso por ligação física")
            << QStringList{"condenacoes", "--caso", "José.crono", "--pdf", "ligacao.crono"}
            << "--pdf ligacao.crono é o próprio arquivo de --caso";
        QTest::newRow("pdf e caso no mesmo arquivo existente")
            << base + QStringList{"--pdf", "José.crono", "--salvar-caso", "José.crono"}
            << "--pdf José.crono é o mesmo arquivo de --salvar-caso";
        QTest::newRow("pdf e caso num arquivo novo")
            << base + QStringList{"--salvar-caso", "novo.x", "--pdf", "sub/../novo.x"}
            << "--pdf sub/../novo.x é o mesmo arquivo de --salvar-caso";
        QTest::newRow("pdf e caso num arquivo novo, pelo atalho")
            << base + QStringList{"--salvar-caso", "quebrado", "--pdf", "sub/alvo"}
            << "--pdf sub/alvo é o mesmo arquivo de --salvar-caso";
    }
    void saida_sobre_entrada() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir("sub"));
        const QString caso = pasta.filePath("José.crono");
        QVERIFY(Rodar(Comando("caso", caso, m_rol), pasta.path()).status == 0);
        const QByteArray conteudo = Ler(caso);
        const std::filesystem::path c = caso.toStdU16String();
        std::filesystem::create_symlink(c, pasta.filePath("atalho.crono").toStdU16String());
        std::filesystem::create_hard_link(c, pasta.filePath("ligacao.crono").toStdU16String());
        // A link to a file that does not exist yet.
        std::filesystem::create_symlink("sub/alvo", pasta.filePath("quebrado").toStdU16String());
        const QStringList antes = Arquivos(pasta.path());
        const Execucao e = Rodar(argumentos, pasta.path());
        QCOMPARE(e.status, 2);
        QCOMPARE(QString::fromUtf8(e.erros), "cronoprazometrizador: " + mensagem + "; escolha outro arquivo" +
                                                 (mensagem.contains("mesmo") ? " para um deles" : "") + "\n");
        QCOMPARE(e.saida, QByteArray());
        QCOMPARE(Ler(caso), conteudo);
        QCOMPARE(Arquivos(pasta.path()), antes);
        QVERIFY(!QFileInfo::exists(pasta.filePath("sub/alvo")));
    }
};

QTEST_GUILESS_MAIN(TesteGravacao)
#include "tst_gravacao.moc"
