#pragma once

// What the operating system does differently, one function each: the file
// that replaces another whole or not at all, and the console of the command
// line. The body for Linux is sistema/Linux.cpp, for Windows
// sistema/Windows.cpp; the build takes one.

#include <cstdio>
#include <filesystem>
#include <string>

namespace crono::plat {

// A path from the program's own text (UTF-8), whatever the system's code page.
std::filesystem::path Caminho(const std::string& utf8);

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

// The Qt platform the window program starts on when none is asked for, or
// empty for Qt's default: on Windows its own, drawing text with the same
// engine as on Debian, from the faces the program carries.
const char* PlataformaDaJanela();

}  // namespace crono::plat
