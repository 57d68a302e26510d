#include "caso/ArquivoDeCaso.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/entrada.h"
#include "plataforma/Sistema.h"

namespace crono {
namespace {

using std::chrono::year_month_day;

// A case is a few kilobytes; anything far larger is not one, and is not
// read whole into memory to find that out.
constexpr qint64 MAXIMO_DO_ARQUIVO = 16 * 1024 * 1024;

// ---- Writing ----

// Every part written, so that "30d" stays thirty days and never reads as a
// month.
QString TempoNoArquivo(const TTempo& t) {
    return QStringLiteral("%1a %2m %3d").arg(t.Anos).arg(t.Meses).arg(t.Dias);
}

QString DataNoArquivo(year_month_day d) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return QString::fromLatin1(texto);
}

QJsonValue TextoNoArquivo(const std::string& s) {
    return QString::fromStdString(s);
}

QJsonArray PeriodosNoArquivo(const std::vector<TPeriodoDeDatas>& periodos) {
    QJsonArray a;
    for (const TPeriodoDeDatas& p : periodos)
        a.append(QJsonObject{{"inicio", DataNoArquivo(p.Inicio)}, {"fim", DataNoArquivo(p.Fim)}});
    return a;
}

QJsonArray RemicoesNoArquivo(const std::vector<TRemicao>& remicoes) {
    QJsonArray a;
    for (const TRemicao& x : remicoes) {
        QJsonObject o{{"tipo", QString::fromStdString(PalavraDoTipoDeRemicao(x.Tipo))}};
        // An exam counts the hours of the level it certified: it has no
        // quantity of its own.
        if (x.Tipo != TTipoDeRemicao::Exame) o["quantidade"] = x.Quantidade;
        o["data"] = DataNoArquivo(x.Data);
        if (x.Tipo == TTipoDeRemicao::Estudo || x.Tipo == TTipoDeRemicao::Exame)
            o["nivel"] = x.Nivel == TNivel::Nenhum ? QJsonValue(QJsonValue::Null)
                                                   : QJsonValue(QString::fromStdString(PalavraDoNivel(x.Nivel)));
        a.append(o);
    }
    return a;
}

QJsonArray FaltasNoArquivo(const std::vector<TFalta>& faltas) {
    QJsonArray a;
    for (const TFalta& f : faltas)
        a.append(QJsonObject{{"data", DataNoArquivo(f.Data)},
                             {"revogados", f.Revogados},
                             {"regressao", f.Regressao ? QJsonValue(QString::fromStdString(NomeDoRegime(*f.Regressao)))
                                                       : QJsonValue(QJsonValue::Null)}});
    return a;
}

// Whether the plan uses anything version 1 cannot hold.
bool TemExecucaoNoTempo(const TPlano& p) {
    return p.RegimeInicial != TRegime::Fechado || !p.Remicoes.empty() || !p.Faltas.empty() ||
           p.Limite != TLimite::NaoEscolhido;
}

// ---- Reading ----

// The first thing wrong, with where it is ("condenação 2, pena: ..."); it
// ends the reading, so nothing half-read ever leaves it.
struct Recusa {
    std::string Motivo;
};

[[noreturn]] void Recusar(const std::string& onde, const std::string& motivo) {
    throw Recusa{onde.empty() ? motivo : onde + ": " + motivo};
}

std::string Citar(const QString& s) {
    return "\"" + s.toStdString() + "\"";
}

// What a JSON value is, as the message names it.
const char* Tipo(const QJsonValue& v) {
    switch (v.type()) {
        case QJsonValue::Null:
            return "null";
        case QJsonValue::Bool:
            return "um valor lógico";
        case QJsonValue::Double:
            return "um número";
        case QJsonValue::String:
            return "um texto";
        case QJsonValue::Array:
            return "uma lista";
        case QJsonValue::Object:
            return "um objeto";
        case QJsonValue::Undefined:
            break;
    }
    return "nada";
}

void SoChavesConhecidas(const QJsonObject& o, std::initializer_list<const char*> conhecidas, const std::string& onde) {
    for (auto i = o.begin(); i != o.end(); ++i) {
        bool conhecida = false;
        for (const char* c : conhecidas) conhecida = conhecida || i.key() == QLatin1String(c);
        if (!conhecida)
            Recusar(onde, "a chave " + Citar(i.key()) +
                              " não é conhecida por esta versão do programa; o arquivo não é lido sem ela");
    }
}

QJsonObject Objeto(const QJsonValue& v, const std::string& onde) {
    if (!v.isObject()) Recusar(onde, std::string("espera-se um objeto {...}, não ") + Tipo(v));
    return v.toObject();
}

QJsonArray Lista(const QJsonValue& v, const std::string& onde) {
    if (v.isUndefined()) return {};
    if (!v.isArray()) Recusar(onde, std::string("espera-se uma lista [...], não ") + Tipo(v));
    return v.toArray();
}

std::string Texto(const QJsonValue& v, const std::string& onde) {
    if (v.isUndefined()) return {};
    if (!v.isString()) Recusar(onde, std::string("espera-se um texto entre aspas, não ") + Tipo(v));
    return v.toString().toStdString();
}

// A required text, through one of the readers the command line uses.
template <class T, class Leitor>
T Ler(const QJsonValue& v, const std::string& onde, Leitor ler) {
    if (v.isUndefined()) Recusar(onde, "falta");
    const Lido<T> lido = ler(Texto(v, onde));
    if (!lido) Recusar(onde, lido.erro);
    return lido.valor;
}

// A whole number, checked by the command line's reader of its kind.
template <class Leitor>
std::int32_t Numero(const QJsonValue& v, const std::string& onde, Leitor ler) {
    if (v.isUndefined()) return 0;
    const double d = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e15)
        Recusar(onde,
                std::string("espera-se um número inteiro, não ") + (v.isDouble() ? "um número com fração" : Tipo(v)));
    const Lido<std::int32_t> lido = ler(std::to_string(static_cast<long long>(d)));
    if (!lido) Recusar(onde, lido.erro);
    return lido.valor;
}

