#pragma once

// What the batch reads and writes, whatever the file: a CSV, an .xlsx or an
// .ods workbook in; a CSV, JSON or an .xlsx workbook out.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crono::planilhas {

// One cell as the sheet holds it. A CSV holds text only; a workbook tells
// dates and numbers from text.
struct Celula {
    enum class Tipo { Vazia, Texto, Numero, Data };
    Tipo tipo = Tipo::Vazia;
    // The cell as the readers of terms, dates and fractions take it: a date
    // "dd/mm/aaaa", a percentage "40%", a number in plain decimal digits.
    std::string texto;
    double numero = 0;         // Numero: the value (0.4 for a cell shown as 40 %)
    bool porcentagem = false;  // Numero: shown as a percentage
    std::chrono::year_month_day data{};  // Data
};

class LeitorDePlanilha {
public:
    virtual ~LeitorDePlanilha() = default;
    // The names of the header row.
    virtual const std::vector<std::string>& Cabecalho() const = 0;
    // The next row after the header; false at the end. numero is the row
    // as the spreadsheet numbers it. A blank row comes back with no cells,
    // never skipped. problema says, in Portuguese, what is wrong with the
    // reading of this row (a quote left open), or is empty.
    virtual bool Proximo(std::vector<Celula>& celulas, long& numero, std::string& problema) = 0;
    // A read error (not the end of the file), and what it was when the
    // reader can tell.
    virtual bool Falhou() const = 0;
    virtual std::string Erro() const { return {}; }
    // The separator a CSV output takes: the input's for a CSV, ';' otherwise.
    virtual char Separador() const = 0;
};

// A CSV as LeitorCsv reads it. nullptr with erro set when it cannot be read.
std::unique_ptr<LeitorDePlanilha> AbrirCsv(const std::string& caminho, std::string& erro);
// A CSV, an .xlsx or an .ods, told by content; folha names the sheet of a
// workbook (empty: the first). Anything else (an old .xls) is refused with
// a message that names its format. nullptr with erro set on failure.
std::unique_ptr<LeitorDePlanilha> AbrirPlanilha(const std::string& caminho, const std::string& folha,
                                                std::string& erro);

class EscritorDeTabela {
public:
    virtual ~EscritorDeTabela() = default;
    // A cell of the input passed through as it came.
    virtual void CampoDeFora(const Celula& c) = 0;
    // A text the program made itself (a header name, a term).
    virtual void CampoNosso(std::string_view texto) = 0;
    // A date the program computed (none: an empty cell); texto is how a CSV
    // writes it.
    virtual void CampoData(const std::optional<std::chrono::year_month_day>& data, std::string_view texto) = 0;
    // The error column: a message that may echo what was read.
    virtual void CampoErro(std::string_view texto) = 0;
    virtual void FimDoRegistro() = 0;
    // Everything written; false with erro set when it could not be.
    virtual bool Concluir(std::string& erro) = 0;
};

// The CSV output: cells quoted as EscritorCsv quotes them, handed to
// destino in blocks.
std::unique_ptr<EscritorDeTabela> CriarEscritorCsv(char separador, std::function<void(std::string_view)> destino);
// An .xlsx workbook written to a temporary file beside caminho and renamed
// over it when complete. nullptr with erro set when it cannot be begun.
std::unique_ptr<EscritorDeTabela> CriarEscritorXlsx(const std::string& caminho, std::string& erro);

// Whether a workbook's XML may declare entities, expanded within expat's own
// bound; false where that expat has no bound and such a workbook is refused.
bool LeEntidadesDeclaradas();

}  // namespace crono::planilhas
