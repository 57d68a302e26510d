// libFuzzer target for the spreadsheet readers: any bytes as a file, or as
// the sheet of an .xlsx or the content of an .ods put in a valid archive, so
// that the mutations reach the XML and not only the zip's checksums.
// Nothing may crash or hang; rows come numbered upwards with a bounded
// number of cells, and every cell is what its kind says.
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "planilhas/Planilha.h"
#include "core/calendario.h"

using namespace crono::planilhas;

namespace {

// The fixed parts around a fuzzed sheet: one workbook with a single sheet.
const std::string kLivro =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><workbookPr/><sheets>"
    "<sheet name=\"Plan1\" sheetId=\"1\"/></sheets></workbook>";
// Styles 0 to 4 point to formats 0, 14, 9, 164 and 10. That makes s="1" and s="3" date styles and
// s="2" and s="4" the built-in percentage styles, so the fuzzer reaches dates and percentages by
// index alone.
const std::string kEstilos =
    "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts><cellXfs><xf numFmtId=\"0\"/>"
    "<xf numFmtId=\"14\"/><xf numFmtId=\"9\"/><xf numFmtId=\"164\"/><xf numFmtId=\"10\"/></cellXfs></styleSheet>";
// Shared string 1 is split into two rich-text runs, so that a sheet citing it reaches the joining
// of runs.
const std::string kTextos = "<sst><si><t>nome</t></si><si><r><t>pe</t></r><r><t>na</t></r></si></sst>";

// The sources borrow the buffers (freep 0), and libzip reads them at zip_close, so each part must
// live until then. After a failure the source not yet added is freed, the archive is dropped, and
// false is returned.
bool Zip(const std::string& caminho, const std::vector<std::pair<std::string, std::string_view>>& partes) {
    int codigo = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) return false;
    for (const auto& [nome, conteudo] : partes) {
        zip_source_t* f = zip_source_buffer(z, conteudo.data(), conteudo.size(), 0);
        const zip_int64_t i = f ? zip_file_add(z, nome.c_str(), f, 0) : -1;
        if (i < 0) {
            if (f) zip_source_free(f);
            zip_discard(z);
            return false;
        }
        // Stored uncompressed, so the fuzzed bytes lie in the archive as they are.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0;
}

void Conferir(bool condicao) {
    if (!condicao) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    // One file per process, so that parallel jobs do not write over each other's input.
    static const std::string caminho = "/tmp/fuzz_planilhas_" + std::to_string(getpid());
    const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
    bool escrito = false;
    // "PK" begins a zip, so the bytes already are an archive and are written raw.
    if (bytes.starts_with("PK")) {
        // A whole archive, as it came.
    } else if (bytes.find("sheetData") != std::string_view::npos) {
        escrito = Zip(caminho, {{"xl/workbook.xml", kLivro},
                                {"xl/styles.xml", kEstilos},
                                {"xl/sharedStrings.xml", kTextos},
                                {"xl/worksheets/sheet1.xml", bytes}});
    } else if (bytes.find("table:table") != std::string_view::npos) {
        escrito =
            Zip(caminho, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", bytes}});
    }
    // Also reached when building the archive failed.
    if (!escrito) {
        std::FILE* f = std::fopen(caminho.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(dados, 1, tamanho, f);
        std::fclose(f);
    }

    std::string erro;
    auto leitor = AbrirPlanilha(caminho, "", erro);
    if (!leitor) {
        // A spreadsheet refused must come with its reason.
        Conferir(!erro.empty());
        return 0;
    }
    Conferir(leitor->Cabecalho().size() <= 16384);
    std::vector<Celula> celulas;
    long numero = 0, anterior = 0;
    std::string problema;
    while (leitor->Proximo(celulas, numero, problema)) {
        // Row numbers rise strictly from above 0, up to 16 times 1048576.
        Conferir(numero > anterior && numero <= 1048576 * 16L);
        Conferir(celulas.size() <= 16384);
        anterior = numero;
        for (const Celula& c : celulas) {
            switch (c.tipo) {
                case Celula::Tipo::Vazia:
                    Conferir(c.texto.empty());
                    break;
                case Celula::Tipo::Texto:
                    Conferir(!c.texto.empty());
                    break;
                case Celula::Tipo::Numero:
                    // A number has text ending in '%' exactly when it is a percentage, and it has
                    // no exponent.
                    Conferir(!c.texto.empty() && (c.texto.back() == '%') == c.porcentagem &&
                             c.texto.find_first_of("eE") == std::string::npos);
                    break;
                case Celula::Tipo::Data:
                    // A date is shown the way the program writes it, TextoData with '/'.
                    Conferir(c.data.ok() && c.data.year() >= std::chrono::year{1} &&
                             c.data.year() <= std::chrono::year{9999} && c.texto == crono::TextoData(c.data, '/'));
                    break;
            }
        }
    }
    return 0;
}
