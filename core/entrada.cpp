/*
 * Reads typed or pasted text into the program's values: terms, sentences, dates, fractions, day
 * counts, and a few fixed words such as regimes and remission types. Each reader returns a Lido
 * whose erro, when set, is a Portuguese message that quotes the input through Citar. Callers test
 * the Lido for failure before using valor, as LerPena and LerLivramento do; some readers fill
 * valor before setting an error. The readers share Aparar to trim spaces, tabs and UTF-8 no-break
 * spaces, and LerNumero to read a bounded run of digits. Word readers compare through
 * NormalizarNome, so case and surrounding blanks do not matter.
 */
#include "core/entrada.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/eventos.h"

namespace crono {

namespace {

using namespace std::chrono;

bool EhDigito(char c) {
    return c >= '0' && c <= '9';
}

// The quoted text in an error message; a long cell is cut, not echoed whole.
std::string Citar(std::string_view texto) {
    // Forty bytes are kept; a longer cell is cut there and gets an ellipsis, so a 50-byte cell
    // shows its first 40 bytes, or fewer when a UTF-8 letter straddles the cut.
    constexpr std::size_t kMaximo = 40;
    std::string s(texto.substr(0, kMaximo));
    if (texto.size() > kMaximo) {
        // Never cut a UTF-8 sequence in half.
        while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
        // Once the continuation bytes are gone, a lead byte (0xC0 and up) left at the end begins a
        // letter whose rest was cut, so it is dropped too.
        if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
        s += "…";
    }
    return "\"" + s + "\"";
}

// Digits at p as a number, at most nine of them so that nothing overflows;
// -1 when there are none or too many.
std::int32_t LerNumero(std::string_view t, std::size_t& p, std::size_t maximoDigitos = 9) {
    const std::size_t inicio = p;
    std::int64_t n = 0;
    while (p < t.size() && EhDigito(t[p])) {
        // The count is checked before a digit is added, so with the default nine the tenth digit
        // returns -1, leaving p inside the number; callers treat -1 as no number.
        if (p - inicio >= maximoDigitos) return -1;
        // n is 64-bit and nine digits stay below 2^31, so the final cast never loses anything.
        n = n * 10 + (t[p] - '0');
        ++p;
    }
    // An empty run is -1 as well, which keeps a read "0" distinct from no digits at all.
    return p == inicio ? -1 : static_cast<std::int32_t>(n);
}

// The no-break space a spreadsheet puts in, as UTF-8.
bool EspacoRigidoEm(std::string_view t, std::size_t p) {
    // Both bytes must be present; a lone 0xC2 at the end of the text is not taken as a blank.
    return p + 1 < t.size() && t[p] == '\xC2' && t[p + 1] == '\xA0';
}

// Returns the first position at or after p that is not a space, tab or complete no-break space: p
// itself if nothing is skipped, t.size() when only blanks remain.
std::size_t PularBrancos(std::string_view t, std::size_t p) {
    while (p < t.size()) {
        if (t[p] == ' ' || t[p] == '\t') {
            ++p;
        } else if (EspacoRigidoEm(t, p)) {
            p += 2;
        } else {
            break;
        }
    }
    return p;
}

// The unit of a part of a term at p, its letter or its word in either case
// ("a", "ano", "anos"; "m", "mês", "mes", "meses"; "d", "dia", "dias"): 0,
// 1 or 2, p moved past it; -1 when it is none of them.
int LerUnidade(std::string_view t, std::size_t& p) {
    const std::size_t inicio = p;
    // ASCII letters and the two-byte accented letters of UTF-8 ("ê").
    while (p < t.size()) {
        const auto c = static_cast<unsigned char>(t[p]);
        // c | 0x20 folds ASCII upper case onto lower for the test, so "ANOS" is scanned as a word
        // just as "anos" is.
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
            ++p;
        } else if (c == 0xC3 && p + 1 < t.size()) {
            p += 2;
        } else {
            break;
        }
    }
    const std::string palavra = NormalizarNome(t.substr(inicio, p - inicio));
    static constexpr std::pair<const char*, int> kUnidades[] = {{"a", 0},     {"ano", 0}, {"anos", 0},
                                                                {"m", 1},     {"mes", 1}, {"meses", 1},
                                                                {"d", 2},     {"dia", 2}, {"dias", 2}};
    // A word missing from the table, including the empty word when a number is followed by no
    // letter at all, yields -1, which LerTempo reports as no term.
    for (const auto& [nome, parte] : kUnidades)
        if (palavra == nome) return parte;
    return -1;
}

// A whole number of days from 0 to maximo; the message names what they are.
Lido<std::int32_t> LerDias(std::string_view texto, std::int32_t maximo, const char* quais) {
    Lido<std::int32_t> r;
    const std::string_view t = Aparar(texto);
    std::size_t p = 0;
    r.valor = LerNumero(t, p);
    // The whole trimmed text must be the number: "12 dias" fails on p != t.size(), and ten digits
    // fail on the -1 from LerNumero; both give the same message as a value over maximo.
    if (r.valor < 0 || p != t.size() || r.valor > maximo)
        r.erro = Citar(t) + " não é um número de " + quais + "; escreva um número de 0 a " + std::to_string(maximo);
    return r;
}

}  // namespace

