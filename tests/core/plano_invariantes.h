#pragma once

// What every computed plan must satisfy, counted again here by the closed
// forms (lengths in days, the calendar equivalence of a projection) rather
// than by the code under test. Plain C++: the seeded Qt test and the fuzz
// target share it. ConferirPlano returns the first broken rule, or "".

#include <algorithm>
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

// Each row of remission in days, counted again: work and study on their
// running totals in date order, a third more of a row's study days when its
// course concluded a level, the exams' hours, 4 days a work read.
inline std::vector<long long> DiasDasRemicoes(const TPlano& p) {
    std::vector<std::size_t> ordem(p.Remicoes.size());
    for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](std::size_t a, std::size_t b) { return sys_days{p.Remicoes[a].Data} < sys_days{p.Remicoes[b].Data}; });
    std::vector<long long> dias(p.Remicoes.size());
    long long trabalho = 0, estudo = 0;
    for (std::size_t i : ordem) {
        const TRemicao& x = p.Remicoes[i];
        switch (x.Tipo) {
            case TTipoDeRemicao::Trabalho:
                dias[i] = (trabalho + x.Quantidade) / 3 - trabalho / 3;
                trabalho += x.Quantidade;
                break;
            case TTipoDeRemicao::Estudo: {
                const long long d = (estudo + x.Quantidade) / 12 - estudo / 12;
                estudo += x.Quantidade;
                dias[i] = d + (x.Nivel == TNivel::Nenhum ? 0 : d / 3);
                break;
            }
            case TTipoDeRemicao::Exame:
                dias[i] = x.Nivel == TNivel::Fundamental ? 133 + 44 : 100 + 33;
                break;
            case TTipoDeRemicao::Leitura:
                dias[i] = 4LL * x.Quantidade;
                break;
            case TTipoDeRemicao::Remidos:
                dias[i] = x.Quantidade;
                break;
        }
    }
    return dias;
}

// Credits (+) and revocations (-) by day.
struct EventoDeTeste {
    sys_days Data;
    long long Dias;
};
inline std::vector<EventoDeTeste> EventosDoPlano(const TPlano& p, bool comRevogacoes) {
    std::vector<EventoDeTeste> e;
    const std::vector<long long> dias = DiasDasRemicoes(p);
    for (std::size_t i = 0; i < dias.size(); ++i) e.push_back({sys_days{p.Remicoes[i].Data}, dias[i]});
    if (comRevogacoes)
        for (const TFalta& f : p.Faltas) e.push_back({sys_days{f.Data}, -static_cast<long long>(f.Revogados)});
    return e;
}
inline long long CreditosAte(const std::vector<EventoDeTeste>& e, sys_days de, sys_days ate) {
    long long c = 0;
    for (const EventoDeTeste& x : e)
        if (x.Data > de && x.Data <= ate) c += x.Dias;
    return c;
}

// The interruption before a day: the typed total, and the periods ended
// before it carried as the period dialog's sum carries.
inline TTempo InterrupcaoAntes(const TPlano& p, sys_days b) {
    long long dias = Dias(p.Interrupcao);
    bool algum = false;
    for (const TPeriodoDeDatas& q : p.PeriodosDeInterrupcao)
        if (sys_days{q.Fim} < b) {
            dias += DiasDoPeriodo(q);
            algum = true;
        }
    return algum ? NormalDe(dias) : p.Interrupcao;
}

// The calendar part of the time served before b: the most whole months whose
// projection ends on or before the day before b, found by bisection on the
// closed form, and the days left.
inline TTempo CalendarioAntes(const TPlano& p, sys_days b, const TTempo& interrupcao) {
    const sys_days ultimo = b - days{1};
    auto cabe = [&](long long m) {
        const auto f = Projecao(p.DataInicio, TTempo{0, static_cast<std::int32_t>(m), 0}, interrupcao);
        return f && sys_days{*f} <= ultimo;
    };
    if (b <= sys_days{p.DataInicio} || !cabe(0)) return {};
    long long lo = 0, hi = 12LL * 10000;
    while (lo < hi) {
        const long long meio = (lo + hi + 1) / 2;
        if (cabe(meio))
            lo = meio;
        else
            hi = meio - 1;
    }
    const long long resto = (ultimo - sys_days{*Projecao(p.DataInicio, TTempo{0, static_cast<std::int32_t>(lo), 0},
                                                         interrupcao)})
                                .count();
    return {static_cast<std::int32_t>(lo / 12), static_cast<std::int32_t>(lo % 12), static_cast<std::int32_t>(resto)};
}

