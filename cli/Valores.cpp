/*
 * Builds the JSON and the plain-text columns of computed plans. Times, dates and fractions become
 * objects that carry both their numbers and their display text. A result without a value becomes
 * null, or an object naming its situation. Every writer appends to the caller's string, and recuo
 * indents each member. MembrosJsonDoPlano writes a plan's members, but not the enclosing braces,
 * in the order of COLUNAS_DO_PLANO. When asked, it adds the execution detail: the chain of
 * progressions, each kind of event and the limit.
 */
#include "cli/Valores.h"

#include <cstdio>

#include "core/entrada.h"
#include "core/eventos.h"
#include "planilhas/Csv.h"

namespace crono::cli {

using planilhas::AcrescentarJson;

// Example: a term of 2 years, 3 months and 0 days becomes {"anos": 2, "meses": 3, "dias": 0,
// "texto": ...}, with texto escaped by AcrescentarJson.
void JsonTempo(std::string& s, const TTempo& t, const std::string& texto) {
    s += "{\"anos\": " + std::to_string(t.Anos) + ", \"meses\": " + std::to_string(t.Meses) +
         ", \"dias\": " + std::to_string(t.Dias) + ", \"texto\": ";
    AcrescentarJson(s, texto);
    s += "}";
}

// The iso member is year-month-day, padded to four, two and two digits.
void JsonData(std::string& s, std::chrono::year_month_day d) {
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    s += "{\"iso\": \"";
    s += iso;
    s += "\", \"texto\": ";
    AcrescentarJson(s, TextoData(d, '/'));
    s += "}";
}

// Example: a fraction of 1/6 becomes {"numerador": 1, "denominador": 6, "texto": ...}.
void JsonFracao(std::string& s, const TFracaoEscolhida& f) {
    s += "{\"numerador\": " + std::to_string(f.Fracao.Numerador) +
         ", \"denominador\": " + std::to_string(f.Fracao.Denominador) + ", \"texto\": ";
    AcrescentarJson(s, TextoFracaoEscolhida(f));
    s += "}";
}

namespace {

// Only the three situations that stand for a word have a name. Calculado and SemValor give "", and
// SemValor returns before it would ask for them.
const char* NomeDaSituacao(TSituacao s) {
    switch (s) {
        case TSituacao::JaCumprido:
            return "ja_cumprido";
        case TSituacao::Vedado:
            return "vedado";
        case TSituacao::ForaDoCalendario:
            return "fora_do_calendario";
        case TSituacao::Calculado:
        case TSituacao::SemValor:
            break;
    }
    return "";
}

// A result without a value of its own: null, or the word that stands for it.
bool SemValor(std::string& s, TSituacao situacao, const std::string& texto) {
    // Returns false and writes nothing for Calculado, so the caller writes the value itself.
    if (situacao == TSituacao::Calculado) return false;
    if (situacao == TSituacao::SemValor) {
        s += "null";
        return true;
    }
    s += "{\"situacao\": \"";
    s += NomeDaSituacao(situacao);
    s += "\", \"texto\": ";
    AcrescentarJson(s, texto);
    s += "}";
    return true;
}

}  // namespace

void JsonTermo(std::string& s, const TTermoDoPlano& t) {
    // TextoDoTermo is called again when the term has a value.
    if (!SemValor(s, t.Situacao, TextoDoTermo(t))) JsonTempo(s, t.Tempo, TextoDoTermo(t));
}

void JsonDataDoPlano(std::string& s, const TDataDoPlano& d) {
    if (!SemValor(s, d.Situacao, TextoDaData(d))) JsonData(s, d.Data);
}

std::array<std::string, COLUNAS_DO_PLANO.size() - 1> TextosDoPlano(const TPlano& p, const TResultadoDoPlano& r) {
    // The texts come in a fixed order that starts with the number of convictions. The chain's
    // count comes second to last and the chain's text last; the count is TEXTO_SEM_VALOR when the
    // total was not computed, matching the null that MembrosJsonDoPlano writes.
    return {std::to_string(p.Condenacoes.size()),
            TextoDoTermo(r.PenaTotal),
            TextoDoTermo(r.RequisitoProgressao),
            TextoDoTermo(r.ACumprirProgressao),
            TextoDaData(r.DataProgressao),
            TextoDaData(r.DataBaseProxima),
            TextoDoTermo(r.Remanescente),
            TextoDoTermo(r.RequisitoProxima),
            TextoDaData(r.DataProxima),
            TextoDoTermo(r.RequisitoLivramento),
            TextoDoTermo(r.ACumprirLivramento),
            TextoDaData(r.DataLivramento),
            TextoDaData(r.Termino),
            TextoDaData(r.TerminoPena),
            // A plan not computed has no chain, not an empty one.
            r.PenaTotal.Situacao == TSituacao::SemValor ? std::string(TEXTO_SEM_VALOR)
                                                        : std::to_string(r.Cadeia.size()),
            TextoDaCadeia(r)};
}

// Joins each progression as "regime date" with "; " between them, so a plan with no chain gives an
// empty string.
std::string TextoDaCadeia(const TResultadoDoPlano& r) {
    std::string s;
    for (const TProgressaoDaCadeia& c : r.Cadeia) {
        if (!s.empty()) s += "; ";
        s += NomeDoRegime(c.Regime);
        s += ' ';
        s += TextoDaData(c.Data);
        // The ordinary chain is its dates; only what moved a count is said.
        if (c.Motivo == TMotivoDaBase::Falta || c.Motivo == TMotivoDaBase::Regressao ||
            c.Motivo == TMotivoDaBase::Digitada)
            s += " (data-base " + TextoDaData(c.DataBase) + ", " + TextoDoMotivo(c) + ")";
        if (c.AposLimite) s += " (depois do limite do art. 75)";
    }
    return s;
}

namespace {

// A word, or null for none.
void JsonPalavraOuNulo(std::string& s, const std::string& palavra) {
    // The word is written between quotes without escaping. Here it is the limit's choice or
    // PalavraDoNivel's word.
    if (palavra.empty()) {
        s += "null";
    } else {
        s += '"';
        s += palavra;
        s += '"';
    }
}

// Each kind of event's member of the JSON: a kind without one does not
// compile.
void MembroDoEvento(std::type_identity<TRemicao>, std::string& s, const TPlano& p, const TResultadoDoPlano& r,
                    const std::string& recuo) {
    // Days: each row's, its third more, and the undated days typed.
    s += recuo + "\"remicao\": {\"linhas\": [";
    // Bounded by both lists, so a remission without a result is left out.
    for (std::size_t i = 0; i < p.Remicoes.size() && i < r.Remicoes.size(); ++i) {
        const TRemicao& x = p.Remicoes[i];
        s += i ? ",\n" : "\n";
        s += recuo + "    {\"tipo\": \"";
        s += PalavraDoTipoDeRemicao(x.Tipo);
        // An exam counts the hours of its level, not a quantity of its own.
        s += x.Tipo == TTipoDeRemicao::Exame ? std::string("\", \"quantidade\": null")
                                             : "\", \"quantidade\": " + std::to_string(x.Quantidade);
        s += ", \"data\": ";
        JsonData(s, x.Data);
        s += ", \"nivel\": ";
        JsonPalavraOuNulo(s, PalavraDoNivel(x.Nivel));
        s += ", \"dias\": " + std::to_string(r.Remicoes[i].Dias) +
             ", \"acrescimo\": " + std::to_string(r.Remicoes[i].Acrescimo) + ", \"texto\": ";
        AcrescentarJson(s, TextoDaRemicao(x, r.Remicoes[i]));
        s += "}";
    }
    // An empty list closes on the same line; otherwise "]" goes on a new, indented line.
    s += p.Remicoes.empty() ? "]" : "\n" + recuo + "  ]";
    // remidos is the undated days that were typed, and total comes from the result.
    s += ", \"remidos\": " + std::to_string(p.Remidos) + ", \"total\": " + std::to_string(r.RemicaoTotal) + "},\n";
}

void MembroDoEvento(std::type_identity<TFalta>, std::string& s, const TPlano& p, const TResultadoDoPlano&,
                    const std::string& recuo) {
    s += recuo + "\"faltas\": [";
    for (std::size_t i = 0; i < p.Faltas.size(); ++i) {
        const TFalta& f = p.Faltas[i];
        s += i ? ",\n" : "\n";
        s += recuo + "  {\"data\": ";
        JsonData(s, f.Data);
        s += ", \"revogados\": " + std::to_string(f.Revogados) + ", \"regressao\": ";
        // The regime's name, or null when the fault caused no regression.
        if (f.Regressao)
            s += "\"" + NomeDoRegime(*f.Regressao) + "\"";
        else
            s += "null";
        s += ", \"texto\": ";
        AcrescentarJson(s, TextoDaFalta(f));
        s += "}";
    }
    s += p.Faltas.empty() ? "],\n" : "\n" + recuo + "],\n";
}

// The chain, the remission, the faults and the limit, each a member.
void MembrosDaExecucao(std::string& s, const TPlano& p, const TResultadoDoPlano& r, const std::string& recuo) {
    s += recuo + "\"progressoes\": [";
    for (std::size_t i = 0; i < r.Cadeia.size(); ++i) {
        const TProgressaoDaCadeia& c = r.Cadeia[i];
        s += i ? ",\n" : "\n";
        s += recuo + "  {\"regime\": \"" + NomeDoRegime(c.Regime) + "\", \"data_base\": ";
        JsonDataDoPlano(s, c.DataBase);
        s += ", \"motivo\": ";
        AcrescentarJson(s, TextoDoMotivo(c));
        s += ", \"cumprida_na_base\": ";
        JsonTermo(s, c.CumpridaNaBase);
        s += ", \"requisito\": ";
        JsonTermo(s, c.Requisito);
        s += ", \"data\": ";
        JsonDataDoPlano(s, c.Data);
        s += c.AposLimite ? ", \"apos_limite\": true}" : ", \"apos_limite\": false}";
    }
    // Each member ends with ",\n", since members always follow it.
    s += r.Cadeia.empty() ? "],\n" : "\n" + recuo + "],\n";

    // The lambda is called with each event type, and overload resolution picks the matching
    // MembroDoEvento. The members follow the order in which ParaCadaTipoDeEvento gives the types.
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T> t) { MembroDoEvento(t, s, p, r, recuo); });

