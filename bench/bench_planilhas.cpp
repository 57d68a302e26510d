// The batch's spreadsheets in and out: reading 100 000 rows from an .xlsx
// against the same rows as CSV, both through AbrirPlanilha, and writing
// 100 000 result rows through CriarEscritorXlsx against CriarEscritorCsv.
// Time is the processor time of the best of several alternated rounds;
// memory is the peak of a child process that does only that one thing, so
// that it can be compared between row counts (give the count as argument).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "planilhas/Planilha.h"
#include "core/calendario.h"

using namespace crono;
using namespace crono::planilhas;
using namespace std::chrono;

namespace {

constexpr int kRodadas = 5;

// A roster's row, the same seed every run.
struct Gerador {
    std::mt19937 sorteio{20261214};
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); }
};

// The roster as CSV and as an .xlsx whose cells have their types: the start
// a date cell, the days remitted a number, the fraction a percentage.
void Gerar(int linhas, const std::string& csv, const std::string& xlsx) {
    std::FILE* f = std::fopen(csv.c_str(), "wb");
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook* livro = workbook_new_opt(xlsx.c_str(), &opcoes);
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Presos");
    lxw_format* data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* porcento = workbook_add_format(livro);
    format_set_num_format_index(porcento, 9);
    const char* nomes[] = {"nome", "processo", "pena", "inicio", "remidos", "fracao"};
    std::fputs("nome;processo;pena;inicio;remidos;fracao\r\n", f);
    for (lxw_col_t c = 0; c < 6; ++c) worksheet_write_string(folha, 0, c, nomes[c], nullptr);
    Gerador g;
    const int porcentos[] = {40, 16, 20, 50, 60, 70};
    char nome[64], processo[64], pena[32];
    for (int i = 0; i < linhas; ++i) {
        const int a = g.Entre(1990, 2025), m = g.Entre(1, 12), d = g.Entre(1, 28), remidos = g.Entre(0, 500);
        const int p = porcentos[g.Entre(0, 5)];
        std::snprintf(nome, sizeof nome, "Pessoa %d da Conceição", i);
        std::snprintf(processo, sizeof processo, "%07d-%02d.%d.8.26.0050", i, i % 100, a);
        std::snprintf(pena, sizeof pena, "%da%dm%dd", g.Entre(0, 40), g.Entre(0, 12), g.Entre(0, 30));
        std::fprintf(f, "%s;%s;%s;%02d/%02d/%04d;%d;%d%%\r\n", nome, processo, pena, d, m, a, remidos, p);
        const lxw_row_t r = static_cast<lxw_row_t>(i + 1);
        worksheet_write_string(folha, r, 0, nome, nullptr);
        worksheet_write_string(folha, r, 1, processo, nullptr);
        worksheet_write_string(folha, r, 2, pena, nullptr);
        lxw_datetime dt{a, m, d, 0, 0, 0};
        worksheet_write_datetime(folha, r, 3, &dt, data);
        worksheet_write_number(folha, r, 4, remidos, nullptr);
        worksheet_write_number(folha, r, 5, p / 100.0, porcento);
    }
    std::fclose(f);
    workbook_close(livro);
}

long Ler(const std::string& caminho) {
    std::string erro, problema;
    auto leitor = AbrirPlanilha(caminho, "", erro);
    if (!leitor) {
        std::fprintf(stderr, "%s\n", erro.c_str());
        std::exit(1);
    }
    std::vector<Celula> celulas;
    long numero = 0, soma = 0;
    while (leitor->Proximo(celulas, numero, problema)) soma += static_cast<long>(celulas.size());
    return soma;
}

// Result rows as the batch writes them: the six cells of the input (typed
// as an .xlsx gives them), seven dates and six terms computed, the error.
void Escrever(EscritorDeTabela& e, int linhas) {
    const char* cabecalho[] = {"nome",      "processo",  "pena",        "inicio",     "remidos",
                               "fracao",    "termino",   "tempo_1_6",   "data_1_6",   "tempo_1_5",
                               "data_1_5",  "tempo_1_4", "data_1_4",    "tempo_1_3",  "data_1_3",
                               "tempo_1_2", "data_1_2",  "tempo_livre", "data_livre", "erro"};
    for (const char* c : cabecalho) e.CampoNosso(c);
    e.FimDoRegistro();
    Gerador g;
    Celula nome, processo, pena, inicio, remidos, fracao;
    nome.tipo = processo.tipo = pena.tipo = Celula::Tipo::Texto;
    inicio.tipo = Celula::Tipo::Data;
    remidos.tipo = fracao.tipo = Celula::Tipo::Numero;
    fracao.porcentagem = true;
    fracao.numero = 0.4;
    fracao.texto = "40%";
    for (int i = 0; i < linhas; ++i) {
        const year_month_day d{year{g.Entre(1990, 2025)}, month{unsigned(g.Entre(1, 12))},
                               day{unsigned(g.Entre(1, 28))}};
        nome.texto = "Pessoa " + std::to_string(i) + " da Conceição";
        processo.texto = std::to_string(1000000 + i) + "-12.2020.8.26.0050";
        pena.texto = std::to_string(g.Entre(0, 40)) + "a" + std::to_string(g.Entre(0, 12)) + "m";
        inicio.data = d;
        inicio.texto = TextoData(d, '/');
        remidos.numero = g.Entre(0, 500);
        remidos.texto = std::to_string(static_cast<int>(remidos.numero));
        for (const Celula* c : {&nome, &processo, &pena, &inicio, &remidos, &fracao}) e.CampoDeFora(*c);
        for (int k = 0; k < 7; ++k) {
            const year_month_day data{sys_days{d} + days{g.Entre(100, 9000)}};
            if (k) e.CampoNosso("3a4m" + std::to_string(k) + "d");
            e.CampoData(data, TextoData(data, '/'));
        }
        e.CampoErro("");
        e.FimDoRegistro();
    }
    std::string erro;
    if (!e.Concluir(erro)) {
        std::fprintf(stderr, "%s\n", erro.c_str());
        std::exit(1);
    }
}

