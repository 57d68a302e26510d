// The batch as a person runs it, with no display: a roster of convictions
// gathered by case, results as values in JSON, a CSV that a spreadsheet's
// import dialog reads back column for column, and the dates and fractions a
// spreadsheet leaves in a CSV. The plans are checked against the core's own
// computation and texts, built here directly.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>

#include "cli/Valores.h"
#include "comum/processo.h"
#include "comum/pdf.h"
#include "core/calendario.h"
#include "core/entrada.h"
#include "core/plano.h"
#include "planilhas/Planilha.h"

using namespace crono;

using teste::Execucao;
using teste::Gravar;
using teste::Ler;
using teste::Registros;
using teste::Rodar;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

const QString kRol = QStringLiteral(PASTA_TESTE "/rol_ptbr.csv");
const QString kPlanilha = QStringLiteral(PASTA_TESTE "/planilha_ptbr.csv");

QStringList CabecalhoDoRol() {
    QStringList c = {"Processo", "Nome", "Observação"};
    for (const char* n : cli::COLUNAS_DO_PLANO) c << n;
    return c;
}

std::chrono::year_month_day Dia(int a, unsigned m, unsigned d) {
    return std::chrono::year_month_day{std::chrono::year{a}, std::chrono::month{m}, std::chrono::day{d}};
}

TCondenacao Condenacao(TTempo pena, TFracaoEscolhida progressao, TLivramento livramento, const char* descricao) {
    TCondenacao c;
    c.Pena = pena;
    c.Progressao = progressao;
    c.Livramento = livramento;
    c.Descricao = descricao;
    return c;
}

TLivramento Livramento(std::int32_t n, std::int32_t d) {
    return {TTipoDeLivramento::Fracao, {{n, d}, 0}};
}
const TLivramento kVedado{TTipoDeLivramento::Vedado, {}};

// Two cases of the roster, typed here as the window would hold them.
TPlano PlanoDaAna() {
    TPlano p;
    p.Condenacoes = {Condenacao({6, 0, 0}, FracaoDePorcentagem(16), Livramento(1, 3), "roubo"),
                     Condenacao({2, 6, 0}, FracaoDePorcentagem(40), Livramento(1, 2), "tráfico"),
                     Condenacao({1, 0, 0}, FracaoDePorcentagem(25), Livramento(1, 3), "furto")};
    p.DataInicio = Dia(2020, 3, 10);
    p.Detracao = 45;
    return p;
}
TPlano PlanoDoJoao() {
    TPlano p;
    p.Condenacoes = {Condenacao({8, 0, 0}, FracaoDePorcentagem(50), kVedado, "latrocínio"),
                     Condenacao({4, 0, 0}, FracaoDePorcentagem(20), Livramento(1, 3), "roubo")};
    p.DataInicio = Dia(2021, 6, 1);
    p.Interrupcao = {0, 1, 10};
    p.Remidos = 30;
    p.Ordem = TOrdemDeDesconto::Proporcional;
    return p;
}

// A JSON value against the text the CSV has for it: a term or date object
// whose parts say what its text says, null where the CSV has no value.
QString ConfereValor(const QJsonValue& v, const QString& texto) {
    if (v.isNull()) return texto.isEmpty() || texto == QString::fromUtf8(TEXTO_SEM_VALOR) ? QString() : "null";
    const QJsonObject o = v.toObject();
    if (o["texto"].toString() != texto) return "texto " + o["texto"].toString() + " != " + texto;
    if (o.contains("iso")) {
        const QStringList iso = o["iso"].toString().split('-');
        if (iso.size() != 3 || iso[2] + "/" + iso[1] + "/" + iso[0] != texto) return "iso " + o["iso"].toString();
    } else if (o.contains("anos")) {
        // The text as the panels write a term, from the three numbers.
        QStringList partes;
        if (o["anos"].toInt()) partes << QString::number(o["anos"].toInt()) + " a";
        if (o["meses"].toInt()) partes << QString::number(o["meses"].toInt()) + " m";
        if (o["dias"].toInt() || partes.isEmpty()) partes << QString::number(o["dias"].toInt()) + " d";
        if (partes.join(", ") != texto) return "partes " + partes.join(", ");
    } else if (!o.contains("situacao")) {
        return "sem valor";
    }
    return {};
}

}  // namespace

