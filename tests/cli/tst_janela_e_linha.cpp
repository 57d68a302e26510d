// One case through the command line and through the window: the same texts.
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include "caso/ArquivoDeCaso.h"
#include "comum/execucao_na_janela.h"
#include "comum/janela.h"
#include "comum/processo.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes.h"

namespace {

// A result of a plan as the command line gives it in JSON: its text, or the
// window's dash where it has none.
QString TextoDoResultado(const QJsonValue& v) {
    return v.isNull() ? QStringLiteral("—") : v.toObject()["texto"].toString();
}

// The plan's results in the window's order, from a JSON object with the
// plan's members.
QStringList ResultadosDoJson(const QJsonObject& o) {
    QStringList t;
    for (const char* chave : {"pena_total", "requisito_progressao", "a_cumprir_progressao", "data_progressao",
                              "data_base_proxima", "remanescente", "requisito_proxima", "data_proxima",
                              "requisito_livramento", "a_cumprir_livramento", "data_livramento", "termino"})
        t << TextoDoResultado(o[chave]);
    return t;
}

}  // namespace

class TesteJanelaELinha : public QObject {
    Q_OBJECT

private slots:
    // One plan of several convictions typed into the window, given to
    // "condenacoes" and written as a roster for "lote --agrupar": the same
    // texts in all three.
    void mesmo_plano_nos_tres_caminhos() {
        Programa p;
        TCondenacoes& d = p.janelas->Condenacoes();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        while (d.NumeroDeCondenacoes() < 3) d.IncluirCondenacao();
        const auto& l = d.Linhas();
        QCOMPARE(l.size(), std::size_t{3});
        const QStringList penas = {"8a5m20d", "5a", "3a 4m"}, progressoes = {"40%", "25%", "1/6"},
                          livramentos = {"1/3", "1/2", "vedado"}, descricoes = {"roubo", "furto", "dano"};
        for (std::size_t i = 0; i < 3; ++i) {
            const int k = static_cast<int>(i);
            QTest::keyClicks(l[i].Pena, penas[k]);
            QTest::keyClicks(l[i].Progressao->lineEdit(), progressoes[k]);
            QTest::keyClicks(l[i].Livramento->lineEdit(), livramentos[k]);
            QTest::keyClicks(l[i].Descricao, descricoes[k]);
        }
        QTest::keyClicks(d.ED_Detracao, "35");
        QTest::keyClicks(d.ED_Remidos, "12");
        QVERIFY2(d.Valido(), qPrintable(d.Aviso()));
        QStringList naJanela;
        for (QLabel* r : d.Resultados) naJanela << r->text();
        QCOMPARE(naJanela.size(), 12);
        const QString inicio = d.DTP_Inicio->date().toString("dd/MM/yyyy");

        QStringList args = {"condenacoes", "--inicio", inicio,      "--detracao", "35",
                            "--remidos",   "12",       "--formato", "json"};
        for (int k = 0; k < 3; ++k)
            args << "--pena" << penas[k] + ":" + progressoes[k] + ":" + livramentos[k] + ":" + descricoes[k];
        const teste::Execucao linha = teste::Rodar(args);
        QCOMPARE(linha.status, 0);
        const QJsonObject condenacoes = QJsonDocument::fromJson(linha.saida).object();
        QCOMPARE(ResultadosDoJson(condenacoes), naJanela);

        // The roster as a spreadsheet saves it, the case's data on its first
        // row only, the rows of another case in between.
        QTemporaryDir pasta;
        QFile rol(pasta.filePath("rol.csv"));
        QVERIFY(rol.open(QIODevice::WriteOnly));
        rol.write("processo;pena;progressao;livramento;descricao;inicio;detracao;remidos\r\n");
        rol.write(QStringLiteral("1;%1;%2;%3;%4;%5;35;12\r\n")
                      .arg(penas[0], progressoes[0], livramentos[0], descricoes[0], inicio)
                      .toUtf8());
        rol.write("2;1a;1/6;1/3;outro;01/01/2020;;\r\n");
        for (int k = 1; k < 3; ++k)
            rol.write(QStringLiteral("1;%1;%2;%3;%4;;;\r\n")
                          .arg(penas[k], progressoes[k], livramentos[k], descricoes[k])
                          .toUtf8());
        rol.close();
        const teste::Execucao lote =
            teste::Rodar({"lote", rol.fileName(), "--agrupar", "processo", "--formato", "json"});
        QCOMPARE(lote.status, 0);
        const QJsonArray casos = QJsonDocument::fromJson(lote.saida).array();
        QCOMPARE(casos.size(), 2);
        QCOMPARE(casos[0].toObject()["processo"].toString(), QString("1"));
        QCOMPARE(ResultadosDoJson(casos[0].toObject()), naJanela);
        QVERIFY(p.erros.isEmpty());
    }

