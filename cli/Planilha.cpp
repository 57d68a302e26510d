/*
 * Adapts the CSV reader and writer to the spreadsheet interfaces LeitorDePlanilha and
 * EscritorDeTabela. PlanilhaCsv turns each CSV record into a row of cells, reusing one field
 * buffer from row to row. SaidaCsv maps each kind of cell to the CSV writer's two field styles.
 * AbrirPlanilha opens every path as a CSV, whatever its second argument.
 */
#include "cli/Planilha.h"

#include "cli/Csv.h"

namespace crono::cli {

namespace {

class PlanilhaCsv final : public LeitorDePlanilha {
public:
    bool Abrir(const std::string& caminho, std::string& erro) { return m_csv.Abrir(caminho, erro); }
    const std::vector<std::string>& Cabecalho() const override { return m_csv.Cabecalho(); }
    // Returns false when the reader has no more records. problema is cleared for each row and set
    // only for a quote left open. Swapping moves each field into its cell without a copy, and
    // m_campos then holds the old cell text until the next read overwrites it. In a CSV an empty
    // field is Vazia and anything else is Texto.
    bool Proximo(std::vector<Celula>& celulas, long& numero, std::string& problema) override {
        bool aspasAbertas = false;
        if (!m_csv.Proximo(m_campos, numero, aspasAbertas)) return false;
        problema.clear();
        if (aspasAbertas) problema = "aspas abertas que não se fecham até o fim do arquivo";
        celulas.resize(m_campos.size());
        for (std::size_t i = 0; i < m_campos.size(); ++i) {
            Celula& c = celulas[i];
            c.texto.swap(m_campos[i]);
            c.tipo = c.texto.empty() ? Celula::Tipo::Vazia : Celula::Tipo::Texto;
        }
        return true;
    }
    bool Falhou() const override { return m_csv.Falhou(); }
    char Separador() const override { return m_csv.Separador(); }

private:
    LeitorCsv m_csv;
    std::vector<std::string> m_campos;
};

class SaidaCsv final : public EscritorDeTabela {
public:
    SaidaCsv(char separador, std::function<void(std::string_view)> destino)
        : m_csv(separador, std::move(destino)) {}
    void CampoDeFora(const Celula& c) override { m_csv.CampoDeFora(c.texto); }
    void CampoNosso(std::string_view texto) override { m_csv.CampoNosso(texto); }
    // The parsed date is ignored: the text is written as a field of our own.
    void CampoData(const std::optional<std::chrono::year_month_day>&, std::string_view texto) override {
        m_csv.CampoNosso(texto);
    }
    // The error echoes what was read.
    void CampoErro(std::string_view texto) override { m_csv.CampoDeFora(texto); }
    void FimDoRegistro() override { m_csv.FimDoRegistro(); }
    // Only flushes the writer and always succeeds, so write failures show up later, through
    // whatever receives the bytes.
    bool Concluir(std::string&) override {
        m_csv.Descarregar();
        return true;
    }

private:
    EscritorCsv m_csv;
};

}  // namespace

std::unique_ptr<LeitorDePlanilha> AbrirCsv(const std::string& caminho, std::string& erro) {
    auto leitor = std::make_unique<PlanilhaCsv>();
    // On failure the reader has set erro, and the caller gets null.
    if (!leitor->Abrir(caminho, erro)) return nullptr;
    return leitor;
}

// The second argument is ignored.
std::unique_ptr<LeitorDePlanilha> AbrirPlanilha(const std::string& caminho, const std::string&, std::string& erro) {
    return AbrirCsv(caminho, erro);
}

std::unique_ptr<EscritorDeTabela> CriarEscritorCsv(char separador, std::function<void(std::string_view)> destino) {
    return std::make_unique<SaidaCsv>(separador, std::move(destino));
}

}  // namespace crono::cli
