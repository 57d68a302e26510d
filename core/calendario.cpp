#include "core/calendario.h"

#include <cstdio>

namespace crono {

namespace {

using namespace std::chrono;

constexpr std::int64_t ANO_MINIMO = 1;
constexpr std::int64_t ANO_MAXIMO = 9999;
// 400 Gregorian years are exactly 146097 days; used to walk huge day counts
// without looping month by month for each of them.
constexpr std::int64_t DIAS_EM_400_ANOS = 146097;

bool Bissexto(std::int64_t ano) {
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

std::int64_t DiasDoMesLargo(std::int64_t mes, std::int64_t ano) {
    switch (mes) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return Bissexto(ano) ? 29 : 28;
        default:
            return 31;
    }
}

year_month_day Codificar(std::int64_t ano, std::int64_t mes, std::int64_t dia) {
    if (ano < ANO_MINIMO || ano > ANO_MAXIMO || mes < 1 || mes > 12 || dia < 1 || dia > DiasDoMesLargo(mes, ano))
        throw ErroDeData();
    return year_month_day{year{static_cast<int>(ano)}, month{static_cast<unsigned>(mes)},
                          day{static_cast<unsigned>(dia)}};
}

void ExigirValida(year_month_day d) {
    const int a = static_cast<int>(d.year());
    if (!d.ok() || a < ANO_MINIMO || a > ANO_MAXIMO) throw ErroDeData();
}

}  // namespace

int DiasDoMes(int mes, int ano) {
    if (mes < 1 || mes > 12) throw std::invalid_argument("DiasDoMes: month out of range");
    return static_cast<int>(DiasDoMesLargo(mes, ano));
}

year_month_day ProjetarData(year_month_day inicio, const TTempo& termo, const TTempo& interrupcao) {
    ExigirValida(inicio);
    // The quantities are kept wide: years, months and day counts far beyond any
    // calendar must end in the date error, never wrap into a plausible date.
    std::int64_t ano = std::int64_t{termo.Anos} + static_cast<int>(inicio.year()) + interrupcao.Anos;
    std::int64_t mes = std::int64_t{termo.Meses} + static_cast<unsigned>(inicio.month()) + interrupcao.Meses;
    std::int64_t contagem = std::int64_t{termo.Dias} + static_cast<unsigned>(inicio.day()) - 1 + interrupcao.Dias;

    if (mes > 12) {
        ano += (mes - 1) / 12;
        mes = (mes - 1) % 12 + 1;
    }
    // Only a negative field (text pasted into an interruption edit) gets here;
    // there is no month or day to count from.
    if (mes < 1 || contagem < 0 || ano > ANO_MAXIMO + 1 || ano < ANO_MINIMO) throw ErroDeData();

    if (contagem == 0) {
        // The term ends on the last day of the month before.
        if (--mes == 0) {
            mes = 12;
            --ano;
        }
        return Codificar(ano, mes, DiasDoMesLargo(mes, ano));
    }
    if (contagem > DIAS_EM_400_ANOS) {
        const std::int64_t ciclos = (contagem - 1) / DIAS_EM_400_ANOS;
        contagem -= ciclos * DIAS_EM_400_ANOS;
        ano += 400 * ciclos;
        if (ano > ANO_MAXIMO) throw ErroDeData();
    }
    for (;;) {
        const std::int64_t comprimento = DiasDoMesLargo(mes, ano);
        if (contagem <= comprimento) break;
        contagem -= comprimento;
        if (++mes > 12) {
            mes -= 12;
            ++ano;
        }
    }
    return Codificar(ano, mes, contagem);
}

TTempo PeriodoEntreDatas(year_month_day primeira, year_month_day segunda) {
    std::int32_t anos = static_cast<int>(segunda.year()) - static_cast<int>(primeira.year());
    std::int32_t meses = static_cast<std::int32_t>(static_cast<unsigned>(segunda.month())) -
                         static_cast<std::int32_t>(static_cast<unsigned>(primeira.month()));
    std::int32_t dias = static_cast<std::int32_t>(static_cast<unsigned>(segunda.day())) -
                        static_cast<std::int32_t>(static_cast<unsigned>(primeira.day())) + 1;
    while (dias < 0) {
        dias += 30;
        --meses;
    }
    while (meses < 0) {
        meses += 12;
        --anos;
    }
    return {anos, meses, dias};
}

std::string TextoData(year_month_day data, char separador) {
    const unsigned d = static_cast<unsigned>(data.day()), m = static_cast<unsigned>(data.month());
    const int a = static_cast<int>(data.year());
    if (d < 100 && m < 100 && a >= 0 && a <= 9999) {
        // Every date the program shows: digits placed by hand, as the
        // general form below would write them, without its cost.
        const char texto[10] = {static_cast<char>('0' + d / 10),
                                static_cast<char>('0' + d % 10),
                                separador,
                                static_cast<char>('0' + m / 10),
                                static_cast<char>('0' + m % 10),
                                separador,
                                static_cast<char>('0' + a / 1000),
                                static_cast<char>('0' + a / 100 % 10),
                                static_cast<char>('0' + a / 10 % 10),
                                static_cast<char>('0' + a % 10)};
        return std::string(texto, sizeof texto);
    }
    char texto[32];
    const int n = std::snprintf(texto, sizeof texto, "%02u%c%02u%c%04d", d, separador, m, separador, a);
    return std::string(texto, static_cast<std::size_t>(n > 0 ? n : 0));
}

std::optional<year_month_day> DataDaLinha(int r, const TTempo& linha, const TDadosExecucao& dados) {
    if (EhZero(linha)) return std::nullopt;
    const year_month_day data = ProjetarData(dados.DataInicio, linha, dados.Interrupcao);
    if (r != 0) return data;
    const year_month_day termino{sys_days{data} - days{dados.Remidos}};
    ExigirValida(termino);
    return termino;
}

}  // namespace crono
