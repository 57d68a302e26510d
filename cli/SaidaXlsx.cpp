/*
 * Reports that workbook output is not available: always returns null with erro set.
 */
#include "cli/Planilha.h"

namespace crono::cli {

std::unique_ptr<EscritorDeTabela> CriarEscritorXlsx(const std::string&, std::string& erro) {
    erro = "a gravação de .xlsx ainda não está disponível";
    return nullptr;
}

}  // namespace crono::cli
