// A case file of each version, as the program that wrote it left it, with
// the figures that program gave for it (versoes/README.md names the commits).
// Each is read with today's reader and counted with today's core, and every
// figure kept is held against today's: a figure that changes fails here
// unless it is listed below as a change meant, with both values.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <vector>

#include "caso/ArquivoDeCaso.h"
#include "core/entrada.h"
#include "core/plano.h"

using namespace crono;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Pasta() {
    return QStringLiteral(PASTA_VERSOES);
}

// Today's figures in the shape the command line writes them (cli/Valores.h):
// a term {"anos", "meses", "dias", "texto"}, a date {"iso", "texto"}, a
// fraction {"numerador", "denominador", "texto"}; a result without a value
// null, or {"situacao", "texto"} for the words that stand for it.

QJsonValue Tempo(const TTempo& t, const std::string& texto) {
    return QJsonObject{{"anos", t.Anos}, {"meses", t.Meses}, {"dias", t.Dias}, {"texto", Q(texto)}};
}

QJsonValue Data(std::chrono::year_month_day d) {
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return QJsonObject{{"iso", QString::fromLatin1(iso)}, {"texto", Q(TextoData(d, '/'))}};
}

QJsonValue Fracao(const TFracaoEscolhida& f) {
    return QJsonObject{{"numerador", f.Fracao.Numerador},
                       {"denominador", f.Fracao.Denominador},
                       {"texto", Q(TextoFracaoEscolhida(f))}};
}

// Every situation is named, so that a new one cannot pass for another.
QJsonValue SemValor(TSituacao s, const std::string& texto) {
    const char* nome = nullptr;
    switch (s) {
        case TSituacao::Calculado:
            return QJsonValue::Undefined;
        case TSituacao::SemValor:
            return QJsonValue::Null;
        case TSituacao::JaCumprido:
            nome = "ja_cumprido";
            break;
        case TSituacao::Vedado:
            nome = "vedado";
            break;
        case TSituacao::ForaDoCalendario:
            nome = "fora_do_calendario";
            break;
    }
    return QJsonObject{{"situacao", nome}, {"texto", Q(texto)}};
}

QJsonValue Termo(const TTermoDoPlano& t) {
    const QJsonValue s = SemValor(t.Situacao, TextoDoTermo(t));
    return s.isUndefined() ? Tempo(t.Tempo, TextoDoTermo(t)) : s;
}

QJsonValue DataDoPlano(const TDataDoPlano& d) {
    const QJsonValue s = SemValor(d.Situacao, TextoDaData(d));
    return s.isUndefined() ? Data(d.Data) : s;
}

QJsonValue PalavraOuNulo(const std::string& palavra) {
    return palavra.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(Q(palavra));
}

QJsonArray Condenacoes(const TPlano& p, const TResultadoDoPlano& r) {
    QJsonArray a;
    for (std::size_t i = 0; i < p.Condenacoes.size(); ++i) {
        const TCondenacao& c = p.Condenacoes[i];
        QJsonObject o{{"pena", Tempo(c.Pena, TextoDoTempo(c.Pena))},
                      {"progressao", c.Progressao ? Fracao(*c.Progressao) : QJsonValue(QJsonValue::Null)},
                      {"descricao", Q(c.Descricao)}};
        switch (c.Livramento.Tipo) {
            case TTipoDeLivramento::NaoEscolhido:
                o["livramento"] = QJsonValue::Null;
                break;
            case TTipoDeLivramento::Fracao:
                o["livramento"] = Fracao(c.Livramento.Fracao);
                break;
            case TTipoDeLivramento::Vedado:
                o["livramento"] = "vedado";
                break;
        }
        if (i < r.Condenacoes.size()) {
            const TResultadoDaCondenacao& rc = r.Condenacoes[i];
            o["tempo_progressao"] = Termo(rc.TempoProgressao);
            o["tempo_livramento"] = Termo(rc.TempoLivramento);
            o["remanescente"] = Termo(rc.Remanescente);
            o["tempo_proxima"] = Termo(rc.TempoProxima);
        }
        a.append(o);
    }
    return a;
}

