/*
 * Opens an input spreadsheet by looking at its first 4096 bytes rather than at its extension, and
 * fits the CSV reader and writer to the generic row interfaces. AbrirPlanilha sends a zip to
 * AbrirXlsx or AbrirOds by the parts it holds, and hands a flat XML spreadsheet to AbrirOds with
 * no zip. It refuses known non-spreadsheet signatures, and any file with a NUL byte, with a
 * message naming the format; everything else is read as CSV. PlanilhaCsv moves each parsed field
 * into a Celula, and SaidaCsv sends every kind of output cell to EscritorCsv as text.
 */
#include "planilhas/Planilha.h"

#include <cstdio>
#include <cstring>

#include "planilhas/Csv.h"
#include "planilhas/Livro.h"
#include "planilhas/Zip.h"

namespace crono::planilhas {

namespace {

// Reader over LeitorCsv. AbrirCsv hands one out only after its Abrir has succeeded.
class PlanilhaCsv final : public LeitorDePlanilha {
public:
    // Not part of the interface: AbrirCsv calls it once, before any row is read.
    bool Abrir(const std::string& caminho, std::string& erro) { return m_csv.Abrir(caminho, erro); }
    const std::vector<std::string>& Cabecalho() const override { return m_csv.Cabecalho(); }
    // The fields are swapped into the cells, not copied, and m_campos is kept between calls.
    // problema is cleared on every row, so an open-quote note from one row does not carry over to
    // the next.
    bool Proximo(std::vector<Celula>& celulas, long& numero, std::string& problema) override {
        bool aspasAbertas = false;
        if (!m_csv.Proximo(m_campos, numero, aspasAbertas)) return false;
        problema.clear();
        if (aspasAbertas) problema = "aspas abertas que não se fecham até o fim do arquivo";
        // Resizing to exactly this row's field count drops any cells left over from a longer
        // previous row.
        celulas.resize(m_campos.size());
        for (std::size_t i = 0; i < m_campos.size(); ++i) {
            Celula& c = celulas[i];
            c.texto.swap(m_campos[i]);
            // A CSV holds no numbers or dates, so a field such as "40%" stays the text "40%". Only
            // an empty field is Vazia.
            c.tipo = c.texto.empty() ? Celula::Tipo::Vazia : Celula::Tipo::Texto;
        }
        return true;
    }
    bool Falhou() const override { return m_csv.Falhou(); }
    char Separador() const override { return m_csv.Separador(); }

private:
    LeitorCsv m_csv;
    std::vector<std::string> m_campos;
};

// Cells from the input, and error messages (which may echo the input), go to
// EscritorCsv::CampoDeFora. Texts and dates the program made go to CampoNosso.
class SaidaCsv final : public EscritorDeTabela {
public:
    SaidaCsv(char separador, std::function<void(std::string_view)> destino)
        : m_csv(separador, std::move(destino)) {}
    void CampoDeFora(const Celula& c) override { m_csv.CampoDeFora(c.texto); }
    void CampoNosso(std::string_view texto) override { m_csv.CampoNosso(texto); }
    // The date value is not used: the CSV writes the text the caller formatted, which for an
    // absent date is whatever texto holds.
    void CampoData(const std::optional<std::chrono::year_month_day>&, std::string_view texto) override {
        m_csv.CampoNosso(texto);
    }
    // The error echoes what was read.
    void CampoErro(std::string_view texto) override { m_csv.CampoDeFora(texto); }
    void FimDoRegistro() override { m_csv.FimDoRegistro(); }
    // Descarregar hands destino whatever is still buffered. No failure can be reported here,
    // because destino returns nothing.
    bool Concluir(std::string&) override {
        m_csv.Descarregar();
        return true;
    }

private:
    EscritorCsv m_csv;
};

}  // namespace

// A reader that fails to open is discarded here, so a caller never holds a half-open one. erro
// keeps the message LeitorCsv::Abrir set.
std::unique_ptr<LeitorDePlanilha> AbrirCsv(const std::string& caminho, std::string& erro) {
    auto leitor = std::make_unique<PlanilhaCsv>();
    if (!leitor->Abrir(caminho, erro)) return nullptr;
    return leitor;
}

namespace {

// A file shorter than the signature yields a shorter substr, which never matches, and no
// comparison reads past the bytes actually read.
bool Comeca(std::string_view inicio, std::string_view magica) {
    return inicio.substr(0, magica.size()) == magica;
}

std::string Recusa(const std::string& caminho, const std::string& oQueE) {
    return caminho + " é " + oQueE + ", que o programa não lê; salve a planilha como .xlsx, .ods ou CSV";
}

// What a zip that is no workbook holds, by the parts its kind always has.
std::string OQueHaNoZip(ArquivoZip& zip) {
    // The mimetype entry is checked first, with its read capped at 256 bytes, then the marker
    // parts in order. A zip with none of them gets the generic archive message.
    std::string tipo, erro;
    // A failed read of mimetype only writes the local erro and falls through to the part checks.
    if (zip.Tem("mimetype") && zip.LerInteira("mimetype", 256, tipo, erro)) {
        if (tipo.starts_with("application/vnd.oasis.opendocument.text")) return "um documento de texto (.odt)";
        if (tipo.starts_with("application/vnd.oasis.opendocument.presentation")) return "uma apresentação (.odp)";
        if (tipo.starts_with("application/vnd.oasis.opendocument"))
            return "um documento OpenDocument que não é planilha";
    }
    if (zip.Tem("xl/workbook.bin")) return "uma pasta de trabalho binária do Excel (.xlsb)";
    if (zip.Tem("word/document.xml")) return "um documento do Word (.docx)";
    if (zip.Tem("ppt/presentation.xml")) return "uma apresentação do PowerPoint (.pptx)";
    return "um arquivo compactado (.zip) sem planilha que o programa conheça";
}

}  // namespace

// The order of the checks matters: zip, then the old compound format, then the table of known
// signatures, then XML, then the NUL test. A file is taken as CSV only after every binary
// signature has been ruled out.
std::unique_ptr<LeitorDePlanilha> AbrirPlanilha(const std::string& caminho, const std::string& folha,
                                                std::string& erro) {
    // The kind of file by its first bytes: a workbook renamed .csv, or a
    // CSV named .xlsx, is still read for what it is.
    char bytes[4096];
    std::size_t n = 0;
    // A file that cannot be opened leaves n at 0, matches nothing and reaches AbrirCsv, whose own
    // open then fails with its message.
    if (std::FILE* f = std::fopen(caminho.c_str(), "rb")) {
        n = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }
    const std::string_view inicio(bytes, n);
    // The workbook kind comes from the parts inside the zip. xl/workbook.xml means xlsx, and a
    // mimetype naming an OpenDocument spreadsheet means ods; anything else is described by
    // OQueHaNoZip.
    if (Comeca(inicio, "PK\x03\x04") || Comeca(inicio, "PK\x05\x06")) {
        auto zip = std::make_unique<ArquivoZip>();
        if (!zip->Abrir(caminho, erro)) {
            erro = caminho + " parece uma planilha .xlsx ou .ods, mas não pode ser aberto: " + erro;
            return nullptr;
        }
        // Ownership of the open zip passes to the workbook reader, which streams its sheet from
        // it.
        if (zip->Tem("xl/workbook.xml")) return AbrirXlsx(std::move(zip), caminho, folha, erro);
        std::string tipo;
        // A failed mimetype read may leave a message in erro, but the refusal that follows
        // overwrites it.
        if (zip->Tem("mimetype") && zip->LerInteira("mimetype", 256, tipo, erro) &&
            tipo.starts_with("application/vnd.oasis.opendocument.spreadsheet"))
            return AbrirOds(std::move(zip), caminho, folha, erro);
        erro = Recusa(caminho, OQueHaNoZip(*zip));
        return nullptr;
    }
    if (Comeca(inicio, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // The format of the old .xls; also of any Office file under a password.
        erro = caminho +
               " é uma planilha do Excel 97-2003 (.xls), que o programa não lê; salve-a como .xlsx, .ods ou CSV "
               "(um arquivo do Office protegido por senha também é guardado assim: salve-o sem a senha)";
        return nullptr;
    }
    struct Magica {
        std::string_view bytes;
        const char* oQueE;
    };
    // Each signature is compared only against the start of the file, in table order, and the first
    // match wins. Both UTF-16 entries give the same message.
    static constexpr Magica kConhecidos[] = {
        {"%PDF", "um documento PDF"},
        {"\x89PNG", "uma imagem PNG"},
        {"\xFF\xD8\xFF", "uma imagem JPEG"},
        {"GIF8", "uma imagem GIF"},
        {"{\\rtf", "um documento RTF"},
        {"\x1F\x8B", "um arquivo compactado (.gz)"},
        {"Rar!", "um arquivo compactado (.rar)"},
        {"7z\xBC\xAF", "um arquivo compactado (.7z)"},
        {"\xFF\xFE", "um texto em UTF-16"},
        {"\xFE\xFF", "um texto em UTF-16"},
    };
    for (const Magica& m : kConhecidos)
        if (Comeca(inicio, m.bytes)) {
            erro = Recusa(caminho, m.oQueE);
            return nullptr;
        }
    // The XML forms of the workbooks: the flat one LibreOffice saves is read,
    // the one of Excel 2003 is named.
    if (Comeca(inicio, "<?xml") || Comeca(inicio, "\xEF\xBB\xBF<?xml")) {
        // Only the first 4096 bytes are searched, so a marker must appear within them. A flat
        // OpenDocument file is read with no zip. An XML file that matches neither marker goes on
        // to the NUL test and then to CSV.
        if (inicio.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos)
            return AbrirOds(nullptr, caminho, folha, erro);
        if (inicio.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string_view::npos) {
            erro = Recusa(caminho, "uma planilha XML do Excel 2003");
            return nullptr;
        }
    }
    // No text of a spreadsheet holds a NUL byte.
    if (std::memchr(bytes, 0, n)) {
        erro = Recusa(caminho, "um arquivo binário, não um texto");
        return nullptr;
    }
    // Whatever is left, with any extension, is read as CSV.
    return AbrirCsv(caminho, erro);
}

std::unique_ptr<EscritorDeTabela> CriarEscritorCsv(char separador, std::function<void(std::string_view)> destino) {
    return std::make_unique<SaidaCsv>(separador, std::move(destino));
}

}  // namespace crono::planilhas