std::string_view Aparar(std::string_view t) {
    // Most cells are empty or begin and end with neither kind of blank: a
    // batch trims every cell of every row.
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\xC2' || c == '\xA0'; };
    // The quick test also counts a lone 0xC2 or 0xA0 byte as blank; such a cell only takes the
    // slower path below, which removes real spaces, tabs and complete no-break spaces.
    if (t.empty() || (!branco(t.front()) && !branco(t.back()))) return t;
    t.remove_prefix(PularBrancos(t, 0));
    while (!t.empty()) {
        if (t.back() == ' ' || t.back() == '\t') {
            t.remove_suffix(1);
        } else if (t.size() >= 2 && EspacoRigidoEm(t, t.size() - 2)) {
            t.remove_suffix(2);
        } else {
            break;
        }
    }
    return t;
}

std::string NormalizarNome(std::string_view texto) {
    // U+00C0 to U+00FF without their accents.
    static constexpr char kSemAcento[] = "aaaaaaaceeeeiiiidnooooo_ouuuuytsaaaaaaaceeeeiiiidnooooo_ouuuuyty";
    const std::string_view t = Aparar(texto);
    std::string nome;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == 0xC3 && i + 1 < t.size()) {
            const auto c2 = static_cast<unsigned char>(t[i + 1]);
            // Only a continuation byte from 0x80 to 0xBF is looked up, by its offset from 0x80; a
            // 0xC3 before anything else, and every other non-ASCII byte, is copied unchanged.
            if (c2 >= 0x80 && c2 <= 0xBF) {
                nome += kSemAcento[c2 - 0x80];
                ++i;
                continue;
            }
        }
        nome += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return nome;
}

