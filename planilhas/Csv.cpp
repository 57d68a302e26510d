/*
 * Reads and writes CSV files as spreadsheets save them, turning their text into UTF-8.
 * LeitorCsv::Abrir scans the file once to choose UTF-8, mixed UTF-8 or Windows-1252 and to count
 * the separators in the header, then rewinds. Records are then read through its own buffer by
 * Byte, and each field is converted as it is stored. EscritorCsv gathers cells, quoted where
 * needed, in one string and hands them on in blocks.
 */
#include "planilhas/Csv.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace crono::planilhas {

namespace {

constexpr std::size_t kTamanhoBuffer = 1 << 16;

// 0x80 to 0x9F of Windows-1252.
constexpr char16_t k1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, so only code points below U+10000 come out right; the callers here
// pass only single bytes and table entries. Example: 0xE9 gives C3 A9.
void AcrescentarPontoDeCodigo(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A UTF-8 validator fed one byte at a time (overlong forms, surrogates and
// code points above U+10FFFF are invalid).
class ValidadorUtf8 {
public:
    // m_faltam counts the continuation bytes still owed, and m_min..m_max bound the next one.
    // After E0, ED, F0 or F4 the first continuation's range is narrowed, which rules out overlong
    // forms, surrogates and code points past U+10FFFF. Leads C0, C1 and F5 upward are refused.
    bool Aceitar(unsigned char b) {
        if (m_faltam == 0) {
            if (b < 0x80) return true;
            if (b >= 0xC2 && b <= 0xDF) {
                m_faltam = 1;
                m_min = 0x80, m_max = 0xBF;
            } else if (b >= 0xE0 && b <= 0xEF) {
                m_faltam = 2;
                m_min = b == 0xE0 ? 0xA0 : 0x80;
                m_max = b == 0xED ? 0x9F : 0xBF;
            } else if (b >= 0xF0 && b <= 0xF4) {
                m_faltam = 3;
                m_min = b == 0xF0 ? 0x90 : 0x80;
                m_max = b == 0xF4 ? 0x8F : 0xBF;
            } else {
                return false;
            }
            return true;
        }
        if (b < m_min || b > m_max) return false;
        m_min = 0x80, m_max = 0xBF;
        --m_faltam;
        return true;
    }
    // False while a sequence is open, so a text that ends in the middle of one fails.
    bool Completo() const { return m_faltam == 0; }

private:
    int m_faltam = 0;
    unsigned char m_min = 0x80, m_max = 0xBF;
};

}  // namespace

char16_t CaractereWindows1252(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : b;
}

namespace {

void Acrescentar1252(std::string& saida, unsigned char b) {
    if (b < 0x80)
        saida += static_cast<char>(b);
    else if (b < 0xA0)
        AcrescentarPontoDeCodigo(saida, k1252[b - 0x80]);
    else
        AcrescentarPontoDeCodigo(saida, b);
}

}  // namespace

void Windows1252ParaUtf8(std::string_view bytes, std::string& saida) {
    saida.clear();
    for (char ch : bytes) Acrescentar1252(saida, static_cast<unsigned char>(ch));
}

// Each turn checks one sequence with a fresh validator. A complete valid one is copied whole;
// otherwise only its first byte is read as Windows-1252, and the next turn starts one byte on.
// Example: E9 then 'a' fails at 'a', so E9 becomes C3 A9.
void Utf8MistoParaUtf8(std::string_view bytes, std::string& saida) {
    saida.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        ValidadorUtf8 v;
        std::size_t j = i;
        while (j < bytes.size() && v.Aceitar(static_cast<unsigned char>(bytes[j]))) {
            ++j;
            if (v.Completo()) break;
        }
        if (j > i && v.Completo()) {
            saida.append(bytes.substr(i, j - i));
            i = j;
        } else {
            Acrescentar1252(saida, static_cast<unsigned char>(bytes[i]));
            ++i;
        }
    }
}

bool EhUtf8Valido(std::string_view bytes) {
    ValidadorUtf8 v;
    for (char c : bytes)
        if (!v.Aceitar(static_cast<unsigned char>(c))) return false;
    return v.Completo();
}

LeitorCsv::~LeitorCsv() {
    if (m_arquivo) std::fclose(m_arquivo);
}

// Refills the whole buffer and hands back its first byte, leaving m_pos at 1 just as Byte would. A
// failed read also comes back as EOF, and Falhou tells the two apart.
int LeitorCsv::Recarregar() {
    m_fim = std::fread(m_buffer.data(), 1, m_buffer.size(), m_arquivo);
    m_pos = 0;
    if (m_fim == 0) return EOF;
    return static_cast<unsigned char>(m_buffer[m_pos++]);
}

bool LeitorCsv::Falhou() const {
    return m_arquivo && std::ferror(m_arquivo);
}

bool LeitorCsv::Abrir(const std::string& caminho, std::string& erro) {
    m_arquivo = std::fopen(caminho.c_str(), "rb");
    if (!m_arquivo) {
        erro = "não foi possível abrir " + caminho + ": " + std::strerror(errno);
        return false;
    }
    // Must come before the first Byte, which calls Recarregar while m_pos and m_fim are zero;
    // fread fills only as many bytes as the buffer holds.
    m_buffer.resize(kTamanhoBuffer);

    // One pass for the encoding and, in the header, the separator.
    ValidadorUtf8 validador;
    bool utf8 = true, noCabecalho = true, entreAspas = false;
    long pontoEVirgula = 0, virgulas = 0;
    for (int c; (c = Byte()) != EOF;) {
        // The skip runs only past the header, with no sequence open and an ASCII byte in hand. The
        // skipped bytes never reach the validator, which would accept them anyway.
        if (!noCabecalho && c < 0x80 && validador.Completo()) {
            // Past the header, runs of ASCII need no look at each byte.
            while (m_fim - m_pos >= 8) {
                std::uint64_t oito;
                std::memcpy(&oito, m_buffer.data() + m_pos, 8);
                if (oito & 0x8080808080808080ull) break;
                m_pos += 8;
            }
        }
        if (utf8 && !validador.Aceitar(static_cast<unsigned char>(c))) utf8 = false;
        if (noCabecalho) {
            if (c == '"') entreAspas = !entreAspas;
            if (!entreAspas) {
                if (c == ';') ++pontoEVirgula;
                if (c == ',') ++virgulas;
                if (c == '\n' || c == '\r') noCabecalho = false;
            }
        }
        // Once the file is known not to be UTF-8 and the header is done, nothing more can change.
        // A UTF-8 file is read to its end to prove it valid.
        if (!utf8 && !noCabecalho) break;
    }
    if (std::ferror(m_arquivo)) {
        erro = "não foi possível ler " + caminho;
        return false;
    }
    const bool utf8Valido = utf8 && validador.Completo();
    m_separador = virgulas > pontoEVirgula ? ',' : ';';

    // The buffer is refilled by hand, not through Byte, so the first three bytes can be checked
    // for the mark before any is consumed.
    std::rewind(m_arquivo);
    m_fim = std::fread(m_buffer.data(), 1, m_buffer.size(), m_arquivo);
    m_pos = 0;
    // A byte-order mark is no part of the first column's name, and it says
    // the file is UTF-8 even where a stray byte is not.
    const bool marca = m_fim >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0;
    if (marca) m_pos = 3;
    // A valid file is Utf8 with or without the mark; an invalid one is Utf8Misto only behind a
    // mark.
    m_codificacao = utf8Valido ? Codificacao::Utf8 : marca ? Codificacao::Utf8Misto : Codificacao::Windows1252;
    bool aspasAbertas = false;
    // An empty file, or one holding only the mark, leaves m_cabecalho empty and picks the first
    // message. Any record read has at least one field, so open quotes pick the second.
    if (!LerRegistro(m_cabecalho, aspasAbertas) || aspasAbertas) {
        erro = m_cabecalho.empty() ? caminho + " está vazio: falta o cabeçalho"
                                   : caminho + ": o cabeçalho tem aspas que não se fecham";
        return false;
    }
    return true;
}

bool LeitorCsv::LerRegistro(std::vector<std::string>& campos, bool& aspasAbertas) {
    aspasAbertas = false;
    int c = Byte();
    if (c == EOF) {
        campos.clear();
        return false;
    }
    std::size_t n = 0;
    auto guardar = [&] {
        if (n == campos.size()) campos.emplace_back();
        if (m_codificacao == Codificacao::Utf8)
            campos[n].swap(m_bruto);  // the field's old buffer is reused for the next one
        else if (m_codificacao == Codificacao::Utf8Misto)
            Utf8MistoParaUtf8(m_bruto, campos[n]);
        else
            Windows1252ParaUtf8(m_bruto, campos[n]);
        ++n;
    };
    for (;;) {
        // Needed after the swap in guardar, which leaves the old contents of campos[n] here.
        m_bruto.clear();
        // Inside quotes every byte is kept, line breaks and separators included. A doubled quote
        // adds one quote, and a lone quote ends the quoted part with c holding the byte after it.
        if (c == '"') {
            for (;;) {
                c = Byte();
                if (c == EOF) {
                    aspasAbertas = true;
                    break;
                }
                if (c == '"') {
                    c = Byte();
                    if (c != '"') break;
                }
                m_bruto += static_cast<char>(c);
            }
        }
        // Unquoted text, or whatever follows a closing quote, up to the end
        // of the field.
        while (c != EOF && c != m_separador && c != '\r' && c != '\n') {
            m_bruto += static_cast<char>(c);
            // The rest of the field as far as the buffer holds it, at once.
            const char* inicio = m_buffer.data() + m_pos;
            const char* fim = m_buffer.data() + m_fim;
            const char* q = inicio;
            while (q != fim && *q != m_separador && *q != '\r' && *q != '\n') ++q;
            m_bruto.append(inicio, q);
            m_pos += static_cast<std::size_t>(q - inicio);
            // Reads the delimiter the scan stopped at, or refills the buffer when the scan hit its
            // end, and the loop then goes on.
            c = Byte();
        }
        guardar();
        if (c == m_separador) {
            c = Byte();
            continue;
        }
        if (c == '\r') {
            c = Byte();
            if (c != '\n' && c != EOF) --m_pos;  // a lone CR ends the line too
        }
        break;
    }
    // Drops the fields left over from a longer record read earlier into the same vector.
    campos.resize(n);
    return true;
}

bool LeitorCsv::Proximo(std::vector<std::string>& campos, long& numero, bool& aspasAbertas) {
    if (!LerRegistro(campos, aspasAbertas)) return false;
    // Counts records, not lines: a quoted field that spans lines takes one number. The header read
    // in Abrir holds 1, so the first record here is 2.
    numero = ++m_numero;
    // A row left blank in the spreadsheet (nothing but separators) comes
    // back as a record of no fields, in its place: the output lines up row
    // for row with the sheet.
    bool vazio = !aspasAbertas;
    for (const std::string& c : campos)
        if (!c.empty()) vazio = false;
    if (vazio) campos.clear();
    return true;
}

char* EscritorCsv::Reservar(std::size_t n) {
    // Grows at least twofold. The pointer is good only until the next call, and the caller
    // advances m_usado.
    if (m_usado + n > m_pendente.size()) m_pendente.resize(std::max(2 * m_pendente.size(), m_usado + n));
    return m_pendente.data() + m_usado;
}

void EscritorCsv::Campo(std::string_view texto, bool deFora) {
    // Room for the worst case: every byte a doubled quote, plus the
    // separator, two quotes and an apostrophe.
    char* const inicio = Reservar(2 * texto.size() + 4);
    char* p = inicio;
    // A local copy: the writes through p could otherwise be the member, and
    // it would be read again for every byte.
    const char separador = m_separador;
    if (!m_inicioDoRegistro) *p++ = separador;
    m_inicioDoRegistro = false;
    const bool formula = deFora && !texto.empty() &&
                         (texto[0] == '=' || texto[0] == '+' || texto[0] == '-' || texto[0] == '@' ||
                          texto[0] == '\t' || texto[0] == '\r');
    bool aspas = formula;
    if (!aspas) {
        // Copies while scanning. If a byte needs quotes, p stays where it was and the quoted form
        // is written over the partial copy. Example: a;b becomes "a;b" with either separator.
        char* q = p;
        for (char c : texto) {
            if (m_pedeAspas[static_cast<unsigned char>(c)]) {
                aspas = true;
                break;
            }
            *q++ = c;
        }
        if (!aspas) p = q;
    }
    if (aspas) {
        *p++ = '"';
        if (formula) *p++ = '\'';
        for (char c : texto) {
            if (c == '"') *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    m_usado += static_cast<std::size_t>(p - inicio);
}

void EscritorCsv::FimDoRegistro() {
    char* p = Reservar(2);
    p[0] = '\r';
    p[1] = '\n';
    m_usado += 2;
    m_inicioDoRegistro = true;
    // Flushing only here means every block handed on ends at a record boundary. Anything below
    // kBloco stays pending until Descarregar is called.
    if (m_usado >= kBloco) Descarregar();
}

void EscritorCsv::Descarregar() {
    if (m_usado > 0) m_destino(std::string_view(m_pendente.data(), m_usado));
    m_usado = 0;
}

void AcrescentarJson(std::string& s, std::string_view texto) {
    static constexpr char kHex[] = "0123456789abcdef";
    s += '"';
    for (char ch : texto) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (c < 0x20) {
                    s += "\\u00";
                    s += kHex[c >> 4];
                    s += kHex[c & 15];
                } else {
                    s += ch;
                }
        }
    }
    s += '"';
}

}  // namespace crono::planilhas
