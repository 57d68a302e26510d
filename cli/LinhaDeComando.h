#pragma once

namespace crono::cli {

// Whether the arguments ask for the command line: a command word, "-h" or a
// "--" option. Qt's own single-dash options (-platform, -style, -session...)
// still open the window, as they always have.
bool EhLinhaDeComando(int argc, char* argv[]);

// Runs the command line (argc > 1): help, version, one case or a
// spreadsheet. Returns the process's exit status. Never opens a window nor
// needs a display: a PDF is drawn on the offscreen platform.
int Executar(int argc, char* argv[]);

}  // namespace crono::cli
