#pragma once

// What the operating system does differently, one function each: the file
// that replaces another whole or not at all and why a write failed, the console of the command
// line, and the program's own folder and the libraries loaded from it. The body for Linux is sistema/Linux.cpp, for Windows
// sistema/Windows.cpp; the build takes one.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace crono::plat {

// A path from the program's own text (UTF-8), whatever the system's code page.
std::filesystem::path Caminho(const std::string& utf8);
// And back: the program's text (UTF-8) of a path, for a message or a path
// handed on as text.
std::string TextoDoCaminho(const std::filesystem::path& caminho);

// Why the system does not take `nome` (UTF-8: a file's name, without its
// folder) as the name of a file, in words for the person (after "...: ");
// empty when it takes it. The dialogs would otherwise let such a name through
// to a write that fails as if the folder were the fault.
std::string NomeRecusado(const std::string& nome);
// Windows' own rules, on any system: the characters it refuses, the names it
// keeps for its devices, a name ending in a dot or a space.
std::string NomeRecusadoNoWindows(const std::string& nome);

// Why a call to the system failed, in Portuguese, for the end of a message
// ("disco cheio", "o arquivo está aberto em outro programa"): `codigo` is an
// errno value on Linux, a GetLastError() code on Windows. Never the system's
// own text, which may be in another language.
std::string MotivoDoSistema(int codigo);

// The same for an errno value of the C library, on every system, where it
// tells why a write failed (disk full, file too large, no permission, a
// disk error); empty for any other, which a library may leave behind by
// chance.
std::string MotivoDoErrno(int codigo);

// Whether `a` and `b` lead to the same file: the same name, another spelling
// of it, a symbolic link to it, a hard link to it. Names of files that do not
// exist yet are the same file when they lead to the same place.
bool MesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b);

// A file written in the place of another: whoever opens `destino` finds the
// old file or the new one whole, never a part, and any failure (a write, the
// flush, the close, the replacement) leaves the old file exactly as it was
// and nothing beside it. Every file the program writes goes through it.
// `destino` is the name as given (bytes, not necessarily UTF-8, on Linux); a
// symbolic link is followed and its target replaced, the link kept. The new
// file keeps the old one's permissions (on Windows, its attributes); a new
// name gets the permissions any new file of this user gets. The content
// lives in a file with no name until it is complete (on Linux; elsewhere, or
// where the file system cannot, a hidden name beside it, removed on failure).
class TArquivoNovo {
public:
    TArquivoNovo();
    ~TArquivoNovo();  // not concluded: the new content is discarded
    TArquivoNovo(const TArquivoNovo&) = delete;
    TArquivoNovo& operator=(const TArquivoNovo&) = delete;

    // Begins: refuses a folder, a file that is read-only or that this user
    // may not write, and a folder where no file can be made. False with
    // `motivo` (Portuguese, for after "não foi possível gravar X: ") on failure.
    bool Abrir(const std::filesystem::path& destino, std::string& motivo);
    // Appends to the content; the first failure is kept and told by Concluir.
    void Escrever(std::string_view bytes);
    // A name that opens the new content, for a library that writes a file
    // only by its name (all of it, instead of Escrever).
    std::filesystem::path NomeParaEscrever();
    // Puts the content in the place of `destino`. False with `motivo` when
    // any step failed; the old file is then as it was.
    bool Concluir(std::string& motivo);

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// While it lives, standard error is closed to a library's own messages
// (English, for a programmer: "[ERROR] workbook_close(): ..."), where the
// program says the failure itself, once, in Portuguese.
class TErrosCalados {
public:
    TErrosCalados();
    ~TErrosCalados();
    TErrosCalados(const TErrosCalados&) = delete;
    TErrosCalados& operator=(const TErrosCalados&) = delete;

private:
    int m_copia = -1;
};

// The command line's console: the arguments as UTF-8 (`argv` may be replaced
// by copies that live until the program ends), standard output and error as
// bytes (a CSV's line ends written as they are), and a console that shows the
// program's UTF-8 texts. On Windows the window program started by its
// console launcher with the launcher's handles joins that console.
void PrepararConsole(int& argc, char**& argv);

// The folder of the running program's file (symbolic links followed, as the
// system found the file it started), or an empty path if the system does not
// say.
std::filesystem::path PastaDoPrograma();

// Loads the library in the file `arquivo` (a full path: nothing is searched)
// with every symbol it needs bound at once, and returns the address of its
// function `funcao`. Null, with `erro` set, when the file cannot be loaded or
// has no such function. The library stays loaded until the program ends.
void* FuncaoDaBiblioteca(const std::filesystem::path& arquivo, const char* funcao, std::string& erro);

// Whether a print queue that the system says takes sheets of any size within
// its bounds does so. Windows says so of every queue whose driver states a
// largest sheet, and the job then goes out on the queue's default paper.
bool MedidasLivresConfiaveis();

// Whether the system's print set-up dialog can send a job to a PDF file
// (Qt's own dialog can; Windows' own lists only the installed printers).
bool DialogoDeImpressaoGravaPdf();

// The Qt platform the window program starts on when none is asked for, or
// empty for Qt's default: on Windows its own, drawing text with the same
// engine as on Debian, from the faces the program carries.
const char* PlataformaDaJanela();

// The usage's last line, which points to the program's manual page, or empty
// where the system has no manual pages (Windows).
const char* LinhaDoManual();

}  // namespace crono::plat