void Execucao(const TPlano& p, const TResultadoDoPlano& r, QJsonObject& o) {
    QJsonArray cadeia;
    for (const TProgressaoDaCadeia& c : r.Cadeia)
        cadeia.append(QJsonObject{{"regime", Q(NomeDoRegime(c.Regime))},
                                  {"data_base", DataDoPlano(c.DataBase)},
                                  {"motivo", Q(TextoDoMotivo(c))},
                                  {"cumprida_na_base", Termo(c.CumpridaNaBase)},
                                  {"requisito", Termo(c.Requisito)},
                                  {"data", DataDoPlano(c.Data)},
                                  {"apos_limite", c.AposLimite}});
    o["progressoes"] = cadeia;

    QJsonArray linhas;
    for (std::size_t i = 0; i < p.Remicoes.size() && i < r.Remicoes.size(); ++i) {
        const TRemicao& x = p.Remicoes[i];
        const bool exame = x.Tipo == TTipoDeRemicao::Exame;
        linhas.append(QJsonObject{{"tipo", Q(PalavraDoTipoDeRemicao(x.Tipo))},
                                  {"quantidade", exame ? QJsonValue(QJsonValue::Null) : QJsonValue(x.Quantidade)},
                                  {"data", Data(x.Data)},
                                  {"nivel", PalavraOuNulo(PalavraDoNivel(x.Nivel))},
                                  {"dias", static_cast<qint64>(r.Remicoes[i].Dias)},
                                  {"acrescimo", static_cast<qint64>(r.Remicoes[i].Acrescimo)},
                                  {"texto", Q(TextoDaRemicao(x, r.Remicoes[i]))}});
    }
    o["remicao"] =
        QJsonObject{{"linhas", linhas}, {"remidos", p.Remidos}, {"total", static_cast<qint64>(r.RemicaoTotal)}};

    QJsonArray faltas;
    for (const TFalta& f : p.Faltas)
        faltas.append(QJsonObject{
            {"data", Data(f.Data)},
            {"revogados", f.Revogados},
            {"regressao", f.Regressao ? QJsonValue(Q(NomeDoRegime(*f.Regressao))) : QJsonValue(QJsonValue::Null)},
            {"texto", Q(TextoDaFalta(f))}});
    o["faltas"] = faltas;

    o["limite"] = QJsonObject{
        {"escolha", PalavraOuNulo(PalavraDoLimite(p.Limite))},
        {"anos", r.AnosDoLimite ? QJsonValue(r.AnosDoLimite) : QJsonValue(QJsonValue::Null)},
        {"data", r.LimiteAplicado ? DataDoPlano(r.Termino) : QJsonValue(QJsonValue::Null)}};
}

// What the command line gives for the case today, every figure it has ever
// written among them.
QJsonObject FigurasDeHoje(const TCaso& caso) {
    const TPlano& p = caso.Plano;
    const TResultadoDoPlano r = CalcularPlano(p);
    QJsonObject o{{"nome", Q(caso.Nome)}, {"processo", Q(caso.Processo)}, {"condenacoes", Condenacoes(p, r)}};
    const std::pair<const char*, const TTermoDoPlano*> termos[] = {
        {"pena_total", &r.PenaTotal},
        {"requisito_progressao", &r.RequisitoProgressao},
        {"a_cumprir_progressao", &r.ACumprirProgressao},
        {"remanescente", &r.Remanescente},
        {"requisito_proxima", &r.RequisitoProxima},
        {"requisito_livramento", &r.RequisitoLivramento},
        {"a_cumprir_livramento", &r.ACumprirLivramento},
    };
    for (const auto& [nome, termo] : termos) o[nome] = Termo(*termo);
    const std::pair<const char*, const TDataDoPlano*> datas[] = {
        {"data_progressao", &r.DataProgressao}, {"data_base_proxima", &r.DataBaseProxima},
        {"data_proxima", &r.DataProxima},       {"data_livramento", &r.DataLivramento},
        {"termino", &r.Termino},                {"termino_pena", &r.TerminoPena},
    };
    for (const auto& [nome, data] : datas) o[nome] = DataDoPlano(*data);
    Execucao(p, r, o);
    // The plan counted whole: no error, no date past the calendar, no limit
    // left to choose. The cases kept are all such plans.
    bool fora = false;
    for (const TLinhaDoResultado& l : LinhasDoResultado(r)) fora = fora || l.Valor == TEXTO_FORA_DO_CALENDARIO;
    o["erro"] = !r.Erro.empty()            ? QJsonValue(Q(r.Erro))
                : fora                     ? QJsonValue(TEXTO_FORA_DO_CALENDARIO)
                : r.LimiteNaoEscolhido     ? QJsonValue(TEXTO_ESCOLHA_O_LIMITE)
                                           : QJsonValue(QJsonValue::Null);
    return o;
}

