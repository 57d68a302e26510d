#pragma once

// What every computed plan must satisfy, counted again here by the closed
// forms (lengths in days, the calendar equivalence of a projection) rather
// than by the code under test. Plain C++: the seeded Qt test and the fuzz
// target share it. ConferirPlano returns the first broken rule, or "".

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/calendario.h"
#include "core/plano.h"
#include "core/tempo.h"

namespace crono::teste {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// The one normal-form term of a length in days.
inline TTempo NormalDe(long long dias) {
    return {static_cast<std::int32_t>(dias / 360), static_cast<std::int32_t>(dias % 360 / 30),
            static_cast<std::int32_t>(dias % 30)};
}

inline long long Dias(const TTempo& t) {
    return 360LL * t.Anos + 30LL * t.Meses + t.Dias;
}

inline bool NoCalendario(year_month_day d) {
    const int a = static_cast<int>(d.year());
    return d.ok() && a >= 1 && a <= 9999;
}

// The first day of the month reached (years and months of the term and of
// the interruption added to the start's month), moved on by
// D0 + d + id - 2 days. Empty outside years 1 to 9999.
inline std::optional<year_month_day> Projecao(year_month_day inicio, const TTempo& t, const TTempo& i) {
    if (!NoCalendario(inicio)) return std::nullopt;
    const long long meses = (static_cast<long long>(static_cast<int>(inicio.year())) + t.Anos + i.Anos) * 12 +
                            (static_cast<unsigned>(inicio.month()) - 1) + t.Meses + i.Meses;
    const long long ano = meses / 12;
    if (ano < 1 || ano > 10000) return std::nullopt;
    const year_month_day primeiro{std::chrono::year{static_cast<int>(ano)},
                                  std::chrono::month{static_cast<unsigned>(meses % 12 + 1)}, std::chrono::day{1}};
    const long long desvio = static_cast<long long>(static_cast<unsigned>(inicio.day())) + t.Dias + i.Dias - 2;
    if (desvio > 4'000'000) return std::nullopt;
    const year_month_day r{sys_days{primeiro} + days{desvio}};
    if (!NoCalendario(r)) return std::nullopt;
    return r;
}

// The length of PeriodoEntreDatas: the fields' differences in 30-day months,
// both days counted.
inline long long DiasDoPeriodo(const TPeriodoDeDatas& p) {
    return 360LL * (static_cast<int>(p.Fim.year()) - static_cast<int>(p.Inicio.year())) +
           30LL * (static_cast<int>(static_cast<unsigned>(p.Fim.month())) -
                   static_cast<int>(static_cast<unsigned>(p.Inicio.month()))) +
           (static_cast<int>(static_cast<unsigned>(p.Fim.day())) -
            static_cast<int>(static_cast<unsigned>(p.Inicio.day()))) +
           1;
}

inline long long Parte(long long dias, const TFracaoEscolhida& f) {
    return dias * f.Fracao.Numerador / f.Fracao.Denominador;
}

inline std::string Texto(const year_month_day& d) {
    return TextoData(d, '/');
}

inline std::string Texto(const TTempo& t) {
    return std::to_string(t.Anos) + "a" + std::to_string(t.Meses) + "m" + std::to_string(t.Dias) + "d";
}

// A date row against its expectation: a date, or the date error.
inline std::string ConferirData(const char* nome, const TDataDoPlano& d,
                                const std::optional<year_month_day>& esperada) {
    if (esperada) {
        if (d.Situacao != TSituacao::Calculado || d.Data != *esperada)
            return std::string(nome) + ": esperado " + Texto(*esperada) + ", veio " + TextoDaData(d);
    } else if (d.Situacao != TSituacao::ForaDoCalendario) {
        return std::string(nome) + ": esperado o erro de data, veio " + TextoDaData(d);
    }
    return {};
}

inline std::string ConferirTermo(const char* nome, const TTermoDoPlano& t, long long dias) {
    if (t.Situacao != TSituacao::Calculado || t.Tempo != NormalDe(dias))
        return std::string(nome) + ": esperado " + Texto(NormalDe(dias)) + ", veio " + TextoDoTermo(t) + " (" +
               Texto(t.Tempo) + ")";
    return {};
}

// A requirement of rule "the sum of each conviction's own fraction of its
// own sentence, less the time served, projected from the start".
inline std::string ConferirRequisito(const char* nome, long long requisito, long long cumprido,
                                     const TTermoDoPlano& total, const TTermoDoPlano& aCumprir,
                                     const TDataDoPlano& data, year_month_day inicio, const TTempo& interrupcao) {
    std::string e = ConferirTermo(nome, total, requisito);
    if (e.empty()) e = ConferirTermo(nome, aCumprir, requisito > cumprido ? requisito - cumprido : 0);
    if (!e.empty()) return e;
    if (requisito <= cumprido) {
        if (data.Situacao != TSituacao::JaCumprido) return std::string(nome) + ": esperado já cumprido";
        return {};
    }
    return ConferirData(nome, data, Projecao(inicio, NormalDe(requisito - cumprido), interrupcao));
}

// Projected dates are not monotone in the length of the term: a term of
// m months and 29 days can end one day after one of m + 1 months when the
// month reached is a February of 28 days (from 01/02/2001, 29 days end on
// 01/03/2001, one month on 28/02/2001). That one day is the only way a
// fraction of a term can end after the term.
inline std::string ConferirAntes(const char* nome, const TDataDoPlano& fracao, long long diasFracao,
                                 const TDataDoPlano& termino, long long diasTotal, year_month_day inicio) {
    if (fracao.Situacao != TSituacao::Calculado || termino.Situacao != TSituacao::Calculado) return {};
    if (sys_days{fracao.Data} <= sys_days{termino.Data}) return {};
    const TTempo f = NormalDe(diasFracao), t = NormalDe(diasTotal);
    const long long mf = 12LL * f.Anos + f.Meses, mt = 12LL * t.Anos + t.Meses;
    // The calendar month that the fraction's years and months reach.
    const long long mes =
        static_cast<long long>(static_cast<int>(inicio.year())) * 12 + (static_cast<unsigned>(inicio.month()) - 1) + mf;
    const bool fevereiroComum = mes % 12 == 1 && !std::chrono::year{static_cast<int>(mes / 12)}.is_leap();
    if (sys_days{fracao.Data} - sys_days{termino.Data} == days{1} && f.Dias == 29 && t.Dias == 0 && mt == mf + 1 &&
        fevereiroComum)
        return {};
    return std::string(nome) + " (" + TextoDaData(fracao) + ") depois do término (" + TextoDaData(termino) + ")";
}

inline std::string ConferirPlano(const TPlano& p, const TResultadoDoPlano& r) {
    const std::size_t n = p.Condenacoes.size();
    if (r.Condenacoes.size() != n) return "uma linha por condenação";

    // The execution data, counted again.
    bool periodoInvertido = false;
    long long detracao = p.Detracao;
    for (const TPeriodoDeDatas& q : p.PeriodosDeDetracao) {
        if (sys_days{q.Fim} < sys_days{q.Inicio}) periodoInvertido = true;
        detracao += DiasDoPeriodo(q);
    }
    long long diasInterrupcao = Dias(p.Interrupcao);
    bool interrupcaoDemais = false;
    for (const TPeriodoDeDatas& q : p.PeriodosDeInterrupcao) {
        if (sys_days{q.Fim} < sys_days{q.Inicio}) periodoInvertido = true;
        diasInterrupcao += DiasDoPeriodo(q);
        if (diasInterrupcao >= 360LL * LIMITE_ANOS) interrupcaoDemais = true;
    }
    long long total = 0;
    for (const TCondenacao& c : p.Condenacoes) total += Dias(c.Pena);
    // Only a sum is refused: one sentence the display holds stays as typed.
    const bool somaDemais = n > 1 && total >= 360LL * LIMITE_ANOS;

    if (!r.Erro.empty()) {
        if (!periodoInvertido && !interrupcaoDemais && !(somaDemais && n > 0)) return "erro sem causa: " + r.Erro;
        for (const TLinhaDoResultado& l : LinhasDoResultado(r))
            if (l.Valor != TEXTO_SEM_VALOR) return std::string("com erro, ") + l.Rotulo + " tem valor";
        return {};
    }
    if (periodoInvertido || interrupcaoDemais || somaDemais) return "faltou o erro";

    if (r.DetracaoTotal != detracao) return "detração: esperado " + std::to_string(detracao);
    const TTempo interrupcao = p.PeriodosDeInterrupcao.empty() ? p.Interrupcao : NormalDe(diasInterrupcao);
    if (r.InterrupcaoTotal.Tempo != interrupcao) return "interrupção: esperado " + Texto(interrupcao);
    const long long cumprido = detracao + p.Remidos;
    if (r.TempoCumprido != cumprido) return "tempo cumprido";
    if (n == 0) return {};
    // One sentence as it was typed; several carried, which is the normal
    // form of their days.
    const TTempo penaTotal = n == 1 ? p.Condenacoes.front().Pena : NormalDe(total);
    if (r.PenaTotal.Situacao != TSituacao::Calculado || r.PenaTotal.Tempo != penaTotal)
        return "pena total: esperado " + Texto(penaTotal) + ", veio " + Texto(r.PenaTotal.Tempo);
    std::string e;

    // Each conviction's own fractions, and the sums of rules 2 and 3.
    bool todasComProgressao = true, algumVedado = false, todasComLivramento = true;
    long long requisito = 0, requisitoLivramento = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TCondenacao& c = p.Condenacoes[i];
        const TResultadoDaCondenacao& rc = r.Condenacoes[i];
        if (c.Progressao) {
            requisito += Parte(Dias(c.Pena), *c.Progressao);
            if (!(e = ConferirTermo("progressão de uma condenação", rc.TempoProgressao,
                                    Parte(Dias(c.Pena), *c.Progressao)))
                     .empty())
                return e;
            if (Dias(rc.TempoProgressao.Tempo) > Dias(c.Pena)) return "fração maior que a pena";
        } else {
            todasComProgressao = false;
        }
        if (c.Livramento.Tipo == TTipoDeLivramento::Vedado) algumVedado = true;
        if (c.Livramento.Tipo == TTipoDeLivramento::NaoEscolhido) todasComLivramento = false;
        if (c.Livramento.Tipo == TTipoDeLivramento::Fracao)
            requisitoLivramento += Parte(Dias(c.Pena), c.Livramento.Fracao);
    }
    if (requisito > total || requisitoLivramento > total) return "requisito maior que a pena total";

