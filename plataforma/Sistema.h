#pragma once

// What the operating system does differently, one function each: the file
// that replaces another whole or not at all, the console of the command
// line, and the program's own folder and the libraries loaded from it. The body for Linux is sistema/Linux.cpp, for Windows
// sistema/Windows.cpp; the build takes one.

#include <cstdio>
#include <filesystem>
#include <string>

namespace crono::plat {

// A path from the program's own text (UTF-8), whatever the system's code page.
std::filesystem::path Caminho(const std::string& utf8);
// And back: the program's text (UTF-8) of a path, for a message or a path
// handed on as text.
std::string TextoDoCaminho(const std::filesystem::path& caminho);

// Why the system does not take `nome` (UTF-8: a file's name, without its
// folder) as the name of a file, in words for the person (after "...: ");
// empty when it takes it. The dialogs would otherwise let such a name through
// to a write that fails as if the folder were the fault.
std::string NomeRecusado(const std::string& nome);
// Windows' own rules, on any system: the characters it refuses, the names it
// keeps for its devices, a name ending in a dot or a space.
std::string NomeRecusadoNoWindows(const std::string& nome);

// A new empty file beside `destino` (same folder, so same file system), with
// the permissions any new file of this user gets, for writing the result in
// before it replaces `destino`. Empty path and `erro` set on failure.
std::filesystem::path TemporarioAoLado(const std::filesystem::path& destino, std::string& erro);

// Puts `temporario` in the place of `destino` in one step: whoever opens
// `destino` finds the old file or the new one, never a part. An existing
// `destino` is replaced. False, with `erro` set, on failure.
bool Substituir(const std::filesystem::path& temporario, const std::filesystem::path& destino, std::string& erro);

// The command line's console: the arguments as UTF-8 (`argv` may be replaced
// by copies that live until the program ends), standard output and error as
// bytes (a CSV's line ends written as they are), and a console that shows the
// program's UTF-8 texts.
void PrepararConsole(int& argc, char**& argv);

// The folder of the running program's file (symbolic links followed, as the
// system found the file it started), or an empty path if the system does not
// say.
std::filesystem::path PastaDoPrograma();

// Loads the library in the file `arquivo` (a full path: nothing is searched)
// with every symbol it needs bound at once, and returns the address of its
// function `funcao`. Null, with `erro` set, when the file cannot be loaded or
// has no such function. The library stays loaded until the program ends.
void* FuncaoDaBiblioteca(const std::filesystem::path& arquivo, const char* funcao, std::string& erro);

// Whether a print queue that the system says takes sheets of any size within
// its bounds does so. Windows says so of every queue whose driver states a
// largest sheet, and the job then goes out on the queue's default paper.
bool MedidasLivresConfiaveis();

// Whether the system's print set-up dialog can send a job to a PDF file
// (Qt's own dialog can; Windows' own lists only the installed printers).
bool DialogoDeImpressaoGravaPdf();

// The Qt platform the window program starts on when none is asked for, or
// empty for Qt's default: on Windows its own, drawing text with the same
// engine as on Debian, from the faces the program carries.
const char* PlataformaDaJanela();

}  // namespace crono::plat