// A figure that today's program gives differently from the one that wrote
// the file, on purpose: where it is, what the file's program gave, what is
// given now.
struct TMudanca {
    int Versao;
    const char* Onde;
    const char* Antes;
    const char* Hoje;
};
// Parole's "a cumprir" now takes off the remission declared by its date, as
// the date beside it always did; the case of versions 2 and 3 has such rows.
const std::vector<TMudanca> MUDANCAS = {
    {2, "a_cumprir_livramento.anos", "16", "15"},
    {2, "a_cumprir_livramento.meses", "0", "2"},
    {2, "a_cumprir_livramento.dias", "26", "7"},
    {2, "a_cumprir_livramento.texto", R"("16 a, 26 d")", R"("15 a, 2 m, 7 d")"},
    {3, "a_cumprir_livramento.anos", "16", "15"},
    {3, "a_cumprir_livramento.meses", "0", "2"},
    {3, "a_cumprir_livramento.dias", "26", "7"},
    {3, "a_cumprir_livramento.texto", R"("16 a, 26 d")", R"("15 a, 2 m, 7 d")"},
};

QString Compacto(const QJsonValue& v) {
    if (v.isObject()) return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray()) return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

struct Conferencia {
    explicit Conferencia(int versao) : Versao(versao) {}
    int Versao;
    int Figuras = 0;       // leaves held against today's
    QStringList Erros;     // "onde: o arquivo X, hoje Y"
    QSet<QString> Usadas;  // the listed changes met
};

// Every member of the kept figures against today's, down to the leaves. A
// member today's program does not give is a figure nobody checks: refused.
// Today's program may give more than the file's did.
void Conferir(const QString& onde, const QJsonValue& guardado, const QJsonValue& hoje, Conferencia& c) {
    if (guardado.isObject() && hoje.isObject()) {
        const QJsonObject g = guardado.toObject(), h = hoje.toObject();
        for (auto i = g.begin(); i != g.end(); ++i) {
            const QString aqui = onde.isEmpty() ? i.key() : onde + "." + i.key();
            if (!h.contains(i.key()))
                c.Erros << aqui + ": figura sem conferência";
            else
                Conferir(aqui, i.value(), h[i.key()], c);
        }
        return;
    }
    if (guardado.isArray() && hoje.isArray()) {
        const QJsonArray g = guardado.toArray(), h = hoje.toArray();
        if (g.size() != h.size())
            c.Erros << onde + ": " + QString::number(g.size()) + " itens no arquivo, " + QString::number(h.size()) +
                           " hoje";
        for (qsizetype i = 0; i < std::min(g.size(), h.size()); ++i)
            Conferir(onde + "[" + QString::number(i) + "]", g[i], h[i], c);
        return;
    }
    ++c.Figuras;
    if (guardado == hoje) return;
    for (const TMudanca& m : MUDANCAS)
        if (m.Versao == c.Versao && onde == QLatin1String(m.Onde)) {
            c.Usadas << onde;
            if (Compacto(guardado) == QString::fromUtf8(m.Antes) && Compacto(hoje) == QString::fromUtf8(m.Hoje))
                return;
        }
    c.Erros << onde + ": o arquivo " + Compacto(guardado) + ", hoje " + Compacto(hoje);
}

QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TesteVersoesDoCaso : public QObject {
    Q_OBJECT

private slots:
    void figuras_de_cada_versao_data() {
        QTest::addColumn<int>("versao");
        // One row per version the program has written: a version without its
        // file here fails below.
        for (int v = 1; v <= VERSAO_DO_CASO; ++v)
            QTest::newRow(qPrintable(QStringLiteral("versão %1").arg(v))) << v;
    }
    void figuras_de_cada_versao() {
        QFETCH(int, versao);
        const QString caminho = Pasta() + QStringLiteral("/v%1.crono").arg(versao);
        const TCasoLido lido = LerCaso(caminho);
        QCOMPARE(lido.Erro, QString());
        QVERIFY(lido.Caso);
        // The file is of the version it is kept as, as its program wrote it.
        const QJsonObject arquivo = QJsonDocument::fromJson(Conteudo(caminho)).object();
        QCOMPARE(arquivo["versao"].toInt(), versao);

        QJsonParseError erro{};
        const QJsonDocument figuras =
            QJsonDocument::fromJson(Conteudo(Pasta() + QStringLiteral("/v%1.json").arg(versao)), &erro);
        QCOMPARE(erro.error, QJsonParseError::NoError);
        QVERIFY(figuras.isObject());

        Conferencia c{versao};
        Conferir({}, figuras.object(), FigurasDeHoje(*lido.Caso), c);
        QVERIFY2(c.Erros.isEmpty(), qPrintable(c.Erros.join('\n')));
        // A rich case: the dates and terms of every result, not a handful.
        QVERIFY2(c.Figuras >= 100, qPrintable(QString::number(c.Figuras)));
        // A change listed for this version that no longer happens is taken
        // off the list.
        for (const TMudanca& m : MUDANCAS)
            if (m.Versao == versao) QVERIFY2(c.Usadas.contains(QLatin1String(m.Onde)), m.Onde);

        // Written again, the case keeps the version it needs and reads back
        // the same.
        const QByteArray json = CasoEmJson(*lido.Caso);
        QCOMPARE(QJsonDocument::fromJson(json).object()["versao"].toInt(), versao);
        QCOMPARE(*CasoDeJson(json).Caso, *lido.Caso);
    }

    // The comparison itself: a figure changed in the kept file, a member
    // nobody checks and an item missing are each caught, with where.
    void a_conferencia_acusa() {
        const TCaso caso = *LerCaso(Pasta() + "/v2.crono").Caso;
        const QJsonObject hoje = FigurasDeHoje(caso);

        auto erros = [&](const QJsonObject& guardado) {
            Conferencia c{2};
            Conferir({}, guardado, hoje, c);
            return c.Erros;
        };
        QCOMPARE(erros(hoje), QStringList());

        QJsonObject outro = hoje;
        QJsonObject termino = outro["termino"].toObject();
        termino["iso"] = "2049-01-01";
        outro["termino"] = termino;
        QCOMPARE(erros(outro), QStringList{"termino.iso: o arquivo \"2049-01-01\", hoje " +
                                           Compacto(hoje["termino"].toObject()["iso"])});

        outro = hoje;
        outro["figura_nova"] = 1;
        QCOMPARE(erros(outro), QStringList{"figura_nova: figura sem conferência"});

        outro = hoje;
        QJsonArray cadeia = outro["progressoes"].toArray();
        QVERIFY(cadeia.size() >= 2);
        cadeia.removeLast();
        outro["progressoes"] = cadeia;
        QCOMPARE(erros(outro).value(0), "progressoes: " + QString::number(cadeia.size()) + " itens no arquivo, " +
                                            QString::number(cadeia.size() + 1) + " hoje");
    }
};

QTEST_GUILESS_MAIN(TesteVersoesDoCaso)
#include "tst_versoes_do_caso.moc"
