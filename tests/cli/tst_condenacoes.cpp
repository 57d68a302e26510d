// The plan of several convictions from the command line, run as a person runs
// it (the real program, no display): its text is the window's "copiar" of
// the same plan, its CSV and JSON hold the window's texts and their values,
// and every mistake in the arguments is named, with an exit status a script
// can read.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "caso/ArquivoDeCaso.h"
#include "comum/json_valores.h"
#include "comum/pdf.h"
#include "comum/processo.h"
#include "core/calendario.h"
#include "core/entrada.h"
#include "core/plano.h"

using namespace crono;
using namespace std::chrono;

// Lets a TPlano be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(crono::TPlano)

using teste::Execucao;
using teste::Gravar;
using teste::Ler;
using teste::Registros;
using teste::Rodar;
using teste::SobWine;

namespace {

// Shorthand for a calendar date, year first.
year_month_day D(int a, unsigned m, unsigned d) {
    return year_month_day{year{a}, month{m}, day{d}};
}
// A chosen fraction n/d, with the second member left 0.
TFracaoEscolhida F(std::int32_t n, std::int32_t d) {
    return {{n, d}, 0};
}
// Parole by the fraction f.
TLivramento Livramento(TFracaoEscolhida f) {
    return {TTipoDeLivramento::Fracao, f};
}
// Parole barred; the fraction is left empty.
const TLivramento kVedado{TTipoDeLivramento::Vedado, {}};

// The keys and columns of the plan, spelled out here rather than taken from
// the program.
const QStringList kColunas = {"condenacoes",
                              "pena_total",
                              "requisito_progressao",
                              "a_cumprir_progressao",
                              "data_progressao",
                              "data_base_proxima",
                              "remanescente",
                              "requisito_proxima",
                              "data_proxima",
                              "requisito_livramento",
                              "a_cumprir_livramento",
                              "data_livramento",
                              "termino",
                              "termino_pena",
                              "progressoes",
                              "cadeia",
                              "erro"};
// The JSON of one plan writes the chain out in progressoes, and the
// remission, the faults and the limit, in place of the CSV's count and text.
QStringList ChavesDoJson() {
    // The JSON keys are derived from the CSV columns: "cadeia" is dropped, and each insert before
    // "erro" keeps the order. The result ends with termino_pena, progressoes, remicao, faltas,
    // limite and erro.
    QStringList c = kColunas;
    c.removeAll("cadeia");
    c.insert(c.indexOf("erro"), "remicao");
    c.insert(c.indexOf("erro"), "faltas");
    c.insert(c.indexOf("erro"), "limite");
    return c;
}

// Three convictions, a description with colons, parole barred in one and
// not chosen in another.
const QStringList kTres = {"condenacoes",
                           "--pena",
                           "8a:40%:1/2:roubo: art. 157, § 2º",
                           "--pena",
                           "2a 6m:1/6:vedado",
                           "--pena",
                           "1a4m:3/5::tráfico",
                           "--inicio",
                           "2019-03-15",
                           "--remidos",
                           "45"};
// The plan that kTres must produce. 40% becomes a fraction by FracaoDePorcentagem. The third
// conviction's empty parole field ("::") leaves parole unchosen, and its description after the
// colons is kept whole.
TPlano PlanoDeTres() {
    TPlano p;
    p.Condenacoes = {{{8, 0, 0}, FracaoDePorcentagem(40), Livramento(F(1, 2)), "roubo: art. 157, § 2º"},
                     {{2, 6, 0}, F(1, 6), kVedado, ""},
                     {{1, 4, 0}, F(3, 5), {}, "tráfico"}};
    // Given as "2019-03-15" on the command line, so the ISO date form is read too.
    p.DataInicio = D(2019, 3, 15);
    p.Remidos = 45;
    return p;
}

// Parole for every conviction, so that its date is computed too.
const QStringList kDuas = {"condenacoes", "--pena", "10a:1/6:1/3", "--pena=5a:2/5:2/3", "--inicio", "01/01/2015"};
// The plan kDuas must produce. Its second --pena is written with "=", so both option forms are
// read.
TPlano PlanoDeDuas() {
    TPlano p;
    p.Condenacoes = {{{10, 0, 0}, F(1, 6), Livramento(F(1, 3)), ""}, {{5, 0, 0}, F(2, 5), Livramento(F(2, 3)), ""}};
    p.DataInicio = D(2015, 1, 1);
    return p;
}

}  // namespace

