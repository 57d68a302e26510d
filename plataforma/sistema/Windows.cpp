// The Windows bodies of plataforma/Sistema.h. Windows hands a program its
// arguments in the ANSI code page, writes "\n" as "\r\n" on a text-mode
// stream, shows a console's bytes in its OEM code page, and its rename()
// refuses to replace an existing file.
// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "plataforma/Sistema.h"

namespace crono::plat {

namespace {

std::string Utf8(const wchar_t* texto) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto, -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<std::size_t>(n - 1));
    return s;
}

std::string MensagemDoSistema(DWORD codigo) {
    wchar_t* texto = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::string s = n ? Utf8(texto) : "erro " + std::to_string(codigo);
    LocalFree(texto);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.')) s.pop_back();
    return s;
}

// The console launcher (cronoprazometrizador.com) starts this window program
// with its console's standard handles and waits for it. Given handles, the
// program joins the console of whoever started it, so that the console's
// code page and Ctrl+C reach it as they reach a console program; the C
// runtime already writes to the handles given. Started from Explorer, it has
// none, and no console.
void UsarOConsoleDeQuemIniciou() {
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    GetStartupInfoW(&inicio);
    if (!(inicio.dwFlags & STARTF_USESTDHANDLES)) return;
    const DWORD quais[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE dados[3];
    for (int i = 0; i < 3; ++i) dados[i] = GetStdHandle(quais[i]);
    // Refused when the launcher has no console, or when this program has one
    // already (Wine gives it the launcher's): the handles serve as they are.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // Joining a console may put its own handles in their place: a pipe or a
    // file given stays where the output goes.
    for (int i = 0; i < 3; ++i) SetStdHandle(quais[i], dados[i]);
}

}  // namespace

std::filesystem::path Caminho(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string MotivoDoSistema(int codigo) {
    switch (static_cast<DWORD>(codigo)) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "o arquivo ou a pasta não existe";
        case ERROR_ACCESS_DENIED:
            return "sem permissão (ou o arquivo está aberto em outro programa)";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return "o arquivo está aberto em outro programa";
        case ERROR_WRITE_PROTECT:
            return "o disco é somente leitura";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "disco cheio";
        case ERROR_FILE_TOO_LARGE:
            return "o arquivo passa do tamanho que o sistema permite gravar";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
            return "o sistema não aceita esse nome";
        case ERROR_FILENAME_EXCED_RANGE:
            return "o nome é longo demais para o sistema";
        case ERROR_NOT_READY:
            return "o disco não está pronto";
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NETNAME_DELETED:
        case ERROR_UNEXP_NET_ERR:
            return "a pasta da rede não está disponível";
        case ERROR_WRITE_FAULT:
        case ERROR_CRC:
            return "erro de gravação no disco";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "memória insuficiente";
        default:
            return "erro do sistema número " + std::to_string(codigo);
    }
}

std::string MotivoDoErrno(int codigo) {
    switch (codigo) {
        case ENOSPC:
            return MotivoDoSistema(ERROR_DISK_FULL);
        case EFBIG:
            return MotivoDoSistema(ERROR_FILE_TOO_LARGE);
        case EIO:
            return MotivoDoSistema(ERROR_WRITE_FAULT);
        case EACCES:
            return MotivoDoSistema(ERROR_ACCESS_DENIED);
        case EROFS:
            return MotivoDoSistema(ERROR_WRITE_PROTECT);
        default:
            return {};
    }
}

namespace {

// Where `nome` leads: each symbolic link replaced by its target.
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
    return pasta.empty() ? std::filesystem::path(L".") : pasta;
}