inline sys_days AnoDepois(year_month_day d) {
    return sys_days{year_month_day{d.year() + std::chrono::years{1}, d.month(), d.day()}};
}

inline bool Harsher(TRegime a, TRegime b) {
    return static_cast<int>(a) < static_cast<int>(b);
}

inline long long DiasNoInicio(const TPlano& p, long long detracao);

// The chain: each count starts the day after the one before (or on a fault),
// none shares a day with the one before, no data-base moves back, the time
// served at each is the calendar counted again plus the credits, and each
// requirement is met on the first day it is, counted from its data-base.
inline std::string ConferirCadeia(const TPlano& p, const TResultadoDoPlano& r, long long detracao) {
    const std::vector<EventoDeTeste> creditos = EventosDoPlano(p, false), todos = EventosDoPlano(p, true);
    const sys_days inicio{p.DataInicio};
    std::vector<sys_days> faltas;
    for (const TFalta& f : p.Faltas) faltas.push_back(sys_days{f.Data});
    std::sort(faltas.begin(), faltas.end());
    std::vector<TFalta> faltasPorData = p.Faltas;
    std::stable_sort(faltasPorData.begin(), faltasPorData.end(),
                     [](const TFalta& a, const TFalta& b) { return sys_days{a.Data} < sys_days{b.Data}; });
    std::size_t proximaFalta = 0;
    TRegime regime = p.RegimeInicial;
    std::optional<sys_days> baseAnterior;
    bool temDataAnterior = false;
    sys_days dataAnterior{};
    for (std::size_t k = 0; k < r.Cadeia.size(); ++k) {
        const TProgressaoDaCadeia& c = r.Cadeia[k];
        const std::string nome = "progressão " + std::to_string(k + 1) + ": ";
        // The regressions before this count's data-base, in date order.
        if (c.DataBase.Situacao == TSituacao::Calculado)
            for (; proximaFalta < faltasPorData.size() &&
                   sys_days{faltasPorData[proximaFalta].Data} <= sys_days{c.DataBase.Data};
                 ++proximaFalta) {
                const TFalta& f = faltasPorData[proximaFalta];
                if (!f.Regressao) continue;
                if (!Harsher(*f.Regressao, regime)) return nome + "regressão a um regime que não é mais rigoroso";
                regime = *f.Regressao;
            }
        if (c.Motivo == TMotivoDaBase::Regressao && regime == TRegime::Aberto) return nome + "regressão sem regime";
        const TRegime esperado = regime == TRegime::Fechado ? TRegime::Semiaberto : TRegime::Aberto;
        if (regime == TRegime::Aberto || c.Regime != esperado) return nome + "regime fora da ordem";
        regime = c.Regime;
        if (c.DataBase.Situacao != TSituacao::Calculado) {
            if (k + 1 != r.Cadeia.size()) return nome + "depois de uma data-base sem data";
            continue;
        }
        const sys_days base{c.DataBase.Data};
        // A data-base typed by the person is taken as typed.
        if (c.Motivo != TMotivoDaBase::Digitada) {
            if (baseAnterior && base < *baseAnterior) return nome + "a data-base recuou";
            if (temDataAnterior && base <= dataAnterior) return nome + "divide um dia com a anterior";
        }
        if (c.Motivo == TMotivoDaBase::DiaSeguinte && temDataAnterior && base != dataAnterior + days{1})
            return nome + "não começa no dia seguinte";
        if ((c.Motivo == TMotivoDaBase::Falta || c.Motivo == TMotivoDaBase::Regressao) &&
            !std::binary_search(faltas.begin(), faltas.end(), base))
            return nome + "recomeça sem falta";
        if (c.Motivo == TMotivoDaBase::Inicio && base != inicio) return nome + "o início não é o início";
        const bool primeira = c.Motivo == TMotivoDaBase::Inicio;
        if (!primeira && c.Motivo != TMotivoDaBase::Digitada && base > inicio) {
            // The time served before the data-base, counted again.
            const TTempo interrupcao = InterrupcaoAntes(p, base);
            if (Dias(c.InterrupcaoNaBase) != Dias(interrupcao)) return nome + "interrupção na data-base";
            const TTempo cal = CalendarioAntes(p, base, interrupcao);
            if (c.NoCalendario != cal)
                return nome + "calendário na data-base: esperado " + Texto(cal) + ", veio " + Texto(c.NoCalendario);
            if (!EhZero(cal)) {
                const auto fim = Projecao(p.DataInicio, cal, interrupcao);
                if (!fim || sys_days{*fim} != base - days{1})
                    return nome + "o calendário (" + Texto(cal) + ", interrupção " + Texto(interrupcao) + ", de " +
                           Texto(p.DataInicio) + ") não termina na véspera de " + Texto(year_month_day{base});
            }
            long long s = 30LL * (12 * cal.Anos + cal.Meses) + cal.Dias + detracao + p.Remidos;
            for (const EventoDeTeste& e : todos)
                if (e.Dias > 0 ? e.Data < base : e.Data <= base) s += e.Dias;
            if (Dias(c.CumpridaNaBase.Tempo) != std::max(0LL, s))
                return nome + "pena cumprida na data-base: esperado " + std::to_string(s) + ", veio " +
                       std::to_string(Dias(c.CumpridaNaBase.Tempo));
        }
        // No fault falls inside a count: it would have started it again.
        const long long req = Dias(c.Requisito.Tempo);
        if (c.Data.Situacao == TSituacao::Calculado) {
            const sys_days x{c.Data.Data};
            for (sys_days f : faltas)
                if (f > base && f <= x) return nome + "uma falta dentro da contagem";
            if (!primeira) {
                // Met on the first day it is: the remission from the data-base on.
                auto cumpre = [&](sys_days dia) {
                    const long long falta =
                        req - CreditosAte(creditos, std::max(base - days{1}, sys_days{p.DataInicio}), dia);
                    if (falta <= 0) return true;
                    const auto fim = Projecao(c.DataBase.Data, NormalDe(falta), {});
                    return fim && sys_days{*fim} <= dia;
                };
                if (!cumpre(x) || (x > base && cumpre(x - days{1}))) return nome + "não é o primeiro dia do requisito";
            } else {
                const long long c0 = DiasNoInicio(p, detracao);
                auto cumpre = [&](sys_days dia) {
                    const long long falta = req - c0 - CreditosAte(creditos, inicio, dia);
                    if (falta <= 0) return true;
                    const auto fim = Projecao(p.DataInicio, NormalDe(falta), r.InterrupcaoTotal.Tempo);
                    return fim && sys_days{*fim} <= dia;
                };
                if (!cumpre(x) || (x > inicio && cumpre(x - days{1}))) return nome + "não é o primeiro dia do requisito";
            }
            dataAnterior = x;
            temDataAnterior = true;
        } else if (c.Data.Situacao == TSituacao::JaCumprido) {
            dataAnterior = base - days{1};
            temDataAnterior = true;
        } else {
            temDataAnterior = false;
        }
        baseAnterior = base;
    }
    // With no fault and fechado, the chain is the plan's two progressions.
    if (p.Faltas.empty() && p.RegimeInicial == TRegime::Fechado && !r.Cadeia.empty() &&
        r.Cadeia[0].Data.Situacao != TSituacao::ForaDoCalendario && r.Cadeia.size() != 2)
        return "cadeia sem faltas do fechado sem duas progressões";
    (void)todos;
    return {};
}

