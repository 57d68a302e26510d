#include "cli/Valores.h"

#include <cstdio>

#include "planilhas/Csv.h"

namespace crono::cli {

using planilhas::AcrescentarJson;

void JsonTempo(std::string& s, const TTempo& t, const std::string& texto) {
    s += "{\"anos\": " + std::to_string(t.Anos) + ", \"meses\": " + std::to_string(t.Meses) +
         ", \"dias\": " + std::to_string(t.Dias) + ", \"texto\": ";
    AcrescentarJson(s, texto);
    s += "}";
}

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

void JsonFracao(std::string& s, const TFracaoEscolhida& f) {
    s += "{\"numerador\": " + std::to_string(f.Fracao.Numerador) +
         ", \"denominador\": " + std::to_string(f.Fracao.Denominador) + ", \"texto\": ";
    AcrescentarJson(s, TextoFracaoEscolhida(f));
    s += "}";
}

namespace {

const char* NomeDaSituacao(TSituacao s) {
    switch (s) {
        case TSituacao::JaCumprido:
            return "ja_cumprido";
        case TSituacao::Vedado:
            return "vedado";
        case TSituacao::ForaDoCalendario:
            return "fora_do_calendario";
        default:
            return "";
    }
}

// A result without a value of its own: null, or the word that stands for it.
bool SemValor(std::string& s, TSituacao situacao, const std::string& texto) {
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
    if (!SemValor(s, t.Situacao, TextoDoTermo(t))) JsonTempo(s, t.Tempo, TextoDoTermo(t));
}

void JsonDataDoPlano(std::string& s, const TDataDoPlano& d) {
    if (!SemValor(s, d.Situacao, TextoDaData(d))) JsonData(s, d.Data);
}

std::array<std::string, COLUNAS_DO_PLANO.size() - 1> TextosDoPlano(const TPlano& p, const TResultadoDoPlano& r) {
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
            TextoDaData(r.Termino)};
}

void MembrosJsonDoPlano(std::string& s, const TPlano& p, const TResultadoDoPlano& r, const std::string& erro,
                        const std::string& recuo) {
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
        if (c.Livramento.Tipo == TTipoDeLivramento::Fracao)
            JsonFracao(s, c.Livramento.Fracao);
        else if (c.Livramento.Tipo == TTipoDeLivramento::Vedado)
            s += "\"vedado\"";
        else
            s += "null";
        s += ", \"descricao\": ";
        AcrescentarJson(s, c.Descricao);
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
        {"termino", &r.Termino},
    };
    // In the order of the CSV's columns.
    for (std::size_t k = 1; k + 1 < COLUNAS_DO_PLANO.size(); ++k) {
        const std::string_view nome = COLUNAS_DO_PLANO[k];
        chave(COLUNAS_DO_PLANO[k]);
        for (const auto& [n, t] : termos)
            if (nome == n) JsonTermo(s, *t);
        for (const auto& [n, d] : datas)
            if (nome == n) JsonDataDoPlano(s, *d);
        s += ",\n";
    }
    chave("erro");
    if (erro.empty())
        s += "null";
    else
        AcrescentarJson(s, erro);
    s += "\n";
}

}  // namespace crono::cli
