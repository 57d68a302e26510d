/*
 * Works out table rows: FracaoDaLinha gives a row's n/d, and CalcularFracao applies it to the
 * sentence net of the remitted days.
 */
#include "core/tabela.h"

#include <stdexcept>

namespace crono {

TTempo CalcularFracao(const TTempo& sentenca, std::int32_t remidos, bool remirAntes, std::int32_t n, std::int32_t d) {
    if (EhZero(sentenca)) return {};
    const TTempo remicao{0, 0, remidos};
    const TTempo base = remirAntes ? SubtrairTempos(sentenca, remicao) : sentenca;
    const TTempo fracao = FracaoDeTempo(base, n, d);
    // For 6 a with 30 days remitted at 1/2, remitting first gives 2 a 11 m 15 d; remitting after
    // gives 2 a 11 m.
    return remirAntes ? fracao : SubtrairTempos(fracao, remicao);
}

TFracao FracaoDaLinha(int r, TFracao livre) {
    if (r >= 1 && r <= static_cast<int>(FRACOES_FIXAS.size())) return FRACOES_FIXAS[static_cast<std::size_t>(r - 1)];
    if (r == 6) return livre;
    throw std::out_of_range("FracaoDaLinha: row out of range");
}

std::string TextoFracao(TFracao f) {
    return std::to_string(f.Numerador) + "/" + std::to_string(f.Denominador);
}

}  // namespace crono
