// Reading a case: the JSON checked key by key, every value through the
// readers the command line uses (core/entrada.h), and the rows and fields
// kept as typed (version 3) read from their texts.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "caso/ArquivoDeCaso.h"
#include "core/entrada.h"
#include "core/eventos.h"

namespace crono {
namespace {

using std::chrono::year_month_day;

// The first thing wrong, with where it is ("condenação 2, pena: ..."); it
// ends the reading, so nothing half-read ever leaves it.
struct Recusa {
    // The whole message, place first. CasoDeJson returns it as the error.
    std::string Motivo;
};

[[noreturn]] void Recusar(const std::string& onde, const std::string& motivo) {
    // With onde "condenação 2, pena" and motivo "falta", the message is "condenação 2, pena:
    // falta". An empty onde, as Caso uses for the file as a whole, leaves the reason alone.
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
        // A missing key reads as Undefined and is named "nada" in the message.
        case QJsonValue::Undefined:
            break;
    }
    return "nada";
}

void SoChavesConhecidas(const QJsonObject& o, const std::vector<const char*>& conhecidas, const std::string& onde) {
    // Every key must be in the list. The first unknown one, in QJsonObject's sorted key order,
    // refuses the whole file instead of being skipped.
    for (auto i = o.begin(); i != o.end(); ++i) {
        bool conhecida = false;
        for (const char* c : conhecidas) conhecida = conhecida || i.key() == QLatin1String(c);
        if (!conhecida)
            Recusar(onde, "a chave " + Citar(i.key()) +
                              " não é conhecida por esta versão do programa; o arquivo não é lido sem ela");
    }
}

QJsonObject Objeto(const QJsonValue& v, const std::string& onde) {
    // Null and a missing value are refused like any other non-object.
    if (!v.isObject()) Recusar(onde, std::string("espera-se um objeto {...}, não ") + Tipo(v));
    return v.toObject();
}

QJsonArray Lista(const QJsonValue& v, const std::string& onde) {
    // A missing list reads as empty, but null is refused like any other non-array.
    if (v.isUndefined()) return {};
    if (!v.isArray()) Recusar(onde, std::string("espera-se uma lista [...], não ") + Tipo(v));
    return v.toArray();
}

std::string Texto(const QJsonValue& v, const std::string& onde) {
    // A missing text reads as empty, while null is refused, so fields that allow null check
    // Ausente first.
    if (v.isUndefined()) return {};
    if (!v.isString()) Recusar(onde, std::string("espera-se um texto entre aspas, não ") + Tipo(v));
    return v.toString().toStdString();
}

// A required text, through one of the readers the command line uses.
template <class T, class Leitor>
T Ler(const QJsonValue& v, const std::string& onde, Leitor ler) {
    // A missing value is refused with "falta". Otherwise the text goes through the reader, and the
    // reader's own message is kept.
    if (v.isUndefined()) Recusar(onde, "falta");
    const Lido<T> lido = ler(Texto(v, onde));
    if (!lido) Recusar(onde, lido.erro);
    return lido.valor;
}

// A whole number, checked by the command line's reader of its kind.
// In a row kept as typed (digitada) the number is the text typed.
template <class Leitor>
std::int32_t Numero(const QJsonValue& v, const std::string& onde, Leitor ler, bool digitada = false) {
    // A missing number counts as 0, so callers that need one check for the key first.
    if (v.isUndefined()) return 0;
    // Only in a row kept as typed may the number be a string; a JSON number there falls through to
    // the check below.
    if (digitada && v.isString()) {
        const Lido<std::int32_t> lido = ler(v.toString().toStdString());
        if (!lido) Recusar(onde, lido.erro);
        return lido.valor;
    }
    const double d = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    // It must be a finite whole JSON number of at most 1e15, so the cast below is exact. 2.5 is
    // refused as a number with a fraction, and "100" outside a typed row is refused as text.
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e15)
        Recusar(onde,
                std::string("espera-se um número inteiro, não ") + (v.isDouble() ? "um número com fração" : Tipo(v)));
    // The number goes back through the command line's reader as text, so a file is held to the
    // same ranges as a typed argument.
    const Lido<std::int32_t> lido = ler(std::to_string(static_cast<long long>(d)));
    if (!lido) Recusar(onde, lido.erro);
    return lido.valor;
}

