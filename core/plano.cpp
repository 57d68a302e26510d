#include "core/plano.h"

#include "core/plano_execucao.h"
#include "core/tabela.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace crono {

namespace {

using namespace std::chrono;

constexpr const char* kLimiteDaSoma =
    "A soma das penas ultrapassou o limite da calculadora (1000 anos); confira as penas digitadas.";
constexpr const char* kLimiteDaInterrupcao =
    "O tempo de interrupção com os seus períodos ultrapassou o limite da calculadora (1000 anos).";

TTermoDoPlano Termo(const TTempo& t) {
    return {TSituacao::Calculado, t};
}

TDataDoPlano Data(year_month_day d) {
    return {TSituacao::Calculado, d};
}

// a > b, compared as rationals.
bool Maior(TFracao a, TFracao b) {
    return std::int64_t{a.Numerador} * b.Denominador > std::int64_t{b.Numerador} * a.Denominador;
}

TTempo Fracao(const TTempo& t, const TFracaoEscolhida& f) {
    return FracaoDeTempo(t, f.Fracao.Numerador, f.Fracao.Denominador);
}

// How much of S each conviction is taken to have served, in days.
std::vector<std::int64_t> Descontar(const TPlano& plano, const std::vector<std::int64_t>& dias, std::int64_t s) {
    const std::size_t n = dias.size();
    std::vector<std::int64_t> creditado(n, 0);
    const std::int64_t total = std::accumulate(dias.begin(), dias.end(), std::int64_t{0});
    s = std::clamp<std::int64_t>(s, 0, total);
    std::vector<std::size_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), std::size_t{0});

    if (plano.Ordem == TOrdemDeDesconto::FracaoMaisAlta) {
        // The harsher sentence is taken as served first; equal fractions
        // keep the order in which they were entered.
        std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
            return Maior(plano.Condenacoes[a].Progressao->Fracao, plano.Condenacoes[b].Progressao->Fracao);
        });
        for (std::size_t i : ordem) {
            creditado[i] = std::min(s, dias[i]);
            s -= creditado[i];
        }
        return creditado;
    }

    if (total == 0) return creditado;
    // In proportion, truncated; the days that truncation leaves over go one
    // each to the largest remainders, so that nothing is lost or made up.
    std::vector<std::int64_t> sobra(n);
    std::int64_t distribuido = 0;
    for (std::size_t i = 0; i < n; ++i) {
        creditado[i] = s * dias[i] / total;
        sobra[i] = s * dias[i] % total;
        distribuido += creditado[i];
    }
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return sobra[a] > sobra[b]; });
    for (std::int64_t k = 0; k < s - distribuido; ++k) ++creditado[ordem[static_cast<std::size_t>(k)]];
    return creditado;
}

TTempo Menos(const TTempo& a, std::int64_t dias) {
    return TempoDeDias(std::max<std::int64_t>(0, DuracaoEmDias(a) - dias));
}

bool NoCalendario(sys_days d) {
    const year_month_day y{d};
    return y.ok() && static_cast<int>(y.year()) >= 1 && static_cast<int>(y.year()) <= 9999;
}

TDataDoPlano DataDoAlvo(const execucao::TAlvo& a) {
    if (a.Tipo == execucao::TAlvo::Cumprido) return {TSituacao::JaCumprido, {}};
    if (a.Tipo == execucao::TAlvo::Dia && NoCalendario(a.Data)) return Data(year_month_day{a.Data});
    return {TSituacao::ForaDoCalendario, {}};
}

// The target of a requirement: met when nothing is left, otherwise the day
// what is left ends, counted from inicio (its first day).
execucao::TAlvo AlvoDoRequisito(sys_days inicio, std::int64_t falta, const TTempo& interrupcao) {
    if (falta <= 0) return {execucao::TAlvo::Cumprido, {}};
    try {
        return {execucao::TAlvo::Dia, sys_days{ProjetarData(year_month_day{inicio}, TempoDeDias(falta), interrupcao)}};
    } catch (const ErroDeData&) {
        return {};
    }
}

