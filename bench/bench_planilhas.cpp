// The batch's spreadsheets in and out: reading 100 000 rows from an .xlsx
// (texts in the cells, and texts shared) and from an .ods against the same
// rows as CSV, all through AbrirPlanilha, and against the floor of each
// workbook (its parts unzipped and scanned by expat with no handler); and
// writing 100 000 result rows through CriarEscritorXlsx against
// CriarEscritorCsv.
// Time is the processor time of the best of several alternated rounds;
// memory is the peak of a child process that does only that one thing, so
// that it can be compared between row counts (give the count as argument).
#include <expat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Planilha.h"
#include "cli/Zip.h"
#include "core/calendario.h"

using namespace crono;
using namespace crono::cli;
using namespace std::chrono;

namespace {

constexpr int kRodadas = 5;

// A roster's row, the same seed every run.
struct Gerador {
    std::mt19937 sorteio{20261214};
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); }
};

// The start of content.xml as LibreOffice Calc writes it, and one cell of
// each kind.
constexpr const char* kInicioDoOds =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
    "office:version=\"1.3\"><office:body><office:spreadsheet><table:table table:name=\"Presos\" "
    "table:style-name=\"ta1\"><table:table-column table:style-name=\"co1\" "
    "table:number-columns-repeated=\"6\" table:default-cell-style-name=\"Default\"/>";
constexpr const char* kFimDoOds = "</table:table></office:spreadsheet></office:body></office:document-content>";

void CelulaOds(std::string& x, const char* texto) {
    x += "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>";
    x += texto;
    x += "</text:p></table:table-cell>";
}

