// The POSIX bodies of plataforma/Sistema.h: arguments, output and file names
// are bytes already, rename() replaces a file in one step, and a file made
// with no name (O_TMPFILE) gets one only when complete.
#include <dlfcn.h>
#include <fcntl.h>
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

std::string MotivoDoSistema(int codigo) {
    switch (codigo) {
        case ENOENT:
            return "o arquivo ou a pasta não existe";
        case EACCES:
        case EPERM:
            return "sem permissão";
        case EROFS:
            return "o disco é somente leitura";
        case ENOSPC:
            return "disco cheio";
        case EDQUOT:
            return "disco cheio (acabou o espaço deste usuário)";
        case EFBIG:
            return "o arquivo passa do tamanho que o sistema permite gravar";
        case ETXTBSY:
        case EBUSY:
            return "o arquivo está em uso por outro programa";
        case EISDIR:
            return "é uma pasta";
        case ENOTDIR:
            return "parte do caminho não é uma pasta";
        case ENAMETOOLONG:
            return "o nome é longo demais para o sistema";
        case EILSEQ:
        case EINVAL:
            return "o sistema não aceita esse nome";
        case ELOOP:
            return "o atalho leva a si mesmo";
        case EIO:
            return "erro de gravação no disco";
        case EMFILE:
        case ENFILE:
            return "arquivos abertos demais";
        case ENOMEM:
            return "memória insuficiente";
        default:
            return "erro do sistema número " + std::to_string(codigo);
    }
}

std::string MotivoDoErrno(int codigo) {
    switch (codigo) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EIO:
        case EACCES:
        case EPERM:
        case EROFS:
            return MotivoDoSistema(codigo);
        default:
            return {};
    }
}

namespace {

// Where `nome` leads: each symbolic link replaced by its target (a relative
// target read from the link's folder), the last one kept when they go round.
std::filesystem::path DestinoFinal(const std::filesystem::path& nome) {
    std::filesystem::path p = nome;
    for (int i = 0; i < 40; ++i) {
        std::error_code e;
        if (!std::filesystem::is_symlink(p, e)) return p;
        const std::filesystem::path alvo = std::filesystem::read_symlink(p, e);
        if (e) return p;
        p = alvo.is_absolute() ? alvo : p.parent_path() / alvo;
    }
    return p;
}

std::filesystem::path Pasta(const std::filesystem::path& arquivo) {
    std::filesystem::path pasta = arquivo.parent_path();
    return pasta.empty() ? std::filesystem::path(".") : pasta;
}

}  // namespace

bool MesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa, sb;
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code e1, e2;
    const std::filesystem::path la = std::filesystem::weakly_canonical(std::filesystem::absolute(DestinoFinal(a), e1), e1);
    const std::filesystem::path lb = std::filesystem::weakly_canonical(std::filesystem::absolute(DestinoFinal(b), e2), e2);
    return !e1 && !e2 && la == lb;
}

struct TArquivoNovo::Estado {
    std::filesystem::path destino;   // links followed
    std::filesystem::path nomeado;   // the hidden name, where the content cannot go unnamed
    std::filesystem::path ligacao;   // the name the unnamed content takes just before its place
    int fd = -1;
    int falha = 0;  // the first errno
    std::string pendente;

    void Descarregar() {
        std::size_t feito = 0;
        while (falha == 0 && feito < pendente.size()) {
            const ssize_t n = ::write(fd, pendente.data() + feito, pendente.size() - feito);
            if (n < 0) {
                if (errno != EINTR) falha = errno;
            } else {
                feito += static_cast<std::size_t>(n);
            }
        }
        pendente.clear();
    }
    void Descartar() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!nomeado.empty()) ::unlink(nomeado.c_str());
        if (!ligacao.empty()) ::unlink(ligacao.c_str());
        nomeado.clear();
        ligacao.clear();
    }
};

TArquivoNovo::TArquivoNovo() : m(std::make_unique<Estado>()) {}

TArquivoNovo::~TArquivoNovo() {
    m->Descartar();
}

