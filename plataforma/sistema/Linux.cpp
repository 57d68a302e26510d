// The POSIX bodies of plataforma/Sistema.h: arguments, output and file names
// are bytes already, and rename() replaces a file in one step.
#include <dlfcn.h>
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

std::string TextoDoCaminho(const std::filesystem::path& caminho) {
    return caminho.string();
}

// Any byte but the folders' separator (which no dialog lets into a name).
std::string NomeRecusado(const std::string& nome) {
    return nome.find('/') == std::string::npos ? std::string() : "o nome de um arquivo não pode ter /";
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

std::filesystem::path PastaDoPrograma() {
    std::error_code e;
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", e);
    return e ? std::filesystem::path() : programa.parent_path();
}

void* FuncaoDaBiblioteca(const std::filesystem::path& arquivo, const char* funcao, std::string& erro) {
    // Bound at once: a library that lacks something fails here, with the
    // loader's reason, and not halfway through a command.
    void* biblioteca = dlopen(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        const char* razao = dlerror();
        erro = arquivo.string() + " não pôde ser carregado: " + (razao ? razao : "razão desconhecida");
        return nullptr;
    }
    void* endereco = dlsym(biblioteca, funcao);
    if (!endereco) erro = arquivo.string() + " não tem a função " + funcao;
    return endereco;
}

bool DialogoDeImpressaoGravaPdf() {
    return true;
}

bool MedidasLivresConfiaveis() {
    return true;
}

const char* PlataformaDaJanela() {
    return "";
}

}  // namespace crono::plat
