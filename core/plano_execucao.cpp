#include "core/plano_execucao.h"

#include <algorithm>
#include <numeric>

namespace crono::execucao {

namespace {

using namespace std::chrono;

// The hours the CNJ's rule counts for an approval in ENCCEJA or ENEM.
constexpr std::int64_t kHorasFundamental = 1600;
constexpr std::int64_t kHorasMedio = 1200;
constexpr std::int64_t kObrasPorAno = 12;

std::vector<std::size_t> PorData(const TPlano& plano) {
    std::vector<std::size_t> ordem(plano.Remicoes.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
        return sys_days{plano.Remicoes[a].Data} < sys_days{plano.Remicoes[b].Data};
    });
    return ordem;
}

}  // namespace

Dia UmAnoDepois(year_month_day d) {
    // A day the next year lacks (29/02) is taken as the day after the month's end.
    return sys_days{year_month_day{d.year() + years{1}, d.month(), d.day()}};
}

std::string CalcularRemicoes(const TPlano& plano, std::vector<TRemicaoCalculada>& linhas, std::int64_t& total) {
    linhas.assign(plano.Remicoes.size(), {});
    total = plano.Remidos;
    const std::vector<std::size_t> ordem = PorData(plano);
    // Work and study are divided on their running totals, so the days one
    // row leaves over are not lost to the next.
    std::int64_t trabalho = 0, estudo = 0;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        const TRemicao& x = plano.Remicoes[ordem[k]];
        TRemicaoCalculada& l = linhas[ordem[k]];
        const std::string quando = " de " + TextoData(x.Data, '/');
        if (x.Quantidade < 0) return "A remição" + quando + " tem quantidade negativa.";
        switch (x.Tipo) {
            case TTipoDeRemicao::Trabalho: {
                const std::int64_t antes = trabalho / 3;
                trabalho += x.Quantidade;
                l.Dias = trabalho / 3 - antes;
                break;
            }
            case TTipoDeRemicao::Estudo: {
                const std::int64_t antes = estudo / 12;
                estudo += x.Quantidade;
                l.Dias = estudo / 12 - antes;
                // Art. 126, § 5: a third more when the course concluded a level.
                if (x.Nivel != TNivel::Nenhum) l.Acrescimo = l.Dias / 3;
                break;
            }
            case TTipoDeRemicao::Exame: {
                if (x.Nivel != TNivel::Fundamental && x.Nivel != TNivel::Medio)
                    return "O exame" + quando + " precisa do nível aprovado: fundamental ou médio.";
                l.Dias = (x.Nivel == TNivel::Fundamental ? kHorasFundamental : kHorasMedio) / 12;
                l.Acrescimo = l.Dias / 3;
                break;
            }
            case TTipoDeRemicao::Leitura: {
                // Any 12 months: the works of the rows read within the year
                // that ends on this row's date.
                std::int64_t obras = 0;
                for (std::size_t j = 0; j <= k; ++j) {
                    const TRemicao& y = plano.Remicoes[ordem[j]];
                    if (y.Tipo == TTipoDeRemicao::Leitura && UmAnoDepois(y.Data) > sys_days{x.Data})
                        obras += y.Quantidade;
                }
                if (obras > kObrasPorAno)
                    return "A leitura" + quando + " passa de 12 obras em 12 meses (" + std::to_string(obras) +
                           " obras); a Resolução CNJ 391/2021 admite no máximo 12.";
                l.Dias = 4 * std::int64_t{x.Quantidade};
                break;
            }
            case TTipoDeRemicao::Remidos:
                l.Dias = x.Quantidade;
                break;
        }
        total += l.Dias + l.Acrescimo;
    }
    return {};
}

}  // namespace crono::execucao
