// Start-up of the program against two baselines: a Qt window with text (a
// line edit, digit buttons, a label) and a bare one. Counted in instructions
// under valgrind's callgrind, which is repeatable where wall-clock time on a
// shared machine is not, and timed too, launched alternately so that all meet
// the same machine state.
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

struct Medida {
    double segundos;
    long picoKiB;
};

Medida Rodar(const std::string& programa) {
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(programa.c_str()), nullptr};
    if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, environ) != 0) {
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
    if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return std::nullopt;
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
    if (argc < 4) {
        std::fprintf(stderr, "uso: %s PROGRAMA BASE_COM_TEXTO BASE_VAZIA [vezes]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int vezes = argc > 4 ? std::atoi(argv[4]) : 30;
    const std::string programas[3] = {argv[1], argv[2], argv[3]};

    const auto ip = Instrucoes(programas[0]), it = Instrucoes(programas[1]), iv = Instrucoes(programas[2]);
    if (ip && it && iv)
        std::printf(
            "partida em instruções (callgrind): programa %.1f M, base com texto %.1f M, base vazia %.1f M; "
            "razão sobre a base com texto %.2f (meta <= 1.20)\n",
            *ip / 1e6, *it / 1e6, *iv / 1e6, *ip / *it);
    else
        std::printf("partida em instruções: valgrind não pôde ser rodado (pacote valgrind)\n");

    std::vector<double> t[3];
    std::vector<long> m[3];
    for (const std::string& p : programas) Rodar(p);  // warm the caches of all three
    for (int i = 0; i < vezes; ++i)
        for (int k = 0; k < 3; ++k) {
            const Medida r = Rodar(programas[k]);
            t[k].push_back(r.segundos);
            m[k].push_back(r.picoKiB);
        }
    std::printf(
        "partida em tempo de relógio (medianas de %d): programa %.1f ms, base com texto %.1f ms, "
        "base vazia %.1f ms; razão sobre a base com texto %.2f\n",
        vezes, Mediana(t[0]) * 1e3, Mediana(t[1]) * 1e3, Mediana(t[2]) * 1e3, Mediana(t[0]) / Mediana(t[1]));
    std::printf(
        "memória de pico: programa %ld KiB, base com texto %ld KiB, base vazia %ld KiB; "
        "razão sobre a base com texto %.2f\n",
        Mediana(m[0]), Mediana(m[1]), Mediana(m[2]),
        static_cast<double>(Mediana(m[0])) / static_cast<double>(Mediana(m[1])));
    return 0;
}
