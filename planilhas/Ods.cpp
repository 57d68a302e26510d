// The .ods reader: content.xml pulled a row at a time. Repeated rows and
// columns are counted, never expanded while they are empty: a sheet saved
// with a million blank rows after its last costs one element.
#include <QFile>
#include <QXmlStreamReader>

#include "planilhas/Livro.h"

namespace crono::planilhas {

namespace {

using namespace std::chrono;

// The table namespace in two forms: UTF-16 for comparing with namespaceUri(), and Latin-1 for
// looking up attributes with attributes().value().
constexpr char16_t kTabela[] = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QLatin1StringView kTabelaL1("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
// No cell of a spreadsheet holds more spaces in a row than this; a larger
// count is a damaged file.
constexpr long kMaximoDeEspacos = 4096;
// What a few bytes of repeats may expand to: a cell's spaces, a row's
// repeated cells, a row's repeated copies. Past these the file is made to
// exhaust whoever reads it, and is not read further.
constexpr qsizetype kMaximoDaCelula = qsizetype{1} << 20;
// kMaximoDaLinha caps the bytes one row's cells reach once their column repeats are placed
// (LerCelulas). kMaximoDasRepeticoes caps those bytes times the row's number-rows-repeated
// (LerLinha).
constexpr std::size_t kMaximoDaLinha = std::size_t{16} << 20;
constexpr std::size_t kMaximoDasRepeticoes = std::size_t{256} << 20;
constexpr const char* kAbsurdo = "a folha se expande, por repetições, a um tamanho absurdo";

// A repeat attribute as a count. A missing, non-numeric, zero or negative value counts as 1, and a
// larger one is clipped to maximo, so "3" gives 3, "" gives 1, and "99999" with maximo 16384 gives
// 16384.
long Repeticoes(QStringView t, long maximo) {
    bool ok = false;
    const long v = t.toLong(&ok);
    return !ok || v < 1 ? 1 : std::min(v, maximo);
}

// Abrir leaves the XML reader inside the chosen table:table, and each LerLinha call goes on from
// where the previous one stopped. A non-blank repeated row is read once and handed out again from
// m_repetida.
class LeitorOds final : public LeitorDeLivro {
public:
    // content.xml of the archive, or a flat .fods file (zip null).
    bool Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& caminho, const std::string& folha,
               std::string& erro);

protected:
    bool LerLinha(std::vector<Celula>& celulas, long& numero) override;

private:
    void LerCelulas(std::vector<Celula>& celulas);
    void LerCelula(Celula& c);
    void LerTexto(std::string& texto);
    void VerErro();

    // Declared before m_dispositivo and m_xml, so it is destroyed after both of them.
    std::unique_ptr<ArquivoZip> m_zip;
    std::unique_ptr<QIODevice> m_dispositivo;
    QXmlStreamReader m_xml;
    // m_linha is the number of the last row handed out or passed over as blank. m_repetir is how
    // many more copies of m_repetida are still due.
    long m_linha = 0, m_repetir = 0;
    std::vector<Celula> m_repetida;
    bool m_fim = false;
};

// Acts only once the XML reader has an error. If the device is a zip entry that recorded an error
// of its own, that message is used; otherwise the XML reader's message and line are used.
void LeitorOds::VerErro() {
    if (!m_xml.hasError()) return;
    const auto* zip = dynamic_cast<const DispositivoZip*>(m_dispositivo.get());
    Falhar(zip && !zip->Erro().empty()
               ? zip->Erro()
               : "o conteúdo do arquivo (content.xml) está corrompido (" + Utf8(m_xml.errorString()) + ", linha " +
                     std::to_string(m_xml.lineNumber()) + " do XML)");
}

// Opens content.xml or the flat file, then reads up to the start of the wanted table. An empty
// folha takes the first table, and any other name is matched ignoring case. Tables passed over are
// skipped whole, and their names are gathered for the error message.
bool LeitorOds::Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& caminho, const std::string& folha,
                      std::string& erro) {
    m_zip = std::move(zip);
    if (m_zip) {
        auto entrada = m_zip->AbrirEntrada("content.xml", erro);
        if (!entrada) return false;
        m_dispositivo = std::make_unique<DispositivoZip>(std::move(entrada));
    } else {
        auto arquivo = std::make_unique<QFile>(QString::fromStdString(caminho));
        if (!arquivo->open(QIODevice::ReadOnly)) {
            erro = "não foi possível ler o arquivo";
            return false;
        }
        m_dispositivo = std::move(arquivo);
    }
    m_xml.setDevice(m_dispositivo.get());
    const QString procurada = QString::fromStdString(folha);
    std::vector<std::string> nomes;
    while (!m_xml.atEnd()) {
        if (m_xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Both the local name and the namespace must match, so a "table" element of another
        // namespace is not taken as a sheet.
        if (m_xml.name() != u"table" || m_xml.namespaceUri() != kTabela) continue;
        const QStringView nome = m_xml.attributes().value(kTabelaL1, QLatin1StringView("name"));
        if (folha.empty() || nome.compare(procurada, Qt::CaseInsensitive) == 0) return true;
        nomes.push_back(Utf8(nome));
        m_xml.skipCurrentElement();
    }
    // Reached when the XML ends with no match or the reader failed. A read failure takes
    // precedence over the messages about missing sheets.
    VerErro();
    if (Falhou())
        erro = m_erro;
    else if (nomes.empty())
        erro = "o arquivo não tem nenhuma folha";
    else
        erro = "não há folha chamada \"" + folha + "\"; as folhas são " + ListaDeFolhas(nomes);
    return false;
}

// The text a cell shows: paragraphs joined by line breaks, runs of blanks
// as one (the format's rule; more spaces come as text:s), notes left out.
void LeitorOds::LerTexto(std::string& texto) {
    // Gathered as the reader gives it and made UTF-8 once: a character
    // outside the basic plane comes as two halves.
    QString texto16;
    // profundidade starts at 1 for the table-cell itself, so the loop stops at the cell's own end
    // tag. emParagrafo is nonzero only inside text:p or text:h, so blanks between paragraphs add
    // nothing.
    int profundidade = 1, paragrafos = 0, emParagrafo = 0;
    bool espacoAntes = true;  // blanks that begin a paragraph are no text
    while (profundidade > 0 && !m_xml.atEnd()) {
        switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QStringView nome = m_xml.name();
                // skipCurrentElement consumes these elements' end tags as well, so profundidade is
                // left untouched.
                if (nome == u"annotation" || nome == u"note" || nome == u"frame" || nome == u"ruby-text") {
                    m_xml.skipCurrentElement();
                    break;
                }
                ++profundidade;
                if (nome == u"p" || nome == u"h") {
                    // Only the second and later paragraphs add a line break, so paragraphs "a" and
                    // "b" give "a\nb".
                    if (paragrafos++) texto16 += u'\n';
                    ++emParagrafo;
                    espacoAntes = true;
                } else if (nome == u"s") {
                    bool ok = false;
                    long n = m_xml.attributes()
                                 .value(QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:text:1.0"),
                                        QLatin1StringView("c"))
                                 .toLong(&ok);
                    if (!ok || n < 1) n = 1;
                    n = std::min(n, kMaximoDeEspacos);
                    // n is already clipped to 4096, and the whole text may not pass
                    // kMaximoDaCelula UTF-16 units.
                    if (texto16.size() + n > kMaximoDaCelula) {
                        Falhar(kAbsurdo);
                        return;
                    }
                    texto16 += QString(static_cast<qsizetype>(n), u' ');
                    // Explicit spaces count as text, so a blank that follows in the character data
                    // still adds its single space.
                    espacoAntes = false;
                } else if (nome == u"tab") {
                    texto16 += u'\t';
                    espacoAntes = false;
                } else if (nome == u"line-break") {
                    texto16 += u'\n';
                    espacoAntes = false;
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                --profundidade;
                if ((m_xml.name() == u"p" || m_xml.name() == u"h") && emParagrafo > 0) --emParagrafo;
                break;
            case QXmlStreamReader::Characters:
                if (emParagrafo == 0) break;
                // Each run of blanks becomes one space, with none at the start of a paragraph. "
                // a   b " gives "a b ", with the trailing space kept.
                for (const QChar c : m_xml.text()) {
                    const bool branco = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                    if (branco) {
                        if (!espacoAntes) texto16 += u' ';
                        espacoAntes = true;
                    } else {
                        espacoAntes = false;
                        texto16 += c;
                    }
                }
                break;
            default:
                break;
        }
    }
    texto = Utf8(texto16);
}

// Called at a table-cell's start tag. Every path consumes the cell through its end tag, either
// with skipCurrentElement or with LerTexto. A typed value comes from the office: attributes; when
// it is missing or unreadable, the cell falls back to the text it shows.
void LeitorOds::LerCelula(Celula& c) {
    const QXmlStreamAttributes a = m_xml.attributes();
    const QLatin1StringView kOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QStringView tipo = a.value(kOffice, QLatin1StringView("value-type"));
    double v = 0;
    if (tipo == u"float" || tipo == u"currency" || tipo == u"percentage") {
        if (LerNumero(Utf8(a.value(kOffice, QLatin1StringView("value"))), v)) {
            m_xml.skipCurrentElement();
            PorNumero(c, v, tipo == u"percentage");
            return;
        }
    } else if (tipo == u"date") {
        sys_days dias;
        if (LerDataIso(Utf8(a.value(kOffice, QLatin1StringView("date-value"))), dias)) {
            m_xml.skipCurrentElement();
            // The serial counts days from 1899-12-30, so 1900-01-01 gives 2.
            PorData(c, dias, static_cast<double>((dias - sys_days{1899y / December / 30}).count()));
            return;
        }
    } else if (tipo == u"boolean") {
        const QStringView b = a.value(kOffice, QLatin1StringView("boolean-value"));
        m_xml.skipCurrentElement();
        // Only "true" or "1" is true; any other value, a missing attribute included, is false.
        PorTexto(c, TextoLogico(b == u"true" || b == u"1"));
        return;
    } else if (tipo == u"string" && a.hasAttribute(QString(kOffice), QStringLiteral("string-value"))) {
        const std::string t = Utf8(a.value(kOffice, QLatin1StringView("string-value")));
        m_xml.skipCurrentElement();
        PorTexto(c, t);
        return;
    }
    std::string texto;
    LerTexto(texto);
    PorTexto(c, std::move(texto));
}

// Reads from just after a table-row start tag. Other children are skipped whole and cells are read
// through their end tags, so the first end tag met here is the row's.
void LeitorOds::LerCelulas(std::vector<Celula>& celulas) {
    celulas.clear();
    // Empty cells at the end of a row are never placed, so the row stops at its last non-empty
    // cell.
    long vazias = 0;  // empty cells not yet placed: placed only if something follows
    std::size_t bytes = 0;
    Celula c;
    while (!m_xml.atEnd()) {
        const auto t = m_xml.readNext();
        if (t == QXmlStreamReader::EndElement) return;  // the row's
        if (t != QXmlStreamReader::StartElement) continue;
        const bool coberta = m_xml.name() == u"covered-table-cell";
        if (!coberta && m_xml.name() != u"table-cell") {
            m_xml.skipCurrentElement();
            continue;
        }
        const long repetir =
            Repeticoes(m_xml.attributes().value(kTabelaL1, QLatin1StringView("number-columns-repeated")),
                       static_cast<long>(kMaximoDeColunas));
        c = Celula{};
        // A cell hidden under a merged one shows nothing, whatever it keeps.
        if (coberta)
            m_xml.skipCurrentElement();
        else
            LerCelula(c);
        if (c.tipo == Celula::Tipo::Vazia) {
            vazias = std::min(vazias + repetir, static_cast<long>(kMaximoDeColunas));
            continue;
        }
        // With 2 cells placed, vazias 3 and a cell repeated 4 times: inicio is 5 and fim is 9.
        // resize(5) adds the 3 empty cells and resize(9, c) adds the 4 copies. Columns past
        // kMaximoDeColunas are dropped.
        const std::size_t inicio = std::min(celulas.size() + static_cast<std::size_t>(vazias), kMaximoDeColunas);
        const std::size_t fim = std::min(inicio + static_cast<std::size_t>(repetir), kMaximoDeColunas);
        // Counts each copy's text plus the cell object itself.
        bytes += (c.texto.size() + sizeof(Celula)) * (fim - inicio);
        if (bytes > kMaximoDaLinha) {
            Falhar(kAbsurdo);
            return;
        }
        celulas.resize(inicio);
        celulas.resize(fim, c);
        vazias = 0;
    }
}

// First hands out any pending copies of a repeated row. Otherwise it reads the next table-row of
// the chosen table and stops at that table's end tag.
bool LeitorOds::LerLinha(std::vector<Celula>& celulas, long& numero) {
    if (m_repetir > 0) {
        --m_repetir;
        celulas = m_repetida;
        numero = ++m_linha;
        return true;
    }
    while (!m_fim && !m_xml.atEnd()) {
        const auto token = m_xml.readNext();
        // Stopping at the table's end keeps rows of later sheets out.
        if (token == QXmlStreamReader::EndElement && m_xml.name() == u"table" && m_xml.namespaceUri() == kTabela) break;
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView nome = m_xml.name();
        // Rows may come inside groups and header blocks; nothing else holds rows.
        if (nome == u"table-header-rows" || nome == u"table-rows" || nome == u"table-row-group") continue;
        if (nome != u"table-row") {
            m_xml.skipCurrentElement();
            continue;
        }
        const long repetir =
            Repeticoes(m_xml.attributes().value(kTabelaL1, QLatin1StringView("number-rows-repeated")), kMaximoDeLinhas);
        LerCelulas(celulas);
        bool vazia = true;
        for (const Celula& c : celulas)
            if (c.tipo != Celula::Tipo::Vazia) vazia = false;
        // Checked after the emptiness loop, since LerCelulas may have stopped on a failure with a
        // partial row.
        if (Falhou()) return false;
        if (vazia) {
            // Blank rows only advance the count and are never returned. The count is capped at
            // kMaximoDeLinhas + 1, so a million trailing blank rows cost one element and cannot
            // overflow it.
            m_linha = std::min(m_linha + repetir, kMaximoDeLinhas + 1);
            continue;
        }
        // With m_linha at 1048570 and repetir at 10, the row would end at 1048580, which is past
        // 1048576, so the read fails.
        if (m_linha + repetir > kMaximoDeLinhas) {
            Falhar("a folha passa do limite de linhas de uma planilha");
            return false;
        }
        numero = ++m_linha;
        if (repetir > 1) {
            std::size_t bytes = 0;
            for (const Celula& c : celulas) bytes += c.texto.size() + sizeof(Celula);
            // A 1 KB row repeated 300000 times comes to about 300 MB, which is past the 256 MiB
            // cap, so the read fails.
            if (bytes * static_cast<std::size_t>(repetir) > kMaximoDasRepeticoes) {
                Falhar(kAbsurdo);
                return false;
            }
            // This call returns the first copy. The remaining repetir - 1 copies come from the
            // branch at the top, each numbered in turn.
            m_repetir = repetir - 1;
            m_repetida = celulas;
        }
        // The row may have been cut short by an XML error, so the row is returned only if no error
        // is found.
        VerErro();
        return !Falhou();
    }
    // m_fim stops later calls from reading past the table's end.
    m_fim = true;
    VerErro();
    return false;
}

}  // namespace

// Errors from opening or from the header read are prefixed with the path, unless the message
// already starts with it.
std::unique_ptr<LeitorDePlanilha> AbrirOds(std::unique_ptr<ArquivoZip> zip, const std::string& caminho,
                                           const std::string& folha, std::string& erro) {
    auto leitor = std::make_unique<LeitorOds>();
    if (!leitor->Abrir(std::move(zip), caminho, folha, erro) || !leitor->LerCabecalho(caminho, erro)) {
        if (!erro.starts_with(caminho)) erro = caminho + ": " + erro;
        return nullptr;
    }
    return leitor;
}

}  // namespace crono::planilhas