class TesteCondenacoes : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the arguments, the plan they must give, the name and processo expected in the
    // text, and the exit status.
    void texto_e_o_da_janela_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("processo");
        QTest::addColumn<int>("status");

        // Months and days in a sentence ("8a5m20d").
        TPlano uma;
        uma.Condenacoes = {{{8, 5, 20}, F(1, 6), {}, ""}};
        uma.DataInicio = D(2001, 1, 1);
        QTest::newRow("uma condenação") << QStringList{"condenacoes", "--pena", "8a5m20d:1/6", "--inicio", "01/01/2001"}
                                        << uma << ""
                                        << "" << 0;

        // The name has a non-ASCII letter, so the text must carry it as UTF-8.
        QTest::newRow("três, com nome e processo")
            << kTres + QStringList{"--nome", "Maria Inês", "--processo", "0002/2019"} << PlanoDeTres()
            << QString::fromUtf8("Maria Inês") << "0002/2019" << 0;

        // Every execution field at once: periods repeated and kept in their
        // order, typed totals beside them, and the next progression's own
        // data-base and sentence served.
        TPlano tudo = PlanoDeDuas();
        // Detraction is given both as a total and as periods; both are kept.
        tudo.Detracao = 20;
        // Detraction periods in the order given, with an ISO-dated one among them.
        tudo.PeriodosDeDetracao = {{D(2014, 1, 1), D(2014, 3, 31)}, {D(2014, 6, 1), D(2014, 6, 30)}};
        // The "1m" of --interrupcao: zero years, one month, zero days.
        tudo.Interrupcao = {0, 1, 0};
        // The interruption periods stay in the order typed, 2017 before 2016; they are not sorted
        // by date.
        tudo.PeriodosDeInterrupcao = {{D(2017, 2, 1), D(2017, 2, 10)}, {D(2016, 1, 1), D(2016, 1, 15)}};
        tudo.Ordem = TOrdemDeDesconto::Proporcional;
        tudo.DataBase = D(2018, 1, 1);
        tudo.CumpridaNaDataBase = TTempo{3, 0, 0};
        QTest::newRow("períodos, proporcional, data-base") << kDuas + QStringList{"--detracao-periodo",
                                                                                  "01/01/2014..31/03/2014",
                                                                                  "--detracao",
                                                                                  "20",
                                                                                  "--interrupcao-periodo",
                                                                                  "01/02/2017 a 10/02/2017",
                                                                                  "--detracao-periodo",
                                                                                  "2014-06-01..2014-06-30",
                                                                                  "--interrupcao",
                                                                                  "1m",
                                                                                  "--interrupcao-periodo",
                                                                                  "01/01/2016..15/01/2016",
                                                                                  "--desconto",
                                                                                  "proporcional",
                                                                                  "--data-base",
                                                                                  "01/01/2018",
                                                                                  "--cumprida",
                                                                                  "3a"}
                                                           << tudo << ""
                                                           << "" << 0;

        TPlano cumprido = PlanoDeDuas();
        // 99999 days of detraction is more than both sentences, so the plan is already served.
        // That is still a result, with status 0.
        cumprido.Detracao = 99999;
        QTest::newRow("já cumprido") << kDuas + QStringList{"--detracao", "99999"} << cumprido << ""
                                     << "" << 0;

        // Whatever can be computed is written; the exit status tells it is
        // not all.
        TPlano mil;
        // 999 a and 1 a make 1000 years, which the situacoes rows name as the calculator's limit.
        // The command still writes its text but exits with status 1.
        mil.Condenacoes = {{{999, 0, 0}, F(1, 2), {}, ""}, {{1, 0, 0}, F(1, 2), {}, ""}};
        mil.DataInicio = D(2020, 1, 1);
        QTest::newRow("mil anos") << QStringList{"condenacoes", "--pena",   "999a:1/2",  "--pena",
                                                 "1a:1/2",      "--inicio", "01/01/2020"}
                                  << mil << ""
                                  << "" << 1;
        // 999 years from the year 9500 goes past the year 9999. The dates that fall outside are
        // reported, with status 1.
        TPlano alem;
        alem.Condenacoes = {{{999, 0, 0}, FracaoDePorcentagem(40), Livramento(F(1, 2)), ""}};
        alem.DataInicio = D(9500, 1, 1);
        QTest::newRow("além de 9999") << QStringList{"condenacoes", "--pena", "999a:40%:1/2", "--inicio", "01/01/9500"}
                                      << alem << ""
                                      << "" << 1;
    }
    // Runs the real program. The expected text is the core's TextoDoPlano for the same TPlano,
    // with the same name and processo.
    void texto_e_o_da_janela() {
        QFETCH(QStringList, argumentos);
        QFETCH(TPlano, plano);
        QFETCH(QString, nome);
        QFETCH(QString, processo);
        QFETCH(int, status);
        const Execucao e = Rodar(argumentos);
        QCOMPARE(e.status, status);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QCOMPARE(e.saida,
                 QByteArray::fromStdString(TextoDoPlano(plano, r, nome.toStdString(), processo.toStdString())));
        // Error output is written exactly when the status is not 0.
        QCOMPARE(e.erros.isEmpty(), status == 0);
    }

    // A plan saved with --salvar-caso and given back with --caso alone is the
    // same plan: the same text as when it was typed, and the text of the case
    // as the window reads it from the same file.
    void caso_salvo_e_calculado_data() { texto_e_o_da_janela_data(); }
    // The round trip runs in this order: typed and saved, read back with LerCaso, the case's text
    // compared with the typed plan's, then run again from the case alone. Both runs must also give
    // the same status and error output.
    void caso_salvo_e_calculado() {
        QFETCH(QStringList, argumentos);
        QFETCH(TPlano, plano);
        QFETCH(QString, nome);
        QFETCH(QString, processo);
        QFETCH(int, status);
        QTemporaryDir pasta;
        // The file name has a space, so the path must reach the program whole.
        const QString arquivo = pasta.filePath("caso salvo.crono");
        const Execucao digitado = Rodar(argumentos + QStringList{"--salvar-caso", arquivo});
        QCOMPARE(digitado.status, status);
        const TCasoLido lido = LerCaso(arquivo);
        QCOMPARE(lido.Erro, QString());
        // Reached only when Erro is empty, since a failing QCOMPARE returns from the test first.
        const TCaso& caso = *lido.Caso;
        QCOMPARE(QString::fromStdString(caso.Nome), nome);
        QCOMPARE(QString::fromStdString(caso.Processo), processo);
        const QByteArray texto =
            QByteArray::fromStdString(TextoDoPlano(caso.Plano, CalcularPlano(caso.Plano), caso.Nome, caso.Processo));
        QCOMPARE(texto, QByteArray::fromStdString(
                            TextoDoPlano(plano, CalcularPlano(plano), nome.toStdString(), processo.toStdString())));
        const Execucao doCaso = Rodar({"condenacoes", "--caso", arquivo});
        QCOMPARE(doCaso.status, status);
        QCOMPARE(doCaso.saida, texto);
        QCOMPARE(doCaso.saida, digitado.saida);
        QCOMPARE(doCaso.erros, digitado.erros);
    }

    // An option given beside --caso replaces what the case holds of its
    // kind, and only that: any --pena all the convictions, any period of a
    // kind all the periods of that kind; the rest comes from the case.
    void opcoes_substituem_as_do_caso() {
        // The case holds three convictions, a name, a processo, and one period of each kind.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("tres.crono");
        QCOMPARE(Rodar(kTres + QStringList{"--nome", "Maria Inês", "--processo", "0002/2019", "--detracao-periodo",
                                           "01/01/2019..31/01/2019", "--interrupcao-periodo", "01/06/2020..10/06/2020",
                                           "--salvar-caso", arquivo})
                     .status,
                 0);
        // Expected: the two given detraction periods in place of the saved one, the saved
        // interruption period kept, 7 days remitted, and the name Ana beside the case's processo.
        TPlano esperado = PlanoDeTres();
        esperado.PeriodosDeDetracao = {{D(2018, 1, 1), D(2018, 1, 10)}, {D(2018, 3, 1), D(2018, 3, 2)}};
        esperado.PeriodosDeInterrupcao = {{D(2020, 6, 1), D(2020, 6, 10)}};
        esperado.Remidos = 7;
        const QStringList mudancas = {"--detracao-periodo",
                                      "01/01/2018..10/01/2018",
                                      "--detracao-periodo",
                                      "01/03/2018..02/03/2018",
                                      "--remidos",
                                      "7",
                                      "--nome",
                                      "Ana"};
        // The case's path comes before the options that change it.
        Execucao e = Rodar(QStringList{"condenacoes", "--caso", arquivo} + mudancas);
        QCOMPARE(e.status, 0);
        QCOMPARE(e.saida,
                 QByteArray::fromStdString(TextoDoPlano(esperado, CalcularPlano(esperado), "Ana", "0002/2019")));

        // The second run also gives --pena and --inicio: the three convictions give way to one,
        // and the start date changes.
        esperado.Condenacoes = {{{1, 0, 0}, F(1, 6), {}, "furto"}};
        esperado.DataInicio = D(2021, 5, 2);
        const QString outro = pasta.filePath("outro.crono");
        e = Rodar(QStringList{"condenacoes", "--caso", arquivo, "--pena", "1a:1/6::furto", "--inicio", "02/05/2021",
                              "--salvar-caso", outro} +
                  mudancas);
        QCOMPARE(e.status, 0);
        const QByteArray texto =
            QByteArray::fromStdString(TextoDoPlano(esperado, CalcularPlano(esperado), "Ana", "0002/2019"));
        QCOMPARE(e.saida, texto);
        // What was saved is the case as computed, options and all; the case
        // it came from is untouched.
        QCOMPARE(Rodar({"condenacoes", "--caso", outro}).saida, texto);
        // The run that saved to outro left the first file with its three convictions.
        QCOMPARE(LerCaso(arquivo).Caso->Plano.Condenacoes.size(), std::size_t{3});
        // In JSON the name and processo come from the case too.
        const QJsonObject json =
            QJsonDocument::fromJson(Rodar({"condenacoes", "--caso", outro, "--formato", "json"}).saida).object();
        QCOMPARE(json["nome"].toString(), QString("Ana"));
        QCOMPARE(json["processo"].toString(), QString("0002/2019"));
    }

    // The execution over time kept in a case and given beside it: each
    // kind given replaces the case's of that kind only, as --pena does.
    void execucao_com_caso() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("duas.crono");
        TPlano salvo = PlanoDeDuas();
        // The saved plan starts semiaberto and has every kind of execution data: undated and dated
        // remission, a fault that revokes 10 days and regresses, and no limit.
        salvo.RegimeInicial = TRegime::Semiaberto;
        // The undated "--remidos 5" goes to Remidos; the dated "7:01/03/2016" becomes a remission
        // row.
        salvo.Remidos = 5;
        salvo.Remicoes = {{TTipoDeRemicao::Trabalho, 90, D(2016, 1, 31), TNivel::Nenhum},
                          {TTipoDeRemicao::Leitura, 2, D(2016, 2, 1), TNivel::Nenhum},
                          {TTipoDeRemicao::Remidos, 7, D(2016, 3, 1), TNivel::Nenhum}};
        salvo.Faltas = {{D(2016, 6, 1), 10, TRegime::Fechado}};
        salvo.Limite = TLimite::Nenhum;
        const Execucao gravado =
            Rodar(kDuas + QStringList{"--regime", "semiaberto", "--trabalho", "90:31/01/2016", "--leitura",
                                      "2:01/02/2016", "--remidos", "7:01/03/2016", "--remidos", "5", "--falta",
                                      "01/06/2016:10:fechado", "--limite", "nenhum", "--salvar-caso", arquivo});
        QCOMPARE(gravado.status, 0);
        const QByteArray texto = QByteArray::fromStdString(TextoDoPlano(salvo, CalcularPlano(salvo), "", ""));
        QCOMPARE(gravado.saida, texto);
        // The case alone is the plan typed.
        QCOMPARE(Rodar({"condenacoes", "--caso", arquivo}).saida, texto);
        // The regression to fechado gives the chain two progressions again.
        QVERIFY(texto.contains("regressão ao fechado"));

        // Work and the remitted days replaced, dated and undated alike; the
        // reading, the fault, the regime and the limit are the case's.
        // (20 + 8 + 3 days before the fault: its 10 revoked are a third.)
        TPlano esperado = salvo;
        // Any --remidos replaces both the dated and the undated ones. Only a dated one was given,
        // so the undated 5 becomes 0.
        esperado.Remidos = 0;
        // The case's reading row, the only one of a kind not given, comes first, followed by the
        // rows given.
        esperado.Remicoes = {{TTipoDeRemicao::Leitura, 2, D(2016, 2, 1), TNivel::Nenhum},
                             {TTipoDeRemicao::Trabalho, 60, D(2016, 3, 1), TNivel::Nenhum},
                             {TTipoDeRemicao::Remidos, 3, D(2016, 4, 1), TNivel::Nenhum}};
        Execucao e =
            Rodar({"condenacoes", "--caso", arquivo, "--trabalho", "60:01/03/2016", "--remidos", "3:01/04/2016"});
        QCOMPARE(e.status, 0);
        QCOMPARE(e.saida, QByteArray::fromStdString(TextoDoPlano(esperado, CalcularPlano(esperado), "", "")));

        // The faults, the regime and the limit replaced; the second fault
        // regresses from aberto, after the last progression.
        esperado = salvo;
        // The first fault neither revokes nor regresses. The second, written
        // "02/01/2022::semiaberto", regresses to semiaberto with 0 revoked.
        esperado.Faltas = {{D(2017, 1, 2), 0, std::nullopt}, {D(2022, 1, 2), 0, TRegime::Semiaberto}};
        // The regime starts fechado now, and the limit is 30.
        esperado.RegimeInicial = TRegime::Fechado;
        esperado.Limite = TLimite::Trinta;
        e = Rodar({"condenacoes", "--caso", arquivo, "--falta", "02/01/2017", "--falta", "02/01/2022::semiaberto",
                   "--regime", "fechado", "--limite", "30"});
        QCOMPARE(e.status, 0);
        QCOMPARE(e.saida, QByteArray::fromStdString(TextoDoPlano(esperado, CalcularPlano(esperado), "", "")));
    }

    // A case that cannot be read, or cannot be written, stops the command
    // with the one message naming the file; nothing is written to the output.
    void caso_que_nao_serve_data() {
        // Each row holds the file's bytes (empty: none written), the arguments, and the single
        // message expected after the program's name.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        const QStringList caso = {"condenacoes", "--caso", "caso.crono"};
        // The file named does not exist. The message quotes the name as given, relative to the
        // working folder.
        QTest::newRow("não existe") << QByteArray() << QStringList{"condenacoes", "--caso", "outro.crono"}
                                    << "O caso \"outro.crono\" não pôde ser aberto: o arquivo não existe.";
        QTest::newRow("não é JSON")
            << QByteArray("pena 8a") << caso
            << "O caso \"caso.crono\" não pôde ser aberto: não é um caso do Cronoprazometrizador: "
               "o texto não é JSON válido (erro perto do caractere 1).";
        // The case declares format 7. The message says which format this program reads up to, and
        // how to open it.
        QTest::newRow("versão mais nova")
            << QByteArray("{\"formato\": \"cronoprazometrizador-caso\", \"versao\": 7}") << caso
            << "O caso \"caso.crono\" não pôde ser aberto: foi gravado por uma versão mais nova do programa (formato "
               "7; esta versão lê até o 3); abra-o com a versão que o gravou ou uma mais nova.";
        // Saving into a folder that is missing. The message quotes only the file's name, not the
        // path given.
        QTest::newRow("pasta que não existe para salvar")
            << QByteArray()
            << QStringList{"condenacoes",          "--pena", "8a:1/6", "--inicio", "01/01/2020", "--salvar-caso",
                           "nao/existe/caso.crono"}
            << "O caso não pôde ser salvo em \"caso.crono\": a pasta não existe.";
    }
    // The program runs in the temporary folder, so the relative names in the arguments resolve
    // there.
    void caso_que_nao_serve() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        if (!conteudo.isEmpty()) Gravar(pasta.filePath("caso.crono"), conteudo);
        const Execucao e = Rodar(argumentos, pasta.path());
        // Every one of these stops with status 2 and writes nothing to the output.
        QCOMPARE(e.status, 2);
        QCOMPARE(e.saida, QByteArray());
        QCOMPARE(QString::fromUtf8(e.erros), "cronoprazometrizador: " + mensagem + "\n");
    }

    // A case the window saved with rows as they were typed (unfinished or
    // wrong) is counted by no one: the command stops with the first of
    // them named, unless an option given replaces its kind.
    void caso_com_linhas_digitadas_data() {
        // TListaDoCaso travels as an int in this column.
        QTest::addColumn<int>("lista");  // TListaDoCaso
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("opcoes");
        // The typed row's fields, as "key=value".
        QTest::addColumn<QString>("motivo");  // empty: computed
        // Converts the list to the int the column holds.
        const auto L = [](TListaDoCaso l) { return static_cast<int>(l); };
        // The plan already has one remission row, so the typed row is the second. Its quantity is
        // given but its date is not.
        QTest::newRow("remição com data que não está escrita")
            << L(TListaDoCaso::Remicoes) << QStringList{"tipo=trabalho", "quantidade=90"} << QStringList{}
            << "remição 2, data: falta";
        // --leitura replaces only the reading rows. The typed work row stays, and the first field
        // it lacks, quantidade, is named.
        QTest::newRow("remição de outro tipo dada")
            << L(TListaDoCaso::Remicoes) << QStringList{"tipo=trabalho"} << QStringList{"--leitura", "1:01/03/2016"}
            << "remição 2, quantidade: falta";
        // --trabalho replaces every work row, the typed one included, so the case computes.
        QTest::newRow("remição do tipo dado") << L(TListaDoCaso::Remicoes) << QStringList{"tipo=trabalho"}
                                              << QStringList{"--trabalho", "30:01/03/2016"} << "";
        QTest::newRow("condenação com pena errada")
            << L(TListaDoCaso::Condenacoes) << QStringList{"pena=8a 13m", "progressao=1/6"} << QStringList{}
            << "condenação 2, pena: " + QString::fromStdString(LerPena("8a 13m").erro);
        QTest::newRow("condenações dadas")
            << L(TListaDoCaso::Condenacoes) << QStringList{"pena=8a 13m"} << QStringList{"--pena", "2a:1/6"} << "";
        // Detraction periods are numbered from 1, since the plan has none of them.
        QTest::newRow("período invertido")
            << L(TListaDoCaso::Detracao) << QStringList{"inicio=10/01/2016", "fim=01/01/2016"} << QStringList{}
            << "período de detração 1: termina (01/01/2016) antes de começar (10/01/2016)";
        QTest::newRow("falta sem data") << L(TListaDoCaso::Faltas) << QStringList{"revogados=1"} << QStringList{}
                                        << "falta grave 1, data: falta";
        QTest::newRow("faltas dadas") << L(TListaDoCaso::Faltas) << QStringList{"revogados=1"}
                                      << QStringList{"--falta", "01/06/2016"} << "";
        // The message quotes LerData's error for the 31st of February.
        QTest::newRow("data-base que não existe")
            << L(TListaDoCaso::Execucao) << QStringList{"data_base=31/02/2017"} << QStringList{}
            << "data-base: " + QString::fromStdString(LerData("31/02/2017").erro);
        QTest::newRow("data-base dada") << L(TListaDoCaso::Execucao) << QStringList{"data_base=31/02/2017"}
                                        << QStringList{"--data-base", "01/02/2017"} << "";
    }
    // The case is built here and saved with SalvarCaso, with one typed row that counts for
    // nothing, beside a computable plan.
    void caso_com_linhas_digitadas() {
        QFETCH(int, lista);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, opcoes);
        QFETCH(QString, motivo);
        QTemporaryDir pasta;
        TCaso caso;
        caso.Plano = PlanoDeDuas();
        caso.Plano.Remicoes = {{TTipoDeRemicao::Trabalho, 90, D(2016, 1, 31), TNivel::Nenhum}};
        TLinhaDigitada d;
        d.Lista = static_cast<TListaDoCaso>(lista);
        // The plan already has two convictions and one remission row, so a typed row of those
        // lists goes after the first. The message then numbers it one more: "condenação 2",
        // "remição 2". The other lists have no rows, so their row is number 1.
        d.Posicao = d.Lista == TListaDoCaso::Condenacoes || d.Lista == TListaDoCaso::Remicoes ? 1 : 0;
        for (const QString& c : campos)
            d.Campos.emplace_back(c.section('=', 0, 0).toStdString(), c.section('=', 1).toStdString());
        caso.Digitadas = {d};
        // The file's name has a non-ASCII letter, and the message must quote it as is.
        const QString arquivo = pasta.filePath("José.crono");
        QCOMPARE(SalvarCaso(arquivo, caso), QString());
        const Execucao e = Rodar(QStringList{"condenacoes", "--caso", arquivo} + opcoes);
        // An empty motivo means the given options replaced the typed row. The case then computes
        // with no error output.
        if (motivo.isEmpty()) {
            QCOMPARE(QString::fromUtf8(e.erros), QString());
            QCOMPARE(e.status, 0);
            QVERIFY(!e.saida.isEmpty());
            return;
        }
        QCOMPARE(e.status, 2);
        QCOMPARE(e.saida, QByteArray());
        QCOMPARE(QString::fromUtf8(e.erros),
                 "cronoprazometrizador: O caso \"José.crono\" não pode ser calculado: " + motivo +
                     ". Ele foi salvo como estava digitado; complete-o na janela de várias condenações.\n");
        // Nothing is written either.
        const Execucao salvar =
            Rodar(QStringList{"condenacoes", "--caso", arquivo, "--salvar-caso", pasta.filePath("outro.crono")});
        QCOMPARE(salvar.status, 2);
        QVERIFY(!QFile::exists(pasta.filePath("outro.crono")));
    }

    // --help or -h after a command, wherever an option may stand, gives that
    // command's usage and nothing else; as the value of an option it is that
    // value.
    void ajuda_de_cada_comando_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("comeco");
        // A piece of another command's usage that must not appear in this one.
        QTest::addColumn<QString>("ausente");  // the part of another command
        // calcular's own usage, without lote's options.
        QTest::newRow("calcular --help") << QStringList{"calcular", "--help"}
                                         << "Uso: cronoprazometrizador calcular [opções]\n\ncalcular:\n"
                                         << "--agrupar";
        // -h after an operand still asks for help.
        QTest::newRow("calcular 8a -h") << QStringList{"calcular", "8a", "-h"}
                                        << "Uso: cronoprazometrizador calcular [opções]\n\ncalcular:\n"
                                        << "--pena";
        QTest::newRow("condenacoes --help")
            << QStringList{"condenacoes", "--help"}
            << "Uso: cronoprazometrizador condenacoes [opções]\n\ncondenacoes (várias condenações"
            << "--remir";
        // -h after options that have values, one of them written with "=", still gives
        // condenacoes' usage alone.
        QTest::newRow("condenacoes com opções e -h")
            << QStringList{"condenacoes", "--pena", "8a:1/6", "--inicio=01/01/2020", "-h"}
            << "Uso: cronoprazometrizador condenacoes [opções]\n\ncondenacoes"
            << "--agrupar";
        QTest::newRow("lote -h") << QStringList{"lote", "-h"} << "Uso: cronoprazometrizador lote [opções]\n\nlote:\n"
                                 << "--caso";
    }
    void ajuda_de_cada_comando() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, comeco);
        QFETCH(QString, ausente);
        const Execucao e = Rodar(argumentos);
        QCOMPARE(e.status, 0);
        QCOMPARE(e.erros, QByteArray());
        const QString saida = QString::fromUtf8(e.saida);
        QVERIFY2(saida.startsWith(comeco), qPrintable(saida.left(200)));
        QVERIFY(!saida.contains(ausente));
        // Windows has no manual pages: there the usage ends with the exit
        // statuses.
        if (SobWine()) {
            QVERIFY(!saida.contains("man cronoprazometrizador"));
            QVERIFY(saida.endsWith("2 para um erro de uso ou um arquivo que não pode ser lido.\n"));
        } else {
            QVERIFY(saida.endsWith("Veja também: man cronoprazometrizador\n"));
        }
        // The value of an option is never taken for a request of help.
        const Execucao valor = Rodar({"condenacoes", "--nome", "-h", "--inicio", "01/01/2020"});
        QCOMPARE(valor.status, 2);
        QVERIFY(valor.erros.contains("falta --pena"));
    }

    // The name looks like a spreadsheet formula. The processo holds a semicolon and quotes, which
    // the CSV must keep inside one field.
    void csv() {
        const Execucao e = Rodar(
            kTres + QStringList{"--formato", "csv", "--nome", "=SOMA(A1)", "--processo", "0002/2019; \"apenso\""});
        QCOMPARE(e.status, 0);
        // No UTF-8 byte-order mark at the start.
        QVERIFY(!e.saida.startsWith("\xEF\xBB\xBF"));
        // The CSV read back into records: the header and one line.
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 2);
        // The header is nome and processo, then every column in kColunas order.
        QCOMPARE(r[0], QStringList({"nome", "processo"}) + kColunas);
        QCOMPARE(r[1].size(), r[0].size());
        // A name typed by a person is never taken for a formula.
        QCOMPARE(r[1][0], QString("'=SOMA(A1)"));
        QCOMPARE(r[1][1], QString("0002/2019; \"apenso\""));
        // The third cell, condenacoes, is the count of convictions: 3.
        QCOMPARE(r[1][2], QString("3"));
        const TPlano plano = PlanoDeTres();
        const auto linhas = LinhasDoResultado(CalcularPlano(plano));
        // The core's 12 result lines fill the cells after the count: columns pena_total to
        // termino, record cells 3 to 14.
        QCOMPARE(linhas.size(), std::size_t(12));
        for (std::size_t i = 0; i < linhas.size(); ++i)
            QCOMPARE(r[1][3 + qsizetype(i)], QString::fromStdString(linhas[i].Valor));
        // The erro column is empty when all was computed.
        QCOMPARE(r[1].last(), QString());
        // The window's texts, not values.
        QCOMPARE(r[1][kColunas.indexOf("data_livramento") + 2], QString("vedado"));
    }

    // Remission declared after the start: each a_cumprir is what its date is
    // projected from, in the text, the CSV and the JSON alike (120 days
    // worked on 01/06/2020 remit 40: 440 days from 01/01/2020 end on
    // 20/03/2021, 920 on 20/07/2022).
    void a_cumprir_com_remicao_datada() {
        // One conviction with parole at 1/3 and 120 days of work dated after the start.
        const QStringList argumentos = {"condenacoes", "--pena",     "8a:1/6:1/3", "--inicio",
                                        "01/01/2020",  "--trabalho", "120:01/06/2020"};
        // 1/6 of 8 a is 1 a 4 m, and 40 days less gives 1 a 2 m 20 d. 1/3 is 2 a 8 m, and 40 days
        // less gives 2 a 6 m 20 d, with months of 30 days.
        const QString progressao = "1 a, 2 m, 20 d", livramento = "2 a, 6 m, 20 d";
        const Execucao texto = Rodar(argumentos);
        QCOMPARE(texto.status, 0);
        // The text pads each label to a fixed width before its value.
        QVERIFY(texto.saida.contains(("Progressão: a cumprir           " + progressao + "\nData da progressão    "
                                      "          20/03/2021\n")
                                         .toUtf8()));
        QVERIFY(texto.saida.contains(("Livramento: a cumprir           " + livramento).toUtf8()));
        // The remission line says how much of it counts by each date, and from which date.
        QVERIFY(texto.saida.contains(
            "Até a data da progressão: 40 dias de 01/06/2020\nAté a data do livramento: 40 dias de 01/06/2020\n"));
        const QList<QStringList> csv = Registros(Rodar(argumentos + QStringList{"--formato", "csv"}).saida);
        QCOMPARE(csv[1][csv[0].indexOf("a_cumprir_progressao")], progressao);
        QCOMPARE(csv[1][csv[0].indexOf("a_cumprir_livramento")], livramento);
        const QJsonObject json =
            QJsonDocument::fromJson(Rodar(argumentos + QStringList{"--formato", "json"}).saida).object();
        const QJsonObject a = json["a_cumprir_progressao"].toObject();
        // The JSON term carries years, months and days as numbers beside its text.
        QCOMPARE(QList<int>({a["anos"].toInt(), a["meses"].toInt(), a["dias"].toInt()}), QList<int>({1, 2, 20}));
        QCOMPARE(json["a_cumprir_livramento"].toObject()["texto"].toString(), livramento);
        // The ISO date is the same day as the text's 20/03/2021.
        QCOMPARE(json["data_progressao"].toObject()["iso"].toString(), QString("2021-03-20"));
    }

    // An error in the data still writes the CSV: status 1 and a full record.
    void csv_com_erro() {
        const Execucao e = Rodar(
            {"condenacoes", "--pena", "999a:40%:1/2", "--inicio", "01/01/9500", "--formato", "csv", "--nome", "A"});
        QCOMPARE(e.status, 1);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 2);
        // The cell of a date that cannot be computed holds the reason instead.
        QCOMPARE(r[1][kColunas.indexOf("termino") + 2], QString("fora dos anos 1 a 9999"));
        // The erro column gives the reason and the rows it struck.
        QCOMPARE(r[1].last(), QString::fromUtf8("fora dos anos 1 a 9999: Data da próxima progressão, Término"));
    }

    // Each row holds the arguments, the plan they give, and the status; the format is added by
    // json.
    void json_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<int>("status");
        QTest::newRow("três") << kTres + QStringList{"--nome", "Maria Inês"} << PlanoDeTres() << 0;
        TPlano duas = PlanoDeDuas();
        // 400 days of detraction, so that the dates move from those without it.
        duas.Detracao = 400;
        QTest::newRow("duas") << kDuas + QStringList{"--detracao", "400"} << duas << 0;
        TPlano alem;
        alem.Condenacoes = {{{999, 0, 0}, FracaoDePorcentagem(40), Livramento(F(1, 2)), ""}};
        alem.DataInicio = D(9500, 1, 1);
        QTest::newRow("além de 9999") << QStringList{"condenacoes", "--pena", "999a:40%:1/2", "--inicio", "01/01/9500"}
                                      << alem << 1;
        TPlano cumprido = PlanoDeDuas();
        cumprido.Detracao = 99999;
        QTest::newRow("já cumprido") << kDuas + QStringList{"--detracao", "99999"} << cumprido << 0;
    }
    void json() {
        QFETCH(QStringList, argumentos);
        QFETCH(TPlano, plano);
        QFETCH(int, status);
        // Every row asks for JSON after its own arguments.
        const Execucao e = Rodar(argumentos + QStringList{"--formato", "json"});
        QCOMPARE(e.status, status);
        QJsonParseError erro;
        const QJsonObject o = QJsonDocument::fromJson(e.saida, &erro).object();
        QCOMPARE(erro.error, QJsonParseError::NoError);

        // The keys in the CSV's order, after the names.
        QStringList chaves = QStringList{"nome", "processo"} + ChavesDoJson();
        qsizetype antes = -1;
        for (const QString& c : chaves) {
            // Each key is searched as a top-level key: after a line break, indented two spaces. A
            // missing key gives -1 and fails, since the first comparison is against -1.
            const qsizetype aqui = e.saida.indexOf("\n  \"" + c.toUtf8() + "\": ");
            QVERIFY2(aqui > antes, qPrintable(c));
            antes = aqui;
        }
        // QJsonObject::keys comes back sorted, so sorting the expected list checks that no key is
        // missing or left over.
        std::sort(chaves.begin(), chaves.end());
        QCOMPARE(o.keys(), chaves);
        const int nome = argumentos.indexOf("--nome");
        // nome is null when not given. processo is never given in these rows, so it is always
        // null.
        if (nome < 0)
            QVERIFY(o["nome"].isNull());
        else
            QCOMPARE(o["nome"].toString(), argumentos[nome + 1]);
        QVERIFY(o["processo"].isNull());

        // Every value agrees with its own text...
        ValoresConferidos conferidos;
        // Walks the whole object. Each value's numbers must agree with its text, and terms, dates
        // and fractions are counted as they are checked.
        ConferirValores(o, "", conferidos);
        QVERIFY2(conferidos.erros.isEmpty(), qPrintable(conferidos.erros.join('\n')));
        // Counts above zero show the walk reached each kind of value.
        QVERIFY(conferidos.termos > 0 && conferidos.datas > 0 && conferidos.fracoes > 0);

        // ... and each text is the window's.
        const TResultadoDoPlano r = CalcularPlano(plano);
        const auto linhas = LinhasDoResultado(r);
        QCOMPARE(linhas.size(), std::size_t(12));
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // kColunas[i + 1] pairs result line i with its key, skipping "condenacoes", as the CSV
            // does.
            const QJsonValue v = o[kColunas[qsizetype(i) + 1]];
            // A null value stands for the window's TEXTO_SEM_VALOR.
            const QString texto = v.isNull() ? QString(TEXTO_SEM_VALOR) : v.toObject()["texto"].toString();
            QCOMPARE(texto, QString::fromStdString(linhas[i].Valor));
        }
        // The end's ISO date is checked only when the core computed it.
        if (r.Termino.Situacao == TSituacao::Calculado) {
            const year_month_day t = r.Termino.Data;
            QCOMPARE(o["termino"].toObject()["iso"].toString(),
                     QDate(int(t.year()), int(unsigned(t.month())), int(unsigned(t.day()))).toString(Qt::ISODate));
        }
        // erro is null exactly when the status is 0.
        QCOMPARE(o["erro"].isNull(), status == 0);

        const QJsonArray condenacoes = o["condenacoes"].toArray();
        QCOMPARE(condenacoes.size(), qsizetype(plano.Condenacoes.size()));
        for (qsizetype i = 0; i < condenacoes.size(); ++i) {
            const QJsonObject c = condenacoes[i].toObject();
            const TCondenacao& esperada = plano.Condenacoes[std::size_t(i)];
            QCOMPARE(c["descricao"].toString(), QString::fromStdString(esperada.Descricao));
            QCOMPARE(c["pena"].toObject()["texto"].toString(), QString::fromStdString(TextoDoTempo(esperada.Pena)));
            QCOMPARE(c["progressao"].toObject()["texto"].toString(),
                     QString::fromStdString(TextoFracaoEscolhida(*esperada.Progressao)));
            const QJsonValue l = c["livramento"];
            // A conviction's parole is an object with a text, null when not chosen (the window's
            // TEXTO_SEM_VALOR), or a plain string. Each is compared with TextoDoLivramento.
            QCOMPARE(l.isObject() ? l.toObject()["texto"].toString()
                     : l.isNull() ? QString(TEXTO_SEM_VALOR)
                                  : l.toString(),
                     QString::fromStdString(TextoDoLivramento(esperada.Livramento)));
        }
    }

    // The execution over time from the options, worked by hand from the
    // law's examples: 8 a at 1/6 (parole 1/3) from 01/01/2020 is 1 a 4 m
    // to semiaberto on 30/04/2021; from 01/05/2021, 1 a 4 m served, 1/6 of
    // the 6 a 8 m left is 1 a 1 m 10 d: aberto on 10/06/2022; parole 2 a 8 m,
    // 31/08/2022; the end 31/12/2027. cadeia: "regime date" of each
    // progression; the text is the core's own for the same plan.
    void execucao_data() {
        // Each row holds the options after "--inicio 01/01/2020", the plan, the chain as "regime
        // date", the parole date, the end, the sentence's end, and the status. An empty date is
        // not checked.
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<TPlano>("plano");
        QTest::addColumn<QStringList>("cadeia");
        QTest::addColumn<QString>("livramento");
        QTest::addColumn<QString>("termino");
        QTest::addColumn<QString>("terminoPena");
        QTest::addColumn<int>("status");
        TPlano oito;
        oito.Condenacoes = {{{8, 0, 0}, F(1, 6), Livramento(F(1, 3)), ""}};
        oito.DataInicio = D(2020, 1, 1);
        // 8 a with progression at 1/6 and parole at 1/3 is the base of most rows.
        const QStringList oitoAnos = {"--pena", "8a:1/6:1/3"};
        QTest::newRow("sem evento") << oitoAnos << oito << QStringList{"semiaberto 30/04/2021", "aberto 10/06/2022"}
                                    << "31/08/2022"
                                    << "31/12/2027"
                                    << "31/12/2027" << 0;

        // 01/01/2020 to 28/02/2021 is 1 a 2 m served; 1/6 of the 6 a 10 m
        // left, 1 a 1 m 20 d, from 01/03/2021; from 21/04/2022, 2 a 3 m 20 d
        // served, 1/6 of 5 a 8 m 10 d is 11 m 11 d. Parole stays: a year
        // after the fault comes before it.
        TPlano falta = oito;
        // A fault on 01/03/2021 with nothing revoked and no regression restarts the count.
        falta.Faltas = {{D(2021, 3, 1), 0, std::nullopt}};
        QTest::newRow("falta antes da primeira")
            << oitoAnos + QStringList{"--falta", "01/03/2021"} << falta
            << QStringList{"semiaberto 20/04/2022", "aberto 31/03/2023"} << "31/08/2022"
            << "31/12/2027"
            << "31/12/2027" << 0;

        // In the second count: 2 a 5 m served by 31/05/2022, 1/6 of 5 a 7 m
        // is 11 m 5 d from 01/06/2022; parole a year after the fault.
        TPlano segunda = oito;
        // The fault of 01/06/2022 falls in the second count; its ISO form is read too.
        segunda.Faltas = {{D(2022, 6, 1), 0, std::nullopt}};
        QTest::newRow("falta na segunda") << oitoAnos + QStringList{"--falta", "2022-06-01"} << segunda
                                          << QStringList{"semiaberto 30/04/2021", "aberto 05/05/2023"} << "01/06/2023"
                                          << "31/12/2027"
                                          << "31/12/2027" << 0;

        // 60 days remitted on 01/06/2021 inside the count restarted on
        // 01/03/2021: semiaberto on 20/02/2022. From 21/02/2022, 2 a 1 m
        // 20 d of calendar and 60 days, 2 a 3 m 20 d; 1/6 of 5 a 8 m 10 d is
        // 11 m 11 d: 31/01/2023. Parole 2 a 8 m less 60 days, 30/06/2022;
        // the end 60 days before 31/12/2027.
        TPlano remidos = falta;
        // The rows keep the fault of 01/03/2021 and add 60 days remitted on 01/06/2021.
        remidos.Remicoes = {{TTipoDeRemicao::Remidos, 60, D(2021, 6, 1), TNivel::Nenhum}};
        QTest::newRow("remidos datados e falta")
            << oitoAnos + QStringList{"--remidos", "60:01/06/2021", "--falta", "01/03/2021"} << remidos
            << QStringList{"semiaberto 20/02/2022", "aberto 31/01/2023"} << "30/06/2022"
            << "01/11/2027"
            << "01/11/2027" << 0;

        // Work 100 + 200 days (33 + 67), 250 hours concluding médio (20 and
        // a third, 6), 2 works (8), ENCCEJA fundamental (1,600 h: 133 and
        // 44): 311 days. The 480 days of the first count: with the 134 days
        // before 01/09/2020, 346 days fall on 16/12/2020; with the 311 from
        // 01/09/2020, 169 days fall before it, so that day meets it. From
        // 02/09/2020, 8 m 1 d and 311 days served, 552 days; 1/6 of the 2,328
        // left is 1 a 28 d: 29/09/2021. Parole, 960 days less 311 from
        // 01/09/2020: 649 = 1 a 9 m 19 d, 19/10/2021. The end 311 days before
        // 31/12/2027, the 54th day of 2027.
        TPlano remicao = oito;
        // Rows are listed kind by kind: the exam comes before the reading, though the command line
        // gives the reading first.
        remicao.Remicoes = {{TTipoDeRemicao::Trabalho, 100, D(2020, 3, 1), TNivel::Nenhum},
                            {TTipoDeRemicao::Trabalho, 200, D(2020, 6, 1), TNivel::Nenhum},
                            {TTipoDeRemicao::Estudo, 250, D(2020, 7, 1), TNivel::Medio},
                            {TTipoDeRemicao::Exame, 0, D(2020, 9, 1), TNivel::Fundamental},
                            {TTipoDeRemicao::Leitura, 2, D(2020, 8, 1), TNivel::Nenhum}};
        QTest::newRow("remição de 311 dias")
            << oitoAnos + QStringList{"--trabalho", "100:01/03/2020", "--trabalho", "200:01/06/2020", "--estudo",
                                      "250:01/07/2020:médio", "--leitura", "2:01/08/2020", "--exame",
                                      "fundamental:01/09/2020"}
            << remicao << QStringList{"semiaberto 01/09/2020", "aberto 29/09/2021"} << "19/10/2021"
            << "23/02/2027"
            << "23/02/2027" << 0;

        // From semiaberto one progression, the first count's; from aberto
        // none, and parole as ever.
        TPlano semiaberto = oito;
        // From semiaberto the chain has one progression.
        semiaberto.RegimeInicial = TRegime::Semiaberto;
        QTest::newRow("início no semiaberto") << oitoAnos + QStringList{"--regime", "semiaberto"} << semiaberto
                                              << QStringList{"aberto 30/04/2021"} << "31/08/2022"
                                              << "31/12/2027"
                                              << "31/12/2027" << 0;
        TPlano aberto = oito;
        // From aberto there is no progression. The regime is written "Aberto", so its capital
        // letter is accepted.
        aberto.RegimeInicial = TRegime::Aberto;
        QTest::newRow("início no aberto") << oitoAnos + QStringList{"--regime", "Aberto"} << aberto << QStringList{}
                                          << "31/08/2022"
                                          << "31/12/2027"
                                          << "31/12/2027" << 0;

        // 30 a + 20 a from 01/01/2020: 50 a end on 31/12/2069; 30 years on
        // 31/12/2049, 40 on 31/12/2059. 1/6 of 50 a is 8 a 4 m: 30/04/2028;
        // from 01/05/2028, 1/6 of 41 a 8 m is 6 a 11 m 10 d: 10/04/2035.
        TPlano cinquenta;
        // 30 a and 20 a make 50 a, which passes 30 years, so a limit must be chosen.
        cinquenta.Condenacoes = {{{30, 0, 0}, F(1, 6), {}, ""}, {{20, 0, 0}, F(1, 6), {}, ""}};
        cinquenta.DataInicio = D(2020, 1, 1);
        const QStringList duas = {"--pena", "30a:1/6", "--pena", "20a:1/6"};
        const QStringList cadeia = {"semiaberto 30/04/2028", "aberto 10/04/2035"};
        // Each limit given, with the end it sets, in the same order as terminos.
        const std::pair<const char*, TLimite> limites[] = {
            {"30", TLimite::Trinta}, {"40", TLimite::Quarenta}, {"nenhum", TLimite::Nenhum}};
        const char* const terminos[] = {"31/12/2049", "31/12/2059", "31/12/2069"};
        for (std::size_t i = 0; i < 3; ++i) {
            TPlano p = cinquenta;
            p.Limite = limites[i].second;
            // Under every limit the chain and the sentence's end stay the same; only the end
            // moves. Parole is not chosen, so it is not checked.
            QTest::addRow("limite %s", limites[i].first)
                << duas + QStringList{"--limite", limites[i].first} << p << cadeia << "" << terminos[i]
                << "31/12/2069" << 0;
        }
        // No limit chosen: refused, the whole sentence's end written.
        QTest::newRow("sem limite") << duas << cinquenta << cadeia << ""
                                    << "31/12/2069"
                                    << "31/12/2069" << 1;
    }
    // The text must be the core's for the same plan. The chain and dates are then read from the
    // JSON of the same run.
    void execucao() {
        QFETCH(QStringList, opcoes);
        QFETCH(TPlano, plano);
        QFETCH(QStringList, cadeia);
        QFETCH(QString, livramento);
        QFETCH(QString, termino);
        QFETCH(QString, terminoPena);
        QFETCH(int, status);
        const QStringList argumentos = QStringList{"condenacoes", "--inicio", "01/01/2020"} + opcoes;
        const Execucao texto = Rodar(argumentos);
        QCOMPARE(texto.status, status);
        QCOMPARE(texto.saida, QByteArray::fromStdString(TextoDoPlano(plano, CalcularPlano(plano), "", "")));
        // The refusal's text comes from the program's own macro. On status 1 the error output adds
        // the three --limite choices.
        const QString recusa = QString::fromUtf8(TEXTO_ESCOLHA_O_LIMITE);
        if (status == 0)
            QCOMPARE(texto.erros, QByteArray());
        else
            QCOMPARE(QString::fromUtf8(texto.erros),
                     "cronoprazometrizador: " + recusa + " Dê --limite 30, --limite 40 ou --limite nenhum.\n");

        const Execucao e = Rodar(argumentos + QStringList{"--formato", "json"});
        QCOMPARE(e.status, status);
        const QJsonObject o = QJsonDocument::fromJson(e.saida).object();
        QStringList obtida;
        // Each progression in the JSON becomes "regime date" for comparison with the row's chain.
        for (const QJsonValue v : o["progressoes"].toArray())
            obtida << v["regime"].toString() + " " + v["data"]["texto"].toString();
        QCOMPARE(obtida, cadeia);
        QCOMPARE(o["progressoes"].toArray().size(), qsizetype(cadeia.size()));
        if (!livramento.isEmpty()) QCOMPARE(o["data_livramento"]["texto"].toString(), livramento);
        if (!termino.isEmpty()) QCOMPARE(o["termino"]["texto"].toString(), termino);
        if (!terminoPena.isEmpty()) QCOMPARE(o["termino_pena"]["texto"].toString(), terminoPena);
        // The JSON's erro holds the same refusal as the error output, without the program's name.
        QCOMPARE(o["erro"].toString(), status == 0 ? QString() : recusa + " Dê --limite 30, --limite 40 ou --limite nenhum.");
        // The first two of the chain are the plan's rows, as they were.
        if (!cadeia.isEmpty())
            QCOMPARE(o["data_progressao"]["texto"].toString(), cadeia[0].section(' ', 1));
        // The second progression's date is the plan's "data_proxima".
        if (cadeia.size() > 1) QCOMPARE(o["data_proxima"]["texto"].toString(), cadeia[1].section(' ', 1));
    }

    // Every member of the execution in the JSON is the core's value for the
    // same plan: two convictions, every kind of remission, a fault that
    // revoked days and regressed, and the limit.
    void json_da_execucao() {
        // 26 a and 5 a make 31 a, which passes 30 years, so the 30-year limit applies.
        TPlano p = PlanoDeDuas();
        p.Condenacoes[0].Pena = {26, 0, 0};
        p.Remidos = 10;
        // The rows kind by kind, as --help lists them, each kind in the
        // order given.
        p.Remicoes = {{TTipoDeRemicao::Trabalho, 300, D(2015, 6, 1), TNivel::Nenhum},
                      {TTipoDeRemicao::Estudo, 130, D(2015, 9, 1), TNivel::Fundamental},
                      {TTipoDeRemicao::Exame, 0, D(2016, 2, 1), TNivel::Medio},
                      {TTipoDeRemicao::Leitura, 3, D(2016, 3, 1), TNivel::Nenhum},
                      {TTipoDeRemicao::Remidos, 20, D(2015, 10, 1), TNivel::Nenhum}};
        // After the first progression (12/05/2020), so that the regression
        // is to a harsher regime.
        p.Faltas = {{D(2022, 1, 10), 30, TRegime::Fechado}, {D(2024, 5, 5), 0, std::nullopt}};
        p.Limite = TLimite::Trinta;
        // The dated --remidos is typed before the exam and the reading, yet the JSON lists it last
        // with its kind.
        const QStringList argumentos = {"condenacoes", "--pena", "26a:1/6:1/3", "--pena=5a:2/5:2/3", "--inicio",
                                        "01/01/2015", "--remidos", "10", "--trabalho", "300:01/06/2015", "--estudo",
                                        "130:01/09/2015:fundamental", "--remidos", "20:01/10/2015", "--exame",
                                        "medio:2016-02-01", "--leitura", "3:01/03/2016", "--falta",
                                        "10/01/2022:30:fechado", "--falta", "05/05/2024", "--limite", "30"};
        // The program's JSON is compared member by member with the core's own result for the same
        // plan.
        const Execucao e = Rodar(argumentos + QStringList{"--formato", "json"});
        QCOMPARE(e.status, 0);
        const TResultadoDoPlano r = CalcularPlano(p);
        QVERIFY(r.Erro.empty());
        const QJsonObject o = QJsonDocument::fromJson(e.saida).object();
        ValoresConferidos conferidos;
        ConferirValores(o, "", conferidos);
        QVERIFY2(conferidos.erros.isEmpty(), qPrintable(conferidos.erros.join('\n')));

        const QJsonArray cadeia = o["progressoes"].toArray();
        // The chain has as many progressions as the core computes.
        QCOMPARE(cadeia.size(), qsizetype(r.Cadeia.size()));
        for (qsizetype i = 0; i < cadeia.size(); ++i) {
            const QJsonObject c = cadeia[i].toObject();
            const TProgressaoDaCadeia& esperada = r.Cadeia[std::size_t(i)];
            QCOMPARE(c["regime"].toString(), QString::fromStdString(NomeDoRegime(esperada.Regime)));
            QCOMPARE(c["data_base"]["texto"].toString(), QString::fromStdString(TextoDaData(esperada.DataBase)));
            QCOMPARE(c["motivo"].toString(), QString::fromStdString(TextoDoMotivo(esperada)));
            QCOMPARE(c["cumprida_na_base"]["texto"].toString(),
                     QString::fromStdString(TextoDoTermo(esperada.CumpridaNaBase)));
            QCOMPARE(c["requisito"]["texto"].toString(), QString::fromStdString(TextoDoTermo(esperada.Requisito)));
            QCOMPARE(c["data"]["texto"].toString(), QString::fromStdString(TextoDaData(esperada.Data)));
            // Each progression says whether it falls after the limit.
            QCOMPARE(c["apos_limite"].toBool(), esperada.AposLimite);
        }
        // The regression restarts the chain from fechado: three counts.
        QCOMPARE(cadeia.size(), qsizetype(3));

        const QJsonObject remicao = o["remicao"].toObject();
        const QJsonArray linhas = remicao["linhas"].toArray();
        QCOMPARE(linhas.size(), qsizetype(p.Remicoes.size()));
        // The total is the undated remitted days plus each row's days and increase.
        std::int64_t soma = p.Remidos;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QJsonObject l = linhas[i].toObject();
            const TRemicaoCalculada& c = r.Remicoes[std::size_t(i)];
            QCOMPARE(l["dias"].toInteger(), c.Dias);
            QCOMPARE(l["acrescimo"].toInteger(), c.Acrescimo);
            QCOMPARE(l["texto"].toString(),
                     QString::fromStdString(TextoDaRemicao(p.Remicoes[std::size_t(i)], c)));
            soma += c.Dias + c.Acrescimo;
        }
        // 300 days of work are 100; 130 hours 10 and 3; ENEM médio, 1,200
        // hours, 100 and 33; 3 works 12; 20 and 10 typed.
        QCOMPARE(linhas[0]["dias"].toInt(), 100);
        QCOMPARE(linhas[2]["dias"].toInt() + linhas[2]["acrescimo"].toInt(), 133);
        // The exam row has no quantity, so its quantity is null.
        QVERIFY(linhas[2]["quantidade"].isNull());
        QCOMPARE(linhas[1]["nivel"].toString(), QString("fundamental"));
        QCOMPARE(remicao["remidos"].toInt(), 10);
        QCOMPARE(remicao["total"].toInteger(), r.RemicaoTotal);
        // The JSON's total equals both the core's total and the sum built here.
        QCOMPARE(remicao["total"].toInteger(), soma);
        // 100 + 10 + 3 + 20 + 133 + 12 + 10 = 288 days.
        QCOMPARE(soma, std::int64_t{100 + 10 + 3 + 20 + 133 + 12 + 10});

        const QJsonArray faltas = o["faltas"].toArray();
        QCOMPARE(faltas.size(), qsizetype(2));
        QCOMPARE(faltas[0]["data"]["iso"].toString(), QString("2022-01-10"));
        QCOMPARE(faltas[0]["revogados"].toInt(), 30);
        QCOMPARE(faltas[0]["regressao"].toString(), QString("fechado"));
        // A fault with no regression has a null regression.
        QVERIFY(faltas[1]["regressao"].isNull());
        QCOMPARE(faltas[1]["texto"].toString(), QString::fromStdString(TextoDaFalta(p.Faltas[1])));

        // 31 a passes 30 years: the end by the limit, the whole one
        // apart.
        const QJsonObject limite = o["limite"].toObject();
        QCOMPARE(limite["anos"].toInt(), 30);
        // The core applied the limit, so the limit's date is the end.
        QVERIFY(r.LimiteAplicado);
        QCOMPARE(limite["data"]["texto"].toString(), QString::fromStdString(TextoDaData(r.Termino)));
        QCOMPARE(o["termino"]["texto"].toString(), QString::fromStdString(TextoDaData(r.Termino)));
        QCOMPARE(o["termino_pena"]["texto"].toString(), QString::fromStdString(TextoDaData(r.TerminoPena)));
        // ISO dates compare as strings in date order: the end by the limit comes before the whole
        // sentence's end.
        QVERIFY(o["termino"]["iso"].toString() < o["termino_pena"]["iso"].toString());

        // The CSV counts the chain and writes it in one cell, a
        // progression after another, each its regime and date first.
        const QList<QStringList> csv = Registros(Rodar(argumentos + QStringList{"--formato", "csv"}).saida);
        QCOMPARE(csv.size(), 2);
        // The CSV gives the chain's count in its own column and the chain itself in "cadeia",
        // parts separated by "; ".
        QCOMPARE(csv[1][kColunas.indexOf("progressoes") + 2], QString::number(r.Cadeia.size()));
        QCOMPARE(csv[1][kColunas.indexOf("termino_pena") + 2], QString::fromStdString(TextoDaData(r.TerminoPena)));
        const QStringList partes = csv[1][kColunas.indexOf("cadeia") + 2].split("; ");
        QCOMPARE(partes.size(), qsizetype(r.Cadeia.size()));
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const TProgressaoDaCadeia& c = r.Cadeia[std::size_t(i)];
            QVERIFY2(partes[i].startsWith(QString::fromStdString(NomeDoRegime(c.Regime) + " " + TextoDaData(c.Data))),
                     qPrintable(partes[i]));
            // Only what moved a count is said: the faults here.
            QCOMPARE(partes[i].contains(QString::fromUtf8("falta grave")),
                     c.Motivo == TMotivoDaBase::Falta || c.Motivo == TMotivoDaBase::Regressao);
        }
    }

    void json_com_valores_exatos() {
        // kDuas with a processo, so that the JSON's exact numbers can be checked.
        const Execucao e = Rodar(kDuas + QStringList{"--formato", "json", "--processo", "0001/2015"});
        QCOMPARE(e.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(e.saida).object();
        QCOMPARE(o["processo"].toString(), QString("0001/2015"));
        // 10 a · 1/6 + 5 a · 2/5 = 1 a 8 m + 2 a = 3 a 8 m; from 01/01/2015,
        // the first day counted.
        const QJsonObject requisito = o["requisito_progressao"].toObject();
        QCOMPARE(requisito["anos"].toInt(), 3);
        QCOMPARE(requisito["meses"].toInt(), 8);
        QCOMPARE(requisito["dias"].toInt(), 0);
        // 3 a 8 m from 01/01/2015, the first day counted, ends on 31/08/2018.
        QCOMPARE(o["data_progressao"].toObject()["iso"].toString(), QString("2018-08-31"));
        // 15 a from 01/01/2015 ends on 31/12/2029.
        QCOMPARE(o["termino"].toObject()["iso"].toString(), QString("2029-12-31"));
        const QJsonObject segunda = o["condenacoes"].toArray()[1].toObject();
        // A fraction in the JSON gives its numerator and denominator.
        QCOMPARE(segunda["progressao"].toObject()["numerador"].toInt(), 2);
        QCOMPARE(segunda["progressao"].toObject()["denominador"].toInt(), 5);
        QCOMPARE(segunda["pena"].toObject()["anos"].toInt(), 5);
    }

    // Each row holds the arguments, the exit status, and a piece the output must hold (status 0)
    // or the error output must hold.
    void situacoes_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("trecho");  // of the output (status 0) or of the errors
        const QStringList inicio = {"--inicio", "01/01/2020"};
        const QStringList caso = QStringList{"condenacoes", "--pena", "8a:1/6:1/3"} + inicio;
        // Builds "condenacoes --pena P ... --inicio 01/01/2020", with one --pena for each sentence
        // given.
        auto pena = [&](const QStringList& penas) {
            QStringList a = {"condenacoes"};
            for (const QString& p : penas) a << "--pena" << p;
            return a + inicio;
        };
        QTest::newRow("no uso") << QStringList{"--help"} << 0
                                << "condenacoes --pena PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]";
        // The third --pena is listed as the plan's third conviction.
        QTest::newRow("--pena repetida") << pena({"8a:1/6", "2a:2/5", "1a:1/2"}) << 0 << "3. Pena 1 a; progressão 1/2";
        QTest::newRow("sem --pena") << QStringList{"condenacoes"} + inicio << 2
                                    << "falta --pena PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]";
        // An error in a --pena is named by that option's place: here the second one.
        QTest::newRow("sem progressão") << pena({"8a:1/6", "8a"}) << 2
                                        << "--pena 2: falta a progressão em \"8a\"; escreva PENA:PROGRESSAO";
        QTest::newRow("progressão vazia") << pena({"8a::1/3"}) << 2 << "--pena 1: falta a progressão; escreva";
        QTest::newRow("pena com letras") << pena({"1a:1/6", "8x:1/6"}) << 2
                                         << "--pena 2, pena: \"8x\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("pena vazia") << pena({":1/6"}) << 2 << "--pena 1, pena: está vazio";
        QTest::newRow("pena zero") << pena({"1a:1/6", "2a:1/6", "0a:1/6"}) << 2
                                   << "--pena 3, pena: a pena não pode ser zero";
        QTest::newRow("mês 13") << pena({"1a13m:1/6"}) << 2
                                << "--pena 1, pena: \"1a13m\" tem 13 meses: um tempo digitado leva no máximo 12 "
                                   "meses e 30 dias";
        QTest::newRow("dia 31") << pena({"8a5m31d:1/6"}) << 2
                                << "--pena 1, pena: \"8a5m31d\" tem 31 dias: um tempo digitado leva no máximo 12 "
                                   "meses e 30 dias";
        QTest::newRow("pena decimal") << pena({"8,5:1/6"}) << 2
                                      << "--pena 1, pena: \"8,5\" não é um tempo; escreva por exemplo 8a5m20d";
        // A sentence written in words, "8 anos 2 meses", is read as a time.
        QTest::newRow("pena por extenso") << pena({"8 anos 2 meses:1/6"}) << 0 << "1. Pena 8 a, 2 m; progressão 1/6";
        // A fraction in decimals is refused, and the message points to writing it as a percent.
        QTest::newRow("progressão 0,4")
            << pena({"8a:0,4"}) << 2
            << "--pena 1, progressão: \"0,4\" não serve: a porcentagem é um número inteiro de 1 a 99; escreva 40 "
               "(por cento)";
        QTest::newRow("progressão inteira")
            << pena({"8a:1/1"}) << 2 << "--pena 1, progressão: \"1/1\" não serve: o numerador precisa ser menor";
        QTest::newRow("progressão 1/0") << pena({"8a:1/0"}) << 2
                                        << "--pena 1, progressão: \"1/0\" não serve: o denominador não pode ser zero";
        QTest::newRow("progressão 100%") << pena({"8a:100%"}) << 2 << "--pena 1, progressão: \"100%\" não serve";
        QTest::newRow("progressão decimal") << pena({"8a:12,5%"}) << 2 << "a porcentagem precisa ser inteira";
        QTest::newRow("progressão com centésimos")
            << pena({"8a:12,50%"}) << 2 << "--pena 1, progressão: \"12,50%\" não serve";
        QTest::newRow("livramento com centésimos")
            << pena({"8a:1/6:33,30%"}) << 2 << "--pena 1, livramento: \"33,30%\" não serve";
        QTest::newRow("livramento talvez")
            << pena({"8a:1/6:talvez"}) << 2 << "--pena 1, livramento: \"talvez\" não é uma fração";
        QTest::newRow("livramento: ou vedado") << pena({"8a:1/6:um terço"}) << 2 << "(por exemplo 40%), ou vedado";
        // A word left over outside any option is refused, with status 2.
        QTest::newRow("pena solta") << caso + QStringList{"8a"} << 2
                                    << "\"8a\" sobra; cada condenação vem em --pena PENA:PROGRESSAO";
        QTest::newRow("sem início") << QStringList{"condenacoes", "--pena", "8a:1/6"} << 2 << "falta --inicio DATA";
        // An option that cannot be repeated, given twice.
        QTest::newRow("início repetido") << caso + inicio << 2 << "a opção --inicio foi dada duas vezes";
        QTest::newRow("detração repetida") << caso + QStringList{"--detracao", "1", "--detracao", "2"} << 2
                                           << "a opção --detracao foi dada duas vezes";
        QTest::newRow("nome repetido") << caso + QStringList{"--nome", "A", "--nome", "B"} << 2
                                       << "a opção --nome foi dada duas vezes";
        QTest::newRow("início 30/02") << QStringList{"condenacoes", "--pena", "8a:1/6", "--inicio", "30/02/2020"} << 2
                                      << "--inicio: \"30/02/2020\" não existe no calendário";
        QTest::newRow("detração demais") << caso + QStringList{"--detracao", "100000"} << 2
                                         << "--detracao: \"100000\" não é um número de dias de detração";
        QTest::newRow("segundo período de detração")
            << caso + QStringList{"--detracao-periodo", "01/01/2014..31/03/2014", "--detracao-periodo",
                                  "01/02/2014..31/02/2014"}
            << 2 << "--detracao-periodo 2: fim do período: \"31/02/2014\" não existe no calendário";
        QTest::newRow("período ao contrário")
            << caso + QStringList{"--interrupcao-periodo", "10/01/2016..01/01/2016"} << 2
            << "--interrupcao-periodo 1: \"10/01/2016..01/01/2016\" termina antes de começar";
        QTest::newRow("período sem separador")
            << caso + QStringList{"--interrupcao-periodo", "01/01/2016"} << 2 << "não é um período; escreva DATA..DATA";
        QTest::newRow("interrupção 100 meses")
            << caso + QStringList{"--interrupcao", "100m"} << 2
            << "--interrupcao: \"100m\" tem 100 meses: um tempo digitado leva no máximo 99 meses e 99 dias";
        QTest::newRow("remidos demais") << caso + QStringList{"--remidos", "10000"} << 2 << "de 0 a 9999";
        QTest::newRow("desconto desconhecido")
            << caso + QStringList{"--desconto", "todas"} << 2 << "--desconto: \"todas\" não vale; escreva mais-alta";
        QTest::newRow("data-base") << caso + QStringList{"--data-base", "2020-13-01"} << 2 << "--data-base: ";
        QTest::newRow("cumprida") << caso + QStringList{"--cumprida", "1a13m"} << 2 << "--cumprida: ";
        QTest::newRow("formato xml") << caso + QStringList{"--formato", "xml"} << 2 << "escreva texto, csv ou json";
        QTest::newRow("folha A5") << caso + QStringList{"--folha", "A5"} << 2
                                  << "escreva A4, oficio1, oficio2, oficio9 ou carta";
        QTest::newRow("pdf sem nome") << caso + QStringList{"--pdf", ""} << 2 << "--pdf precisa de um nome de arquivo";
        QTest::newRow("opção de calcular")
            << caso + QStringList{"--fracao", "2/5"} << 2 << "opção desconhecida: --fracao";
        // An option at the end with no value after it.
        QTest::newRow("opção sem valor") << caso + QStringList{"--pena"} << 2 << "falta o valor de --pena";
        // The execution over time: each value named by its option, its place
        // among its kind and its part.
        QTest::newRow("trabalho sem data") << caso + QStringList{"--trabalho", "100"} << 2
                                           << "--trabalho 1: falta a data em \"100\"; escreva DIAS:DATA";
        QTest::newRow("trabalho em letras")
            << caso + QStringList{"--trabalho", "10:01/02/2020", "--trabalho", "dez:01/03/2020"} << 2
            << "--trabalho 2, quantidade: \"dez\" não é um número de dias trabalhados; escreva um número de 0 a 99999";
        QTest::newRow("estudo em nível desconhecido")
            << caso + QStringList{"--estudo", "12:01/02/2020:doutorado"} << 2
            << "--estudo 1, nível: \"doutorado\" não vale; escreva fundamental, medio ou superior, ou nada quando o "
               "curso não concluiu um nível";
        QTest::newRow("estudo com sobra") << caso + QStringList{"--estudo", "12:01/02/2020:medio:x"} << 2
                                          << "--estudo 1: \"x\" sobra em \"12:01/02/2020:medio:x\"";
        QTest::newRow("falta com sobra") << caso + QStringList{"--falta", "01/03/2020:0:fechado:x:y"} << 2
                                         << "--falta 1: \"x:y\" sobra em \"01/03/2020:0:fechado:x:y\"";
        QTest::newRow("exame superior") << caso + QStringList{"--exame", "superior:01/02/2020"} << 2
                                        << "--exame 1, nível: \"superior\" não é um nível de exame; escreva "
                                           "fundamental ou medio";
        QTest::newRow("exame sem nível") << caso + QStringList{"--exame", ":01/02/2020"} << 2
                                         << "--exame 1, nível: falta o nível";
        QTest::newRow("leitura em 31/02") << caso + QStringList{"--leitura", "2:31/02/2020"} << 2
                                          << "--leitura 1, data: \"31/02/2020\" não existe no calendário";
        // Only one --remidos may come without a date.
        QTest::newRow("dois remidos sem data") << caso + QStringList{"--remidos", "5", "--remidos", "6"} << 2
                                               << "--remidos 2: só um --remidos pode vir sem data";
        QTest::newRow("remidos datados demais")
            << caso + QStringList{"--remidos", "100000:01/02/2020"} << 2
            << "--remidos 1, quantidade: \"100000\" não é um número de dias remidos";
        QTest::newRow("falta em data inexistente") << caso + QStringList{"--falta", "2021-02-29"} << 2
                                                   << "--falta 1, data: \"2021-02-29\" não existe no calendário";
        QTest::newRow("falta revoga letras") << caso + QStringList{"--falta", "01/03/2021:muitos"} << 2
                                             << "--falta 1, revogados: \"muitos\" não é um número de dias revogados";
        QTest::newRow("regressão ao aberto")
            << caso + QStringList{"--falta", "01/03/2021:0:aberto"} << 2
            << "--falta 1, regressão: \"aberto\" não é um regime de regressão; escreva semiaberto ou fechado";
        QTest::newRow("regime misto") << caso + QStringList{"--regime", "misto"} << 2
                                      << "--regime: \"misto\" não vale; escreva fechado, semiaberto ou aberto";
        QTest::newRow("limite 35") << caso + QStringList{"--limite", "35"} << 2
                                   << "--limite: \"35\" não vale; escreva 30, 40 ou nenhum";
        QTest::newRow("regime repetido") << caso + QStringList{"--regime", "fechado", "--regime", "aberto"} << 2
                                         << "a opção --regime foi dada duas vezes";
        // What only the plan can tell: the command's data errors.
        QTest::newRow("falta antes do início") << caso + QStringList{"--falta", "31/12/2019"} << 1
                                               << "A falta grave de 31/12/2019 é anterior ao início do cumprimento";
        QTest::newRow("falta depois do término") << caso + QStringList{"--falta", "01/01/2028"} << 1
                                                 << "A falta grave de 01/01/2028 é posterior ao término (31/12/2027)";
        QTest::newRow("revogação além do terço")
            << caso + QStringList{"--trabalho", "90:01/06/2020", "--falta", "01/03/2021:11"} << 1
            << "A falta grave de 01/03/2021 revoga 11 dias, mais que um terço";
        // 8 works and 5 works within 12 months make 13, one more than 12.
        QTest::newRow("leitura além de 12 obras")
            << caso + QStringList{"--leitura", "8:01/02/2020", "--leitura", "5:31/01/2021"} << 1
            << "A leitura de 31/01/2021 passa de 12 obras em 12 meses (13 obras)";
        // 25 a and 5 a 1 d pass 30 years with no --limite.
        QTest::newRow("sem limite acima de 30 anos")
            << pena({"25a:1/6", "5a1d:1/6"}) << 1
            << "A pena total passa de 30 anos: escolha o limite do art. 75 do Código Penal (30 anos, 40 anos ou "
               "nenhum). Dê --limite 30";
        QTest::newRow("mil anos") << pena({"999a:1/2", "1a:1/2"}) << 1
                                  << "A soma das penas ultrapassou o limite da calculadora (1000 anos)";
        QTest::newRow("além de 9999") << QStringList{"condenacoes", "--pena", "999a:40%:1/2", "--inicio", "01/01/9500"}
                                      << 1 << "fora dos anos 1 a 9999: Data da próxima progressão, Término";
    }
    // Status 0 is looked for in the output, any other in the error output. A usage error writes
    // nothing to the output. A data error still writes the plan, beginning with its title.
    void situacoes() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, trecho);
        const Execucao e = Rodar(argumentos);
        QCOMPARE(e.status, status);
        const QString texto = QString::fromUtf8(status == 0 ? e.saida : e.erros);
        QVERIFY2(texto.contains(trecho), qPrintable(texto));
        if (status == 2) QVERIFY(e.saida.isEmpty());
        if (status == 1) QVERIFY(e.saida.startsWith(QByteArray::fromStdString("Várias condenações\n")));
    }

    // With a fault the chain computes the data-base and the time served at
    // it: --data-base or --cumprida beside faults, typed or from the case,
    // would change nothing and is refused. A data-base kept in a case from
    // before its faults is not typed, and the case computes.
    void data_base_com_faltas_data() {
        // The arguments saved in a case before the run, which is then given with --caso.
        QTest::addColumn<QStringList>("salvo");  // the case given with --caso, none when empty
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("erro");
        const QStringList oito = {"--pena", "8a:1/6:1/3", "--inicio", "01/01/2020"};
        const QStringList falta = {"--falta", "01/03/2021"};
        const QStringList base = {"--data-base", "01/05/2021"}, cumprida = {"--cumprida", "1a4m"};
        // With a fault, the data-base and the time served at it are computed, so typing them is
        // refused.
        const QString semBase = "--data-base: com falta grave, a data-base é calculada; tire --data-base ou as faltas";
        const QString semCumprida =
            "--cumprida: com falta grave, a pena cumprida na data-base é calculada; tire --cumprida ou as faltas";
        // Refused whatever the order of the options: --data-base before or after the fault.
        QTest::newRow("falta e --data-base") << QStringList() << oito + falta + base << 2 << semBase;
        QTest::newRow("--data-base antes da falta") << QStringList() << oito + base + falta << 2 << semBase;
        QTest::newRow("falta e --cumprida") << QStringList() << oito + falta + cumprida << 2 << semCumprida;
        // With both given, the data-base's error comes first.
        QTest::newRow("falta e as duas") << QStringList() << oito + falta + base + cumprida << 2 << semBase;
        QTest::newRow("falta do caso e --data-base") << oito + falta << base << 2 << semBase;
        QTest::newRow("falta do caso e --cumprida") << oito + falta << cumprida << 2 << semCumprida;
        QTest::newRow("sem falta, --data-base") << QStringList() << oito + base + cumprida << 0 << "";
        // The case's data-base and time served were typed before any fault. The fault given now
        // makes them count for nothing, and the case computes.
        QTest::newRow("data-base do caso e uma falta") << oito + base + cumprida << falta << 0 << "";
        // A case saved with a fault and nothing else computes.
        QTest::newRow("so o caso com falta") << oito + falta << QStringList() << 0 << "";
    }
    void data_base_com_faltas() {
        QFETCH(QStringList, salvo);
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("caso.crono");
        QStringList comando = {"condenacoes"};
        if (!salvo.isEmpty()) {
            // The case is saved by the program itself, and saving must succeed.
            QCOMPARE(Rodar(comando + salvo + QStringList{"--salvar-caso", arquivo}).status, 0);
            comando << "--caso" << arquivo;
        }
        const Execucao e = Rodar(comando + argumentos);
        QCOMPARE(e.status, status);
        if (status == 2) {
            // The message is the first line of the error output, and nothing goes to the output.
            QVERIFY2(QString::fromUtf8(e.erros).startsWith("cronoprazometrizador: " + erro + "\n"), e.erros.constData());
            QVERIFY(e.saida.isEmpty());
        } else {
            QCOMPARE(e.erros, QByteArray());
        }
    }

    // Bytes from a terminal in Latin-1: a text argument that is not UTF-8
    // would make the JSON invalid and the page unreadable.
    void textos_que_nao_sao_utf8_data() {
        // Each row is a shell fragment. printf's octal escapes put bytes that are not valid UTF-8
        // into one argument.
        QTest::addColumn<QString>("argumentos");  // for the shell, the bytes written by printf
        QTest::addColumn<QString>("trecho");
        QTest::newRow("nome") << "--pena 1a:1/6 --nome \"$(printf 'Jo\\343o')\""
                              << "--nome: o texto não está em UTF-8";
        QTest::newRow("processo") << "--pena 1a:1/6 --processo \"$(printf '\\247 1')\""
                                  << "--processo: o texto não está em UTF-8";
        // The bad bytes sit in the description of the second --pena.
        QTest::newRow("descrição") << "--pena 1a:1/6 --pena \"1a:1/6::$(printf 'roubo \\247 2')\""
                                   << "--pena 2, descrição: o texto não está em UTF-8";
    }
    void textos_que_nao_sao_utf8() {
        QFETCH(QString, argumentos);
        QFETCH(QString, trecho);
        if (SobWine())
            QSKIP("Windows entrega os argumentos ao programa em UTF-16: bytes que não são texto não chegam a ele");
        QProcess p;
        // The program's path is passed as $0, so it needs no quoting inside the script. exec makes
        // the exit status the program's own.
        p.start("/bin/sh", {"-c", "exec \"$0\" condenacoes --inicio 01/01/2020 " + argumentos, PROGRAMA});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(erros.contains(trecho), qPrintable(erros));
    }

    // The plan's printed page, as the window prints it, with no display.
    void pdf_data() {
        QTest::addColumn<QString>("folha");
        QTest::addColumn<double>("largura");  // points
        QTest::addColumn<double>("altura");
        // With no --folha the page is ofício 2, 609 by 935 points.
        QTest::newRow("padrão: ofício 2") << QString() << 609.0 << 935.0;
        QTest::newRow("A4") << "A4" << 595.0 << 842.0;
    }
    void pdf() {
        QFETCH(QString, folha);
        QFETCH(double, largura);
        QFETCH(double, altura);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("plano.pdf");
        QStringList args = kTres + QStringList{"--nome", "Maria Inês", "--processo", "0002/2019", "--pdf", arquivo};
        // Only the A4 row passes --folha.
        if (!folha.isEmpty()) args << "--folha" << folha;
        const Execucao e = Rodar(args);
        QCOMPARE(e.status, 0);
        QVERIFY2(e.erros.isEmpty(), e.erros.constData());
        // The text goes out as without --pdf.
        QCOMPARE(e.saida, Rodar(kTres + QStringList{"--nome", "Maria Inês", "--processo", "0002/2019"}).saida);
        const Pdf pdf = LerPdf(arquivo);
        // A point and a half of tolerance for the page's size.
        QVERIFY(qAbs(pdf.largura - largura) < 1.5);
        QVERIFY(qAbs(pdf.altura - altura) < 1.5);
        const TPlano plano = PlanoDeTres();
        const TResultadoDoPlano r = CalcularPlano(plano);
        QStringList esperados = {QString::fromUtf8("Maria Inês"), "0002/2019", QString::fromUtf8("tráfico"),
                                 QString::fromUtf8("roubo: art. 157, § 2º")};
        // The page must hold the name, processo, descriptions and every result line's text.
        for (const TLinhaDoResultado& l : LinhasDoResultado(r)) esperados << QString::fromStdString(l.Valor);
        for (const QString& t : esperados) QVERIFY2(pdf.texto.contains(t), qPrintable(t + "\n" + pdf.texto));
    }

    void sem_pdf_quando_falta_uma_data() {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("plano.pdf");
        const Execucao e =
            Rodar({"condenacoes", "--pena", "999a:40%:1/2", "--inicio", "01/01/9500", "--pdf", pdf, "--folha", "A4"});
        QCOMPARE(e.status, 1);
        QVERIFY(e.erros.contains("o PDF não foi gravado"));
        QVERIFY(!QFile::exists(pdf));
    }
};

// The command line runs with no display.
QTEST_GUILESS_MAIN(TesteCondenacoes)
#include "tst_condenacoes.moc"
