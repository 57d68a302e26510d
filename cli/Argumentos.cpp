/*
 * Shared command-line plumbing for the commands. Separar splits argv into positionals, single
 * options and repeated ones, checked against a TOpcao table that UsoDasOpcoes also turns into
 * usage text. The readers and SaidasSobrepostas run on a filled Argumentos before anything is
 * computed. Entregar ends a command: the result goes to standard output, then either the error
 * message or an optional PDF drawn under the Qt application from IniciarQt.
 */
#include "cli/Argumentos.h"

#include <algorithm>
#include <cstdio>

#include "cli/Pdf.h"
#include "plataforma/Faces.h"
#include "plataforma/Sistema.h"

namespace crono::cli {

int ErroDeUso(const std::string& mensagem) {
    std::fprintf(stderr, "cronoprazometrizador: %s\nUse \"cronoprazometrizador --help\" para ver o uso.\n",
                 mensagem.c_str());
    return SAIDA_USO;
}

std::unique_ptr<QGuiApplication> IniciarQt(int& argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A run from a shell or a script with no session has no runtime folder,
    // which the offscreen platform does not need: Qt's notice about it is
    // noise among the program's own messages. So is the notice of the
    // Windows program's offscreen platform that it finds no folder of fonts
    // where Qt was installed on the machine that built it: the page's faces
    // are carried inside the program and loaded from there.
    static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
    // The filter is a captureless lambda so that it converts to QtMessageHandler. It reaches the
    // previous handler through the static, which is filled only on the first call, by the nullptr
    // install that hands it back. Every other message passes through unchanged.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        if (texto.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
        if (texto.startsWith(QLatin1String("QFontDatabase: Cannot find font directory"))) return;
        anterior(tipo, contexto, texto);
    });
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    plat::CarregarFacesEmbutidas();
    return app;
}

bool Argumentos::Separar(int argc, char* argv[], const std::vector<std::string>& validas, std::string& erro,
                         const std::vector<std::string>& repetiveis) {
    // Starts at 2 because argv[0] is the program and argv[1] the command's name. Example: calcular
    // 8a --inicio=01/01/2001 --remidos 30 gives posicionais {8a}, with inicio and remidos in
    // opcoes.
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // Anything not starting with "--", a lone "-h" among them, is positional, and so is a bare
        // "--"; options after it are still read as options.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            posicionais.push_back(arg);
            continue;
        }
        std::string nome = arg.substr(2), valor;
        const auto igual = nome.find('=');
        bool temValor = igual != std::string::npos;
        if (temValor) {
            valor = nome.substr(igual + 1);
            nome.resize(igual);
        }
        if (std::find(validas.begin(), validas.end(), nome) == validas.end()) {
            erro = "opção desconhecida: --" + nome;
            return false;
        }
        // Without '=' the next argument is the value whatever it looks like, so "--nome --pdf"
        // gives nome the value "--pdf". "--nome=" gives an empty value, which is accepted here.
        if (!temValor) {
            if (i + 1 >= argc) {
                erro = "falta o valor de --" + nome;
                return false;
            }
            valor = argv[++i];
        }
        // Repeatable options go only into repetidas, so Tem and Valor never see them.
        if (std::find(repetiveis.begin(), repetiveis.end(), nome) != repetiveis.end()) {
            repetidas[nome].push_back(valor);
            continue;
        }
        if (opcoes.count(nome)) {
            erro = "a opção --" + nome + " foi dada duas vezes";
            return false;
        }
        opcoes[nome] = valor;
    }
    return true;
}

// Labels pile up while Ajuda is null, so consecutive options share one line. Help starts at byte
// column 28. Example: "  --inicio DATA" is 15 bytes, and 15 + 2 <= 28, so 13 spaces pad it. A
// label of 27 bytes or more ends its line, and its help starts on the next line, indented 28.
std::string UsoDasOpcoes(std::span<const TOpcao> opcoes) {
    constexpr std::size_t kColuna = 28;
    std::string s, rotulo;
    for (const TOpcao& o : opcoes) {
        // help is special-cased because its Valor is null; the operand, with an empty Nome, shows
        // only its Valor.
        const std::string nome = *o.Nome == '\0'                 ? std::string(o.Valor)
                                 : std::string(o.Nome) == "help" ? std::string("--help, -h")
                                                                 : "--" + std::string(o.Nome) + " " + o.Valor;
        rotulo += (rotulo.empty() ? "  " : ", ") + nome;
        if (!o.Ajuda) continue;
        s += rotulo.size() + 2 <= kColuna ? rotulo + std::string(kColuna - rotulo.size(), ' ')
                                          : rotulo + "\n" + std::string(kColuna, ' ');
        for (const char* c = o.Ajuda; *c; ++c) s += *c == '\n' ? "\n" + std::string(kColuna, ' ') : std::string(1, *c);
        s += "\n";
        rotulo.clear();
    }
    return s;
}

