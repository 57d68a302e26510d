#pragma once

// A part of the program kept in a file of its own and loaded only by the
// runs that use it, so that the others never map it nor the libraries it
// needs. The file is looked for in one place fixed relative to the program's
// own file, never in the current folder nor on a search path: a file someone
// left where the program was started from is never run.

#include <string>

namespace crono::plat {

// The function `funcao` of the module at `lugar` (a path relative to the
// folder of the program's file, e.g. "../lib/x/comandos.so"), the module
// loaded on the first call. Null, with `erro` saying why in words for the
// person who started the program, when the file is not there, cannot be
// loaded or lacks the function.
void* FuncaoDoModulo(const char* lugar, const char* funcao, std::string& erro);

}  // namespace crono::plat