// The attributes a replaced file keeps; read-only is refused before.
constexpr DWORD kAtributosMantidos =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool MesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code e;
    if (std::filesystem::exists(a, e) && std::filesystem::exists(b, e)) {
        const bool mesmo = std::filesystem::equivalent(a, b, e);
        if (!e) return mesmo;
    }
    std::error_code e1, e2;
    const std::wstring la = std::filesystem::weakly_canonical(std::filesystem::absolute(DestinoFinal(a), e1), e1).wstring();
    const std::wstring lb = std::filesystem::weakly_canonical(std::filesystem::absolute(DestinoFinal(b), e2), e2).wstring();
    // Names differ from each other only in case are one name on Windows.
    return !e1 && !e2 &&
           CompareStringOrdinal(la.c_str(), static_cast<int>(la.size()), lb.c_str(), static_cast<int>(lb.size()),
                                TRUE) == CSTR_EQUAL;
}

struct TArquivoNovo::Estado {
    std::filesystem::path destino;      // links followed
    std::filesystem::path temporario;   // the hidden name beside it
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD falha = 0;  // the first error
    DWORD atributos = INVALID_FILE_ATTRIBUTES;  // of the old file
    std::string pendente;

    void Descarregar() {
        std::size_t feito = 0;
        while (falha == 0 && feito < pendente.size()) {
            const DWORD pedido = static_cast<DWORD>(std::min<std::size_t>(pendente.size() - feito, 1u << 30));
            DWORD escrito = 0;
            if (!WriteFile(h, pendente.data() + feito, pedido, &escrito, nullptr))
                falha = GetLastError();
            else
                feito += escrito;
        }
        pendente.clear();
    }
    void Fechar() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    void Descartar() {
        Fechar();
        if (!temporario.empty()) DeleteFileW(temporario.c_str());
        temporario.clear();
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
    m->atributos = GetFileAttributesW(m->destino.c_str());
    if (m->atributos != INVALID_FILE_ATTRIBUTES) {
        if (m->atributos & FILE_ATTRIBUTE_DIRECTORY) {
            motivo = "é uma pasta";
            return false;
        }
        if (m->atributos & FILE_ATTRIBUTE_READONLY) {
            motivo = "o arquivo é somente leitura";
            return false;
        }
        // A program that holds the file open (as a spreadsheet holds its
        // own) lets nobody replace it: said now, before anything is written.
        HANDLE teste = CreateFileW(m->destino.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (teste == INVALID_HANDLE_VALUE) {
            const DWORD e = GetLastError();
            motivo = e == ERROR_ACCESS_DENIED ? "sem permissão para gravar o arquivo" : MotivoDoSistema(static_cast<int>(e));
            return false;
        }
        CloseHandle(teste);
    }
    const std::filesystem::path pasta = Pasta(m->destino);
    std::random_device semente;
    std::mt19937 sorteio(semente());
    DWORD e = ERROR_FILE_EXISTS;
    for (int tentativa = 0; tentativa < 100 && e == ERROR_FILE_EXISTS; ++tentativa) {
        const std::filesystem::path nome =
            pasta / (L"." + m->destino.filename().wstring() + L"." + std::to_wstring(sorteio() % 1000000u));
        // CREATE_NEW: a name someone else took is tried again, never reused.
        m->h = CreateFileW(nome.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m->h != INVALID_HANDLE_VALUE) {
            m->temporario = nome;
            return true;
        }
        e = GetLastError();
    }
    motivo = e == ERROR_PATH_NOT_FOUND  ? "a pasta não existe"
             : e == ERROR_ACCESS_DENIED ? "sem permissão para gravar na pasta"
                                        : MotivoDoSistema(static_cast<int>(e));
    return false;
}

void TArquivoNovo::Escrever(std::string_view bytes) {
    if (m->h == INVALID_HANDLE_VALUE || m->falha) return;
    m->pendente.append(bytes);
    if (m->pendente.size() >= (1u << 16)) m->Descarregar();
}

std::filesystem::path TArquivoNovo::NomeParaEscrever() {
    // The library opens the file itself: this handle, which shares nothing,
    // is closed first.
    m->Descarregar();
    m->Fechar();
    return m->temporario;
}

bool TArquivoNovo::Concluir(std::string& motivo) {
    if (m->temporario.empty()) {
        motivo = "o arquivo não foi aberto";
        return false;
    }
    auto falhou = [&](DWORD e) {
        motivo = MotivoDoSistema(static_cast<int>(e));
        m->Descartar();
        return false;
    };
    if (m->h != INVALID_HANDLE_VALUE) {
        m->Descarregar();
        if (m->falha) return falhou(m->falha);
        const HANDLE h = m->h;
        m->h = INVALID_HANDLE_VALUE;
        if (!CloseHandle(h)) return falhou(GetLastError());
    }
    if (m->falha) return falhou(m->falha);
    if (m->atributos != INVALID_FILE_ATTRIBUTES && (m->atributos & kAtributosMantidos) &&
        !SetFileAttributesW(m->temporario.c_str(), m->atributos & kAtributosMantidos))
        return falhou(GetLastError());
    if (!MoveFileExW(m->temporario.c_str(), m->destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return falhou(GetLastError());
    m->temporario.clear();
    return true;
}

TErrosCalados::TErrosCalados() {
    std::fflush(stderr);
    const int nada = _open("NUL", _O_WRONLY);
    if (nada < 0) return;
    m_copia = _dup(_fileno(stderr));
    if (m_copia >= 0) _dup2(nada, _fileno(stderr));
    _close(nada);
}

TErrosCalados::~TErrosCalados() {
    if (m_copia < 0) return;
    std::fflush(stderr);
    _dup2(m_copia, _fileno(stderr));
    _close(m_copia);
}

void PrepararConsole(int& argc, char**& argv) {
    UsarOConsoleDeQuemIniciou();
    // The arguments again, from the UTF-16 command line: a name like
    // José.xlsx reaches the program whole whatever the code page.
    int n = 0;
    wchar_t** largos = CommandLineToArgvW(GetCommandLineW(), &n);
    if (largos) {
        static std::vector<std::string> textos;
        static std::vector<char*> ponteiros;
        textos.clear();
        for (int i = 0; i < n; ++i) textos.push_back(Utf8(largos[i]));
        LocalFree(largos);
        ponteiros.clear();
        for (std::string& t : textos) ponteiros.push_back(t.data());
        ponteiros.push_back(nullptr);
        argc = n;
        argv = ponteiros.data();
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 the program writes (a pipe or a file gets
    // the bytes as they are); its own code page comes back at the end, for
    // the programs run after this one in the same console.
    static const UINT anterior = GetConsoleOutputCP();
    if (anterior != 0 && anterior != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(anterior); });
}

std::filesystem::path PastaDoPrograma() {
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0) return {};
        if (n < nome.size()) {
            nome.resize(n);
            return std::filesystem::path(nome).parent_path();
        }
        nome.resize(nome.size() * 2);
    }
}

void* FuncaoDaBiblioteca(const std::filesystem::path& arquivo, const char* funcao, std::string& erro) {
    // The DLLs the library needs are looked for beside it first, not in the
    // current folder.
    HMODULE biblioteca = LoadLibraryExW(arquivo.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!biblioteca) {
        erro = Utf8(arquivo.c_str()) + " não pôde ser carregado: " + MensagemDoSistema(GetLastError());
        return nullptr;
    }
    void* endereco = reinterpret_cast<void*>(GetProcAddress(biblioteca, funcao));
    if (!endereco) erro = Utf8(arquivo.c_str()) + " não tem a função " + funcao;
    return endereco;
}

// FreeType draws the carried faces as on Debian, each weight as itself; the
// system's font mapper, given the faces from memory, answered every request
// for Liberation Sans with its bold.
const char* PlataformaDaJanela() {
    return "windows:fontengine=freetype";
}

const char* LinhaDoManual() {
    return "";
}

}  // namespace crono::plat
