// The execution over time inside the plan's computation: the events in date
// order, the end and the parole moved by them, and the chain of progressions.

#include "core/plano_cadeia.h"

#include <algorithm>
#include <numeric>

#include "core/eventos.h"

namespace crono::execucao {

using namespace std::chrono;

TTermoDoPlano Termo(const TTempo& t) {
    return {TSituacao::Calculado, t};
}

TTempo Fracao(const TTempo& t, const TFracaoEscolhida& f) {
    return FracaoDeTempo(t, f.Fracao.Numerador, f.Fracao.Denominador);
}

TTempo Menos(const TTempo& a, std::int64_t dias) {
    return TempoDeDias(std::max<std::int64_t>(0, DuracaoEmDias(a) - dias));
}

std::int64_t Soma(const std::vector<TCreditoDatado>& creditos) {
    std::int64_t s = 0;
    for (const TCreditoDatado& c : creditos) s += c.Dias;
    return s;
}

namespace {

TDataDoPlano Data(year_month_day d) {
    return {TSituacao::Calculado, d};
}

// a > b, compared as rationals.
bool Maior(TFracao a, TFracao b) {
    return std::int64_t{a.Numerador} * b.Denominador > std::int64_t{b.Numerador} * a.Denominador;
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

bool NoCalendario(sys_days d) {
    const year_month_day y{d};
    return y.ok() && static_cast<int>(y.year()) >= 1 && static_cast<int>(y.year()) <= 9999;
}

TDataDoPlano DataDoAlvo(const TAlvo& a) {
    if (a.Tipo == TAlvo::Cumprido) return {TSituacao::JaCumprido, {}};
    if (a.Tipo == TAlvo::Dia && NoCalendario(a.Data)) return Data(year_month_day{a.Data});
    return {TSituacao::ForaDoCalendario, {}};
}

// The target of a requirement: met when nothing is left, otherwise the day
// what is left ends, counted from inicio (its first day).
TAlvo AlvoDoRequisito(sys_days inicio, std::int64_t falta, const TTempo& interrupcao) {
    if (falta <= 0) return {TAlvo::Cumprido, {}};
    try {
        return {TAlvo::Dia, sys_days{ProjetarData(year_month_day{inicio}, TempoDeDias(falta), interrupcao)}};
    } catch (const ErroDeData&) {
        return {};
    }
}

// Harsher first.
bool MaisRigoroso(TRegime a, TRegime b) {
    return static_cast<int>(a) < static_cast<int>(b);
}

TRegime Seguinte(TRegime r) {
    return r == TRegime::Fechado ? TRegime::Semiaberto : TRegime::Aberto;
}

}  // namespace

TExecucao::TExecucao(const TPlano& plano, TResultadoDoPlano& r, const TTempo& total, const TTempo& interrupcao)
    : m_plano(plano), m_r(r), m_total(total), m_interrupcao(interrupcao), m_inicio(plano.DataInicio) {
    // Each kind's part in the timeline: a row of remission credits its days
    // from its date; a fault, in date order, may revoke some.
    for (const TEventoDoPlano& e : EventosDoPlano(plano))
        std::visit(Sobrecarga{[&](const TRemicao& x) {
                                  const std::int64_t dias = r.Remicoes[e.Indice].Dias + r.Remicoes[e.Indice].Acrescimo;
                                  if (dias > 0) m_creditos.push_back({sys_days{x.Data}, dias});
                              },
                              [&](const TFalta&) { m_faltas.push_back(e.Indice); }},
                   e.Evento);
    CreditosNoInicio = r.DetracaoTotal + plano.Remidos;
    for (const TLancamento& e : m_creditos)
        if (e.Data <= m_inicio) CreditosNoInicio += e.Dias;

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
        for (const TLancamento& e : m_creditos)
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
                     [](const TLancamento& a, const TLancamento& b) { return a.Data < b.Data; });
    m_dias.resize(plano.Condenacoes.size());
    for (std::size_t i = 0; i < m_dias.size(); ++i) m_dias[i] = DuracaoEmDias(plano.Condenacoes[i].Pena);
}

TDataDoPlano TExecucao::Termino(const TTempo& pena) const {
    if (EhZero(pena)) return {};
    sys_days fim;
    try {
        fim = sys_days{ProjetarData(m_plano.DataInicio, pena, m_interrupcao)};
    } catch (const ErroDeData&) {
        return {TSituacao::ForaDoCalendario, {}};
    }
    const TAlvo a = PrimeiroDia(m_inicio, CreditosNoInicio, m_eventos, [&](std::int64_t c) {
        const sys_days d = fim - days{c};
        return NoCalendario(d) ? TAlvo{TAlvo::Dia, d} : TAlvo{};
    });
    return DataDoAlvo(a);
}

TDataDoPlano TExecucao::Livramento(const TTempo& requisito, bool& adiado, std::vector<TCreditoDatado>& creditos) const {
    const std::int64_t r = DuracaoEmDias(requisito);
    const TAlvo a = PrimeiroDia(m_inicio, CreditosNoInicio, m_eventos,
                                [&](std::int64_t c) { return AlvoDoRequisito(m_inicio, r - c, m_interrupcao); });
    creditos = Contados(m_eventos, m_inicio, true, a);
    if (a.Tipo != TAlvo::Dia) return DataDoAlvo(a);
    sys_days x = a.Data;
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (std::size_t k = m_faltas.size(); k-- > 0;) {
            const year_month_day f = m_plano.Faltas[m_faltas[k]].Data;
            if (sys_days{f} > x) continue;
            if (UmAnoDepois(f) > x) {
                x = UmAnoDepois(f);
                adiado = mudou = true;
            }
            break;
        }
    }
    return DataDoAlvo({TAlvo::Dia, x});
}

