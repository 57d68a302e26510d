// A case file given to the program, as a double click gives it: the
// calculator opens with the window of several convictions over it, holding
// that case; the command line computes the same file to the same text.
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "caso/ArquivoDeCaso.h"
#include "comum/janela.h"
#include "comum/processo.h"

using namespace crono;

namespace {

TCaso CasoDeDuas() {
    TCaso caso;
    caso.Nome = "Maria Inês";
    caso.Processo = "0002/2019";
    caso.Plano.Condenacoes = {{{8, 0, 0}, FracaoDePorcentagem(40), {TTipoDeLivramento::Fracao, {{1, 2}, 0}}, "roubo"},
                              {{0, 0, 30}, TFracaoEscolhida{{1, 6}, 0}, {TTipoDeLivramento::Vedado, {}}, "furto"}};
    caso.Plano.DataInicio = std::chrono::year{2018} / 10 / 10;
    caso.Plano.PeriodosDeDetracao = {{std::chrono::year{2018} / 1 / 1, std::chrono::year{2018} / 1 / 10}};
    caso.Plano.Remidos = 12;
    caso.Plano.Ordem = TOrdemDeDesconto::Proporcional;
    return caso;
}

// The window of several convictions as the program opened it on the file,
// looked at from inside its own loop and then closed.
struct Aberta {
    bool vista = false;
    QString titulo, nome, processo;
    TPlano plano;
};

Aberta AbrirComoOPrograma(Programa& p, const QString& arquivo) {
    Aberta a;
    TCondenacoes& janela = p.janelas->Condenacoes();
    QTimer olhar;
    olhar.setInterval(20);
    QObject::connect(&olhar, &QTimer::timeout, &janela, [&] {
        if (!janela.isVisible() || QApplication::activeModalWidget() != &janela) return;
        a.vista = true;
        a.titulo = janela.windowTitle();
        a.nome = janela.ED_Nome->text();
        a.processo = janela.ED_Processo->text();
        a.plano = janela.Plano();
        olhar.stop();
        janela.reject();
    });
    olhar.start();
    p.janelas->AbrirCasoAoIniciar(arquivo);
    if (!QTest::qWaitFor([&] { return a.vista; }, 10000)) qWarning("the window never opened");
    return a;
}

}  // namespace

class TesteAbrirCaso : public QObject {
    Q_OBJECT

private slots:
    void argumentos_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("caso");
        QTest::newRow("um caso") << QStringList{"cronoprazometrizador", "Maria.crono"} << true;
        QTest::newRow("em maiúsculas") << QStringList{"cronoprazometrizador", "MARIA.CRONO"} << true;
        QTest::newRow("numa pasta") << QStringList{"cronoprazometrizador", "/tmp/casos/Maria Inês.crono"} << true;
        QTest::newRow("nada") << QStringList{"cronoprazometrizador"} << false;
        QTest::newRow("um comando") << QStringList{"cronoprazometrizador", "condenacoes"} << false;
        QTest::newRow("outra extensão") << QStringList{"cronoprazometrizador", "Maria.json"} << false;
        QTest::newRow("com mais") << QStringList{"cronoprazometrizador", "Maria.crono", "--inicio"} << false;
        QTest::newRow("uma opção") << QStringList{"cronoprazometrizador", "--x.crono"} << false;
    }
    void argumentos() {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, caso);
        const QString arquivo = JanelasDoPrograma::ArquivoDeCaso(argumentos);
        QCOMPARE(!arquivo.isEmpty(), caso);
        if (caso) QCOMPARE(arquivo, QFileInfo(argumentos[1]).absoluteFilePath());
    }

    // The case in the window is the file's, its name in the caption, and
    // its text what condenacoes --caso writes for the same file.
    void abre_o_caso_na_janela() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("Maria Inês.crono");
        const TCaso caso = CasoDeDuas();
        QCOMPARE(SalvarCaso(arquivo, caso), QString());
        Programa p;
        const Aberta a = AbrirComoOPrograma(p, arquivo);
        QVERIFY(a.vista);
        QVERIFY2(p.erros.isEmpty(), qPrintable(p.erros.join('\n')));
        QVERIFY2(a.titulo.contains("Maria Inês.crono"), qPrintable(a.titulo));
        QCOMPARE(a.nome, QString::fromStdString(caso.Nome));
        QCOMPARE(a.processo, QString::fromStdString(caso.Processo));
        const std::string daJanela =
            TextoDoPlano(a.plano, CalcularPlano(a.plano), a.nome.toStdString(), a.processo.toStdString());
        QCOMPARE(QString::fromStdString(daJanela),
                 QString::fromStdString(TextoDoPlano(caso.Plano, CalcularPlano(caso.Plano), caso.Nome, caso.Processo)));
        const teste::Execucao linha = teste::Rodar({"condenacoes", "--caso", arquivo});
        QCOMPARE(linha.status, 0);
        QCOMPARE(QString::fromUtf8(linha.saida), QString::fromStdString(daJanela));
    }

    // A file that is no case: the window opens as the button opens it, and
    // one message names the file and says why.
    void arquivo_que_nao_e_caso() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("quebrado.crono");
        teste::Gravar(arquivo, "{\"formato\": \"cronoprazometrizador-caso\", \"versao\": 1, \"condenacoes\": [");
        Programa p;
        const Aberta a = AbrirComoOPrograma(p, arquivo);
        QVERIFY(a.vista);
        QCOMPARE(p.erros, QStringList{"O caso \"quebrado.crono\" não pôde ser aberto: o arquivo termina no meio (está "
                                      "incompleto)."});
        QVERIFY(a.nome.isEmpty());
    }
};

QTEST_MAIN(TesteAbrirCaso)
#include "tst_abrir_caso.moc"