// The credits counted at the start: detração, undated remitted days, and the
// remission dated on or before the start.
inline long long DiasNoInicio(const TPlano& p, long long detracao) {
    long long c = detracao + p.Remidos;
    for (const EventoDeTeste& e : EventosDoPlano(p, false))
        if (e.Data <= sys_days{p.DataInicio}) c += e.Dias;
    return c;
}

// One "a cumprir" against its date: the requirement less what was served
// when the count began (jaCumprido: detração and undated remitted days for a
// count from the start) and less the dated events it counted: those on or
// before desde for a count from the start (credits only), and those after
// desde up to the date (all of them past the calendar, none when met
// already). The term left, projected from the count's first day, reaches
// exactly the date shown; or, when the rows declared on that very day met the
// requirement, it ends before that day. Parole put off by a fault counts up
// to the day it was met, before the date shown.
inline std::string ConferirUmACumprir(const std::string& nome, const std::vector<EventoDeTeste>& eventos,
                                      sys_days desde, bool doInicio, long long jaCumprido, long long requisito,
                                      const TTermoDoPlano& aCumprir, const std::vector<TCreditoDatado>& creditos,
                                      const TDataDoPlano& data, year_month_day de, const TTempo& interrupcao,
                                      bool adiado) {
    if (data.Situacao == TSituacao::SemValor || data.Situacao == TSituacao::Vedado) return {};
    long long soma = 0;
    for (const TCreditoDatado& c : creditos) soma += c.Dias;
    // The last day counted.
    sys_days ate = desde;
    if (data.Situacao == TSituacao::Calculado) {
        ate = sys_days{data.Data};
        if (adiado) {
            ate = desde;
            for (const TCreditoDatado& c : creditos) ate = std::max(ate, sys_days{c.Data});
            if (ate > sys_days{data.Data}) return nome + ": um crédito depois da data";
        }
    } else if (data.Situacao == TSituacao::ForaDoCalendario) {
        ate = sys_days::max();
    }
    long long contados = 0;
    bool creditoNoDia = false;
    for (const EventoDeTeste& x : eventos) {
        if (x.Dias == 0) continue;
        if (x.Data <= desde ? doInicio && x.Dias > 0 : x.Data <= ate) contados += x.Dias;
        if (data.Situacao == TSituacao::Calculado && x.Data > desde && x.Data == sys_days{data.Data})
            creditoNoDia = true;
    }
    if (soma != contados)
        return nome + ": os créditos nomeados somam " + std::to_string(soma) + ", esperado " + std::to_string(contados);
    const long long falta = std::max(0LL, requisito - jaCumprido - soma);
    std::string e = ConferirTermo((nome + " a cumprir").c_str(), aCumprir, falta);
    if (!e.empty()) return e;
    if (data.Situacao == TSituacao::JaCumprido) return falta == 0 ? "" : nome + ": já cumprido com dias a cumprir";
    if (data.Situacao != TSituacao::Calculado) return {};
    // Nothing left: met before its first day.
    const std::optional<year_month_day> fim = falta > 0 ? Projecao(de, NormalDe(falta), interrupcao)
                                                        : std::optional{year_month_day{sys_days{de} - days{1}}};
    if (!fim) return nome + ": a cumprir " + Texto(NormalDe(falta)) + " sai do calendário";
    if (*fim == data.Data) return {};
    if (sys_days{*fim} < sys_days{data.Data} && (creditoNoDia || adiado)) return {};
    return nome + ": " + Texto(NormalDe(falta)) + " a cumprir de " + Texto(de) + " chega a " + Texto(*fim) +
           ", e a data mostrada é " + TextoDaData(data);
}

