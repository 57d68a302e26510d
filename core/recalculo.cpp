/*
 * Fills a table of a sentence and its fractions, then dates each row, reading the execution data
 * through a TFonteExecucao at the moments the header describes. The general CalcularTabela fills
 * rows 1 to NUMERO_LINHAS-1 first, sets row 0 to the sentence only after that, then dates rows 0
 * onward, telling each callback as a row is done. The two fixed-data overloads wrap dados in a
 * TExecucaoFixa and collect only the dates, as optionals or as texts.
 */
#include "core/recalculo.h"

namespace crono {

void CalcularTabela(const TTempo& sentenca, TFracao livre, TFonteExecucao& fonte, TLinhas& linhas,
                    const TAoCalcularFracao& aoCalcularFracao, const TAoCalcularData& aoCalcularData) {
    for (int r = 1; r < NUMERO_LINHAS; ++r) {
        TTempo& linha = linhas[static_cast<std::size_t>(r)];
        if (EhZero(sentenca)) {
            // The remitted days and the mode are not looked at.
            linha = {};
        } else {
            const TFracao f = FracaoDaLinha(r, livre);
            // Read into a local before the call, so the source is asked for the remitted days
            // before RemirAntes; inside one argument list the order of the two calls would be
            // unspecified.
            const std::int32_t remidos = fonte.Remidos();
            linha = CalcularFracao(sentenca, remidos, fonte.RemirAntes(), f.Numerador, f.Denominador);
        }
        if (aoCalcularFracao) aoCalcularFracao(r, linha);
    }

    linhas[0] = sentenca;
    std::optional<std::chrono::year_month_day> inicio;
    // Row 0 is dated first, so it is the row that asks for the start date whenever the sentence is
    // non-zero.
    for (int r = 0; r < NUMERO_LINHAS; ++r) {
        const TTempo& linha = linhas[static_cast<std::size_t>(r)];
        std::optional<std::chrono::year_month_day> data;
        if (!EhZero(linha)) {
            // Fetched once, at the first non-zero row; a table whose rows are all zero never asks
            // the source for it.
            if (!inicio) inicio = fonte.DataInicio();
            TDadosExecucao dados;
            dados.DataInicio = *inicio;
            dados.Interrupcao = fonte.Interrupcao();
            // Only row 0, the sentence itself, gets the remitted days here; the fraction rows were
            // already handed them through CalcularFracao.
            if (r == 0) dados.Remidos = fonte.Remidos();
            data = DataDaLinha(r, linha, dados);
        }
        if (aoCalcularData) aoCalcularData(r, data);
    }
}

TTabela CalcularTabela(const TTempo& sentenca, TFracao livre, const TDadosExecucao& dados) {
    TExecucaoFixa fonte(dados);
    TTabela tabela;
    CalcularTabela(sentenca, livre, fonte, tabela.Linhas, {},
                   [&](int r, const auto& data) { tabela.Datas[static_cast<std::size_t>(r)] = data; });
    return tabela;
}

void CalcularTabela(const TTempo& sentenca, TFracao livre, const TDadosExecucao& dados, char separador, TLinhas& linhas,
                    std::array<std::string, NUMERO_LINHAS>& textosDatas) {
    TExecucaoFixa fonte(dados);
    CalcularTabela(sentenca, livre, fonte, linhas, {}, [&](int r, const auto& data) {
        textosDatas[static_cast<std::size_t>(r)] = data ? TextoData(*data, separador) : std::string();
    });
}

}  // namespace crono
