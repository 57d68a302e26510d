#pragma once

// The commands of the command line, each in its own file with its options
// and its part of the usage: ComandoCalcular.cpp, ComandoCondenacoes.cpp,
// ComandoLote.cpp. Each takes the whole argv (its name is argv[1]) and
// returns the exit status.

#include <span>
#include <string>

#include "cli/Argumentos.h"

namespace crono::cli {

int ComandoCalcular(int argc, char* argv[]);
int ComandoCondenacoes(int argc, char* argv[]);
int ComandoLote(int argc, char* argv[]);

// A command: its name, the first line of its part of the usage, its options
// (cli/Argumentos.h) and what runs it.
struct TComando {
    const char* Nome;
    const char* Titulo;
    std::span<const TOpcao> Opcoes;
    int (*Executar)(int argc, char* argv[]);
};
extern const TComando kCalcular;
extern const TComando kCondenacoes;
extern const TComando kLote;

// A command's part of the usage (--help), ending in a blank line.
std::string UsoDoComando(const TComando& c);

}  // namespace crono::cli
