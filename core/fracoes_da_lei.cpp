/*
 * Keeps two fixed tables that pair each fraction, written as the lists show it, with the legal
 * hypothesis it belongs to. Both are handed out as spans over static storage, so callers read them
 * without copying and the spans stay valid for the whole run. An entry's place in its table is its
 * place on screen.
 */
#include "core/fracoes_da_lei.h"

#include <iterator>

namespace crono {

namespace {

// Thirteen entries: nine percentages, written with a space before "%" as TextoFracaoEscolhida
// writes a chosen percentage, then four N/D fractions.
constexpr THipoteseDaFracao kProgressao[] = {
    {"16 %", "primário, sem violência à pessoa ou grave ameaça (LEP, art. 112, I)"},
    {"20 %", "reincidente, sem violência ou grave ameaça (LEP, art. 112, II)"},
    {"25 %", "primário, com violência ou grave ameaça (LEP, art. 112, III)"},
    {"30 %", "reincidente, com violência ou grave ameaça (LEP, art. 112, IV)"},
    {"40 %", "hediondo ou equiparado, primário ou reincidente não específico (LEP, art. 112, V; STJ, Tema 1084)"},
    {"50 %",
     "hediondo ou equiparado com resultado morte, primário ou reincidente não específico (LEP, art. 112, VI, a; "
     "STJ, Tema 1196); comando de organização criminosa para hediondo (VI, b); milícia privada (VI, c)"},
    {"55 %", "feminicídio, primário, fatos a partir de 10/10/2024 (LEP, art. 112, VI-A)"},
    {"60 %", "reincidente específico em hediondo ou equiparado (LEP, art. 112, VII)"},
    {"70 %", "reincidente específico em hediondo ou equiparado com resultado morte (LEP, art. 112, VIII)"},
    {"1/8",
     "mulher gestante, mãe ou responsável por criança ou pessoa com deficiência, nas condições do § 3º "
     "(LEP, art. 112, § 3º)"},
    {"1/6",
     "fatos antes de 23/01/2020: crime comum, e hediondo antes de 29/03/2007 (STJ, Súmula 471); "
     "se 16 % for mais benigno, aplica-se (Constituição, art. 5º, XL)"},
    {"2/5",
     "fatos antes de 23/01/2020: hediondo, primário ou reincidente não específico (Lei 8.072/1990, art. 2º, § 2º); "
     "se 40 % for mais benigno, aplica-se (Constituição, art. 5º, XL)"},
    {"3/5", "fatos antes de 23/01/2020: hediondo, reincidente específico (Lei 8.072/1990, art. 2º, § 2º)"},
};

// Four entries: three fractions, then "vedado", the same word LerLivramento reads.
constexpr THipoteseDaFracao kLivramento[] = {
    {"1/3", "não reincidente em crime doloso, com bons antecedentes (CP, art. 83, I)"},
    {"1/2", "reincidente em crime doloso (CP, art. 83, II)"},
    {"2/3", "hediondo ou equiparado, não reincidente específico (CP, art. 83, V)"},
    {"vedado",
     "reincidente específico em hediondo (CP, art. 83, V); e onde a LEP o veda (art. 112, VI, a, primário; "
     "VI-A; VIII)"},
};

}  // namespace

// The span's length comes from the array's bound, so an entry added to the table is returned with
// no other change.
std::span<const THipoteseDaFracao> HipotesesDeProgressao() {
    return kProgressao;
}

std::span<const THipoteseDaFracao> HipotesesDeLivramento() {
    return kLivramento;
}

}  // namespace crono