year_month_day Data(const QJsonValue& v, const std::string& onde) {
    return Ler<year_month_day>(v, onde, [](std::string_view t) { return LerData(t); });
}

// What the reading carries along: the version, which tells whether rows
// kept as typed may be there, and where they go.
struct Leitura {
    // The version the file declares, from 1 to VERSAO_DO_CASO; it alone decides whether "texto"
    // may appear.
    int Versao = 1;
    // Points at the TCaso being filled. Linha and Execucao push kept rows through it, so it must
    // be set before either runs.
    std::vector<TLinhaDigitada>* Digitadas = nullptr;
};

// The names a field takes in the messages, by its key: an event's as its
// kind names them.
std::string NomeDoCampo(const QString& chave) {
    // Event fields come first, by the event kinds' own names, then the fixed table. A key found in
    // neither is named as it stands, as "fim" or "pena".
    for (const TPalavrasDoEvento& e : PALAVRAS_DOS_EVENTOS)
        for (const TCampoDoEvento& c : e.Campos)
            if (chave == QLatin1String(c.Chave)) return c.Nome;
    static const std::pair<const char*, const char*> nomes[] = {
        {"inicio", "início"},
        {"progressao", "progressão"},
        {"descricao", "descrição"},
        {"detracao", "detração"},
        {"interrupcao", "interrupção"},
        {"data_base", "data-base"},
        {"cumprida_na_data_base", "cumprida na data-base"},
    };
    for (const auto& [k, n] : nomes)
        if (chave == QLatin1String(k)) return n;
    return chave.toStdString();
}

// A row kept as typed holds texts only; its dates and the words chosen
// from a list (the type, the level, the regression) are what the window
// shows in a calendar or a list, and must read or be left out: only what
// is typed freely may be wrong.
void ConferirEscolhas(const QJsonObject& t, const std::string& onde) {
    // Runs before the typed row is tried, outside Linha's try, so anything refused here ends the
    // whole reading instead of being kept as typed.
    for (auto i = t.begin(); i != t.end(); ++i) {
        const std::string campo = onde + ", " + NomeDoCampo(i.key());
        // Each field must be a JSON string; a number or null refuses the file.
        const std::string texto = Texto(i.value(), campo);
        const QString& k = i.key();
        if (k == QLatin1String("inicio") || k == QLatin1String("fim") || k == QLatin1String("data")) {
            // The date is read only to check it, and its value is dropped.
            Data(i.value(), campo);
        } else if (k == QLatin1String("tipo")) {
            if (const auto l = LerTipoDeRemicao(texto); !l) Recusar(campo, l.erro);
        } else if (k == QLatin1String("nivel")) {
            if (const auto l = LerNivel(texto); !l) Recusar(campo, l.erro);
        } else if (k == QLatin1String("regressao")) {
            const auto l = LerRegime(texto);
            if (!l) Recusar(campo, l.erro);
            // The same rule as for a fault's regression: aberto is never one.
            if (l.valor == TRegime::Aberto) Recusar(campo, "a regressão é ao semiaberto ou ao fechado");
        }
    }
}