std::int64_t Soma(const std::vector<TCreditoDatado>& creditos) {
    std::int64_t s = 0;
    for (const TCreditoDatado& c : creditos) s += c.Dias;
    return s;
}

TResultadoDoPlano ComErro(const TResultadoDoPlano& r, const std::string& erro) {
    TResultadoDoPlano e;
    e.Erro = erro;
    e.DetracaoTotal = r.DetracaoTotal;
    e.PeriodosDeDetracao = r.PeriodosDeDetracao;
    e.InterrupcaoTotal = r.InterrupcaoTotal;
    e.PeriodosDeInterrupcao = r.PeriodosDeInterrupcao;
    e.TempoCumprido = r.TempoCumprido;
    e.Remicoes = r.Remicoes;
    e.RemicaoTotal = r.RemicaoTotal;
    e.Condenacoes.resize(r.Condenacoes.size());
    return e;
}

// Harsher first.
bool MaisRigoroso(TRegime a, TRegime b) {
    return static_cast<int>(a) < static_cast<int>(b);
}

TRegime Seguinte(TRegime r) {
    return r == TRegime::Fechado ? TRegime::Semiaberto : TRegime::Aberto;
}

// The execution over time: the events of the plan in date order, the time
// served on a day, and the chain of progressions with its faults.
class TExecucao {
public:
    TExecucao(const TPlano& plano, TResultadoDoPlano& r, const TTempo& total, const TTempo& interrupcao)
        : m_plano(plano), m_r(r), m_total(total), m_interrupcao(interrupcao), m_inicio(plano.DataInicio) {
        m_creditos = execucao::CreditosDatados(plano, r.Remicoes);
        CreditosNoInicio = r.DetracaoTotal + plano.Remidos;
        for (const execucao::TEvento& e : m_creditos)
            if (e.Data <= m_inicio) CreditosNoInicio += e.Dias;

        m_faltas.resize(plano.Faltas.size());
        std::iota(m_faltas.begin(), m_faltas.end(), std::size_t{0});
        std::stable_sort(m_faltas.begin(), m_faltas.end(), [&](std::size_t a, std::size_t b) {
            return sys_days{plano.Faltas[a].Data} < sys_days{plano.Faltas[b].Data};
        });
        r.Faltas.assign(plano.Faltas.size(), {});
        // Art. 127: at most a third of the days remitted before the fault and
        // not revoked already.
        std::int64_t revogados = 0;
        m_eventos = m_creditos;
        for (std::size_t i : m_faltas) {
            const TFalta& f = plano.Faltas[i];
            const std::string quando = "A falta grave de " + TextoData(f.Data, '/');
            if (sys_days{f.Data} < m_inicio) {
                Erro = quando + " é anterior ao início do cumprimento (" + TextoData(plano.DataInicio, '/') + ").";
                return;
            }
            std::int64_t remidos = plano.Remidos;
            for (const execucao::TEvento& e : m_creditos)
                if (e.Data < sys_days{f.Data}) remidos += e.Dias;
            r.Faltas[i].DisponivelParaRevogar = std::max<std::int64_t>(0, remidos - revogados) / 3;
            if (f.Revogados < 0 || f.Revogados > r.Faltas[i].DisponivelParaRevogar) {
                Erro = quando + " revoga " + TextoDeDias(f.Revogados) +
                       ", mais que um terço dos dias remidos antes dela e ainda não revogados (" +
                       TextoDeDias(r.Faltas[i].DisponivelParaRevogar) + "; Lei de Execução Penal, art. 127).";
                return;
            }
            revogados += f.Revogados;
            if (f.Revogados > 0) m_eventos.push_back({sys_days{f.Data}, -std::int64_t{f.Revogados}});
        }
        std::stable_sort(m_eventos.begin(), m_eventos.end(),
                         [](const execucao::TEvento& a, const execucao::TEvento& b) { return a.Data < b.Data; });
        m_dias.resize(plano.Condenacoes.size());
        for (std::size_t i = 0; i < m_dias.size(); ++i) m_dias[i] = DuracaoEmDias(plano.Condenacoes[i].Pena);
    }

    std::string Erro;
    std::int64_t CreditosNoInicio = 0;  // detração and remission counted at the start

