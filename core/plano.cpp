// The plan's computation, step by step: each conviction's fractions, the
// execution's data, the total, then the execution over time
// (plano_cadeia.cpp) for the end, the parole and the chain.

#include "core/plano.h"

#include <numeric>

#include "core/plano_cadeia.h"
#include "core/tabela.h"

namespace crono {

namespace {

using namespace std::chrono;
using execucao::Fracao;
using execucao::Menos;
using execucao::Soma;
using execucao::Termo;
using execucao::TExecucao;

constexpr const char* kLimiteDaSoma =
    "A soma das penas ultrapassou o limite da calculadora (1000 anos); confira as penas digitadas.";
constexpr const char* kLimiteDaInterrupcao =
    "O tempo de interrupção com os seus períodos ultrapassou o limite da calculadora (1000 anos).";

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

bool FaltaEscolherLimite(const TPlano& plano, const TTempo& total) {
    return plano.Limite == TLimite::NaoEscolhido && DuracaoEmDias(total) > 360 * 30;
}

// What the convictions chose between them.
struct TEscolhas {
    bool TodasComProgressao = false, AlgumVedado = false, TodasComLivramento = false;
};

// Each conviction's own fractions of its own sentence, truncated one by
// one, as a person computes them by hand.
TEscolhas FracoesDasCondenacoes(const TPlano& plano, TResultadoDoPlano& r) {
    const std::size_t n = plano.Condenacoes.size();
    TEscolhas e{n > 0, false, n > 0};
    for (std::size_t i = 0; i < n; ++i) {
        const TCondenacao& c = plano.Condenacoes[i];
        TResultadoDaCondenacao& rc = r.Condenacoes[i];
        if (c.Progressao)
            rc.TempoProgressao = Termo(Fracao(c.Pena, *c.Progressao));
        else
            e.TodasComProgressao = false;
        switch (c.Livramento.Tipo) {
            case TTipoDeLivramento::Fracao:
                rc.TempoLivramento = Termo(Fracao(c.Pena, c.Livramento.Fracao));
                break;
            case TTipoDeLivramento::Vedado:
                rc.TempoLivramento = {TSituacao::Vedado, {}};
                e.AlgumVedado = true;
                break;
            case TTipoDeLivramento::NaoEscolhido:
                e.TodasComLivramento = false;
                break;
        }
    }
    return e;
}

// The execution data: each period measured as the period dialog measures
// it; detração periods add their days, interruption periods add as a period
// is added to the interruption time. The interruption with its periods, or
// none with r.Erro set.
std::optional<TTempo> DadosDaExecucao(const TPlano& plano, TResultadoDoPlano& r) {
    std::int64_t detracao = plano.Detracao;
    for (const TPeriodoDeDatas& p : plano.PeriodosDeDetracao) {
        if (sys_days{p.Fim} < sys_days{p.Inicio}) {
            r.Erro = "Um período de detração termina antes de começar.";
            return std::nullopt;
        }
        r.PeriodosDeDetracao.push_back(PeriodoEntreDatas(p.Inicio, p.Fim));
        detracao += DuracaoEmDias(r.PeriodosDeDetracao.back());
    }
    r.DetracaoTotal = detracao;
    TTempo interrupcao = plano.Interrupcao;
    for (const TPeriodoDeDatas& p : plano.PeriodosDeInterrupcao) {
        if (sys_days{p.Fim} < sys_days{p.Inicio}) {
            r.Erro = "Um período de interrupção termina antes de começar.";
            return std::nullopt;
        }
        r.PeriodosDeInterrupcao.push_back(PeriodoEntreDatas(p.Inicio, p.Fim));
        const auto soma = SomarTempos(interrupcao, r.PeriodosDeInterrupcao.back());
        if (!soma) {
            r.Erro = kLimiteDaInterrupcao;
            return std::nullopt;
        }
        interrupcao = *soma;
    }
    r.InterrupcaoTotal = Termo(interrupcao);
    r.TempoCumprido = detracao + plano.Remidos;
    return interrupcao;
}

// One sentence keeps the terms it was typed with (30 d stays 30 d and ends
// where the main window ends it); several carry as the keypad's sum carries
// (15 d + 15 d is 1 m). None with r.Erro set past the calculator's limit.
std::optional<TTempo> PenaTotal(const TPlano& plano, TResultadoDoPlano& r) {
    TTempo total = plano.Condenacoes.front().Pena;
    for (std::size_t i = 1; i < plano.Condenacoes.size(); ++i) {
        const auto soma = SomarTempos(total, plano.Condenacoes[i].Pena);
        if (!soma) {
            r.Erro = kLimiteDaSoma;
            return std::nullopt;
        }
        total = *soma;
    }
    r.PenaTotal = Termo(total);
    return total;
}

// The end of the whole sentence, and by the limit of art. 75; "" or why a
// fault cannot be counted.
std::string Termino(const TPlano& plano, TResultadoDoPlano& r, const TExecucao& ex, const TTempo& total) {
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
            return "A falta grave de " + TextoData(f.Data, '/') + " é posterior ao término (" + TextoDaData(r.Termino) +
                   ").";
    return {};
}

void Livramento(const TPlano& plano, TResultadoDoPlano& r, const TExecucao& ex, const TEscolhas& escolhas) {
    if (escolhas.AlgumVedado) {
        r.RequisitoLivramento = r.ACumprirLivramento = {TSituacao::Vedado, {}};
        r.DataLivramento = {TSituacao::Vedado, {}};
    } else if (escolhas.TodasComLivramento) {
        // Each requirement is a sum of fractions below one of sentences
        // whose sum is below the limit: it stays below the limit too.
        TTempo requisito{};
        for (const TResultadoDaCondenacao& rc : r.Condenacoes)
            requisito = SomarTempos(requisito, rc.TempoLivramento.Tempo).value_or(TTempo{});
        r.RequisitoLivramento = Termo(requisito);
        r.DataLivramento = ex.Livramento(requisito, r.LivramentoAdiado, r.CreditosDoLivramento);
        r.ACumprirLivramento = Termo(Menos(requisito, r.DetracaoTotal + plano.Remidos + Soma(r.CreditosDoLivramento)));
    }
}

// The chain; its first two progressions are the plan's rows. "" or why it
// cannot be counted.
std::string Progressoes(const TPlano& plano, TResultadoDoPlano& r, TExecucao& ex, const TTempo& total) {
    const std::string erro = ex.Cadeia();
    if (!erro.empty()) return erro;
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
        for (std::size_t i = 0; i < plano.Condenacoes.size() && i < restos.size(); ++i) {
            TResultadoDaCondenacao& rc = r.Condenacoes[i];
            rc.Remanescente = Termo(TempoDeDias(restos[i]));
            rc.TempoProxima = Termo(Fracao(rc.Remanescente.Tempo, *plano.Condenacoes[i].Progressao));
        }
    }
    return {};
}

// Dates after the end by the limit are marked.
void MarcarAposLimite(TResultadoDoPlano& r) {
    if (!r.LimiteAplicado || r.Termino.Situacao != TSituacao::Calculado) return;
    const sys_days fim{r.Termino.Data};
    for (TProgressaoDaCadeia& c : r.Cadeia)
        c.AposLimite = c.Data.Situacao == TSituacao::Calculado && sys_days{c.Data.Data} > fim;
    r.LivramentoAposLimite = r.DataLivramento.Situacao == TSituacao::Calculado && sys_days{r.DataLivramento.Data} > fim;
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
    r.Condenacoes.resize(plano.Condenacoes.size());
    const TEscolhas escolhas = FracoesDasCondenacoes(plano, r);
    const std::optional<TTempo> interrupcao = DadosDaExecucao(plano, r);
    if (!interrupcao || plano.Condenacoes.empty()) return r;
    const std::optional<TTempo> total = PenaTotal(plano, r);
    if (!total) return r;

    // Remission worked out, row by row, each credited from its date.
    if (const std::string erro = execucao::CalcularRemicoes(plano, r.Remicoes, r.RemicaoTotal); !erro.empty())
        return ComErro(r, erro);
    TExecucao ex(plano, r, *total, *interrupcao);
    if (!ex.Erro.empty()) return ComErro(r, ex.Erro);
    r.TempoCumprido = ex.CreditosNoInicio;

    if (const std::string erro = Termino(plano, r, ex, *total); !erro.empty()) return ComErro(r, erro);
    Livramento(plano, r, ex, escolhas);
    if (escolhas.TodasComProgressao)
        if (const std::string erro = Progressoes(plano, r, ex, *total); !erro.empty()) return ComErro(r, erro);
    MarcarAposLimite(r);
    return r;
}

}  // namespace crono
