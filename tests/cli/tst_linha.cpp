// The command line as a person runs it: the real program, started with no
// display in its environment, its outputs, files and exit statuses.
#include <filesystem>
#include <system_error>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "comum/processo.h"
#include "comum/json_valores.h"
#include "comum/pdf.h"

using teste::Execucao;
using teste::Gravar;
using teste::Ler;
using teste::Registros;
using teste::Rodar;

namespace {

// The ten-case spreadsheet that initTestCase, lote_em_json, situacoes and pdfs_do_lote all read.
// Its ten data rows, seven of them with errors, are what produce the status 1 and the "7 de 10"
// message those tests expect.
const QString kPlanilha = QStringLiteral(PASTA_TESTE "/planilha_ptbr.csv");

// The nine input columns come first, named as the sheet names them and in its order. After them
// come the columns the program appends: termino, a time and a date for 1/6, 1/5, 1/4, 1/3, 1/2 and
// the free fraction, and erro. That makes 9 + 1 + 12 + 1 = 23. celulas finds rows by the second
// cell, so "Processo" must stay at index 1.
const QStringList kCabecalhoDeSaida = {"Nome",      "Processo", "Pena",        "Início",     "Interrupção", "Remidos",
                                       "Remir",     "Fração",   "Observação",  "termino",    "tempo_1_6",   "data_1_6",
                                       "tempo_1_5", "data_1_5", "tempo_1_4",   "data_1_4",   "tempo_1_3",   "data_1_3",
                                       "tempo_1_2", "data_1_2", "tempo_livre", "data_livre", "erro"};

}  // namespace

// initTestCase runs the batch once into saida.csv in the shared folder. cabecalho_e_linhas,
// celulas, lote_sobre_a_propria_saida and pdfs_do_lote then read that result, so they depend on
// QTest running initTestCase first. Every other test starts the program again with its own
// arguments.
class TesteLinha : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    // Filled once by initTestCase from saida.csv with the byte-order mark removed. Each element is
    // one CSV record split into its cells.
    QList<QStringList> saida;  // the fixture's output, header first

    // The folder lives as long as the test object, so names are shared across tests. For example,
    // each data row of pdf_de_um_caso writes over the same caso.pdf.
    QString Arquivo(const QString& nome) const { return pasta.filePath(nome); }

