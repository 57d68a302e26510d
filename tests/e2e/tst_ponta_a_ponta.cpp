#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

QString Xdotool(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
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
    }

private slots:
    void initTestCase() {
        programa.start(PROGRAMA, {});
        QVERIFY(programa.waitForStarted());
        for (int i = 0; i < 100 && janela.isEmpty(); ++i) {
            QTest::qWait(100);
            janela = Xdotool({"search", "--onlyvisible", "--name", "^Cronoprazometrizador$"}).section('\n', 0, 0);
        }
        QVERIFY2(!janela.isEmpty(), "the window titled Cronoprazometrizador did not appear");
        const QString forma = Xdotool({"getwindowgeometry", "--shell", janela});
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString& linha : forma.split('\n')) {
            if (linha.startsWith("X=")) x = linha.mid(2).toInt();
            if (linha.startsWith("Y=")) y = linha.mid(2).toInt();
            if (linha.startsWith("WIDTH=")) w = linha.mid(6).toInt();
            if (linha.startsWith("HEIGHT=")) h = linha.mid(7).toInt();
        }
        QCOMPARE(QSize(w, h), QSize(278, 413));
        origem = QPoint(x, y);
    }

    void cleanupTestCase() {
        programa.terminate();
        programa.waitForFinished(5000);
    }

    void calcula_pelo_teclado() {
        const QRect ano(46 + 7, 6 + 10, 40, 22), mes(110 + 16, 6 + 10, 26, 22);
        const QRect fr1(47 + 3, 225 + 3, 78, 11), tcp0(152 + 3, 196 + 3, 72, 11), tcp6(183 + 3, 322 + 3, 78, 11);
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
};

QTEST_MAIN(TestePontaAPonta)
#include "tst_ponta_a_ponta.moc"
