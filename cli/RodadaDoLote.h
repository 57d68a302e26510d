#pragma once

// What every run of the batch shares, whichever way its rows are taken
// (LotePorLinha.cpp: each row a case; LotePorCaso.cpp with GruposDeCasos.cpp:
// the rows of each case gathered into one plan): the input open, the output
// begun and finished, and the checks every row's cells go through.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Lote.h"
#include "core/entrada.h"
#include "planilhas/Planilha.h"

namespace crono::cli::lote {

using planilhas::Celula;
using planilhas::EscritorDeTabela;
using planilhas::LeitorDePlanilha;

// Where the output goes: standard output, or a file that replaces the old
// one only when it is complete.
class Destino {
public:
    virtual ~Destino() = default;
    virtual void Escrever(std::string_view bytes) = 0;
    virtual bool Concluir(std::string& motivo) = 0;  // false, with why if known, when something could not be written
};

// The output as it is being written: a table (CSV or workbook) or JSON.
struct Saida {
    std::unique_ptr<Destino> destino;          // none for a workbook, which writes its own file
    std::unique_ptr<EscritorDeTabela> tabela;  // none for JSON
    std::string json;

    void Json(std::string_view s) {
        json += s;
        if (json.size() >= (1 << 16)) Descarregar();
    }
    void Descarregar() {
        destino->Escrever(json);
        json.clear();
    }
};

// One run of "lote": its options, the input open, the output being written.
struct RodadaDoLote {
    const OpcoesDoLote& op;
    std::FILE* saidaPadrao;
    std::FILE* erros;
    std::unique_ptr<LeitorDePlanilha> leitor;
    std::vector<std::string> cabecalho;
    bool csv = true;
    long anosDeDoisAlgarismos = 0;
    Saida saida;

    // Says what stops the run; SAIDA_USO.
    int Falhar(const std::string& mensagem) const;
    // A date of the input: in a CSV, as the spreadsheet that saved it reads it.
    Lido<std::chrono::year_month_day> LerDataDaPlanilha(std::string_view texto);
    // The output may never be the input, the PDF folder exists, the file is
    // open; then the writer. SAIDA_OK or the failure's status.
    int ComecarSaida();
    // Everything written and put in place. SAIDA_OK or SAIDA_USO.
    int Concluir();
    // A header's name as a JSON key, with the colon.
    static void ChaveJson(std::string& s, std::string_view nome);
    // The header's names of the columns given, as cells passed through.
    void EscreverCabecalho(const std::vector<int>& colunas);
};

// A workbook (.xlsx, .ods) is a zip archive; anything else the reader takes
// is a CSV, where a date is only text and may carry a two-digit year.
bool EhPastaDeTrabalho(const std::string& caminho);
// The message for a fraction column holding a date that a spreadsheet made
// of a fraction, or empty.
std::string ErroDeFracaoEmData(std::string_view texto);
bool LinhaEmBranco(const std::vector<Celula>& celulas);
// Cells past the header's columns that hold something: they are not read.
std::size_t CelulasAlem(const std::vector<Celula>& celulas, std::size_t colunas);
// The text of cell i of a row, empty for a column the row lacks or none (-1).
std::string_view TextoDaCelula(const std::vector<Celula>& celulas, int i);

// The two ways of taking the rows.
int PorLinha(RodadaDoLote& x);
int PorCaso(RodadaDoLote& x);

}  // namespace crono::cli::lote
