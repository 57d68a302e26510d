// Windows' rules for the name of a file, kept apart from the Windows body so
// that they are tested on every system.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

#include "plataforma/Sistema.h"

namespace crono::plat {

// Returns an empty string when Windows accepts nome; otherwise returns one Portuguese sentence for
// the first rule broken, checked in this order: forbidden characters, a device name, then a
// trailing dot or blank.
std::string NomeRecusadoNoWindows(const std::string& nome) {
    std::string recusados;
    bool controle = false;
    // Bytes below 32 are only flagged and never listed; each forbidden printable character is
    // listed once, in order of first appearance.
    for (const char c : nome) {
        if (static_cast<unsigned char>(c) < 32)
            controle = true;
        else if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos &&
                 recusados.find(c) == std::string::npos)
            recusados += c;
    }
    if (!recusados.empty() || controle) {
        std::string lista;
        for (const char c : recusados) {
            if (!lista.empty()) lista += ' ';
            lista += c;
        }
        std::string texto = "o Windows não aceita ";
        // One forbidden character, as in "a:b", gives "o caractere :"; two give "os caracteres :
        // ?", separated by a blank.
        if (!recusados.empty()) texto += (recusados.size() > 1 ? "os caracteres " : "o caractere ") + lista;
        if (controle) texto += recusados.empty() ? "caracteres de controle" : " nem caracteres de controle";
        return texto + " em nomes de arquivo";
    }
    // The devices' names, with any extension: CON.crono is the console.
    std::string base = nome.substr(0, nome.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    // Device names match in any case and ignore everything from the first dot and any trailing
    // blanks: "com1 .txt" is reserved.
    std::string maiusculas = base;
    std::transform(maiusculas.begin(), maiusculas.end(), maiusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr std::string_view kDispositivos[] = {"CON", "PRN", "AUX", "NUL"};
    bool reservado = std::find(std::begin(kDispositivos), std::end(kDispositivos), maiusculas) != std::end(kDispositivos);
    // COM1 to COM9 and LPT1 to LPT9 are reserved; a zero or a second digit is not.
    if (maiusculas.size() == 4 && (maiusculas.rfind("COM", 0) == 0 || maiusculas.rfind("LPT", 0) == 0) &&
        maiusculas[3] >= '1' && maiusculas[3] <= '9')
        reservado = true;
    if (reservado)
        return "o Windows reserva o nome " + base + " para um dispositivo e não o aceita como nome de arquivo, " +
               "com nenhuma extensão";
    if (!nome.empty() && (nome.back() == '.' || nome.back() == ' '))
        return "o Windows não aceita nomes de arquivo terminados em ponto ou em espaço";
    return {};
}

}  // namespace crono::plat