bool TArquivoNovo::Abrir(const std::filesystem::path& destino, std::string& motivo) {
    m->Descartar();
    m->falha = 0;
    m->pendente.clear();
    m->destino = DestinoFinal(destino);
    const char* nome = m->destino.c_str();
    struct stat antigo;
    const bool existe = ::stat(nome, &antigo) == 0;
    if (existe) {
        if (S_ISDIR(antigo.st_mode)) {
            motivo = "é uma pasta";
            return false;
        }
        if (!S_ISREG(antigo.st_mode)) {
            motivo = "não é um arquivo comum";
            return false;
        }
        // Nobody may write it: the person made it read-only, and even the
        // administrator's save does not replace it.
        if ((antigo.st_mode & 0222) == 0) {
            motivo = "o arquivo é somente leitura";
            return false;
        }
        if (::access(nome, W_OK) != 0) {
            motivo = errno == EACCES ? "sem permissão para gravar o arquivo" : MotivoDoSistema(errno);
            return false;
        }
    }
    const std::filesystem::path pasta = Pasta(m->destino);
    // Unnamed until complete: a write killed midway leaves nothing behind.
    // Its name, for linking it, comes from /proc.
    int e = 0;
    if (::access("/proc/self/fd", X_OK) == 0) {
        m->fd = ::open(pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        e = m->fd < 0 ? errno : 0;
    }
    if (e == ENOENT || e == ENOTDIR || e == EACCES || e == EROFS || e == ENOSPC || e == EDQUOT) {
        // The folder's own answer; any other means the file system cannot
        // hold an unnamed file, and a hidden name is used.
        motivo = e == ENOENT ? "a pasta não existe"
                 : e == EACCES ? "sem permissão para gravar na pasta"
                               : MotivoDoSistema(e);
        return false;
    }
    if (m->fd < 0) {
        std::string modelo = (pasta / ("." + m->destino.filename().string() + ".XXXXXX")).string();
        m->fd = ::mkostemp(modelo.data(), O_CLOEXEC);
        if (m->fd < 0) {
            e = errno;
            motivo = e == ENOENT ? "a pasta não existe"
                     : e == EACCES ? "sem permissão para gravar na pasta"
                                   : MotivoDoSistema(e);
            return false;
        }
        m->nomeado = modelo;
        // mkstemp makes the file for its owner alone.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        ::fchmod(m->fd, 0666 & ~mascara);
    }
    if (existe) {
        ::fchmod(m->fd, antigo.st_mode & 07777);
        // The owner and group too, where this user may give them (the
        // administrator saving someone's case); a group left as it was
        // otherwise is better than a save refused.
        if (::fchown(m->fd, antigo.st_uid, antigo.st_gid) != 0) {
        }
    }
    return true;
}

void TArquivoNovo::Escrever(std::string_view bytes) {
    if (m->fd < 0 || m->falha) return;
    m->pendente.append(bytes);
    if (m->pendente.size() >= (1u << 16)) m->Descarregar();
}

std::filesystem::path TArquivoNovo::NomeParaEscrever() {
    m->Descarregar();
    if (!m->nomeado.empty()) return m->nomeado;
    return "/proc/self/fd/" + std::to_string(m->fd);
}

bool TArquivoNovo::Concluir(std::string& motivo) {
    if (m->fd < 0) {
        motivo = "o arquivo não foi aberto";
        return false;
    }
    m->Descarregar();
    auto falhou = [&](int e) {
        motivo = MotivoDoSistema(e);
        m->Descartar();
        return false;
    };
    if (m->falha) return falhou(m->falha);
    if (m->nomeado.empty()) {
        // A name beside the destination for an instant, then the
        // destination's: rename() replaces in one step, link() does not.
        const std::string fonte = "/proc/self/fd/" + std::to_string(m->fd);
        const std::filesystem::path pasta = Pasta(m->destino);
        const std::string prefixo = "." + m->destino.filename().string() + ".";
        unsigned sorteio = (static_cast<unsigned>(::getpid()) * 2654435761u) ^ static_cast<unsigned>(m->fd);
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            sorteio = sorteio * 1103515245u + 12345u;
            const std::filesystem::path nome = pasta / (prefixo + std::to_string(sorteio % 1000000u));
            if (::linkat(AT_FDCWD, fonte.c_str(), AT_FDCWD, nome.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m->ligacao = nome;
                break;
            }
            if (errno != EEXIST) return falhou(errno);
        }
        if (m->ligacao.empty()) return falhou(EEXIST);
        if (::rename(m->ligacao.c_str(), m->destino.c_str()) != 0) return falhou(errno);
        m->ligacao.clear();
        ::close(m->fd);
        m->fd = -1;
        return true;
    }
    const int fd = m->fd;
    m->fd = -1;
    if (::close(fd) != 0) return falhou(errno);
    if (::rename(m->nomeado.c_str(), m->destino.c_str()) != 0) return falhou(errno);
    m->nomeado.clear();
    return true;
}

TErrosCalados::TErrosCalados() {
    std::fflush(stderr);
    const int nada = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nada < 0) return;
    m_copia = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_copia >= 0) ::dup2(nada, 2);
    ::close(nada);
}

TErrosCalados::~TErrosCalados() {
    if (m_copia < 0) return;
    std::fflush(stderr);
    ::dup2(m_copia, 2);
    ::close(m_copia);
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

const char* LinhaDoManual() {
    return "Veja também: man cronoprazometrizador\n";
}

}  // namespace crono::plat
