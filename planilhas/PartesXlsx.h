#pragma once
// The small pieces of an .xlsx that its reader needs apart from the parse.
#include <cstddef>
#include <string>
#include <string_view>

namespace crono::planilhas::xlsx {

// What a cell's style shows its number as.
enum class Estilo : unsigned char { Numero, Data, Porcentagem };

// A format code shows a date when it has a day, a month or a year outside
// quotes, brackets and escapes.
Estilo EstiloDoCodigo(std::string_view codigo);
// The formats built into the format, by their number.
Estilo EstiloEmbutido(long id);
// An attribute's integer, spaces around it allowed; seNao when it is none.
long Inteiro(const char* t, long seNao = -1);
// _xHHHH_ back into the character it stands for, from desde on.
void DesfazerEscapes(std::string& t, std::size_t desde = 0);
// "B7" → column 1; -1 when there is no column in it.
long ColunaDaReferencia(const char* r);
// A path inside the archive from a relationship's target, relative to the
// folder of the part that names it.
std::string CaminhoDoAlvo(const std::string& pasta, const std::string& alvo);

}  // namespace crono::planilhas::xlsx
