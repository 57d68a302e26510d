// cronoprazometrizador.com, what cmd and PowerShell run when one types
// "cronoprazometrizador ..." (a .com comes before an .exe of the same name).
// It carries no Qt and computes nothing: it starts the window program beside
// it with this console's standard handles, waits for it and hands back its
// exit status, so that the program is shipped once. With no argument it only
// starts the window and returns at once: a double click on it in Explorer
// leaves no console standing beside the window.
#include <windows.h>

#include <string>

namespace {

// The command line after the program's own name, exactly as it came: the
// window program reads its arguments from it as this one would.
const wchar_t* Argumentos(const wchar_t* linha) {
    // The program's name ends where the system's own reading of the line
    // ends it: at the closing quote, or at the first blank.
    if (*linha == L'"') {
        ++linha;
        while (*linha && *linha != L'"') ++linha;
        if (*linha) ++linha;
    } else {
        while (*linha && *linha != L' ' && *linha != L'\t') ++linha;
    }
    while (*linha == L' ' || *linha == L'\t') ++linha;
    return linha;
}

// The .exe of the same name in the same folder as this file.
std::wstring ProgramaDaJanela() {
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0) return {};
        if (n < nome.size()) {
            nome.resize(n);
            break;
        }
        nome.resize(nome.size() * 2);
    }
    const std::size_t ponto = nome.find_last_of(L'.');
    const std::size_t barra = nome.find_last_of(L"\\/");
    if (ponto != std::wstring::npos && (barra == std::wstring::npos || ponto > barra)) nome.resize(ponto);
    return nome + L".exe";
}

// A copy of a standard handle that the child inherits (the console's own
// handles are not always made inheritable), or the handle itself.
HANDLE Herdavel(DWORD qual) {
    const HANDLE h = GetStdHandle(qual);
    HANDLE copia = nullptr;
    if (h && h != INVALID_HANDLE_VALUE &&
        DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copia, 0, TRUE, DUPLICATE_SAME_ACCESS))
        return copia;
    return h;
}

void Erro(const std::wstring& texto) {
    const HANDLE saida = GetStdHandle(STD_ERROR_HANDLE);
    DWORD modo = 0, escritos = 0;
    if (GetConsoleMode(saida, &modo)) {
        WriteConsoleW(saida, texto.data(), static_cast<DWORD>(texto.size()), &escritos, nullptr);
        return;
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), bytes.data(), n, nullptr,
                        nullptr);
    WriteFile(saida, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos, nullptr);
}

std::wstring MensagemDoSistema(DWORD codigo) {
    wchar_t* texto = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::wstring s = n ? std::wstring(texto) : L"erro " + std::to_wstring(codigo);
    LocalFree(texto);
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r' || s.back() == L'.')) s.pop_back();
    return s;
}

// Ctrl+C in the console reaches the program too, which stops; this one
// waits to hand back how it stopped.
BOOL WINAPI AoInterromper(DWORD evento) {
    return evento == CTRL_C_EVENT || evento == CTRL_BREAK_EVENT;
}

}  // namespace

int main() {
    const std::wstring programa = ProgramaDaJanela();
    const wchar_t* argumentos = Argumentos(GetCommandLineW());
    std::wstring linha = L"\"" + programa + L"\"";
    if (*argumentos) linha += L" " + std::wstring(argumentos);

    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    const bool soJanela = !*argumentos;
    if (!soJanela) {
        // The program sees the handles given and joins this console (see
        // PrepararConsole in plataforma/sistema/Windows.cpp).
        inicio.dwFlags = STARTF_USESTDHANDLES;
        inicio.hStdInput = Herdavel(STD_INPUT_HANDLE);
        inicio.hStdOutput = Herdavel(STD_OUTPUT_HANDLE);
        inicio.hStdError = Herdavel(STD_ERROR_HANDLE);
        SetConsoleCtrlHandler(AoInterromper, TRUE);
    }
    PROCESS_INFORMATION processo{};
    if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, soJanela ? FALSE : TRUE, 0, nullptr,
                        nullptr, &inicio, &processo)) {
        Erro(L"cronoprazometrizador: " + programa + L" não pôde ser iniciado: " +
             MensagemDoSistema(GetLastError()) + L"\n");
        return 2;
    }
    CloseHandle(processo.hThread);
    DWORD situacao = 0;
    if (!soJanela) {
        WaitForSingleObject(processo.hProcess, INFINITE);
        GetExitCodeProcess(processo.hProcess, &situacao);
    }
    CloseHandle(processo.hProcess);
    return static_cast<int>(situacao);
}