    const TTempo nenhuma{};
    const bool semDescontos = cumprido == 0 && Dias(interrupcao) == 0;
    // Rule 4: projected with the interruption, then moved back day by day.
    {
        std::optional<year_month_day> termino = Projecao(p.DataInicio, penaTotal, interrupcao);
        if (termino) {
            termino = year_month_day{sys_days{*termino} - days{cumprido}};
            if (!NoCalendario(*termino)) termino.reset();
        }
        if (!(e = ConferirData("término", r.Termino, termino)).empty()) return e;
    }

    if (algumVedado) {
        if (r.RequisitoLivramento.Situacao != TSituacao::Vedado || r.DataLivramento.Situacao != TSituacao::Vedado ||
            r.ACumprirLivramento.Situacao != TSituacao::Vedado)
            return "livramento: esperado vedado";
    } else if (todasComLivramento) {
        if (!(e = ConferirRequisito("livramento", requisitoLivramento, cumprido, r.RequisitoLivramento,
                                    r.ACumprirLivramento, r.DataLivramento, p.DataInicio, interrupcao))
                 .empty())
            return e;
        if (semDescontos &&
            !(e = ConferirAntes("livramento", r.DataLivramento, requisitoLivramento, r.Termino, total, p.DataInicio))
                 .empty())
            return e;
    } else if (r.DataLivramento.Situacao != TSituacao::SemValor ||
               r.RequisitoLivramento.Situacao != TSituacao::SemValor) {
        return "livramento: esperado sem valor";
    }

