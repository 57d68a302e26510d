#pragma once

// The rows of a spreadsheet gathered into cases by the value of one column
// (lote --agrupar): each row a conviction, the case's own values (start,
// detraction...) given by any of its rows and agreeing among them. Every row
// is read before any case is computed, since a case's rows may lie anywhere
// in the file.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cli/IndiceDeCasos.h"
#include "cli/RodadaDoLote.h"
#include "core/eventos.h"
#include "core/plano.h"

namespace crono::cli::lote {

// Read on every row: each is a conviction.
enum ColunaDaCondenacao { CPena, CProgressao, CLivramento, CDescricao, NUMERO_DA_CONDENACAO };
// Read once for the case: any of its rows may give them, and those that do
// must agree.
enum ColunaDoCaso { KInicio, KDetracao, KInterrupcao, KRemidos, KDesconto, KRegime, KLimite, NUMERO_DO_CASO };
// Read on a row with no pena and an evento: a row of remission or a fault
// of the case. quantidade: days worked, hours of study, works read,
// remitted or revoked days; detalhe: the level a course concluded or an
// exam certified, or the regime a fault regressed to.
enum ColunaDoEvento { EEvento, EData, EQuantidade, EDetalhe, NUMERO_DO_EVENTO };

// Which column of the input is which.
struct ColunasDoCaso {
    int grupo = -1;
    int daCondenacao[NUMERO_DA_CONDENACAO];
    int doCaso[NUMERO_DO_CASO];
    int doEvento[NUMERO_DO_EVENTO];
    std::vector<int> repassadas;  // passed through, in their order
    // nome and processo among the columns passed through, for the PDFs
    int doNome = -1, doProcesso = -1;
};

// The columns by the header; SAIDA_OK or the failure's status (a column
// twice, the grouping column missing or one of the plan's, a column the
// plan needs missing).
int AcharColunasDoCaso(RodadaDoLote& x, ColunasDoCaso& k);

// The values of a plan that are the case's, not a conviction's.
struct ValoresDoCaso {
    std::chrono::year_month_day DataInicio{};
    std::int32_t Detracao = 0;
    TTempo Interrupcao{};
    std::int32_t Remidos = 0;
    TOrdemDeDesconto Ordem = TOrdemDeDesconto::FracaoMaisAlta;
    TRegime Regime = TRegime::Fechado;
    TLimite Limite = TLimite::NaoEscolhido;
};

// A case's messages past this many are only counted: a case of thousands of
// bad rows keeps a message of a few lines.
inline constexpr int kMensagensPorCaso = 5;

// A case as its rows are read: tens of thousands of these may be held at
// once, so only what its plan needs; its first row's cells are kept apart,
// in one deque for all cases, and its convictions with every other case's,
// in the order of the file (GruposDeCasos::CondenacoesDoCaso).
struct CasoDoLote {
    long primeiraLinha = 0;
    ValoresDoCaso valores;
    // Its event rows, in their order; empty, and never allocated, for the
    // many cases with none.
    std::vector<TEvento> eventos;
    std::array<long, NUMERO_DO_CASO> linhaDe{};  // the row that gave each value; 0: none yet
    std::string erro;
    int mensagens = 0;

    void Anotar(const std::string& texto) {
        if (++mensagens > kMensagensPorCaso) return;
        if (!erro.empty()) erro += " | ";
        erro += texto;
    }
    void FecharMensagens() {
        if (mensagens > kMensagensPorCaso)
            erro += " | e mais " + std::to_string(mensagens - kMensagensPorCaso) + " erro(s) neste caso";
    }
};

// Every case of the input, in the order each first appears.
class GruposDeCasos {
public:
    explicit GruposDeCasos(const ColunasDoCaso& k) : m_k(k), m_largura(1 + k.repassadas.size()) {}
    // Reads every row that is left of x's input into its case.
    void LerTudo(RodadaDoLote& x);

    std::size_t Quantos() const { return m_casos.size(); }
    CasoDoLote& Caso(std::size_t n) { return m_casos[n]; }
    // Case n's convictions, in the order of the file, moved into destino
    // (whose room is kept from case to case); once for each case, after
    // LerTudo.
    void CondenacoesDoCaso(std::size_t n, std::vector<TCondenacao>& destino);
    // The case's first row's cell of the grouping column, and of the k-th
    // column passed through.
    const Celula& CelulaDoGrupo(std::size_t n) const { return m_celulas[n * m_largura]; }
    const Celula& Repassada(std::size_t n, std::size_t k) const { return m_celulas[n * m_largura + 1 + k]; }

private:
    std::size_t Novo(const std::vector<Celula>& celulas, long numero);
    void LerLinha(RodadaDoLote& x, const std::vector<Celula>& celulas, long numero, const std::string& problema);

    const ColunasDoCaso& m_k;
    const std::size_t m_largura;
    // The convictions of every case, row after row, apart from the cases:
    // blocks filled one after another and never moved, rather than a block
    // for each case grown again and again as its rows turn up across the
    // file. After LerTudo, m_ordem lists them case by case and
    // m_inicioDe[n] is where case n's begin in it.
    struct Lida {
        TCondenacao condenacao;
        std::size_t caso;
    };
    static constexpr std::size_t kLidasPorBloco = 4096;
    void Guardar(TCondenacao&& condenacao, std::size_t caso);
    Lida& LidaN(std::size_t i) { return m_lidas[i / kLidasPorBloco][i % kLidasPorBloco]; }
    void Ordenar();
    std::vector<std::vector<Lida>> m_lidas;
    std::vector<std::size_t> m_ordem, m_inicioDe;

    // Deques: a case never moves once made, however many come after it.
    std::deque<CasoDoLote> m_casos;
    std::deque<Celula> m_celulas;
    IndiceDeCasos m_indice;
    std::vector<std::string> m_pendentes;  // a row's messages, until its case is known
};

}  // namespace crono::cli::lote
