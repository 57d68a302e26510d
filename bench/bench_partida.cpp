// Start-up of the shipped program (build/app/cronoprazometrizador, as it is
// installed) against three Qt windows: one with a line edit, ten flat
// buttons and labels in the same four faces the program shows (its floor),
// the same with one face, and a bare one. Counted in instructions under
// valgrind's callgrind, which is repeatable where wall-clock time on a shared
// machine is not, then timed and its peak memory taken, launched alternately
// so that all meet the same machine state. Each program is ended after its
// event loop's first turn; the shipped program by the library preloaded into
// all of them (fim_da_partida).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

// This process's environment, with fim_da_partida preloaded: the programs'
// and valgrind's (which hands it to the program it runs).
char** g_ambiente = nullptr;

struct Medida {
    double segundos;
    long picoKiB;
};

Medida Rodar(const std::string& programa) {
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(programa.c_str()), nullptr};
    if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, g_ambiente) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return {s, uso.ru_maxrss};
}

// The instructions callgrind counts from the program's start to its end,
// or nothing when valgrind cannot be run.
std::optional<double> Instrucoes(const std::string& programa) {
    const std::string registro = "/tmp/bench_partida." + std::to_string(getpid()) + ".log";
    const std::string opcaoRegistro = "--log-file=" + registro;
    const char* argv[] = {
        "valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", opcaoRegistro.c_str(), programa.c_str(),
        nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, const_cast<char**>(argv), g_ambiente) != 0)
        return std::nullopt;
    int estado = 0;
    waitpid(pid, &estado, 0);
    std::ifstream arquivo(registro);
    std::string linha;
    std::optional<double> contadas;
    const std::regex coletadas(R"(Collected : (\d+))");
    std::smatch m;
    while (std::getline(arquivo, linha))
        if (std::regex_search(linha, m, coletadas)) contadas = std::stod(m[1].str());
    std::remove(registro.c_str());
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return std::nullopt;
    return contadas;
}

template <class T>
T Mediana(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "uso: %s PROGRAMA BASE_COM_AS_FACES BASE_COM_TEXTO BASE_VAZIA [vezes]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> textos;
    for (char** v = environ; *v; ++v)
        if (std::string(*v).rfind("LD_PRELOAD=", 0) != 0) textos.emplace_back(*v);
    textos.push_back("LD_PRELOAD=" FIM_DA_PARTIDA);
    std::vector<char*> ambiente;
    for (std::string& t : textos) ambiente.push_back(t.data());
    ambiente.push_back(nullptr);
    g_ambiente = ambiente.data();

    const int vezes = argc > 5 ? std::atoi(argv[5]) : 30;
    constexpr int N = 4;
    const std::string programas[N] = {argv[1], argv[2], argv[3], argv[4]};

    std::optional<double> instrucoes[N];
    for (int k = 0; k < N; ++k) instrucoes[k] = Instrucoes(programas[k]);
    if (instrucoes[0] && instrucoes[1] && instrucoes[2] && instrucoes[3])
        std::printf(
            "partida em instruções (callgrind): programa %.1f M; janela com as quatro faces %.1f M, com texto "
            "%.1f M, vazia %.1f M; razão sobre a janela com as quatro faces %.2f (meta <= 1.20)\n",
            *instrucoes[0] / 1e6, *instrucoes[1] / 1e6, *instrucoes[2] / 1e6, *instrucoes[3] / 1e6,
            *instrucoes[0] / *instrucoes[1]);
    else
        std::printf("partida em instruções: valgrind não pôde ser rodado (pacote valgrind)\n");

    std::vector<double> t[N];
    std::vector<long> m[N];
    for (const std::string& p : programas) Rodar(p);  // warm the caches of all
    for (int i = 0; i < vezes; ++i)
        for (int k = 0; k < N; ++k) {
            const Medida r = Rodar(programas[k]);
            t[k].push_back(r.segundos);
            m[k].push_back(r.picoKiB);
        }
    std::printf(
        "partida em tempo de relógio (medianas de %d): programa %.1f ms; janela com as quatro faces %.1f ms, "
        "com texto %.1f ms, vazia %.1f ms; razão sobre a janela com as quatro faces %.2f\n",
        vezes, Mediana(t[0]) * 1e3, Mediana(t[1]) * 1e3, Mediana(t[2]) * 1e3, Mediana(t[3]) * 1e3,
        Mediana(t[0]) / Mediana(t[1]));
    std::printf(
        "memória de pico (medianas): programa %ld KiB; janela com as quatro faces %ld KiB, com texto %ld KiB, "
        "vazia %ld KiB; razão sobre a janela com texto %.2f (meta <= 1.15)\n",
        Mediana(m[0]), Mediana(m[1]), Mediana(m[2]), Mediana(m[3]),
        static_cast<double>(Mediana(m[0])) / static_cast<double>(Mediana(m[2])));
    return 0;
}