    // anos: the limit chosen; data: the end by it, when the total passes it.
    s += recuo + "\"limite\": {\"escolha\": ";
    // A limit that matches none of the three gives "", which JsonPalavraOuNulo writes as null.
    const std::string escolha = p.Limite == TLimite::Trinta     ? "30"
                                : p.Limite == TLimite::Quarenta ? "40"
                                : p.Limite == TLimite::Nenhum   ? "nenhum"
                                                                : "";
    JsonPalavraOuNulo(s, escolha);
    s += ", \"anos\": ";
    // Zero years means no limit applies, and it is written as null.
    s += r.AnosDoLimite ? std::to_string(r.AnosDoLimite) : "null";
    s += ", \"data\": ";
    // The date is given only when the limit cut the total, and it is then the final end date,
    // r.Termino.
    if (r.LimiteAplicado)
        JsonDataDoPlano(s, r.Termino);
    else
        s += "null";
    s += "},\n";
}

}  // namespace

// Writes the convictions, then the plan's results in column order, then the execution members when
// execucao is set, then erro. Every member but erro ends with ",\n", so erro, written last, leaves
// no trailing comma.
void MembrosJsonDoPlano(std::string& s, const TPlano& p, const TResultadoDoPlano& r, const std::string& erro,
                        const std::string& recuo, bool execucao) {
    auto chave = [&](const char* nome) {
        s += recuo;
        s += '"';
        s += nome;
        s += "\": ";
    };
    chave("condenacoes");
    s += "[";
    for (std::size_t i = 0; i < p.Condenacoes.size(); ++i) {
        const TCondenacao& c = p.Condenacoes[i];
        s += i ? ",\n" : "\n";
        s += recuo + "  {\"pena\": ";
        JsonTempo(s, c.Pena, TextoDoTempo(c.Pena));
        s += ", \"progressao\": ";
        if (c.Progressao)
            JsonFracao(s, *c.Progressao);
        else
            s += "null";
        s += ", \"livramento\": ";
        // A fraction becomes an object, a barred release becomes "vedado", and any other kind
        // becomes null.
        if (c.Livramento.Tipo == TTipoDeLivramento::Fracao)
            JsonFracao(s, c.Livramento.Fracao);
        else if (c.Livramento.Tipo == TTipoDeLivramento::Vedado)
            s += "\"vedado\"";
        else
            s += "null";
        s += ", \"descricao\": ";
        AcrescentarJson(s, c.Descricao);
        // The per-conviction terms appear only when the result has an entry for that conviction.
        if (i < r.Condenacoes.size()) {
            const TResultadoDaCondenacao& rc = r.Condenacoes[i];
            const std::pair<const char*, const TTermoDoPlano*> termos[] = {{"tempo_progressao", &rc.TempoProgressao},
                                                                          {"tempo_livramento", &rc.TempoLivramento},
                                                                          {"remanescente", &rc.Remanescente},
                                                                          {"tempo_proxima", &rc.TempoProxima}};
            for (const auto& [nome, termo] : termos) {
                s += ", \"";
                s += nome;
                s += "\": ";
                JsonTermo(s, *termo);
            }
        }
        s += "}";
    }
    s += p.Condenacoes.empty() ? "],\n" : "\n" + recuo + "],\n";

    const std::pair<const char*, const TTermoDoPlano*> termos[] = {
        {"pena_total", &r.PenaTotal},
        {"requisito_progressao", &r.RequisitoProgressao},
        {"a_cumprir_progressao", &r.ACumprirProgressao},
        {"remanescente", &r.Remanescente},
        {"requisito_proxima", &r.RequisitoProxima},
        {"requisito_livramento", &r.RequisitoLivramento},
        {"a_cumprir_livramento", &r.ACumprirLivramento},
    };
    const std::pair<const char*, const TDataDoPlano*> datas[] = {
        {"data_progressao", &r.DataProgressao}, {"data_base_proxima", &r.DataBaseProxima},
        {"data_proxima", &r.DataProxima},       {"data_livramento", &r.DataLivramento},
        {"termino", &r.Termino},                {"termino_pena", &r.TerminoPena},
    };
    // In the order of the CSV's columns.
    for (std::size_t k = 1; k + 1 < COLUNAS_DO_PLANO.size(); ++k) {
        const std::string_view nome = COLUNAS_DO_PLANO[k];
        if (nome == "progressoes" || nome == "cadeia") {
            // With execucao set, these two columns are replaced by the detailed "progressoes"
            // array of MembrosDaExecucao. Without it, both are null when the total was not
            // computed.
            if (execucao) continue;
            chave(COLUNAS_DO_PLANO[k]);
            if (r.PenaTotal.Situacao == TSituacao::SemValor)
                s += "null";
            else if (nome == "progressoes")
                s += std::to_string(r.Cadeia.size());
            else
                AcrescentarJson(s, TextoDaCadeia(r));
            s += ",\n";
            continue;
        }
        chave(COLUNAS_DO_PLANO[k]);
        // The column's name picks its value from the table of terms or the table of dates.
        for (const auto& [n, t] : termos)
            if (nome == n) JsonTermo(s, *t);
        for (const auto& [n, d] : datas)
            if (nome == n) JsonDataDoPlano(s, *d);
        s += ",\n";
    }
    if (execucao) MembrosDaExecucao(s, p, r, recuo);
    chave("erro");
    // An empty message means no error and is written as null.
    if (erro.empty())
        s += "null";
    else
        AcrescentarJson(s, erro);
    s += "\n";
}

}  // namespace crono::cli
