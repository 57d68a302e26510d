// A spreadsheet of 100 000 cases through the batch, against the bare core
// computing the same cases, side by side in one run.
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

#include "cli/Caso.h"
#include "cli/Lote.h"
#include "core/recalculo.h"

using namespace crono;
using Relogio = std::chrono::steady_clock;

namespace {

constexpr int kCasos = 100000;
constexpr int kRodadas = 7;

struct Gerado {
    std::vector<cli::Caso> casos;
    std::string csv;
};

// Varied cases, as a unit's list would have them: the same seed every run.
Gerado Gerar() {
    std::mt19937 sorteio(20261214);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); };
    Gerado g;
    g.csv = "nome;processo;pena;inicio;interrupcao;remidos;remir;fracao\r\n";
    const TFracao fracoes[] = {{2, 3}, {2, 5}, {3, 5}, {4, 25}, {1, 5}, {7, 10}};
    const char* textos[] = {"2/3", "40%", "3/5", "16%", "20%", "70%"};
    char linha[256];
    for (int i = 0; i < kCasos; ++i) {
        cli::Caso c;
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
        std::snprintf(linha, sizeof linha, "Pessoa %d;%07d-%02d.%d.8.26.0050;%da%dm%dd;%02d/%02d/%04d;%s;%d;%s;%s\r\n",
                      i, i, i % 100, a, c.Pena.Anos, c.Pena.Meses, c.Pena.Dias, d, m, a, interrupcao, c.Dados.Remidos,
                      c.Dados.RemirAntes ? "antes" : "depois", textos[f]);
        g.csv += linha;
        g.casos.push_back(c);
    }
    return g;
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

int main() {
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
            for (const cli::Caso& c : g.casos) {
                const TTabela t = CalcularTabela(c.Pena, c.Livre, c.Dados);
                somaDeControle += t.Datas[0] ? static_cast<unsigned>(t.Datas[0]->day()) : 0;
            }
        });
        // The core as the window runs it: each row's term and date made into
        // the panels' texts as it is handed back.
        textos.Medir([&] {
            TLinhas linhas{};
            std::array<std::string, NUMERO_LINHAS> tempos, datas;
            for (const cli::Caso& c : g.casos) {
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
    std::printf("%d casos, a melhor de %d rodadas alternadas (controle %ld)\n", kCasos, kRodadas, somaDeControle);
    std::printf("%43s processador              relógio\n", "");
    auto linha = [](const std::string& nome, const Medida& m) {
        // Padded by characters, not bytes: the names have accents.
        std::size_t largura = 0;
        for (unsigned char c : nome) largura += (c & 0xC0) != 0x80;
        std::printf("%s%s %7.1f ms %5.2f µs   %7.1f ms\n", nome.c_str(), std::string(42 - largura, ' ').c_str(),
                    m.processador * 1e3, m.processador * 1e6 / kCasos, m.relogio * 1e3);
    };
    linha("núcleo: só a tabela", tabela);
    linha("núcleo: tabela e textos, como a janela", textos);
    linha("lote: planilha lida, calculada e gravada", lote);
    std::printf("razão lote / núcleo com textos: %.2f no processador, %.2f no relógio (meta: < 4)\n",
                lote.processador / textos.processador, lote.relogio / textos.relogio);
    std::printf("razão lote / núcleo só a tabela: %.2f no processador, %.2f no relógio\n",
                lote.processador / tabela.processador, lote.relogio / tabela.relogio);
    return 0;
}
