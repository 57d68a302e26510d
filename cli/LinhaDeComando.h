#pragma once

#include <string_view>

namespace crono::cli {

// Whether the arguments ask for the command line: a command word, "-h" or a
// "--" option. Qt's own single-dash options (-platform, -style, -session...)
// still open the window, as they always have. Inline: the program decides
// with it before loading the commands, where they are a module of their own.
inline bool EhLinhaDeComando(int argc, char* argv[]) {
    if (argc < 2) return false;
    const std::string_view primeiro = argv[1];
    return primeiro.empty() || primeiro[0] != '-' || primeiro == "-h" || primeiro.starts_with("--");
}

// The one function the commands' module (comandos.so) shows the program: it
// is Executar.
inline constexpr char kFuncaoDoModulo[] = "crono_linha_de_comando";

// Runs the command line (argc > 1): help, version, one case or a
// spreadsheet. Returns the process's exit status. Never opens a window nor
// needs a display: a PDF is drawn on the offscreen platform.
int Executar(int argc, char* argv[]);

}  // namespace crono::cli