void EscreverCsv(const std::string& caminho, int linhas) {
    std::FILE* f = std::fopen(caminho.c_str(), "wb");
    auto e = CriarEscritorCsv(';', [f](std::string_view b) { std::fwrite(b.data(), 1, b.size(), f); });
    Escrever(*e, linhas);
    std::fclose(f);
}

void EscreverXlsx(const std::string& caminho, int linhas) {
    std::string erro;
    auto e = CriarEscritorXlsx(caminho, erro);
    if (!e) {
        std::fprintf(stderr, "%s\n", erro.c_str());
        std::exit(1);
    }
    Escrever(*e, linhas);
}

double Processador() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The peak memory, in MiB, of a child that does only f.
double PicoDeMemoria(const std::function<void()>& f) {
    const pid_t filho = fork();
    if (filho == 0) {
        f();
        _exit(0);
    }
    int situacao = 0;
    rusage uso{};
    wait4(filho, &situacao, 0, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir pasta;
    // CRONO_MANTER=1 keeps the files, to look at them or to run the
    // program itself over them.
    if (std::getenv("CRONO_MANTER")) {
        pasta.setAutoRemove(false);
        std::printf("pasta: %s\n", qPrintable(pasta.path()));
    }
    const std::string csv = pasta.filePath("presos.csv").toStdString();
    const std::string xlsx = pasta.filePath("presos.xlsx").toStdString();
    const std::string saidaCsv = pasta.filePath("resultado.csv").toStdString();
    const std::string saidaXlsx = pasta.filePath("resultado.xlsx").toStdString();
    Gerar(linhas, csv, xlsx);

    struct Medida {
        const char* nome;
        std::function<void()> f;
        double melhor = 1e9, memoria = 0;
    };
    long controle = 0;
    std::vector<Medida> medidas = {
        {"ler CSV", [&] { controle += Ler(csv); }},
        {"ler .xlsx", [&] { controle += Ler(xlsx); }},
        {"gravar CSV", [&] { EscreverCsv(saidaCsv, linhas); }},
        {"gravar .xlsx", [&] { EscreverXlsx(saidaXlsx, linhas); }},
    };
    // A second argument names one measure to run alone, for a profiler, or
    // asks for the peaks of memory alone ("memória"), for large counts.
    const bool soMemoria = argc > 2 && std::string(argv[2]) == "memória";
    if (argc > 2 && !soMemoria) {
        for (Medida& m : medidas)
            if (std::string(argv[2]) == m.nome) m.f();
        return 0;
    }
    for (int rodada = 0; rodada < (soMemoria ? 0 : kRodadas); ++rodada)
        for (Medida& m : medidas) {
            const double p0 = Processador();
            m.f();
            m.melhor = std::min(m.melhor, Processador() - p0);
        }
    for (Medida& m : medidas) m.memoria = PicoDeMemoria(m.f);
    // The child's peak includes what it inherits: the parent's, without
    // doing anything, is the base.
    const double base = PicoDeMemoria([] {});

    if (soMemoria) {
        std::printf("%d linhas\n", linhas);
        for (const Medida& m : medidas)
            std::printf("%-14s pico de memória %6.1f MiB (base %.1f)\n", m.nome, m.memoria, base);
        return 0;
    }
    std::printf("%d linhas, a melhor de %d rodadas alternadas (controle %ld)\n", linhas, kRodadas, controle);
    for (const Medida& m : medidas)
        std::printf("%-14s %8.1f ms de processador   pico de memória %6.1f MiB (base %.1f)\n", m.nome, m.melhor * 1e3,
                    m.memoria, base);
    std::printf("razão ler .xlsx / ler CSV: %.2f (meta: < 3)\n", medidas[1].melhor / medidas[0].melhor);
    std::printf("razão gravar .xlsx / gravar CSV: %.2f (meta: < 3)\n", medidas[3].melhor / medidas[2].melhor);
    return 0;
}