// A row of a list: read by ler from its values, or, written as typed, read
// from its texts. A row that reads whole gives its value; one that does not
// is kept as typed with why, and gives none.
template <class T, class LerLinha>
std::optional<T> Linha(const QJsonValue& v, const std::string& onde, TListaDoCaso lista, std::size_t posicao,
                       const std::vector<const char*>& chaves, Leitura& leitura, LerLinha ler) {
    const QJsonObject o = Objeto(v, onde);
    // In a row of values, an unknown key or any value that fails refuses the whole file.
    if (!o.contains(QLatin1String("texto"))) {
        SoChavesConhecidas(o, chaves, onde);
        return ler(o, false);
    }
    if (leitura.Versao < VERSAO_DO_CASO)
        Recusar(onde, "uma linha como foi digitada ({\"texto\": ...}) só existe a partir do formato " +
                          std::to_string(VERSAO_DO_CASO));
    // A kept row holds "texto" and nothing else, and inside it only the row's own keys.
    SoChavesConhecidas(o, {"texto"}, onde);
    const QJsonObject t = Objeto(o["texto"], onde + ", texto");
    SoChavesConhecidas(t, chaves, onde);
    ConferirEscolhas(t, onde);
    TLinhaDigitada d;
    d.Lista = lista;
    d.Posicao = posicao;
    // Fields are stored in QJsonObject's sorted key order. ConferirEscolhas has already checked
    // that each one is a string.
    for (auto i = t.begin(); i != t.end(); ++i)
        d.Campos.emplace_back(i.key().toStdString(), i.value().toString().toStdString());
    try {
        // Every failure here, a blank row included, is caught and kept as the row's reason.
        if (t.isEmpty()) Recusar(onde, "está em branco");
        // A typed row that now reads whole comes back as a value and is not kept as typed.
        return ler(t, true);
    } catch (const Recusa& r) {
        d.Motivo = r.Motivo;
    }
    // Reached only when the reading failed, with Motivo holding that first refusal and its place.
    leitura.Digitadas->push_back(std::move(d));
    return std::nullopt;
}

// Each row of a list through Linha; the values in their order. The list
// is named in the messages by nomeDaLista, each row by nome and its number.
template <class T, class LerLinha>
std::vector<T> Linhas(const QJsonValue& v, const std::string& nomeDaLista, const std::string& nome, TListaDoCaso lista,
                      const std::vector<const char*>& chaves, Leitura& leitura, LerLinha ler) {
    std::vector<T> valores;
    const QJsonArray a = Lista(v, nomeDaLista);
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Messages number rows from 1, while Posicao counts from 0 over all items of the array,
        // values and typed rows alike, matching PercorrerLinhas.
        const std::string onde = nome + " " + std::to_string(i + 1);
        if (auto x = Linha<T>(a[i], onde, lista, static_cast<std::size_t>(i), chaves, leitura,
                              [&](const QJsonObject& o, bool digitada) { return ler(o, onde, digitada); }))
            valores.push_back(std::move(*x));
    }
    return valores;
}

TPeriodoDeDatas Periodo(const QJsonObject& o, const std::string& onde, bool) {
    // Both dates are required. An end on the day of the start is accepted; one the day before is
    // refused.
    TPeriodoDeDatas p{Data(o["inicio"], onde + ", início"), Data(o["fim"], onde + ", fim")};
    if (std::chrono::sys_days(p.Fim) < std::chrono::sys_days(p.Inicio))
        Recusar(onde, "termina (" + TextoData(p.Fim, '/') + ") antes de começar (" + TextoData(p.Inicio, '/') + ")");
    return p;
}

std::vector<TPeriodoDeDatas> Periodos(const QJsonValue& v, const std::string& nome, TListaDoCaso lista,
                                      Leitura& leitura) {
    return Linhas<TPeriodoDeDatas>(v, nome, nome, lista, {"inicio", "fim"}, leitura, Periodo);
}

TCondenacao Condenacao(const QJsonObject& o, const std::string& onde, bool) {
    TCondenacao c;
    // The term is required. Progression and parole are optional, and null or missing leaves their
    // defaults.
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
    // The fields that allow either treat null and a missing key alike.
    return v.isNull() || v.isUndefined();
}