year_month_day Data(const QJsonValue& v, const std::string& onde) {
    return Ler<year_month_day>(v, onde, [](std::string_view t) { return LerData(t); });
}

std::vector<TPeriodoDeDatas> Periodos(const QJsonValue& v, const std::string& nome) {
    std::vector<TPeriodoDeDatas> periodos;
    const QJsonArray a = Lista(v, nome);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const std::string onde = nome + " " + std::to_string(i + 1);
        const QJsonObject o = Objeto(a[i], onde);
        SoChavesConhecidas(o, {"inicio", "fim"}, onde);
        TPeriodoDeDatas p{Data(o["inicio"], onde + ", início"), Data(o["fim"], onde + ", fim")};
        if (std::chrono::sys_days(p.Fim) < std::chrono::sys_days(p.Inicio))
            Recusar(onde,
                    "termina (" + TextoData(p.Fim, '/') + ") antes de começar (" + TextoData(p.Inicio, '/') + ")");
        periodos.push_back(p);
    }
    return periodos;
}

TCondenacao Condenacao(const QJsonValue& v, const std::string& onde) {
    const QJsonObject o = Objeto(v, onde);
    SoChavesConhecidas(o, {"pena", "progressao", "livramento", "descricao"}, onde);
    TCondenacao c;
    c.Pena = Ler<TTempo>(o["pena"], onde + ", pena", [](std::string_view t) { return LerPena(t); });
    if (!o["progressao"].isNull() && !o["progressao"].isUndefined())
        c.Progressao = Ler<TFracaoEscolhida>(o["progressao"], onde + ", progressão",
                                             [](std::string_view t) { return LerFracaoDoPlano(t); });
    if (!o["livramento"].isNull() && !o["livramento"].isUndefined())
        c.Livramento = Ler<TLivramento>(o["livramento"], onde + ", livramento",
                                        [](std::string_view t) { return LerLivramento(t); });
    c.Descricao = Texto(o["descricao"], onde + ", descrição");
    return c;
}

bool Ausente(const QJsonValue& v) {
    return v.isNull() || v.isUndefined();
}

