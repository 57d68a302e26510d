// Start-up time and peak memory of the program against a bare Qt window,
// launched alternately so that both meet the same machine state.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

template <class T>
T Mediana(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s PROGRAMA BASE [vezes]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int vezes = argc > 3 ? std::atoi(argv[3]) : 30;
    std::vector<double> tp, tb;
    std::vector<long> mp, mb;
    Rodar(argv[1]);  // warm the caches of both
    Rodar(argv[2]);
    for (int i = 0; i < vezes; ++i) {
        const Medida p = Rodar(argv[1]), b = Rodar(argv[2]);
        tp.push_back(p.segundos);
        tb.push_back(b.segundos);
        mp.push_back(p.picoKiB);
        mb.push_back(b.picoKiB);
    }
    const double partidaP = Mediana(tp), partidaB = Mediana(tb);
    const long memP = Mediana(mp), memB = Mediana(mb);
    std::printf("partida: programa %.1f ms, base %.1f ms, razão %.2f (meta <= 1.20)\n", partidaP * 1e3, partidaB * 1e3,
                partidaP / partidaB);
    std::printf("memória de pico: programa %ld KiB, base %ld KiB, razão %.2f (meta <= 1.15)\n", memP, memB,
                static_cast<double>(memP) / static_cast<double>(memB));
    return 0;
}