TRemicao Evento(std::type_identity<TRemicao>, const QJsonObject& o, const std::string& onde, bool digitada) {
    TRemicao x;
    // Read first, because the quantity's reader and the level rules depend on the type.
    x.Tipo = Ler<TTipoDeRemicao>(o["tipo"], onde + ", tipo", [](std::string_view t) { return LerTipoDeRemicao(t); });
    const bool exame = x.Tipo == TTipoDeRemicao::Exame;
    if (exame) {
        // Any "quantidade" key, even null, is refused on an exam.
        if (!o["quantidade"].isUndefined())
            Recusar(onde + ", quantidade", "o exame não tem quantidade; conta as horas do nível em que foi aprovado");
    } else {
        // Other types need a quantity; without this check, Numero would read a missing one as 0.
        if (o["quantidade"].isUndefined()) Recusar(onde + ", quantidade", "falta");
        x.Quantidade = Numero(
            o["quantidade"], onde + ", quantidade",
            [tipo = x.Tipo](std::string_view t) { return LerQuantidade(t, tipo); }, digitada);
    }
    x.Data = Data(o["data"], onde + ", data");
    const QJsonValue nivel = o["nivel"];
    // Study takes a level optionally. An exam needs fundamental or médio, and any other type must
    // have none.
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

TFalta Evento(std::type_identity<TFalta>, const QJsonObject& o, const std::string& onde, bool digitada) {
    TFalta f;
    f.Data = Data(o["data"], onde + ", data");
    // A missing "revogados" counts as 0.
    f.Revogados = Numero(
        o["revogados"], onde + ", revogados", [](std::string_view t) { return LerRevogados(t); }, digitada);
    if (!Ausente(o["regressao"])) {
        f.Regressao = Ler<TRegime>(o["regressao"], onde + ", regressão", [](std::string_view t) { return LerRegime(t); });
        if (*f.Regressao == TRegime::Aberto)
            Recusar(onde + ", regressão", "a regressão é ao semiaberto ou ao fechado");
    }
    return f;
}

// The execution's own fields, read from their values or, those kept as
// typed, from the texts of "texto".
void Execucao(const QJsonValue& v, TCaso& caso, Leitura& leitura) {
    TPlano& p = caso.Plano;
    const std::string onde = "dados da execução";
    const QJsonObject o = Objeto(v, onde);
    // The keys "execucao" may hold: these, "texto", and each event kind's key added below.
    std::vector<const char*> chaves{"inicio",    "detracao",  "periodos_de_detracao",  "interrupcao",
                                    "periodos_de_interrupcao", "remidos", "desconto", "data_base",
                                    "cumprida_na_data_base",   "regime_inicial", "limite", "texto"};
    for (const TPalavrasDoEvento& e : PALAVRAS_DOS_EVENTOS) chaves.push_back(e.Chave);
    SoChavesConhecidas(o, chaves, onde);
    QJsonObject texto;
    if (o.contains(QLatin1String("texto"))) {
        if (leitura.Versao < VERSAO_DO_CASO)
            Recusar(onde, "campos como foram digitados ({\"texto\": ...}) só existem a partir do formato " +
                              std::to_string(VERSAO_DO_CASO));
        texto = Objeto(o["texto"], onde + ", texto");
        // Only these five fields may be kept as typed; the start date, the lists and the chosen
        // words may not.
        SoChavesConhecidas(texto, {"detracao", "interrupcao", "remidos", "data_base", "cumprida_na_data_base"},
                           onde + ", texto");
        for (auto i = texto.begin(); i != texto.end(); ++i) {
            Texto(i.value(), NomeDoCampo(i.key()));
            // A field may come as a value or as typed text, never both.
            if (o.contains(i.key())) Recusar(NomeDoCampo(i.key()), "está duas vezes, como valor e como texto digitado");
        }
    }
    // The start date is required and is never kept as typed.
    p.DataInicio = Data(o["inicio"], "início do cumprimento");
    using Campo = std::function<void(const QJsonValue&, bool)>;
    // The fields that may come either way, each with one reader for both; d tells the reader
    // whether the value is typed text.
    const std::pair<const char*, Campo> campos[] = {
        {"detracao",
         [&](const QJsonValue& x, bool d) {
             p.Detracao = Numero(
                 x, "detração", [](std::string_view t) { return LerDetracao(t); }, d);
         }},
        {"interrupcao",
         [&](const QJsonValue& x, bool) {
             // A missing interruption leaves the plan's default.
             if (!x.isUndefined())
                 p.Interrupcao =
                     Ler<TTempo>(x, "interrupção", [](std::string_view t) { return LerTempo(t, LIMITES_INTERRUPCAO); });
         }},
        {"remidos",
         [&](const QJsonValue& x, bool d) {
             p.Remidos = Numero(
                 x, "remidos", [](std::string_view t) { return LerRemidos(t); }, d);
         }},
        {"data_base",
         [&](const QJsonValue& x, bool) {
             if (!Ausente(x)) p.DataBase = Data(x, "data-base");
         }},
        {"cumprida_na_data_base",
         [&](const QJsonValue& x, bool) {
             if (!Ausente(x))
                 p.CumpridaNaDataBase = Ler<TTempo>(x, "cumprida na data-base",
                                                    [](std::string_view t) { return LerTempo(t, LIMITES_PENA); });
         }},
    };
    TLinhaDigitada digitados;
    digitados.Lista = TListaDoCaso::Execucao;
    // A field outside "texto" that fails refuses the file. One inside is tried, and its failure is
    // caught.
    for (const auto& [chave, ler] : campos) {
        const QString k = QLatin1String(chave);
        if (!texto.contains(k)) {
            ler(o[k], false);
            continue;
        }
        // Every typed field is recorded, including those that read, so the kept row holds all of
        // them.
        digitados.Campos.emplace_back(chave, texto[k].toString().toStdString());
        try {
            ler(texto[k], true);
        } catch (const Recusa& r) {
            // Only the first failure's reason is kept, and the fields after it are still read.
            if (digitados.Motivo.empty()) digitados.Motivo = r.Motivo;
        }
    }
    // Kept only when a typed field failed. When all of them read, their values stand in the plan
    // and no row is added.
    if (!digitados.Motivo.empty()) leitura.Digitadas->push_back(std::move(digitados));
    p.PeriodosDeDetracao = Periodos(o["periodos_de_detracao"], "período de detração", TListaDoCaso::Detracao, leitura);
    p.PeriodosDeInterrupcao =
        Periodos(o["periodos_de_interrupcao"], "período de interrupção", TListaDoCaso::Interrupcao, leitura);
    // A missing "desconto" means mais-alta, as does the word itself; any other word is refused.
    const std::string desconto = Texto(o["desconto"], "desconto");
    if (desconto.empty() || desconto == "mais-alta")
        p.Ordem = TOrdemDeDesconto::FracaoMaisAlta;
    else if (desconto == "proporcional")
        p.Ordem = TOrdemDeDesconto::Proporcional;
    else
        Recusar("desconto", Citar(QString::fromStdString(desconto)) + " não vale; escreva mais-alta ou proporcional");
    // A missing regime leaves the plan's default, while null is refused by Texto.
    if (!o["regime_inicial"].isUndefined())
        p.RegimeInicial =
            Ler<TRegime>(o["regime_inicial"], "regime inicial", [](std::string_view t) { return LerRegime(t); });
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T> t) {
        const TPalavrasDoEvento& e = TTipoDoEvento<T>::Palavras;
        std::vector<const char*> campos;
        for (const TCampoDoEvento& c : e.Campos) campos.push_back(c.Chave);
        // A missing event list reads as empty, which is what lets a version 1 file read.
        ListaDoPlano<T>(p) = Linhas<T>(o[QLatin1String(e.Chave)], e.Lista, e.Linha, ListaDoEvento(t), campos, leitura,
                                       [t](const QJsonObject& x, const std::string& onde, bool digitada) {
                                           return Evento(t, x, onde, digitada);
                                       });
    });
    // Null or missing leaves no limit chosen.
    if (!Ausente(o["limite"]))
        p.Limite = Ler<TLimite>(o["limite"], "limite do art. 75", [](std::string_view t) { return LerLimite(t); });
}

