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
#include <cstring>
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

// A console shows text written to it in pieces as the C runtime hands them
// over, and a letter whose UTF-8 bytes fall in two pieces comes out as two
// boxes, whatever its code page. So standard output and error, when they are
// a console, go into a pipe instead; a thread takes from it whole letters only
// and writes them to the console as UTF-16. A pipe or a file keeps getting
// the program's UTF-8 bytes as they are.
struct Console {
    HANDLE console = INVALID_HANDLE_VALUE;
    int leitura = -1;
    int originais[2] = {-1, -1};  // the descriptors 1 and 2 as they were, for the end
    HANDLE linha = nullptr;
};

Console& ConsoleDoPrograma() {
    static Console c;
    return c;
}

bool EhConsole(HANDLE h) {
    DWORD modo = 0;
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &modo);
}

void EscreverNoConsole(HANDLE console, const char* bytes, int n) {
    if (n <= 0) return;
    const int largos = MultiByteToWideChar(CP_UTF8, 0, bytes, n, nullptr, 0);
    if (largos <= 0) return;
    std::wstring texto(static_cast<std::size_t>(largos), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, n, texto.data(), largos);
    const wchar_t* p = texto.data();
    DWORD falta = static_cast<DWORD>(texto.size());
    while (falta > 0) {
        DWORD escritos = 0;
        if (!WriteConsoleW(console, p, falta, &escritos, nullptr) || escritos == 0) return;
        p += escritos;
        falta -= escritos;
    }
}

// How many of the n bytes end on a whole letter: a sequence begun in the last
// three bytes and not complete waits for the next piece.
int BytesInteiros(const char* b, int n) {
    for (int volta = 1; volta <= 3 && volta <= n; ++volta) {
        const auto c = static_cast<unsigned char>(b[n - volta]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const int tamanho = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return tamanho > volta ? n - volta : n;
    }
    return n;
}

DWORD WINAPI PassarAoConsole(void*) {
    Console& c = ConsoleDoPrograma();
    char bloco[4096 + 3];
    int guardados = 0;
    for (;;) {
        const int lidos = _read(c.leitura, bloco + guardados, 4096);
        if (lidos <= 0) break;
        const int total = guardados + lidos;
        const int inteiros = BytesInteiros(bloco, total);
        EscreverNoConsole(c.console, bloco, inteiros);
        guardados = total - inteiros;
        std::memmove(bloco, bloco + inteiros, static_cast<std::size_t>(guardados));
    }
    EscreverNoConsole(c.console, bloco, guardados);
    return 0;
}

void DevolverAoConsole() {
    Console& c = ConsoleDoPrograma();
    std::fflush(stdout);
    std::fflush(stderr);
    // The descriptors back to the console close the pipe's last writing
    // end: the thread writes what is left and ends.
    for (int fd = 1; fd <= 2; ++fd)
        if (c.originais[fd - 1] >= 0) _dup2(c.originais[fd - 1], fd);
    WaitForSingleObject(c.linha, INFINITE);
}

// Without the thread, the console at least reads the bytes as UTF-8 (all but
// a letter cut in two); its own code page comes back at the end, for the
// programs run after this one in the same console.
void ConsoleEmUtf8() {
    static const UINT anterior = GetConsoleOutputCP();
    if (anterior != 0 && anterior != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(anterior); });
}

void LevarAoConsole() {
    const HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE), erros = GetStdHandle(STD_ERROR_HANDLE);
    const bool paraConsole[2] = {EhConsole(saida), EhConsole(erros)};
    if (!paraConsole[0] && !paraConsole[1]) return;
    Console& c = ConsoleDoPrograma();
    c.console = paraConsole[0] ? saida : erros;
    // One pipe for both, so that the output and the messages reach the
    // screen in the order they were written.
    int tubo[2];
    if (_pipe(tubo, 4096, _O_BINARY | _O_NOINHERIT) != 0) return ConsoleEmUtf8();
    for (int fd = 1; fd <= 2; ++fd) {
        if (!paraConsole[fd - 1]) continue;
        std::fflush(fd == 1 ? stdout : stderr);
        c.originais[fd - 1] = _dup(fd);
        _dup2(tubo[1], fd);
    }
    _close(tubo[1]);
    c.leitura = tubo[0];
    // Standard output on a console goes out as it is written, as on a
    // terminal, rather than in blocks.
    if (paraConsole[0]) std::setvbuf(stdout, nullptr, _IONBF, 0);
    c.linha = CreateThread(nullptr, 0, &PassarAoConsole, nullptr, 0, nullptr);
    if (!c.linha) {
        for (int fd = 1; fd <= 2; ++fd)
            if (c.originais[fd - 1] >= 0) _dup2(c.originais[fd - 1], fd);
        return ConsoleEmUtf8();
    }
    std::atexit(&DevolverAoConsole);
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

std::string TextoDoCaminho(const std::filesystem::path& caminho) {
    return Utf8(caminho.c_str());
}

std::string NomeRecusado(const std::string& nome) {
    return NomeRecusadoNoWindows(nome);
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
    LevarAoConsole();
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

bool DialogoDeImpressaoGravaPdf() {
    return false;
}

// Qt answers from the driver's largest and smallest sheet (DC_MAXEXTENT),
// which nearly every driver states, whether or not it prints a sheet of
// one's own: only the sheets it names count.
bool MedidasLivresConfiaveis() {
    return false;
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