Lido<TTempo> LerTempo(std::string_view texto, const LimitesDoTempo& limites) {
    constexpr const char* exemplo = "; escreva por exemplo 8a5m20d";
    Lido<TTempo> r;
    const std::string_view t = Aparar(texto);
    if (t.empty()) {
        r.erro = "está vazio; escreva um tempo, por exemplo 8a5m20d";
        return r;
    }
    // A bare zero (a spreadsheet's "no interruption") is the zero term.
    if (t.find_first_not_of('0') == std::string_view::npos) return r;
    // visto refuses a unit given twice: "2a3a" is an error rather than 3 years overwriting 2.
    bool visto[3] = {false, false, false};
    std::size_t p = 0;
    // Each pass reads one number and its unit, so units may come in any order: "20d5m8a" is the
    // same term as "8a5m20d".
    while (p < t.size()) {
        p = PularBrancos(t, p);
        const std::int32_t n = LerNumero(t, p);
        p = PularBrancos(t, p);
        // A number with nothing after it, such as "8", is refused here because no unit can follow.
        if (n < 0 || p >= t.size()) {
            r.erro = Citar(t) + " não é um tempo" + exemplo;
            return r;
        }
        const int parte = LerUnidade(t, p);
        if (parte < 0 || visto[parte]) {
            r.erro = Citar(t) + " não é um tempo" + exemplo;
            return r;
        }
        visto[parte] = true;
        (parte == 0 ? r.valor.Anos : parte == 1 ? r.valor.Meses : r.valor.Dias) = n;
        p = PularBrancos(t, p);
        // A comma between parts, as every result is written ("8 a, 5 m,
        // 20 d"), so that a term copied from a result reads back.
        if (p < t.size() && t[p] == ',') {
            p = PularBrancos(t, p + 1);
            // A trailing comma ("8a,") is refused; a comma only separates two parts and is never
            // required.
            if (p >= t.size()) {
                r.erro = Citar(t) + " não é um tempo" + exemplo;
                return r;
            }
        }
    }
    // Months and days past what a typed term holds are no sentence of a
    // thousand years: the message names the part.
    const std::string maximo = ": um tempo digitado leva no máximo " + std::to_string(limites.meses) + " meses e " +
                               std::to_string(limites.dias) + " dias";
    // Years, months and days are checked in that order, and only the first part over its limit is
    // reported.
    if (r.valor.Anos > limites.anos) {
        r.erro = Citar(t) + " passa do limite de " + std::to_string(limites.anos) + " anos, " +
                 std::to_string(limites.meses) + " meses e " + std::to_string(limites.dias) + " dias";
    } else if (r.valor.Meses > limites.meses) {
        r.erro = Citar(t) + " tem " + std::to_string(r.valor.Meses) + " meses" + maximo;
    } else if (r.valor.Dias > limites.dias) {
        r.erro = Citar(t) + " tem " + std::to_string(r.valor.Dias) + " dias" + maximo;
    }
    return r;
}

Lido<TTempo> LerPena(std::string_view texto) {
    Lido<TTempo> r = LerTempo(texto, LIMITES_PENA);
    // A term that parsed but is all zero, including the bare "0" that LerTempo accepts, is refused
    // here.
    if (r && EhZero(r.valor)) r.erro = "a pena não pode ser zero";
    return r;
}

