// The commands as a module of their own (comandos.so), which the program
// loads only when its arguments are a command: the window's process never
// maps the spreadsheet libraries. Everything else in the module is hidden;
// this is the one function it shows.
#include "cli/LinhaDeComando.h"

extern "C" __attribute__((visibility("default"))) int crono_linha_de_comando(int argc, char* argv[]) {
    return crono::cli::Executar(argc, argv);
}