TCaso Caso(const QJsonObject& o) {
    // Checked first, so an unrelated JSON object gets a plain message before anything else.
    if (o["formato"] != QLatin1String(FORMATO_DO_CASO)) Recusar("", "não é um caso do Cronoprazometrizador");
    const QJsonValue versao = o["versao"];
    const double v = versao.toDouble(0);
    // The version must be a whole number of at least 1; a string or 1.5 is refused.
    if (!versao.isDouble() || v != std::floor(v) || v < 1)
        Recusar("", "a versão do formato não vale (espera-se um número inteiro a partir de 1)");
    // Checked before the unknown keys, so a newer file is refused for its version, not for a key
    // added later. Version 4 gives "formato 4; esta versão lê até o 3", and fmin keeps the cast in
    // range.
    if (v > VERSAO_DO_CASO)
        Recusar("", "foi gravado por uma versão mais nova do programa (formato " +
                        std::to_string(static_cast<long long>(std::fmin(v, 1e15))) + "; esta versão lê até o " +
                        std::to_string(VERSAO_DO_CASO) + "); abra-o com a versão que o gravou ou uma mais nova");
    SoChavesConhecidas(o, {"formato", "versao", "nome", "processo", "condenacoes", "execucao"}, "");
    TCaso caso;
    Leitura leitura{static_cast<int>(v), &caso.Digitadas};
    caso.Nome = Texto(o["nome"], "nome");
    caso.Processo = Texto(o["processo"], "processo");
    if (o["condenacoes"].isUndefined()) Recusar("condenações", "falta");
    // This counts the items in the array, so a list holding only rows kept as typed passes.
    if (Lista(o["condenacoes"], "condenações").isEmpty())
        Recusar("condenações", "não há nenhuma; um caso tem ao menos uma condenação");
    caso.Plano.Condenacoes =
        Linhas<TCondenacao>(o["condenacoes"], "condenações", "condenação", TListaDoCaso::Condenacoes,
                            {"pena", "progressao", "livramento", "descricao"}, leitura, Condenacao);
    if (o["execucao"].isUndefined()) Recusar("dados da execução", "faltam");
    Execucao(o["execucao"], caso, leitura);
    return caso;
}

}  // namespace

