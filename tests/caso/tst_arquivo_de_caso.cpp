// The case file: every field of a plan written and read back unchanged, and
// a file that cannot be read refused with one message that names it, with
// nothing read.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "caso/ArquivoDeCaso.h"
#include "comum/tempo_qt.h"
#include "core/entrada.h"

using namespace crono;

namespace {

// A plan of n convictions that goes through every kind of field: sentences
// typed in days only, months only, at the display's limits; fractions as
// percentages, as N/D (unreduced too) and not chosen; parole by a fraction,
// barred and not chosen; descriptions with accents, quotes, line breaks and
// nothing; periods of both kinds, the data-base and the time served at it
// typed or not.
TCaso CasoDe(int n) {
    TCaso caso;
    // With one conviction the name and the process number stay empty, so empty text is covered for
    // both fields; every larger plan carries accents, quotes and a process number.
    caso.Nome = n == 1 ? "" : "José da Conceição \"Zé\" Müller";
    caso.Processo = n == 1 ? "" : "0001234-56.2020.8.26.0050";
    // Six sentences taken in turn by i % 6; T's three numbers are years, months and days, as the
    // test of the file's text shows ("0a 0m 30d" for T(0, 0, 30)), so the list holds days only,
    // months only, the display's upper bounds and a sentence of one year and one day.
    static const TTempo penas[] = {T(0, 0, 30), T(8, 4, 0), T(0, 7, 0), T(999, 12, 30), T(1, 0, 1), T(12, 0, 0)};
    for (int i = 0; i < n; ++i) {
        TCondenacao c;
        c.Pena = penas[i % 6];
        // The progression turns through a percentage, an unreduced 2/4, 1/6 and none by i % 4;
        // with three convictions only the first three kinds occur, and "not chosen" first appears
        // with the fourth conviction of the plan of thirty.
        switch (i % 4) {
            case 0:
                c.Progressao = FracaoDePorcentagem(40);
                break;
            case 1:
                c.Progressao = TFracaoEscolhida{TFracao{2, 4}, 0};
                break;
            case 2:
                c.Progressao = TFracaoEscolhida{TFracao{1, 6}, 0};
                break;
            case 3:
                break;  // not chosen
        }
        // Parole turns through a fraction of 1/3, barred and not chosen by i % 3, independently of
        // the progression's cycle.
        switch (i % 3) {
            case 0:
                c.Livramento = {TTipoDeLivramento::Fracao, TFracaoEscolhida{TFracao{1, 3}, 0}};
                break;
            case 1:
                c.Livramento = {TTipoDeLivramento::Vedado, {}};
                break;
            case 2:
                c.Livramento = {TTipoDeLivramento::NaoEscolhido, {}};
                break;
        }
        // Overrides the cycle above at i = 2, 7, 12…: the third conviction gets parole by a
        // percentage instead of "not chosen", so the plan of three holds every kind of parole.
        if (i % 5 == 2) c.Livramento = {TTipoDeLivramento::Fracao, FracaoDePorcentagem(55)};
        // Odd convictions get a two-line description with a backslash, quotes and a character
        // outside Latin-1; even ones an empty one.
        c.Descricao = i % 2 ? "roubo (art. 157, § 2º)\nsegunda linha \\ \"aspas\" ✓" : "";
        caso.Plano.Condenacoes.push_back(c);
    }
    TPlano& p = caso.Plano;
    // The plan of thirty starts in year 1, the lowest the reader accepts (year 0 is refused
    // below); every other size starts on a leap day.
    p.DataInicio = n == 30 ? D(1, 1, 1) : D(29, 2, 2020);
    // Only plans of more than one conviction carry execution data, so CasoDe(1) leaves every
    // execution field at its default. Detraction 99999 and remidos 9999 sit one under the values
    // the refused-file table rejects (100000 and 10000).
    if (n > 1) {
        p.Detracao = 99999;
        // A period of a single day, and two periods not in date order, to show the order is kept
        // as given.
        p.PeriodosDeDetracao = {{D(1, 1, 2019), D(31, 1, 2019)}, {D(10, 10, 2018), D(10, 10, 2018)}};
        p.Interrupcao = T(999, 99, 99);
        p.PeriodosDeInterrupcao = {{D(1, 1, 9999), D(31, 12, 9999)}};
        p.Remidos = 9999;
        p.Ordem = TOrdemDeDesconto::Proporcional;
        p.DataBase = D(31, 12, 2021);
        p.CumpridaNaDataBase = T(1, 2, 3);
    }
    // The execution over time: every kind of remission row (a course with
    // and without a level concluded, an exam, a quantity at its limit and a
    // zero), faults with and without regression and revocation, each limit.
    if (n == 3) {
        // Only the plan of three sets the execution over time: a non-default starting regime,
        // every remission type with and without a level, and quantities of 0 and 99999.
        p.RegimeInicial = TRegime::Semiaberto;
        p.Remicoes = {{TTipoDeRemicao::Trabalho, 100, D(1, 6, 2021), TNivel::Nenhum},
                      {TTipoDeRemicao::Estudo, 250, D(31, 12, 2021), TNivel::Medio},
                      {TTipoDeRemicao::Estudo, 99999, D(1, 1, 2022), TNivel::Nenhum},
                      {TTipoDeRemicao::Exame, 0, D(29, 2, 2024), TNivel::Fundamental},
                      {TTipoDeRemicao::Leitura, 2, D(1, 1, 2021), TNivel::Nenhum},
                      {TTipoDeRemicao::Remidos, 0, D(1, 1, 2020), TNivel::Nenhum}};
        // One fault with nothing revoked and a regression, one with 12 days revoked and none,
        // which the writer shows as a null regression.
        p.Faltas = {{D(1, 3, 2021), 0, TRegime::Fechado}, {D(1, 6, 2022), 12, std::nullopt}};
        // Plans of one and two keep the limit not chosen; versao_gravada relies on CasoDe(2)
        // having nothing of the execution over time.
        p.Limite = TLimite::Trinta;
    } else if (n == 30) {
        p.RegimeInicial = TRegime::Aberto;
        p.Faltas = {{D(31, 12, 9999), 99999, TRegime::Semiaberto}};
        p.Limite = TLimite::Nenhum;
    }
    return caso;
}

}  // namespace

namespace crono {
// What QCOMPARE shows when two cases differ: each as the file writes it.
// A field the file leaves out still makes them differ; it is then the one
// the two texts do not show.
char* toString(const TCaso& caso) {
    // QTest frees the text toString returns with delete[], so it must be a fresh copy made by
    // qstrdup.
    return qstrdup(CasoEmJson(caso).constData());
}
}  // namespace crono