TRemicao Remicao(const QJsonValue& v, const std::string& onde) {
    const QJsonObject o = Objeto(v, onde);
    SoChavesConhecidas(o, {"tipo", "quantidade", "data", "nivel"}, onde);
    TRemicao x;
    x.Tipo = Ler<TTipoDeRemicao>(o["tipo"], onde + ", tipo", [](std::string_view t) { return LerTipoDeRemicao(t); });
    const bool exame = x.Tipo == TTipoDeRemicao::Exame;
    if (exame) {
        if (!o["quantidade"].isUndefined())
            Recusar(onde + ", quantidade", "o exame não tem quantidade; conta as horas do nível em que foi aprovado");
    } else {
        if (o["quantidade"].isUndefined()) Recusar(onde + ", quantidade", "falta");
        x.Quantidade = Numero(o["quantidade"], onde + ", quantidade",
                              [tipo = x.Tipo](std::string_view t) { return LerQuantidade(t, tipo); });
    }
    x.Data = Data(o["data"], onde + ", data");
    const QJsonValue nivel = o["nivel"];
    if (x.Tipo == TTipoDeRemicao::Estudo || exame) {
        if (exame && Ausente(nivel)) Recusar(onde + ", nível", "falta; o exame é de ensino fundamental ou médio");
        if (!Ausente(nivel))
            x.Nivel = Ler<TNivel>(nivel, onde + ", nível", [](std::string_view t) { return LerNivel(t); });
        if (exame && x.Nivel == TNivel::Superior)
            Recusar(onde + ", nível", "o exame (ENCCEJA ou ENEM) é de ensino fundamental ou médio");
    } else if (!Ausente(nivel)) {
        Recusar(onde + ", nível", "só o estudo e o exame têm nível");
    }
    return x;
}

TFalta Falta(const QJsonValue& v, const std::string& onde) {
    const QJsonObject o = Objeto(v, onde);
    SoChavesConhecidas(o, {"data", "revogados", "regressao"}, onde);
    TFalta f;
    f.Data = Data(o["data"], onde + ", data");
    f.Revogados = Numero(o["revogados"], onde + ", revogados", [](std::string_view t) { return LerRevogados(t); });
    if (!Ausente(o["regressao"])) {
        f.Regressao = Ler<TRegime>(o["regressao"], onde + ", regressão", [](std::string_view t) { return LerRegime(t); });
        if (*f.Regressao == TRegime::Aberto)
            Recusar(onde + ", regressão", "a regressão é ao semiaberto ou ao fechado");
    }
    return f;
}

void Execucao(const QJsonValue& v, TPlano& p) {
    const std::string onde = "dados da execução";
    const QJsonObject o = Objeto(v, onde);
    SoChavesConhecidas(o,
                       {"inicio", "detracao", "periodos_de_detracao", "interrupcao", "periodos_de_interrupcao",
                        "remidos", "desconto", "data_base", "cumprida_na_data_base", "regime_inicial", "remicoes",
                        "faltas", "limite"},
                       onde);
    p.DataInicio = Data(o["inicio"], "início do cumprimento");
    p.Detracao = Numero(o["detracao"], "detração", [](std::string_view t) { return LerDetracao(t); });
    p.PeriodosDeDetracao = Periodos(o["periodos_de_detracao"], "período de detração");
    if (!o["interrupcao"].isUndefined())
        p.Interrupcao = Ler<TTempo>(o["interrupcao"], "interrupção",
                                    [](std::string_view t) { return LerTempo(t, LIMITES_INTERRUPCAO); });
    p.PeriodosDeInterrupcao = Periodos(o["periodos_de_interrupcao"], "período de interrupção");
    p.Remidos = Numero(o["remidos"], "remidos", [](std::string_view t) { return LerRemidos(t); });
    const std::string desconto = Texto(o["desconto"], "desconto");
    if (desconto.empty() || desconto == "mais-alta")
        p.Ordem = TOrdemDeDesconto::FracaoMaisAlta;
    else if (desconto == "proporcional")
        p.Ordem = TOrdemDeDesconto::Proporcional;
    else
        Recusar("desconto", Citar(QString::fromStdString(desconto)) + " não vale; escreva mais-alta ou proporcional");
    if (!o["data_base"].isNull() && !o["data_base"].isUndefined()) p.DataBase = Data(o["data_base"], "data-base");
    if (!o["cumprida_na_data_base"].isNull() && !o["cumprida_na_data_base"].isUndefined())
        p.CumpridaNaDataBase = Ler<TTempo>(o["cumprida_na_data_base"], "cumprida na data-base",
                                           [](std::string_view t) { return LerTempo(t, LIMITES_PENA); });
    if (!o["regime_inicial"].isUndefined())
        p.RegimeInicial =
            Ler<TRegime>(o["regime_inicial"], "regime inicial", [](std::string_view t) { return LerRegime(t); });
    const QJsonArray remicoes = Lista(o["remicoes"], "remições");
    for (qsizetype i = 0; i < remicoes.size(); ++i)
        p.Remicoes.push_back(Remicao(remicoes[i], "remição " + std::to_string(i + 1)));
    const QJsonArray faltas = Lista(o["faltas"], "faltas graves");
    for (qsizetype i = 0; i < faltas.size(); ++i)
        p.Faltas.push_back(Falta(faltas[i], "falta grave " + std::to_string(i + 1)));
    if (!Ausente(o["limite"]))
        p.Limite = Ler<TLimite>(o["limite"], "limite do art. 75", [](std::string_view t) { return LerLimite(t); });
}

