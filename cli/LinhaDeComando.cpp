#include "cli/LinhaDeComando.h"

#include <cstdio>
#include <string>

#include "cli/Argumentos.h"
#include "cli/Comandos.h"
#include "plataforma/Sistema.h"

namespace crono::cli {

namespace {

// The usage: this, each command's part, then the exit statuses and, where
// there are manual pages, the manual.
constexpr const char* kUsoGeral =
    "Uso:\n"
    "  cronoprazometrizador                  abre a janela da calculadora\n"
    "  cronoprazometrizador CASO.crono       abre a calculadora com o caso em \"Várias condenações\"\n"
    "  cronoprazometrizador calcular PENA --inicio DATA [opções]\n"
    "  cronoprazometrizador condenacoes --pena PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]\n"
    "                       [--pena ...]... --inicio DATA [opções]\n"
    "  cronoprazometrizador condenacoes --caso CASO.crono [opções]\n"
    "  cronoprazometrizador lote ARQUIVO [--saida ARQUIVO] [--formato csv|json|xlsx]\n"
    "                       [--agrupar COLUNA] [--planilha NOME] [--pdf PASTA] [--folha F]\n"
    "  cronoprazometrizador --help | -h      mostra este uso\n"
    "  cronoprazometrizador COMANDO --help   mostra o uso do comando\n"
    "  cronoprazometrizador --version        mostra a versão\n"
    "\n"
    "Calcula as frações de uma pena (1/6, 1/5, 1/4, 1/3, 1/2 e uma fração livre)\n"
    "e as datas em que se cumprem, com os mesmos textos que a janela mostra.\n"
    "\n";

constexpr const char* kUsoFinal =
    "Situação de saída: 0 quando tudo foi calculado; 1 quando algum caso tem erro;\n"
    "2 para um erro de uso ou um arquivo que não pode ser lido.\n";

// Whether the command's own arguments ask for its usage: "--help" or "-h"
// anywhere an option may stand (not as the value of the option before it).
bool PedeAjuda(int argc, char* argv[]) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
        if (arg.rfind("--", 0) == 0 && arg.size() > 2 && arg.find('=') == std::string::npos) ++i;
    }
    return false;
}

}  // namespace

int Executar(int argc, char* argv[]) {
    const std::string comando = argc > 1 ? argv[1] : "";
    if (comando == "--help" || comando == "-h") {
        for (const char* parte :
             {kUsoGeral, kUsoCalcular, kUsoCondenacoes, kUsoLote, kUsoFinal, plat::LinhaDoManual()})
            std::fputs(parte, stdout);
        return SAIDA_OK;
    }
    if (comando == "--version") {
        std::puts("cronoprazometrizador " CRONO_VERSAO);
        return SAIDA_OK;
    }
    const struct {
        const char* nome;
        const char* uso;
        int (*executar)(int, char*[]);
    } comandos[] = {{"calcular", kUsoCalcular, ComandoCalcular},
                    {"condenacoes", kUsoCondenacoes, ComandoCondenacoes},
                    {"lote", kUsoLote, ComandoLote}};
    for (const auto& c : comandos)
        if (comando == c.nome && PedeAjuda(argc, argv)) {
            std::printf("Uso: cronoprazometrizador %s [opções]\n\n", c.nome);
            std::fputs(c.uso, stdout);
            std::fputs(kUsoFinal, stdout);
            std::fputs(plat::LinhaDoManual(), stdout);
            return SAIDA_OK;
        }
    if (comando == "calcular") return ComandoCalcular(argc, argv);
    if (comando == "condenacoes") return ComandoCondenacoes(argc, argv);
    if (comando == "lote") return ComandoLote(argc, argv);
    return ErroDeUso("comando desconhecido: " + comando);
}

}  // namespace crono::cli
