#pragma once

namespace crono::cli {

// Exit statuses of the command line: everything computed; some case with an
// error; a usage error or a file that cannot be read or written.
inline constexpr int SAIDA_OK = 0, SAIDA_COM_ERROS = 1, SAIDA_USO = 2;

}  // namespace crono::cli