TCaso Caso(const QJsonObject& o) {
    if (o["formato"] != QLatin1String(FORMATO_DO_CASO)) Recusar("", "não é um caso do Cronoprazometrizador");
    const QJsonValue versao = o["versao"];
    const double v = versao.toDouble(0);
    if (!versao.isDouble() || v != std::floor(v) || v < 1)
        Recusar("", "a versão do formato não vale (espera-se um número inteiro a partir de 1)");
    if (v > VERSAO_DO_CASO)
        Recusar("", "foi gravado por uma versão mais nova do programa (formato " +
                        std::to_string(static_cast<long long>(std::fmin(v, 1e15))) + "; esta versão lê até o " +
                        std::to_string(VERSAO_DO_CASO) + "); abra-o com a versão que o gravou ou uma mais nova");
    SoChavesConhecidas(o, {"formato", "versao", "nome", "processo", "condenacoes", "execucao"}, "");
    TCaso caso;
    caso.Nome = Texto(o["nome"], "nome");
    caso.Processo = Texto(o["processo"], "processo");
    if (o["condenacoes"].isUndefined()) Recusar("condenações", "falta");
    const QJsonArray condenacoes = Lista(o["condenacoes"], "condenações");
    if (condenacoes.isEmpty()) Recusar("condenações", "não há nenhuma; um caso tem ao menos uma condenação");
    for (qsizetype i = 0; i < condenacoes.size(); ++i)
        caso.Plano.Condenacoes.push_back(Condenacao(condenacoes[i], "condenação " + std::to_string(i + 1)));
    if (o["execucao"].isUndefined()) Recusar("dados da execução", "faltam");
    Execucao(o["execucao"], caso.Plano);
    return caso;
}

QString NomeDoArquivo(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    return nome.isEmpty() ? caminho : nome;
}

}  // namespace