    if (!todasComProgressao) {
        if (r.DataProgressao.Situacao != TSituacao::SemValor || r.DataProxima.Situacao != TSituacao::SemValor ||
            r.RequisitoProxima.Situacao != TSituacao::SemValor)
            return "progressão: esperado sem valor";
        return {};
    }
    if (!(e = ConferirRequisito("progressão", requisito, cumprido, r.RequisitoProgressao, r.ACumprirProgressao,
                                r.DataProgressao, p.DataInicio, interrupcao))
             .empty())
        return e;
    if (semDescontos &&
        !(e = ConferirAntes("progressão", r.DataProgressao, requisito, r.Termino, total, p.DataInicio)).empty())
        return e;

    // Rule 5: the data-base, S, and S spread over the convictions.
    TDataDoPlano base;
    if (p.DataBase)
        base = {TSituacao::Calculado, *p.DataBase};
    else if (requisito <= cumprido)
        base = {TSituacao::Calculado, p.DataInicio};
    else
        base = r.DataProgressao;
    if (r.DataBaseProxima != base)
        return "data-base: esperado " + TextoDaData(base) + ", veio " + TextoDaData(r.DataBaseProxima);
    const long long s =
        p.CumpridaNaDataBase ? Dias(*p.CumpridaNaDataBase) : (cumprido > requisito ? cumprido : requisito);
    if (Dias(r.CumpridaNaDataBase.Tempo) != s) return "pena cumprida na data-base: esperado " + std::to_string(s);
    const long long sAplicado = s < total ? s : total;
    if (!(e = ConferirTermo("remanescente", r.Remanescente, total - sAplicado)).empty()) return e;

