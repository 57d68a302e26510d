#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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
    QStringList log;
    QStringList erros;

    Banco() {
        DefinirRelator([this](const QString& t) { erros << t; });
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
            c->AoMudar.Ligar(
                [this, c, n] { log << n + ":mudou:" + c->text() + "@" + QString::number(c->cursorPosition()); });
            c->AoEntrar.Ligar([this, n] { log << n + ":entrou"; });
            c->AoSair.Ligar([this, n] { log << n + ":saiu"; });
        }
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        botao->setFocus();
        log.clear();
    }
    ~Banco() { DefinirRelator({}); }
};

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
        QCOMPARE(t.log, (QStringList{"b:inicio:15", "b:inicio:12", "b:fim:12", "b:fim:12"}));
    }

    void erro_termina_so_o_manipulador() {
        Banco t;
        t.b->AoMudar.Ligar([&] {
            ParaInteiro(t.b->text());
            t.log << "b:depois";
        });
        Executar([&] {
            t.b->Escrever("x1");
            t.log << "escritor:continua";
        });
        QCOMPARE(t.erros, QStringList{"'x1' is not a valid integer value"});
        QCOMPARE(t.log, QStringList{"escritor:continua"});
        Executar([] { throw std::runtime_error("falhou"); });
        QCOMPARE(t.erros.last(), QString("falhou"));
    }

    void dar_foco() {
        Banco t;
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
        QWidget outra;
        outra.show();
        outra.activateWindow();
        QTRY_VERIFY(outra.isActiveWindow());
        t.log.clear();
        t.a->DarFoco();
        QCOMPARE(t.log, QStringList{"a:entrou"});  // before returning, though no focus event came
        t.b->DarFoco();
        QCOMPARE(t.log, (QStringList{"a:entrou", "a:saiu", "b:entrou"}));
        t.janela.activateWindow();
        QTRY_VERIFY(t.b->hasFocus());
        QCOMPARE(t.log.size(), 3);  // activation runs no handler again
    }

    void filtro_e_limite_de_digitacao() {
        Banco t;
        QList<int> vistos;
        t.a->FiltroDeTeclas = [&](QChar c) {
            vistos << c.unicode();
            return c == QChar(8) || (c >= u'0' && c <= u'9');
        };
        t.a->DarFoco();
        QTest::keyClicks(t.a, "1x2");
        QTest::keyClick(t.a, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(t.a, Qt::Key_Left);  // types no character: not filtered
        QCOMPARE(t.a->text(), QString("12"));
        QCOMPARE(vistos, (QList<int>{'1', 'x', '2', 22}));
        QTest::keyClicks(t.a, "34");
        QCOMPARE(t.a->text(), QString("132"));  // the caret was moved left; the fourth digit is refused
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
        t.b->DarFoco();
        QCOMPARE(t.log, (QStringList{"a:saiu", "b:entrou"}));
    }

    void setas() {
        Banco t;
        UpDown u(&t.janela, "UD_a", t.a, 0, 11);
        t.a->Escrever("10");
        u.Passo(1);
        QCOMPARE(t.a->text(), QString("11"));
        t.log.clear();
        u.Passo(1);
        QCOMPARE(t.a->text(), QString("11"));
        QVERIFY(t.log.isEmpty());
        t.a->Escrever("abc");
        u.Passo(-1);
        QCOMPARE(t.a->text(), QString("0"));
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
        QTest::newRow("um só caractere, repetido")
            << "a*b*c.crono" << "o Windows não aceita o caractere * em nomes de arquivo";
        QTest::newRow("todos") << "<>:\"|?*\\.crono"
                               << "o Windows não aceita os caracteres < > : \" | ? * \\ em nomes de arquivo";
        QTest::newRow("controle") << QString("a") + QChar(9) + "b.crono"
                                  << "o Windows não aceita caracteres de controle em nomes de arquivo";
        QTest::newRow("controle e dois pontos")
            << QString("a:") + QChar(10) + ".crono"
            << "o Windows não aceita o caractere : nem caracteres de controle em nomes de arquivo";
        QTest::newRow("CON") << "CON.crono"
                             << "o Windows reserva o nome CON para um dispositivo e não o aceita como nome de "
                                "arquivo, com nenhuma extensão";
        QTest::newRow("con minúsculo, sem extensão") << "con" << "o Windows reserva o nome con para um dispositivo e "
                                                                "não o aceita como nome de arquivo, com nenhuma extensão";
        QTest::newRow("LPT9 e espaço") << "LPT9 .pdf" << "o Windows reserva o nome LPT9 para um dispositivo e não o "
                                                          "aceita como nome de arquivo, com nenhuma extensão";
        QTest::newRow("COM0 não é dispositivo") << "COM0.crono" << "";
        QTest::newRow("CONTRATO") << "CONTRATO.crono" << "";
        QTest::newRow("prefixo CON.") << "CON.backup.crono" << "o Windows reserva o nome CON para um dispositivo e "
                                                               "não o aceita como nome de arquivo, com nenhuma extensão";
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
        QFont sistema("Serif");
        sistema.setPointSize(13);
        for (const char* classe : {"QMessageBox", "QAbstractItemView", "QHeaderView", "QLabel"})
            QApplication::setFont(sistema, classe);
        QFont programa;
        programa.setFamilies({"DejaVu Sans Condensed", "DejaVu Sans"});
        programa.setPixelSize(11);
        UsarFaceEmTudo(programa);
        QCOMPARE(QApplication::font().families(), programa.families());
        QMessageBox caixa(QMessageBox::Critical, "t", "texto");
        QCOMPARE(caixa.font().families(), programa.families());
        QCOMPARE(caixa.font().pixelSize(), 11);
        QFileDialog dialogo;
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
        QApplication::setFont(QFont());
    }
};

QTEST_MAIN(TestePlataforma)
#include "tst_plataforma.moc"
