// A spreadsheet of 100 000 cases through the batch, against the bare core
// computing the same cases, side by side in one run; then a roster of
// 100 000 convictions of 30 000 cases, gathered by case, against the core
// computing the same plans.
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "cli/Calculo.h"
#include "cli/Lote.h"
#include "cli/Valores.h"
#include "core/plano.h"
#include "core/recalculo.h"

using namespace crono;
using Relogio = std::chrono::steady_clock;

namespace {

// The cases of the spreadsheet; the roster has as many convictions, of 3/10
// as many cases. A smaller number (the first argument) only checks that the
// benchmark runs.
int casos = 100000;
int CasosDoRol() {
    return std::max(1, casos * 3 / 10);
}
constexpr int kRodadas = 7;

struct Gerado {
    std::vector<cli::Calculo> casos;
    std::string csv;
};

// Varied cases, as a unit's list would have them: the same seed every run.
Gerado Gerar() {
    std::mt19937 sorteio(20261214);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); };
    Gerado g;
    g.csv = "nome;processo;pena;inicio;interrupcao;remidos;remir;fracao;limite\r\n";
    const TFracao fracoes[] = {{2, 3}, {2, 5}, {3, 5}, {4, 25}, {1, 5}, {7, 10}};
    const char* textos[] = {"2/3", "40%", "3/5", "16%", "20%", "70%"};
    char linha[256];
    for (int i = 0; i < casos; ++i) {
        cli::Calculo c;
        c.Pena = {entre(0, 40), entre(0, 12), entre(0, 30)};
        if (EhZero(c.Pena)) c.Pena.Anos = 1;
        const int a = entre(1990, 2025), m = entre(1, 12), d = entre(1, 28);
        c.Dados.DataInicio = std::chrono::year_month_day{std::chrono::year{a}, std::chrono::month{unsigned(m)},
                                                         std::chrono::day{unsigned(d)}};
        const bool comInterrupcao = entre(0, 3) == 0;
        if (comInterrupcao) c.Dados.Interrupcao = {0, entre(0, 11), entre(0, 29)};
        c.Dados.Remidos = entre(0, 3) == 0 ? entre(1, 500) : 0;
        c.Dados.RemirAntes = entre(0, 1) == 0;
        const int f = entre(0, 5);
        c.Livre = fracoes[f];
        char interrupcao[32] = "";
        if (comInterrupcao)
            std::snprintf(interrupcao, sizeof interrupcao, "%dm%dd", c.Dados.Interrupcao.Meses,
                          c.Dados.Interrupcao.Dias);
        // Only the long sentences carry a limit, as a clerk fills the column
        // where it matters; "nenhum" keeps the whole sentence, as the core
        // beside it computes.
        std::snprintf(linha, sizeof linha,
                      "Pessoa %d;%07d-%02d.%d.8.26.0050;%da%dm%dd;%02d/%02d/%04d;%s;%d;%s;%s;%s\r\n", i, i, i % 100, a,
                      c.Pena.Anos, c.Pena.Meses, c.Pena.Dias, d, m, a, interrupcao, c.Dados.Remidos,
                      c.Dados.RemirAntes ? "antes" : "depois", textos[f], c.Pena.Anos >= 29 ? "nenhum" : "");
        g.csv += linha;
        g.casos.push_back(c);
    }
    return g;
}

struct Rol {
    std::vector<TPlano> planos;
    std::string csv;
};

