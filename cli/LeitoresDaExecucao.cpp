#include "cli/LeitoresDaExecucao.h"

#include <charconv>

namespace crono::cli {

namespace {

std::string Citado(std::string_view texto) {
    return "\"" + std::string(Aparar(texto)) + "\"";
}

}  // namespace

Lido<TRegime> LerRegime(std::string_view texto) {
    Lido<TRegime> r;
    const std::string n = NormalizarNome(texto);
    if (n == "fechado")
        r.valor = TRegime::Fechado;
    else if (n == "semiaberto")
        r.valor = TRegime::Semiaberto;
    else if (n == "aberto")
        r.valor = TRegime::Aberto;
    else
        r.erro = Citado(texto) + " não é um regime; escreva fechado, semiaberto ou aberto";
    return r;
}

Lido<std::optional<TRegime>> LerRegressao(std::string_view texto) {
    Lido<std::optional<TRegime>> r;
    const std::string n = NormalizarNome(texto);
    if (n.empty()) return r;
    if (n == "fechado")
        r.valor = TRegime::Fechado;
    else if (n == "semiaberto")
        r.valor = TRegime::Semiaberto;
    else
        // Nothing is milder than aberto: a regression never leads there.
        r.erro = Citado(texto) + " não é um regime de regressão; escreva semiaberto ou fechado, ou nada quando a "
                                 "falta não trouxe regressão";
    return r;
}

Lido<TLimite> LerLimite(std::string_view texto) {
    Lido<TLimite> r;
    std::string n = NormalizarNome(texto);
    // "30 anos" as the page writes it reads as 30.
    if (n.size() > 5 && n.compare(n.size() - 5, 5, " anos") == 0) n.resize(n.size() - 5);
    if (n == "30")
        r.valor = TLimite::Trinta;
    else if (n == "40")
        r.valor = TLimite::Quarenta;
    else if (n == "nenhum")
        r.valor = TLimite::Nenhum;
    else
        r.erro = Citado(texto) +
                 " não é um limite do art. 75; escreva 30 (fatos antes de 23/01/2020), 40 (fatos depois) ou nenhum";
    return r;
}

Lido<TNivel> LerNivel(std::string_view texto, bool exame) {
    Lido<TNivel> r;
    const std::string n = NormalizarNome(texto);
    if (n.empty() && !exame)
        r.valor = TNivel::Nenhum;
    else if (n == "fundamental")
        r.valor = TNivel::Fundamental;
    else if (n == "medio")
        r.valor = TNivel::Medio;
    else if (n == "superior" && !exame)
        r.valor = TNivel::Superior;
    else if (exame)
        r.erro = (n.empty() ? std::string("falta o nível") : Citado(texto) + " não é um nível de exame") +
                 "; escreva fundamental ou medio (ENCCEJA ou ENEM aprovado)";
    else
        r.erro = Citado(texto) +
                 " não é um nível de ensino; escreva fundamental, medio ou superior, ou nada quando o curso não "
                 "concluiu um nível";
    return r;
}

Lido<TEvento> LerEvento(std::string_view texto) {
    static constexpr std::pair<const char*, TEvento> kEventos[] = {
        {"trabalho", TEvento::Trabalho}, {"estudo", TEvento::Estudo},   {"exame", TEvento::Exame},
        {"leitura", TEvento::Leitura},   {"remidos", TEvento::Remidos}, {"falta", TEvento::Falta}};
    Lido<TEvento> r;
    const std::string n = NormalizarNome(texto);
    for (const auto& [nome, evento] : kEventos)
        if (n == nome) {
            r.valor = evento;
            return r;
        }
    r.erro = Citado(texto) + " não é um evento; escreva trabalho, estudo, exame, leitura, remidos ou falta";
    return r;
}

TTipoDeRemicao TipoDaRemicao(TEvento e) {
    switch (e) {
        case TEvento::Estudo:
            return TTipoDeRemicao::Estudo;
        case TEvento::Exame:
            return TTipoDeRemicao::Exame;
        case TEvento::Leitura:
            return TTipoDeRemicao::Leitura;
        case TEvento::Remidos:
            return TTipoDeRemicao::Remidos;
        default:
            return TTipoDeRemicao::Trabalho;
    }
}

Lido<std::int32_t> LerQuantidade(std::string_view texto, std::int32_t minimo, const char* quais) {
    Lido<std::int32_t> r;
    const std::string_view t = Aparar(texto);
    const auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), r.valor);
    if (t.empty() || ec != std::errc() || fim != t.data() + t.size() || r.valor < minimo ||
        r.valor > MAXIMO_QUANTIDADE)
        r.erro = (t.empty() ? std::string("está vazia") : Citado(t) + " não é um número de " + quais) +
                 "; escreva um número de " + std::to_string(minimo) + " a " + std::to_string(MAXIMO_QUANTIDADE);
    return r;
}

const char* QuantidadeDoEvento(TEvento e) {
    switch (e) {
        case TEvento::Trabalho:
            return "dias trabalhados";
        case TEvento::Estudo:
            return "horas de estudo";
        case TEvento::Leitura:
            return "obras lidas";
        case TEvento::Remidos:
            return "dias remidos";
        case TEvento::Falta:
            return "dias revogados";
        default:
            return "";
    }
}

std::string TextoDoLimite(TLimite l) {
    switch (l) {
        case TLimite::Trinta:
            return "30";
        case TLimite::Quarenta:
            return "40";
        case TLimite::Nenhum:
            return "nenhum";
        default:
            return "";
    }
}

}  // namespace crono::cli
