#include "cli/LeitoresDaExecucao.h"

#include <string>

namespace crono::cli {

namespace {

std::string Citado(std::string_view texto) {
    return "\"" + std::string(Aparar(texto)) + "\"";
}

}  // namespace

Lido<std::optional<TRegime>> LerRegressao(std::string_view texto) {
    Lido<std::optional<TRegime>> r;
    if (Aparar(texto).empty()) return r;
    const auto regime = LerRegime(texto);
    // Nothing is milder than aberto: a regression never leads there.
    if (regime && regime.valor != TRegime::Aberto)
        r.valor = regime.valor;
    else
        r.erro = Citado(texto) +
                 " não é um regime de regressão; escreva semiaberto ou fechado, ou nada quando a falta não trouxe "
                 "regressão";
    return r;
}

Lido<TNivel> LerNivelDoCurso(std::string_view texto) {
    if (Aparar(texto).empty()) return {};
    Lido<TNivel> r = LerNivel(texto);
    if (!r) r.erro += ", ou nada quando o curso não concluiu um nível";
    return r;
}

Lido<TNivel> LerNivelDoExame(std::string_view texto) {
    Lido<TNivel> r = LerNivel(texto);
    if (Aparar(texto).empty())
        r.erro = "falta o nível; escreva fundamental ou medio (ENCCEJA ou ENEM aprovado)";
    else if (!r || r.valor == TNivel::Superior)
        r.erro = Citado(texto) + " não é um nível de exame; escreva fundamental ou medio (ENCCEJA ou ENEM aprovado)";
    return r;
}

Lido<TEvento> LerEvento(std::string_view texto) {
    Lido<TEvento> r;
    if (NormalizarNome(texto) == "falta") {
        r.valor.Falta = true;
        return r;
    }
    const auto tipo = LerTipoDeRemicao(texto);
    if (tipo)
        r.valor.Tipo = tipo.valor;
    else
        r.erro = Citado(texto) + " não é um evento; escreva trabalho, estudo, exame, leitura, remidos ou falta";
    return r;
}

}  // namespace crono::cli
