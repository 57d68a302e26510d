#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crono::planilhas {

// Utf8Misto: a file that begins with a byte-order mark, so says it is UTF-8,
// yet holds stray bytes of the code page (a cell pasted from elsewhere).
enum class Codificacao { Utf8, Windows1252, Utf8Misto };

// Windows-1252 text as UTF-8 (0x80 to 0x9F by the code page's table, the
// rest as Latin-1; the five bytes the code page leaves unassigned become the
// control characters of the same number, as browsers read them).
void Windows1252ParaUtf8(std::string_view bytes, std::string& saida);
bool EhUtf8Valido(std::string_view bytes);
// Valid UTF-8 sequences kept as they are, every other byte read as Windows-1252.
void Utf8MistoParaUtf8(std::string_view bytes, std::string& saida);

// A CSV file as a spreadsheet saves it, read one record at a time with
// memory that does not depend on the file's length: separator ";" or ","
// (the more frequent outside quotes in the header, ";" on a tie), UTF-8 with
// or without BOM or Windows-1252, CRLF or LF, quoted fields with separators,
// doubled quotes and line breaks inside.
class LeitorCsv {
public:
    LeitorCsv() = default;
    ~LeitorCsv();
    LeitorCsv(const LeitorCsv&) = delete;
    LeitorCsv& operator=(const LeitorCsv&) = delete;

    // Opens the file, tells its encoding (one pass over it) and reads the
    // header. false with erro set when it cannot be read.
    bool Abrir(const std::string& caminho, std::string& erro);

    char Separador() const { return m_separador; }
    Codificacao Texto() const { return m_codificacao; }
    const std::vector<std::string>& Cabecalho() const { return m_cabecalho; }

    // The next record, its fields in UTF-8; false at the end of the file.
    // numero is the record's row as a spreadsheet numbers it (the header is
    // row 1). A blank row (nothing but separators) comes back with no
    // fields. aspasAbertas tells a quoted field the file ended inside.
    bool Proximo(std::vector<std::string>& campos, long& numero, bool& aspasAbertas);
    // A read error (not the end of the file).
    bool Falhou() const;

private:
    bool LerRegistro(std::vector<std::string>& campos, bool& aspasAbertas);
    int Byte() { return m_pos < m_fim ? static_cast<unsigned char>(m_buffer[m_pos++]) : Recarregar(); }
    int Recarregar();

    std::FILE* m_arquivo = nullptr;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0, m_fim = 0;
    char m_separador = ';';
    Codificacao m_codificacao = Codificacao::Utf8;
    std::vector<std::string> m_cabecalho;
    long m_numero = 1;
    std::string m_bruto;
};

// Writes records as a spreadsheet reads them: fields quoted when they hold
// ",", ";", a tab, a quote or a line break, whatever the separator; CRLF
// after each record.
class EscritorCsv {
public:
    using Destino = std::function<void(std::string_view)>;
    EscritorCsv(char separador, Destino destino) : m_separador(separador), m_destino(std::move(destino)) {
        m_pendente.resize(2 * kBloco);
        // Every separator a spreadsheet's import dialog may split on, not
        // only ours: it offers ",", ";" and tab together, and a cell left
        // bare would shift the columns after it.
        for (unsigned char c :
             {static_cast<unsigned char>(separador), static_cast<unsigned char>(','), static_cast<unsigned char>(';'),
              static_cast<unsigned char>('\t'), static_cast<unsigned char>('"'), static_cast<unsigned char>('\r'),
              static_cast<unsigned char>('\n')})
            m_pedeAspas[c] = true;
    }
    static constexpr std::size_t kBloco = 1 << 16;  // handed on in blocks of about this size

    // A cell that came from outside the program: one that begins with "=",
    // "+", "-", "@", a tab or a carriage return is taken by a spreadsheet for
    // a formula, and is written with an apostrophe before it.
    void CampoDeFora(std::string_view texto) { Campo(texto, true); }
    // A cell the program made itself (terms, dates, headers).
    void CampoNosso(std::string_view texto) { Campo(texto, false); }
    void FimDoRegistro();
    // Hands what is gathered to the destination.
    void Descarregar();

private:
    void Campo(std::string_view texto, bool deFora);
    char* Reservar(std::size_t n);
    char m_separador;
    bool m_pedeAspas[256] = {};  // the bytes that make a cell need quotes
    Destino m_destino;
    // Filled by hand up to m_usado: most cells are a few bytes long, and
    // this is done some twenty times a row.
    std::string m_pendente;
    std::size_t m_usado = 0;
    bool m_inicioDoRegistro = true;
};

// A JSON string literal, quotes included.
void AcrescentarJson(std::string& saida, std::string_view texto);

}  // namespace crono::planilhas
