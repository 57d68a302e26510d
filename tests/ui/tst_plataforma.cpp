/*
 * Tests the platform layer the calculator is built on. It covers edit fields with change, enter
 * and leave handlers, focus set from code, key filtering and length limits, integer parsing,
 * up-down steps, error reporting, file replacement, file identity, Windows file-name rules and the
 * program's font. Banco builds a shown window with two Campo edits and a button, routes reported
 * errors into its erros list and logs each handler call as name:event. Each test then compares
 * that log with the exact sequence it expects. The file tests work inside a QTemporaryDir, which
 * is removed when the test returns.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "plataforma/Campo.h"
#include "plataforma/Erros.h"
#include "plataforma/Faces.h"
#include "plataforma/Foco.h"
#include "plataforma/Janelas.h"
#include "plataforma/Sistema.h"
#include "plataforma/UpDown.h"

using namespace crono::plat;

// Two edits and a button in a window, with every handler call logged.
struct Banco {
    QWidget janela;
    Campo* a;
    Campo* b;
    QPushButton* botao;
    // log gets one entry per handler call; erros gets every text handed to the reporter while the
    // fixture lives.
    QStringList log;
    QStringList erros;

    Banco() {
        // The reporter captures this, which is why the destructor clears it before the fixture
        // goes away.
        DefinirRelator([this](const QString& t) { erros << t; });
        // The third argument caps how much typing may enter (a refuses a fourth typed digit);
        // Escrever is not bound by it.
        a = new Campo(&janela, "a", 3);
        b = new Campo(&janela, "b", 2);
        botao = new QPushButton("ok", &janela);
        botao->setObjectName("botao");
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(botao);
        for (Campo* c : {a, b}) {
            const QString n = c->objectName();
            // The change entry records the text and caret position as seen inside the handler, as
            // in "a:mudou:123456@0".
            c->AoMudar.Ligar(
                [this, c, n] { log << n + ":mudou:" + c->text() + "@" + QString::number(c->cursorPosition()); });
            c->AoEntrar.Ligar([this, n] { log << n + ":entrou"; });
            c->AoSair.Ligar([this, n] { log << n + ":saiu"; });
        }
        // The window must be exposed before the focus tests can work. Focus is then parked on the
        // button and the log cleared, so setup events are never counted.
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        botao->setFocus();
        log.clear();
    }
    ~Banco() { DefinirRelator({}); }
};

// Each test builds its own Banco or temporary folder, so no test depends on another's leftovers.
class TestePlataforma : public QObject {
    Q_OBJECT

private slots:
    void escrever() {
        Banco t;
        t.a->Escrever("123456");  // longer than what may be typed
        QCOMPARE(t.a->text(), QString("123456"));
        QCOMPARE(t.log, QStringList{"a:mudou:123456@0"});  // caret at the start before the handler runs
        t.a->Escrever("123456");
        QCOMPARE(t.log.size(), 1);  // the same text: nothing at all
        // While Desligar is in force the write of 7 logs nothing; Religar brings the same handler
        // back.
        t.a->AoMudar.Desligar();
        t.a->Escrever("7");
        QCOMPARE(t.log.size(), 1);
        t.a->AoMudar.Religar();
        t.a->Escrever("8");
        QCOMPARE(t.log.last(), QString("a:mudou:8@0"));
    }

    void escrita_aninhada() {
        Banco t;
        // A handler that clamps by writing again: the nested run ends before
        // the outer one goes on.
        t.b->AoMudar.Ligar([&] {
            t.log << "b:inicio:" + t.b->text();
            if (t.b->text().toInt() > 12) t.b->Escrever("12");
            t.log << "b:fim:" + t.b->text();
        });
        t.b->Escrever("15");
        // Order: the outer run starts at 15, the inner run started by writing 12 starts and ends,
        // and then the outer run ends, already seeing 12.
        QCOMPARE(t.log, (QStringList{"b:inicio:15", "b:inicio:12", "b:fim:12", "b:fim:12"}));
    }

    void erro_termina_so_o_manipulador() {
        Banco t;
        t.b->AoMudar.Ligar([&] {
            ParaInteiro(t.b->text());
            t.log << "b:depois";
        });
        // ParaInteiro throws on "x1" inside the handler. The throw ends only the handler, so
        // "b:depois" is never logged, while the writer's next line still runs and the error text
        // reaches the reporter.
        Executar([&] {
            t.b->Escrever("x1");
            t.log << "escritor:continua";
        });
        QCOMPARE(t.erros, QStringList{"'x1' is not a valid integer value"});
        QCOMPARE(t.log, QStringList{"escritor:continua"});
        // An exception reaching Executar itself is reported by its what() text.
        Executar([] { throw std::runtime_error("falhou"); });
        QCOMPARE(t.erros.last(), QString("falhou"));
    }

    void dar_foco() {
        Banco t;
        // DarFoco runs the enter handler itself. Calling it again on the focused field runs
        // nothing, and moving to b runs a's leave handler before b's enter handler.
        t.a->DarFoco();
        QCOMPARE(t.log, QStringList{"a:entrou"});
        QVERIFY(t.a->hasFocus());
        t.a->DarFoco();  // already there: nothing runs
        QCOMPARE(t.log.size(), 1);
        t.b->DarFoco();
        QCOMPARE(t.log, (QStringList{"a:entrou", "a:saiu", "b:entrou"}));
        // Clicks and Tab run the enter handler exactly once.
        t.log.clear();
        QTest::mouseClick(t.a, Qt::LeftButton);
        QCOMPARE(t.log, (QStringList{"b:saiu", "a:entrou"}));
        t.log.clear();
        QTest::keyClick(t.a, Qt::Key_Tab);
        QCOMPARE(t.log, (QStringList{"a:saiu", "b:entrou"}));
    }

    void dar_foco_em_janela_inativa() {
        Banco t;
        // Another window takes activation, so the fixture's window is inactive when DarFoco runs.
        QWidget outra;
        outra.show();
        outra.activateWindow();
        QTRY_VERIFY(outra.isActiveWindow());
        t.log.clear();
        t.a->DarFoco();
        QCOMPARE(t.log, QStringList{"a:entrou"});  // before returning, though no focus event came
        t.b->DarFoco();
        QCOMPARE(t.log, (QStringList{"a:entrou", "a:saiu", "b:entrou"}));
        // Reactivating the window hands Qt's focus to b, which the program already counts as
        // focused; QTRY_VERIFY retries until that holds or times out.
        t.janela.activateWindow();
        QTRY_VERIFY(t.b->hasFocus());
        QCOMPARE(t.log.size(), 3);  // activation runs no handler again
    }

    void filtro_e_limite_de_digitacao() {
        Banco t;
        QList<int> vistos;
        // The filter sees each typed character and accepts only backspace (code 8) and ASCII
        // digits, so "x" is refused.
        t.a->FiltroDeTeclas = [&](QChar c) {
            vistos << c.unicode();
            return c == QChar(8) || (c >= u'0' && c <= u'9');
        };
        t.a->DarFoco();
        QTest::keyClicks(t.a, "1x2");
        // Ctrl+V reaches the filter as control character 22, which it refuses, so nothing is
        // pasted.
        QTest::keyClick(t.a, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(t.a, Qt::Key_Left);  // types no character: not filtered
        QCOMPARE(t.a->text(), QString("12"));
        QCOMPARE(vistos, (QList<int>{'1', 'x', '2', 22}));
        QTest::keyClicks(t.a, "34");
        QCOMPARE(t.a->text(), QString("132"));  // the caret was moved left; the fourth digit is refused
        // Escrever puts five digits in a field capped at 3. With the caret at the end, Backspace
        // is still accepted and shortens it to 9876, but a typed digit is refused while the text
        // is longer than the cap.
        t.a->Escrever("98765");
        t.a->CursorNoFim();
        QTest::keyClick(t.a, Qt::Key_Backspace);
        QCOMPARE(t.a->text(), QString("9876"));
        QTest::keyClick(t.a, '1');
        QCOMPARE(t.a->text(), QString("9876"));
    }

    void para_inteiro_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("valor");
        QTest::newRow("simples") << "42" << true << 42;
        QTest::newRow("zeros a esquerda") << "007" << true << 7;
        QTest::newRow("negativo") << "-5" << true << -5;
        QTest::newRow("maior inteiro") << "2147483647" << true << 2147483647;
        QTest::newRow("menor inteiro") << "-2147483648" << true << int(-2147483647 - 1);
        // Only plain ASCII decimal text within the 32-bit int range parses. One past the maximum,
        // surrounding spaces, a lone sign, other scripts' digits and a $ prefix are all refused.
        QTest::newRow("estouro") << "2147483648" << false << 0;
        QTest::newRow("vinte digitos") << "12345678901234567890" << false << 0;
        QTest::newRow("vazio") << "" << false << 0;
        QTest::newRow("so sinal") << "-" << false << 0;
        QTest::newRow("espacos") << " 5" << false << 0;
        QTest::newRow("letra") << "5a" << false << 0;
        QTest::newRow("digito arabe") << QString::fromUtf8("\u0665") << false << 0;
        QTest::newRow("hexadecimal") << "$1F" << false << 0;
    }
    void para_inteiro() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(int, valor);
        // A valid row must return valor. An invalid row must throw ErroDeConversao quoting the
        // input, and if it returns instead, QVERIFY(valido) fails.
        try {
            QCOMPARE(ParaInteiro(texto), valor);
            QVERIFY(valido);
        } catch (const ErroDeConversao& e) {
            QVERIFY(!valido);
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("'%1' is not a valid integer value").arg(texto));
        }
    }

    // Disabling the focused edit moves Qt's focus, but runs no handler, and
    // the focus comes back silently when it is enabled again.
    void desabilitar_com_foco() {
        Banco t;
        t.a->DarFoco();
        t.log.clear();
        DefinirHabilitado(t.a, false);
        DefinirHabilitado(t.b, false);
        QVERIFY(t.log.isEmpty());
        DefinirHabilitado(t.b, true);
        DefinirHabilitado(t.a, true);
        QVERIFY(t.a->hasFocus());
        QVERIFY(t.log.isEmpty());
        // The program still counts a as focused, so moving to b runs a's leave handler first.
        t.b->DarFoco();
        QCOMPARE(t.log, (QStringList{"a:saiu", "b:entrou"}));
    }

    void setas() {
        Banco t;
        // Up-down on field a with the range 0 to 11.
        UpDown u(&t.janela, "UD_a", t.a, 0, 11);
        t.a->Escrever("10");
        u.Passo(1);
        QCOMPARE(t.a->text(), QString("11"));
        t.log.clear();
        // At the top of the range the step leaves the text alone and runs no change handler.
        u.Passo(1);
        QCOMPARE(t.a->text(), QString("11"));
        QVERIFY(t.log.isEmpty());
        t.a->Escrever("abc");
        // Text that is not a number steps down to "0", the lower bound.
        u.Passo(-1);
        QCOMPARE(t.a->text(), QString("0"));
    }

    // ---- the one way a file is replaced ----

    // Why a write failed, in Portuguese, never the system's own text.
    void motivos_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("ENOSPC") << ENOSPC << "disco cheio";
        QTest::newRow("EDQUOT") << EDQUOT << "disco cheio (acabou o espaço deste usuário)";
        QTest::newRow("EFBIG") << EFBIG << "o arquivo passa do tamanho que o sistema permite gravar";
        QTest::newRow("ENOENT") << ENOENT << "o arquivo ou a pasta não existe";
        QTest::newRow("EACCES") << EACCES << "sem permissão";
        QTest::newRow("EROFS") << EROFS << "o disco é somente leitura";
        QTest::newRow("ETXTBSY") << ETXTBSY << "o arquivo está em uso por outro programa";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "o nome é longo demais para o sistema";
        QTest::newRow("EILSEQ") << EILSEQ << "o sistema não aceita esse nome";
        // An unknown code is named by its number instead of a reason.
        QTest::newRow("desconhecido") << 9999 << "erro do sistema número 9999";
    }
    void motivos() {
        QFETCH(int, codigo);
        QFETCH(QString, motivo);
        QCOMPARE(QString::fromStdString(MotivoDoSistema(codigo)), motivo);
    }

    // The content in place only when concluded; abandoned, written by a
    // library by name, or refused: nothing beside it, the old file whole.
    void arquivo_novo() {
        QTemporaryDir pasta;
        const std::filesystem::path x = pasta.filePath("x.txt").toStdString();
        // Hidden and system files are listed too, so nothing written beside the target can go
        // unseen.
        auto arquivos = [&] { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
        std::string motivo;
        {
            // Dropped without Concluir: the folder stays empty both while writing and after.
            TArquivoNovo novo;
            QVERIFY(novo.Abrir(x, motivo));
            novo.Escrever("abandonado");
            QVERIFY(arquivos().isEmpty());
        }
        QVERIFY(arquivos().isEmpty());
        {
            TArquivoNovo novo;
            QVERIFY(novo.Abrir(x, motivo));
            novo.Escrever(std::string(100000, 'a'));  // past the buffer
            novo.Escrever("fim");
            QVERIFY2(novo.Concluir(motivo), motivo.c_str());
        }
        // 100000 bytes plus the 3 of "fim" gives 100003.
        QCOMPARE(QFileInfo(pasta.filePath("x.txt")).size(), 100003);
        {
            // A library that opens the file by its name.
            TArquivoNovo novo;
            QVERIFY(novo.Abrir(x, motivo));
            // A library writes through the name from NomeParaEscrever; until Concluir, the folder
            // holds only the previous x.txt.
            FILE* f = std::fopen(novo.NomeParaEscrever().c_str(), "wb");
            QVERIFY(f);
            std::fputs("pela biblioteca", f);
            QCOMPARE(std::fclose(f), 0);
            QCOMPARE(arquivos(), QStringList{"x.txt"});
            QVERIFY2(novo.Concluir(motivo), motivo.c_str());
        }
        QFile lido(pasta.filePath("x.txt"));
        QVERIFY(lido.open(QIODevice::ReadOnly));
        QCOMPARE(lido.readAll(), QByteArray("pela biblioteca"));
        QCOMPARE(arquivos(), QStringList{"x.txt"});
        {
            TArquivoNovo novo;
            QVERIFY(!novo.Concluir(motivo));  // never opened
            // Abrir refuses a folder and a name whose folder is missing, and puts the reason in
            // motivo.
            QVERIFY(!novo.Abrir(pasta.path().toStdString(), motivo));
            QCOMPARE(motivo, std::string("é uma pasta"));
            QVERIFY(!novo.Abrir(pasta.filePath("não/há/x.txt").toStdString(), motivo));
            QCOMPARE(motivo, std::string("a pasta não existe"));
        }
    }

    // The same file by any name that leads to it; new names by where they lead.
    void mesmo_arquivo_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("mesmo");
        QTest::newRow("o mesmo nome") << "x" << "x" << true;
        QTest::newRow("outra grafia") << "x" << "sub/../x" << true;
        QTest::newRow("./") << "./x" << "x" << true;
        QTest::newRow("atalho") << "atalho" << "x" << true;
        QTest::newRow("ligação física") << "ligacao" << "x" << true;
        QTest::newRow("outro") << "x" << "y" << false;
        // Names of files that do not exist are compared by the path they lead to.
        QTest::newRow("novos iguais") << "novo" << "sub/../novo" << true;
        QTest::newRow("novos diferentes") << "novo" << "sub/novo" << false;
        QTest::newRow("atalho para um novo") << "quebrado" << "sub/alvo" << true;
        // x and X are both created, and the row expects them to count as different files.
        QTest::newRow("maiúsculas contam aqui") << "x" << "X" << false;
    }
    void mesmo_arquivo() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, mesmo);
        QTemporaryDir pasta;
        // Each row gets a new folder holding sub, the files x, y and X, a symbolic link atalho to
        // x, a hard link ligacao to x, and a link quebrado to sub/alvo, which does not exist.
        const std::filesystem::path raiz = pasta.path().toStdString();
        std::filesystem::create_directory(raiz / "sub");
        for (const char* n : {"x", "y", "X"}) QFile(pasta.filePath(n)).open(QIODevice::WriteOnly);
        std::filesystem::create_symlink("x", raiz / "atalho");
        std::filesystem::create_hard_link(raiz / "x", raiz / "ligacao");
        std::filesystem::create_symlink("sub/alvo", raiz / "quebrado");
        const std::filesystem::path antes = std::filesystem::current_path();
        // The row names are relative, so the working directory moves into the folder. It is
        // restored before QCOMPARE, which returns from the test on failure.
        std::filesystem::current_path(raiz);
        const bool resultado = MesmoArquivo(a.toStdString(), b.toStdString());
        std::filesystem::current_path(antes);
        QCOMPARE(resultado, mesmo);
    }

    // The names Windows refuses for a file, each refusal naming its cause
    // (the characters themselves, the device, the end of the name); the
    // names it takes, accents and spaces inside included.
    void nome_recusado_no_windows_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("motivo");  // empty: taken
        QTest::newRow("acentos e espaços") << "José da Conceição - 0001.crono" << "";
        QTest::newRow("dois pontos e interrogação")
            << "José: roubo?.crono" << "o Windows não aceita os caracteres : ? em nomes de arquivo";
        // A repeated character is named once.
        QTest::newRow("um só caractere, repetido")
            << "a*b*c.crono" << "o Windows não aceita o caractere * em nomes de arquivo";
        QTest::newRow("todos") << "<>:\"|?*\\.crono"
                               << "o Windows não aceita os caracteres < > : \" | ? * \\ em nomes de arquivo";
        // Tab (9) and newline (10) count as control characters, named apart from the listed
        // characters.
        QTest::newRow("controle") << QString("a") + QChar(9) + "b.crono"
                                  << "o Windows não aceita caracteres de controle em nomes de arquivo";
        QTest::newRow("controle e dois pontos")
            << QString("a:") + QChar(10) + ".crono"
            << "o Windows não aceita o caractere : nem caracteres de controle em nomes de arquivo";
        // Device names match regardless of case, on the part before the first dot with trailing
        // spaces ignored, whatever follows ("con", "LPT9 .pdf", "CON.backup.crono").
        QTest::newRow("CON") << "CON.crono"
                             << "o Windows reserva o nome CON para um dispositivo e não o aceita como nome de "
                                "arquivo, com nenhuma extensão";
        QTest::newRow("con minúsculo, sem extensão") << "con" << "o Windows reserva o nome con para um dispositivo e "
                                                                "não o aceita como nome de arquivo, com nenhuma extensão";
        QTest::newRow("LPT9 e espaço") << "LPT9 .pdf" << "o Windows reserva o nome LPT9 para um dispositivo e não o "
                                                          "aceita como nome de arquivo, com nenhuma extensão";
        // COM0 and CONTRATO are taken: the base name must equal a device name, not just start like
        // one.
        QTest::newRow("COM0 não é dispositivo") << "COM0.crono" << "";
        QTest::newRow("CONTRATO") << "CONTRATO.crono" << "";
        QTest::newRow("prefixo CON.") << "CON.backup.crono" << "o Windows reserva o nome CON para um dispositivo e "
                                                               "não o aceita como nome de arquivo, com nenhuma extensão";
        // A trailing dot or space is refused even when the rest of the name is fine.
        QTest::newRow("ponto no fim") << "caso." << "o Windows não aceita nomes de arquivo terminados em ponto ou em espaço";
        QTest::newRow("espaço no fim") << "caso.crono " << "o Windows não aceita nomes de arquivo terminados em ponto ou em espaço";
    }
    void nome_recusado_no_windows() {
        QFETCH(QString, nome);
        QFETCH(QString, motivo);
        QCOMPARE(QString::fromStdString(NomeRecusadoNoWindows(nome.toStdString())), motivo);
    }

    // The faces a system's look gives message boxes and lists (Windows'
    // names, which Wine shows as a serif face) give way to the program's:
    // in a message box and in the lists and headers of Qt's file dialog.
    void face_do_programa_em_tudo() {
        // Per-class serif fonts are set the way a system look would set them, so UsarFaceEmTudo
        // has something to override.
        QFont sistema("Serif");
        sistema.setPointSize(13);
        for (const char* classe : {"QMessageBox", "QAbstractItemView", "QHeaderView", "QLabel"})
            QApplication::setFont(sistema, classe);
        QFont programa;
        programa.setFamilies({"DejaVu Sans Condensed", "DejaVu Sans"});
        programa.setPixelSize(11);
        // The program's face must win over those fonts: the application font, a message box at 11
        // pixels, and every list and header of the non-native file dialog must all use its
        // families.
        UsarFaceEmTudo(programa);
        QCOMPARE(QApplication::font().families(), programa.families());
        QMessageBox caixa(QMessageBox::Critical, "t", "texto");
        QCOMPARE(caixa.font().families(), programa.families());
        QCOMPARE(caixa.font().pixelSize(), 11);
        QFileDialog dialogo;
        // The non-native dialog is built from Qt widgets, so its lists and headers can be found as
        // children.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        const auto listas = dialogo.findChildren<QAbstractItemView*>();
        QVERIFY(!listas.isEmpty());
        for (QAbstractItemView* lista : listas) QCOMPARE(lista->font().families(), programa.families());
        const auto cabecalhos = dialogo.findChildren<QHeaderView*>();
        QVERIFY(!cabecalhos.isEmpty());
        for (QHeaderView* cabecalho : cabecalhos) QCOMPARE(cabecalho->font().families(), programa.families());
        // A new style (the tooltips' own) keeps the program's face.
        ConfigurarDicas(700, 5000);
        QCOMPARE(QApplication::font().families(), programa.families());
        QCOMPARE(QMessageBox(QMessageBox::Critical, "t", "texto").font().families(), programa.families());
        // Resets the application font once the checks are done.
        QApplication::setFont(QFont());
    }
};

// QTEST_MAIN supplies main; the moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(TestePlataforma)
#include "tst_plataforma.moc"
