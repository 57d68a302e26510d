/*
 * Finds a function in a module kept at a path relative to the program's folder, and fails with a
 * reason, before any load, when that folder or the file is missing.
 */
#include "plataforma/Modulo.h"

#include <filesystem>
#include <system_error>

#include "plataforma/Sistema.h"

namespace crono::plat {

void* FuncaoDoModulo(const char* lugar, const char* funcao, std::string& erro) {
    const std::filesystem::path pasta = PastaDoPrograma();
    if (pasta.empty()) {
        erro = "a pasta do programa não pôde ser determinada";
        return nullptr;
    }
    const std::filesystem::path arquivo = (pasta / Caminho(lugar)).lexically_normal();
    std::error_code e;
    // A failed check leaves e set and is reported as a missing file.
    if (!std::filesystem::is_regular_file(arquivo, e)) {
        erro = "falta o arquivo " + arquivo.string();
        return nullptr;
    }
    return FuncaoDaBiblioteca(arquivo, funcao, erro);
}

}  // namespace crono::plat
