/*
 * Fills a Resultado from one case by handing CalcularTabela two callbacks: one stores each row's
 * formatted time, the other each row's date. A date out of range throws ErroDeData, which becomes
 * LinhaSemData.
 */
#include "cli/Calculo.h"

#include "core/recalculo.h"

namespace crono::cli {

void Calcular(const Calculo& caso, Resultado& r) {
    TExecucaoFixa fonte(caso.Dados);
    int datas = 0;
    // Cleared first, since rows after a failure are never handed back and would keep a reused
    // Resultado's old dates.
    for (std::string& d : r.Datas) d.clear();
    r.DatasEmValor.fill(std::nullopt);
    r.LinhaSemData = -1;
    try {
        CalcularTabela(
            caso.Pena, caso.Livre, fonte, r.Linhas,
            [&](int linha, const TTempo& t) { r.Tempos[static_cast<std::size_t>(linha)] = FormatarTempo(t); },
            [&](int linha, const std::optional<std::chrono::year_month_day>& data) {
                if (data) {
                    r.Datas[static_cast<std::size_t>(linha)] = TextoData(*data, '/');
                    r.DatasEmValor[static_cast<std::size_t>(linha)] = *data;
                }
                // Counts the rows handed back, dated or not: if rows 0 to 2 arrive and the call
                // then throws, LinhaSemData is 3.
                datas = linha + 1;
            });
    } catch (const ErroDeData&) {
        // The rows are handed back in order: the one after the last date
        // handed back is the one that failed.
        r.LinhaSemData = datas;
    }
    r.Tempos[0] = FormatarTempo(caso.Pena);
}

std::string NomeDaFracao(int linha, TFracao livre) {
    return TextoFracao(FracaoDaLinha(linha, livre));
}

std::string MensagemSemData(const Resultado& r, TFracao livre) {
    if (r.Completo()) return {};
    if (r.LinhaSemData == 0) return "o término do cumprimento fica fora dos anos 1 a 9999; nenhuma data foi calculada";
    return "a data da fração " + NomeDaFracao(r.LinhaSemData, livre) +
           " passa do ano 9999; dela em diante, nenhuma data foi calculada";
}

}  // namespace crono::cli