// Every "a cumprir" of the chain and of parole against its date.
inline std::string ConferirACumprir(const TPlano& p, const TResultadoDoPlano& r, long long detracao) {
    const std::vector<EventoDeTeste> creditos = EventosDoPlano(p, false), todos = EventosDoPlano(p, true);
    const sys_days inicio{p.DataInicio};
    for (std::size_t k = 0; k < r.Cadeia.size(); ++k) {
        const TProgressaoDaCadeia& c = r.Cadeia[k];
        if (c.DataBase.Situacao != TSituacao::Calculado) continue;
        const std::string nome = "progressão " + std::to_string(k + 1);
        const long long requisito = Dias(c.Requisito.Tempo);
        std::string e;
        if (c.Motivo == TMotivoDaBase::Inicio)
            e = ConferirUmACumprir(nome, creditos, inicio, true, detracao + p.Remidos, requisito, c.ACumprir,
                                   c.Creditos, c.Data, p.DataInicio, r.InterrupcaoTotal.Tempo, false);
        else
            e = ConferirUmACumprir(nome, creditos, std::max(sys_days{c.DataBase.Data} - days{1}, inicio), false, 0,
                                   requisito, c.ACumprir, c.Creditos, c.Data, c.DataBase.Data, {}, false);
        if (!e.empty()) return e;
    }
    if (!r.Cadeia.empty() && (r.ACumprirProgressao != r.Cadeia.front().ACumprir || r.DataProgressao != r.Cadeia.front().Data))
        return "progressão: a linha não é a primeira da cadeia";
    if (r.RequisitoLivramento.Situacao == TSituacao::Calculado)
        return ConferirUmACumprir("livramento", todos, inicio, true, detracao + p.Remidos,
                                  Dias(r.RequisitoLivramento.Tempo), r.ACumprirLivramento, r.CreditosDoLivramento,
                                  r.DataLivramento, p.DataInicio, r.InterrupcaoTotal.Tempo, r.LivramentoAdiado);
    return {};
}

