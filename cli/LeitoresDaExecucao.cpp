/*
 * Turns the words of the command line and the roster into Lido results, each holding either a
 * value or an error that quotes the trimmed input. An empty cell is accepted as "nothing" for a
 * regression and a course level, but is an error for an exam level. LerEvento matches the
 * normalized word against every option of every event type and, when none matches, lists all of
 * them.
 */
#include "cli/LeitoresDaExecucao.h"

#include <string>
#include <type_traits>
#include <vector>

namespace crono::cli {

namespace {

// Trims before quoting, so the message shows what was typed without the cell's surrounding spaces.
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
    // Extends LerNivel's own message, telling the user that an empty cell is accepted too.
    if (!r) r.erro += ", ou nada quando o curso não concluiu um nível";
    return r;
}

Lido<TNivel> LerNivelDoExame(std::string_view texto) {
    Lido<TNivel> r = LerNivel(texto);
    // LerNivel accepts Superior, but an exam certifies only fundamental or medio, so Superior gets
    // the same error as a word that is not a level at all.
    if (Aparar(texto).empty())
        r.erro = "falta o nível; escreva fundamental ou medio (ENCCEJA ou ENEM aprovado)";
    else if (!r || r.valor == TNivel::Superior)
        r.erro = Citado(texto) + " não é um nível de exame; escreva fundamental ou medio (ENCCEJA ou ENEM aprovado)";
    return r;
}

Lido<TEvento> LerEvento(std::string_view texto) {
    Lido<TEvento> r;
    const std::string nome = NormalizarNome(texto);
    std::vector<const char*> palavras;
    bool achou = false;
    // Every option's word is collected, even after a match, so the error can list them all; only
    // the first match sets the value, and a remission takes its type from that same option word.
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T>) {
        for (const TOpcaoDoEvento& o : TTipoDoEvento<T>::Opcoes) {
            palavras.push_back(o.Nome);
            if (achou || nome != o.Nome) continue;
            achou = true;
            T evento{};
            if constexpr (std::is_same_v<T, TRemicao>) evento.Tipo = LerTipoDeRemicao(o.Nome).valor;
            r.valor = evento;
        }
    });
    if (achou) return r;
    std::string quais;
    // With three words x, y and z this gives "x, y ou z"; a single word stands alone.
    for (std::size_t i = 0; i < palavras.size(); ++i)
        quais += std::string(i == 0 ? "" : i + 1 == palavras.size() ? " ou " : ", ") + palavras[i];
    r.erro = Citado(texto) + " não é um evento; escreva " + quais;
    return r;
}

}  // namespace crono::cli
