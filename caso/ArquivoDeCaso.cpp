/*
 * Turns a case into the indented JSON of its file and reads one back from disk, leaving the
 * parsing itself to CasoDeJson. CasoEmJson builds "execucao" from the plan, adds the keys of the
 * execution over time only when TemExecucaoNoTempo finds one in use, puts execution fields kept as
 * typed in place of their values, and picks version 1, 2 or 3 from what it wrote. Every list goes
 * through LinhasNoArquivo, which uses PercorrerLinhas to interleave the plan's values with the
 * rows kept as typed by their Posicao. LerCaso checks the path, size and read before parsing.
 * SalvarCaso writes through plat::TArquivoNovo and words each failure with the file's name.
 */
#include "caso/ArquivoDeCaso.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/entrada.h"
#include "core/eventos.h"
#include "plataforma/Sistema.h"

namespace crono {
namespace {

using std::chrono::year_month_day;

// A case is a few kilobytes; anything far larger is not one, and is not
// read whole into memory to find that out.
constexpr qint64 MAXIMO_DO_ARQUIVO = 16 * 1024 * 1024;

// Every part written, so that "30d" stays thirty days and never reads as a
// month.
QString TempoNoArquivo(const TTempo& t) {
    // A term of 1 year and 30 days becomes "1a 0m 30d", zero parts included.
    return QStringLiteral("%1a %2m %3d").arg(t.Anos).arg(t.Meses).arg(t.Dias);
}

QString DataNoArquivo(year_month_day d) {
    char texto[16];
    // Zero-padded, so the first of June 2021 becomes "2021-06-01": ten characters and the
    // terminator in the sixteen-byte buffer.
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return QString::fromLatin1(texto);
}

QJsonValue TextoNoArquivo(const std::string& s) {
    return QString::fromStdString(s);
}

QJsonObject PeriodoNoArquivo(const TPeriodoDeDatas& p) {
    // The same two keys that Periodo in LeituraDoCaso.cpp requires, where an end before the start
    // is refused.
    return QJsonObject{{"inicio", DataNoArquivo(p.Inicio)}, {"fim", DataNoArquivo(p.Fim)}};
}

// Each kind of event has its writer here and its reader in
// LeituraDoCaso.cpp: a kind without them does not compile.
QJsonObject EventoNoArquivo(const TRemicao& x) {
    // The type decides which keys follow. QJsonObject keeps its keys sorted, so the file's order
    // follows the names, not this order of insertion.
    QJsonObject o{{"tipo", QString::fromStdString(PalavraDoTipoDeRemicao(x.Tipo))}};
    // An exam counts the hours of the level it certified: it has no
    // quantity of its own.
    if (x.Tipo != TTipoDeRemicao::Exame) o["quantidade"] = x.Quantidade;
    o["data"] = DataNoArquivo(x.Data);
    // Only study and exam rows carry "nivel". TNivel::Nenhum is written as null, which the reader
    // accepts for study and refuses for an exam; other types get no key, since the reader refuses
    // a level on them.
    if (x.Tipo == TTipoDeRemicao::Estudo || x.Tipo == TTipoDeRemicao::Exame)
        o["nivel"] = x.Nivel == TNivel::Nenhum ? QJsonValue(QJsonValue::Null)
                                               : QJsonValue(QString::fromStdString(PalavraDoNivel(x.Nivel)));
    return o;
}

QJsonObject EventoNoArquivo(const TFalta& f) {
    // Null when the fault brought no regression; the reader treats null and a missing key alike.
    return QJsonObject{{"data", DataNoArquivo(f.Data)},
                       {"revogados", f.Revogados},
                       {"regressao", f.Regressao ? QJsonValue(QString::fromStdString(NomeDoRegime(*f.Regressao)))
                                                 : QJsonValue(QJsonValue::Null)}};
}

QJsonObject CondenacaoNoArquivo(const TCondenacao& c) {
    // Null when no parole rule was chosen; the reader then leaves Livramento at its default.
    QJsonValue livramento = QJsonValue::Null;
    if (c.Livramento.Tipo != TTipoDeLivramento::NaoEscolhido)
        livramento = QString::fromStdString(TextoDoLivramento(c.Livramento));
    return QJsonObject{
        {"pena", TempoNoArquivo(c.Pena)},
        {"progressao", c.Progressao ? QJsonValue(QString::fromStdString(TextoFracaoEscolhida(*c.Progressao)))
                                    : QJsonValue(QJsonValue::Null)},
        {"livramento", livramento},
        {"descricao", TextoNoArquivo(c.Descricao)},
    };
}

// The texts of what was typed and did not read, by their keys.
QJsonObject TextosNoArquivo(const TLinhaDigitada& d) {
    QJsonObject t;
    // One key per typed field. A key repeated in Campos ends with its last text, because
    // operator[] overwrites.
    for (const auto& [chave, texto] : d.Campos) t[QString::fromStdString(chave)] = QString::fromStdString(texto);
    return t;
}

// A list's rows in their order: each value as escrever writes it, each row
// kept as typed in its place.
template <class T, class Escrever>
QJsonArray LinhasNoArquivo(const TCaso& caso, TListaDoCaso lista, const std::vector<T>& valores, Escrever escrever) {
    QJsonArray a;
    // With two values and one typed row at Posicao 1, the array gets escrever(valores[0]), then
    // {"texto": ...}, then escrever(valores[1]). The index that comes with a typed row is not
    // used.
    PercorrerLinhas(caso, lista, valores.size(), [&](const TLinhaDigitada* d, std::size_t i) {
        a.append(d ? QJsonObject{{"texto", TextosNoArquivo(*d)}} : escrever(valores[i]));
    });
    return a;
}

bool TemDigitadas(const TCaso& caso, TListaDoCaso lista) {
    return std::any_of(caso.Digitadas.begin(), caso.Digitadas.end(),
                       [lista](const TLinhaDigitada& d) { return d.Lista == lista; });
}

// Whether the case uses anything version 1 cannot hold: the events, kept
// or typed, the initial regime, the limit.
bool TemExecucaoNoTempo(const TCaso& caso) {
    const TPlano& p = caso.Plano;
    bool digitadas = false;
    ParaCadaTipoDeEvento(
        [&]<class T>(std::type_identity<T> t) { digitadas = digitadas || TemDigitadas(caso, ListaDoEvento(t)); });
    // Any one of these needs version 2 or later: a regime other than fechado, events in the plan,
    // typed event rows, or a chosen limit.
    return p.RegimeInicial != TRegime::Fechado || TemEventos(p) || digitadas || p.Limite != TLimite::NaoEscolhido;
}

QString NomeDoArquivo(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    // fileName() is empty when the path ends in a separator, and the whole path is named instead.
    return nome.isEmpty() ? caminho : nome;
}

}  // namespace

const std::string* TLinhaDigitada::Campo(std::string_view chave) const {
    // Returns the first field with that key. The pointer stays valid while this row lives and its
    // Campos are not changed.
    for (const auto& [k, texto] : Campos)
        if (k == chave) return &texto;
    return nullptr;
}

void PercorrerLinhas(const TCaso& caso, TListaDoCaso lista, std::size_t valores,
                     const std::function<void(const TLinhaDigitada*, std::size_t)>& f) {
    std::vector<const TLinhaDigitada*> digitadas;
    for (const TLinhaDigitada& d : caso.Digitadas)
        if (d.Lista == lista) digitadas.push_back(&d);
    // A stable sort, so two rows with the same Posicao keep their order in caso.Digitadas.
    std::stable_sort(digitadas.begin(), digitadas.end(),
                     [](const TLinhaDigitada* a, const TLinhaDigitada* b) { return a->Posicao < b->Posicao; });
    std::size_t i = 0, k = 0;
    // Each turn hands out one row, either a typed one or the next value, so the loop runs valores
    // plus the typed count times.
    for (std::size_t posicao = 0; i < valores || k < digitadas.size(); ++posicao) {
        // A typed row is due once its Posicao is reached, or as soon as the values run out. With
        // two values and typed rows at 1 and 5, the order is value 0, typed 1, value 1, then typed
        // 5 in place 3, since nothing fills the gap.
        if (k < digitadas.size() && (digitadas[k]->Posicao <= posicao || i >= valores))
            f(digitadas[k++], 0);
        else
            f(nullptr, i++);
    }
}

std::string MotivoDoCasoIncompleto(const TCaso& caso) {
    // The first in the order of the file: the convictions, the execution's
    // fields, then its lists.
    constexpr TListaDoCaso ordem[] = {TListaDoCaso::Condenacoes, TListaDoCaso::Execucao, TListaDoCaso::Detracao,
                                      TListaDoCaso::Interrupcao, TListaDoCaso::Remicoes, TListaDoCaso::Faltas};
    for (TListaDoCaso lista : ordem) {
        const TLinhaDigitada* primeira = nullptr;
        for (const TLinhaDigitada& d : caso.Digitadas)
            if (d.Lista == lista && (!primeira || d.Posicao < primeira->Posicao)) primeira = &d;
        // A row with an empty Motivo still stops the count, with a generic reason.
        if (primeira) return primeira->Motivo.empty() ? "há linhas por completar" : primeira->Motivo;
    }
    return {};
}

QByteArray CasoEmJson(const TCaso& caso) {
    const TPlano& p = caso.Plano;
    QJsonObject execucao{
        {"inicio", DataNoArquivo(p.DataInicio)},
        {"detracao", p.Detracao},
        {"periodos_de_detracao", LinhasNoArquivo(caso, TListaDoCaso::Detracao, p.PeriodosDeDetracao, PeriodoNoArquivo)},
        {"interrupcao", TempoNoArquivo(p.Interrupcao)},
        {"periodos_de_interrupcao",
         LinhasNoArquivo(caso, TListaDoCaso::Interrupcao, p.PeriodosDeInterrupcao, PeriodoNoArquivo)},
        {"remidos", p.Remidos},
        {"desconto", p.Ordem == TOrdemDeDesconto::Proporcional ? "proporcional" : "mais-alta"},
        {"data_base", p.DataBase ? QJsonValue(DataNoArquivo(*p.DataBase)) : QJsonValue(QJsonValue::Null)},
        {"cumprida_na_data_base",
         p.CumpridaNaDataBase ? QJsonValue(TempoNoArquivo(*p.CumpridaNaDataBase)) : QJsonValue(QJsonValue::Null)},
    };
    // A case with no execution over time gets none of these keys, which is what keeps it readable
    // as version 1.
    const bool noTempo = TemExecucaoNoTempo(caso);
    if (noTempo) {
        execucao["regime_inicial"] = QString::fromStdString(NomeDoRegime(p.RegimeInicial));
        ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T> t) {
            // The key comes from the event kind's own words, the same table that Execucao in
            // LeituraDoCaso.cpp builds its known keys from.
            execucao[QLatin1String(TTipoDoEvento<T>::Palavras.Chave)] =
                LinhasNoArquivo(caso, ListaDoEvento(t), ListaDoPlano<T>(p),
                                [](const T& x) { return EventoNoArquivo(x); });
        });
        execucao["limite"] = p.Limite == TLimite::NaoEscolhido
                                 ? QJsonValue(QJsonValue::Null)
                                 : QJsonValue(QString::fromStdString(PalavraDoLimite(p.Limite)));
    }
    // The execution's fields that did not read: their texts in place of
    // their values.
    bool digitou = false;
    for (const TLinhaDigitada& d : caso.Digitadas) {
        // A typed row in any list makes the file version 3.
        if (d.Lista != TListaDoCaso::Execucao) {
            digitou = true;
        } else if (!d.Campos.empty()) {
            digitou = true;
            // Each typed key replaces its value key, because the reader refuses a field present
            // both as a value and as text.
            for (const auto& campo : d.Campos) execucao.remove(QString::fromStdString(campo.first));
            execucao["texto"] = TextosNoArquivo(d);
        }
    }
    // Trace: a typed row anywhere gives 3; otherwise anything over time gives 2; otherwise 1.
    const int versao = digitou ? VERSAO_DO_CASO : noTempo ? VERSAO_SEM_TEXTO : VERSAO_SEM_EXECUCAO;
    const QJsonObject raiz{
        {"formato", FORMATO_DO_CASO},
        {"versao", versao},
        {"nome", TextoNoArquivo(caso.Nome)},
        {"processo", TextoNoArquivo(caso.Processo)},
        {"condenacoes", LinhasNoArquivo(caso, TListaDoCaso::Condenacoes, p.Condenacoes, CondenacaoNoArquivo)},
        {"execucao", execucao},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

TCasoLido LerCaso(const QString& caminho) {
    const QString inicio = QStringLiteral("O caso \"%1\" não pôde ser aberto: ").arg(NomeDoArquivo(caminho));
    QFile arquivo(caminho);
    const QFileInfo info(caminho);
    // The checks run from the most basic up, so the message names the first problem: missing, a
    // folder, unreadable, too large, then the read.
    if (!info.exists()) return {std::nullopt, inicio + QStringLiteral("o arquivo não existe.")};
    if (info.isDir()) return {std::nullopt, inicio + QStringLiteral("é uma pasta, não um arquivo.")};
    if (!arquivo.open(QIODevice::ReadOnly))
        return {std::nullopt, inicio + QStringLiteral("o arquivo não pôde ser lido (sem permissão?).")};
    if (arquivo.size() > MAXIMO_DO_ARQUIVO)
        return {std::nullopt, inicio + QStringLiteral("o arquivo é grande demais para ser um caso.")};
    // Reads at most one byte past the limit, so a file that grew after the size check still cannot
    // fill memory.
    const QByteArray conteudo = arquivo.read(MAXIMO_DO_ARQUIVO + 1);
    if (arquivo.error() != QFileDevice::NoError)
        return {std::nullopt, inicio + QStringLiteral("a leitura do arquivo falhou.")};
    TCasoLido lido = CasoDeJson(conteudo);
    // CasoDeJson's messages have no file name and no final period; both are added here. A success
    // passes through with an empty Erro.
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
    // The error_code overload keeps a failed check from throwing. havia only decides whether the
    // message says the old file was kept.
    const bool havia = std::filesystem::exists(caminho, e);
    plat::TArquivoNovo arquivo;
    std::string motivo;
    if (!arquivo.Abrir(caminho, motivo)) return inicio + QString::fromStdString(motivo) + QLatin1Char('.');
    const QByteArray json = CasoEmJson(caso);
    arquivo.Escrever(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
    // The outcome is taken from Concluir alone; an empty return means the case was saved.
    if (!arquivo.Concluir(motivo))
        return inicio + QString::fromStdString(motivo) +
               (havia ? QStringLiteral("; o arquivo anterior ficou como estava.") : QStringLiteral("."));
    return {};
}

QString SalvarCaso(const QString& caminho, const TCaso& caso) {
    return SalvarCaso(plat::Caminho(caminho.toStdString()), caso);
}

}  // namespace crono