Lido<year_month_day> LerData(std::string_view texto) {
    Lido<year_month_day> r;
    const std::string_view t = Aparar(texto);
    if (t.empty()) {
        r.erro = "está vazia; escreva a data, por exemplo 01/01/2001";
        return r;
    }
    constexpr const char* formato = " não é uma data; escreva dd/mm/aaaa ou aaaa-mm-dd";
    std::size_t p = 0;
    std::int32_t a = -1, m = -1, d = -1;
    // Four digits of year always: a two-digit year would be a date two
    // thousand years off, not a guess.
    const std::int32_t primeiro = LerNumero(t, p, 4);
    // ISO form: exactly four year digits and then '-'; LerNumero with a maximum of 4 refuses a
    // fifth digit.
    if (primeiro >= 0 && p == 4 && p < t.size() && t[p] == '-') {
        a = primeiro;
        ++p;
        const std::size_t im = p;
        m = LerNumero(t, p, 2);
        // A missing month or second '-' marks m invalid while p still advances, so the check below
        // reports the whole text as no date.
        if (p - im == 0 || p >= t.size() || t[p] != '-') m = -1;
        ++p;
        d = LerNumero(t, p, 2);
    } else if (primeiro >= 0 && p <= 2 && p < t.size() && t[p] == '/') {
        d = primeiro;
        ++p;
        m = LerNumero(t, p, 2);
        if (p >= t.size() || t[p] != '/') m = -1;
        ++p;
        const std::size_t ia = p;
        a = LerNumero(t, p, 4);
        // The year must have exactly four digits; "01/02/20" fails here and is the shape
        // LerDataDePlanilha takes instead.
        if (p - ia != 4) a = -1;
    }
    if (a < 0 || m < 0 || d < 0 || p != t.size()) {
        r.erro = Citar(t) + formato;
        return r;
    }
    // valor is built before the range and calendar checks, so on those two errors it keeps the
    // parsed fields; "31/04/2021" passes the range test and fails ok().
    r.valor = year_month_day{year{a}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (a < 1 || a > 9999) {
        r.erro = Citar(t) + " está fora dos anos 1 a 9999";
    } else if (!r.valor.ok()) {
        r.erro = Citar(t) + " não existe no calendário";
    }
    return r;
}

Lido<year_month_day> LerDataDePlanilha(std::string_view texto, bool& doisAlgarismos) {
    doisAlgarismos = false;
    const std::string_view t = Aparar(texto);
    std::size_t p = 0;
    const std::int32_t d = LerNumero(t, p, 2);
    // Only dd/mm/aa with exactly two year digits and nothing after takes this path; every other
    // shape, including a four-digit year, is read by LerData with doisAlgarismos left false.
    if (d < 0 || p >= t.size() || t[p] != '/') return LerData(texto);
    ++p;
    const std::int32_t m = LerNumero(t, p, 2);
    if (m < 0 || p >= t.size() || t[p] != '/') return LerData(texto);
    const std::size_t ia = ++p;
    const std::int32_t aa = LerNumero(t, p, 2);
    if (aa < 0 || p - ia != 2 || p != t.size()) return LerData(texto);
    // doisAlgarismos is set even if the date then fails ok(), so the caller learns that the year
    // was abbreviated.
    doisAlgarismos = true;
    Lido<year_month_day> r;
    r.valor = year_month_day{year{AnoAbreviado(aa)}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!r.valor.ok()) r.erro = Citar(t) + " não existe no calendário";
    return r;
}

Lido<TFracao> LerFracao(std::string_view texto) {
    Lido<TFracao> r;
    const std::string_view t = Aparar(texto);
    const std::string limites = "numerador e denominador vão de 1 a " + std::to_string(MAXIMO_TERMO_FRACAO);
    std::size_t p = 0;
    const std::int32_t n = LerNumero(t, p);
    if (n >= 0 && p < t.size() && t[p] == '/') {
        ++p;
        const std::int32_t d = LerNumero(t, p);
        if (d >= 0 && p == t.size()) {
            r.valor = {n, d};
            // A zero term or a term over MAXIMO_TERMO_FRACAO leaves valor set and adds the error;
            // unlike the plan's reader, the numerator may equal or exceed the denominator.
            if (n < 1 || d < 1 || n > MAXIMO_TERMO_FRACAO || d > MAXIMO_TERMO_FRACAO)
                r.erro = Citar(t) + " não serve: " + limites;
            return r;
        }
    } else if (n >= 0) {
        // A percentage, with an optional decimal part ("12,5%").
        std::int64_t numerador = n, denominador = 100;
        if (p < t.size() && (t[p] == ',' || t[p] == '.')) {
            ++p;
            const std::size_t i = p;
            // At most six decimal digits are read; a seventh stays unread, the '%' test below then
            // fails and the text is refused as no fraction.
            while (p < t.size() && EhDigito(t[p]) && p - i < 6) {
                numerador = numerador * 10 + (t[p] - '0');
                denominador *= 10;
                ++p;
            }
            // A comma with no digit after it, as in "12,%", is refused.
            if (p == i) numerador = -1;
        }
        p = PularBrancos(t, p);
        if (numerador >= 0 && p + 1 == t.size() && t[p] == '%') {
            // Worked: "12,5%" gives 125/1000, gcd 125, stored as 1/8.
            const std::int64_t g = std::gcd(numerador, denominador);
            if (numerador == 0) {
                r.erro = Citar(t) + " não serve: a fração não pode ser zero";
                return r;
            }
            numerador /= g;
            denominador /= g;
            // The clamp keeps an oversized numerator from wrapping when stored; the message below
            // prints the full reduced numerator from the 64-bit value.
            r.valor = {static_cast<std::int32_t>(std::min<std::int64_t>(numerador, INT32_MAX)),
                       static_cast<std::int32_t>(denominador)};
            // "12,34%" reduces to 617/5000 and is refused if 5000 exceeds MAXIMO_TERMO_FRACAO; the
            // message shows that reduced fraction.
            if (numerador > MAXIMO_TERMO_FRACAO || denominador > MAXIMO_TERMO_FRACAO)
                r.erro = Citar(t) + " é " + std::to_string(numerador) + "/" + std::to_string(denominador) +
                         ", que não se reduz a uma fração de termos até " + std::to_string(MAXIMO_TERMO_FRACAO);
            return r;
        }
    }
    r.erro = Citar(t) + " não é uma fração; escreva N/D (por exemplo 2/5) ou uma porcentagem (por exemplo 40%)";
    return r;
}

Lido<std::int32_t> LerRemidos(std::string_view texto) {
    return LerDias(texto, MAXIMO_REMIDOS, "dias remidos");
}

Lido<bool> LerRemir(std::string_view texto) {
    Lido<bool> r;
    const std::string nome = NormalizarNome(texto);
    // Compared after NormalizarNome, so "Antes" and " ANTES " are accepted; true stands for antes.
    if (nome == "antes") {
        r.valor = true;
    } else if (nome == "depois") {
        r.valor = false;
    } else {
        r.erro = Citar(Aparar(texto)) + " não vale; escreva antes ou depois";
    }
    return r;
}

namespace {

// The plan's fraction reader; ouAinda is added to the message of a text that
// is no fraction at all ("ou vedado" for parole). A text that is a fraction
// the plan cannot take is refused with the reason alone.
Lido<TFracaoEscolhida> LerFracaoDoPlano(std::string_view texto, std::string_view ouAinda) {
    Lido<TFracaoEscolhida> r;
    const std::string_view t = Aparar(texto);
    auto naoServe = [&](const char* motivo) { r.erro = Citar(t) + " não serve: " + motivo; };
    std::size_t p = 0;
    // Four digits per term at most: a five-digit numerator makes n -1 and gets the general message
    // rather than a specific reason.
    const std::int32_t n = LerNumero(t, p, 4);
    if (n >= 0 && p < t.size() && t[p] == '/') {
        ++p;
        const std::int32_t d = LerNumero(t, p, 4);
        if (d >= 0 && p == t.size()) {
            // Reasons are checked in order and the first one that fails is reported: zero
            // denominator, zero numerator, numerator not below denominator, denominator over 100;
            // "3/2" gets the numerator rule.
            if (d == 0)
                naoServe("o denominador não pode ser zero");
            else if (n == 0)
                naoServe("o numerador não pode ser zero");
            else if (n >= d)
                naoServe("o numerador precisa ser menor que o denominador");
            else if (d > 100)
                naoServe("o denominador vai até 100");
            else
                r.valor.Fracao = {n, d};
            return r;
        }
    } else if (n >= 0) {
        // A percentage, with or without its sign: "45" is read as "45 %", as
        // the person who types it into a list of percentages means it. A
        // spreadsheet writes a percentage cell as "40,00%": zeros after the
        // comma change nothing, any other decimal is not a whole percentage.
        bool inteira = true;
        std::string_view decimais;
        if (p < t.size() && (t[p] == ',' || t[p] == '.')) {
            const std::size_t i = ++p;
            for (; p < t.size() && EhDigito(t[p]); ++p)
                if (t[p] != '0') inteira = false;
            // inteira turns false on any nonzero decimal or on a comma with no digits, so "40,00%"
            // stays whole and reads as 40 % while "40,5%" is refused.
            if (p == i) inteira = false;
            decimais = t.substr(i, p - i);
        }
        p = PularBrancos(t, p);
        const bool comSinal = p < t.size() && t[p] == '%';
        if (comSinal) ++p;
        // "0,4" is a proportion written as a decimal: the percentage it
        // stands for, when whole, is what to write.
        std::int32_t porCento = 0;
        // Only "0," with no '%' and nothing but zeros after the second decimal qualifies: "0,4"
        // gives 40, "0,450" gives 45, "0,456" gives none.
        if (n == 0 && !comSinal && !decimais.empty() &&
            decimais.find_first_not_of('0', std::min<std::size_t>(2, decimais.size())) == std::string_view::npos) {
            for (std::size_t i = 0; i < 2; ++i) porCento = porCento * 10 + (i < decimais.size() ? decimais[i] - '0' : 0);
        }
        // Text left after the optional '%' falls through to the general message at the end.
        if (p == t.size()) {
            if (porCento > 0)
                r.erro = Citar(t) + " não serve: a porcentagem é um número inteiro de 1 a 99; escreva " +
                         std::to_string(porCento) + " (por cento)";
            else if (!inteira)
                naoServe("a porcentagem precisa ser inteira");
            else if (n == 0)
                naoServe("a porcentagem não pode ser zero");
            else if (n > 99)
                naoServe("a porcentagem vai de 1% a 99%");
            else
                r.valor = FracaoDePorcentagem(n);
            return r;
        }
    }
    r.erro = Citar(t) +
             " não é uma fração; escreva N/D com N menor que D e D até 100 (por exemplo 2/5) ou uma porcentagem "
             "inteira de 1% a 99% (por exemplo 40%)" +
             std::string(ouAinda);
    return r;
}

}  // namespace

Lido<TFracaoEscolhida> LerFracaoDoPlano(std::string_view texto) {
    return LerFracaoDoPlano(texto, "");
}

Lido<TLivramento> LerLivramento(std::string_view texto) {
    Lido<TLivramento> r;
    // The word is tested before any fraction, and a failing text carries the fraction reader's
    // message, with ", ou vedado" added only when it is no fraction at all.
    if (NormalizarNome(texto) == "vedado") {
        r.valor.Tipo = TTipoDeLivramento::Vedado;
        return r;
    }
    const Lido<TFracaoEscolhida> f = LerFracaoDoPlano(texto, ", ou vedado");
    if (!f) {
        r.erro = f.erro;
        return r;
    }
    r.valor.Tipo = TTipoDeLivramento::Fracao;
    r.valor.Fracao = f.valor;
    return r;
}

Lido<std::int32_t> LerDetracao(std::string_view texto) {
    return LerDias(texto, MAXIMO_DETRACAO, "dias de detração");
}

namespace {

// One of a few words, compared as header names are; the message lists them.
template <class T, std::size_t N>
Lido<T> LerPalavra(std::string_view texto, const std::pair<const char*, T> (&palavras)[N], const char* quais) {
    Lido<T> r;
    const std::string nome = NormalizarNome(texto);
    // A linear scan in table order; the first normalized match wins.
    for (const auto& [palavra, valor] : palavras)
        if (nome == palavra) {
            r.valor = valor;
            return r;
        }
    r.erro = Citar(Aparar(texto)) + " não vale; escreva " + quais;
    return r;
}

constexpr std::pair<const char*, TRegime> kRegimes[] = {
    {"fechado", TRegime::Fechado}, {"semiaberto", TRegime::Semiaberto}, {"aberto", TRegime::Aberto}};
// A type of remission is written as the word of its option (core/eventos.h).
constexpr const auto& kOpcoesDaRemicao = TTipoDoEvento<TRemicao>::Opcoes;
constexpr std::pair<const char*, TTipoDeRemicao> kTiposDeRemicao[] = {
    {kOpcoesDaRemicao[0].Nome, TTipoDeRemicao::Trabalho}, {kOpcoesDaRemicao[1].Nome, TTipoDeRemicao::Estudo},
    {kOpcoesDaRemicao[2].Nome, TTipoDeRemicao::Exame},    {kOpcoesDaRemicao[3].Nome, TTipoDeRemicao::Leitura},
    {kOpcoesDaRemicao[4].Nome, TTipoDeRemicao::Remidos}};
// Only the counts are compared; pairing by index holds only while Opcoes lists the options in the
// order of the types above.
static_assert(std::size(kTiposDeRemicao) == std::size(kOpcoesDaRemicao));

// "a, b ou c".
template <class T, std::size_t N>
std::string Quais(const std::pair<const char*, T> (&palavras)[N]) {
    std::string q;
    // Worked: three words give "a, b ou c"; a single word is written alone.
    for (std::size_t i = 0; i < N; ++i) q += std::string(i == 0 ? "" : i + 1 == N ? " ou " : ", ") + palavras[i].first;
    return q;
}
constexpr std::pair<const char*, TNivel> kNiveis[] = {
    {"fundamental", TNivel::Fundamental}, {"medio", TNivel::Medio}, {"superior", TNivel::Superior}};
constexpr std::pair<const char*, TLimite> kLimites[] = {
    {"30", TLimite::Trinta}, {"40", TLimite::Quarenta}, {"nenhum", TLimite::Nenhum}};

template <class T, std::size_t N>
std::string Palavra(T valor, const std::pair<const char*, T> (&palavras)[N]) {
    for (const auto& [palavra, v] : palavras)
        if (v == valor) return palavra;
    // A value absent from the table yields the empty string.
    return {};
}

}  // namespace

Lido<TRegime> LerRegime(std::string_view texto) {
    return LerPalavra(texto, kRegimes, "fechado, semiaberto ou aberto");
}

Lido<TTipoDeRemicao> LerTipoDeRemicao(std::string_view texto) {
    // Built once, on the first call, and kept for the life of the program, so the pointer passed
    // to LerPalavra stays valid.
    static const std::string quais = Quais(kTiposDeRemicao);
    return LerPalavra(texto, kTiposDeRemicao, quais.c_str());
}

Lido<TNivel> LerNivel(std::string_view texto) {
    return LerPalavra(texto, kNiveis, "fundamental, medio ou superior");
}

Lido<TLimite> LerLimite(std::string_view texto) {
    return LerPalavra(texto, kLimites, "30, 40 ou nenhum");
}

std::string PalavraDoTipoDeRemicao(TTipoDeRemicao t) {
    return Palavra(t, kTiposDeRemicao);
}

std::string PalavraDoNivel(TNivel n) {
    return Palavra(n, kNiveis);
}

std::string PalavraDoLimite(TLimite l) {
    return Palavra(l, kLimites);
}

Lido<std::int32_t> LerQuantidade(std::string_view texto, TTipoDeRemicao tipo) {
    // The noun only changes the message; Exame falls to "dias remidos", the same as Remidos, and
    // every type shares MAXIMO_QUANTIDADE.
    const char* quais = tipo == TTipoDeRemicao::Trabalho  ? "dias trabalhados"
                        : tipo == TTipoDeRemicao::Estudo  ? "horas de estudo"
                        : tipo == TTipoDeRemicao::Leitura ? "obras lidas"
                                                          : "dias remidos";
    return LerDias(texto, MAXIMO_QUANTIDADE, quais);
}

Lido<std::int32_t> LerRevogados(std::string_view texto) {
    return LerDias(texto, MAXIMO_QUANTIDADE, "dias revogados");
}

Lido<TPeriodoDeDatas> LerPeriodo(std::string_view texto) {
    Lido<TPeriodoDeDatas> r;
    const std::string_view t = Aparar(texto);
    // ".." is looked for first and " a " only when it is absent, so "01/01/2020 a 30/06/2020" is
    // accepted as well; LerData trims each side.
    std::size_t meio = t.find("..");
    std::size_t largura = 2;
    if (meio == std::string_view::npos) {
        meio = t.find(" a ");
        largura = 3;
    }
    if (meio == std::string_view::npos) {
        r.erro = Citar(t) + " não é um período; escreva DATA..DATA, por exemplo 01/01/2020..30/06/2020";
        return r;
    }
    const auto inicio = LerData(t.substr(0, meio));
    if (!inicio) {
        r.erro = "início do período: " + inicio.erro;
        return r;
    }
    const auto fim = LerData(t.substr(meio + largura));
    if (!fim) {
        r.erro = "fim do período: " + fim.erro;
        return r;
    }
    r.valor = {inicio.valor, fim.valor};
    // Equal dates pass, so a one-day period is allowed; when the end comes first, valor is still
    // set beside the error.
    if (std::chrono::sys_days{fim.valor} < std::chrono::sys_days{inicio.valor})
        r.erro = Citar(t) + " termina antes de começar; a primeira data vem antes da segunda";
    return r;
}

}  // namespace crono
