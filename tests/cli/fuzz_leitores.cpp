// libFuzzer target for the readers of what a person types or a spreadsheet
// holds. The first byte picks the reader, the rest is the text. Nothing may
// trap; a value read is within its reader's domain and, written back as the
// program writes it, reads back the same; a text refused is refused with a
// sentence.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/calendario.h"
#include "core/entrada.h"
#include "core/plano.h"
#include "core/tabela.h"
#include "core/tempo.h"

using namespace crono;
using namespace std::chrono;

namespace {

// Prints which reader failed, the text taken by its length (the view may hold NUL bytes and has no
// terminator of its own) and why, then aborts so that libFuzzer keeps the input as a crash.
[[noreturn]] void Falha(const char* leitor, std::string_view texto, const std::string& porque) {
    std::fprintf(stderr, "%s(\"%.*s\"): %s\n", leitor, static_cast<int>(texto.size()), texto.data(), porque.c_str());
    std::abort();
}

// A check of UTF-8's shape: each lead byte gives the length of its sequence and each byte after it
// must be a continuation byte. Three- and four-byte forms are taken on that shape alone.
bool Utf8Valido(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        // For example 0x41 is 1 byte, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. A byte such as
        // 0x80 or 0xFF gives 0 and fails on the next line.
        const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // A sequence running past the end is refused, and so are 0xC0 and 0xC1, whose two-byte
        // forms could only spell a one-byte character.
        if (n == 0 || i + n > t.size() || (n == 2 && c < 0xC2)) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// A refusal is a sentence a person can read: not empty, not the text alone,
// and never a UTF-8 sequence cut in half when quoting a text that had none.
template <class T>
bool Recusado(const char* leitor, std::string_view texto, const Lido<T>& lido) {
    // An accepted value is no refusal; the caller goes on to check the value itself.
    if (lido) return false;
    const std::string& e = lido.erro;
    // A message with no space at all cannot be a sentence, whether it is a bare word or the text
    // given back alone.
    if (e.find(' ') == std::string::npos) Falha(leitor, texto, "recusado sem frase: " + e);
    // A broken input may be quoted into its refusal, so the message is held to UTF-8 only when the
    // text was whole.
    if (Utf8Valido(texto) && !Utf8Valido(e)) Falha(leitor, texto, "mensagem com UTF-8 partido: " + e);
    return true;
}

// The years a date read may have: 1 to 9999, and a real day of a real month.
bool DataNoCalendario(year_month_day d) {
    return d.ok() && d.year() >= year{1} && d.year() <= year{9999};
}

// A plan's fraction is proper, under 1, with a denominator up to 100. Porcentagem 0 means it was
// given as a fraction. Otherwise the percentage is 1 to 99 and must be the very fraction
// FracaoDePorcentagem makes of it.
bool FracaoDoPlano(const TFracaoEscolhida& f) {
    const TFracao& q = f.Fracao;
    if (q.Numerador < 1 || q.Numerador >= q.Denominador || q.Denominador > 100) return false;
    if (f.Porcentagem == 0) return true;
    return f.Porcentagem >= 1 && f.Porcentagem <= 99 && FracaoDePorcentagem(f.Porcentagem) == f;
}

// For a penalty, the text is read by LerPena, which takes no limits, yet the value is still held
// to the limits passed in.
void Tempo(const char* leitor, std::string_view texto, const LimitesDoTempo& limites, bool pena) {
    const Lido<TTempo> t = pena ? LerPena(texto) : LerTempo(texto, limites);
    if (Recusado(leitor, texto, t)) return;
    const TTempo& v = t.valor;
    if (v.Anos < 0 || v.Meses < 0 || v.Dias < 0 || v.Anos > limites.anos || v.Meses > limites.meses ||
        v.Dias > limites.dias)
        Falha(leitor, texto, "fora dos limites: " + FormatarTempo(v));
    // Only the penalty reader must refuse a zero term.
    if (pena && EhZero(v)) Falha(leitor, texto, "pena zero aceita");
    // The panels' text, and "0 d" for the zero term, which they leave empty.
    const std::string escrito = TextoDoTempo(v);
    // Read back by the same reader that accepted it, so a form one reader writes and another
    // refuses is caught.
    const Lido<TTempo> de_novo = pena ? LerPena(escrito) : LerTempo(escrito, limites);
    if (!de_novo || !(de_novo.valor == v)) Falha(leitor, texto, "\"" + escrito + "\" não se lê de volta");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    // An empty input has no byte to pick a reader with.
    if (tamanho == 0) return 0;
    const std::string_view texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    // The first byte modulo 10 picks the reader. For example 42 gives 2, LerPena, and 9, 19 or 29
    // all reach LerRemidos below.
    switch (dados[0] % 10) {
        case 0:
            Tempo("LerTempo/pena", texto, LIMITES_PENA, false);
            break;
        case 1:
            Tempo("LerTempo/interrupcao", texto, LIMITES_INTERRUPCAO, false);
            break;
        case 2:
            Tempo("LerPena", texto, LIMITES_PENA, true);
            break;
        case 3: {
            const auto d = LerData(texto);
            if (Recusado("LerData", texto, d)) break;
            if (!DataNoCalendario(d.valor)) Falha("LerData", texto, "fora do calendário");
            const std::string escrito = TextoData(d.valor, '/');
            const auto de_novo = LerData(escrito);
            if (!de_novo || de_novo.valor != d.valor) Falha("LerData", texto, escrito + " não se lê de volta");
            break;
        }
        case 4: {
            const auto f = LerFracao(texto);
            if (Recusado("LerFracao", texto, f)) break;
            const TFracao v = f.valor;
            // A plain fraction may be 1 or more, as in 3/2; only each term is bounded, from 1 to
            // MAXIMO_TERMO_FRACAO.
            if (v.Numerador < 1 || v.Denominador < 1 || v.Numerador > MAXIMO_TERMO_FRACAO ||
                v.Denominador > MAXIMO_TERMO_FRACAO)
                Falha("LerFracao", texto, "fora dos limites: " + TextoFracao(v));
            const auto de_novo = LerFracao(TextoFracao(v));
            if (!de_novo || !(de_novo.valor == v)) Falha("LerFracao", texto, TextoFracao(v) + " não se lê de volta");
            break;
        }
        case 5: {
            const auto f = LerFracaoDoPlano(texto);
            if (Recusado("LerFracaoDoPlano", texto, f)) break;
            // Written before the domain check so that a failure can show it.
            const std::string escrito = TextoFracaoEscolhida(f.valor);
            if (!FracaoDoPlano(f.valor)) Falha("LerFracaoDoPlano", texto, "fora do domínio: " + escrito);
            const auto de_novo = LerFracaoDoPlano(escrito);
            if (!de_novo || !(de_novo.valor == f.valor))
                Falha("LerFracaoDoPlano", texto, "\"" + escrito + "\" não se lê de volta");
            break;
        }
        case 6: {
            const auto l = LerLivramento(texto);
            if (Recusado("LerLivramento", texto, l)) break;
            const std::string escrito = TextoDoLivramento(l.valor);
            // Reading never yields "not chosen", and a barred parole has no fraction to check.
            if (l.valor.Tipo == TTipoDeLivramento::NaoEscolhido ||
                (l.valor.Tipo == TTipoDeLivramento::Fracao && !FracaoDoPlano(l.valor.Fracao)))
                Falha("LerLivramento", texto, "fora do domínio: " + escrito);
            const auto de_novo = LerLivramento(escrito);
            if (!de_novo || !(de_novo.valor == l.valor))
                Falha("LerLivramento", texto, "\"" + escrito + "\" não se lê de volta");
            break;
        }
        case 7: {
            const auto d = LerDetracao(texto);
            if (Recusado("LerDetracao", texto, d)) break;
            if (d.valor < 0 || d.valor > MAXIMO_DETRACAO) Falha("LerDetracao", texto, std::to_string(d.valor));
            const auto de_novo = LerDetracao(std::to_string(d.valor));
            if (!de_novo || de_novo.valor != d.valor) Falha("LerDetracao", texto, "não se lê de volta");
            break;
        }
        case 8: {
            const auto p = LerPeriodo(texto);
            if (Recusado("LerPeriodo", texto, p)) break;
            const TPeriodoDeDatas& v = p.valor;
            // A period of one day, with start equal to end, is allowed; an end before the start is
            // not.
            if (!DataNoCalendario(v.Inicio) || !DataNoCalendario(v.Fim) || sys_days{v.Fim} < sys_days{v.Inicio})
                Falha("LerPeriodo", texto, "fora do domínio");
            // Both ways of writing a period.
            for (const char* meio : {"..", " a "}) {
                const std::string escrito = TextoData(v.Inicio, '/') + meio + TextoData(v.Fim, '/');
                const auto de_novo = LerPeriodo(escrito);
                if (!de_novo || !(de_novo.valor == v)) Falha("LerPeriodo", texto, escrito + " não se lê de volta");
            }
            break;
        }
        default: {
            const auto r = LerRemidos(texto);
            if (Recusado("LerRemidos", texto, r)) break;
            if (r.valor < 0 || r.valor > MAXIMO_REMIDOS) Falha("LerRemidos", texto, std::to_string(r.valor));
            const auto de_novo = LerRemidos(std::to_string(r.valor));
            if (!de_novo || de_novo.valor != r.valor) Falha("LerRemidos", texto, "não se lê de volta");
            break;
        }
    }
    // Always 0: no input is set aside, and every failure has already aborted.
    return 0;
}