    // The end of a term counted from the start with the interruption, moved
    // back day by day by the credits of each day (as the main window moves
    // its end back by the remitted days).
    TDataDoPlano Termino(const TTempo& pena) const {
        if (EhZero(pena)) return {};
        sys_days fim;
        try {
            fim = sys_days{ProjetarData(m_plano.DataInicio, pena, m_interrupcao)};
        } catch (const ErroDeData&) {
            return {TSituacao::ForaDoCalendario, {}};
        }
        const execucao::TAlvo a = execucao::PrimeiroDia(m_inicio, CreditosNoInicio, m_eventos, [&](std::int64_t c) {
            const sys_days d = fim - days{c};
            return NoCalendario(d) ? execucao::TAlvo{execucao::TAlvo::Dia, d} : execucao::TAlvo{};
        });
        return DataDoAlvo(a);
    }

    // Parole on the whole sentence, never counted again after a fault
    // (Súmula 441 do STJ), the revoked days no longer served, and not before
    // a year after the latest fault before it (Código Penal, art. 83, III, b).
    // creditos gets the dated credits and revocations it counted.
    TDataDoPlano Livramento(const TTempo& requisito, bool& adiado, std::vector<TCreditoDatado>& creditos) const {
        const std::int64_t r = DuracaoEmDias(requisito);
        const execucao::TAlvo a = execucao::PrimeiroDia(m_inicio, CreditosNoInicio, m_eventos, [&](std::int64_t c) {
            return AlvoDoRequisito(m_inicio, r - c, m_interrupcao);
        });
        creditos = Contados(m_eventos, m_inicio, true, a);
        if (a.Tipo != execucao::TAlvo::Dia) return DataDoAlvo(a);
        sys_days x = a.Data;
        for (bool mudou = true; mudou;) {
            mudou = false;
            for (std::size_t k = m_faltas.size(); k-- > 0;) {
                const year_month_day f = m_plano.Faltas[m_faltas[k]].Data;
                if (sys_days{f} > x) continue;
                if (execucao::UmAnoDepois(f) > x) {
                    x = execucao::UmAnoDepois(f);
                    adiado = mudou = true;
                }
                break;
            }
        }
        return DataDoAlvo({execucao::TAlvo::Dia, x});
    }

    // Rule of the time served before a day b: the calendar from the start to
    // the day before b (whole months, then the days left), with the
    // interruption of the periods ended before b, plus the credits dated
    // before b, less the days revoked on or before b.
    struct TCumprida {
        std::int64_t Dias = 0;
        TTempo Calendario{}, Interrupcao{};
    };
    TCumprida CumpridaAntes(sys_days b) const {
        TCumprida c;
        c.Interrupcao = m_plano.Interrupcao;
        for (const TPeriodoDeDatas& p : m_plano.PeriodosDeInterrupcao)
            if (sys_days{p.Fim} < b)
                c.Interrupcao = SomarTempos(c.Interrupcao, PeriodoEntreDatas(p.Inicio, p.Fim)).value_or(c.Interrupcao);
        const sys_days ultimo = b - days{1};
        auto fimDeMeses = [&](std::int64_t m) -> std::optional<sys_days> {
            try {
                return sys_days{
                    ProjetarData(m_plano.DataInicio, {0, static_cast<std::int32_t>(m), 0}, c.Interrupcao)};
            } catch (const ErroDeData&) {
                return std::nullopt;
            }
        };
        auto cabe = [&](std::int64_t m) {
            const auto f = fimDeMeses(m);
            return f && *f <= ultimo;
        };
        if (b > m_inicio && cabe(0)) {
            const year_month_day u{ultimo}, i{m_inicio};
            std::int64_t m = (static_cast<int>(u.year()) - static_cast<int>(i.year())) * 12LL +
                             static_cast<unsigned>(u.month()) - static_cast<unsigned>(i.month()) + 1;
            m = std::max<std::int64_t>(m, 0);
            while (m > 0 && !cabe(m)) --m;
            while (cabe(m + 1)) ++m;
            const std::int64_t resto = (ultimo - *fimDeMeses(m)).count();
            c.Calendario = {static_cast<std::int32_t>(m / 12), static_cast<std::int32_t>(m % 12),
                            static_cast<std::int32_t>(resto)};
        }
        c.Dias = 30 * (12 * std::int64_t{c.Calendario.Anos} + c.Calendario.Meses) + c.Calendario.Dias +
                 m_r.DetracaoTotal + m_plano.Remidos;
        // Remission dated on or before the start counts from the start.
        const sys_days ateOsCreditos = std::max(b, m_inicio + days{1});
        for (const execucao::TEvento& e : m_eventos)
            if (e.Dias > 0 ? e.Data < ateOsCreditos : e.Data <= b) c.Dias += e.Dias;
        c.Dias = std::max<std::int64_t>(0, c.Dias);
        return c;
    }