QByteArray CasoEmJson(const TCaso& caso) {
    const TPlano& p = caso.Plano;
    QJsonArray condenacoes;
    for (const TCondenacao& c : p.Condenacoes) {
        QJsonValue livramento = QJsonValue::Null;
        if (c.Livramento.Tipo != TTipoDeLivramento::NaoEscolhido)
            livramento = QString::fromStdString(TextoDoLivramento(c.Livramento));
        condenacoes.append(QJsonObject{
            {"pena", TempoNoArquivo(c.Pena)},
            {"progressao", c.Progressao ? QJsonValue(QString::fromStdString(TextoFracaoEscolhida(*c.Progressao)))
                                        : QJsonValue(QJsonValue::Null)},
            {"livramento", livramento},
            {"descricao", TextoNoArquivo(c.Descricao)},
        });
    }
    QJsonObject execucao{
        {"inicio", DataNoArquivo(p.DataInicio)},
        {"detracao", p.Detracao},
        {"periodos_de_detracao", PeriodosNoArquivo(p.PeriodosDeDetracao)},
        {"interrupcao", TempoNoArquivo(p.Interrupcao)},
        {"periodos_de_interrupcao", PeriodosNoArquivo(p.PeriodosDeInterrupcao)},
        {"remidos", p.Remidos},
        {"desconto", p.Ordem == TOrdemDeDesconto::Proporcional ? "proporcional" : "mais-alta"},
        {"data_base", p.DataBase ? QJsonValue(DataNoArquivo(*p.DataBase)) : QJsonValue(QJsonValue::Null)},
        {"cumprida_na_data_base",
         p.CumpridaNaDataBase ? QJsonValue(TempoNoArquivo(*p.CumpridaNaDataBase)) : QJsonValue(QJsonValue::Null)},
    };
    const bool noTempo = TemExecucaoNoTempo(p);
    if (noTempo) {
        execucao["regime_inicial"] = QString::fromStdString(NomeDoRegime(p.RegimeInicial));
        execucao["remicoes"] = RemicoesNoArquivo(p.Remicoes);
        execucao["faltas"] = FaltasNoArquivo(p.Faltas);
        execucao["limite"] = p.Limite == TLimite::NaoEscolhido
                                 ? QJsonValue(QJsonValue::Null)
                                 : QJsonValue(QString::fromStdString(PalavraDoLimite(p.Limite)));
    }
    const QJsonObject raiz{
        {"formato", FORMATO_DO_CASO},
        {"versao", noTempo ? VERSAO_DO_CASO : VERSAO_SEM_EXECUCAO},
        {"nome", TextoNoArquivo(caso.Nome)}, {"processo", TextoNoArquivo(caso.Processo)},
        {"condenacoes", condenacoes},        {"execucao", execucao},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

TCasoLido CasoDeJson(const QByteArray& json) {
    QByteArrayView texto(json);
    // A byte-order mark, as some editors on Windows put at the start.
    if (texto.startsWith("\xEF\xBB\xBF")) texto = texto.sliced(3);
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toByteArray(), &erro);
    if (erro.error != QJsonParseError::NoError) {
        const QByteArrayView aparado = texto.trimmed();
        if (aparado.isEmpty()) return {std::nullopt, QStringLiteral("o arquivo está vazio")};
        if (erro.error == QJsonParseError::IllegalUTF8String)
            return {std::nullopt, QStringLiteral("o texto não está em UTF-8 (byte %1)").arg(erro.offset + 1)};
        // The parser stops where the text stops: a file cut short (a copy
        // that did not finish, a disk that filled) rather than one mistyped.
        if (erro.error != QJsonParseError::GarbageAtEnd && erro.offset >= aparado.size() - 1)
            return {std::nullopt, QStringLiteral("o arquivo termina no meio (está incompleto)")};
        return {std::nullopt, QStringLiteral("não é um caso do Cronoprazometrizador: o texto não é JSON válido "
                                             "(erro perto do caractere %1)")
                                  .arg(std::max<qsizetype>(erro.offset, 1))};
    }
    if (!doc.isObject()) return {std::nullopt, QStringLiteral("não é um caso do Cronoprazometrizador")};
    try {
        return {Caso(doc.object()), {}};
    } catch (const Recusa& r) {
        return {std::nullopt, QString::fromStdString(r.Motivo)};
    }
}

TCasoLido LerCaso(const QString& caminho) {
    const QString inicio = QStringLiteral("O caso \"%1\" não pôde ser aberto: ").arg(NomeDoArquivo(caminho));
    QFile arquivo(caminho);
    const QFileInfo info(caminho);
    if (!info.exists()) return {std::nullopt, inicio + QStringLiteral("o arquivo não existe.")};
    if (info.isDir()) return {std::nullopt, inicio + QStringLiteral("é uma pasta, não um arquivo.")};
    if (!arquivo.open(QIODevice::ReadOnly))
        return {std::nullopt, inicio + QStringLiteral("o arquivo não pôde ser lido (sem permissão?).")};
    if (arquivo.size() > MAXIMO_DO_ARQUIVO)
        return {std::nullopt, inicio + QStringLiteral("o arquivo é grande demais para ser um caso.")};
    const QByteArray conteudo = arquivo.read(MAXIMO_DO_ARQUIVO + 1);
    if (arquivo.error() != QFileDevice::NoError)
        return {std::nullopt, inicio + QStringLiteral("a leitura do arquivo falhou.")};
    TCasoLido lido = CasoDeJson(conteudo);
    if (!lido.Caso) lido.Erro = inicio + lido.Erro + QLatin1Char('.');
    return lido;
}

QString SalvarCaso(const std::filesystem::path& caminho, const TCaso& caso) {
    const std::u8string bytes = caminho.filename().u8string();
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const QString inicio = QStringLiteral("O caso não pôde ser salvo em \"%1\": ").arg(nome);
    // Written beside the old file and put in its place only when complete:
    // a full disk or a crash leaves the old case as it was.
    std::error_code e;
    const bool havia = std::filesystem::exists(caminho, e);
    plat::TArquivoNovo arquivo;
    std::string motivo;
    if (!arquivo.Abrir(caminho, motivo)) return inicio + QString::fromStdString(motivo) + QLatin1Char('.');
    const QByteArray json = CasoEmJson(caso);
    arquivo.Escrever(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
    if (!arquivo.Concluir(motivo))
        return inicio + QString::fromStdString(motivo) +
               (havia ? QStringLiteral("; o arquivo anterior ficou como estava.") : QStringLiteral("."));
    return {};
}

QString SalvarCaso(const QString& caminho, const TCaso& caso) {
    return SalvarCaso(plat::Caminho(caminho.toStdString()), caso);
}

}  // namespace crono
