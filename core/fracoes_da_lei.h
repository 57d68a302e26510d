#pragma once

// What the law says of each fraction the person may choose: the hypothesis
// each progression and parole fraction belongs to, with its source. The
// program never chooses among them; the lists show them beside the fractions
// so that the person chooses knowing which is which, and a page or the
// command line may show the same words.

#include <span>

namespace crono {

struct THipoteseDaFracao {
    const char* Fracao;    // as typed and shown: "16 %", "1/6", "vedado"
    const char* Hipotese;  // the case of the law, with its source
};

// Lei de Execução Penal, art. 112, and the law before it for facts before
// 23/01/2020, in the order the progression list offers them.
std::span<const THipoteseDaFracao> HipotesesDeProgressao();
// Código Penal, art. 83, in the order the parole list offers them.
std::span<const THipoteseDaFracao> HipotesesDeLivramento();

}  // namespace crono
