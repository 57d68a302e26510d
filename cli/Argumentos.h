#pragma once

// What every command does with its arguments: options split from the rest,
// each read by the core's reader of its kind, and a refusal said the same way.

#include <QGuiApplication>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cli/SituacaoDeSaida.h"

namespace crono::cli {

// Says what is wrong with the arguments and where the usage is; SAIDA_USO.
int ErroDeUso(const std::string& mensagem);

// The Qt application a PDF needs. The command line never uses the display,
// even when there is one: the page is drawn for a file, and a display that
// is named but cannot be reached would stop the run.
std::unique_ptr<QGuiApplication> IniciarQt(int& argc, char* argv[]);

// An option of a command, declared once in its command's table: the usage,
// the check of unknown and repeated options, and the test of the completion
// and the manual page all read the table.
struct TOpcao {
    const char* Nome;   // without "--"; "" for the command's operand, "help" for --help and -h
    const char* Valor;  // the syntax of its value ("DATA", "texto|csv|json"); the operand's name; null for help
    // The help's lines, '\n' between them; null when the next option's help
    // says it too, the two written on one line ("--nome TEXTO, --processo TEXTO").
    const char* Ajuda;
    bool Repetivel = false;  // each value kept, in the order given
};

// The options of a table as the usage lists them: each with its value and,
// from the 29th column, its help.
std::string UsoDasOpcoes(std::span<const TOpcao> opcoes);

// A command's arguments after its name (argv[2] onwards).
struct Argumentos {
    std::vector<std::string> posicionais;
    std::map<std::string, std::string> opcoes;
    // The options that may be given many times, each value in the order given.
    std::map<std::string, std::vector<std::string>> repetidas;

    // "--nome valor" or "--nome=valor"; everything else is positional. An
    // option not in validas, or given twice and not in repetiveis, is
    // refused: false with erro set.
    bool Separar(int argc, char* argv[], const std::vector<std::string>& validas, std::string& erro,
                 const std::vector<std::string>& repetiveis = {});
    // The same with the options of a command's table.
    bool Separar(int argc, char* argv[], std::span<const TOpcao> opcoes, std::string& erro);

    bool Tem(const std::string& nome) const { return opcoes.count(nome) > 0; }
    // The value given, or empty.
    std::string Valor(const std::string& nome) const {
        const auto i = opcoes.find(nome);
        return i == opcoes.end() ? std::string() : i->second;
    }
    // The value of --nome read by ler into destino, when it was given;
    // false with erro ("--nome: ...") when it does not read.
    template <class Leitor, class T>
    bool Ler(const std::string& nome, Leitor ler, T& destino, std::string& erro) const {
        const auto i = opcoes.find(nome);
        if (i == opcoes.end()) return true;
        const auto lido = ler(i->second);
        if (!lido) {
            erro = "--" + nome + ": " + lido.erro;
            return false;
        }
        destino = lido.valor;
        return true;
    }
};

// The files a command writes (the options named in saidas) never one it
// reads (entradas) nor one another, whatever spelling or link names them:
// the message that says which two, or empty. Checked before anything is
// written.
std::string SaidasSobrepostas(const Argumentos& a, const std::vector<std::string>& entradas,
                              const std::vector<std::string>& saidas);

// --formato of the commands of one case: texto, csv or json ("texto" when
// not given); false with erro set for any other.
bool LerFormatoDeUmCaso(const Argumentos& a, std::string& formato, std::string& erro);
// --folha by name into folha, when given; false with erro set otherwise.
bool LerFolha(const Argumentos& a, int& folha, std::string& erro);

// How a command of one case ends: its result on standard output; the message
// that kept it from being whole on standard error, and then no PDF; else the
// PDF when --pdf was given, drawn by pdf(arquivo, erro) under a Qt
// application. The exit status.
int Entregar(int& argc, char* argv[], const Argumentos& a, const std::string& saida, const std::string& mensagem,
             const std::function<bool(const std::string& arquivo, std::string& erro)>& pdf);

}  // namespace crono::cli