    // The chain of progressions from the initial regime, each fault
    // restarting the count it falls in.
    std::string Cadeia() {
        TRegime atual = m_plano.RegimeInicial;
        struct TConta {
            sys_days Base;
            TMotivoDaBase Motivo;
            year_month_day Falta{};
            bool Inteira;
        };
        TConta conta{m_inicio, TMotivoDaBase::Inicio, {}, true};
        bool haConta = atual != TRegime::Aberto;
        std::size_t fi = 0;
        const std::size_t nf = m_faltas.size();
        for (std::size_t volta = 0; volta < 4 * (nf + 2); ++volta) {
            if (!haConta) {
                // After the last progression only a regression changes the chain.
                while (fi < nf && !m_plano.Faltas[m_faltas[fi]].Regressao)
                    m_r.Faltas[m_faltas[fi++]].RegimeNaData = atual;
                if (fi == nf) break;
            }
            TProgressaoDaCadeia p;
            std::vector<std::int64_t> restos;
            if (haConta) p = Contar(conta, restos);
            if (fi < nf) {
                const std::size_t i = m_faltas[fi];
                const TFalta& f = m_plano.Faltas[i];
                const sys_days d{f.Data};
                bool dentro = !haConta;
                if (haConta && d >= conta.Base) {
                    if (p.Data.Situacao == TSituacao::Calculado)
                        dentro = d <= sys_days{p.Data.Data};
                    else if (p.Data.Situacao == TSituacao::JaCumprido)
                        dentro = d <= conta.Base;
                    else
                        dentro = true;
                }
                if (dentro) {
                    m_r.Faltas[i].RegimeNaData = atual;
                    TMotivoDaBase motivo = TMotivoDaBase::Falta;
                    if (f.Regressao) {
                        if (!MaisRigoroso(*f.Regressao, atual))
                            return "A falta grave de " + TextoData(f.Data, '/') + " regride ao " +
                                   NomeDoRegime(*f.Regressao) + ", mas o regime naquela data é o " +
                                   NomeDoRegime(atual) + ": a regressão é a um regime mais rigoroso (art. 118).";
                        atual = *f.Regressao;
                        motivo = TMotivoDaBase::Regressao;
                    }
                    ++fi;
                    conta = {d, motivo, f.Data, false};
                    haConta = true;
                    continue;
                }
            }
            if (!haConta) break;
            p.Regime = Seguinte(atual);
            atual = p.Regime;
            m_r.Cadeia.push_back(p);
            if (m_r.Cadeia.size() == 2) {
                m_restosDaSegunda = restos;
            }
            if (atual == TRegime::Aberto) {
                haConta = false;
                if (p.Data.Situacao == TSituacao::ForaDoCalendario) break;
                continue;
            }
            const bool digitados = m_r.Cadeia.size() == 1 && m_plano.Faltas.empty();
            // The day after 31/12/9999 is no data-base either.
            if (p.Data.Situacao == TSituacao::Calculado && !NoCalendario(sys_days{p.Data.Data} + days{1}))
                p.Data = {TSituacao::ForaDoCalendario, {}};  // the recorded progression keeps its date
            if (p.Data.Situacao == TSituacao::ForaDoCalendario && digitados && m_plano.DataBase) {
                // A typed data-base still dates the next count.
                conta = {sys_days{*m_plano.DataBase}, TMotivoDaBase::DiaSeguinte, {}, false};
                continue;
            }
            if (p.Data.Situacao == TSituacao::ForaDoCalendario) {
                // Past 9999 the next count has no data-base either; what
                // remains is counted on the time served by the requirement.
                TProgressaoDaCadeia q;
                q.Regime = Seguinte(atual);
                q.Motivo = TMotivoDaBase::DiaSeguinte;
                q.DataBase = q.Data = {TSituacao::ForaDoCalendario, {}};
                const bool digitada = digitados && m_plano.CumpridaNaDataBase;
                // The requirement served in full on top of the time served at
                // its data-base (the first count's time served is inside it).
                const std::int64_t cumprida = DuracaoEmDias(p.CumpridaNaBase.Tempo),
                                   requisito = DuracaoEmDias(p.Requisito.Tempo);
                const std::int64_t s = digitada       ? DuracaoEmDias(*m_plano.CumpridaNaDataBase)
                                       : conta.Inteira ? std::max(cumprida, requisito)
                                                       : cumprida + requisito;
                q.CumpridaNaBase = Termo(digitada ? *m_plano.CumpridaNaDataBase : TempoDeDias(s));
                if (digitada) q.Motivo = TMotivoDaBase::Digitada;
                q.Requisito = q.ACumprir = Termo(RequisitoDoResto(s, restos));
                if (EhZero(q.Requisito.Tempo)) q.Data = {TSituacao::JaCumprido, {}};
                m_r.Cadeia.push_back(q);
                if (m_r.Cadeia.size() == 2) m_restosDaSegunda = restos;
                break;
            }
            if (p.Data.Situacao == TSituacao::JaCumprido)
                conta = {conta.Base, conta.Inteira ? TMotivoDaBase::InicioCumprido : TMotivoDaBase::DiaSeguinte, {},
                         false};
            else
                conta = {sys_days{p.Data.Data} + days{1}, TMotivoDaBase::DiaSeguinte, {}, false};
        }
        return {};
    }