// Each case one conviction or more (70 000 more spread at random), its rows
// shuffled through the file as convictions reach a unit's list over the
// years; each row repeats the case's start, some its detração and order.
Rol GerarRol() {
    std::mt19937 sorteio(20261215);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); };
    Rol rol;
    const int condenacoes = casos, casosDoRol = CasosDoRol();
    rol.planos.resize(static_cast<std::size_t>(casosDoRol));
    std::vector<int> dono(static_cast<std::size_t>(condenacoes));
    for (int i = 0; i < condenacoes; ++i)
        dono[static_cast<std::size_t>(i)] = i < casosDoRol ? i : entre(0, casosDoRol - 1);
    std::shuffle(dono.begin(), dono.end(), sorteio);
    const std::int32_t porcentagens[] = {16, 20, 25, 30, 40, 50, 60, 70};
    const TFracao livramentos[] = {{1, 3}, {1, 2}, {2, 3}};
    for (TPlano& p : rol.planos) {
        const int a = entre(1990, 2025), m = entre(1, 12), d = entre(1, 28);
        p.DataInicio = std::chrono::year_month_day{std::chrono::year{a}, std::chrono::month{unsigned(m)},
                                                   std::chrono::day{unsigned(d)}};
        p.Detracao = entre(0, 2) == 0 ? entre(1, 900) : 0;
        p.Ordem = entre(0, 3) == 0 ? TOrdemDeDesconto::Proporcional : TOrdemDeDesconto::FracaoMaisAlta;
        // Facts before and after the law of 2019: the limit is the case's.
        p.Limite = entre(0, 1) == 0 ? TLimite::Trinta : TLimite::Quarenta;
    }
    rol.csv = "processo;nome;pena;progressao;livramento;descricao;inicio;detracao;desconto;limite\r\n";
    char linha[256];
    for (int i = 0; i < condenacoes; ++i) {
        const int caso = dono[static_cast<std::size_t>(i)];
        TPlano& p = rol.planos[static_cast<std::size_t>(caso)];
        TCondenacao c;
        c.Pena = {entre(0, 15), entre(0, 11), entre(0, 29)};
        if (EhZero(c.Pena)) c.Pena.Anos = 1;
        const std::int32_t porcentagem = porcentagens[entre(0, 7)];
        c.Progressao = FracaoDePorcentagem(porcentagem);
        const bool vedado = entre(0, 9) == 0;
        const TFracao l = livramentos[entre(0, 2)];
        if (vedado) {
            c.Livramento.Tipo = TTipoDeLivramento::Vedado;
        } else {
            c.Livramento.Tipo = TTipoDeLivramento::Fracao;
            c.Livramento.Fracao.Fracao = l;
        }
        c.Descricao = i % 3 == 0 ? "roubo" : i % 3 == 1 ? "furto" : "tráfico";
        const bool primeira = p.Condenacoes.empty();
        char livramento[16];
        std::snprintf(livramento, sizeof livramento, "%d/%d", l.Numerador, l.Denominador);
        char detracao[16] = "";
        if (primeira && p.Detracao > 0) std::snprintf(detracao, sizeof detracao, "%d", p.Detracao);
        std::snprintf(linha, sizeof linha,
                      "%07d-%02d.2020.8.26.0050;Pessoa %d;%da%dm%dd;%d,00%%;%s;%s;%02u/%02u/%04d;%s;%s;%s\r\n", caso,
                      caso % 100, caso, c.Pena.Anos, c.Pena.Meses, c.Pena.Dias, porcentagem,
                      vedado ? "vedado" : livramento, c.Descricao.c_str(), static_cast<unsigned>(p.DataInicio.day()),
                      static_cast<unsigned>(p.DataInicio.month()), static_cast<int>(p.DataInicio.year()), detracao,
                      primeira && p.Ordem == TOrdemDeDesconto::Proporcional ? "proporcional" : "",
                      !primeira                     ? ""
                      : p.Limite == TLimite::Trinta ? "30"
                                                    : "40");
        rol.csv += linha;
        p.Condenacoes.push_back(std::move(c));
    }
    return rol;
}