void GravarOds(const std::string& caminho, const std::string& conteudo) {
    // conteudo: the file that holds content.xml.
    int codigo = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    static const char kTipo[] = "application/vnd.oasis.opendocument.spreadsheet";
    zip_source_t* tipo = zip_source_buffer(z, kTipo, sizeof kTipo - 1, 0);
    const zip_int64_t i = zip_file_add(z, "mimetype", tipo, 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    zip_file_add(z, "content.xml", zip_source_file(z, conteudo.c_str(), 0, -1), 0);
    if (zip_close(z) != 0) {
        std::fprintf(stderr, "não foi possível gravar %s\n", caminho.c_str());
        std::exit(1);
    }
}

// The roster as CSV, as an .xlsx whose cells have their types (the start a
// date cell, the days remitted a number, the fraction a percentage) with its
// texts in the cells, as the same .xlsx with its texts shared, as Excel and
// LibreOffice write them, and as an .ods with the same types.
// libxlsxwriter holds a workbook of shared texts whole in memory: past this
// many rows that one is not made.
constexpr int kMaximoCompartilhado = 200000;

void Gerar(int linhas, const std::string& csv, const std::string& xlsx, const std::string& compartilhados,
           const std::string& ods) {
    std::FILE* f = std::fopen(csv.c_str(), "wb");
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    struct Livro {
        lxw_workbook* livro;
        lxw_worksheet* folha;
        lxw_format *data, *porcento;
    };
    std::vector<Livro> livros(linhas <= kMaximoCompartilhado ? 2 : 1);
    for (std::size_t k = 0; k < livros.size(); ++k) {
        Livro& l = livros[k];
        l.livro = k == 0 ? workbook_new_opt(xlsx.c_str(), &opcoes) : workbook_new(compartilhados.c_str());
        l.folha = workbook_add_worksheet(l.livro, "Presos");
        l.data = workbook_add_format(l.livro);
        format_set_num_format(l.data, "dd/mm/yyyy");
        l.porcento = workbook_add_format(l.livro);
        format_set_num_format_index(l.porcento, 9);
    }
    const std::string conteudo = ods + ".content.xml";
    std::FILE* xml = std::fopen(conteudo.c_str(), "wb");
    std::string x = kInicioDoOds;
    const char* nomes[] = {"nome", "processo", "pena", "inicio", "remidos", "fracao"};
    std::fputs("nome;processo;pena;inicio;remidos;fracao\r\n", f);
    x += "<table:table-row table:style-name=\"ro1\">";
    for (lxw_col_t c = 0; c < 6; ++c) {
        for (Livro& l : livros) worksheet_write_string(l.folha, 0, c, nomes[c], nullptr);
        CelulaOds(x, nomes[c]);
    }
    x += "</table:table-row>";
    Gerador g;
    const int porcentos[] = {40, 16, 20, 50, 60, 70};
    char nome[64], processo[64], pena[32], celula[512];
    for (int i = 0; i < linhas; ++i) {
        const int a = g.Entre(1990, 2025), m = g.Entre(1, 12), d = g.Entre(1, 28), remidos = g.Entre(0, 500);
        const int p = porcentos[g.Entre(0, 5)];
        std::snprintf(nome, sizeof nome, "Pessoa %d da Conceição", i);
        std::snprintf(processo, sizeof processo, "%07d-%02d.%d.8.26.0050", i, i % 100, a);
        std::snprintf(pena, sizeof pena, "%da%dm%dd", g.Entre(0, 40), g.Entre(0, 12), g.Entre(0, 30));
        std::fprintf(f, "%s;%s;%s;%02d/%02d/%04d;%d;%d%%\r\n", nome, processo, pena, d, m, a, remidos, p);
        const lxw_row_t r = static_cast<lxw_row_t>(i + 1);
        for (Livro& l : livros) {
            worksheet_write_string(l.folha, r, 0, nome, nullptr);
            worksheet_write_string(l.folha, r, 1, processo, nullptr);
            worksheet_write_string(l.folha, r, 2, pena, nullptr);
            lxw_datetime dt{a, m, d, 0, 0, 0};
            worksheet_write_datetime(l.folha, r, 3, &dt, l.data);
            worksheet_write_number(l.folha, r, 4, remidos, nullptr);
            worksheet_write_number(l.folha, r, 5, p / 100.0, l.porcento);
        }
        x += "<table:table-row table:style-name=\"ro1\">";
        CelulaOds(x, nome);
        CelulaOds(x, processo);
        CelulaOds(x, pena);
        std::snprintf(celula, sizeof celula,
                      "<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" "
                      "office:date-value=\"%04d-%02d-%02d\" calcext:value-type=\"date\"><text:p>%02d/%02d/%04d"
                      "</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
                      "office:value=\"%d\" calcext:value-type=\"float\"><text:p>%d</text:p></table:table-cell>"
                      "<table:table-cell table:style-name=\"ce2\" office:value-type=\"percentage\" "
                      "office:value=\"0.%02d\" calcext:value-type=\"percentage\"><text:p>%d,00%%</text:p>"
                      "</table:table-cell></table:table-row>",
                      a, m, d, d, m, a, remidos, remidos, p, p);
        x += celula;
        std::fwrite(x.data(), 1, x.size(), xml);
        x.clear();
    }
    std::fclose(f);
    for (Livro& l : livros) workbook_close(l.livro);
    std::fputs(kFimDoOds, xml);
    std::fclose(xml);
    GravarOds(ods, conteudo);
    std::remove(conteudo.c_str());
}

// What no reader of a workbook goes below: its parts unzipped, as the
// readers unzip them, and scanned by expat with no handler at all.
long Piso(const std::string& caminho, std::initializer_list<const char*> partes) {
    ArquivoZip zip;
    std::string erro;
    if (!zip.Abrir(caminho, erro)) {
        std::fprintf(stderr, "%s: %s\n", caminho.c_str(), erro.c_str());
        std::exit(1);
    }
    long bytes = 0;
    for (const char* parte : partes) {
        if (!zip.Tem(parte)) continue;
        auto entrada = zip.AbrirEntrada(parte, erro);
        XML_Parser xml = XML_ParserCreate(nullptr);
        for (bool fim = false; !fim;) {
            void* bloco = XML_GetBuffer(xml, 1 << 16);
            const std::int64_t n = entrada ? entrada->Ler(static_cast<char*>(bloco), 1 << 16) : -1;
            fim = n == 0;
            if (n < 0 || XML_ParseBuffer(xml, static_cast<int>(n), fim) != XML_STATUS_OK) {
                std::fprintf(stderr, "%s: %s não foi lida\n", caminho.c_str(), parte);
                std::exit(1);
            }
            bytes += n;
        }
        XML_ParserFree(xml);
    }
    return bytes;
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
    const std::string compartilhados = pasta.filePath("compartilhados.xlsx").toStdString();
    const std::string ods = pasta.filePath("presos.ods").toStdString();
    const std::string saidaCsv = pasta.filePath("resultado.csv").toStdString();
    const std::string saidaXlsx = pasta.filePath("resultado.xlsx").toStdString();
    // Made by a child, so that the memory the writers took is not
    // inherited by the children that measure their peaks.
    if (const pid_t filho = fork(); filho == 0) {
        Gerar(linhas, csv, xlsx, compartilhados, ods);
        _exit(0);
    } else {
        int situacao = 0;
        waitpid(filho, &situacao, 0);
        if (!WIFEXITED(situacao) || WEXITSTATUS(situacao) != 0) return 1;
    }

    struct Medida {
        const char* nome;
        std::function<void()> f;
        double melhor = 1e9, memoria = 0;
    };
    long controle = 0;
    const std::initializer_list<const char*> partesXlsx = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"};
    std::vector<Medida> medidas = {
        {"ler CSV", [&] { controle += Ler(csv); }},
        {"ler .xlsx", [&] { controle += Ler(xlsx); }},
        {"piso .xlsx", [&] { controle += Piso(xlsx, partesXlsx); }},
        {"ler .xlsx comp.", [&] { controle += Ler(compartilhados); }},
        {"piso .xlsx comp.", [&] { controle += Piso(compartilhados, partesXlsx); }},
        {"ler .ods", [&] { controle += Ler(ods); }},
        {"piso .ods", [&] { controle += Piso(ods, {"content.xml"}); }},
        {"gravar CSV", [&] { EscreverCsv(saidaCsv, linhas); }},
        {"gravar .xlsx", [&] { EscreverXlsx(saidaXlsx, linhas); }},
    };
    if (linhas > kMaximoCompartilhado)
        std::erase_if(medidas, [](const Medida& m) { return std::string_view(m.nome).ends_with("comp."); });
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
            std::printf("%-17s pico de memória %6.1f MiB (base %.1f)\n", m.nome, m.memoria, base);
        return 0;
    }
    std::printf("%d linhas, a melhor de %d rodadas alternadas (controle %ld)\n", linhas, kRodadas, controle);
    for (const Medida& m : medidas)
        std::printf("%-17s %8.1f ms de processador   pico de memória %6.1f MiB (base %.1f)\n", m.nome, m.melhor * 1e3,
                    m.memoria, base);
    auto melhor = [&](const char* nome) {
        for (const Medida& m : medidas)
            if (std::string(nome) == m.nome) return m.melhor;
        return 0.0;
    };
    // What a workbook costs over the same rows in CSV, against its floor.
    for (const auto& [ler, piso] :
         {std::pair{"ler .xlsx", "piso .xlsx"}, std::pair{"ler .xlsx comp.", "piso .xlsx comp."},
          std::pair{"ler .ods", "piso .ods"}}) {
        if (melhor(ler) == 0) continue;
        const double aMais = melhor(ler) - melhor("ler CSV");
        std::printf("%s: %.1f ms a mais que o CSV, piso %.1f ms: razão %.2f (meta: ≤ 1,5)\n", ler, aMais * 1e3,
                    melhor(piso) * 1e3, aMais / melhor(piso));
    }
    std::printf("razão gravar .xlsx / gravar CSV: %.2f (meta: < 3)\n", melhor("gravar .xlsx") / melhor("gravar CSV"));
    return 0;
}
