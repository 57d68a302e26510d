/*
 * Dispatches the command line on its first argument: general help, the version, or one of the
 * commands in kComandos, whose own help is answered before the command runs. Usage is assembled
 * from kUsoGeral, each command's title and options, kUsoFinal and the manual line. Any other word
 * ends in ErroDeUso.
 */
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

constexpr const TComando* kComandos[] = {&kCalcular, &kCondenacoes, &kLote};

// Whether the command's own arguments ask for its usage: "--help" or "-h"
// anywhere an option may stand (not as the value of the option before it).
bool PedeAjuda(int argc, char* argv[]) {
    // Starts at 2, past the program's name and the command word.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
        // A "--name" without "=" is taken to carry its value in the next argument, which is
        // skipped. So "lote x.csv --saida -h" names a file "-h" and does not ask for help, while
        // "--saida=a -h" does.
        if (arg.rfind("--", 0) == 0 && arg.size() > 2 && arg.find('=') == std::string::npos) ++i;
    }
    return false;
}

}  // namespace

std::string UsoDoComando(const TComando& c) {
    return std::string(c.Titulo) + "\n" + UsoDasOpcoes(c.Opcoes) + "\n";
}

int Executar(int argc, char* argv[]) {
    // With no arguments the word is empty, matches no command and falls through to the
    // unknown-command error.
    const std::string comando = argc > 1 ? argv[1] : "";
    if (comando == "--help" || comando == "-h") {
        std::fputs(kUsoGeral, stdout);
        for (const TComando* c : kComandos) std::fputs(UsoDoComando(*c).c_str(), stdout);
        std::fputs(kUsoFinal, stdout);
        std::fputs(plat::LinhaDoManual(), stdout);
        return SAIDA_OK;
    }
    if (comando == "--version") {
        std::puts("cronoprazometrizador " CRONO_VERSAO);
        return SAIDA_OK;
    }
    for (const TComando* c : kComandos) {
        if (comando != c->Nome) continue;
        // Checked before the command runs, so "-h" among otherwise invalid options still prints
        // the usage and exits with SAIDA_OK.
        if (PedeAjuda(argc, argv)) {
            std::printf("Uso: cronoprazometrizador %s [opções]\n\n", c->Nome);
            std::fputs(UsoDoComando(*c).c_str(), stdout);
            std::fputs(kUsoFinal, stdout);
            std::fputs(plat::LinhaDoManual(), stdout);
            return SAIDA_OK;
        }
        return c->Executar(argc, argv);
    }
    // Also reached by a single-dash word other than -h, which no command is named after.
    return ErroDeUso("comando desconhecido: " + comando);
}

}  // namespace crono::cli