class TesteLote : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    Execucao rol;
    QList<QStringList> casos;  // the roster's output, header first

    QString Arquivo(const QString& nome) const { return pasta.filePath(nome); }
    const QStringList* Caso(const QString& processo) const {
        for (const QStringList& r : casos)
            if (r.value(0) == processo) return &r;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(pasta.isValid());
        rol = Rodar({"lote", kRol, "--agrupar", "processo", "--saida", Arquivo("rol.csv")});
        casos = Registros(Ler(Arquivo("rol.csv")));
    }

    // ---- a roster gathered by case ----

    void rol_por_caso() {
        QCOMPARE(rol.status, 1);
        QVERIFY(rol.saida.isEmpty());
        // Five dates of the sheet have two-digit years, as a pt-BR
        // spreadsheet saves them.
        QCOMPARE(QString::fromUtf8(rol.erros),
                 QString("cronoprazometrizador: 5 data(s) com o ano em dois algarismos lida(s) como a planilha as "
                         "lê: de 30 a 99, 1930 a 1999; de 00 a 29, 2000 a 2029\n"
                         "cronoprazometrizador: 3 de 6 caso(s) com erro; veja a coluna erro\n"));
        QCOMPARE(casos.value(0), CabecalhoDoRol());
        // One record per case in the order each first appears; the blank
        // row is no case, the row without a processo is one of its own.
        QStringList ordem;
        for (const QStringList& r : casos.mid(1)) {
            QCOMPARE(r.size(), CabecalhoDoRol().size());
            ordem << r[0];
        }
        QCOMPARE(ordem, (QStringList{"0001/2020", "0002/2021", "0003/2022", "0004/2022", "0005/2022", ""}));
    }

    void rol_celulas_data() {
        QTest::addColumn<QString>("processo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        auto caso = [](const char* processo, const QStringList& pares) {
            for (qsizetype i = 0; i + 1 < pares.size(); i += 2)
                QTest::addRow("%s %s", processo, qPrintable(pares[i])) << processo << pares[i] << pares[i + 1];
        };
        // Rows 2, 5 and 11 (" 0001/2020 ", trimmed). 16 % of 6 a = 11 m 15 d,
        // 40 % of 2 a 6 m = 1 a, 25 % of 1 a = 3 m: 2 a 2 m 15 d, less 45
        // days of detração = 750 days = 2 a 1 m from 10/03/2020 ("10/03/20"),
        // the start day counted. Parole: 2 a + 1 a 3 m + 4 m = 3 a 7 m, less
        // 45 days. The end: 9 a 6 m to 09/09/2029, 45 days earlier.
        caso("0001/2020", {"Nome",
                           "Ana da Conceição",
                           "Observação",
                           "réu preso, regime fechado",
                           "condenacoes",
                           "3",
                           "pena_total",
                           "9 a, 6 m",
                           "requisito_progressao",
                           "2 a, 2 m, 15 d",
                           "a_cumprir_progressao",
                           "2 a, 1 m",
                           "data_progressao",
                           "09/04/2022",
                           "requisito_livramento",
                           "3 a, 7 m",
                           "a_cumprir_livramento",
                           "3 a, 5 m, 15 d",
                           "termino",
                           "26/07/2029",
                           "erro",
                           ""});
        // 50 % of 8 a = 4 a, 20 % of 4 a = 9 m 18 d; 30 days remitted. One
        // conviction barred: parole is barred. "Proporcional" and
        // "proporcional" agree, and so do "01/06/21" and "01/06/2021".
        caso("0002/2021", {"condenacoes", "2", "pena_total", "12 a", "requisito_progressao", "4 a, 9 m, 18 d",
                           "a_cumprir_progressao", "4 a, 8 m, 18 d", "requisito_livramento", "vedado",
                           "data_livramento", "vedado", "erro", ""});
        // 30 % of 5 a = 1 a 6 m, 60 % of 3 a = 1 a 9 m 18 d.
        caso("0003/2022",
             {"pena_total", "8 a", "requisito_progressao", "3 a, 3 m, 18 d", "a_cumprir_progressao", "3 a, 3 m, 18 d",
              "data_progressao", "18/05/2025", "a_cumprir_livramento", "vedado", "erro", ""});
        // A bad row spoils its case only, and nothing of it is computed.
        caso("0004/2022", {"Nome", "Zé Ninguém", "condenacoes", "", "pena_total", "", "termino", "", "erro",
                           "linha 9, coluna pena: \"8x\" não é um tempo; escreva por exemplo 8a5m20d"});
        caso("0005/2022", {"pena_total", "", "data_progressao", "", "erro",
                           "linha 12, coluna inicio: \"02/02/22\" difere do valor 01/02/2022 da linha 7 do mesmo "
                           "caso; um caso tem um só valor de inicio"});
        caso("", {"Nome", "Sem Processo", "condenacoes", "", "erro",
                  "linha 14, coluna Processo: está vazia; diga a que caso a linha pertence"});
    }
    void rol_celulas() {
        QFETCH(QString, processo);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        const qsizetype c = CabecalhoDoRol().indexOf(coluna);
        QVERIFY(c >= 0);
        const QStringList* registro = Caso(processo);
        QVERIFY2(registro, qPrintable(processo));
        QCOMPARE(registro->value(c), esperado);
    }

    // The batch's plan is the core's plan: the same texts as the window's,
    // column by column.
    void rol_igual_ao_nucleo_data() {
        QTest::addColumn<QString>("processo");
        QTest::addColumn<int>("qual");
        QTest::newRow("detração, frações em porcentagem") << "0001/2020" << 0;
        QTest::newRow("proporcional, interrupção, remidos, vedado") << "0002/2021" << 1;
    }
    void rol_igual_ao_nucleo() {
        QFETCH(QString, processo);
        QFETCH(int, qual);
        const TPlano plano = qual == 0 ? PlanoDaAna() : PlanoDoJoao();
        const auto textos = cli::TextosDoPlano(plano, CalcularPlano(plano));
        const QStringList* registro = Caso(processo);
        QVERIFY(registro);
        for (std::size_t k = 0; k < textos.size(); ++k)
            QCOMPARE(registro->value(3 + static_cast<qsizetype>(k)), Q(textos[k]));
    }

    void rol_em_json() {
        const Execucao e = Rodar({"lote", kRol, "--agrupar", "processo", "--formato", "json"});
        QCOMPARE(e.status, 1);
        QJsonParseError erro;
        const QJsonArray json = QJsonDocument::fromJson(e.saida, &erro).array();
        QCOMPARE(erro.error, QJsonParseError::NoError);
        QCOMPARE(json.size(), casos.size() - 1);
        const QStringList cabecalho = CabecalhoDoRol();
        for (qsizetype i = 0; i < json.size(); ++i) {
            const QJsonObject o = json[i].toObject();
            const QStringList& csv = casos[i + 1];
            QCOMPARE(o.size(), cabecalho.size());
            for (qsizetype c = 0; c < 3; ++c) QCOMPARE(o[cabecalho[c]].toString(), csv[c]);
            // The conviction count of the CSV is the array's length.
            if (!csv[3].isEmpty()) QCOMPARE(QString::number(o["condenacoes"].toArray().size()), csv[3]);
            for (qsizetype c = 4; c + 1 < cabecalho.size(); ++c) {
                // The chain: how many, and the text of the CSV's cell.
                if (cabecalho[c] == "progressoes") {
                    QCOMPARE(o["progressoes"].isNull() ? QString::fromUtf8(TEXTO_SEM_VALOR)
                                                       : QString::number(o["progressoes"].toInt()),
                             csv[c].isEmpty() ? QString::fromUtf8(TEXTO_SEM_VALOR) : csv[c]);
                    continue;
                }
                if (cabecalho[c] == "cadeia") {
                    QCOMPARE(o["cadeia"].toString(), csv[c]);
                    continue;
                }
                const QString problema = ConfereValor(o[cabecalho[c]], csv[c]);
                QVERIFY2(problema.isEmpty(), qPrintable(csv[0] + " " + cabecalho[c] + ": " + problema));
            }
            QCOMPARE(o["erro"].isNull(), csv.last().isEmpty());
            if (!csv.last().isEmpty()) QCOMPARE(o["erro"].toString(), csv.last());
        }
        // The plan's members are written exactly as every command writes them.
        const TPlano ana = PlanoDaAna();
        std::string esperado =
            "{\n  \"Processo\": \"0001/2020\",\n  \"Nome\": \"Ana da Conceição\",\n"
            "  \"Observação\": \"réu preso, regime fechado\",\n";
        cli::MembrosJsonDoPlano(esperado, ana, CalcularPlano(ana), "", "  ");
        esperado += "}";
        QVERIFY2(e.saida.contains(QByteArray::fromStdString(esperado)), e.saida.left(3000).constData());
    }

    // One PDF per case computed whole, named by the case's first row and
    // its value in the grouping column; none for a case with an error.
    // Thousands of convictions of hundreds of cases, each case's rows
    // scattered through the file: every case gets exactly its own
    // convictions, in the order of its rows, and the core's plan of them.
    void rol_grande_espalhado() {
        constexpr int kCasos = 700, kLinhas = 9000;
        std::mt19937 sorteio(20261214);
        auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); };
        std::vector<int> dono(kLinhas);
        for (int i = 0; i < kLinhas; ++i) dono[static_cast<std::size_t>(i)] = i < kCasos ? i : entre(0, kCasos - 1);
        std::shuffle(dono.begin(), dono.end(), sorteio);
        std::vector<TPlano> planos(kCasos);
        for (TPlano& p : planos) {
            p.DataInicio =
                Dia(entre(1995, 2024), static_cast<unsigned>(entre(1, 12)), static_cast<unsigned>(entre(1, 28)));
            p.Limite = TLimite::Quarenta;
        }
        // Few fractions, so that ties among them make the order count.
        const std::int32_t porcentagens[] = {16, 40, 60};
        QByteArray csv = "processo;pena;progressao;livramento;descricao;inicio;limite\r\n";
        for (int i = 0; i < kLinhas; ++i) {
            const int caso = dono[static_cast<std::size_t>(i)];
            TPlano& p = planos[static_cast<std::size_t>(caso)];
            const bool primeira = p.Condenacoes.empty();
            const TTempo pena{entre(0, 3), entre(0, 11), entre(1, 29)};
            const std::int32_t porcentagem = porcentagens[entre(0, 2)];
            const bool vedado = entre(0, 4) == 0;
            const std::string descricao = "c" + std::to_string(i);
            p.Condenacoes.push_back(Condenacao(pena, FracaoDePorcentagem(porcentagem),
                                               vedado ? kVedado : Livramento(1, 3), descricao.c_str()));
            csv += QString::asprintf("%04d/2020;%da%dm%dd;%d%%;%s;%s;", caso, pena.Anos, pena.Meses, pena.Dias,
                                     porcentagem, vedado ? "vedado" : "1/3", descricao.c_str())
                       .toUtf8();
            if (primeira)
                csv += Q(TextoData(p.DataInicio, '/')).toUtf8() + ";40";
            else
                csv += ";";
            csv += "\r\n";
        }
        const QString entrada = Arquivo("espalhado.csv");
        Gravar(entrada, csv);
        const Execucao e = Rodar({"lote", entrada, "--agrupar", "processo", "--saida", Arquivo("espalhado-saida.csv")});
        QCOMPARE(e.status, 0);
        const QList<QStringList> registros = Registros(Ler(Arquivo("espalhado-saida.csv")));
        QCOMPARE(registros.size(), kCasos + 1);
        const Execucao j = Rodar({"lote", entrada, "--agrupar", "processo", "--formato", "json"});
        QCOMPARE(j.status, 0);
        const QJsonArray json = QJsonDocument::fromJson(j.saida).array();
        QCOMPARE(json.size(), kCasos);
        // Cases come out in the order each first appears in the file.
        std::vector<int> ordem;
        for (const int caso : dono)
            if (std::find(ordem.begin(), ordem.end(), caso) == ordem.end()) ordem.push_back(caso);
        for (int n = 0; n < kCasos; ++n) {
            const int caso = ordem[static_cast<std::size_t>(n)];
            const TPlano& p = planos[static_cast<std::size_t>(caso)];
            const QStringList& r = registros[n + 1];
            QCOMPARE(r.value(0), QString::asprintf("%04d/2020", caso));
            const auto textos = cli::TextosDoPlano(p, CalcularPlano(p));
            for (std::size_t k = 0; k < textos.size(); ++k)
                QCOMPARE(r.value(1 + static_cast<qsizetype>(k)), Q(textos[k]));
            QStringList descricoes, esperadas;
            for (const QJsonValue c : json[n].toObject()["condenacoes"].toArray())
                descricoes << c.toObject()["descricao"].toString();
            for (const TCondenacao& c : p.Condenacoes) esperadas << Q(c.Descricao);
            QCOMPARE(descricoes, esperadas);
        }
    }

    void pdfs_por_caso() {
        const QString pdfs = Arquivo("pdfs");
        const Execucao e =
            Rodar({"lote", kRol, "--agrupar", "processo", "--saida", Arquivo("com-pdf.csv"), "--pdf", pdfs});
        QCOMPARE(e.status, 1);
        QCOMPARE(QDir(pdfs).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"linha-00002-0001-2020.pdf", "linha-00003-0002-2021.pdf", "linha-00004-0003-2022.pdf"}));
        const Pdf pdf = LerPdf(pdfs + "/linha-00002-0001-2020.pdf");
        for (const char* t : {"Nome Ana da Conceição", "Processo 0001/2020", "Detração 45 dias",
                              "Progressão: a cumprir 2 a, 1 m", "Término 26/07/2029"})
            QVERIFY2(pdf.texto.contains(QString::fromUtf8(t)), qPrintable(pdf.texto));
        QCOMPARE(Ler(Arquivo("com-pdf.csv")), Ler(Arquivo("rol.csv")));
    }

    void agrupar_recusado_data() {
        QTest::addColumn<QByteArray>("planilha");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mensagem");
        const QByteArray boa = "processo;pena;progressao;inicio\r\n1;1a;1/6;01/01/2001\r\n";
        QTest::newRow("coluna ausente") << boa << "matricula"
                                        << "--agrupar: a coluna matricula não está no cabeçalho";
        QTest::newRow("coluna do cálculo") << boa << "Início"
                                           << "é um dado do cálculo";
        QTest::newRow("sem progressão") << QByteArray("processo;pena;inicio\r\n") << "processo"
                                        << "falta a coluna progressao no cabeçalho";
        QTest::newRow("vazia") << boa << " "
                               << "--agrupar precisa do nome de uma coluna";
    }
    void agrupar_recusado() {
        QFETCH(QByteArray, planilha);
        QFETCH(QString, coluna);
        QFETCH(QString, mensagem);
        Gravar(Arquivo("recusada.csv"), planilha);
        const Execucao e = Rodar({"lote", Arquivo("recusada.csv"), "--agrupar", coluna});
        QCOMPARE(e.status, 2);
        QVERIFY2(QString::fromUtf8(e.erros).contains(mensagem), e.erros.constData());
        QVERIFY(e.saida.isEmpty());
    }

    // The case's own columns: each read once, spelled as a person spells it.
    void valores_do_caso_data() {
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("Proporcional") << "Proporcional"
                                      << "";
        QTest::newRow("PROPORCIONAL") << "PROPORCIONAL"
                                      << "";
        QTest::newRow("mais-alta") << "mais-alta"
                                   << "";
        QTest::newRow("Mais alta") << "Mais alta"
                                   << "";
        QTest::newRow("MAIS_ALTA") << "MAIS_ALTA"
                                   << "";
        QTest::newRow("metade") << "metade"
                                << "linha 2, coluna desconto: \"metade\" não é uma ordem de desconto; escreva "
                                   "mais-alta ou proporcional";
    }
    void valores_do_caso() {
        QFETCH(QString, desconto);
        QFETCH(QString, erro);
        // The time served is taken from the higher fraction first, or spread
        // in proportion: the next progression differs.
        Gravar(Arquivo("desconto.csv"),
               "matrícula;pena;progressão;início;detração;desconto\r\n"
               "77;9a;1/2;01/01/2020;400;" +
                   desconto.toUtf8() +
                   "\r\n"
                   "77;6a;1/6;;;\r\n");
        const Execucao e = Rodar({"lote", Arquivo("desconto.csv"), "--agrupar", "Matricula"});
        QCOMPARE(e.status, erro.isEmpty() ? 0 : 1);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[1].last(), erro);
        if (!erro.isEmpty()) return;
        TPlano p;
        p.Condenacoes = {Condenacao({9, 0, 0}, {{1, 2}, 0}, {}, ""), Condenacao({6, 0, 0}, {{1, 6}, 0}, {}, "")};
        p.DataInicio = Dia(2020, 1, 1);
        p.Detracao = 400;
        p.Ordem = NormalizarNome(desconto.toStdString())[0] == 'p' ? TOrdemDeDesconto::Proporcional
                                                                   : TOrdemDeDesconto::FracaoMaisAlta;
        const auto textos = cli::TextosDoPlano(p, CalcularPlano(p));
        for (std::size_t k = 0; k < textos.size(); ++k)
            QCOMPARE(r[1].value(1 + static_cast<qsizetype>(k)), Q(textos[k]));
        TPlano outro = p;
        outro.Ordem = p.Ordem == TOrdemDeDesconto::Proporcional ? TOrdemDeDesconto::FracaoMaisAlta
                                                                : TOrdemDeDesconto::Proporcional;
        QVERIFY(cli::TextosDoPlano(outro, CalcularPlano(outro)) != textos);
    }

    // ---- the execution over time in a roster ----

    // Event rows and the case's regime and limit, typed in a CSV or in a
    // workbook, where the dates are the workbook's own date cells.
    void rol_com_eventos_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("CSV") << "eventos.csv";
        QTest::newRow(".xlsx") << "eventos.xlsx";
    }
    void rol_com_eventos() {
        QFETCH(QString, arquivo);
        // Row 1 is the header.
        const QList<QStringList> linhas = {
            {"processo", "pena", "progressao", "livramento", "inicio", "regime", "limite", "evento", "data_evento",
             "quantidade", "detalhe"},
            {"A", "8a", "1/6", "1/3", "01/01/2020", "", "", "", "", "", ""},
            {"A", "", "", "", "", "", "", "falta", "01/03/2021", "", ""},
            {"B", "8a", "1/6", "1/3", "01/01/2020", "", "", "", "", "", ""},
            {"B", "", "", "", "", "", "", "Remidos", "01/06/2021", "60", ""},
            {"B", "", "", "", "", "", "", "falta", "01/03/2021", "", ""},
            {"C", "8a", "1/6", "1/3", "01/01/2020", "fechado", "", "", "", "", ""},
            {"C", "", "", "", "", "", "", "trabalho", "01/03/2020", "100", ""},
            {"C", "", "", "", "", "", "", "trabalho", "01/06/2020", "200", ""},
            {"C", "", "", "", "", "", "", "estudo", "01/07/2020", "250", "médio"},
            {"C", "", "", "", "", "", "", "leitura", "01/08/2020", "2", ""},
            {"C", "", "", "", "", "", "", "exame", "01/09/2020", "", "fundamental"},
            {"D", "30a", "1/6", "", "01/01/2020", "", "30", "", "", "", ""},
            {"D", "20a", "1/6", "", "", "", "30", "", "", "", ""},
            {"E", "30a", "1/6", "", "01/01/2020", "", "", "", "", "", ""},
            {"E", "20a", "1/6", "", "", "", "", "", "", "", ""},
            {"F", "8a", "1/6", "1/3", "01/01/2020", "Semiaberto", "", "", "", "", ""},
            {"G", "8a", "1/6", "1/3", "01/01/2020", "", "", "", "", "", ""},
            {"G", "", "", "", "", "", "", "fuga", "01/03/2021", "", ""},
            {"G", "", "", "", "", "", "", "falta", "31/02/2020", "", ""},
            {"G", "", "", "", "", "", "", "trabalho", "01/03/2020", "x", ""},
            {"H", "8a", "1/6", "1/3", "01/01/2020", "", "", "", "", "", ""},
            {"H", "", "", "", "", "", "", "falta", "01/03/2021", "", "aberto"},
            {"H", "2a", "1/6", "", "", "", "", "trabalho", "01/03/2020", "10", ""},
            {"H", "", "", "", "", "", "", "leitura", "01/03/2020", "2", "medio"},
            {"I", "8a", "1/6", "1/3", "01/01/2020", "", "40", "", "", "", ""},
            {"I", "", "", "", "", "", "nenhum", "falta", "01/03/2021", "", ""},
        };
        const QString caminho = Arquivo(arquivo);
        if (arquivo.endsWith(".csv")) {
            QByteArray csv;
            for (const QStringList& l : linhas) csv += l.join(';').toUtf8() + "\r\n";
            Gravar(caminho, csv);
        } else {
            std::string erro;
            const auto xlsx = planilhas::CriarEscritorXlsx(caminho.toStdString(), erro);
            QVERIFY2(xlsx, erro.c_str());
            for (const QStringList& l : linhas) {
                for (const QString& c : l) {
                    const auto data = LerData(c.toStdString());
                    if (data && c.contains('/'))
                        xlsx->CampoData(data.valor, c.toStdString());
                    else
                        xlsx->CampoNosso(c.toStdString());
                }
                xlsx->FimDoRegistro();
            }
            QVERIFY2(xlsx->Concluir(erro), erro.c_str());
        }
        const Execucao e = Rodar({"lote", caminho, "--agrupar", "processo", "--formato", "csv"});
        QCOMPARE(e.status, 1);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 10);
        QStringList cabecalho = {"processo"};
        for (const char* n : cli::COLUNAS_DO_PLANO) cabecalho << n;
        // The case's columns and the events' are read, not passed through.
        QCOMPARE(r[0], cabecalho);
        auto celula = [&](int caso, const char* coluna) { return r[caso].value(cabecalho.indexOf(coluna)); };

        // Each computed case is the core's plan of the same events.
        TPlano oito;
        oito.Condenacoes = {Condenacao({8, 0, 0}, {{1, 6}, 0}, Livramento(1, 3), "")};
        oito.DataInicio = Dia(2020, 1, 1);
        TPlano a = oito, b = oito, c = oito, f = oito, d;
        a.Faltas = {{Dia(2021, 3, 1), 0, std::nullopt}};
        b.Remicoes = {{TTipoDeRemicao::Remidos, 60, Dia(2021, 6, 1), TNivel::Nenhum}};
        b.Faltas = a.Faltas;
        c.Remicoes = {{TTipoDeRemicao::Trabalho, 100, Dia(2020, 3, 1), TNivel::Nenhum},
                      {TTipoDeRemicao::Trabalho, 200, Dia(2020, 6, 1), TNivel::Nenhum},
                      {TTipoDeRemicao::Estudo, 250, Dia(2020, 7, 1), TNivel::Medio},
                      {TTipoDeRemicao::Leitura, 2, Dia(2020, 8, 1), TNivel::Nenhum},
                      {TTipoDeRemicao::Exame, 0, Dia(2020, 9, 1), TNivel::Fundamental}};
        f.RegimeInicial = TRegime::Semiaberto;
        d.Condenacoes = {Condenacao({30, 0, 0}, {{1, 6}, 0}, {}, ""), Condenacao({20, 0, 0}, {{1, 6}, 0}, {}, "")};
        d.DataInicio = Dia(2020, 1, 1);
        d.Limite = TLimite::Trinta;
        const std::pair<int, const TPlano*> calculados[] = {{1, &a}, {2, &b}, {3, &c}, {4, &d}, {6, &f}};
        for (const auto& [caso, plano] : calculados) {
            const auto textos = cli::TextosDoPlano(*plano, CalcularPlano(*plano));
            for (std::size_t k = 0; k < textos.size(); ++k)
                QCOMPARE(r[caso].value(1 + qsizetype(k)), Q(textos[k]));
            QCOMPARE(r[caso].last(), QString());
        }
        // By hand, as the command line's examples: the fault restarts the
        // first count; the 60 days remitted inside it shorten it; the 311
        // days remitted by 01/09/2020 meet 1 a 4 m on that day; 30 years of
        // 50 end on 31/12/2049; from semiaberto one progression.
        QCOMPARE(celula(1, "progressoes"), QString("2"));
        QCOMPARE(celula(1, "cadeia"), QString("semiaberto 20/04/2022 (data-base 01/03/2021, falta grave de "
                                              "01/03/2021); aberto 31/03/2023"));
        QCOMPARE(celula(2, "data_progressao"), QString("20/02/2022"));
        QCOMPARE(celula(3, "data_progressao"), QString("01/09/2020"));
        QCOMPARE(celula(4, "termino"), QString("31/12/2049"));
        QCOMPARE(celula(4, "termino_pena"), QString("31/12/2069"));
        QCOMPARE(celula(6, "progressoes"), QString("1"));
        QCOMPARE(celula(6, "cadeia"), QString("aberto 30/04/2021"));

        // No limit above 30 years: the case refused, its whole end written.
        QCOMPARE(celula(5, "termino"), QString("31/12/2069"));
        QCOMPARE(r[5].last(), "caso E (linha 15): " + QString::fromUtf8(TEXTO_ESCOLHA_O_LIMITE) +
                                  " Escreva 30, 40 ou nenhum na coluna limite.");
        // Bad event cells, named by row and column; nothing of the case is
        // computed.
        QCOMPARE(celula(7, "termino"), QString());
        QCOMPARE(r[7].last(),
                 QString::fromUtf8("linha 19, coluna evento: \"fuga\" não é um evento; escreva trabalho, estudo, "
                                   "exame, leitura, remidos ou falta | linha 20, coluna data_evento: \"31/02/2020\" "
                                   "não existe no calendário | linha 21, coluna quantidade: \"x\" não é um número "
                                   "de dias trabalhados; escreva um número de 0 a 99999"));
        QCOMPARE(r[8].last(),
                 QString::fromUtf8(
                     "linha 23, coluna detalhe: \"aberto\" não é um regime de regressão; escreva semiaberto ou "
                     "fechado, ou nada quando a falta não trouxe regressão | linha 24, coluna evento: a linha tem "
                     "pena e evento; uma condenação e um evento vão em linhas separadas do caso | linha 25, coluna "
                     "detalhe: \"medio\" sobra: só o estudo, o exame e a falta têm detalhe; deixe a célula vazia"));
        QCOMPARE(r[9].last(), QString::fromUtf8("linha 27, coluna limite: \"nenhum\" difere do valor 40 da linha 26 "
                                                "do mesmo caso; um caso tem um só valor de limite"));

        // In JSON the chain is a count and its text.
        const QJsonArray json =
            QJsonDocument::fromJson(Rodar({"lote", caminho, "--agrupar", "processo", "--formato", "json"}).saida)
                .array();
        QCOMPARE(json.size(), qsizetype(9));
        QCOMPARE(json[0]["progressoes"].toInt(), 2);
        QCOMPARE(json[0]["cadeia"].toString(), celula(1, "cadeia"));
        QCOMPARE(json[3]["termino_pena"]["iso"].toString(), QString("2069-12-31"));
        QVERIFY(json[6]["progressoes"].isNull());
    }

    // Row by row, each row is the main window's table of the whole sentence,
    // whatever its total, as calcular computes it; a limit chosen in the
    // limite column that the sentence passes adds the end by that limit in
    // termino_limite, after termino, which is there only with that column.
    void linha_alem_de_30_anos_data() {
        QTest::addColumn<bool>("comColuna");
        QTest::addColumn<QString>("pena");
        QTest::addColumn<QString>("limite");
        QTest::addColumn<QString>("termino");  // from 01/01/2001, empty when refused
        QTest::addColumn<QString>("terminoLimite");  // empty when the sentence does not pass the limit
        QTest::addColumn<QString>("erro");
        QTest::newRow("35 a sem a coluna") << false << "35a"
                                           << "" << "31/12/2035" << "" << "";
        QTest::newRow("29 a 12 m 30 d sem a coluna") << false << "29a12m30d"
                                                     << "" << "30/01/2031" << "" << "";
        QTest::newRow("30 a sem a coluna") << false << "30a"
                                           << "" << "31/12/2030" << "" << "";
        QTest::newRow("999 a sem a coluna") << false << "999a"
                                            << "" << "31/12/2999" << "" << "";
        QTest::newRow("35 a, célula vazia") << true << "35a"
                                            << "" << "31/12/2035" << "" << "";
        QTest::newRow("35 a, nenhum") << true << "35a"
                                      << "Nenhum" << "31/12/2035" << "" << "";
        QTest::newRow("35 a, 40") << true << "35a"
                                  << "40" << "31/12/2035" << "" << "";
        QTest::newRow("35 a, 30") << true << "35a"
                                  << "30" << "31/12/2035" << "31/12/2030" << "";
        QTest::newRow("45 a, 40") << true << "45a"
                                  << "40" << "31/12/2045" << "31/12/2040" << "";
        // 30 years and a day pass the limit of 30 years (of 360 days).
        QTest::newRow("29 a 12 m 1 d, 30") << true << "29a12m1d"
                                           << "30" << "01/01/2031" << "31/12/2030" << "";
        QTest::newRow("30 a, 30") << true << "30a"
                                  << "30" << "31/12/2030" << "" << "";
        QTest::newRow("8 a, 30") << true << "8a"
                                 << "30" << "31/12/2008" << "" << "";
        QTest::newRow("limite 35") << true << "8a"
                                   << "35" << "" << ""
                                   << QString::fromUtf8("linha 2, coluna limite: \"35\" não vale; escreva 30, 40 ou "
                                                        "nenhum");
    }
    void linha_alem_de_30_anos() {
        QFETCH(bool, comColuna);
        QFETCH(QString, pena);
        QFETCH(QString, limite);
        QFETCH(QString, termino);
        QFETCH(QString, terminoLimite);
        QFETCH(QString, erro);
        Gravar(Arquivo("longa.csv"), comColuna ? "pena;inicio;limite\r\n" + pena.toUtf8() + ";01/01/2001;" +
                                                     limite.toUtf8() + "\r\n"
                                               : "pena;inicio\r\n" + pena.toUtf8() + ";01/01/2001\r\n");
        const Execucao e = Rodar({"lote", Arquivo("longa.csv")});
        QCOMPARE(e.status, erro.isEmpty() ? 0 : 1);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 2);
        const qsizetype coluna = r[0].indexOf("termino");
        QCOMPARE(r[1].value(coluna), termino);
        QCOMPARE(r[1].last(), erro);
        // The column is passed through as the row's others are.
        QCOMPARE(r[0].contains("limite"), comColuna);
        QCOMPARE(r[0].indexOf("termino_limite"), comColuna ? coluna + 1 : -1);
        if (comColuna) QCOMPARE(r[1].value(coluna + 1), terminoLimite);
        // What calcular computes for the same sentence.
        if (erro.isEmpty()) {
            const Execucao calculo = Rodar({"calcular", pena, "--inicio", "01/01/2001", "--formato", "json"});
            QCOMPARE(calculo.status, 0);
            QCOMPARE(QJsonDocument::fromJson(calculo.saida).object()["termino"].toObject()["texto"].toString(),
                     termino);
        }

        // In JSON, the key beside termino: a date or null.
        const Execucao j = Rodar({"lote", Arquivo("longa.csv"), "--formato", "json"});
        QCOMPARE(j.status, e.status);
        const QJsonObject o = QJsonDocument::fromJson(j.saida).array()[0].toObject();
        const QStringList chaves = o.keys();
        QCOMPARE(chaves.contains("termino_limite"), comColuna);
        if (comColuna) {
            const QJsonValue v = o["termino_limite"];
            if (terminoLimite.isEmpty())
                QVERIFY(v.isNull());
            else
                QCOMPARE(v.toObject()["texto"].toString(), terminoLimite);
        }
    }

    // The end by the limit is counted as the plan counts it, and the whole
    // sentence as calcular: with the interruption and the remitted days, the
    // same dates as condenacoes and calcular give for the same data; the
    // column read back from an output is computed again, not passed through.
    void termino_limite_como_o_plano() {
        Gravar(Arquivo("limite.csv"),
               "nome;pena;inicio;interrupcao;remidos;limite;termino_limite\r\n"
               "Ana;35a;01/01/2001;1m5d;10;30;01/01/1900\r\n"
               "Bia;41a2m;15/03/2010;;;40;\r\n");
        const Execucao e = Rodar({"lote", Arquivo("limite.csv")});
        QCOMPARE(e.status, 0);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].count("termino_limite"), 1);
        const qsizetype termino = r[0].indexOf("termino");
        QCOMPARE(r[0].indexOf("termino_limite"), termino + 1);
        struct Linha {
            QStringList calcular, condenacoes;
        };
        const Linha linhas[] = {
            {{"35a", "--inicio", "01/01/2001", "--interrupcao", "1m5d", "--remidos", "10"},
             {"--pena", "35a:1/6", "--inicio", "01/01/2001", "--interrupcao", "1m5d", "--remidos", "10", "--limite",
              "30"}},
            {{"41a2m", "--inicio", "15/03/2010"}, {"--pena", "41a2m:1/6", "--inicio", "15/03/2010", "--limite", "40"}},
        };
        for (int i = 0; i < 2; ++i) {
            const Execucao c = Rodar(QStringList{"calcular"} + linhas[i].calcular + QStringList{"--formato", "json"});
            QCOMPARE(r[i + 1].value(termino),
                     QJsonDocument::fromJson(c.saida).object()["termino"].toObject()["texto"].toString());
            const Execucao p =
                Rodar(QStringList{"condenacoes"} + linhas[i].condenacoes + QStringList{"--formato", "json"});
            const QJsonObject plano = QJsonDocument::fromJson(p.saida).object();
            QCOMPARE(r[i + 1].value(termino + 1), plano["termino"].toObject()["texto"].toString());
            QCOMPARE(r[i + 1].value(termino), plano["termino_pena"].toObject()["texto"].toString());
        }
        QCOMPARE(r[1].value(termino + 1), QString("26/01/2031"));
    }

    // ---- the batch row by row, as values ----

    void lote_em_json_com_valores() {
        const Execucao csv = Rodar({"lote", kPlanilha});
        const Execucao e = Rodar({"lote", kPlanilha, "--formato", "json"});
        QCOMPARE(e.status, 1);
        const QList<QStringList> linhas = Registros(csv.saida);
        const QJsonArray json = QJsonDocument::fromJson(e.saida).array();
        QCOMPARE(json.size(), linhas.size() - 1);
        const QStringList cabecalho = linhas[0];
        const qsizetype primeiraCalculada = cabecalho.indexOf("termino");
        QVERIFY(primeiraCalculada > 0);
        for (qsizetype i = 0; i < json.size(); ++i) {
            const QJsonObject o = json[i].toObject();
            const QStringList& r = linhas[i + 1];
            QCOMPARE(o.size(), cabecalho.size());
            for (qsizetype c = 0; c < primeiraCalculada; ++c) {
                // JSON is no spreadsheet: the cells go out as they came.
                QString celula = r[c];
                if (celula.startsWith('\'')) celula.remove(0, 1);
                QCOMPARE(o[cabecalho[c]].toString(), celula);
            }
            for (qsizetype c = primeiraCalculada; c + 1 < cabecalho.size(); ++c) {
                const QString problema = ConfereValor(o[cabecalho[c]], r[c]);
                QVERIFY2(problema.isEmpty(), qPrintable(QString::number(i) + " " + cabecalho[c] + ": " + problema));
            }
            QCOMPARE(o["erro"].isNull(), r.last().isEmpty());
        }
        // The blank row, in its place: nothing computed, no error.
        const QJsonObject branca = json[9].toObject();
        QCOMPARE(branca["Nome"].toString(), QString());
        QVERIFY(branca["termino"].isNull() && branca["tempo_1_6"].isNull() && branca["erro"].isNull());
        // Past year 9999: the terms stand, the dates are null.
        const QJsonObject alem = json[7].toObject();
        QCOMPARE(alem["tempo_livre"].toObject()["anos"].toInt(), 1);
        QCOMPARE(alem["tempo_livre"].toObject()["meses"].toInt(), 6);
        QVERIFY(alem["data_livre"].isNull());
        QCOMPARE(alem["data_1_2"].toObject()["iso"].toString(), QString("9999-06-30"));
    }

    void formato_pela_extensao() {
        const Execucao e = Rodar({"lote", kPlanilha, "--saida", Arquivo("r.json")});
        QCOMPARE(e.status, 1);
        QJsonParseError erro;
        QJsonDocument::fromJson(Ler(Arquivo("r.json")), &erro);
        QCOMPARE(erro.error, QJsonParseError::NoError);
        // Named, the format wins over the extension.
        QCOMPARE(Rodar({"lote", kPlanilha, "--saida", Arquivo("r2.json"), "--formato", "csv"}).status, 1);
        QVERIFY(Ler(Arquivo("r2.json")).startsWith("\xEF\xBB\xBFNome;"));
        const Execucao tela = Rodar({"lote", kPlanilha, "--formato", "xlsx"});
        QCOMPARE(tela.status, 2);
        QVERIFY(QString::fromUtf8(tela.erros).contains("--formato xlsx precisa de --saida"));
        QVERIFY(tela.saida.isEmpty());
    }

    // ---- the header of a workbook written ----

    void cabecalho_do_xlsx_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QStringList>("opcoes");
        QTest::newRow("CSV, cada linha um caso") << kPlanilha << QStringList{};
        QTest::newRow("CSV, agrupado") << kRol << QStringList{"--agrupar", "processo"};
        QTest::newRow(".xlsx, cada linha um caso") << QStringLiteral(PASTA_TESTE "/roster_libreoffice.xlsx")
                                                   << QStringList{};
        QTest::newRow(".ods, cada linha um caso") << QStringLiteral(PASTA_TESTE "/roster_libreoffice.ods")
                                                  << QStringList{};
    }

    // Every column of the header named, the input's as the CSV of the same
    // run names them, read back through the program's own reader.
    void cabecalho_do_xlsx() {
        QFETCH(QString, entrada);
        QFETCH(QStringList, opcoes);
        const QString csv = Arquivo("cabecalho.csv"), xlsx = Arquivo("cabecalho.xlsx");
        QVERIFY(Rodar(QStringList{"lote", entrada, "--saida", csv} + opcoes).status != 2);
        QVERIFY(Rodar(QStringList{"lote", entrada, "--saida", xlsx} + opcoes).status != 2);
        const QStringList esperado = Registros(Ler(csv)).value(0);
        QVERIFY(esperado.size() > 14);
        std::string erro;
        const auto leitor = planilhas::AbrirPlanilha(xlsx.toStdString(), "", erro);
        QVERIFY2(leitor, erro.c_str());
        QStringList nomes;
        for (const std::string& n : leitor->Cabecalho()) nomes << Q(n);
        QCOMPARE(nomes, esperado);
    }

    // The same header as a spreadsheet shows it, when LibreOffice is there.
    void cabecalho_do_xlsx_no_libreoffice() {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty()) QSKIP("LibreOffice não está instalado");
        QTemporaryDir lo;
        QVERIFY(Rodar({"lote", kRol, "--agrupar", "processo", "--saida", lo.filePath("rol.xlsx")}).status != 2);
        QProcess p;
        p.setWorkingDirectory(lo.path());
        p.start(soffice, {"-env:UserInstallation=file://" + lo.filePath("perfil"), "--headless", "--convert-to",
                          "csv:Text - txt - csv (StarCalc):59,34,76,1", "rol.xlsx"});
        QVERIFY(p.waitForFinished(180000));
        QVERIFY2(QFile::exists(lo.filePath("rol.csv")), p.readAllStandardError().constData());
        // A row of text cells, each quoted.
        QCOMPARE(QString::fromUtf8(Ler(lo.filePath("rol.csv"))).remove('\r').section('\n', 0, 0),
                 "\"" + casos.value(0).join("\";\"") + "\"");
    }

    // ---- a CSV a spreadsheet's import dialog reads back ----

    void aspas_para_o_dialogo_data() {
        QTest::addColumn<QByteArray>("planilha");
        QTest::newRow("ponto e vírgula") << QByteArray(
            "nome;pena;inicio;obs\r\n"
            "\"Silva, J.\";8a5m20d;01/01/2001;\"a;b\ttab\"\r\n"
            "Souza;1a;01/01/2001;\"diz \"\"oi\"\"\"\r\n");
        QTest::newRow("vírgula") << QByteArray(
            "nome,pena,inicio,obs\r\n"
            "\"Silva, J.\",8a5m20d,01/01/2001,a;b\r\n"
            "Souza,1a,01/01/2001,\"tab\there\"\r\n");
    }
    void aspas_para_o_dialogo() {
        QFETCH(QByteArray, planilha);
        Gravar(Arquivo("dialogo.csv"), planilha);
        const Execucao e = Rodar({"lote", Arquivo("dialogo.csv")});
        QCOMPARE(e.status, 0);
        const QString separador = planilha.contains("nome;") ? ";" : ",";
        const QList<QStringList> nossa = Registros(e.saida, separador);
        const QList<QStringList> dialogo = Registros(e.saida, ",;\t");
        QCOMPARE(nossa.size(), 3);
        // Split on everything at once, the columns still line up.
        QCOMPARE(dialogo, nossa);
        QCOMPARE(nossa[1][0], QString("Silva, J."));
        QCOMPARE(nossa[1][nossa[0].indexOf("tempo_1_6")], QString("1 a, 4 m, 28 d"));
    }

    // ---- what a spreadsheet leaves in a CSV ----

    void anos_de_dois_algarismos() {
        Gravar(Arquivo("anos.csv"),
               "pena;inicio\r\n"
               "1a;01/01/01\r\n"
               "1a;15/03/95\r\n"
               "1a;31/12/29\r\n"
               "1a;1/1/30\r\n"
               "1a;01/01/2001\r\n"
               "1a;29/02/01\r\n");
        const Execucao e = Rodar({"lote", Arquivo("anos.csv")});
        QCOMPARE(e.status, 1);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 7);
        const qsizetype termino = r[0].indexOf("termino");
        QCOMPARE(r[1][termino], QString("31/12/2001"));
        QCOMPARE(r[2][termino], QString("14/03/1996"));
        QCOMPARE(r[3][termino], QString("30/12/2030"));
        QCOMPARE(r[4][termino], QString("31/12/1930"));
        QCOMPARE(r[5][termino], QString("31/12/2001"));
        QCOMPARE(r[6].last(), QString("linha 7, coluna inicio: \"29/02/01\" não existe no calendário"));
        QVERIFY2(QString::fromUtf8(e.erros).startsWith(
                     "cronoprazometrizador: 4 data(s) com o ano em dois algarismos lida(s) como a planilha as lê"),
                 e.erros.constData());
        // One case typed on the command line is not a spreadsheet's guess.
        const Execucao calcular = Rodar({"calcular", "1a", "--inicio", "01/01/01"});
        QCOMPARE(calcular.status, 2);
        QVERIFY(QString::fromUtf8(calcular.erros).contains("não é uma data"));
    }

    // Every two-digit year against the spreadsheets' window, 1930 to 2029.
    void anos_de_dois_algarismos_todos() {
        using namespace std::chrono;
        for (int aa = 0; aa <= 99; ++aa) {
            const int ano = (aa + 70) % 100 + 1930;
            for (unsigned m : {1u, 2u, 12u}) {
                for (unsigned d : {1u, 28u, 29u, 31u}) {
                    char texto[16];
                    std::snprintf(texto, sizeof texto, "%02u/%02u/%02d", d, m, aa);
                    bool dois = false;
                    const auto lido = LerDataDePlanilha(texto, dois);
                    QVERIFY(dois);
                    const year_month_day esperado{year{ano}, month{m}, day{d}};
                    QCOMPARE(bool(lido), esperado.ok());
                    if (lido) QVERIFY(lido.valor == esperado);
                    // Four digits are read as they are, and say so.
                    std::snprintf(texto, sizeof texto, "%02u/%02u/%04d", d, m, ano);
                    const auto quatro = LerDataDePlanilha(texto, dois);
                    QVERIFY(!dois);
                    QCOMPARE(bool(quatro), esperado.ok());
                    if (quatro) QVERIFY(quatro.valor == esperado);
                }
            }
        }
        bool dois = true;
        QVERIFY(!LerDataDePlanilha("01/01/1", dois));
        QVERIFY(!LerDataDePlanilha("01/01/001", dois));
        QVERIFY(!LerDataDePlanilha("001/01/01", dois));
        QVERIFY(LerDataDePlanilha("2001-01-01", dois) && !dois);
    }

    void linha_em_branco_mantida() {
        Gravar(Arquivo("branca.csv"), "processo;pena;inicio\r\nA;1a;01/01/2001\r\n;;\r\n\r\nB;8x;01/01/2001\r\n");
        const Execucao e = Rodar({"lote", Arquivo("branca.csv")});
        QCOMPARE(e.status, 1);
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 5);
        QCOMPARE(r[1][0], QString("A"));
        QCOMPARE(r[2], QStringList(r[0].size(), QString()));
        QCOMPARE(r[3], QStringList(r[0].size(), QString()));
        // The row numbers are the sheet's: the blank rows count.
        QCOMPARE(r[4].last(), QString("linha 5, coluna pena: \"8x\" não é um tempo; escreva por exemplo 8a5m20d"));
        QCOMPARE(QString::fromUtf8(e.erros),
                 QString("cronoprazometrizador: 1 de 2 linha(s) com erro; veja a coluna erro\n"));
    }

    void fracao_que_virou_data_data() {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("fracao");  // empty: read as a fraction
        QTest::newRow("dia e mês") << "02/05"
                                   << "2/5";
        QTest::newRow("com o ano") << "02/05/2026"
                                   << "2/5";
        QTest::newRow("com o ano em dois algarismos") << "02/05/26"
                                                      << "2/5";
        QTest::newRow("mês com zero") << "12/05"
                                      << "12/5";
        QTest::newRow("fração como se digita") << "2/5"
                                               << "";
        QTest::newRow("dois algarismos sem zero") << "10/12"
                                                  << "";
    }
    void fracao_que_virou_data() {
        QFETCH(QString, celula);
        QFETCH(QString, fracao);
        const QString mensagem = "\"" + celula + "\" parece uma data: a planilha transformou a fração " + fracao +
                                 " em data; formate a coluna como texto e digite a fração de novo";
        // Row by row, in the free fraction.
        Gravar(Arquivo("fracao.csv"), "pena;inicio;fracao\r\n3a;01/01/2001;" + celula.toUtf8() + "\r\n");
        const Execucao e = Rodar({"lote", Arquivo("fracao.csv")});
        const QList<QStringList> r = Registros(e.saida);
        QCOMPARE(r.size(), 2);
        if (fracao.isEmpty()) {
            QCOMPARE(e.status, 0);
        } else {
            QCOMPARE(e.status, 1);
            QCOMPARE(r[1].last(), "linha 2, coluna fracao: " + mensagem);
        }
        // Gathered by case, in the progression and parole columns.
        if (fracao.isEmpty() || fracao == "12/5") return;
        Gravar(Arquivo("fracoes.csv"),
               "processo;pena;progressao;livramento;inicio\r\n"
               "1;3a;" +
                   celula.toUtf8() +
                   ";1/3;01/01/2001\r\n"
                   "2;3a;1/6;" +
                   celula.toUtf8() + ";01/01/2001\r\n");
        const Execucao g = Rodar({"lote", Arquivo("fracoes.csv"), "--agrupar", "processo"});
        QCOMPARE(g.status, 1);
        const QList<QStringList> c = Registros(g.saida);
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[1].last(), "linha 2, coluna progressao: " + mensagem);
        QCOMPARE(c[2].last(), "linha 3, coluna livramento: " + mensagem);
    }
};

QTEST_GUILESS_MAIN(TesteLote)
#include "tst_lote.moc"