namespace {

// The smallest file a person could write by hand: only what has no default.
QJsonObject Minimo() {
    // Only the format, the version, one conviction with a sentence and a progression, and a start
    // date; the date is written day first, a form the reader takes beside the ISO dates the writer
    // uses.
    return QJsonObject{{"formato", FORMATO_DO_CASO},
                       {"versao", VERSAO_DO_CASO},
                       {"condenacoes", QJsonArray{QJsonObject{{"pena", "8a"}, {"progressao", "1/6"}}}},
                       {"execucao", QJsonObject{{"inicio", "01/01/2020"}}}};
}

QByteArray Json(const QJsonObject& o) {
    // Compact output, unlike the indented text CasoEmJson writes, so the reader is not tied to one
    // layout.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The minimal file with one value of its first conviction or of its
// execution data replaced.
QByteArray ComCondenacao(const char* chave, const QJsonValue& valor) {
    QJsonObject o = Minimo();
    // QJsonObject and QJsonArray hand out copies, so the nested conviction is taken out, changed
    // and put back level by level.
    QJsonArray cs = o["condenacoes"].toArray();
    QJsonObject c = cs[0].toObject();
    c[chave] = valor;
    cs[0] = c;
    o["condenacoes"] = cs;
    return Json(o);
}
// Same as ComCondenacao for the execution object; the row "sem início" passes Undefined here and
// expects the key to be reported missing.
QByteArray ComExecucao(const char* chave, const QJsonValue& valor) {
    QJsonObject o = Minimo();
    QJsonObject e = o["execucao"].toObject();
    e[chave] = valor;
    o["execucao"] = e;
    return Json(o);
}

// Turns the core readers' std::string messages into QString so they can be joined to the expected
// texts and compared.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

class TesteArquivoDeCaso : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    void Gravar(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        // Truncate, because the refused-file rows all write to the same name and a shorter file
        // must not keep the tail of a longer one.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A short write would leave the reader a truncated file and give the wrong refusal.
        QCOMPARE(f.write(bytes), bytes.size());
    }

private slots:
    // Every test that writes a file needs the directory; without it they would fail for a reason
    // unrelated to the case file.
    void initTestCase() { QVERIFY(m_pasta.isValid()); }

    void gravado_e_lido_de_volta_data() {
        QTest::addColumn<int>("condenacoes");
        // The three sizes take the three different branches of CasoDe: no execution data, the
        // execution over time, and year 1 with regime aberto.
        QTest::newRow("uma, sem dados da execução") << 1;
        QTest::newRow("três, com todos os dados, remições e faltas") << 3;
        QTest::newRow("trinta, desde o ano 1, regime aberto") << 30;
    }
    void gravado_e_lido_de_volta() {
        QFETCH(int, condenacoes);
        const TCaso caso = CasoDe(condenacoes);
        const QString caminho = Caminho(QStringLiteral("ida e volta %1.crono").arg(condenacoes));
        // SalvarCaso reports success with an empty message, failure with the text shown to the
        // person.
        QCOMPARE(SalvarCaso(caminho, caso), QString());
        const TCasoLido lido = LerCaso(caminho);
        QCOMPARE(lido.Erro, QString());
        // Checked before the dereference below: QVERIFY returns from the test when it fails.
        QVERIFY(lido.Caso);
        // The whole case at once: a field added to the plan is compared the day
        // it is added.
        QCOMPARE(*lido.Caso, caso);
        // What every page and the command line make of it is the same.
        const TResultadoDoPlano r = CalcularPlano(caso.Plano);
        // The result is computed from each plan and compared as the text the pages show, so a
        // field that reads back but changes the computation is caught here too.
        QCOMPARE(
            Q(TextoDoPlano(lido.Caso->Plano, CalcularPlano(lido.Caso->Plano), lido.Caso->Nome, lido.Caso->Processo)),
            Q(TextoDoPlano(caso.Plano, r, caso.Nome, caso.Processo)));
        // Written again, the same bytes: nothing drifts from one save to the next.
        QCOMPARE(CasoEmJson(*lido.Caso), CasoEmJson(caso));
    }

    // The file is text a person can read: UTF-8, the format named, a
    // sentence in days kept in days.
    void o_arquivo_por_dentro() {
        // The plan of three: its first conviction is 30 days with 40 %, its second 2/4 and parole
        // barred, and it starts on 29 February 2020, which gives each text checked below.
        TCaso caso = CasoDe(3);
        const QByteArray json = CasoEmJson(caso);
        // The writer puts ": " between key and value, so these checks match its indented layout.
        QVERIFY(json.contains("\"formato\": \"cronoprazometrizador-caso\""));
        // Version 2 because this plan has the execution over time but no row kept as typed, which
        // would need version 3.
        QVERIFY(json.contains("\"versao\": 2"));
        QVERIFY(json.contains("\"pena\": \"0a 0m 30d\""));
        QVERIFY(json.contains("\"progressao\": \"40 %\""));
        QVERIFY(json.contains("\"progressao\": \"2/4\""));
        QVERIFY(json.contains("\"livramento\": \"vedado\""));
        QVERIFY(json.contains("\"inicio\": \"2020-02-29\""));
        // Non-ASCII text goes into the file as its UTF-8 bytes.
        QVERIFY(json.contains("José da Conceição"));  // not escaped as \u00e9
    }

    // The execution over time is written in the command line's words; a case
    // that uses none of it stays version 1, without its keys, so that a
    // program that reads only version 1 still opens it.
    void versao_gravada_data() {
        // The number picks which single field of the execution over time is set on CasoDe(2),
        // which has none of them; 0 changes nothing.
        QTest::addColumn<int>("mudanca");
        QTest::addColumn<int>("versao");
        QTest::newRow("nada da execução no tempo") << 0 << 1;
        QTest::newRow("só o regime inicial") << 1 << 2;
        QTest::newRow("só uma remição") << 2 << 2;
        QTest::newRow("só uma falta") << 3 << 2;
        QTest::newRow("só o limite") << 4 << 2;
        QTest::newRow("limite nenhum") << 5 << 2;
    }
    void versao_gravada() {
        QFETCH(int, mudanca);
        QFETCH(int, versao);
        // CasoDe(2) has execution data but nothing of the execution over time, so it starts at
        // version 1.
        TCaso caso = CasoDe(2);
        TPlano& p = caso.Plano;
        if (mudanca == 1) p.RegimeInicial = TRegime::Aberto;
        if (mudanca == 2) p.Remicoes = {{TTipoDeRemicao::Leitura, 1, D(1, 1, 2021), TNivel::Nenhum}};
        if (mudanca == 3) p.Faltas = {{D(1, 1, 2021), 0, std::nullopt}};
        if (mudanca == 4) p.Limite = TLimite::Quarenta;
        // A limit of "none" is a choice too, and needs version 2 as much as 30 or 40 do.
        if (mudanca == 5) p.Limite = TLimite::Nenhum;
        const QJsonObject raiz = QJsonDocument::fromJson(CasoEmJson(caso)).object();
        QCOMPARE(raiz["versao"].toInt(), versao);
        const QJsonObject e = raiz["execucao"].toObject();
        // The four keys are written all together or not at all, whichever one of them was set.
        for (const char* chave : {"regime_inicial", "remicoes", "faltas", "limite"})
            QCOMPARE(e.contains(chave), versao == 2);
        // Whatever version was chosen, the case reads back equal to what was written.
        QCOMPARE(*CasoDeJson(CasoEmJson(caso)).Caso, caso);
    }

    void execucao_no_tempo_por_dentro() {
        const QJsonObject e = QJsonDocument::fromJson(CasoEmJson(CasoDe(3))).object()["execucao"].toObject();
        QCOMPARE(e["regime_inicial"].toString(), QString("semiaberto"));
        QCOMPARE(e["limite"].toString(), QString("30"));
        const QJsonArray r = e["remicoes"].toArray();
        // A work row with no level writes no "nivel" key at all, while the study row after it with
        // no level writes null; whether the key is there depends on the type.
        QCOMPARE(r[0].toObject(), (QJsonObject{{"tipo", "trabalho"}, {"quantidade", 100}, {"data", "2021-06-01"}}));
        QCOMPARE(r[1].toObject(),
                 (QJsonObject{{"tipo", "estudo"}, {"quantidade", 250}, {"data", "2021-12-31"}, {"nivel", "medio"}}));
        QCOMPARE(r[2].toObject()["nivel"], QJsonValue(QJsonValue::Null));
        // An exam row writes no quantity: its hours come from the level.
        QCOMPARE(r[3].toObject(), (QJsonObject{{"tipo", "exame"}, {"data", "2024-02-29"}, {"nivel", "fundamental"}}));
        const QJsonArray f = e["faltas"].toArray();
        QCOMPARE(f[0].toObject(),
                 (QJsonObject{{"data", "2021-03-01"}, {"revogados", 0}, {"regressao", "fechado"}}));
        // A fault with no regression keeps the key, as null.
        QCOMPARE(f[1].toObject()["regressao"], QJsonValue(QJsonValue::Null));
        // A limit not chosen is written as such, never as a default.
        TCaso semLimite = CasoDe(3);
        semLimite.Plano.Limite = TLimite::NaoEscolhido;
        QCOMPARE(QJsonDocument::fromJson(CasoEmJson(semLimite)).object()["execucao"].toObject()["limite"],
                 QJsonValue(QJsonValue::Null));
    }

    // A file written by the program before the execution over time, byte
    // for byte: it reads, with fechado, no rows, no faults and no limit.
    void arquivo_da_versao_1() {
        // The exact bytes an earlier program wrote: keys in sorted order, four-space indents, and
        // no key of the execution over time.
        const QByteArray v1 = R"({
    "condenacoes": [
        {
            "descricao": "roubo",
            "livramento": "1/3",
            "pena": "8a 0m 0d",
            "progressao": "1/6"
        }
    ],
    "execucao": {
        "cumprida_na_data_base": null,
        "data_base": null,
        "desconto": "mais-alta",
        "detracao": 10,
        "inicio": "2020-01-01",
        "interrupcao": "0a 0m 0d",
        "periodos_de_detracao": [
        ],
        "periodos_de_interrupcao": [
        ],
        "remidos": 0
    },
    "formato": "cronoprazometrizador-caso",
    "nome": "",
    "processo": "",
    "versao": 1
}
)";
        // CasoDeJson reads from bytes with no file in between, so this test needs no temporary
        // file.
        const TCasoLido lido = CasoDeJson(v1);
        QCOMPARE(lido.Erro, QString());
        const TPlano& p = lido.Caso->Plano;
        QCOMPARE(p.Detracao, 10);
        QVERIFY(p.RegimeInicial == TRegime::Fechado);
        QVERIFY(p.Remicoes.empty() && p.Faltas.empty());
        // A version-1 file has no limit key; it reads as not chosen rather than as one of the
        // limits.
        QVERIFY(p.Limite == TLimite::NaoEscolhido);
        // Written back unchanged: still version 1, the same bytes.
        QCOMPARE(CasoEmJson(*lido.Caso), v1);
    }

    // What a file leaves out takes the window's defaults, so that a file
    // written before a field existed still reads.
    void o_que_falta_tem_o_padrao() {
        const TCasoLido lido = CasoDeJson(Json(Minimo()));
        QCOMPARE(lido.Erro, QString());
        QVERIFY(lido.Caso);
        const TPlano& p = lido.Caso->Plano;
        QCOMPARE(p.Condenacoes.size(), std::size_t{1});
        // "8a" alone is eight years, no months, no days.
        QCOMPARE(p.Condenacoes[0].Pena, T(8, 0, 0));
        QVERIFY(p.Condenacoes[0].Livramento.Tipo == TTipoDeLivramento::NaoEscolhido);
        // The day-first date of the minimal file reads as 1 January 2020.
        QCOMPARE(p.DataInicio, D(1, 1, 2020));
        QCOMPARE(p.Detracao, 0);
        QCOMPARE(p.Interrupcao, T(0, 0, 0));
        QVERIFY(p.PeriodosDeDetracao.empty() && p.PeriodosDeInterrupcao.empty());
        QVERIFY(p.Ordem == TOrdemDeDesconto::FracaoMaisAlta);
        QVERIFY(!p.DataBase && !p.CumpridaNaDataBase);
        QVERIFY(p.RegimeInicial == TRegime::Fechado);
        QVERIFY(p.Remicoes.empty() && p.Faltas.empty());
        QVERIFY(p.Limite == TLimite::NaoEscolhido);
        // A limit null is "not chosen" too; an estudo row needs no level.
        QVERIFY(CasoDeJson(ComExecucao("limite", QJsonValue::Null)).Caso->Plano.Limite == TLimite::NaoEscolhido);
        // The type is written "Estudo", capitalised, and the date day first; both are accepted,
        // and the missing level reads as Nenhum.
        const TCasoLido estudo = CasoDeJson(ComExecucao(
            "remicoes", QJsonArray{QJsonObject{{"tipo", "Estudo"}, {"quantidade", 12}, {"data", "01/02/2020"}}}));
        QCOMPARE(estudo.Erro, QString());
        QVERIFY(estudo.Caso->Plano.Remicoes.front() ==
                (TRemicao{TTipoDeRemicao::Estudo, 12, D(1, 2, 2020), TNivel::Nenhum}));
        QVERIFY(lido.Caso->Nome.empty() && lido.Caso->Processo.empty());
        // null is "not chosen" as much as absent is.
        QVERIFY(!CasoDeJson(ComCondenacao("progressao", QJsonValue::Null)).Caso->Plano.Condenacoes[0].Progressao);
        // A byte-order mark some editors put first.
        QVERIFY(CasoDeJson("\xEF\xBB\xBF" + Json(Minimo())).Caso);
    }

    void arquivos_recusados_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("motivo");
        // The full, valid text of the plan of three, cut or extended below to make broken files.
        const QByteArray bom = CasoEmJson(CasoDe(3));
        QTest::newRow("vazio") << QByteArray() << "o arquivo está vazio";
        QTest::newRow("truncado") << bom.left(bom.size() / 2) << "o arquivo termina no meio (está incompleto)";
        // Cut three bytes short, it is still reported as incomplete, not as invalid JSON.
        QTest::newRow("truncado no fim") << bom.left(bom.size() - 3) << "o arquivo termina no meio (está incompleto)";
        QTest::newRow("não é JSON") << QByteArray("pena 8a, progressão 1/6\n")
                                    << "não é um caso do Cronoprazometrizador: o texto não é JSON válido (erro perto "
                                       "do caractere 1)";
        // The byte that is not UTF-8 sits at offset 13 counting from zero; the message counts from
        // 1 and says byte 14.
        QTest::newRow("não é UTF-8") << QByteArray("{\"nome\": \"Jos\xE9\"}") << "o texto não está em UTF-8 (byte 14)";
        QTest::newRow("lixo depois do fim")
            << bom + "}"
            << "não é um caso do Cronoprazometrizador: o texto não é JSON válido (erro perto do caractere " +
                   QString::number(bom.size()) + ")";
        // A JSON list and an object without the format key are both refused with the same short
        // reason.
        QTest::newRow("uma lista") << QByteArray("[1, 2]") << "não é um caso do Cronoprazometrizador";
        QTest::newRow("outro JSON") << QByteArray("{\"nome\": \"x\"}") << "não é um caso do Cronoprazometrizador";
        QJsonObject o = Minimo();
        // Version 4 is one above the highest this reader takes, which the message names as 3.
        o["versao"] = 4;
        QTest::newRow("versão mais nova")
            << Json(o)
            << "foi gravado por uma versão mais nova do programa (formato 4; esta versão lê até o 3); abra-o com a "
               "versão que o gravou ou uma mais nova";
        // Rows kept as typed: only from version 3, only texts, and what the
        // window shows in a calendar or a list must read.
        const QJsonObject semData{{"texto", QJsonObject{{"tipo", "trabalho"}, {"quantidade", "90"}}}};
        o = QJsonDocument::fromJson(ComExecucao("remicoes", QJsonArray{semData})).object();
        o["versao"] = 2;
        QTest::newRow("linha digitada num arquivo da versão 2")
            << Json(o) << "remição 1: uma linha como foi digitada ({\"texto\": ...}) só existe a partir do formato 3";
        // Rows kept as typed are still read when the file opens; a bad date in one is refused with
        // the core reader's message.
        QTest::newRow("data digitada que não é data")
            << ComExecucao("remicoes",
                           QJsonArray{QJsonObject{{"texto", QJsonObject{{"tipo", "trabalho"}, {"data", "31/02/20"}}}}})
            << "remição 1, data: " + Q(LerData("31/02/20").erro);
        QTest::newRow("tipo digitado que não existe")
            << ComExecucao("remicoes", QJsonArray{QJsonObject{{"texto", QJsonObject{{"tipo", "pintura"}}}}})
            << "remição 1, tipo: " + Q(LerTipoDeRemicao("pintura").erro);
        QTest::newRow("regressão digitada ao aberto")
            << ComExecucao("faltas", QJsonArray{QJsonObject{{"texto", QJsonObject{{"regressao", "aberto"}}}}})
            << "falta grave 1, regressão: a regressão é ao semiaberto ou ao fechado";
        // Inside a typed row every field must be a string, even one that is a number when written
        // as a value.
        QTest::newRow("número numa linha digitada")
            << ComExecucao("faltas", QJsonArray{QJsonObject{{"texto", QJsonObject{{"revogados", 10}}}}})
            << "falta grave 1, revogados: espera-se um texto entre aspas, não um número";
        // A typed row holds only its "texto"; any value key beside it is refused as unknown.
        QTest::newRow("linha digitada com valores ao lado")
            << ComExecucao("faltas", QJsonArray{QJsonObject{{"texto", QJsonObject{}}, {"data", "2021-01-01"}}})
            << "falta grave 1: a chave \"data\" não é conhecida por esta versão do programa; o arquivo não é lido "
               "sem ela";
        // The execution's "texto" object refuses "inicio", which only exists as a value.
        QTest::newRow("campo digitado e valor juntos")
            << ComExecucao("texto", QJsonObject{{"inicio", "01/01/2020"}})
            << "dados da execução, texto: a chave \"inicio\" não é conhecida por esta versão do programa; o "
               "arquivo não é lido sem ela";
        // A typed data-base that does not read, and then the same field given again as a value.
        o = QJsonDocument::fromJson(ComExecucao("texto", QJsonObject{{"data_base", "31/02/2021"}})).object();
        {
            QJsonObject e = o["execucao"].toObject();
            e["data_base"] = "2021-02-28";
            o["execucao"] = e;
        }
        QTest::newRow("data-base digitada e em valor")
            << Json(o) << "data-base: está duas vezes, como valor e como texto digitado";
        // The duplicated data-base is still in o, yet the expected reason is the version's: the
        // version is checked before the rest of the file.
        o["versao"] = "1";
        QTest::newRow("versão em texto") << Json(o)
                                         << "a versão do formato não vale (espera-se um número inteiro a partir de 1)";
        o = Minimo();
        // "faltas" at the top level is unknown; it exists only inside the execution data.
        o["faltas"] = QJsonArray{};
        QTest::newRow("chave desconhecida")
            << Json(o)
            << "a chave \"faltas\" não é conhecida por esta versão do programa; o arquivo não é lido sem ela";
        o = Minimo();
        o.remove("condenacoes");
        QTest::newRow("sem condenações") << Json(o) << "condenações: falta";
        // A present but empty list of convictions has its own reason, apart from a missing one.
        o["condenacoes"] = QJsonArray{};
        QTest::newRow("lista vazia") << Json(o) << "condenações: não há nenhuma; um caso tem ao menos uma condenação";
        o = Minimo();
        o.remove("execucao");
        QTest::newRow("sem dados da execução") << Json(o) << "dados da execução: faltam";

        // The expected reasons are built from the same core readers the window uses, so the file's
        // messages cannot drift from theirs.
        QTest::newRow("pena de 1000 anos")
            << ComCondenacao("pena", "1000a") << "condenação 1, pena: " + Q(LerPena("1000a").erro);
        QTest::newRow("pena zero") << ComCondenacao("pena", "0a 0m 0d")
                                   << "condenação 1, pena: a pena não pode ser zero";
        QTest::newRow("pena em número") << ComCondenacao("pena", 8)
                                        << "condenação 1, pena: espera-se um texto entre aspas, não um número";
        QTest::newRow("progressão 1/0") << ComCondenacao("progressao", "1/0")
                                        << "condenação 1, progressão: " + Q(LerFracaoDoPlano("1/0").erro);
        QTest::newRow("livramento errado")
            << ComCondenacao("livramento", "metade") << "condenação 1, livramento: " + Q(LerLivramento("metade").erro);
        QTest::newRow("descrição em número")
            << ComCondenacao("descricao", 3)
            << "condenação 1, descrição: espera-se um texto entre aspas, não um número";
        QTest::newRow("chave desconhecida na condenação")
            << ComCondenacao("regime", "fechado")
            << "condenação 1: a chave \"regime\" não é conhecida por esta versão do programa; o arquivo não é lido "
               "sem ela";

        // Impossible dates are refused in both forms, day first and ISO.
        QTest::newRow("30/02") << ComExecucao("inicio", "30/02/2021")
                               << "início do cumprimento: " + Q(LerData("30/02/2021").erro);
        QTest::newRow("2021-02-30") << ComExecucao("inicio", "2021-02-30")
                                    << "início do cumprimento: " + Q(LerData("2021-02-30").erro);
        // Years 0 and 10000 lie outside the years the reader accepts.
        QTest::newRow("ano 0") << ComExecucao("inicio", "0000-12-31")
                               << "início do cumprimento: " + Q(LerData("0000-12-31").erro);
        QTest::newRow("ano 10000") << ComExecucao("inicio", "10000-01-01")
                                   << "início do cumprimento: " + Q(LerData("10000-01-01").erro);
        QTest::newRow("sem início") << ComExecucao("inicio", QJsonValue::Undefined) << "início do cumprimento: falta";
        // A number in the file goes through the same bounds as the typed text of that number.
        QTest::newRow("detração negativa") << ComExecucao("detracao", -1) << "detração: " + Q(LerDetracao("-1").erro);
        QTest::newRow("detração grande") << ComExecucao("detracao", 100000)
                                         << "detração: " + Q(LerDetracao("100000").erro);
        // A number with a fraction and a number given as text each get a reason of their own.
        QTest::newRow("detração fracionária")
            << ComExecucao("detracao", 1.5) << "detração: espera-se um número inteiro, não um número com fração";
        QTest::newRow("detração em texto")
            << ComExecucao("detracao", "10") << "detração: espera-se um número inteiro, não um texto";
        QTest::newRow("remidos grandes") << ComExecucao("remidos", 10000) << "remidos: " + Q(LerRemidos("10000").erro);
        QTest::newRow("interrupção de 1000 anos")
            << ComExecucao("interrupcao", "1000a") << "interrupção: " + Q(LerTempo("1000a", LIMITES_INTERRUPCAO).erro);
        // The first period is valid, so the reversed one is numbered 2; its dates are shown day
        // first, though the file writes them in ISO.
        QTest::newRow("período ao contrário")
            << ComExecucao("periodos_de_detracao",
                           QJsonArray{QJsonObject{{"inicio", "2020-01-01"}, {"fim", "2020-01-02"}},
                                      QJsonObject{{"inicio", "2020-03-01"}, {"fim", "2020-02-01"}}})
            << "período de detração 2: termina (01/02/2020) antes de começar (01/03/2020)";
        QTest::newRow("período sem fim") << ComExecucao("periodos_de_interrupcao",
                                                        QJsonArray{QJsonObject{{"inicio", "2020-01-01"}}})
                                         << "período de interrupção 1, fim: falta";
        QTest::newRow("período com data de 31/04")
            << ComExecucao("periodos_de_interrupcao",
                           QJsonArray{QJsonObject{{"inicio", "2020-04-31"}, {"fim", "2020-05-01"}}})
            << "período de interrupção 1, início: " + Q(LerData("2020-04-31").erro);
        QTest::newRow("desconto desconhecido") << ComExecucao("desconto", "o maior")
                                               << "desconto: \"o maior\" não vale; escreva mais-alta ou proporcional";
        QTest::newRow("data-base 30/02") << ComExecucao("data_base", "2021-02-30")
                                         << "data-base: " + Q(LerData("2021-02-30").erro);
        QTest::newRow("cumprida de 13 meses") << ComExecucao("cumprida_na_data_base", "13m")
                                              << "cumprida na data-base: " + Q(LerTempo("13m", LIMITES_PENA).erro);
        // A list key given an object names what was expected and what was found.
        QTest::newRow("execução em lista") << ComExecucao("periodos_de_detracao", QJsonObject{})
                                           << "período de detração: espera-se uma lista [...], não um objeto";

        QTest::newRow("regime desconhecido")
            << ComExecucao("regime_inicial", "domiciliar")
            << "regime inicial: \"domiciliar\" não vale; escreva fechado, semiaberto ou aberto";
        // A null starting regime is refused, unlike a null limit, which reads as not chosen.
        QTest::newRow("regime nulo") << ComExecucao("regime_inicial", QJsonValue::Null)
                                     << "regime inicial: espera-se um texto entre aspas, não null";
        // Puts a valid work row first, so the row under test is always numbered 2 in the message.
        const auto remicao = [](QJsonObject linha) {
            return ComExecucao("remicoes",
                               QJsonArray{QJsonObject{{"tipo", "trabalho"}, {"quantidade", 30}, {"data", "2020-06-01"}},
                                          linha});
        };
        const QJsonObject trabalho{{"tipo", "trabalho"}, {"quantidade", 90}, {"data", "2021-01-01"}};
        // Undefined removes the key; any other value sets it, so one template gives both "wrong
        // value" and "missing" rows.
        auto com = [](QJsonObject o, const char* chave, const QJsonValue& v) {
            if (v.isUndefined())
                o.remove(chave);
            else
                o[chave] = v;
            return o;
        };
        QTest::newRow("remições num objeto") << ComExecucao("remicoes", QJsonObject{})
                                             << "remições: espera-se uma lista [...], não um objeto";
        QTest::newRow("remição em texto")
            << ComExecucao("remicoes", QJsonArray{"trabalho"}) << "remição 1: espera-se um objeto {...}, não um texto";
        QTest::newRow("tipo desconhecido")
            << remicao(com(trabalho, "tipo", "esporte"))
            << "remição 2, tipo: \"esporte\" não vale; escreva trabalho, estudo, exame, leitura ou remidos";
        QTest::newRow("sem tipo") << remicao(com(trabalho, "tipo", QJsonValue::Undefined)) << "remição 2, tipo: falta";
        QTest::newRow("quantidade negativa")
            << remicao(com(trabalho, "quantidade", -3))
            << "remição 2, quantidade: \"-3\" não é um número de dias trabalhados; escreva um número de 0 a 99999";
        // The unit named in the message follows the type: days worked for work, hours for study.
        QTest::newRow("horas demais")
            << remicao(QJsonObject{{"tipo", "estudo"}, {"quantidade", 100000}, {"data", "2021-01-01"}})
            << "remição 2, quantidade: \"100000\" não é um número de horas de estudo; escreva um número de 0 a "
               "99999";
        QTest::newRow("quantidade fracionária")
            << remicao(com(trabalho, "quantidade", 2.5))
            << "remição 2, quantidade: espera-se um número inteiro, não um número com fração";
        QTest::newRow("quantidade em texto") << remicao(com(trabalho, "quantidade", "90"))
                                             << "remição 2, quantidade: espera-se um número inteiro, não um texto";
        QTest::newRow("sem quantidade")
            << remicao(com(trabalho, "quantidade", QJsonValue::Undefined)) << "remição 2, quantidade: falta";
        QTest::newRow("remição em 30/02") << remicao(com(trabalho, "data", "30/02/2021"))
                                          << "remição 2, data: " + Q(LerData("30/02/2021").erro);
        QTest::newRow("remição sem data")
            << remicao(com(trabalho, "data", QJsonValue::Undefined)) << "remição 2, data: falta";
        // A level on a work row is refused; only study and exam rows take one.
        QTest::newRow("nível no trabalho")
            << remicao(com(trabalho, "nivel", "medio")) << "remição 2, nível: só o estudo e o exame têm nível";
        QTest::newRow("nível desconhecido")
            << remicao(QJsonObject{{"tipo", "estudo"}, {"quantidade", 12}, {"data", "2021-01-01"}, {"nivel", "pós"}})
            << "remição 2, nível: \"pós\" não vale; escreva fundamental, medio ou superior";
        // An exam needs a level, and (next row) only fundamental or médio.
        QTest::newRow("exame sem nível") << remicao(QJsonObject{{"tipo", "exame"}, {"data", "2021-01-01"}})
                                         << "remição 2, nível: falta; o exame é de ensino fundamental ou médio";
        QTest::newRow("exame superior")
            << remicao(QJsonObject{{"tipo", "exame"}, {"data", "2021-01-01"}, {"nivel", "superior"}})
            << "remição 2, nível: o exame (ENCCEJA ou ENEM) é de ensino fundamental ou médio";
        // An exam takes no quantity at all, not even a plausible one.
        QTest::newRow("exame com quantidade")
            << remicao(QJsonObject{{"tipo", "exame"}, {"quantidade", 1200}, {"data", "2021-01-01"}, {"nivel", "medio"}})
            << "remição 2, quantidade: o exame não tem quantidade; conta as horas do nível em que foi aprovado";
        QTest::newRow("chave desconhecida na remição")
            << remicao(com(trabalho, "horas", 3))
            << "remição 2: a chave \"horas\" não é conhecida por esta versão do programa; o arquivo não é lido sem "
               "ela";

        const QJsonObject falta{{"data", "2021-03-01"}, {"revogados", 0}, {"regressao", "fechado"}};
        // Wraps a single fault in the list, so it is always numbered 1.
        auto faltas = [](const QJsonObject& f) { return ComExecucao("faltas", QJsonArray{f}); };
        QTest::newRow("falta em 30/02") << faltas(com(falta, "data", "2021-02-30"))
                                        << "falta grave 1, data: " + Q(LerData("2021-02-30").erro);
        QTest::newRow("falta sem data")
            << faltas(com(falta, "data", QJsonValue::Undefined)) << "falta grave 1, data: falta";
        QTest::newRow("revogados negativos")
            << faltas(com(falta, "revogados", -1))
            << "falta grave 1, revogados: \"-1\" não é um número de dias revogados; escreva um número de 0 a 99999";
        QTest::newRow("regressão ao aberto") << faltas(com(falta, "regressao", "aberto"))
                                             << "falta grave 1, regressão: a regressão é ao semiaberto ou ao fechado";
        QTest::newRow("regressão desconhecida")
            << faltas(com(falta, "regressao", "sim"))
            << "falta grave 1, regressão: \"sim\" não vale; escreva fechado, semiaberto ou aberto";
        // A boolean where a text is expected is named as a logical value.
        QTest::newRow("regressão lógica")
            << faltas(com(falta, "regressao", true))
            << "falta grave 1, regressão: espera-se um texto entre aspas, não um valor lógico";
        QTest::newRow("faltas num texto") << ComExecucao("faltas", "01/03/2021")
                                          << "faltas graves: espera-se uma lista [...], não um texto";

        // The limit accepts only the texts 30, 40 and nenhum, and a number 30 is refused as not a
        // text.
        QTest::newRow("limite de 50 anos") << ComExecucao("limite", "50")
                                           << "limite do art. 75: \"50\" não vale; escreva 30, 40 ou nenhum";
        QTest::newRow("limite em número") << ComExecucao("limite", 30)
                                          << "limite do art. 75: espera-se um texto entre aspas, não um número";
    }
    void arquivos_recusados() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, motivo);
        // Every row uses the same file name, so every message begins with "ruim.crono".
        const QString caminho = Caminho(QStringLiteral("ruim.crono"));
        Gravar(caminho, conteudo);
        const TCasoLido lido = LerCaso(caminho);
        QVERIFY(!lido.Caso);
        // The whole message is the file's name, the reason and a final full stop; no path appears.
        QCOMPARE(lido.Erro, "O caso \"ruim.crono\" não pôde ser aberto: " + motivo + ".");
        QVERIFY(!lido.Erro.contains('\n'));  // one message, one line
    }

    // A case is a document: a row left half-written or wrong is kept as it
    // was typed, in its place among the rows that read, in a file of
    // version 3; read back, the same texts, in the same place, with why it
    // does not count, and the rows around it as they were.
    void linhas_como_digitadas_data() {
        // Held as int and cast back, a type the QTest columns know.
        QTest::addColumn<int>("lista");  // TListaDoCaso
        QTest::addColumn<int>("posicao");
        // Each field as "key=text"; the text is everything after the first "=", so it may contain
        // "=" itself.
        QTest::addColumn<QStringList>("campos");  // "chave=texto"
        QTest::addColumn<QString>("motivo");
        const auto L = [](TListaDoCaso l) { return static_cast<int>(l); };
        // Position 1 of the convictions is named "condenação 2": positions count from 0, messages
        // from 1.
        QTest::newRow("pena de 13 meses")
            << L(TListaDoCaso::Condenacoes) << 1 << QStringList{"pena=8a 13m", "progressao=1/6"}
            << "condenação 2, pena: " + Q(LerPena("8a 13m").erro);
        QTest::newRow("progressão que não é fração")
            << L(TListaDoCaso::Condenacoes) << 3 << QStringList{"pena=5a", "progressao=2/", "descricao=furto"}
            << "condenação 4, progressão: " + Q(LerFracaoDoPlano("2/").erro);
        // A row with no fields at all is kept too, and is refused as blank.
        QTest::newRow("condenação em branco")
            << L(TListaDoCaso::Condenacoes) << 0 << QStringList{} << "condenação 1: está em branco";
        QTest::newRow("período de detração com uma data")
            << L(TListaDoCaso::Detracao) << 0 << QStringList{"inicio=01/02/2020"}
            << "período de detração 1, fim: falta";
        QTest::newRow("período de interrupção invertido")
            << L(TListaDoCaso::Interrupcao) << 1 << QStringList{"fim=01/02/2020", "inicio=10/02/2020"}
            << "período de interrupção 2: termina (01/02/2020) antes de começar (10/02/2020)";
        QTest::newRow("remição sem data") << L(TListaDoCaso::Remicoes) << 2
                                          << QStringList{"quantidade=90", "tipo=trabalho"} << "remição 3, data: falta";
        QTest::newRow("remição sem quantidade")
            << L(TListaDoCaso::Remicoes) << 5 << QStringList{"data=01/06/2021", "tipo=leitura"}
            << "remição 6, quantidade: falta";
        QTest::newRow("exame sem nível") << L(TListaDoCaso::Remicoes) << 1
                                         << QStringList{"data=01/06/2021", "tipo=exame"}
                                         << "remição 2, nível: falta; o exame é de ensino fundamental ou médio";
        QTest::newRow("falta sem data") << L(TListaDoCaso::Faltas) << 0
                                        << QStringList{"regressao=fechado", "revogados=10"}
                                        << "falta grave 1, data: falta";
        QTest::newRow("data-base que não existe")
            << L(TListaDoCaso::Execucao) << 0 << QStringList{"data_base=31/02/2021"}
            << "data-base: " + Q(LerData("31/02/2021").erro);
        // Both typed fields fail to read, but the reason given is the data-base's alone.
        QTest::newRow("data-base e pena cumprida")
            << L(TListaDoCaso::Execucao) << 0 << QStringList{"cumprida_na_data_base=3x", "data_base=1/13/2021"}
            << "data-base: " + Q(LerData("1/13/2021").erro);
    }
    void linhas_como_digitadas() {
        QFETCH(int, lista);
        QFETCH(int, posicao);
        QFETCH(QStringList, campos);
        QFETCH(QString, motivo);
        // The typed row is put among the real rows of the plan of three.
        TCaso caso = CasoDe(3);
        TLinhaDigitada d;
        d.Lista = static_cast<TListaDoCaso>(lista);
        d.Posicao = static_cast<std::size_t>(posicao);
        for (const QString& c : campos)
            d.Campos.emplace_back(c.section('=', 0, 0).toStdString(), c.section('=', 1).toStdString());
        // Without these resets the file would hold the data-base both as a value and as typed
        // text, which the reader refuses (the row "data-base digitada e em valor").
        if (d.Lista == TListaDoCaso::Execucao) {
            // A field that does not read leaves its value to the default.
            caso.Plano.DataBase.reset();
            caso.Plano.CumpridaNaDataBase.reset();
        }
        caso.Digitadas = {d};
        const QByteArray json = CasoEmJson(caso);
        const QJsonObject raiz = QJsonDocument::fromJson(json).object();
        // A single row kept as typed is enough to raise the file to version 3.
        QCOMPARE(raiz["versao"].toInt(), 3);
        QJsonObject textos;
        for (const QString& c : campos) textos[c.section('=', 0, 0)] = c.section('=', 1);
        const QJsonObject e = raiz["execucao"].toObject();
        // Indexed by the list's number, so this order must follow TListaDoCaso's.
        const char* chaves[] = {"condenacoes", "periodos_de_detracao", "periodos_de_interrupcao", "remicoes", "faltas"};
        // Typed fields of the execution data go into its "texto" object, and none of them is
        // written as a value as well.
        if (d.Lista == TListaDoCaso::Execucao) {
            QCOMPARE(e["texto"].toObject(), textos);
            for (auto i = textos.begin(); i != textos.end(); ++i) QVERIFY(!e.contains(i.key()));
        } else {
            // Convictions sit at the top of the file; every other list sits inside the execution
            // data.
            const QJsonArray linhas = (d.Lista == TListaDoCaso::Condenacoes ? raiz : e)[chaves[lista]].toArray();
            // At its place in the list the row is only {"texto": …}, with no values.
            QCOMPARE(linhas[posicao].toObject(), (QJsonObject{{"texto", textos}}));
        }

        const TCasoLido lido = CasoDeJson(json);
        QCOMPARE(lido.Erro, QString());
        QVERIFY(lido.Caso);
        // The rows around it read back as they were.
        QCOMPARE(lido.Caso->Plano, caso.Plano);
        QCOMPARE(lido.Caso->Nome, caso.Nome);
        QCOMPARE(lido.Caso->Digitadas.size(), std::size_t{1});
        const TLinhaDigitada& l = lido.Caso->Digitadas[0];
        QCOMPARE(static_cast<int>(l.Lista), lista);
        QCOMPARE(static_cast<int>(l.Posicao), posicao);
        // The fields by their keys, in whatever order.
        auto ordenados = [](std::vector<std::pair<std::string, std::string>> c) {
            std::sort(c.begin(), c.end());
            return c;
        };
        QVERIFY(ordenados(l.Campos) == ordenados(d.Campos));
        QCOMPARE(Q(l.Motivo), motivo);
        // The reason stored on the row and the reason for the whole case are the same text.
        QCOMPARE(Q(MotivoDoCasoIncompleto(*lido.Caso)), motivo);
        // Written again, the same bytes.
        QCOMPARE(CasoEmJson(*lido.Caso), json);
    }

    // Rows and fields kept as typed go in their places, however many, and
    // the first of them is what stops the case.
    void varias_linhas_como_digitadas() {
        // One conviction of 30 days and no execution data, so the typed rows are nearly all the
        // file holds.
        TCaso caso = CasoDe(1);
        auto digitada = [](TListaDoCaso l, std::size_t p, std::vector<std::pair<std::string, std::string>> c) {
            TLinhaDigitada d;
            d.Lista = l;
            d.Posicao = p;
            d.Campos = std::move(c);
            return d;
        };
        // The rows are given out of order; each goes by its list and position, not by its place in
        // this vector.
        caso.Digitadas = {digitada(TListaDoCaso::Faltas, 0, {{"revogados", "3"}}),
                          digitada(TListaDoCaso::Condenacoes, 2, {{"pena", "1a"}, {"progressao", "0"}}),
                          digitada(TListaDoCaso::Condenacoes, 0, {}),
                          digitada(TListaDoCaso::Remicoes, 7, {{"tipo", "estudo"}})};
        const QJsonObject raiz = QJsonDocument::fromJson(CasoEmJson(caso)).object();
        const QJsonArray condenacoes = raiz["condenacoes"].toArray();
        // Typed at 0, the real conviction at 1 (its sentence "0a 0m 30d"), typed at 2: three rows
        // where the plan has one.
        QCOMPARE(condenacoes.size(), 3);
        QCOMPARE(condenacoes[0].toObject(), (QJsonObject{{"texto", QJsonObject{}}}));
        QCOMPARE(condenacoes[1].toObject()["pena"].toString(), QString("0a 0m 30d"));
        QVERIFY(condenacoes[2].toObject().contains("texto"));
        // Remission rows and faults typed make the execution over time
        // written, as any row of them does.
        const QJsonObject e = raiz["execucao"].toObject();
        // A remission at position 7 with no real remission rows still lands as the only entry in
        // the list.
        QCOMPARE(e["remicoes"].toArray().size(), 1);
        QCOMPARE(e["faltas"].toArray().size(), 1);
        const TCasoLido lido = CasoDeJson(CasoEmJson(caso));
        QVERIFY(lido.Caso);
        QCOMPARE(lido.Caso->Plano.Condenacoes.size(), std::size_t{1});
        QCOMPARE(lido.Caso->Digitadas.size(), std::size_t{4});
        // Though the fault row comes first in the vector, the reason comes from conviction 1: rows
        // are taken in the window's order, the convictions first.
        QCOMPARE(Q(MotivoDoCasoIncompleto(*lido.Caso)), QString("condenação 1: está em branco"));
        // Their order as the window shows them.
        std::vector<int> ordem;
        // The callback gets a typed row, or null with the index of the real row; -1 marks a typed
        // one in the order checked.
        PercorrerLinhas(*lido.Caso, TListaDoCaso::Condenacoes, 1,
                        [&](const TLinhaDigitada* d, std::size_t i) { ordem.push_back(d ? -1 : static_cast<int>(i)); });
        QCOMPARE(ordem, (std::vector<int>{-1, 0, -1}));
        // No row typed: the lowest version that holds the case, as before.
        caso.Digitadas.clear();
        // Without typed rows and with nothing of the execution over time, the version falls back
        // to 1.
        QCOMPARE(QJsonDocument::fromJson(CasoEmJson(caso)).object()["versao"].toInt(), 1);
    }

    // A row written as typed that reads whole (a file written by hand) is
    // counted as its values.
    void linha_digitada_que_se_le() {
        QJsonObject o = Minimo();
        // Typed texts that all read: "8a 4m" and "40%" without a space.
        o["condenacoes"] = QJsonArray{QJsonObject{{"texto", QJsonObject{{"pena", "8a 4m"}, {"progressao", "40%"}}}}};
        o["execucao"] = QJsonObject{
            {"inicio", "01/01/2020"},
            {"texto", QJsonObject{{"detracao", "15"}}},
            {"faltas", QJsonArray{QJsonObject{{"texto", QJsonObject{{"data", "01/03/2021"}, {"revogados", "2"}}}}}}};
        const TCasoLido digitado = CasoDeJson(Json(o));
        QCOMPARE(digitado.Erro, QString());
        // A typed row that reads whole becomes plain values, so nothing is kept as typed.
        QVERIFY(digitado.Caso->Digitadas.empty());
        QCOMPARE(digitado.Caso->Plano.Condenacoes[0].Pena, T(8, 4, 0));
        QCOMPARE(digitado.Caso->Plano.Detracao, 15);
        // A typed fault with no regression field reads with no regression.
        QVERIFY((digitado.Caso->Plano.Faltas == std::vector<TFalta>{{D(1, 3, 2021), 2, std::nullopt}}));
        QCOMPARE(MotivoDoCasoIncompleto(*digitado.Caso), std::string());
    }

    void arquivos_que_nao_se_abrem() {
        // Each message names the file alone, not the temporary folder's path.
        QCOMPARE(LerCaso(Caminho("não existe.crono")).Erro,
                 QString("O caso \"não existe.crono\" não pôde ser aberto: o arquivo não existe."));
        QVERIFY(QDir(m_pasta.path()).mkpath("pasta.crono"));
        QCOMPARE(LerCaso(Caminho("pasta.crono")).Erro,
                 QString("O caso \"pasta.crono\" não pôde ser aberto: é uma pasta, não um arquivo."));
        // Saving onto a folder and into a folder that does not exist each have their own reason.
        QCOMPARE(SalvarCaso(Caminho("pasta.crono"), CasoDe(1)),
                 QString("O caso não pôde ser salvo em \"pasta.crono\": é uma pasta."));
        QCOMPARE(SalvarCaso(Caminho("nenhuma/caso.crono"), CasoDe(1)),
                 QString("O caso não pôde ser salvo em \"caso.crono\": a pasta não existe."));
    }

    // Saving over a case replaces it whole and leaves nothing beside it; a
    // save that fails leaves the old file as it was.
    void salvar_substitui_de_uma_vez() {
        // A folder of its own, so the list of files below sees only this test's.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("caso.crono");
        QCOMPARE(SalvarCaso(caminho, CasoDe(30)), QString());
        // The plan of one is written over the larger plan of thirty; the bytes read back must be
        // the smaller file alone, with nothing of the old one after it.
        QCOMPARE(SalvarCaso(caminho, CasoDe(1)), QString());
        // Hidden and system files are listed too, so a file left beside the case would show.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"caso.crono"});
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), CasoEmJson(CasoDe(1)));
        f.close();

        // A case the computation refuses (a total of 1000 years) is still the
        // person's input, and is kept as typed.
        TCaso milAnos = CasoDe(1);
        milAnos.Plano.Condenacoes.push_back(milAnos.Plano.Condenacoes[0]);
        // Two convictions of 500 years make 1000, which the computation refuses; the save must
        // still succeed and read back equal.
        milAnos.Plano.Condenacoes[0].Pena = milAnos.Plano.Condenacoes[1].Pena = T(500, 0, 0);
        QVERIFY(!CalcularPlano(milAnos.Plano).Erro.empty());
        QCOMPARE(SalvarCaso(caminho, milAnos), QString());
        QCOMPARE(*LerCaso(caminho).Caso, milAnos);
    }
};

// Runs the tests with no window system.
QTEST_GUILESS_MAIN(TesteArquivoDeCaso)
#include "tst_arquivo_de_caso.moc"