double Segundos(Relogio::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The processor time of this thread: what the work costs, apart from the
// other programs sharing the machine and from waiting on the disk.
double Processador() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Medida {
    double processador = 1e9, relogio = 1e9;
    template <class F>
    void Medir(F&& f) {
        const auto t0 = Relogio::now();
        const double p0 = Processador();
        f();
        processador = std::min(processador, Processador() - p0);
        relogio = std::min(relogio, Segundos(Relogio::now() - t0));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) casos = std::max(1, std::atoi(argv[1]));
    QTemporaryDir pasta;
    // CRONO_MANTER=1 keeps the generated spreadsheet, to run the program
    // itself over it (time, perf) after the measures.
    if (std::getenv("CRONO_MANTER")) {
        pasta.setAutoRemove(false);
        std::printf("pasta: %s\n", qPrintable(pasta.path()));
    }
    const Gerado g = Gerar();
    const std::string entrada = pasta.filePath("casos.csv").toStdString();
    const std::string saida = pasta.filePath("resultado.csv").toStdString();
    std::FILE* f = std::fopen(entrada.c_str(), "wb");
    std::fwrite(g.csv.data(), 1, g.csv.size(), f);
    std::fclose(f);

    // Best of each, the runs alternated so that a busy moment of the machine
    // falls on all three alike.
    Medida tabela, textos, lote;
    long somaDeControle = 0;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // The bare core: the table of each case, nothing formatted, read or
        // written.
        tabela.Medir([&] {
            for (const cli::Calculo& c : g.casos) {
                const TTabela t = CalcularTabela(c.Pena, c.Livre, c.Dados);
                somaDeControle += t.Datas[0] ? static_cast<unsigned>(t.Datas[0]->day()) : 0;
            }
        });
        // The core as the window runs it: each row's term and date made into
        // the panels' texts as it is handed back.
        textos.Medir([&] {
            TLinhas linhas{};
            std::array<std::string, NUMERO_LINHAS> tempos, datas;
            for (const cli::Calculo& c : g.casos) {
                TExecucaoFixa fonte(c.Dados);
                CalcularTabela(
                    c.Pena, c.Livre, fonte, linhas,
                    [&](int r, const TTempo& t) { tempos[static_cast<std::size_t>(r)] = FormatarTempo(t); },
                    [&](int r, const auto& d) {
                        datas[static_cast<std::size_t>(r)] = d ? TextoData(*d, '/') : std::string();
                    });
                somaDeControle += static_cast<long>(datas[0].size() + tempos[6].size());
            }
        });
        // The batch: read, check, compute, format and write every row, the
        // output file made safe on the disk and put in place at the end.
        int status = 0;
        lote.Medir([&] {
            cli::OpcoesDoLote op;
            op.Entrada = entrada;
            op.Saida = saida;
            status = cli::ExecutarLote(op, stdout, stderr);
        });
        if (status != cli::SAIDA_OK) {
            std::fprintf(stderr, "o lote terminou com a situação %d\n", status);
            return 1;
        }
    }
    std::printf("%d casos, a melhor de %d rodadas alternadas (controle %ld)\n", casos, kRodadas, somaDeControle);
    std::printf("%43s processador              relógio\n", "");
    auto linha = [](const std::string& nome, const Medida& m) {
        // µs per row of the input: as many rows in either spreadsheet.
        // Padded by characters, not bytes: the names have accents.
        std::size_t largura = 0;
        for (unsigned char c : nome) largura += (c & 0xC0) != 0x80;
        std::printf("%s%s %7.1f ms %5.2f µs   %7.1f ms\n", nome.c_str(), std::string(42 - largura, ' ').c_str(),
                    m.processador * 1e3, m.processador * 1e6 / casos, m.relogio * 1e3);
    };
    linha("núcleo: só a tabela", tabela);
    linha("núcleo: tabela e textos, como a janela", textos);
    linha("lote: planilha lida, calculada e gravada", lote);
    std::printf("razão lote / núcleo com textos: %.2f no processador, %.2f no relógio (meta: < 4)\n",
                lote.processador / textos.processador, lote.relogio / textos.relogio);
    std::printf("razão lote / núcleo só a tabela: %.2f no processador, %.2f no relógio\n",
                lote.processador / tabela.processador, lote.relogio / tabela.relogio);

    // The roster gathered by case.
    const Rol rol = GerarRol();
    const std::string entradaDoRol = pasta.filePath("rol.csv").toStdString();
    const std::string saidaDoRol = pasta.filePath("planos.csv").toStdString();
    f = std::fopen(entradaDoRol.c_str(), "wb");
    std::fwrite(rol.csv.data(), 1, rol.csv.size(), f);
    std::fclose(f);
    Medida planos, planosETextos, agrupado;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // The bare core: each plan computed, nothing formatted.
        planos.Medir([&] {
            for (const TPlano& p : rol.planos) {
                const TResultadoDoPlano r = CalcularPlano(p);
                somaDeControle += static_cast<unsigned>(r.Termino.Data.day());
            }
        });
        // The core with the window's texts of each plan.
        planosETextos.Medir([&] {
            for (const TPlano& p : rol.planos) {
                const auto textos = cli::TextosDoPlano(p, CalcularPlano(p));
                somaDeControle += static_cast<long>(textos.back().size());
            }
        });
        int status = 0;
        agrupado.Medir([&] {
            cli::OpcoesDoLote op;
            op.Entrada = entradaDoRol;
            op.Saida = saidaDoRol;
            op.Agrupar = "processo";
            status = cli::ExecutarLote(op, stdout, stderr);
        });
        if (status != cli::SAIDA_OK) {
            std::fprintf(stderr, "o lote agrupado terminou com a situação %d\n", status);
            return 1;
        }
    }
    std::printf("\n%d condenações em %d casos, agrupadas por processo (controle %ld)\n", casos, CasosDoRol(),
                somaDeControle);
    std::printf("%43s processador              relógio\n", "");
    linha("núcleo: só os planos", planos);
    linha("núcleo: planos e textos, como a janela", planosETextos);
    linha("lote --agrupar: lido, agrupado, gravado", agrupado);
    std::printf("razão lote agrupado / núcleo só os planos: %.2f no processador, %.2f no relógio (meta: < 4)\n",
                agrupado.processador / planos.processador, agrupado.relogio / planos.relogio);
    std::printf("razão lote agrupado / núcleo com textos: %.2f no processador, %.2f no relógio\n",
                agrupado.processador / planosETextos.processador, agrupado.relogio / planosETextos.relogio);
    return 0;
}
