// One case through the command line and through the window: the same texts.
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "comum/janela.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"

class TesteJanelaELinha : public QObject {
    Q_OBJECT

private slots:
    void mesmos_textos_data() {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QStringList>("interrupcao");  // years, months, days as typed
        QTest::addColumn<QString>("remidos");
        QTest::addColumn<bool>("depois");
        QTest::addColumn<QStringList>("fracao");  // empty: 2/3
        QTest::newRow("tudo preenchido") << "8"
                                         << "5"
                                         << "20" << QDate(2019, 3, 15) << QStringList{"0", "2", "11"} << "45" << true
                                         << QStringList{"3", "5"};
        // The days edit keeps the focus: its text is taken as typed, before
        // its arrows bring it back to 29 on leaving.
        QTest::newRow("99 dias de interrupção ainda no campo")
            << "12"
            << ""
            << "7" << QDate(2000, 2, 29) << QStringList{"1", "11", "99"} << "0" << false << QStringList{"7", "10"};
        QTest::newRow("só meses, padrões")
            << ""
            << "12"
            << "" << QDate(2024, 1, 31) << QStringList{"0", "0", "0"} << "0" << false << QStringList{};
    }
    void mesmos_textos() {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(QDate, inicio);
        QFETCH(QStringList, interrupcao);
        QFETCH(QString, remidos);
        QFETCH(bool, depois);
        QFETCH(QStringList, fracao);

        // The window, as a person fills it in.
        Programa p;
        TCalculo& c = *p.calculo;
        auto digitarEm = [&](const char* nome, const QString& texto) {
            auto* e = p.w<QLineEdit>(nome);
            c.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&c));
            e->setFocus();
            e->selectAll();
            if (texto.isEmpty())
                QTest::keyClick(e, Qt::Key_Backspace);
            else
                QTest::keyClicks(e, texto);
        };
        if (!fracao.isEmpty()) {
            NoModal modal([&](QWidget* w) {
                Filho<QLineEdit>(w, "ED1")->setText(fracao[0]);
                Filho<QLineEdit>(w, "ED2")->setText(fracao[1]);
                QTest::mouseClick(Filho<QPushButton>(w, "Button1"), Qt::LeftButton);
            });
            p.clicar("BT_Outra");
            QVERIFY(modal.aberto);
        }
        digitarEm("Ano", ano);
        digitarEm("Mes", mes);
        digitarEm("Dia", dia);
        QCOMPARE(p.visor(), ano + "|" + mes + "|" + dia);
        c.DTP->setDate(inicio);
        digitarEm("Rem", remidos);
        QTest::mouseClick(depois ? c.RB_Depois : c.RB_Antes, Qt::LeftButton);
        digitarEm("i_ano", interrupcao[0]);
        digitarEm("i_mes", interrupcao[1]);
        digitarEm("i_dia", interrupcao[2]);
        QCOMPARE(p.texto("i_dia"), interrupcao[2]);
        QVERIFY(p.erros.isEmpty());

        // The command line, with no display.
        QStringList args = {
            "calcular",
            (ano.isEmpty() ? "" : ano + "a") + (mes.isEmpty() ? "" : mes + "m") + (dia.isEmpty() ? "" : dia + "d"),
            "--inicio",
            inicio.toString("dd/MM/yyyy"),
            "--interrupcao",
            interrupcao[0] + "a" + interrupcao[1] + "m" + interrupcao[2] + "d",
            "--remidos",
            remidos,
            "--remir",
            depois ? "depois" : "antes",
            "--formato",
            "json"};
        if (!fracao.isEmpty()) args << "--fracao" << fracao.join('/');
        QProcess proc;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ambiente.remove(v);
        proc.setProcessEnvironment(ambiente);
        proc.start(PROGRAMA, args);
        QVERIFY(proc.waitForFinished(30000));
        QCOMPARE(proc.exitCode(), 0);
        const QJsonObject o = QJsonDocument::fromJson(proc.readAllStandardOutput()).object();

        // Each value beside the text the window shows; a date the window
        // leaves empty is null.
        auto texto = [](const QJsonValue& v) { return v.isNull() ? QString() : v.toObject()["texto"].toString(); };
        QCOMPARE(texto(o["termino"]), p.texto("TCP0"));
        QVERIFY(!p.texto("TCP0").isEmpty());
        const QJsonArray f = o["fracoes"].toArray();
        QCOMPARE(f.size(), 6);
        for (int r = 1; r <= 6; ++r) {
            const QJsonObject l = f[r - 1].toObject();
            QCOMPARE(texto(l["fracao"]), p.texto("PN_FR" + QString::number(r)));
            QCOMPARE(texto(l["tempo"]), p.texto("FR" + QString::number(r)));
            QCOMPARE(texto(l["data"]), p.texto("TCP" + QString::number(r)));
        }
    }
};

QTEST_MAIN(TesteJanelaELinha)
#include "tst_janela_e_linha.moc"
