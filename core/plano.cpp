#include "core/plano.h"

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

TDataDoPlano Projetar(year_month_day inicio, const TTempo& termo, const TTempo& interrupcao) {
    try {
        return Data(ProjetarData(inicio, termo, interrupcao));
    } catch (const ErroDeData&) {
        return {TSituacao::ForaDoCalendario, {}};
    }
}

// a > b, compared as rationals.
bool Maior(TFracao a, TFracao b) {
    return std::int64_t{a.Numerador} * b.Denominador > std::int64_t{b.Numerador} * a.Denominador;
}

TTempo Fracao(const TTempo& t, const TFracaoEscolhida& f) {
    return FracaoDeTempo(t, f.Fracao.Numerador, f.Fracao.Denominador);
}

// Days served as a term to subtract; no real plan comes near 32 bits.
std::int32_t Estreito(std::int64_t dias) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(dias, 0, std::numeric_limits<std::int32_t>::max()));
}

// A requirement as the window reads it: the term, what is left of it after
// the time already served, and the date that is left to wait for.
void Requisito(const TTempo& requisito, std::int64_t cumprido, year_month_day inicio, const TTempo& interrupcao,
               TTermoDoPlano& total, TTermoDoPlano& aCumprir, TDataDoPlano& data) {
    total = Termo(requisito);
    const TTempo resto = SubtrairTempos(requisito, {0, 0, Estreito(cumprido)});
    aCumprir = Termo(resto);
    data = EhZero(resto) ? TDataDoPlano{TSituacao::JaCumprido, {}} : Projetar(inicio, resto, interrupcao);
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

    if (todasComProgressao) {
        TTempo requisito{};
        for (const TResultadoDaCondenacao& rc : r.Condenacoes) requisito = somar(requisito, rc.TempoProgressao.Tempo);
        Requisito(requisito, cumprido, plano.DataInicio, interrupcao, r.RequisitoProgressao, r.ACumprirProgressao,
                  r.DataProgressao);
    }

    if (algumVedado) {
        r.RequisitoLivramento = r.ACumprirLivramento = {TSituacao::Vedado, {}};
        r.DataLivramento = {TSituacao::Vedado, {}};
    } else if (todasComLivramento) {
        TTempo requisito{};
        for (const TResultadoDaCondenacao& rc : r.Condenacoes) requisito = somar(requisito, rc.TempoLivramento.Tempo);
        Requisito(requisito, cumprido, plano.DataInicio, interrupcao, r.RequisitoLivramento, r.ACumprirLivramento,
                  r.DataLivramento);
    }

    if (!EhZero(total)) {
        // As the main window dates row 0 with remitted days: projected with
        // the interruption, then moved back day by day.
        TDadosExecucao dados;
        dados.DataInicio = plano.DataInicio;
        dados.Interrupcao = interrupcao;
        dados.Remidos = Estreito(cumprido);
        try {
            r.Termino = Data(*DataDaLinha(0, total, dados));
        } catch (const ErroDeData&) {
            r.Termino = {TSituacao::ForaDoCalendario, {}};
        }
    }

    if (!todasComProgressao) return r;

    // The next progression, on what remains at the data-base.
    if (plano.DataBase)
        r.DataBaseProxima = Data(*plano.DataBase);
    else if (r.DataProgressao.Situacao == TSituacao::JaCumprido)
        r.DataBaseProxima = Data(plano.DataInicio);
    else
        r.DataBaseProxima = r.DataProgressao;
    TTempo s = r.RequisitoProgressao.Tempo;
    if (plano.CumpridaNaDataBase)
        s = *plano.CumpridaNaDataBase;
    else if (cumprido > DuracaoEmDias(s))
        s = TempoDeDias(cumprido);
    r.CumpridaNaDataBase = Termo(s);
    // In days: a sentence kept as typed (1 a 12 m) still leaves its
    // remainder in the normal form.
    r.Remanescente = Termo(TempoDeDias(std::max<std::int64_t>(0, DuracaoEmDias(total) - DuracaoEmDias(s))));

    std::vector<std::int64_t> dias(n);
    for (std::size_t i = 0; i < n; ++i) dias[i] = DuracaoEmDias(plano.Condenacoes[i].Pena);
    const std::vector<std::int64_t> creditado = Descontar(plano, dias, DuracaoEmDias(s));
    TTempo requisito{};
    for (std::size_t i = 0; i < n; ++i) {
        TResultadoDaCondenacao& rc = r.Condenacoes[i];
        rc.Remanescente = Termo(TempoDeDias(dias[i] - creditado[i]));
        rc.TempoProxima = Termo(Fracao(rc.Remanescente.Tempo, *plano.Condenacoes[i].Progressao));
        requisito = somar(requisito, rc.TempoProxima.Tempo);
    }
    r.RequisitoProxima = Termo(requisito);
    if (EhZero(requisito))
        r.DataProxima = {TSituacao::JaCumprido, {}};
    else if (r.DataBaseProxima.Situacao == TSituacao::Calculado)
        // The data-base is the first day counted, as the start date is.
        r.DataProxima = Projetar(r.DataBaseProxima.Data, requisito, {});
    else
        // A data-base past 9999 puts any date counted from it there too.
        r.DataProxima = {TSituacao::ForaDoCalendario, {}};
    return r;
}

}  // namespace crono
