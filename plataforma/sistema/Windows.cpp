// The Windows bodies of plataforma/Sistema.h. Windows hands a program its
// arguments in the ANSI code page, writes "\n" as "\r\n" on a text-mode
// stream, shows a console's bytes in its OEM code page, and its rename()
// refuses to replace an existing file.
// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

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

}  // namespace

std::filesystem::path Caminho(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path TemporarioAoLado(const std::filesystem::path& destino, std::string& erro) {
    std::filesystem::path pasta = destino.parent_path();
    if (pasta.empty()) pasta = ".";
    std::random_device semente;
    std::mt19937 sorteio(semente());
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const std::filesystem::path nome =
            pasta / (L"." + destino.filename().wstring() + L"." + std::to_wstring(sorteio() % 1000000u));
        // CREATE_NEW: a name someone else took is tried again, never reused.
        HANDLE h = CreateFileW(nome.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return nome;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    erro = MensagemDoSistema(GetLastError());
    return {};
}

bool Substituir(const std::filesystem::path& temporario, const std::filesystem::path& destino, std::string& erro) {
    if (MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    erro = MensagemDoSistema(GetLastError());
    return false;
}

void PrepararConsole(int& argc, char**& argv) {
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

// FreeType draws the carried faces as on Debian, each weight as itself; the
// system's font mapper, given the faces from memory, answered every request
// for Liberation Sans with its bold.
const char* PlataformaDaJanela() {
    return "windows:fontengine=freetype";
}

}  // namespace crono::plat