    // Each conviction's remaining sentence for the second progression.
    const std::vector<std::int64_t>& RestosDaSegunda() const { return m_restosDaSegunda; }

private:
    // The events a search from desde counted on the day a it found: those
    // after desde up to that day (none when the requirement was met on desde,
    // all when the day is past the calendar), and the credits on or before
    // desde when the search started with them.
    static std::vector<TCreditoDatado> Contados(const std::vector<execucao::TEvento>& eventos, sys_days desde,
                                                bool comOsDeAntes, const execucao::TAlvo& a) {
        std::vector<TCreditoDatado> c;
        for (const execucao::TEvento& e : eventos) {
            const bool conta = e.Data <= desde              ? comOsDeAntes && e.Dias > 0
                               : a.Tipo == execucao::TAlvo::Dia ? e.Data <= a.Data
                                                                : a.Tipo == execucao::TAlvo::Fora;
            if (conta) c.push_back({year_month_day{e.Data}, e.Dias});
        }
        return c;
    }

    // The sum of each conviction's fraction of what remains of it after s
    // days served, by the chosen order; restos gets the remainders.
    TTempo RequisitoDoResto(std::int64_t s, std::vector<std::int64_t>& restos) const {
        const std::vector<std::int64_t> creditado = Descontar(m_plano, m_dias, s);
        restos.resize(m_dias.size());
        TTempo requisito{};
        for (std::size_t i = 0; i < m_dias.size(); ++i) {
            restos[i] = m_dias[i] - creditado[i];
            requisito = SomarTempos(requisito, Fracao(TempoDeDias(restos[i]), *m_plano.Condenacoes[i].Progressao))
                            .value_or(requisito);
        }
        return requisito;
    }