    long long somaRestos = 0, requisitoProxima = 0;
    std::vector<long long> credito(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TCondenacao& c = p.Condenacoes[i];
        const TResultadoDaCondenacao& rc = r.Condenacoes[i];
        if (rc.Remanescente.Situacao != TSituacao::Calculado) return "remanescente de uma condenação sem valor";
        const long long resto = Dias(rc.Remanescente.Tempo);
        if (rc.Remanescente.Tempo != NormalDe(resto)) return "remanescente fora da forma normal";
        if (resto < 0 || resto > Dias(c.Pena)) return "remanescente fora de 0 até a pena";
        credito[i] = Dias(c.Pena) - resto;
        somaRestos += resto;
        if (!(e = ConferirTermo("próxima de uma condenação", rc.TempoProxima, Parte(resto, *c.Progressao))).empty())
            return e;
        requisitoProxima += Parte(resto, *c.Progressao);
    }
    if (somaRestos != total - sAplicado) return "os remanescentes não somam a pena total menos a cumprida";

    auto maior = [&](std::size_t a, std::size_t b) {
        const TFracao fa = p.Condenacoes[a].Progressao->Fracao, fb = p.Condenacoes[b].Progressao->Fracao;
        return 1LL * fa.Numerador * fb.Denominador > 1LL * fb.Numerador * fa.Denominador;
    };
    if (p.Ordem == TOrdemDeDesconto::FracaoMaisAlta) {
        // Whole from the highest fraction on: nothing goes to a conviction
        // while one before it in that order still has sentence left.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                const bool antes = maior(i, j) || (i < j && !maior(j, i));
                if (antes && credito[j] > 0 && credito[i] != Dias(p.Condenacoes[i].Pena))
                    return "desconto pela fração mais alta fora de ordem";
            }
    } else if (total > 0) {
        std::vector<long long> sobra(n);
        for (std::size_t i = 0; i < n; ++i) {
            const long long exato = sAplicado * Dias(p.Condenacoes[i].Pena);
            // Less than one day from the exact proportion.
            if (credito[i] * total - exato >= total || exato - credito[i] * total >= total)
                return "crédito proporcional a um dia ou mais da proporção";
            sobra[i] = exato % total;
            const long long extra = credito[i] - exato / total;
            if (extra != 0 && extra != 1) return "sobra distribuída mais de uma vez";
        }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                const bool iGanhou = credito[i] != sAplicado * Dias(p.Condenacoes[i].Pena) / total;
                const bool jGanhou = credito[j] != sAplicado * Dias(p.Condenacoes[j].Pena) / total;
                if (iGanhou && !jGanhou && (sobra[j] > sobra[i] || (sobra[j] == sobra[i] && j < i)))
                    return "sobra do dia à condenação errada";
            }
    }

    if (!(e = ConferirTermo("próxima progressão", r.RequisitoProxima, requisitoProxima)).empty()) return e;
    if (requisitoProxima > total - sAplicado) return "próxima maior que o remanescente";
    if (requisitoProxima == 0) {
        if (r.DataProxima.Situacao != TSituacao::JaCumprido) return "próxima: esperado já cumprido";
    } else if (base.Situacao == TSituacao::Calculado) {
        if (!(e = ConferirData("próxima", r.DataProxima, Projecao(base.Data, NormalDe(requisitoProxima), nenhuma)))
                 .empty())
            return e;
    } else if (r.DataProxima.Situacao != TSituacao::ForaDoCalendario) {
        return "próxima: a data-base passa de 9999, esperado o erro de data";
    }
    return {};
}

}  // namespace crono::teste
