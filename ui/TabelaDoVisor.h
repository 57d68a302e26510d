#pragma once

// The calculator's three display fields, one row each, shared by the code
// that builds them and the code of their digit pads.

// What a pad key does to its field when the field is full and starts with a
// zero; a full field without a leading zero refuses the key.
enum class ZeroInicial {
    Recusa,    // the key is refused as well
    Descarta,  // the zero goes, and the digit comes after what is left
    Mantem,    // the digit comes after the whole text, zero included
};

struct DescricaoDoVisor {
    const char *painel, *rotulo, *legenda, *campo;
    int xPainel, larguraRotulo, xCampo, larguraCampo;
    int cheio;  // characters that fill the field: typing stops and the focus moves on
    ZeroInicial campoCheio;
};

inline constexpr DescricaoDoVisor kVisor[3] = {
    {"Panel1", "Label10", "ANOS", "Ano", 46, 23, 7, 40, 3, ZeroInicial::Descarta},
    {"Panel2", "Label11", "MESES", "Mes", 110, 28, 16, 26, 2, ZeroInicial::Recusa},
    {"Panel3", "Label12", "DIAS", "Dia", 174, 19, 16, 26, 2, ZeroInicial::Mantem},
};