    template <class TConta>
    TProgressaoDaCadeia Contar(const TConta& conta, std::vector<std::int64_t>& restos) const {
        TProgressaoDaCadeia p;
        p.Motivo = conta.Motivo;
        p.DataDaFalta = conta.Falta;
        p.DataBase = Data(year_month_day{conta.Base});
        if (conta.Inteira) {
            // The first count: each fraction of the whole sentence, from the
            // start with the interruption, the credits from their dates.
            TTempo requisito{};
            for (const TResultadoDaCondenacao& rc : m_r.Condenacoes)
                requisito = SomarTempos(requisito, rc.TempoProgressao.Tempo).value_or(requisito);
            const std::int64_t r = DuracaoEmDias(requisito);
            p.Requisito = Termo(requisito);
            p.CumpridaNaBase = Termo(TempoDeDias(CreditosNoInicio));
            const execucao::TAlvo a = execucao::PrimeiroDia(m_inicio, CreditosNoInicio, m_creditos, [&](std::int64_t c) {
                return AlvoDoRequisito(m_inicio, r - c, m_interrupcao);
            });
            p.Data = DataDoAlvo(a);
            p.Creditos = Contados(m_creditos, m_inicio, true, a);
            p.ACumprir = Termo(Menos(requisito, m_r.DetracaoTotal + m_plano.Remidos + Soma(p.Creditos)));
            return p;
        }
        std::int64_t s;
        const bool digitada = conta.Motivo == TMotivoDaBase::DiaSeguinte || conta.Motivo == TMotivoDaBase::InicioCumprido;
        if (digitada && m_r.Cadeia.size() == 1 && m_plano.Faltas.empty() &&
            (m_plano.DataBase || m_plano.CumpridaNaDataBase)) {
            // Typed by the person, with no fault: as the plan always took them.
            const sys_days base = m_plano.DataBase ? sys_days{*m_plano.DataBase} : conta.Base;
            p.DataBase = Data(year_month_day{base});
            p.Motivo = TMotivoDaBase::Digitada;
            const TCumprida c = CumpridaAntes(base);
            p.NoCalendario = c.Calendario;
            p.InterrupcaoNaBase = c.Interrupcao;
            s = m_plano.CumpridaNaDataBase ? DuracaoEmDias(*m_plano.CumpridaNaDataBase) : c.Dias;
            p.CumpridaNaBase = Termo(m_plano.CumpridaNaDataBase ? *m_plano.CumpridaNaDataBase : TempoDeDias(s));
            return Depois(p, base, s, restos);
        }
        const TCumprida c = CumpridaAntes(conta.Base);
        p.NoCalendario = c.Calendario;
        p.InterrupcaoNaBase = c.Interrupcao;
        s = c.Dias;
        p.CumpridaNaBase = Termo(TempoDeDias(s));
        return Depois(p, conta.Base, s, restos);
    }

    // A count after the first: the fractions of what remains, from the
    // data-base as its first day, without interruption, the remission dated
    // from the data-base on taking days off it.
    TProgressaoDaCadeia Depois(TProgressaoDaCadeia p, sys_days base, std::int64_t s,
                               std::vector<std::int64_t>& restos) const {
        const TTempo requisito = RequisitoDoResto(s, restos);
        p.Requisito = p.ACumprir = Termo(requisito);
        const std::int64_t r = DuracaoEmDias(requisito);
        if (r == 0) {
            p.Data = {TSituacao::JaCumprido, {}};
            return p;
        }
        // The credits not in the time served at the data-base.
        const sys_days desde = std::max(base - days{1}, m_inicio);
        const execucao::TAlvo a = execucao::PrimeiroDia(desde, 0, m_creditos, [&](std::int64_t c) {
            return AlvoDoRequisito(base, r - c, {});
        });
        p.Data = DataDoAlvo(a);
        p.Creditos = Contados(m_creditos, desde, false, a);
        p.ACumprir = Termo(Menos(requisito, Soma(p.Creditos)));
        return p;
    }

    const TPlano& m_plano;
    TResultadoDoPlano& m_r;
    TTempo m_total, m_interrupcao;
    sys_days m_inicio;
    std::vector<execucao::TEvento> m_creditos;  // remission, by date
    std::vector<execucao::TEvento> m_eventos;   // remission and revocations, by date
    std::vector<std::size_t> m_faltas;          // the faults' indices, by date
    std::vector<std::int64_t> m_dias;           // each sentence in days
    std::vector<std::int64_t> m_restosDaSegunda;
};

bool FaltaEscolherLimite(const TPlano& plano, const TTempo& total) {
    return plano.Limite == TLimite::NaoEscolhido && DuracaoEmDias(total) > 360 * 30;
}

}  // namespace