// Rule of the time served before a day b: the calendar from the start to
// the day before b (whole months, then the days left), with the
// interruption of the periods ended before b, plus the credits dated
// before b, less the days revoked on or before b.
TExecucao::TCumprida TExecucao::CumpridaAntes(sys_days b) const {
    TCumprida c;
    c.Interrupcao = m_plano.Interrupcao;
    for (const TPeriodoDeDatas& p : m_plano.PeriodosDeInterrupcao)
        if (sys_days{p.Fim} < b)
            c.Interrupcao = SomarTempos(c.Interrupcao, PeriodoEntreDatas(p.Inicio, p.Fim)).value_or(c.Interrupcao);
    const sys_days ultimo = b - days{1};
    auto fimDeMeses = [&](std::int64_t m) -> std::optional<sys_days> {
        try {
            return sys_days{ProjetarData(m_plano.DataInicio, {0, static_cast<std::int32_t>(m), 0}, c.Interrupcao)};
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
    c.Dias = 30 * (12 * std::int64_t{c.Calendario.Anos} + c.Calendario.Meses) + c.Calendario.Dias + m_r.DetracaoTotal +
             m_plano.Remidos;
    // Remission dated on or before the start counts from the start.
    const sys_days ateOsCreditos = std::max(b, m_inicio + days{1});
    for (const TLancamento& e : m_eventos)
        if (e.Dias > 0 ? e.Data < ateOsCreditos : e.Data <= b) c.Dias += e.Dias;
    c.Dias = std::max<std::int64_t>(0, c.Dias);
    return c;
}

std::string TExecucao::Cadeia() {
    TRegime atual = m_plano.RegimeInicial;
    TConta conta{m_inicio, TMotivoDaBase::Inicio, {}, true};
    bool haConta = atual != TRegime::Aberto;
    std::size_t fi = 0;
    const std::size_t nf = m_faltas.size();
    for (std::size_t volta = 0; volta < 4 * (nf + 2); ++volta) {
        if (!haConta) {
            // After the last progression only a regression changes the chain.
            while (fi < nf && !m_plano.Faltas[m_faltas[fi]].Regressao) m_r.Faltas[m_faltas[fi++]].RegimeNaData = atual;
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
                               NomeDoRegime(*f.Regressao) + ", mas o regime naquela data é o " + NomeDoRegime(atual) +
                               ": a regressão é a um regime mais rigoroso (art. 118).";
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
            const std::int64_t s = digitada        ? DuracaoEmDias(*m_plano.CumpridaNaDataBase)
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
            conta = {conta.Base, conta.Inteira ? TMotivoDaBase::InicioCumprido : TMotivoDaBase::DiaSeguinte, {}, false};
        else
            conta = {sys_days{p.Data.Data} + days{1}, TMotivoDaBase::DiaSeguinte, {}, false};
    }
    return {};
}

// The events a search from desde counted on the day a it found: those
// after desde up to that day (none when the requirement was met on desde,
// all when the day is past the calendar), and the credits on or before
// desde when the search started with them.
std::vector<TCreditoDatado> TExecucao::Contados(const std::vector<TLancamento>& eventos, sys_days desde,
                                                bool comOsDeAntes, const TAlvo& a) {
    std::vector<TCreditoDatado> c;
    for (const TLancamento& e : eventos) {
        const bool conta = e.Data <= desde        ? comOsDeAntes && e.Dias > 0
                           : a.Tipo == TAlvo::Dia ? e.Data <= a.Data
                                                  : a.Tipo == TAlvo::Fora;
        if (conta) c.push_back({year_month_day{e.Data}, e.Dias});
    }
    return c;
}

// The sum of each conviction's fraction of what remains of it after s
// days served, by the chosen order; restos gets the remainders.
TTempo TExecucao::RequisitoDoResto(std::int64_t s, std::vector<std::int64_t>& restos) const {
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

TProgressaoDaCadeia TExecucao::Contar(const TConta& conta, std::vector<std::int64_t>& restos) const {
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
        const TAlvo a = PrimeiroDia(m_inicio, CreditosNoInicio, m_creditos,
                                    [&](std::int64_t c) { return AlvoDoRequisito(m_inicio, r - c, m_interrupcao); });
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
TProgressaoDaCadeia TExecucao::Depois(TProgressaoDaCadeia p, sys_days base, std::int64_t s,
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
    const TAlvo a = PrimeiroDia(desde, 0, m_creditos, [&](std::int64_t c) { return AlvoDoRequisito(base, r - c, {}); });
    p.Data = DataDoAlvo(a);
    p.Creditos = Contados(m_creditos, desde, false, a);
    p.ACumprir = Termo(Menos(requisito, Soma(p.Creditos)));
    return p;
}

}  // namespace crono::execucao