    // One case with the execution over time built in the window, saved,
    // read back through the case file and computed by "condenacoes --caso":
    // every date the window shows is the command line's and the core's.
    void execucao_no_tempo_janela_caso_e_linha() {
        Programa p;
        TCondenacoes& d = p.janelas->Condenacoes();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.IncluirCondenacao();
        const QStringList penas = {"25a", "10a"}, fracoes = {"40%", "1/6"}, livramentos = {"1/2", "1/3"};
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& l = d.Linhas()[i];
            const int k = static_cast<int>(i);
            QTest::keyClicks(l.Pena, penas[k]);
            QTest::keyClicks(l.Progressao->lineEdit(), fracoes[k]);
            QTest::keyClicks(l.Livramento->lineEdit(), livramentos[k]);
        }
        teste::DigitarDataComTab(d.DTP_Inicio, "01012020");
        teste::EscolherNaLista(d.CB_Regime, "semiaberto");
        teste::EscolherNaLista(d.CB_Limite, "30 anos");
        teste::IncluirRemicao(d, "trabalho", "300", "01062021");
        teste::IncluirRemicao(d, "estudo", "240", "01122021", "médio");
        teste::IncluirRemicao(d, "leitura", "3", "01022022");
        teste::IncluirRemicao(d, "exame", "", "01032022", "fundamental");
        teste::IncluirFalta(d, "01042022", "20", "ao fechado");
        teste::IncluirFalta(d, "01072026", "", "sem regressão");
        QVERIFY2(d.Valido(), qPrintable(d.Aviso()));
        QVERIFY(d.Resultado().LimiteAplicado);
        QVERIFY(d.TB_Progressoes->rowCount() >= 2);

        // Saved through "salvar" and its dialog, as a person saves it.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("execucao.crono");
        {
            NoModal modal([&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                QVERIFY(f);
                auto* nome = f->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(nome);
                nome->selectAll();
                QTest::keyClicks(nome, arquivo);
                for (QPushButton* b : f->findChildren<QPushButton*>())
                    if (b->text() == "salvar") QTest::mouseClick(b, Qt::LeftButton);
            });
            QTest::mouseClick(d.BT_Salvar, Qt::LeftButton);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(d.Arquivo(), QFileInfo(arquivo).absoluteFilePath());
        const crono::TCasoLido lido = crono::LerCaso(arquivo);
        QVERIFY2(lido.Caso, qPrintable(lido.Erro));
        const crono::TResultadoDoPlano r = crono::CalcularPlano(lido.Caso->Plano);
        QVERIFY(r.Erro.empty());
        auto q = [](const crono::TDataDoPlano& x) { return QString::fromStdString(crono::TextoDaData(x)); };

        const teste::Execucao linha = teste::Rodar({"condenacoes", "--caso", arquivo, "--formato", "json"});
        QCOMPARE(linha.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(linha.saida).object();

        // The twelve results: the window's, the command line's, the core's.
        // Past the limit, the window's "Término" is the end of the whole
        // sentence and the command line's "termino" the end by the limit.
        QStringList naJanela;
        for (QLabel* l : d.Resultados) naJanela << l->text();
        QCOMPARE(ResultadosDoJson(o).mid(0, 11), naJanela.mid(0, 11));
        QCOMPARE(TextoDoResultado(o["termino"]), d.LB_TerminoLimite->text());
        QCOMPARE(naJanela.value(3), q(r.DataProgressao));
        QCOMPARE(naJanela.value(4), q(r.DataBaseProxima));
        QCOMPARE(naJanela.value(7), q(r.DataProxima));
        QCOMPARE(naJanela.value(10), q(r.DataLivramento));
        QCOMPARE(naJanela.value(11), q(r.TerminoPena));
        // The end by the limit, beside the end of the whole sentence.
        QCOMPARE(d.LB_TerminoLimite->text(), q(r.Termino));
        QCOMPARE(TextoDoResultado(o["termino"]), q(r.Termino));
        QCOMPARE(TextoDoResultado(o["termino_pena"]), naJanela.value(11));
        QCOMPARE(TextoDoResultado(o["limite"].toObject()["data"]), d.LB_TerminoLimite->text());
        QCOMPARE(o["limite"].toObject()["anos"].toInt(), 30);
        // Every progression of the chain: the window's, the command line's
        // and the core's on the case read back.
        const QJsonArray cadeia = o["progressoes"].toArray();
        QCOMPARE(cadeia.size(), d.TB_Progressoes->rowCount());
        QCOMPARE(static_cast<std::size_t>(d.TB_Progressoes->rowCount()), r.Cadeia.size());
        for (int i = 0; i < d.TB_Progressoes->rowCount(); ++i) {
            const crono::TProgressaoDaCadeia& c = r.Cadeia[static_cast<std::size_t>(i)];
            const QJsonObject j = cadeia[i].toObject();
            QCOMPARE(d.TB_Progressoes->item(i, 0)->text(), QString::fromStdString(crono::NomeDoRegime(c.Regime)));
            QCOMPARE(d.TB_Progressoes->item(i, 0)->text(), j["regime"].toString());
            QCOMPARE(d.TB_Progressoes->item(i, 1)->text(), q(c.DataBase));
            QCOMPARE(d.TB_Progressoes->item(i, 1)->text(), TextoDoResultado(j["data_base"]));
            QVERIFY(d.TB_Progressoes->item(i, 5)->text().startsWith(q(c.Data)));
            QVERIFY(d.TB_Progressoes->item(i, 5)->text().startsWith(TextoDoResultado(j["data"])));
            QCOMPARE(d.TB_Progressoes->item(i, 4)->text(), TextoDoResultado(j["requisito"]));
        }
        // Its first two are the command line's progression and next one.
        QVERIFY(d.TB_Progressoes->item(0, 5)->text().startsWith(TextoDoResultado(o["data_progressao"])));
        QCOMPARE(d.TB_Progressoes->item(1, 1)->text(), TextoDoResultado(o["data_base_proxima"]));
        QVERIFY(d.TB_Progressoes->item(1, 5)->text().startsWith(TextoDoResultado(o["data_proxima"])));
        // The case read back is the one typed.
        QCOMPARE(QString::fromStdString(crono::TextoDoPlano(lido.Caso->Plano, r, "", "")),
                 QString::fromStdString(crono::TextoDoPlano(d.Plano(), d.Resultado(), "", "")));
        QVERIFY(p.erros.isEmpty());
    }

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
