#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/calendario.h"
#include "core/tabela.h"
#include "core/tempo.h"

namespace crono {

// Where a recalculation gets the execution data. The window reads its controls
// afresh at each call, so the order and number of calls is part of the
// behaviour: the remitted days and the mode once per fraction row of a
// non-zero sentence, the start date once before the first dated row, the
// interruption once per dated row and the remitted days again for row 0.
class TFonteExecucao {
public:
    virtual std::int32_t Remidos() = 0;
    virtual bool RemirAntes() = 0;
    virtual std::chrono::year_month_day DataInicio() = 0;
    virtual TTempo Interrupcao() = 0;

protected:
    ~TFonteExecucao() = default;
};

// Execution data known in advance (command line, tests, benchmarks).
class TExecucaoFixa final : public TFonteExecucao {
public:
    explicit TExecucaoFixa(const TDadosExecucao& dados) : m_dados(dados) {}
    std::int32_t Remidos() override { return m_dados.Remidos; }
    bool RemirAntes() override { return m_dados.RemirAntes; }
    std::chrono::year_month_day DataInicio() override { return m_dados.DataInicio; }
    TTempo Interrupcao() override { return m_dados.Interrupcao; }

private:
    TDadosExecucao m_dados;
};

// Told of each row the moment it is finished: the fractions of rows 1 to 6 in
// order, then the dates of rows 0 to 6 in order (none for a zero row).
using TAoCalcularFracao = std::function<void(int linha, const TTempo& fracao)>;
using TAoCalcularData = std::function<void(int linha, const std::optional<std::chrono::year_month_day>& data)>;

// The one computation of the table. Rows 1 to 6 of linhas become the
// fractions of the sentence, row 0 a copy of it, and each row's date is
// handed on. An error (ErroDeData beyond year 9999, or whatever the source
// throws) stops at its row: the rows and dates before it have been handed on,
// the ones after it have not.
void CalcularTabela(const TTempo& sentenca, TFracao livre, TFonteExecucao& fonte, TLinhas& linhas,
                    const TAoCalcularFracao& aoCalcularFracao, const TAoCalcularData& aoCalcularData);

// The whole table of fixed data at once.
struct TTabela {
    TLinhas Linhas{};
    std::array<std::optional<std::chrono::year_month_day>, NUMERO_LINHAS> Datas{};
};
TTabela CalcularTabela(const TTempo& sentenca, TFracao livre, const TDadosExecucao& dados);

// The same, with each date as the panels show it (empty for a zero row). On an
// error the texts of the rows not reached keep their value.
void CalcularTabela(const TTempo& sentenca, TFracao livre, const TDadosExecucao& dados, char separador, TLinhas& linhas,
                    std::array<std::string, NUMERO_LINHAS>& textosDatas);

}  // namespace crono
