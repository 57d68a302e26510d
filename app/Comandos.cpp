/*
 * Runs the command line, either through the entry function looked up in the separately installed
 * commands module or, when no module is configured, by calling the linked-in commands directly.
 */
#include "app/Comandos.h"

#include "cli/LinhaDeComando.h"

#ifdef CRONO_MODULO_DE_COMANDOS
#include <cstdio>
#include <string>

#include "cli/SituacaoDeSaida.h"
#include "plataforma/Modulo.h"

int ExecutarLinhaDeComando(int argc, char* argv[]) {
    std::string erro;
    using Executar = int (*)(int, char*[]);
    const auto executar = reinterpret_cast<Executar>(
        crono::plat::FuncaoDoModulo(CRONO_MODULO_DE_COMANDOS, crono::cli::kFuncaoDoModulo, erro));
    // If the lookup fails, the reason left in erro is printed and the usage exit status is
    // returned without running any command.
    if (!executar) {
        std::fprintf(stderr,
                     "cronoprazometrizador: os comandos não puderam ser carregados (%s).\n"
                     "A instalação do programa está incompleta: instale-o de novo.\n",
                     erro.c_str());
        return crono::cli::SAIDA_USO;
    }
    return executar(argc, argv);
}
#else
int ExecutarLinhaDeComando(int argc, char* argv[]) {
    // Commands linked into the program are called directly, with nothing to load.
    return crono::cli::Executar(argc, argv);
}
#endif
