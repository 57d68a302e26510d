#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "core/plano.h"

namespace {

QString Rodar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString Xdotool(const QStringList& args) {
    return Rodar("xdotool", args);
}

// The caption as the window system has it (what title bars and task bars
// show), not as the program thinks it set it.
QString Titulo(const QString& janela) {
    const QString linha = Rodar("xprop", {"-id", janela, "-notype", "_NET_WM_NAME"});
    const qsizetype a = linha.indexOf('"'), b = linha.lastIndexOf('"');
    return a >= 0 && b > a ? linha.mid(a + 1, b - a - 1) : QString();
}

// The client area on the screen, read from the X server itself: xdotool's
// position counts the title bar twice under a reparenting window manager.
QRect Cliente(const QString& janela) {
    const QString info = Rodar("xwininfo", janela == "-root" ? QStringList{"-root"} : QStringList{"-id", janela});
    auto valor = [&](const char* nome) {
        const QRegularExpressionMatch m = QRegularExpression(QString(nome) + R"(:\s+(-?\d+))").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    return {valor("Absolute upper-left X"), valor("Absolute upper-left Y"), valor("Width"), valor("Height")};
}

// The outer rectangle: the client area and the frame the window manager put
// around it (none under a bare X server).
QRect Exterior(const QString& janela) {
    const QString linha = Rodar("xprop", {"-id", janela, "-notype", "_NET_FRAME_EXTENTS"});
    const QRegularExpressionMatch m = QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(linha);
    QMargins moldura;
    if (m.hasMatch())
        moldura = QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
    return Cliente(janela).marginsAdded(moldura);
}

bool HaGerenteDeJanelas() {
    return Rodar("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

// How many pixels of a region are close to a colour.
int Pixels(const QImage& img, QRect area, const std::function<bool(QColor)>& teste) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (teste(img.pixelColor(x, y))) ++n;
    return n;
}

bool Lima(QColor c) {
    return c.green() > 200 && c.red() < 80 && c.blue() < 80;
}
bool Branco(QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}
bool Escuro(QColor c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

}  // namespace

class TestePontaAPonta : public QObject {
    Q_OBJECT

    QProcess programa;
    QString janela;
    QPoint origem;

    QImage Tela() {
        return QGuiApplication::primaryScreen()->grabWindow(0, origem.x(), origem.y(), 278, 413).toImage();
    }
    // The screen as soon as it shows what is expected (the program repaints
    // in its own time), or as it is after a few seconds.
    QImage TelaQuando(const std::function<bool(const QImage&)>& pronta) {
        QImage img;
        for (int i = 0; i < 100; ++i) {
            img = Tela();
            if (pronta(img)) break;
            QTest::qWait(50);
        }
        return img;
    }
    void Clicar(int x, int y) {
        Xdotool({"mousemove", "--window", janela, QString::number(x), QString::number(y), "click", "1"});
        QTest::qWait(50);
    }
    void Tecla(const QString& alvo, const QString& tecla) {
        Xdotool({"windowfocus", "--sync", alvo});
        Xdotool({"key", tecla});
    }
    // The program's visible windows other than the main one.
    QStringList Outras() {
        QStringList outras = Xdotool({"search", "--onlyvisible", "--pid", QString::number(programa.processId())})
                                 .split('\n', Qt::SkipEmptyParts);
        outras.removeAll(janela);
        return outras;
    }
    QString EsperarJanela(const QString& titulo) {
        for (int i = 0; i < 100; ++i) {
            for (const QString& w : Outras())
                if (Titulo(w) == titulo) return w;
            QTest::qWait(50);
        }
        return {};
    }
    bool EsperarQueSuma(const QString& w) {
        for (int i = 0; i < 100; ++i) {
            if (!Outras().contains(w)) return true;
            QTest::qWait(50);
        }
        return false;
    }
    // The outer rectangle once the window manager has settled it.
    QRect ExteriorEstavel(const QString& w, const std::function<bool(QRect)>& esperado) {
        QRect r;
        for (int i = 0; i < 60; ++i) {
            r = Exterior(w);
            if (esperado(r)) break;
            QTest::qWait(50);
        }
        return r;
    }

private slots:
    void initTestCase() {
        programa.start(PROGRAMA, {});
        QVERIFY(programa.waitForStarted());
        for (int i = 0; i < 100 && janela.isEmpty(); ++i) {
            QTest::qWait(100);
            for (const QString& w : Xdotool({"search", "--onlyvisible", "--pid", QString::number(programa.processId())})
                                        .split('\n', Qt::SkipEmptyParts))
                if (Titulo(w) == "Cronoprazometrizador") janela = w;
        }
        QVERIFY2(!janela.isEmpty(), "the window titled Cronoprazometrizador did not appear");
        const QRect cliente = Cliente(janela);
        QCOMPARE(cliente.size(), QSize(278, 413));
        origem = cliente.topLeft();
    }

    // The main window stands in the centre of the screen by its outer size:
    // with its frame where a window manager gives one.
    void janela_principal_centrada() {
        const QRect tela = Cliente("-root");
        QCOMPARE(tela, QRect(0, 0, 1024, 768));
        auto centrada = [&](QRect r) {
            return r.topLeft() == QPoint((tela.width() - r.width()) / 2, (tela.height() - r.height()) / 2);
        };
        const QRect exterior = ExteriorEstavel(janela, centrada);
        if (HaGerenteDeJanelas())
            QVERIFY2(exterior.height() > 413, "the window manager gave no frame");
        else
            QCOMPARE(exterior, Cliente(janela));
        QVERIFY2(centrada(exterior), qPrintable(QString("outer rectangle %1,%2 %3x%4")
                                                    .arg(exterior.x())
                                                    .arg(exterior.y())
                                                    .arg(exterior.width())
                                                    .arg(exterior.height())));
        origem = Cliente(janela).topLeft();
    }

    // Every dialog reaches the window system with its own caption alone, and
    // stands where it belongs over the main window, both by outer sizes.
    void dialogos_data() {
        QTest::addColumn<QList<QPoint>>("cliques");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("desvio");  // top below the main window's top; -1: centred down
        QTest::addColumn<QString>("fechar");
        const QPoint periodo(6 + 11, 5 + 10), outra(247 + 11, 120 + 8), sobre(5 + 30, 392 + 9),
            imprimir(214 + 30, 392 + 9), um(48 + 8, 46 + 8), nove(84 + 8, 80 + 8), mais(238 + 8, 6 + 8),
            igual(255 + 8, 6 + 8);
        QTest::newRow("período") << QList<QPoint>{periodo} << "Período entre..." << 28 << "Escape";
        QTest::newRow("outra fração") << QList<QPoint>{outra} << "Outra fração" << 110 << "Escape";
        QTest::newRow("sobre") << QList<QPoint>{sobre} << "Sobre o programa" << -1 << "Return";
        QTest::newRow("impressão") << QList<QPoint>{um, imprimir} << "Impressão" << -1 << "Escape";
        // Larger than the main window: centred over it all the same, since
        // it fits the screen there.
        QTest::newRow("várias condenações")
            << QList<QPoint>{QPoint(139, 392 + 9)} << "Várias condenações" << -1 << "Escape";
        QTest::newRow("limite") << QList<QPoint>{nove, nove, nove, mais, um, igual} << "Limite ultrapassado" << -1
                                << "Return";
    }

    void dialogos() {
        QFETCH(QList<QPoint>, cliques);
        QFETCH(QString, titulo);
        QFETCH(int, desvio);
        QFETCH(QString, fechar);
        QVERIFY(Outras().isEmpty());
        for (const QPoint& c : cliques) Clicar(c.x(), c.y());
        if (titulo == "Impressão") {
            // Where no printer is installed the dialog says so as it opens,
            // in the program's general error report.
            for (int i = 0; i < 20 && Outras().isEmpty(); ++i) QTest::qWait(50);
            const QString aviso = EsperarJanela("Cronoprazometrizador");
            if (!aviso.isEmpty()) {
                Tecla(aviso, "Return");
                QVERIFY(EsperarQueSuma(aviso));
            }
        }
        const QString dialogo = EsperarJanela(titulo);
        if (dialogo.isEmpty()) {
            QStringList vistos;
            for (const QString& w : Outras()) vistos << Titulo(w);
            QFAIL(qPrintable("no window captioned \"" + titulo + "\"; the program shows: " + vistos.join(" | ")));
        }
        const QRect m = Exterior(janela);
        auto noLugar = [&](QRect d) {
            const int topo = desvio < 0 ? (m.height() - d.height()) / 2 + m.top() : m.top() + desvio;
            return d.topLeft() == QPoint((m.width() - d.width()) / 2 + m.left(), topo);
        };
        const QRect d = ExteriorEstavel(dialogo, noLugar);
        if (HaGerenteDeJanelas()) QVERIFY(d.height() > Cliente(dialogo).height());
        QVERIFY2(noLugar(d), qPrintable(QString("main %1,%2 %3x%4; dialog %5,%6 %7x%8")
                                            .arg(m.x())
                                            .arg(m.y())
                                            .arg(m.width())
                                            .arg(m.height())
                                            .arg(d.x())
                                            .arg(d.y())
                                            .arg(d.width())
                                            .arg(d.height())));
        Tecla(dialogo, fechar);
        QVERIFY(EsperarQueSuma(dialogo));
        Clicar(255 + 8, 23 + 8);  // "C"
        QTest::qWait(100);
    }

    // A failed row must not leave its dialog in the way of the next one.
    void cleanup() {
        for (const QString& w : Outras()) {
            Tecla(w, "Escape");
            if (!EsperarQueSuma(w)) Tecla(w, "Return");
        }
    }

    void cleanupTestCase() {
        programa.terminate();
        programa.waitForFinished(5000);
    }

    void calcula_pelo_teclado() {
        const QRect ano(46 + 7, 6 + 10, 40, 22), mes(110 + 16, 6 + 10, 26, 22);
        const QRect fr1(47 + 3, 225 + 3, 78, 11), tcp0(152 + 3, 196 + 3, 72, 11), tcp6(183 + 3, 322 + 3, 78, 11);
        Clicar(255 + 8, 23 + 8);  // "C": the dialogs above leave the focus elsewhere
        QImage antes = TelaQuando([&](const QImage& i) { return Pixels(i, QRect(46, 6, 56, 37), Escuro) > 1000; });
        QCOMPARE(Pixels(antes, ano, Lima), 0);
        QCOMPARE(Pixels(antes, fr1, Escuro), 0);
        QCOMPARE(Pixels(antes, tcp0, Branco), 0);

        Clicar(48 + 8, 46 + 8);  // years pad 1
        Clicar(48 + 8, 97 + 8);  // years pad 0
        const QImage depois = TelaQuando([&](const QImage& i) {
            return Pixels(i, ano, Lima) > 40 && Pixels(i, tcp0, Branco) > 20 && Pixels(i, tcp6, Escuro) > 20;
        });
        QVERIFY(Pixels(depois, ano, Lima) > 40);  // "10" in the years field
        QCOMPARE(Pixels(depois, mes, Lima), 0);
        QVERIFY(Pixels(depois, fr1, Escuro) > 20);   // 1/6 of it
        QVERIFY(Pixels(depois, tcp0, Branco) > 20);  // its end date
        QVERIFY(Pixels(depois, tcp6, Escuro) > 20);

        Clicar(255 + 8, 23 + 8);  // "C"
        const QImage limpa = TelaQuando([&](const QImage& i) { return Pixels(i, ano, Lima) == 0; });
        QCOMPARE(Pixels(limpa, ano, Lima), 0);
        QCOMPARE(Pixels(limpa, fr1, Escuro), 0);
        if (qEnvironmentVariableIsSet("CRONO_CAPTURA")) depois.save(qEnvironmentVariable("CRONO_CAPTURA"));
    }

    // A conviction typed in the window of several convictions, from the
    // keyboard alone, and its plan copied to the clipboard as the core writes
    // it.
    void varias_condenacoes_pelo_teclado() {
        QVERIFY(Outras().isEmpty());
        Clicar(139, 392 + 9);
        const QString w = EsperarJanela("Várias condenações");
        QVERIFY2(!w.isEmpty(), "the window of several convictions did not appear");
        const QRect tela = Cliente("-root"), d = Exterior(w);
        QVERIFY2(tela.contains(d),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(d.x()).arg(d.y()).arg(d.width()).arg(d.height())));
        Xdotool({"windowfocus", "--sync", w});
        // From "nome": "processo", then the first sentence and its fractions.
        Xdotool({"key", "Tab", "Tab"});
        Xdotool({"type", "--delay", "20", "8a5m20d"});
        Xdotool({"key", "Tab"});
        Xdotool({"type", "--delay", "20", "2/5"});
        Xdotool({"key", "Tab"});
        Xdotool({"type", "--delay", "20", "1/3"});
        // Back up to "nome", then round to "copiar" at the end of the order.
        QGuiApplication::clipboard()->clear();
        for (int i = 0; i < 6; ++i) Xdotool({"key", "shift+Tab"});
        Xdotool({"key", "space"});
        QString copiado;
        for (int i = 0; i < 100 && copiado.isEmpty(); ++i) {
            QTest::qWait(50);
            copiado = QGuiApplication::clipboard()->text();
        }
        const crono::TTempo pena{8, 5, 20};
        const std::string requisito =
            crono::TextoDoTermo({crono::TSituacao::Calculado, crono::FracaoDeTempo(pena, 2, 5)});
        const QStringList linhas = copiado.split('\n');
        auto linha = [&](const QString& rotulo) {
            for (const QString& l : linhas)
                if (l.startsWith(rotulo)) return l.mid(rotulo.size()).trimmed();
            return QString();
        };
        QVERIFY2(!copiado.isEmpty(), "nothing was copied");
        QCOMPARE(linha("Pena total"), QString("8 a, 5 m, 20 d"));
        QCOMPARE(linha("Progressão: requisito"), QString::fromStdString(requisito));
        QVERIFY2(copiado.contains("2/5") && copiado.contains("1/3"), qPrintable(copiado));
        // Escape closes it, whatever has the focus.
        Tecla(w, "Escape");
        QVERIFY(EsperarQueSuma(w));
    }
};

QTEST_MAIN(TestePontaAPonta)
#include "tst_ponta_a_ponta.moc"