TCasoLido CasoDeJson(const QByteArray& json) {
    QByteArrayView texto(json);
    // A byte-order mark, as some editors on Windows put at the start.
    if (texto.startsWith("\xEF\xBB\xBF")) texto = texto.sliced(3);
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toByteArray(), &erro);
    if (erro.error != QJsonParseError::NoError) {
        const QByteArrayView aparado = texto.trimmed();
        // Only a file of blanks, or of nothing, is reported as empty.
        if (aparado.isEmpty()) return {std::nullopt, QStringLiteral("o arquivo está vazio")};
        if (erro.error == QJsonParseError::IllegalUTF8String)
            return {std::nullopt, QStringLiteral("o texto não está em UTF-8 (byte %1)").arg(erro.offset + 1)};
        // The parser stops where the text stops: a file cut short (a copy
        // that did not finish, a disk that filled) rather than one mistyped.
        if (erro.error != QJsonParseError::GarbageAtEnd && erro.offset >= aparado.size() - 1)
            return {std::nullopt, QStringLiteral("o arquivo termina no meio (está incompleto)")};
        // Any other error names its place, at least 1.
        return {std::nullopt, QStringLiteral("não é um caso do Cronoprazometrizador: o texto não é JSON válido "
                                             "(erro perto do caractere %1)")
                                  .arg(std::max<qsizetype>(erro.offset, 1))};
    }
    // Valid JSON that is not an object, such as an array, is refused as not a case.
    if (!doc.isObject()) return {std::nullopt, QStringLiteral("não é um caso do Cronoprazometrizador")};
    try {
        // Any Recusa ends the reading here, so no half-read case comes out. LerCaso adds the file
        // name and the final period.
        return {Caso(doc.object()), {}};
    } catch (const Recusa& r) {
        return {std::nullopt, QString::fromStdString(r.Motivo)};
    }
}

}  // namespace crono
