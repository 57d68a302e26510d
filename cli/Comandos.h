#pragma once

// The commands of the command line, each in its own file with its options
// and its part of the usage: ComandoCalcular.cpp, ComandoCondenacoes.cpp,
// ComandoLote.cpp. Each takes the whole argv (its name is argv[1]) and
// returns the exit status.

namespace crono::cli {

int ComandoCalcular(int argc, char* argv[]);
int ComandoCondenacoes(int argc, char* argv[]);
int ComandoLote(int argc, char* argv[]);

// Each command's part of the usage (--help), ending in a blank line.
extern const char* const kUsoCalcular;
extern const char* const kUsoCondenacoes;
extern const char* const kUsoLote;

}  // namespace crono::cli