inline std::string ConferirPlanoSemCadeia(const TPlano& p, const TResultadoDoPlano& r);

inline std::string ConferirPlano(const TPlano& p, const TResultadoDoPlano& r) {
    std::string e = ConferirPlanoSemCadeia(p, r);
    if (!e.empty() || !r.Erro.empty()) return e;
    long long detracao = p.Detracao;
    for (const TPeriodoDeDatas& q : p.PeriodosDeDetracao) detracao += DiasDoPeriodo(q);
    e = ConferirACumprir(p, r, detracao);
    if (!e.empty()) return e;
    return ConferirCadeia(p, r, detracao);
}

inline std::string ConferirPlanoSemCadeia(const TPlano& p, const TResultadoDoPlano& r) {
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

    const bool comEventos = !p.Remicoes.empty() || !p.Faltas.empty();
    if (!r.Erro.empty()) {
        // A refused event (reading past 12 works, a fault out of its place, a
        // revocation past a third, a regression to a milder regime).
        if (!periodoInvertido && comEventos && !interrupcaoDemais && !(somaDemais && n > 0)) {
            for (const TLinhaDoResultado& l : LinhasDoResultado(r))
                if (l.Valor != TEXTO_SEM_VALOR) return std::string("com erro, ") + l.Rotulo + " tem valor";
            return {};
        }
        if (!periodoInvertido && !interrupcaoDemais && !(somaDemais && n > 0)) return "erro sem causa: " + r.Erro;
        for (const TLinhaDoResultado& l : LinhasDoResultado(r))
            if (l.Valor != TEXTO_SEM_VALOR) return std::string("com erro, ") + l.Rotulo + " tem valor";
        return {};
    }
    if (periodoInvertido || interrupcaoDemais || somaDemais) return "faltou o erro";

    if (r.DetracaoTotal != detracao) return "detração: esperado " + std::to_string(detracao);
    const TTempo interrupcao = p.PeriodosDeInterrupcao.empty() ? p.Interrupcao : NormalDe(diasInterrupcao);
    if (r.InterrupcaoTotal.Tempo != interrupcao) return "interrupção: esperado " + Texto(interrupcao);
    // With no conviction nothing after the execution data is counted.
    if (n == 0) return r.TempoCumprido == detracao + p.Remidos ? "" : "tempo cumprido";
    const long long cumprido = DiasNoInicio(p, detracao);
    if (r.TempoCumprido != cumprido) return "tempo cumprido";
    // With events after the start, the dates are checked day by day in ConferirCadeia.
    bool datados = !p.Faltas.empty();
    for (const EventoDeTeste& x : EventosDoPlano(p, false))
        if (x.Data > sys_days{p.DataInicio} && x.Dias > 0) datados = true;
    {
        const std::vector<long long> linhas = DiasDasRemicoes(p);
        long long soma = p.Remidos;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (i >= r.Remicoes.size() || r.Remicoes[i].Dias + r.Remicoes[i].Acrescimo != linhas[i])
                return "remição de uma linha";
            soma += linhas[i];
        }
        if (r.RemicaoTotal != soma) return "remição total";
    }
    if (n == 0) return {};
    // One sentence as it was typed; several carried, which is the normal
    // form of their days.
    const TTempo penaTotal = n == 1 ? p.Condenacoes.front().Pena : NormalDe(total);
    if (r.PenaTotal.Situacao != TSituacao::Calculado || r.PenaTotal.Tempo != penaTotal)
        return "pena total: esperado " + Texto(penaTotal) + ", veio " + Texto(r.PenaTotal.Tempo);
    std::string e;
    // The limit of art. 75: asked for above 30 years, applied above the one chosen.
    const long long anosDoLimite = p.Limite == TLimite::Trinta ? 30 : p.Limite == TLimite::Quarenta ? 40 : 0;
    if (r.LimiteAplicado != (anosDoLimite > 0 && total > 360 * anosDoLimite)) return "limite aplicado";
    if (r.LimiteNaoEscolhido != (p.Limite == TLimite::NaoEscolhido && total > 360 * 30)) return "limite pedido";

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
    auto terminoDe = [&](const TTempo& t) {
        std::optional<year_month_day> termino = Projecao(p.DataInicio, t, interrupcao);
        if (termino) {
            termino = year_month_day{sys_days{*termino} - days{cumprido}};
            if (!NoCalendario(*termino)) termino.reset();
        }
        return termino;
    };
    if (!datados) {
        if (!(e = ConferirData("término da pena", r.TerminoPena, terminoDe(penaTotal))).empty()) return e;
        if (r.LimiteAplicado) {
            if (!(e = ConferirData("término", r.Termino, terminoDe({static_cast<std::int32_t>(anosDoLimite), 0, 0})))
                     .empty())
                return e;
        } else if (r.Termino != r.TerminoPena) {
            return "término diferente do da pena sem limite";
        }
    }

    if (algumVedado) {
        if (r.RequisitoLivramento.Situacao != TSituacao::Vedado || r.DataLivramento.Situacao != TSituacao::Vedado ||
            r.ACumprirLivramento.Situacao != TSituacao::Vedado)
            return "livramento: esperado vedado";
    } else if (todasComLivramento && datados) {
        // Not before a year after the latest fault before it.
        if (r.DataLivramento.Situacao == TSituacao::Calculado)
            for (const TFalta& f : p.Faltas)
                if (sys_days{f.Data} <= sys_days{r.DataLivramento.Data} &&
                    AnoDepois(f.Data) > sys_days{r.DataLivramento.Data})
                    return "livramento antes de um ano da falta";
    } else if (todasComLivramento) {
        if (!(e = ConferirRequisito("livramento", requisitoLivramento, cumprido, r.RequisitoLivramento,
                                    r.ACumprirLivramento, r.DataLivramento, p.DataInicio, interrupcao))
                 .empty())
            return e;
        if (semDescontos &&
            !(e = ConferirAntes("livramento", r.DataLivramento, requisitoLivramento, r.TerminoPena, total, p.DataInicio))
                 .empty())
            return e;
    } else if (r.DataLivramento.Situacao != TSituacao::SemValor ||
               r.RequisitoLivramento.Situacao != TSituacao::SemValor) {
        return "livramento: esperado sem valor";
    }

    if (!todasComProgressao || r.Cadeia.empty()) {
        if (r.DataProgressao.Situacao != TSituacao::SemValor || r.DataProxima.Situacao != TSituacao::SemValor ||
            r.RequisitoProxima.Situacao != TSituacao::SemValor)
            return "progressão: esperado sem valor";
        return {};
    }
    if (datados || p.RegimeInicial != TRegime::Fechado) return {};
    if (!(e = ConferirRequisito("progressão", requisito, cumprido, r.RequisitoProgressao, r.ACumprirProgressao,
                                r.DataProgressao, p.DataInicio, interrupcao))
             .empty())
        return e;
    if (semDescontos &&
        !(e = ConferirAntes("progressão", r.DataProgressao, requisito, r.TerminoPena, total, p.DataInicio)).empty())
        return e;

    // Rule 5: the data-base, S, and S spread over the convictions.
    TDataDoPlano base;
    if (p.DataBase)
        base = {TSituacao::Calculado, *p.DataBase};
    else if (requisito <= cumprido)
        base = {TSituacao::Calculado, p.DataInicio};
    else if (r.DataProgressao.Situacao == TSituacao::Calculado)
        base = {TSituacao::Calculado, year_month_day{sys_days{r.DataProgressao.Data} + days{1}}};
    else
        base = r.DataProgressao;
    if (r.DataBaseProxima != base)
        return "data-base: esperado " + TextoDaData(base) + ", veio " + TextoDaData(r.DataBaseProxima);
    // Typed, or the time served before the data-base, counted again.
    long long s = cumprido > requisito ? cumprido : requisito;
    if (p.CumpridaNaDataBase) {
        s = Dias(*p.CumpridaNaDataBase);
    } else if (base.Situacao == TSituacao::Calculado && sys_days{base.Data} > sys_days{p.DataInicio}) {
        const TTempo cal = CalendarioAntes(p, sys_days{base.Data}, InterrupcaoAntes(p, sys_days{base.Data}));
        s = 30LL * (12 * cal.Anos + cal.Meses) + cal.Dias + cumprido;
    } else if (base.Situacao == TSituacao::Calculado) {
        s = cumprido;
    }
    if (Dias(r.CumpridaNaDataBase.Tempo) != s)
        return "pena cumprida na data-base " + TextoDaData(base) + ": esperado " + std::to_string(s) + ", veio " +
               std::to_string(Dias(r.CumpridaNaDataBase.Tempo)) + " (início " + Texto(p.DataInicio) +
               ", interrupção " + Texto(r.InterrupcaoTotal.Tempo) + ")";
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
