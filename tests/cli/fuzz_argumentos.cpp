// libFuzzer target for the command line's arguments: the input, split at its
// NUL bytes, is the argument list after the program's name, run through the
// same entry point as the program. Whatever the arguments, nothing may trap
// and the exit status is 0, 1 or 2. The batch and the PDF writer, which need
// files, are left out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/LinhaDeComando.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::vector<std::string> argumentos{"cronoprazometrizador"};
    std::string atual;
    for (std::size_t i = 0; i < tamanho; ++i) {
        if (dados[i] == 0) {
            argumentos.push_back(std::move(atual));
            atual.clear();
        } else {
            atual += static_cast<char>(dados[i]);
        }
    }
    if (tamanho > 0) argumentos.push_back(std::move(atual));
    if (argumentos.size() > 64) return 0;
    if (argumentos.size() > 1 && argumentos[1] == "lote") return 0;
    for (const std::string& a : argumentos)
        if (a.find("--pdf") != std::string::npos) return 0;

    std::vector<char*> argv;
    for (std::string& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = crono::cli::Executar(static_cast<int>(argumentos.size()), argv.data());
    if (status < 0 || status > 2) {
        std::fprintf(stderr, "situação de saída %d\n", status);
        std::abort();
    }
    return 0;
}
