// The POSIX bodies of plataforma/Sistema.h: arguments, output and file names
// are bytes already, and rename() replaces a file in one step.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plataforma/Sistema.h"

namespace crono::plat {

std::filesystem::path Caminho(const std::string& utf8) {
    return std::filesystem::path(utf8);
}

std::filesystem::path TemporarioAoLado(const std::filesystem::path& destino, std::string& erro) {
    std::filesystem::path pasta = destino.parent_path();
    if (pasta.empty()) pasta = ".";
    std::string modelo = (pasta / ("." + destino.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(modelo.data());
    if (fd < 0) {
        erro = std::strerror(errno);
        return {};
    }
    // mkstemp makes the file for its owner alone; the result gets the
    // permissions any new file of this user gets.
    const mode_t mascara = umask(0);
    umask(mascara);
    fchmod(fd, 0666 & ~mascara);
    close(fd);
    return modelo;
}

bool Substituir(const std::filesystem::path& temporario, const std::filesystem::path& destino, std::string& erro) {
    if (std::rename(temporario.c_str(), destino.c_str()) == 0) return true;
    erro = std::strerror(errno);
    return false;
}

void PrepararConsole(int&, char**&) {}

const char* PlataformaDaJanela() {
    return "";
}

}  // namespace crono::plat