TFracaoEscolhida FracaoDePorcentagem(std::int32_t p) {
    const std::int32_t g = std::gcd(p, 100);
    return {{p / g, 100 / g}, p};
}

std::string TextoFracaoEscolhida(const TFracaoEscolhida& f) {
    if (f.Porcentagem > 0) return std::to_string(f.Porcentagem) + " %";
    return TextoFracao(f.Fracao);
}

TResultadoDoPlano CalcularPlano(const TPlano& plano) {
    TResultadoDoPlano r;
    const std::size_t n = plano.Condenacoes.size();
    r.Condenacoes.resize(n);

    // Each conviction's own fractions of its own sentence, truncated one by
    // one, as a person computes them by hand.
    bool todasComProgressao = n > 0, algumVedado = false, todasComLivramento = n > 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TCondenacao& c = plano.Condenacoes[i];
        TResultadoDaCondenacao& rc = r.Condenacoes[i];
        if (c.Progressao)
            rc.TempoProgressao = Termo(Fracao(c.Pena, *c.Progressao));
        else
            todasComProgressao = false;
        switch (c.Livramento.Tipo) {
            case TTipoDeLivramento::Fracao:
                rc.TempoLivramento = Termo(Fracao(c.Pena, c.Livramento.Fracao));
                break;
            case TTipoDeLivramento::Vedado:
                rc.TempoLivramento = {TSituacao::Vedado, {}};
                algumVedado = true;
                break;
            case TTipoDeLivramento::NaoEscolhido:
                todasComLivramento = false;
                break;
        }
    }

    // The execution data: each period measured as the period dialog
    // measures it; detração periods add their days, interruption periods
    // add as a period is added to the interruption time.
    std::int64_t detracao = plano.Detracao;
    for (const TPeriodoDeDatas& p : plano.PeriodosDeDetracao) {
        if (sys_days{p.Fim} < sys_days{p.Inicio}) {
            r.Erro = "Um período de detração termina antes de começar.";
            return r;
        }
        r.PeriodosDeDetracao.push_back(PeriodoEntreDatas(p.Inicio, p.Fim));
        detracao += DuracaoEmDias(r.PeriodosDeDetracao.back());
    }
    r.DetracaoTotal = detracao;
    TTempo interrupcao = plano.Interrupcao;
    for (const TPeriodoDeDatas& p : plano.PeriodosDeInterrupcao) {
        if (sys_days{p.Fim} < sys_days{p.Inicio}) {
            r.Erro = "Um período de interrupção termina antes de começar.";
            return r;
        }
        r.PeriodosDeInterrupcao.push_back(PeriodoEntreDatas(p.Inicio, p.Fim));
        const auto soma = SomarTempos(interrupcao, r.PeriodosDeInterrupcao.back());
        if (!soma) {
            r.Erro = kLimiteDaInterrupcao;
            return r;
        }
        interrupcao = *soma;
    }
    r.InterrupcaoTotal = Termo(interrupcao);
    const std::int64_t cumprido = detracao + plano.Remidos;
    r.TempoCumprido = cumprido;

    if (n == 0) return r;
    // One sentence keeps the terms it was typed with (30 d stays 30 d and
    // ends where the main window ends it); several carry as the keypad's sum
    // carries (15 d + 15 d is 1 m).
    TTempo total = plano.Condenacoes.front().Pena;
    for (std::size_t i = 1; i < n; ++i) {
        const auto soma = SomarTempos(total, plano.Condenacoes[i].Pena);
        if (!soma) {
            r.Erro = kLimiteDaSoma;
            return r;
        }
        total = *soma;
    }
    r.PenaTotal = Termo(total);

    // Each requirement is a sum of fractions below one of sentences whose
    // sum is below the limit: it stays below the limit too.
    auto somar = [](const TTempo& a, const TTempo& b) { return SomarTempos(a, b).value_or(TTempo{}); };

    // Remission worked out, row by row, each credited from its date.
    {
        const std::string erro = execucao::CalcularRemicoes(plano, r.Remicoes, r.RemicaoTotal);
        if (!erro.empty()) return ComErro(r, erro);
    }
    TExecucao ex(plano, r, total, interrupcao);
    if (!ex.Erro.empty()) return ComErro(r, ex.Erro);
    r.TempoCumprido = ex.CreditosNoInicio;

    // The end of the whole sentence, and by the limit of art. 75.
    r.TerminoPena = ex.Termino(total);
    if (plano.Limite == TLimite::Trinta || plano.Limite == TLimite::Quarenta) {
        r.AnosDoLimite = plano.Limite == TLimite::Trinta ? 30 : 40;
        r.LimiteAplicado = DuracaoEmDias(total) > 360 * std::int64_t{r.AnosDoLimite};
    }
    // With no limit chosen above 30 years the end of the whole sentence
    // stands, flagged, so that each front end asks for the limit.
    r.LimiteNaoEscolhido = FaltaEscolherLimite(plano, total);
    r.Termino = r.LimiteAplicado ? ex.Termino({r.AnosDoLimite, 0, 0}) : r.TerminoPena;
    // A fault after the person is free cannot be counted.
    for (const TFalta& f : plano.Faltas)
        if (r.Termino.Situacao == TSituacao::Calculado && sys_days{f.Data} > sys_days{r.Termino.Data})
            return ComErro(r, "A falta grave de " + TextoData(f.Data, '/') + " é posterior ao término (" +
                                  TextoDaData(r.Termino) + ").");

    if (algumVedado) {
        r.RequisitoLivramento = r.ACumprirLivramento = {TSituacao::Vedado, {}};
        r.DataLivramento = {TSituacao::Vedado, {}};
    } else if (todasComLivramento) {
        TTempo requisito{};
        for (const TResultadoDaCondenacao& rc : r.Condenacoes) requisito = somar(requisito, rc.TempoLivramento.Tempo);
        r.RequisitoLivramento = Termo(requisito);
        r.DataLivramento = ex.Livramento(requisito, r.LivramentoAdiado, r.CreditosDoLivramento);
        r.ACumprirLivramento =
            Termo(Menos(requisito, r.DetracaoTotal + plano.Remidos + Soma(r.CreditosDoLivramento)));
    }

    if (todasComProgressao) {
        const std::string erro = ex.Cadeia();
        if (!erro.empty()) return ComErro(r, erro);
        // The first two progressions of the chain are the plan's rows.
        if (!r.Cadeia.empty()) {
            const TProgressaoDaCadeia& a = r.Cadeia[0];
            r.RequisitoProgressao = a.Requisito;
            r.ACumprirProgressao = a.ACumprir;
            r.DataProgressao = a.Data;
        }
        if (r.Cadeia.size() > 1) {
            const TProgressaoDaCadeia& b = r.Cadeia[1];
            r.DataBaseProxima = b.DataBase;
            r.CumpridaNaDataBase = b.CumpridaNaBase;
            r.Remanescente = Termo(Menos(total, DuracaoEmDias(b.CumpridaNaBase.Tempo)));
            r.RequisitoProxima = b.Requisito;
            r.DataProxima = b.Data;
            const std::vector<std::int64_t>& restos = ex.RestosDaSegunda();
            for (std::size_t i = 0; i < n && i < restos.size(); ++i) {
                TResultadoDaCondenacao& rc = r.Condenacoes[i];
                rc.Remanescente = Termo(TempoDeDias(restos[i]));
                rc.TempoProxima = Termo(Fracao(rc.Remanescente.Tempo, *plano.Condenacoes[i].Progressao));
            }
        }
    }

    // Dates after the end by the limit are marked.
    if (r.LimiteAplicado && r.Termino.Situacao == TSituacao::Calculado) {
        const sys_days fim{r.Termino.Data};
        for (TProgressaoDaCadeia& c : r.Cadeia)
            c.AposLimite = c.Data.Situacao == TSituacao::Calculado && sys_days{c.Data.Data} > fim;
        r.LivramentoAposLimite =
            r.DataLivramento.Situacao == TSituacao::Calculado && sys_days{r.DataLivramento.Data} > fim;
    }
    return r;
}

}  // namespace crono