bool Argumentos::Separar(int argc, char* argv[], std::span<const TOpcao> opcoes, std::string& erro) {
    // The operand and --help are not options a command reads: --help is
    // answered before any command runs.
    std::vector<std::string> validas, repetiveis;
    for (const TOpcao& o : opcoes) {
        if (*o.Nome == '\0' || std::string(o.Nome) == "help") continue;
        validas.push_back(o.Nome);
        if (o.Repetivel) repetiveis.push_back(o.Nome);
    }
    return Separar(argc, argv, validas, erro, repetiveis);
}

std::string SaidasSobrepostas(const Argumentos& a, const std::vector<std::string>& entradas,
                              const std::vector<std::string>& saidas) {
    // Each given output is compared with every given input, then only with the outputs before it,
    // so each clashing pair is found once and the first one found is returned. Outputs or inputs
    // that are absent or empty are skipped.
    for (std::size_t i = 0; i < saidas.size(); ++i) {
        if (a.Valor(saidas[i]).empty()) continue;
        const std::filesystem::path saida = plat::Caminho(a.Valor(saidas[i]));
        const std::string dada = "--" + saidas[i] + " " + a.Valor(saidas[i]);
        for (const std::string& entrada : entradas)
            if (!a.Valor(entrada).empty() && plat::MesmoArquivo(saida, plat::Caminho(a.Valor(entrada))))
                return dada + " é o próprio arquivo de --" + entrada + "; escolha outro arquivo";
        for (std::size_t j = 0; j < i; ++j)
            if (!a.Valor(saidas[j]).empty() && plat::MesmoArquivo(saida, plat::Caminho(a.Valor(saidas[j]))))
                return dada + " é o mesmo arquivo de --" + saidas[j] + "; escolha outro arquivo para um deles";
    }
    return {};
}

bool LerFormatoDeUmCaso(const Argumentos& a, std::string& formato, std::string& erro) {
    formato = a.Tem("formato") ? a.Valor("formato") : "texto";
    if (formato == "texto" || formato == "csv" || formato == "json") return true;
    erro = "--formato: \"" + formato + "\" não vale; escreva texto, csv ou json";
    return false;
}

bool LerFolha(const Argumentos& a, int& folha, std::string& erro) {
    // When absent, folha keeps the caller's initial value; a negative result from FolhaPeloNome
    // marks an unknown name.
    if (!a.Tem("folha")) return true;
    folha = FolhaPeloNome(a.Valor("folha"));
    if (folha >= 0) return true;
    erro = "--folha: \"" + a.Valor("folha") + "\" não vale; escreva " + NOMES_DAS_FOLHAS;
    return false;
}

int Entregar(int& argc, char* argv[], const Argumentos& a, const std::string& saida, const std::string& mensagem,
             const std::function<bool(const std::string& arquivo, std::string& erro)>& pdf) {
    // The result is written even when a message follows, so a partial table still reaches standard
    // output.
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    if (!mensagem.empty()) {
        std::fprintf(stderr, "cronoprazometrizador: %s\n", mensagem.c_str());
        if (a.Tem("pdf")) std::fprintf(stderr, "cronoprazometrizador: o PDF não foi gravado\n");
        return SAIDA_COM_ERROS;
    }
    // Qt is started only for a PDF; the application object lives until this block ends, covering
    // the pdf call.
    if (a.Tem("pdf")) {
        const auto qt = IniciarQt(argc, argv);
        std::string erro;
        if (!pdf(a.Valor("pdf"), erro)) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", erro.c_str());
            return SAIDA_USO;
        }
    }
    // A failed flush of standard output turns an otherwise successful run into SAIDA_USO.
    return std::fflush(stdout) == 0 ? SAIDA_OK : SAIDA_USO;
}

}  // namespace crono::cli