private slots:
    // The fixture through "lote" with --saida: the results go to the file and nothing goes to
    // standard output.
    void initTestCase() {
        QVERIFY(pasta.isValid());
        const Execucao e = Rodar({"lote", kPlanilha, "--saida", Arquivo("saida.csv")});
        // Status 1 means rows with errors but a file still written. Status 2, as in situacoes, is
        // kept for input that cannot be used at all.
        QCOMPARE(e.status, 1);
        QCOMPARE(QString::fromUtf8(e.erros),
                 QString("cronoprazometrizador: 7 de 10 linha(s) com erro; veja a coluna erro\n"));
        QVERIFY(e.saida.isEmpty());
        const QByteArray bytes = Ler(Arquivo("saida.csv"));
        // UTF-8 with its mark, so that a spreadsheet reads the accents.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Skipping the three mark bytes lets the first header cell compare as plain "Nome".
        saida = Registros(bytes.mid(3));
    }

    // ---- the spreadsheet fixture, cell by cell ----

    void cabecalho_e_linhas() {
        // The header is the first record, so record k is sheet line k + 1: 0003/2001 is record 3
        // and its error says "linha 4".
        QCOMPARE(saida.value(0), kCabecalhoDeSaida);
        // Ten cases and, in its place, the row of nothing but separators:
        // the results line up with the sheet row for row.
        QCOMPARE(saida.size(), 12);
        QCOMPARE(saida.value(10), QStringList(kCabecalhoDeSaida.size(), QString()));
        // Even the empty row and the failing rows carry all 23 cells, so every column lines up.
        for (const QStringList& r : saida) QCOMPARE(r.size(), kCabecalhoDeSaida.size());
        const QByteArray bytes = Ler(Arquivo("saida.csv"));
        QCOMPARE(bytes.count("\r\n"), 13);  // twelve records and the line break inside a quoted cell
        // The carriage return and line feed inside 0002's Observação are written as they are,
        // without an extra carriage return in front.
        QVERIFY(!bytes.contains("\r\r"));
    }

    // Each (column, expected) pair becomes its own row, named by processo and column, so a failure
    // points at one cell.
    void celulas_data() {
        QTest::addColumn<QString>("processo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        auto linha = [](const char* processo, const QStringList& pares) {
            // The loop walks the list two at a time and needs both members. A trailing odd element
            // would be skipped without notice.
            for (qsizetype i = 0; i + 1 < pares.size(); i += 2)
                QTest::addRow("%s %s", processo, qPrintable(pares[i])) << processo << pares[i] << pares[i + 1];
        };
        // 1 a from 01/01/2001: the start day is day one.
        linha("0001/2001", {"Nome",       "José da Conceição", "Observação",  "sem ressalvas",
                            "termino",    "31/12/2001",        "tempo_1_6",   "2 m",
                            "data_1_6",   "28/02/2001",        "tempo_1_5",   "2 m, 12 d",
                            "data_1_5",   "12/03/2001",        "tempo_1_4",   "3 m",
                            "data_1_4",   "31/03/2001",        "tempo_1_3",   "4 m",
                            "data_1_3",   "30/04/2001",        "tempo_1_2",   "6 m",
                            "data_1_2",   "30/06/2001",        "tempo_livre", "8 m",
                            "data_livre", "31/08/2001",        "erro",        ""});
        // 8 a 5 m 20 d = 3050 days; 40 % = 2/5; 30 days taken off each
        // fraction; 1 m 10 d of interruption; the end moved back 30 days.
        linha("0002/2001", {"Nome",        "Antônio \"Tonho\" Araújo",
                            "Pena",        "8a 5m 20d",
                            "Remir",       "Depois",
                            "Fração",      "40%",
                            "Observação",  "reincidente; ver\r\nnota da audiência",
                            "termino",     "30/06/2009",
                            "tempo_1_6",   "1 a, 3 m, 28 d",
                            "data_1_6",    "07/06/2002",
                            "tempo_1_5",   "1 a, 7 m, 10 d",
                            "data_1_5",    "20/09/2002",
                            "tempo_1_4",   "2 a, 12 d",
                            "data_1_4",    "22/02/2003",
                            "tempo_1_3",   "2 a, 8 m, 26 d",
                            "data_1_3",    "05/11/2003",
                            "tempo_1_2",   "4 a, 1 m, 25 d",
                            "data_1_2",    "04/04/2005",
                            "tempo_livre", "3 a, 3 m, 20 d",
                            "data_livre",  "30/05/2004",
                            "erro",        ""});
        // A failed row keeps its input cells but leaves every computed cell empty. The error names
        // the sheet line and the column by its lowercase name, not by the sheet's header "Pena".
        linha("0003/2001", {"Nome", "Maria Inês", "termino", "", "tempo_1_6", "", "data_livre", "", "erro",
                            "linha 4, coluna pena: \"8x\" não é um tempo; escreva por exemplo 8a5m20d"});
        // A typed time has at most 12 months, so 1a13m is refused rather than carried over into 2
        // a, 1 m.
        linha("0004/2001", {"erro", "linha 5, coluna pena: \"1a13m\" tem 13 meses: um tempo digitado leva no máximo "
                                    "12 meses e 30 dias"});
        // The Observação is still copied from the input when the start date is missing.
        linha("0005/2001", {"Observação", "data não informada", "erro",
                            "linha 6, coluna inicio: está vazia; escreva a data, por exemplo 01/01/2001"});
        linha("0006/2001", {"erro", "linha 7, coluna inicio: \"30/02/2020\" não existe no calendário"});
        // The numerator 0 falls outside the 1-to-99 range both parts must keep.
        linha("0007/2001", {"Nome", "Françoise Gaël", "erro",
                            "linha 8, coluna fracao: \"0/3\" não serve: numerador e denominador vão de 1 a 99"});
        // 3/2 of 1 a from 01/01/9999 falls in 10000: the rows before it stay.
        linha("0008/2001",
              {"termino", "31/12/9999", "data_1_2", "30/06/9999", "tempo_livre", "1 a, 6 m", "data_livre", "", "erro",
               "linha 9: a data da fração 3/2 passa do ano 9999; dela em diante, nenhuma data foi "
               "calculada"});
        // 5 a - 10 days = 1790 days; 16 % = 4/25.
        linha("0009/2001",
              {"Nome", "'=1+1", "Observação", "'-pago", "termino", "04/03/2025", "tempo_1_6", "9 m, 28 d", "data_1_6",
               "11/01/2021", "tempo_livre", "9 m, 16 d", "data_livre", "30/12/2020", "erro", ""});
        // Here the times are still computed ("4 m" for 1/6, "1 a, 4 m" for the free fraction), but
        // every date is left empty because the end falls outside years 1 to 9999.
        linha("0010/2001", {"termino", "", "tempo_1_6", "4 m", "data_1_6", "", "tempo_1_5", "4 m, 24 d", "tempo_livre",
                            "1 a, 4 m", "data_livre", "", "erro",
                            "linha 12: o término do cumprimento fica fora dos anos 1 a 9999; nenhuma data foi calculada"});
    }
    // The column is found by its header name. The row is the last record whose second cell equals
    // processo, and a processo with no row fails with its own name.
    void celulas() {
        QFETCH(QString, processo);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        const qsizetype c = kCabecalhoDeSaida.indexOf(coluna);
        QVERIFY(c >= 0);
        const QStringList* registro = nullptr;
        for (const QStringList& r : saida)
            if (r.value(1) == processo) registro = &r;
        QVERIFY2(registro, qPrintable(processo));
        QCOMPARE(registro->value(c), esperado);
    }

    // The same fixture in JSON on standard output. The status is still 1 because the same seven
    // rows fail.
    void lote_em_json() {
        const Execucao e = Rodar({"lote", kPlanilha, "--formato", "json"});
        QCOMPARE(e.status, 1);
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(e.saida, &erro);
        QCOMPARE(erro.error, QJsonParseError::NoError);
        const QJsonArray linhas = doc.array();
        // Ten cases plus the empty row; the header is not an element, it becomes the keys.
        QCOMPARE(linhas.size(), 11);
        const QJsonObject segunda = linhas[1].toObject();
        // Each object has the 23 keys of the CSV header.
        QCOMPARE(segunda.keys().size(), kCabecalhoDeSaida.size());
        QCOMPARE(segunda["Observação"].toString(), QString("reincidente; ver\r\nnota da audiência"));
        // Element 1 is 0002/2001. Its free-fraction date carries an ISO form beside the 30/05/2004
        // the CSV shows.
        QCOMPARE(segunda["data_livre"].toObject()["iso"].toString(), QString("2004-05-30"));
        // With no error, erro is null, not an empty string.
        QVERIFY(segunda["erro"].isNull());
        QCOMPARE(linhas[2].toObject()["erro"].toString(),
                 QString("linha 4, coluna pena: \"8x\" não é um tempo; escreva por exemplo 8a5m20d"));
        // JSON is no spreadsheet: what came in goes out as it was.
        QCOMPARE(linhas[8].toObject()["Nome"].toString(), QString("=1+1"));
    }

    // A comma-separated input is answered with commas. The header is kept as given, with lowercase
    // names matched like the fixture's "Pena" and "Início". Cells holding a comma are quoted. The
    // output has the mark and CR LF line ends even on standard output and even though the input
    // used bare LF. The final erro cell is empty.
    void lote_na_saida_padrao_com_virgulas() {
        Gravar(Arquivo("virgulas.csv"), "pena,inicio,nome\n1a,01/01/2001,\"Silva, J.\"\n");
        const Execucao e = Rodar({"lote", Arquivo("virgulas.csv")});
        QCOMPARE(e.status, 0);
        QVERIFY(e.erros.isEmpty());
        QCOMPARE(QString::fromUtf8(e.saida),
                 QString("\xEF\xBB\xBFpena,inicio,nome,termino,tempo_1_6,data_1_6,tempo_1_5,data_1_5,tempo_1_4,"
                         "data_1_4,tempo_1_3,data_1_3,tempo_1_2,data_1_2,tempo_livre,data_livre,erro\r\n"
                         "1a,01/01/2001,\"Silva, J.\",31/12/2001,2 m,28/02/2001,\"2 m, 12 d\",12/03/2001,3 m,"
                         "31/03/2001,4 m,30/04/2001,6 m,30/06/2001,8 m,31/08/2001,\r\n"));
    }

    // saida.csv already holds the 14 result columns. The header staying at 23 cells shows they are
    // recognised and filled again, not appended a second time.
    void lote_sobre_a_propria_saida() {
        // Running again over last month's output recomputes the results
        // instead of doubling their columns.
        const Execucao e = Rodar({"lote", Arquivo("saida.csv"), "--saida", Arquivo("de-novo.csv")});
        // The same seven rows fail again.
        QCOMPARE(e.status, 1);
        const QList<QStringList> de_novo = Registros(Ler(Arquivo("de-novo.csv")).mid(3));
        QCOMPARE(de_novo.value(0), kCabecalhoDeSaida);
        // Record 1, 0001/2001, comes out cell for cell as the first run gave it.
        QCOMPARE(de_novo.value(1), saida.value(1));
    }

    // ---- nothing is lost ----

    void saida_nunca_e_a_entrada_data() {
        // Four spellings of the output that all reach the input file. Each is relative, resolved
        // from the folder Rodar is given as the working directory.
        QTest::addColumn<QString>("saidaRelativa");
        // The exact same name.
        QTest::newRow("o mesmo nome") << "entrada.csv";
        // A path that passes through the sub folder and back out.
        QTest::newRow("outro caminho") << "./sub/../entrada.csv";
        // A symbolic link to the input.
        QTest::newRow("atalho") << "atalho.csv";
        // A hard link, which has no link of its own to follow and shares the file itself.
        QTest::newRow("ligação física") << "ligacao.csv";
    }
    // Each spelling must be refused with status 2 and leave the input unchanged.
    void saida_nunca_e_a_entrada() {
        QFETCH(QString, saidaRelativa);
        QTemporaryDir aqui;
        const QByteArray conteudo = "pena;inicio\r\n1a;01/01/2001\r\n";
        Gravar(aqui.filePath("entrada.csv"), conteudo);
        // The sub folder must exist for "./sub/../entrada.csv" to resolve through it.
        QDir(aqui.path()).mkdir("sub");
        // File system links on every system (QFile::link makes a shell
        // shortcut on Windows, a file of its own).
        const std::filesystem::path entrada = aqui.filePath("entrada.csv").toStdU16String();
        // The error_code overloads report failure here instead of throwing, so each creation is
        // checked right after it.
        std::error_code falha;
        std::filesystem::create_symlink(entrada, aqui.filePath("atalho.csv").toStdU16String(), falha);
        QVERIFY2(!falha, falha.message().c_str());
        std::filesystem::create_hard_link(entrada, aqui.filePath("ligacao.csv").toStdU16String(), falha);
        QVERIFY2(!falha, falha.message().c_str());
        const Execucao e = Rodar({"lote", "entrada.csv", "--saida", saidaRelativa}, aqui.path());
        QCOMPARE(e.status, 2);
        QVERIFY(QString::fromUtf8(e.erros).contains("é o próprio arquivo de entrada"));
        QCOMPARE(Ler(aqui.filePath("entrada.csv")), conteudo);
        // entrada.csv, atalho.csv and ligacao.csv only. The sub folder is not counted under
        // QDir::Files, and no output or temporary file was created.
        QCOMPARE(QDir(aqui.path()).entryList(QDir::Files).size(), 3);
    }

    // Five inputs that stop the batch before any row, each with the fragment of the message it
    // must print.
    void entrada_ilegivel_nao_grava_nada_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("não existe") << false << QByteArray() << "não foi possível abrir";
        // A zero-byte file has no header line to find the columns in.
        QTest::newRow("vazia") << true << QByteArray("") << "está vazio: falta o cabeçalho";
        QTest::newRow("sem pena") << true << QByteArray("nome;inicio\r\nA;01/01/2001\r\n") << "falta a coluna pena";
        QTest::newRow("sem inicio") << true << QByteArray("pena\r\n1a\r\n") << "falta a coluna inicio";
        // pena and Pena are the same column, since names are matched without regard to case. The
        // duplicate is caught from the header alone.
        QTest::newRow("pena duas vezes") << true << QByteArray("pena;Pena;inicio\r\n")
                                         << "a coluna pena aparece duas vezes";
    }
    // A run refused with status 2 must not touch the existing output.
    void entrada_ilegivel_nao_grava_nada() {
        QFETCH(bool, existe);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        QTemporaryDir aqui;
        if (existe) Gravar(aqui.filePath("e.csv"), conteudo);
        // An old output stays whole.
        Gravar(aqui.filePath("s.csv"), "antigo");
        const Execucao e = Rodar({"lote", aqui.filePath("e.csv"), "--saida", aqui.filePath("s.csv")});
        QCOMPARE(e.status, 2);
        QVERIFY2(QString::fromUtf8(e.erros).contains(mensagem), e.erros.constData());
        QCOMPARE(Ler(aqui.filePath("s.csv")), QByteArray("antigo"));
        QVERIFY(e.saida.isEmpty());
        // No temporary file left beside it.
        QCOMPARE(QDir(aqui.path()).entryList(QDir::Files | QDir::Hidden).size(), existe ? 2 : 1);
    }

    // A run that succeeds replaces the old output with the results. Counting hidden files as well
    // shows no temporary copy is left beside the two.
    void saida_substituida_so_no_fim() {
        QTemporaryDir aqui;
        Gravar(aqui.filePath("e.csv"), "pena;inicio\r\n1a;01/01/2001\r\n");
        Gravar(aqui.filePath("s.csv"), "antigo");
        const Execucao e = Rodar({"lote", aqui.filePath("e.csv"), "--saida", aqui.filePath("s.csv")});
        QCOMPARE(e.status, 0);
        QVERIFY(Ler(aqui.filePath("s.csv")).contains("31/12/2001"));
        QCOMPARE(QDir(aqui.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // ---- one case ----

    void calcular_texto() {
        // The pena may be split over several arguments. With no --fracao the free fraction is 2/3.
        const Execucao e = Rodar({"calcular", "8a", "5m", "20d", "--inicio", "01/01/2001"});
        QCOMPARE(e.status, 0);
        QVERIFY(e.erros.isEmpty());
        // 20/06/2009 is the end with no interruption or remission. The sheet's 0002/2001 adds 1 m,
        // 10 d (20/07, then 30/07) and removes 30 days after, which gives its 30/06/2009.
        QCOMPARE(QString::fromUtf8(e.saida), QString("Pena total:                   8 a, 5 m, 20 d\n"
                                                     "Início do cumprimento:        01/01/2001\n"
                                                     "Tempo total de interrupção:   nenhum\n"
                                                     "Total de dias remidos:        0\n"
                                                     "Término do cumprimento:       20/06/2009\n"
                                                     "\n"
                                                     "Fração   Tempo                  Data\n"
                                                     "1/6      1 a, 4 m, 28 d         28/05/2002\n"
                                                     "1/5      1 a, 8 m, 10 d         10/09/2002\n"
                                                     "1/4      2 a, 1 m, 12 d         12/02/2003\n"
                                                     "1/3      2 a, 9 m, 26 d         26/10/2003\n"
                                                     "1/2      4 a, 2 m, 25 d         25/03/2005\n"
                                                     "2/3      5 a, 7 m, 23 d         23/08/2006\n"));
    }

    // Options also accept the --name=value form, and the start also accepts an ISO date. The
    // output still writes dd/MM/yyyy.
    void calcular_csv() {
        const Execucao e =
            Rodar({"calcular", "1a", "--inicio=2001-01-01", "--fracao", "25%", "--remidos", "0", "--formato", "csv"});
        QCOMPARE(e.status, 0);
        const QList<QStringList> r = Registros(e.saida);
        // The CSV of one case is a header and one record.
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].size(), r[1].size());
        // 20 cells: pena, inicio, interrupcao (empty), remidos, remir (default "antes"), fraction,
        // termino, six time/date pairs and erro. Since 25 % is 1/4, the free pair repeats the 1/4
        // pair: 3 m, 31/03/2001.
        QCOMPARE(r[1],
                 (QStringList{"1 a",        "01/01/2001", "",           "0",   "antes",      "1/4", "31/12/2001", "2 m",
                              "28/02/2001", "2 m, 12 d",  "12/03/2001", "3 m", "31/03/2001", "4 m", "30/04/2001", "6 m",
                              "30/06/2001", "3 m",        "31/03/2001", ""}));
    }

    // The sheet's 0002/2001 given as options, so its 1/6 and free-fraction results must match the
    // CSV cells.
    void calcular_json() {
        const Execucao e = Rodar({"calcular", "8a5m20d", "--inicio", "01/01/2001", "--interrupcao", "1m10d",
                                  "--remidos", "30", "--remir", "depois", "--fracao", "40%", "--formato", "json"});
        QCOMPARE(e.status, 0);
        QJsonParseError erro;
        const QJsonObject o = QJsonDocument::fromJson(e.saida, &erro).object();
        QCOMPARE(erro.error, QJsonParseError::NoError);
        // QJsonObject::keys returns names in sorted order, so this list is alphabetical, not the
        // order of output.
        QCOMPARE(o.keys(), (QStringList{"erro", "fracoes", "inicio", "interrupcao", "pena", "remidos", "remir", "termino"}));
        const QJsonObject pena = o["pena"].toObject();
        QCOMPARE(pena["anos"].toInt(), 8);
        QCOMPARE(pena["meses"].toInt(), 5);
        QCOMPARE(pena["dias"].toInt(), 20);
        QCOMPARE(pena["texto"].toString(), QString("8 a, 5 m, 20 d"));
        QCOMPARE(o["inicio"].toObject()["iso"].toString(), QString("2001-01-01"));
        QCOMPARE(o["inicio"].toObject()["texto"].toString(), QString("01/01/2001"));
        QCOMPARE(o["interrupcao"].toObject()["meses"].toInt(), 1);
        QCOMPARE(o["interrupcao"].toObject()["dias"].toInt(), 10);
        // Remidos is a JSON number, not a text.
        QVERIFY(o["remidos"].isDouble());
        QCOMPARE(o["remidos"].toInt(), 30);
        QCOMPARE(o["remir"].toString(), QString("depois"));
        QCOMPARE(o["termino"].toObject()["iso"].toString(), QString("2009-06-30"));
        QVERIFY(o["erro"].isNull());
        const QJsonArray f = o["fracoes"].toArray();
        QCOMPARE(f.size(), 6);
        // With 30 days removed after the fractions, 1/6 is 1 a, 3 m, 28 d against the 1 a, 4 m, 28
        // d of calcular_texto.
        const QJsonObject sexto = f[0].toObject();
        QCOMPARE(sexto["fracao"].toObject()["numerador"].toInt(), 1);
        QCOMPARE(sexto["fracao"].toObject()["denominador"].toInt(), 6);
        QCOMPARE(sexto["tempo"].toObject()["texto"].toString(), QString("1 a, 3 m, 28 d"));
        QCOMPARE(sexto["data"].toObject()["iso"].toString(), QString("2002-06-07"));
        // The free fraction as the table names it: 40 % is 2/5.
        const QJsonObject livre = f[5].toObject();
        // The fraction object holds its parts and its reduced text.
        QCOMPARE(livre["fracao"].toObject(),
                 (QJsonObject{{"numerador", 2}, {"denominador", 5}, {"texto", "2/5"}}));
        QCOMPARE(livre["data"].toObject()["texto"].toString(), QString("30/05/2004"));
    }

    // Wherever it goes, a value is what its text says; and the texts are
    // the ones the CSV writes for the same case.
    void calcular_json_valores_e_textos_data() {
        // Each row is run twice, once for JSON and once for CSV, and both must end with the same
        // status.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        // 3/2 of 1 a is longer than the whole pena, yet a date is still expected for it.
        QTest::newRow("um ano") << QStringList{"calcular", "1a", "--inicio", "2001-01-01", "--fracao", "3/2"} << 0;
        // A leap-day start, the largest remission of 9999 days and a decimal comma in 12,5 %.
        QTest::newRow("remidos depois") << QStringList{"calcular", "8a 5m 20d", "--inicio", "29/02/2004",
                                                       "--interrupcao", "2a11m29d", "--remidos", "9999", "--remir",
                                                       "depois", "--fracao", "12,5%"}
                                        << 0;
        // A fraction of one day is no time: that row has neither a term nor
        // a date.
        QTest::newRow("um dia") << QStringList{"calcular", "1d", "--inicio", "31/12/1999"} << 0;
        // Status 1: the case is computed, but one date passes the year 9999.
        QTest::newRow("além de 9999") << QStringList{"calcular", "1a", "--inicio", "01/01/9999", "--fracao", "3/2"}
                                      << 1;
        // Status 1 with the end itself out of range.
        QTest::newRow("término além de 9999") << QStringList{"calcular", "2a", "--inicio", "01/01/9999"} << 1;
    }
    // ConferirValores walks the whole object and counts the terms, dates and fractions it checked.
    // It is expected to find at least two terms, one date and exactly six fractions.
    void calcular_json_valores_e_textos() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        const Execucao json = Rodar(argumentos + QStringList{"--formato", "json"});
        const Execucao csv = Rodar(argumentos + QStringList{"--formato", "csv"});
        QCOMPARE(json.status, status);
        QCOMPARE(csv.status, status);
        const QJsonObject o = QJsonDocument::fromJson(json.saida).object();
        ValoresConferidos conferidos;
        ConferirValores(o, "", conferidos);
        QVERIFY2(conferidos.erros.isEmpty(), qPrintable(conferidos.erros.join('\n')));
        QVERIFY(conferidos.termos >= 2 && conferidos.datas >= 1 && conferidos.fracoes == 6);

        const QStringList c = Registros(csv.saida).value(1);
        // The same 20-cell layout checked in calcular_csv.
        QCOMPARE(c.size(), 20);
        auto texto = [](const QJsonValue& v) { return v.isNull() ? QString() : v.toObject()["texto"].toString(); };
        QCOMPARE(texto(o["pena"]), c[0]);
        QCOMPARE(texto(o["inicio"]), c[1]);
        QCOMPARE(texto(o["interrupcao"]), c[2]);
        // Remidos as a number, printed back as the integer text the CSV holds.
        QCOMPARE(QString::number(o["remidos"].toInt()), c[3]);
        // Cell 4, remir, is not compared. Cell 5 is the free fraction's text, the sixth fraction.
        QCOMPARE(o["fracoes"][5]["fracao"]["texto"].toString(), c[5]);
        QCOMPARE(texto(o["termino"]), c[6]);
        for (qsizetype l = 0; l < 6; ++l) {
            const QJsonObject f = o["fracoes"][l].toObject();
            // Pair l sits at cells 7 + 2l and 8 + 2l: for l = 5, the free fraction, that is 17 and
            // 18.
            QCOMPARE(texto(f["tempo"]), c[7 + 2 * l]);
            QCOMPARE(texto(f["data"]), c[8 + 2 * l]);
            // No date is ever an empty text: there is one, or null.
            QVERIFY(f["data"].isNull() || !texto(f["data"]).isEmpty());
        }
        // A null erro reads as an empty string, which matches the CSV's empty cell.
        QCOMPARE(o["erro"].toString(), c[19]);
        QCOMPARE(o["erro"].isNull(), status == 0);
    }

    // From 01/01/9999, 1/2 is 6 m and ends 30/06/9999. 3/2 is 1 a, 6 m and would end past 9999, so
    // its time is given, its date is null and the status is 1. The end of 1 a, 31/12/9999, still
    // fits.
    void calcular_alem_de_9999() {
        const Execucao e = Rodar({"calcular", "1a", "--inicio", "01/01/9999", "--fracao", "3/2", "--formato", "json"});
        QCOMPARE(e.status, 1);
        const QJsonObject o = QJsonDocument::fromJson(e.saida).object();
        QCOMPARE(o["termino"].toObject()["iso"].toString(), QString("9999-12-31"));
        const QJsonArray f = o["fracoes"].toArray();
        QCOMPARE(f[4].toObject()["data"].toObject()["iso"].toString(), QString("9999-06-30"));
        QCOMPARE(f[5].toObject()["tempo"].toObject()["anos"].toInt(), 1);
        QCOMPARE(f[5].toObject()["tempo"].toObject()["meses"].toInt(), 6);
        QVERIFY(f[5].toObject()["data"].isNull());
        QCOMPARE(o["erro"].toString(),
                 QString("a data da fração 3/2 passa do ano 9999; dela em diante, nenhuma data foi calculada"));
    }

    // ---- usage and exit statuses ----

    void situacoes_data() {
        // Each case gives its status and a fragment of the text it must print.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        // Status 0 is checked on standard output; other statuses on the error output.
        QTest::addColumn<QString>("trecho");  // of the output (status 0) or of the errors
        const QStringList caso = {"calcular", "1a", "--inicio", "01/01/2001"};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "cronoprazometrizador calcular PENA --inicio DATA";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Situação de saída: 0 quando tudo foi calculado";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "cronoprazometrizador 2.1\n";
        QTest::newRow("comando desconhecido") << QStringList{"calcula"} << 2 << "comando desconhecido: calcula";
        // A long option given where the command should be is reported as an unknown command.
        QTest::newRow("opção longa desconhecida") << QStringList{"--ajuda"} << 2 << "comando desconhecido: --ajuda";
        QTest::newRow("sem pena") << QStringList{"calcular", "--inicio", "01/01/2001"} << 2 << "falta a pena";
        QTest::newRow("sem início") << QStringList{"calcular", "1a"} << 2 << "falta --inicio DATA";
        QTest::newRow("pena com letras") << QStringList{"calcular", "8x", "--inicio", "01/01/2001"} << 2
                                         << "pena: \"8x\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("mês 13") << QStringList{"calcular", "1a13m", "--inicio", "01/01/2001"} << 2
                                << "pena: \"1a13m\" tem 13 meses: um tempo digitado leva no máximo 12 meses e 30 dias";
        QTest::newRow("mil anos") << QStringList{"calcular", "1000a", "--inicio", "01/01/2001"} << 2
                                  << "pena: \"1000a\" passa do limite de 999 anos, 12 meses e 30 dias";
        QTest::newRow("pena decimal") << QStringList{"calcular", "8,5", "--inicio", "01/01/2001"} << 2
                                      << "pena: \"8,5\" não é um tempo; escreva por exemplo 8a5m20d";
        // Words after the number are accepted: 8 years from 01/01/2001 end on 31/12/2008.
        QTest::newRow("pena por extenso") << QStringList{"calcular", "8", "anos", "--inicio", "01/01/2001"} << 0
                                          << "31/12/2008";
        QTest::newRow("30/02") << QStringList{"calcular", "1a", "--inicio", "30/02/2020"} << 2
                               << "--inicio: \"30/02/2020\" não existe no calendário";
        // 33 % is 33/100, which cannot be reduced below a denominator of 100, past the 1-to-99
        // range of a fraction.
        QTest::newRow("33%") << caso + QStringList{"--fracao", "33%"} << 2 << "não se reduz a uma fração";
        QTest::newRow("0/3") << caso + QStringList{"--fracao", "0/3"} << 2 << "--fracao: \"0/3\" não serve";
        // One past the largest remission of 9999 days.
        QTest::newRow("remidos demais") << caso + QStringList{"--remidos", "10000"} << 2 << "de 0 a 9999";
        QTest::newRow("remir talvez") << caso + QStringList{"--remir", "talvez"} << 2 << "escreva antes ou depois";
        // A typed interruption may reach 99 months and 99 days, more than the 12 months and 30
        // days a pena may have.
        QTest::newRow("interrupção 100 meses")
            << caso + QStringList{"--interrupcao", "100m"} << 2
            << "--interrupcao: \"100m\" tem 100 meses: um tempo digitado leva no máximo 99 meses e 99 dias";
        QTest::newRow("formato xml") << caso + QStringList{"--formato", "xml"} << 2 << "escreva texto, csv ou json";
        QTest::newRow("folha A5") << caso + QStringList{"--folha", "A5"} << 2
                                  << "escreva A4, oficio1, oficio2, oficio9 ou carta";
        QTest::newRow("opção desconhecida")
            << caso + QStringList{"--copias", "2"} << 2 << "opção desconhecida: --copias";
        QTest::newRow("opção sem valor") << QStringList{"calcular", "1a", "--inicio"} << 2
                                         << "falta o valor de --inicio";
        QTest::newRow("opção repetida") << caso + QStringList{"--inicio", "02/01/2001"} << 2 << "dada duas vezes";
        // Parsing succeeded but the date is out of range, so the status is 1, not 2.
        QTest::newRow("além de 9999") << QStringList{"calcular", "2a", "--inicio", "01/01/9999"} << 1
                                      << "o término do cumprimento fica fora dos anos 1 a 9999";
        QTest::newRow("lote sem arquivo") << QStringList{"lote"} << 2 << "falta o arquivo da planilha";
        QTest::newRow("lote com dois arquivos") << QStringList{"lote", "a.csv", "b.csv"} << 2 << "um só arquivo";
        QTest::newRow("lote em texto") << QStringList{"lote", kPlanilha, "--formato", "texto"} << 2
                                       << "escreva csv, json ou xlsx";
        QTest::newRow("lote de arquivo ausente")
            << QStringList{"lote", "/nao/existe.csv"} << 2 << "não foi possível abrir /nao/existe.csv";
        // Without --saida the results go to standard output and the count of failed rows goes to
        // the error output.
        QTest::newRow("lote com erros") << QStringList{"lote", kPlanilha} << 1 << "7 de 10 linha(s) com erro";
        // A text file is read as a one-column sheet and fails on its header.
        QTest::newRow("lote de um texto que não é planilha")
            << QStringList{"lote", PASTA_TESTE "/../../bench/README.md"} << 2 << "falta a coluna pena";
    }
    // A usage error (status 2) must also leave standard output empty. Status 1 may still write
    // results there.
    void situacoes() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, trecho);
        const Execucao e = Rodar(argumentos);
        QCOMPARE(e.status, status);
        const QString texto = QString::fromUtf8(status == 0 ? e.saida : e.erros);
        QVERIFY2(texto.contains(trecho), qPrintable(texto));
        if (status == 2) QVERIFY(e.saida.isEmpty());
    }

    // ---- the printed page, as a PDF ----

    void pdf_de_um_caso_data() {
        // The expected page size, compared within 1.5 points.
        QTest::addColumn<QString>("folha");
        QTest::addColumn<double>("largura");  // points
        QTest::addColumn<double>("altura");
        // With no --folha the page is ofício 2.
        QTest::newRow("padrão: ofício 2") << QString() << 609.0 << 935.0;
        QTest::newRow("A4") << "A4" << 595.0 << 842.0;
        QTest::newRow("carta") << "carta" << 609.0 << 791.0;
    }
    // LerPdf gives the page size and the text of the PDF.
    void pdf_de_um_caso() {
        QFETCH(QString, folha);
        QFETCH(double, largura);
        QFETCH(double, altura);
        QStringList args = {"calcular", "8a5m20d",   "--inicio", "01/01/2001", "--interrupcao",
                            "1m10d",    "--remidos", "30",       "--pdf",      Arquivo("caso.pdf")};
        if (!folha.isEmpty()) args << "--folha" << folha;
        const Execucao e = Rodar(args);
        QCOMPARE(e.status, 0);
        QVERIFY2(e.erros.isEmpty(), e.erros.constData());
        const Pdf pdf = LerPdf(Arquivo("caso.pdf"));
        QVERIFY(qAbs(pdf.largura - largura) < 1.5);
        QVERIFY(qAbs(pdf.altura - altura) < 1.5);
        // 3050 days less 30 remitted leaves 3020. 1/6 goes from about 508 to 503 days, giving 1 a,
        // 4 m, 23 d instead of 28 d. 2/3 goes from 2033 to 2013 days, giving 5 a, 7 m, 3 d instead
        // of 23 d.
        for (const char* t :
             {"CRONOPRAZOMETRIZADOR", "Pena total: 8 anos, 5 meses, 20 dias", "Início do cumprimento: 01/01/2001",
              "Tempo total de interrupção: 0 a, 1 m, 10 d", "Total de dias remidos*: 30",
              "Término do cumprimento: 30/06/2009", "1/6 = 1 a, 4 m, 23 d (03/07/2002)",
              "2/3 = 5 a, 7 m, 3 d (13/09/2006)", "* dias remidos retirados da pena antes do cálculo das frações."})
            QVERIFY2(pdf.texto.contains(QString::fromUtf8(t)), qPrintable(pdf.texto));
    }

    void pdfs_do_lote() {
        const QString pdfs = Arquivo("pdfs");
        const Execucao e = Rodar({"lote", kPlanilha, "--saida", Arquivo("com-pdf.csv"), "--pdf", pdfs});
        QCOMPARE(e.status, 1);
        // One per row computed whole, named by its row and its processo.
        QCOMPARE(QDir(pdfs).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"linha-00002-0001-2001.pdf", "linha-00003-0002-2001.pdf", "linha-00010-0009-2001.pdf"}));
        const Pdf pdf = LerPdf(pdfs + "/linha-00003-0002-2001.pdf");
        QVERIFY2(pdf.texto.contains("Término do cumprimento: 30/06/2009"), qPrintable(pdf.texto));
        QVERIFY2(pdf.texto.contains("2/5 = 3 a, 3 m, 20 d (30/05/2004)"), qPrintable(pdf.texto));
        // 0002/2001 has Remir "Depois", so its note says the days were removed after the
        // fractions.
        QVERIFY(pdf.texto.contains(QString::fromUtf8("* dias remidos retirados após o cálculo das frações.")));
        // Asking for PDFs leaves the CSV byte for byte the same as the run without them.
        QCOMPARE(Ler(Arquivo("com-pdf.csv")), Ler(Arquivo("saida.csv")));
    }
};

// Runs without a graphical application: every test starts the program as a separate process.
QTEST_GUILESS_MAIN(TesteLinha)
#include "tst_linha.moc"
