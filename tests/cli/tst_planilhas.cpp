// The workbooks the batch reads and writes: .xlsx and .ods read cell by cell
// with their types, the files that are no spreadsheet refused by name, and
// the .xlsx output read back.
//
// roster_libreoffice.fods is written by hand; the .xlsx and the .ods beside
// it are that file converted by LibreOffice Calc 7.4:
//   soffice -env:UserInstallation=file:///tmp/lo-profile --headless --convert-to xlsx roster_libreoffice.fods
//   soffice -env:UserInstallation=file:///tmp/lo-profile --headless --convert-to ods roster_libreoffice.fods
#include <xlsxwriter.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "planilhas/Planilha.h"
#include "planilhas/Zip.h"
#include "core/calendario.h"
#include "zip_de_teste.h"

using namespace crono::planilhas;
using namespace std::chrono;

namespace {

const QString kPasta = QStringLiteral(PASTA_TESTE);

// A cell as one short text: its kind, then what the readers of terms and
// dates take. T: text, N: number, P: percentage, D: date.
QString Descrever(const Celula& c) {
    const QString t = QString::fromStdString(c.texto);
    switch (c.tipo) {
        case Celula::Tipo::Vazia:
            // An empty cell normally carries no text; one that arrives with text is shown as
            // "vazia com texto ..." so that a comparison fails visibly instead of matching an
            // empty field.
            return c.texto.empty() ? QString() : "vazia com texto " + t;
        case Celula::Tipo::Texto:
            return "T:" + t;
        case Celula::Tipo::Numero:
            // Numbers and percentages both carry the reader's own text, and only the prefix tells
            // them apart: 0.4 in a percent style reads "P:40%", while a plain 30 reads "N:30".
            return (c.porcentagem ? "P:" : "N:") + t;
        case Celula::Tipo::Data:
            // The text of a date is the date itself.
            if (c.texto != crono::TextoData(c.data, '/')) return "data " + t + " com outro valor";
            // A date whose text and value agree is shown by its text alone, so an expected
            // "D:01/01/2001" checks both at once.
            return "D:" + t;
    }
    // Reached only if tipo holds a value outside the four listed, and then the field is empty.
    return {};
}

// The result of one reading. The opening error is filled alone when the file cannot be opened.
// Otherwise it holds the header joined by ";", each row as "numero: fields", and whether the
// reader stopped part-way, with the reason.
struct Lida {
    QString erro, cabecalho;
    QStringList linhas;  // "numero: célula | célula ..."
    bool falhou = false;
    QString motivo;  // of the failure part-way
};

// Opens the file through AbrirPlanilha, where an empty folha means the default sheet, then pulls
// rows until Proximo returns false. Falhou and Erro are read only after the loop, because they say
// why the loop ended.
Lida Ler(const QString& caminho, const QString& folha = {}) {
    Lida r;
    std::string erro;
    auto leitor = AbrirPlanilha(caminho.toStdString(), folha.toStdString(), erro);
    if (!leitor) {
        r.erro = QString::fromStdString(erro);
        return r;
    }
    QStringList nomes;
    // An empty header cell still takes its slot, so a header whose first column is blank reads
    // ";pena".
    for (const std::string& n : leitor->Cabecalho()) nomes << QString::fromStdString(n);
    r.cabecalho = nomes.join(";");
    std::vector<Celula> celulas;
    long numero = 0;
    std::string problema;
    // Each call refills celulas with one row and numero with that row's number in the sheet, so a
    // blank row between data rows still appears, as "3: ".
    while (leitor->Proximo(celulas, numero, problema)) {
        QStringList t;
        for (const Celula& c : celulas) t << Descrever(c);
        // For example, row 2 of the roster becomes "2: T:João da Silva | ... | P:40%", and a row
        // with no cells becomes "3: ".
        r.linhas << QString::number(numero) + ": " + t.join(" | ");
        // Collecting stops past 100000 rows, so a reader that never ends cannot exhaust the test's
        // memory; the comparison then fails on the list it has.
        if (r.linhas.size() > 100000) break;
    }
    r.falhou = leitor->Falhou();
    r.motivo = QString::fromStdString(leitor->Erro());
    return r;
}

// True only when the file opens and every byte is written. Any file already at that path is
// overwritten.
bool Gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The rows of the roster in the fixtures, as every reader must give them.
const QStringList kRoster = {
    "2: T:João da Silva | T:0001234-56.2020.8.26.0050 | T:8a5m20d | D:01/01/2001 | N:30 | P:40%",
    "3: ",
    "4: T:Maria Conceição | T:0007654-32.2019.8.26.0100 | T:12a | D:15/03/2019 | N:15 | T:2/5",
    "5: T:Antônia Araújo | T:0000001-00.2021.8.26.0001 | T:6a8m | D:29/02/2020 | N:0 | P:16%",
    "6:  | T:0000002-00.2021.8.26.0001 | T:1a | T:31/12/2021 |  | T:1/6",
};

// A minimal .xlsx: workbook, styles and one sheet, as a writer may leave
// them (no relationships: the parts are where every writer puts them).
teste::Partes Xlsx(const std::string& folha, const std::string& estilos = "", bool base1904 = false,
                   const std::string& textos = "") {
    // The workbook comes first and the sheet second. The tests replace partes[1].second to put in
    // a sheet of their own, and bomba drops the last part, so this order must hold.
    teste::Partes p = {
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
             std::string(base1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") +
             "<sheets><sheet name=\"Plan1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
             folha + "</sheetData></worksheet>"},
    };
    // Styles and shared strings are added only when given, so Xlsx("") yields exactly the two
    // parts above.
    if (!estilos.empty()) p.push_back({"xl/styles.xml", estilos});
    if (!textos.empty()) p.push_back({"xl/sharedStrings.xml", textos});
    return p;
}

// An OpenDocument package holding the mimetype part and a content.xml with a single table named
// Folha1 around the given rows. Another mimetype lets the refusals build a text document with the
// same layout.
teste::Partes Ods(const std::string& linhas,
                  const std::string& mimetype = "application/vnd.oasis.opendocument.spreadsheet") {
    return {
        {"mimetype", mimetype},
        {"content.xml",
         "<?xml version=\"1.0\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
         "<table:table table:name=\"Folha1\">" +
             linhas + "</table:table></office:spreadsheet></office:body></office:document-content>"},
    };
}

// Builds a Celula as an input sheet would give it, so the writer can be fed fields of every kind
// without reading a file.
Celula Fora(Celula::Tipo tipo, const std::string& texto, double numero = 0, bool porcentagem = false,
            year_month_day data = {}) {
    Celula c;
    c.tipo = tipo;
    c.texto = texto;
    c.numero = numero;
    c.porcentagem = porcentagem;
    c.data = data;
    return c;
}

// A small result as the batch writes it: the header, a row computed, a row
// with an error, a date the format cannot hold.
void EscreverResultado(EscritorDeTabela& e) {
    // The header row: three fields copied from the input, then the two the batch adds, termino and
    // erro, for five columns in all.
    for (const char* n : {"nome", "inicio", "fracao"}) e.CampoDeFora(Fora(Celula::Tipo::Texto, n));
    e.CampoNosso("termino");
    e.CampoNosso("erro");
    e.FimDoRegistro();
    // A text starting with "=" must stay text in the output and never become a formula;
    // escritor_xlsx checks that the sheet holds no <f>.
    e.CampoDeFora(Fora(Celula::Tipo::Texto, "=1+1 João"));
    // The serial 36892 goes with 01/01/2001, and the read-back expects the cell as D:01/01/2001.
    e.CampoDeFora(Fora(Celula::Tipo::Data, "01/01/2001", 36892, false, 2001y / 1 / 1));
    e.CampoDeFora(Fora(Celula::Tipo::Numero, "40%", 0.4, true));
    e.CampoData(2009y / June / 20, "20/06/2009");
    // A computed row has an empty error, so its error cell reads back as nothing.
    e.CampoErro("");
    e.FimDoRegistro();
    e.CampoDeFora(Fora(Celula::Tipo::Texto, "-3"));
    e.CampoDeFora(Fora(Celula::Tipo::Vazia, ""));
    e.CampoDeFora(Fora(Celula::Tipo::Numero, "12.5%", 0.125, true));
    // A failed row has no end date, so its termino cell reads back empty, between P:12.5% and the
    // error text.
    e.CampoData(std::nullopt, "");
    e.CampoErro("\"8x\" não é um tempo; escreva por exemplo 8a5m20d");
    e.FimDoRegistro();
    // This row writes four fields for five columns, so the read-back row "4: N:30 |  |  |
    // T:31/12/1899" has no error field.
    e.CampoDeFora(Fora(Celula::Tipo::Numero, "30", 30));
    e.CampoNosso("");
    e.CampoNosso("");
    // Serial 1 is 01/01/1900 (see xlsx_celulas_data), so 31/12/1899 has no serial the format can
    // hold. It must be written as text and reads back as T:31/12/1899.
    e.CampoData(1899y / December / 31, "31/12/1899");
    e.FimDoRegistro();
}

// Hidden files are listed too, so a temporary file left beside the output, hidden or not, makes
// the list differ from the single expected name.
QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace

// Registers teste::Partes with Qt's meta-type system so it can be a data column in xml_data.
Q_DECLARE_METATYPE(teste::Partes)

class TestePlanilhas : public QObject {
    Q_OBJECT

private slots:
    // The same roster saved by LibreOffice as .xlsx, .ods and flat .fods:
    // a date cell (in two display formats), a formula, a percentage, a
    // merged cell, a blank row between rows.
    void roster_data() {
        QTest::addColumn<QString>("arquivo");
        // Each row runs roster() once, with that file from the fixture folder.
        QTest::newRow("xlsx") << "roster_libreoffice.xlsx";
        QTest::newRow("ods") << "roster_libreoffice.ods";
        QTest::newRow("fods") << "roster_libreoffice.fods";
    }
    void roster() {
        QFETCH(QString, arquivo);
        const Lida r = Ler(kPasta + "/" + arquivo);
        QCOMPARE(r.erro, QString());
        // The header cells joined by ";" are the six column names of the roster, the same in all
        // three formats.
        QCOMPARE(r.cabecalho, "nome;processo;pena;inicio;remidos;fracao");
        QCOMPARE(r.linhas, kRoster);
        QVERIFY(!r.falhou);
        // The sheet by its name, in any case.
        QCOMPARE(Ler(kPasta + "/" + arquivo, "PRESOS").linhas, kRoster);
        // A sheet that does not exist is an opening error that names the file and lists the sheets
        // there are; here there is only Presos.
        QCOMPARE(Ler(kPasta + "/" + arquivo, "Soltos").erro,
                 kPasta + "/" + arquivo + ": não há folha chamada \"Soltos\"; as folhas são \"Presos\"");
    }

    // A file's kind comes from its content: a workbook named .csv is read
    // as a workbook.
    void tipo_pelo_conteudo() {
        QTemporaryDir pasta;
        // The name says CSV but the bytes are the .xlsx fixture, and the reading must still give
        // the roster.
        const QString copia = pasta.filePath("presos.csv");
        QVERIFY(QFile::copy(kPasta + "/roster_libreoffice.xlsx", copia));
        QCOMPARE(Ler(copia).linhas, kRoster);
        // And a CSV named .xlsx is a CSV.
        const QString csv = pasta.filePath("presos.xlsx");
        // Semicolons and CRLF line ends; "nome;pena" is the header, and the one data row is
        // numbered 2.
        QVERIFY(Gravar(csv, "nome;pena\r\nAna;8a\r\n"));
        QCOMPARE(Ler(csv).linhas, QStringList{"2: T:Ana | T:8a"});
    }

    // An .xlsx written by libxlsxwriter, not by LibreOffice: inline strings
    // (its constant-memory mode), custom formats, cached formula results.
    void xlsx_de_outro_programa() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("outro.xlsx");
        lxw_workbook_options opcoes{};
        // Constant-memory mode writes its strings inline in the sheet instead of in a
        // shared-strings part, and the reader must handle that form.
        opcoes.constant_memory = LXW_TRUE;
        lxw_workbook* livro = workbook_new_opt(caminho.toUtf8().constData(), &opcoes);
        lxw_worksheet* folha = workbook_add_worksheet(livro, "Casos");
        // Each call adds a new format to the workbook that holds only the given number-format
        // code.
        auto formato = [&](const char* codigo) {
            lxw_format* f = workbook_add_format(livro);
            format_set_num_format(f, codigo);
            return f;
        };
        const char* cabecalho[] = {"nome", "pena", "inicio", "remidos", "fracao", "obs"};
        // libxlsxwriter counts rows and columns from zero, so its row 0 is the header and its row
        // 1 is the reader's row 2.
        for (int c = 0; c < 6; ++c) worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), cabecalho[c], nullptr);
        lxw_datetime inicio{2001, 1, 1, 0, 0, 0};
        worksheet_write_string(folha, 1, 0, "Zé Ninguém", nullptr);
        worksheet_write_string(folha, 1, 1, "8a", nullptr);
        // A long date format with a locale prefix and quoted words; the reader still takes the
        // cell as a date, D:01/01/2001.
        worksheet_write_datetime(folha, 1, 2, &inicio, formato("[$-416]d \"de\" mmmm \"de\" yyyy;@"));
        // A formula with a cached result of 30. The reader takes the cached value, giving N:30,
        // and never evaluates the formula.
        worksheet_write_formula_num(folha, 1, 3, "=10*3", nullptr, 30);
        worksheet_write_number(folha, 1, 4, 0.125, formato("0.0%"));
        // The cached text result of a formula is read as plain text, T:ab.
        worksheet_write_formula_str(folha, 1, 5, "=\"a\"&\"b\"", nullptr, "ab");
        // Not dates: minutes, quoted letters, a colour in brackets.
        worksheet_write_number(folha, 3, 0, 0.5, formato("[h]:mm"));
        worksheet_write_number(folha, 3, 1, 7, formato("\"dia\" 0"));
        worksheet_write_number(folha, 3, 2, -2.5, formato("[Red]0.00"));
        // This one is a date: 45000 in a date-and-time format reads D:15/03/2023, with the time of
        // day dropped.
        worksheet_write_number(folha, 3, 3, 45000, formato("yyyy-mm-dd hh:mm"));
        // A boolean is read as the word the reader uses, T:VERDADEIRO, not as a number.
        worksheet_write_boolean(folha, 3, 4, 1, nullptr);
        // Column 7 with nothing in columns 5 and 6 gives two empty fields before T:longe; row 2,
        // left unwritten, gives "3: ".
        worksheet_write_string(folha, 3, 7, "longe", nullptr);
        // Nothing is on disk until the workbook is closed, and the reading below depends on that.
        QCOMPARE(workbook_close(livro), LXW_NO_ERROR);

        const Lida r = Ler(caminho);
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.cabecalho, "nome;pena;inicio;remidos;fracao;obs");
        QCOMPARE(r.linhas, (QStringList{"2: T:Zé Ninguém | T:8a | D:01/01/2001 | N:30 | P:12.5% | T:ab", "3: ",
                                        "4: N:0.5 | N:7 | N:-2.5 | D:15/03/2023 | T:VERDADEIRO |  |  | T:longe"}));
    }

    // Serial numbers of both date systems, the styles that make a number a
    // date or a percentage, and the kinds of cell, in a workbook made by hand.
    void xlsx_celulas_data() {
        QTest::addColumn<bool>("base1904");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QStringList>("linhas");
        // Row 1 is a single inline string "a" in every data set, so data starts at row 2. In the
        // 1900 set, serials 1 and 59 are 01/01/1900 and 28/02/1900. The 60 of a 29/02/1900 that
        // never existed, and the 0 before day 1, stay as their text. 61 is 01/03/1900, a negative
        // serial is a number, .75 of a day is dropped, and 2958465 is the last day accepted.
        const QString cab = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>";
        // s="1" is numFmt 14 (a date); s="2" is 9 (a percentage); s="3" a
        // custom date code; s="4" a custom code with % in quotes only.
        QTest::newRow("1900: antes e depois do 29/02/1900 que não existiu")
            << false
            << cab +
                   "<row r=\"2\"><c s=\"1\"><v>1</v></c><c s=\"1\"><v>59</v></c><c s=\"1\"><v>60</v></c>"
                   "<c s=\"1\"><v>61</v></c><c s=\"1\"><v>0</v></c><c s=\"1\"><v>-3</v></c></row>"
                   "<row r=\"3\"><c s=\"1\"><v>36892.75</v></c><c s=\"1\"><v>2958465</v></c>"
                   "<c s=\"1\"><v>2958466</v></c><c s=\"3\"><v>44000</v></c></row>"
            << QStringList{"2: D:01/01/1900 | D:28/02/1900 | T:29/02/1900 | D:01/03/1900 | T:00/01/1900 | N:-3",
                           "3: D:01/01/2001 | D:31/12/9999 | N:2958466 | D:18/06/2020"};
        // In the 1904 system 0 is 01/01/1904 and 35430 is 01/01/2001, which is 1462 days before
        // the 1900 system's 36892. 60 is 01/03/1904, because 1904 really has a 29 February and
        // this system has no invented day.
        QTest::newRow("1904")
            << true
            << cab + "<row r=\"2\"><c s=\"1\"><v>0</v></c><c s=\"1\"><v>35430</v></c><c s=\"3\"><v>60</v></c></row>"
            << QStringList{"2: D:01/01/1904 | D:01/01/2001 | D:01/03/1904"};
        // Style 2 (format 9) turns 0.4 and 0.07 into P:40% and P:7%. Style 4 quotes its % sign, so
        // 0.5 stays N:0.5. An exponent and trailing zeros are normalised (1E-3 is N:0.001, 2.50 is
        // N:2.5), and a value that is no number stays text.
        QTest::newRow("porcentagens e números")
            << false
            << cab +
                   "<row r=\"2\"><c s=\"2\"><v>0.4</v></c><c s=\"2\"><v>0.07</v></c><c s=\"4\"><v>0.5</v></c>"
                   "<c><v>1E-3</v></c><c><v>123456789012</v></c><c><v>2.50</v></c><c><v>abc</v></c></row>"
            << QStringList{"2: P:40% | P:7% | N:0.5 | N:0.001 | N:123456789012 | N:2.5 | T:abc"};
        // t="s" indexes the shared strings below: 1 is the entry written in two runs, read joined,
        // and 0 is the plain one. A boolean 0 reads FALSO, and an error value and a formula's
        // cached string read as text. Inline runs are joined with their preserved trailing space,
        // and the phonetic rPh text is left out. Index 99, past the two shared strings, adds
        // nothing to the row.
        QTest::newRow("tipos de célula")
            << false
            << cab +
                   "<row r=\"2\"><c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c><c t=\"b\"><v>0</v></c>"
                   "<c t=\"e\"><v>#DIV/0!</v></c><c t=\"str\"><f>A1</f><v>dito</v></c>"
                   "<c t=\"inlineStr\"><is><r><t>Con</t></r><r><t xml:space=\"preserve\">ceição </t></r>"
                   "<rPh><t>x</t></rPh></is></c><c t=\"s\"><v>99</v></c></row>"
            << QStringList{"2: T:Maria da Penha | T:São Paulo | T:FALSO | T:#DIV/0! | T:dito | T:Conceição "};
        // Dates written as text of the ISO form: a day the calendar lacks
        // stays text, as in .ods, never a date of the next month.
        QTest::newRow("datas ISO")
            << false
            << cab + "<row r=\"2\"><c t=\"d\"><v>2021-02-28</v></c><c t=\"d\"><v>2021-02-30</v></c>"
                     "<c t=\"d\"><v>2021-13-01</v></c></row>"
            << QStringList{"2: D:28/02/2021 | T:2021-02-30 | T:2021-13-01"};
        // C4 and E4 land by their references, and the unreferenced cell after them takes F. A row
        // without r is row 5, and B5 before A5 still lands by reference. A styled empty cell
        // leaves row 9 empty, and XFE, past XFD, the last column, leaves row 10 empty. Rows absent
        // from the XML (2, 3, 6–8, 11) come out empty.
        QTest::newRow("referências com lacunas, linhas que faltam")
            << false
            << cab +
                   "<row r=\"4\"><c r=\"C4\"><v>3</v></c><c r=\"E4\"><v>5</v></c><c><v>6</v></c></row>"
                   "<row><c r=\"B5\"><v>2</v></c><c r=\"A5\"><v>1</v></c></row>"
                   "<row r=\"9\"><c r=\"A9\" s=\"2\"/></row><row r=\"10\"><c r=\"XFE10\"><v>1</v></c></row>"
                   "<row r=\"12\"><c r=\"A12\"><v>12</v></c></row>"
            << QStringList{"2: ",
                           "3: ",
                           "4:  |  | N:3 |  | N:5 | N:6",
                           "5:  | N:2 | N:1",
                           "6: ",
                           "7: ",
                           "8: ",
                           "9: ",
                           "10: ",
                           "11: ",
                           "12: N:12"};
    }
    void xlsx_celulas() {
        QFETCH(bool, base1904);
        QFETCH(QString, folha);
        QFETCH(QStringList, linhas);
        // cellStyleXfs holds a single xf with the date format 14 before cellXfs. Since cells
        // without s and with s="0" read as numbers, s must count within cellXfs only. Custom
        // format 164 is a date; 165 has its % only inside quotes.
        const std::string estilos =
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"2\">"
            "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/><numFmt numFmtId=\"165\" "
            "formatCode=\"0.0&quot;%&quot;\"/></numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
            "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"9\"/><xf numFmtId=\"164\"/>"
            "<xf numFmtId=\"165\"/></cellXfs></styleSheet>";
        // Two shared strings: index 0 in one piece, index 1 split in two runs that read joined as
        // "Maria da Penha".
        const std::string textos =
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>São Paulo</t></si>"
            "<si><r><t>Maria </t></r><r><t>da Penha</t></r></si></sst>";
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("feito.xlsx").toStdString();
        // The parts go into a real archive on disk, the same path a file from any spreadsheet
        // takes through the reader.
        QVERIFY(teste::CriarZip(caminho, Xlsx(folha.toStdString(), estilos, base1904, textos)));
        const Lida r = Ler(QString::fromStdString(caminho));
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.linhas, linhas);
        QVERIFY(!r.falhou);
    }

    // The .ods cell: paragraphs, spaces, repeats (bounded), notes, and the
    // value types.
    void ods_celulas_data() {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QStringList>("esperado");
        const QString cab =
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>a</text:p>"
            "</table:table-cell></table:table-row>";
        // <text:s c="3"> gives three spaces and <text:tab> a tab. Paragraphs join with a newline,
        // whitespace runs in the XML collapse to one space with the leading ones dropped, and
        // <text:line-break> gives a newline. The annotation's text is never read, and
        // office:string-value wins over the text shown in the cell.
        QTest::newRow("texto")
            << cab +
                   "<table:table-row><table:table-cell><text:p>Zé<text:s text:c=\"3\"/>da<text:tab/>Silva</text:p>"
                   "<text:p>  segunda\n   linha <text:span>com</text:span> <text:line-break/>quebra</text:p>"
                   "<office:annotation><text:p>nota que não aparece</text:p></office:annotation></table:table-cell>"
                   "<table:table-cell office:value-type=\"string\" office:string-value=\"do atributo\">"
                   "<text:p>mostrado</text:p></table:table-cell></table:table-row>"
            << QStringList{"2: T:Zé   da\tSilva\nsegunda linha com \nquebra | T:do atributo"};
        // Characters of four UTF-8 bytes each must pass through unchanged, inside a paragraph.
        QTest::newRow("fora do plano básico")
            << cab +
                   "<table:table-row><table:table-cell><text:p>\xF0\x9D\x93\x90na \xF0\x9F\x98\x80</text:p>"
                   "</table:table-cell></table:table-row>"
            << QStringList{"2: T:\xF0\x9D\x93\x90na \xF0\x9F\x98\x80"};
        // Values come from the office attributes, not from the shown text. The float gives N:30,
        // not "30,00", and the percentage gives P:12.5%, though the cell shows 13%. A date-time
        // keeps only its date. A boolean, a time and an impossible date keep the text shown.
        QTest::newRow("tipos de valor")
            << cab +
                   "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"30\">"
                   "<text:p>30,00</text:p></table:table-cell><table:table-cell office:value-type=\"currency\" "
                   "office:value=\"1234.5\"><text:p>R$ 1.234,50</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"percentage\" office:value=\"0.125\"><text:p>13%</text:p>"
                   "</table:table-cell><table:table-cell office:value-type=\"boolean\" "
                   "office:boolean-value=\"true\"><text:p>VERDADEIRO</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"date\" office:date-value=\"2020-02-29T13:45:00\">"
                   "<text:p>29/02/20</text:p></table:table-cell><table:table-cell office:value-type=\"time\" "
                   "office:time-value=\"PT10H30M\"><text:p>10:30</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"date\" office:date-value=\"2021-02-30\">"
                   "<text:p>30/02/2021</text:p></table:table-cell></table:table-row>"
            << QStringList{"2: N:30 | N:1234.5 | P:12.5% | T:VERDADEIRO | D:29/02/2020 | T:10:30 | T:30/02/2021"};
        // The first row, repeated twice, is two empties, three 7s and 16000 trailing empties that
        // are dropped. The next row gives rows 4 to 6 as empty. A covered cell is an empty
        // position whose text is not read, so "fim" is second in row 7. The final 1048570 empty
        // rows produce no rows at all.
        QTest::newRow("repetições")
            << cab +
                   "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
                   "table:number-columns-repeated=\"2\"/><table:table-cell table:number-columns-repeated=\"3\" "
                   "office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p></table:table-cell>"
                   "<table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>"
                   "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
                   "table:number-columns-repeated=\"1024\"/></table:table-row>"
                   "<table:table-row><table:covered-table-cell office:value-type=\"string\"><text:p>oculto</text:p>"
                   "</table:covered-table-cell><table:table-cell><text:p>fim</text:p></table:table-cell>"
                   "</table:table-row>"
                   "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
                   "table:number-columns-repeated=\"16384\"/></table:table-row>"
            << QStringList{"2:  |  | N:7 | N:7 | N:7", "3:  |  | N:7 | N:7 | N:7", "4: ", "5: ", "6: ", "7:  | T:fim"};
        // Column declarations are skipped, and header-rows and row-group wrappers are descended
        // into, so the grouped row is row 2 after the header "a".
        QTest::newRow("linhas em grupos e cabeçalhos")
            << "<table:table-column table:number-columns-repeated=\"3\"/><table:table-header-rows>" + cab +
                   "</table:table-header-rows><table:table-row-group><table:table-row><table:table-cell>"
                   "<text:p>agrupada</text:p></table:table-cell></table:table-row></table:table-row-group>"
            << QStringList{"2: T:agrupada"};
    }
    void ods_celulas() {
        QFETCH(QString, linhas);
        QFETCH(QStringList, esperado);
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("feito.ods").toStdString();
        QVERIFY(teste::CriarZip(caminho, Ods(linhas.toStdString())));
        QElapsedTimer relogio;
        relogio.start();
        const Lida r = Ler(QString::fromStdString(caminho));
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.cabecalho, "a");
        QCOMPARE(r.linhas, esperado);
        QVERIFY(!r.falhou);
    }

    // A few bytes of repeats that would expand to gigabytes stop the reading
    // with a failure; the rows before them were read.
    void ods_repeticoes_absurdas_data() {
        QTest::addColumn<QString>("linha");
        const QString texto = QString("<text:p>%1</text:p>").arg(QString(1100, 'x'));
        // One row of 16384 cells, each of 1100 characters: about 18 million characters from a few
        // hundred bytes of XML.
        QTest::newRow("células") << "<table:table-row><table:table-cell table:number-columns-repeated=\"16384\">" +
                                        texto + "</table:table-cell></table:table-row>";
        // 1000000 rows of 300 cells of 1100 characters each, far more than the cell case.
        QTest::newRow("linhas") << "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                                   "table:number-columns-repeated=\"300\">" +
                                       texto + "</table:table-cell></table:table-row>";
        // 300 space runs of 4096 each make 1228800 spaces inside a single cell.
        QTest::newRow("espaços") << "<table:table-row><table:table-cell><text:p>" +
                                        QString("<text:s text:c=\"4096\"/>").repeated(300) +
                                        "</text:p></table:table-cell></table:table-row>";
    }
    void ods_repeticoes_absurdas() {
        QFETCH(QString, linha);
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("feito.ods").toStdString();
        const std::string cab =
            "<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row>";
        // Row 1 is the header "a" and row 2 is "a". The absurd row comes third, and the last row
        // is never reached; the only expected row is 2, with the failure flag set.
        QVERIFY(teste::CriarZip(caminho, Ods(cab + cab + linha.toStdString() + cab)));
        const Lida r = Ler(QString::fromStdString(caminho));
        // The file opens without error; the refusal happens while the rows are read.
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.linhas, QStringList{"2: T:a"});
        QVERIFY(r.falhou);
    }

    // The XML as the parser meets it: texts, entities and characters cut by
    // the blocks it is fed in (a sheet and shared strings of many blocks);
    // character references and entities of the document's own; prefixes
    // other than the usual for the same namespaces; a file damaged part-way,
    // read up to the damage and the damage named.
    void xml_data() {
        QTest::addColumn<teste::Partes>("partes");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("motivo");  // how the failure part-way begins; empty: none

        // Texts of every length up to 300 characters, dense in references
        // and in characters of two to four bytes, as written and as read.
        const char* escritos[] = {"a", "ç", "&amp;", "&lt;", "&#233;", "&#x1F600;", "😀", "-", "&quot;", "ão"};
        // Lidos is what each entry of escritos must read as, index for index. Entities and
        // character references are decoded, so the literal emoji and its reference read the same.
        const char* lidos[] = {"a", "ç", "&", "<", "é", "😀", "😀", "-", "\"", "ão"};
        std::string celulas, textos, linhasOds;
        QStringList blocos;
        // 3000 rows with texts of cycling length: row i has i%300+1 pieces, and piece k is entry
        // (i*7+k*3)%10. For example, row 1 takes entries 7 then 0, written and read as "-a".
        for (int i = 0; i < 3000; ++i) {
            std::string escrito, lido;
            for (int k = 0; k < i % 300 + 1; ++k) {
                escrito += escritos[(i * 7 + k * 3) % 10];
                lido += lidos[(i * 7 + k * 3) % 10];
            }
            // Column A holds the text inline, and column B holds shared index i, which is the i-th
            // <si> appended on the next line with the same text, so both columns read alike.
            celulas += "<row r=\"" + std::to_string(i + 2) + "\"><c t=\"inlineStr\"><is><t>" + escrito +
                       "</t></is></c><c t=\"s\"><v>" + std::to_string(i) + "</v></c></row>";
            textos += "<si><t>" + escrito + "</t></si>";
            linhasOds += "<table:table-row><table:table-cell><text:p>" + escrito +
                         "</text:p></table:table-cell><table:table-cell><text:p>" + escrito +
                         "</text:p></table:table-cell></table:table-row>";
            const QString t = QString::fromStdString(lido);
            blocos << QString::number(i + 2) + ": T:" + t + " | T:" + t;
        }
        const std::string cabecalho =
            "<row r=\"1\"><c t=\"inlineStr\"><is><t>a</t></is></c><c t=\"inlineStr\"><is><t>b</t></is></c></row>";
        const std::string cabecalhoOds =
            "<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell><table:table-cell><text:p>b"
            "</text:p></table:table-cell></table:table-row>";
        // The sheet and the shared strings run to many blocks of the parser's input, so texts,
        // entities and multi-byte characters fall across block edges. Row i's data is numbered
        // i+2.
        QTest::newRow("xlsx em muitos blocos")
            << Xlsx(cabecalho + celulas, "", false,
                    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + textos + "</sst>")
            << "a;b" << blocos << QString();
        QTest::newRow("ods em muitos blocos") << Ods(cabecalhoOds + linhasOds) << "a;b" << blocos << QString();

        // An entity the sheet declares is what it stands for; one that
        // expands without bound is refused, not expanded.
        const std::string declaracao = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY nome \"Jo&#227;o\">]>";
        // The sheet part is replaced whole by one that opens with the DOCTYPE. Its only row is the
        // header, so no data rows are expected.
        teste::Partes entidades = Xlsx("");
        entidades[1].second = declaracao +
                              "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&nome; e &nome;</t></is></c>"
                              "</row></sheetData></worksheet>";
        // An expat without its bound on expansions (the Windows program's)
        // refuses every declared entity instead: entidades_sem_limite.
        if (crono::planilhas::LeEntidadesDeclaradas())
            QTest::newRow("entidade declarada") << entidades << "João e João" << QStringList() << QString();
        // r0 is 20 characters, and each rN holds ten references to the one before, so r9 would
        // expand to 10^9 × 20, which is 2×10^10 characters.
        std::string risos = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY r0 \"hahahahahahahahahaha\">";
        for (int i = 1; i <= 9; ++i)
            risos += "<!ENTITY r" + std::to_string(i) + " \"" + QString("&r%1;").arg(i - 1).repeated(10).toStdString() +
                     "\">";
        // The first row is the header "a" and the second uses r9, so no data row is read and the
        // failure part-way is expected with the corrupted-sheet message.
        teste::Partes bomba = Xlsx("");
        bomba[1].second = risos +
                          "]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>a</t></is></c></row><row><c "
                          "t=\"inlineStr\"><is><t>&r9;</t></is></c></row></sheetData></worksheet>";
        // Only where the library reports that it reads declared entities; otherwise
        // entidades_sem_limite checks the refusal at opening.
        if (crono::planilhas::LeEntidadesDeclaradas())
            QTest::newRow("entidade que explode")
                << bomba << "a" << QStringList() << "a folha do arquivo está corrompida (";

        // Prefixes of the writer's choosing, bound to the usual namespaces.
        const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        // Prefix x everywhere, and a relationship rId7 pointing at folhas/a.xml, relative to xl/,
        // instead of the usual sheet1.xml. date1904 is written as "true", so 35430 in style 1
        // (format 14) reads D:01/01/2001, as in the 1904 set above.
        teste::Partes prefixos = {
            {"xl/workbook.xml",
             "<x:workbook xmlns:x=\"" + main +
                 "\" xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                 "<x:workbookPr date1904=\"true\"/><x:sheets><x:sheet name=\"P\" sheetId=\"1\" rel:id=\"rId7\"/>"
                 "</x:sheets></x:workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"folhas/a.xml\"/></Relationships>"},
            {"xl/folhas/a.xml",
             "<x:worksheet xmlns:x=\"" + main +
                 "\"><x:sheetData><x:row><x:c t=\"s\"><x:v>0</x:v></x:c></x:row><x:row><x:c s=\"1\"><x:v>35430"
                 "</x:v></x:c><x:c t=\"inlineStr\"><x:is><x:t>em linha</x:t></x:is></x:c></x:row></x:sheetData>"
                 "</x:worksheet>"},
            {"xl/sharedStrings.xml", "<x:sst xmlns:x=\"" + main + "\"><x:si><x:t>nome</x:t></x:si></x:sst>"},
            {"xl/styles.xml",
             "<x:styleSheet xmlns:x=\"" + main +
                 "\"><x:cellXfs><x:xf numFmtId=\"0\"/><x:xf numFmtId=\"14\"/></x:cellXfs></x:styleSheet>"},
        };
        QTest::newRow("xlsx com prefixos")
            << prefixos << "nome" << QStringList{"2: D:01/01/2001 | T:em linha"} << QString();
        // o, t and p are bound to office, table and text, while the prefix "table" is bound to
        // another namespace. So table:table there is no table and is skipped, and the last cell's
        // table:number-columns-repeated is ignored, giving one N:7. t:number-columns-repeated="2"
        // gives "a  b" twice, with <p:s c="2"> as two spaces.
        QTest::newRow("ods com prefixos")
            << teste::Partes{{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                             {"content.xml",
                              "<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                              "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                              "xmlns:p=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" xmlns:table=\"urn:outro\">"
                              "<o:body><o:spreadsheet><table:table table:name=\"não é tabela\"/>"
                              "<t:table t:name=\"Folha\"><t:table-row><t:table-cell><p:p>nome</p:p></t:table-cell>"
                              "</t:table-row><t:table-row><t:table-cell o:value-type=\"date\" "
                              "o:date-value=\"2001-01-01\"><p:p>1/1/01</p:p></t:table-cell><t:table-cell "
                              "t:number-columns-repeated=\"2\"><p:p>a<p:s p:c=\"2\"/>b</p:p></t:table-cell>"
                              "<t:table-cell table:number-columns-repeated=\"5\" o:value-type=\"float\" "
                              "o:value=\"7\"/></t:table-row></t:table></o:spreadsheet></o:body></o:document-content>"}}
            << "nome" << QStringList{"2: D:01/01/2001 | T:a  b | T:a  b | N:7"} << QString();

        // An encoding of one byte per character that expat does not know by
        // itself, as an old file made by hand may declare.
        teste::Partes latino = Ods("");
        // The XML declaration is replaced by one naming windows-1252, and the content from after
        // its "?>" is kept.
        latino[1].second = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" +
                           latino[1].second.substr(latino[1].second.find("?>") + 2);
        // The rows are inserted just before the table closes. The single bytes in the second row
        // must read as the characters of the expected row.
        latino[1].second.insert(latino[1].second.find("</table:table>"),
                                "<table:table-row><table:table-cell><text:p>nome</text:p></table:table-cell>"
                                "</table:table-row><table:table-row><table:table-cell><text:p>Jo\xE3o \x80 5"
                                "</text:p></table:table-cell></table:table-row>");
        QTest::newRow("ods em windows-1252") << latino << "nome" << QStringList{"2: T:João € 5"} << QString();

        // Damaged after two rows: those are read, and the damage is said
        // with the part and the line.
        QTest::newRow("xlsx danificado no meio")
            << Xlsx("<row><c><v>1</v></c></row>\n<row><c><v>2</v></c></row>\n<row><c><v>3</v></row>") << "1"
            << QStringList{"2: N:2"} << "a folha do arquivo está corrompida (mismatched tag, linha 3 do XML)";
        QTest::newRow("ods danificado no meio")
            << Ods("<table:table-row><table:table-cell><text:p>1</text:p></table:table-cell></table:table-row>\n"
                   "<table:table-row><table:table-cell><text:p>2</text:p></table:table-cell></table:table-row>\n"
                   "<table:table-row><table:table-cell><text:p>3</text:p></table:table-row>")
            << "1" << QStringList{"2: T:2"}
            << "o conteúdo do arquivo (content.xml) está corrompido (mismatched tag, linha 3 do XML)";
    }
    // The extension .planilha is none the reader knows, so the format is taken from the content.
    void xml() {
        QFETCH(teste::Partes, partes);
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, linhas);
        QFETCH(QString, motivo);
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("feito.planilha").toStdString();
        QVERIFY(teste::CriarZip(caminho, partes));
        const Lida r = Ler(QString::fromStdString(caminho));
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.cabecalho, cabecalho);
        QCOMPARE(r.linhas, linhas);
        // An empty motivo means no failure is expected, and startsWith("") always holds, so the
        // reason is checked only when one is given.
        QCOMPARE(r.falhou, !motivo.isEmpty());
        QVERIFY2(r.motivo.startsWith(motivo), qPrintable(r.motivo));
    }

    // Where expat cannot bound what entities expand to, a sheet that declares
    // one is refused when it is opened, the harmless with the explosive.
    void entidades_sem_limite() {
        // Runs only where the library reports that it does not read declared entities.
        if (crono::planilhas::LeEntidadesDeclaradas()) QSKIP("este expat limita a expansão das entidades");
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("entidade.xlsx").toStdString();
        teste::Partes partes = Xlsx("");
        // r1 expands to just 40 characters, harmless, and is still refused, because any
        // declaration is.
        partes[1].second = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY r0 \"haha\"><!ENTITY r1 "
                           "\"&r0;&r0;&r0;&r0;&r0;&r0;&r0;&r0;&r0;&r0;\">]><worksheet><sheetData><row><c "
                           "t=\"inlineStr\"><is><t>&r1;</t></is></c></row></sheetData></worksheet>";
        QVERIFY(teste::CriarZip(caminho, partes));
        QCOMPARE(Ler(QString::fromStdString(caminho)).erro,
                 QString::fromStdString(caminho) +
                     ": a folha do arquivo está corrompida (declara uma entidade XML, linha 1 do XML)");
    }

    // The sheet named, not the first: found through the workbook's
    // relationships (.xlsx) or among the tables (.ods).
    void outra_folha() {
        QTemporaryDir pasta;
        const QString xlsx = pasta.filePath("duas.xlsx");
        lxw_workbook* livro = workbook_new(xlsx.toUtf8().constData());
        lxw_worksheet* primeira = workbook_add_worksheet(livro, "Presos");
        lxw_worksheet* segunda = workbook_add_worksheet(livro, "Egressos de 2024");
        worksheet_write_string(primeira, 0, 0, "nome", nullptr);
        worksheet_write_string(primeira, 1, 0, "Ana", nullptr);
        // The second sheet starts at its row 3, column B. So its header is ";pena", with column A
        // empty, and the data keeps its sheet row number, "4:  | T:Bia".
        worksheet_write_string(segunda, 2, 1, "pena", nullptr);
        worksheet_write_string(segunda, 3, 1, "Bia", nullptr);
        QCOMPARE(workbook_close(livro), LXW_NO_ERROR);
        // Without a name the first sheet, Presos, is read.
        QCOMPARE(Ler(xlsx).linhas, QStringList{"2: T:Ana"});
        // The name matches without regard to case.
        Lida r = Ler(xlsx, "egressos de 2024");
        QCOMPARE(r.cabecalho, ";pena");
        QCOMPARE(r.linhas, QStringList{"4:  | T:Bia"});
        // Two sheet names are joined with "e".
        QCOMPARE(Ler(xlsx, "Soltos").erro,
                 xlsx + ": não há folha chamada \"Soltos\"; as folhas são \"Presos\" e \"Egressos de 2024\"");

        const std::string ods = pasta.filePath("tres.ods").toStdString();
        // A complete table of one row holding one paragraph.
        auto tabela = [](const std::string& nome, const std::string& texto) {
            return "<table:table table:name=\"" + nome + "\"><table:table-row><table:table-cell><text:p>" + texto +
                   "</text:p></table:table-cell></table:table-row></table:table>";
        };
        // Ods() wraps one table; the others close it and open more.
        QVERIFY(teste::CriarZip(ods, Ods("<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell>"
                                         "</table:table-row></table:table>" +
                                         tabela("Segunda", "b") + "<table:table table:name=\"Terceira\">")));
        // Segunda's only row is its header, "b".
        QCOMPARE(Ler(QString::fromStdString(ods), "segunda").cabecalho, "b");
        // Three names are listed with commas and a final "e", in document order.
        QCOMPARE(Ler(QString::fromStdString(ods), "Quarta").erro,
                 QString::fromStdString(ods) +
                     ": não há folha chamada \"Quarta\"; as folhas são \"Folha1\", \"Segunda\" e \"Terceira\"");
    }

    void vazias_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("ods") << "ods";
    }
    // A sheet with nothing in it has no header: that is said, not read as
    // an empty roster.
    void vazias() {
        QFETCH(QString, tipo);
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("vazia." + tipo).toStdString();
        // The .xlsx holds only an empty styled cell at B3, and the .ods nine empty rows, so there
        // is nothing to use as a header.
        QVERIFY(teste::CriarZip(caminho, tipo == "xlsx" ? Xlsx("<row r=\"3\"><c r=\"B3\" s=\"0\"/></row>")
                                                        : Ods("<table:table-row table:number-rows-repeated=\"9\">"
                                                              "<table:table-cell/></table:table-row>")));
        QCOMPARE(Ler(QString::fromStdString(caminho)).erro,
                 QString::fromStdString(caminho) + " não tem nada na planilha: falta o cabeçalho");
    }

    // What is not a spreadsheet the program reads is refused, by name, with
    // what to do.
    void recusas_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes");  // empty: made in the test
        QTest::addColumn<QString>("mensagem");
        // The shared ending for files of a kind the reader recognises but cannot read.
        const QString salve = ", que o programa não lê; salve a planilha como .xlsx, .ods ou CSV";
        // Eight header bytes followed by 4096 zero bytes, which must be reported as an Excel
        // 97-2003 workbook.
        QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        ole.append(4096, '\0');
        QTest::newRow("xls") << "presos.xls" << ole
                             << "presos.xls é uma planilha do Excel 97-2003 (.xls), que o programa não lê; salve-a "
                                "como .xlsx, .ods ou CSV (um arquivo do Office protegido por senha também é guardado "
                                "assim: salve-o sem a senha)";
        QTest::newRow("pdf") << "presos.pdf" << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n")
                             << "presos.pdf é um documento PDF" + salve;
        // PNG content in a file named .csv: the kind comes from the bytes, and the message says
        // image.
        QTest::newRow("png") << "presos.csv" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                             << "presos.csv é uma imagem PNG" + salve;
        // It starts like a CSV line, then has zero and control bytes, and must be refused as
        // binary.
        QTest::newRow("binário") << "presos.csv" << QByteArray("nome;pena\r\n\0\0\x01\x02", 15)
                                 << "presos.csv é um arquivo binário, não um texto" + salve;
        // A two-byte start, then every letter followed by a zero byte, must be refused as UTF-16
        // text.
        QTest::newRow("utf-16") << "presos.csv" << QByteArray("\xFF\xFEn\0o\0m\0e\0", 10)
                                << "presos.csv é um texto em UTF-16" + salve;
        // An empty bytes value means recusas builds the file itself, here an archive with a Word
        // part.
        QTest::newRow("docx") << "presos.docx" << QByteArray() << "presos.docx é um documento do Word (.docx)" + salve;
        QTest::newRow("odt") << "presos.odt" << QByteArray() << "presos.odt é um documento de texto (.odt)" + salve;
        QTest::newRow("zip") << "presos.zip" << QByteArray()
                             << "presos.zip é um arquivo compactado (.zip) sem planilha que o programa conheça" + salve;
        // Made in recusas from the first two-thirds of the roster .xlsx: it starts like an archive
        // but cannot be opened.
        QTest::newRow("truncado")
            << "presos.xlsx" << QByteArray()
            << "presos.xlsx parece uma planilha .xlsx ou .ods, mas não pode ser aberto: o arquivo "
               "está truncado ou corrompido; abra-o na planilha e salve-o de novo, ou use uma "
               "cópia íntegra";
    }
    void recusas() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensagem);
        // The fixture by its whole path, taken before the folder changes: on
        // Windows a path from the root names the current folder's drive.
        const QString roster = QFileInfo(kPasta + "/roster_libreoffice.xlsx").absoluteFilePath();
        QTemporaryDir pasta;
        // Back out before the folder goes: Windows removes no folder in use.
        const auto voltar = qScopeGuard([antes = QDir::currentPath()] { QDir::setCurrent(antes); });
        // Working inside the temporary folder, Ler(nome) takes the bare name, and every expected
        // message starts with it.
        QVERIFY(QDir::setCurrent(pasta.path()));
        const std::string caminho = nome.toStdString();
        if (!bytes.isEmpty()) {
            QVERIFY(Gravar(nome, bytes));
        } else if (nome.endsWith(".docx")) {
            // An archive with only a Word document part and no spreadsheet parts.
            QVERIFY(teste::CriarZip(caminho, {{"word/document.xml", "<w:document/>"}}));
        } else if (nome.endsWith(".odt")) {
            // An OpenDocument package whose mimetype says text, not spreadsheet.
            QVERIFY(teste::CriarZip(caminho, Ods("", "application/vnd.oasis.opendocument.text")));
        } else if (nome.endsWith(".zip")) {
            // An archive whose only file is unrelated.
            QVERIFY(teste::CriarZip(caminho, {{"leia-me.txt", "nada"}}));
        } else {
            QFile f(roster);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // f.size() * 2 / 3 bytes of the fixture: the archive's start without the rest, so its
            // ending is absent.
            QVERIFY(Gravar(nome, f.read(f.size() * 2 / 3)));
        }
        QCOMPARE(Ler(nome).erro, mensagem);
    }

    // A small archive that expands to a huge sheet is refused before it is
    // expanded: by its declared sizes, or by counting what comes out when
    // the sizes lie.
    void bomba_data() {
        QTest::addColumn<quint64>("zeros");      // MiB
        QTest::addColumn<quint64>("declarado");  // bytes; 0: as written
        // 64 MiB of zero padding with honest sizes: the ratio of expanded to compressed size is
        // refused.
        QTest::newRow("razão absurda") << quint64(64) << quint64(0);
        // 1 MiB really inside, with 2 GiB declared: the declared size alone is refused.
        QTest::newRow("tamanho declarado de 2 GiB") << quint64(1) << (quint64(2) << 30);
        // 64 MiB inside, with 1 MiB declared: the declared size passes, so counting the output
        // must stop it.
        QTest::newRow("tamanho declarado falso") << quint64(64) << (quint64(1) << 20);
    }
    void bomba() {
        QFETCH(quint64, zeros);
        QFETCH(quint64, declarado);
        QTemporaryDir pasta;
        const std::string caminho = pasta.filePath("bomba.xlsx").toStdString();
        // Xlsx("") has just the workbook and the sheet, so pop_back drops the sheet, which
        // CriarZipComZeros then writes itself with the padding.
        teste::Partes partes = Xlsx("");
        partes.pop_back();
        // Rows with nothing in them, so that the reader goes on reading.
        QVERIFY(teste::CriarZipComZeros(caminho, partes, "xl/worksheets/sheet1.xml", zeros << 20,
                                        "<worksheet><sheetData>", "<row/>"));
        if (declarado) {
            // The uncompressed size in the local header and in the central
            // directory, rewritten: what a forger of archives would do.
            QFile f(QString::fromStdString(caminho));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray b = f.readAll();
            const QByteArray nome = "xl/worksheets/sheet1.xml";
            // 2 << 30 is 2147483648 and 1 << 20 is 1048576; both fit the 32-bit size field.
            const quint32 novo = static_cast<quint32>(declarado);
            int trocas = 0;
            // Every occurrence of the part's name is visited. A local header puts the name 30
            // bytes after its signature, and a central directory entry puts it 46 bytes after.
            for (qsizetype i = 0; (i = b.indexOf(nome, i)) >= 0; i += nome.size()) {
                const bool central = i >= 46 && b.mid(i - 46, 4) == "PK\x01\x02";
                const bool local = i >= 30 && b.mid(i - 30, 4) == "PK\x03\x04";
                if (!central && !local) continue;
                // The uncompressed size sits 22 bytes into a local header and 24 into a central
                // entry.
                const qsizetype campo = central ? i - 46 + 24 : i - 30 + 22;
                std::memcpy(b.data() + campo, &novo, 4);
                ++trocas;
            }
            // Exactly two rewrites, local and central, or the archive would still show the true
            // size in one of them.
            QCOMPARE(trocas, 2);
            // The rewritten bytes are the same length as the file, so writing from 0 replaces it
            // in place.
            f.seek(0);
            f.write(b);
        }
        const Lida r = Ler(QString::fromStdString(caminho));
        QVERIFY2(r.erro.contains("a parte xl/worksheets/sheet1.xml do arquivo se expande a um tamanho absurdo"),
                 qPrintable(r.erro));
    }
    // The .xlsx output read back: the types kept, a text that looks like a
    // formula still a text, the header bold and frozen, the error in red.
    void escritor_xlsx() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("resultado.xlsx");
        // Junk at the output path, to show that the writer replaces what was there.
        QVERIFY(Gravar(caminho, "o que havia antes"));
        std::string erro;
        auto e = CriarEscritorXlsx(caminho.toStdString(), erro);
        QVERIFY2(e, erro.c_str());
        EscreverResultado(*e);
        QVERIFY2(e->Concluir(erro), erro.c_str());
        // After Concluir the folder holds only the output, with no temporary file left beside it.
        QCOMPARE(Arquivos(pasta.path()), QStringList{"resultado.xlsx"});

        const Lida r = Ler(caminho);
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.cabecalho, "nome;inicio;fracao;termino;erro");
        // The read-back keeps the types. Row 3's missing date is an empty field, row 4 has four
        // fields, and its 1899 date is text.
        QCOMPARE(r.linhas,
                 (QStringList{"2: T:=1+1 João | D:01/01/2001 | P:40% | D:20/06/2009",
                              "3: T:-3 |  | P:12.5% |  | T:\"8x\" não é um tempo; escreva por exemplo 8a5m20d",
                              "4: N:30 |  |  | T:31/12/1899"}));

        // The archive is opened to inspect the sheet and the styles as raw XML.
        ArquivoZip zip;
        std::string folha, estilos;
        QVERIFY(zip.Abrir(caminho.toStdString(), erro));
        // Each part is read whole up to 1 << 20 bytes (1 MiB), far above what this small result
        // needs.
        QVERIFY(zip.LerInteira("xl/worksheets/sheet1.xml", 1 << 20, folha, erro));
        QVERIFY(zip.LerInteira("xl/styles.xml", 1 << 20, estilos, erro));
        const QString f = QString::fromStdString(folha), st = QString::fromStdString(estilos);
        // The header row is frozen: the pane splits after row 1, with A2 as its top-left cell.
        QVERIFY(
            f.contains(QRegularExpression("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                                          "state=\"frozen\"/>")));
        // No formula element anywhere, so "=1+1 João" was stored as text.
        QVERIFY(!f.contains("<f>"));
        // The widest text of the error column sets its width, within bounds.
        QVERIFY(f.contains(QRegularExpression("<col min=\"5\" max=\"5\" width=\"(5[0-9]|60)[.0-9]*\"")));
        // The fonts of the header's cell and of the error cell.
        auto fonte = [&](const QString& celula) {
            const auto m = QRegularExpression("<c r=\"" + celula + "\" s=\"(\\d+)\"").match(f);
            if (!m.hasMatch()) return QString();
            const QString xfs = st.section("<cellXfs", 1).section("</cellXfs>", 0, 0);
            const QStringList xf = xfs.split("<xf ").mid(1);
            const int i = m.captured(1).toInt();
            if (i >= xf.size()) return QString();
            const int id = QRegularExpression("fontId=\"(\\d+)\"").match(xf[i]).captured(1).toInt();
            const QStringList fontes = st.section("<fonts", 1).section("</fonts>", 0, 0).split("<font>").mid(1);
            return id < fontes.size() ? fontes[id] : QString();
        };
        // The header cell is bold but not red.
        QVERIFY(fonte("A1").contains("<b/>"));
        QVERIFY(!fonte("A1").contains("FFFF0000"));
        // The error cell of row 3 is bold and red; an ordinary data cell (A2) is not bold.
        QVERIFY(fonte("E3").contains("<b/>"));
        QVERIFY(fonte("E3").contains("FFFF0000"));
        QVERIFY(!fonte("A2").contains("<b/>"));
    }

    // Texts as they were: line breaks, tabs, control characters, blanks at
    // the ends; one longer than a cell holds is cut at the limit.
    void escritor_xlsx_textos() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("textos.xlsx");
        std::string erro;
        auto e = CriarEscritorXlsx(caminho.toStdString(), erro);
        QVERIFY(e);
        // A one-column header, with the data row below it still taking seven fields.
        e->CampoNosso("a");
        e->FimDoRegistro();
        const std::vector<std::string> textos = {"linha 1\nlinha 2",
                                                 "tab\tdentro",
                                                 "controle\x01"
                                                 "aqui",
                                                 "  espaços  ",
                                                 "_x0041_ não é A, _x005f_ nem _",
                                                 std::string(40000, 'x'),
                                                 "fim"};
        for (const std::string& t : textos) e->CampoDeFora(Fora(Celula::Tipo::Texto, t));
        e->FimDoRegistro();
        QVERIFY(e->Concluir(erro));
        const Lida r = Ler(caminho);
        QStringList esperado;
        for (std::size_t i = 0; i < textos.size(); ++i)
            esperado << "T:" + QString::fromStdString(i == 5 ? std::string(32767, 'x') : textos[i]);
        QCOMPARE(r.linhas, QStringList{"2: " + esperado.join(" | ")});
    }

    // Nothing is left behind when the output is abandoned, and the file
    // that was there stays as it was.
    void escritor_xlsx_abandonado() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("resultado.xlsx");
        QVERIFY(Gravar(caminho, "o que havia antes"));
        std::string erro;
        auto e = CriarEscritorXlsx(caminho.toStdString(), erro);
        QVERIFY(e);
        EscreverResultado(*e);
        // Destroyed without Concluir: the output is abandoned.
        e.reset();
        // Only the earlier file is there, its content unchanged.
        QCOMPARE(Arquivos(pasta.path()), QStringList{"resultado.xlsx"});
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("o que havia antes"));

        // The folder does not exist, so creating the writer fails at once, with a message naming
        // the path.
        const std::string semPasta = pasta.filePath("não/existe/resultado.xlsx").toStdString();
        QVERIFY(!CriarEscritorXlsx(semPasta, erro));
        QVERIFY2(QString::fromStdString(erro).startsWith("não foi possível gravar " + QString::fromStdString(semPasta)),
                 erro.c_str());
    }

    // What a spreadsheet makes of the output, when LibreOffice is there to say.
    void escritor_xlsx_no_libreoffice() {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty()) QSKIP("LibreOffice não está instalado");
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("resultado.xlsx");
        std::string erro;
        auto e = CriarEscritorXlsx(caminho.toStdString(), erro);
        QVERIFY(e);
        EscreverResultado(*e);
        QVERIFY(e->Concluir(erro));
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        // The LibreOffice profile goes in the temporary folder, so the run neither uses nor
        // changes a profile of the user and is removed with the folder.
        p.start(soffice, {"-env:UserInstallation=file://" + pasta.filePath("perfil"), "--headless", "--convert-to",
                          "csv:Text - txt - csv (StarCalc):59,34,76,1", "resultado.xlsx"});
        // Waits up to 180000 ms, three minutes, for the conversion.
        QVERIFY(p.waitForFinished(180000));
        QFile csv(pasta.filePath("resultado.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // LibreOffice quotes the cells it holds as text: the dates and the
        // numbers are not quoted, the text that begins with "=" is.
        QCOMPARE(
            QString::fromUtf8(csv.readAll()).remove('\r').split('\n', Qt::SkipEmptyParts),
            (QStringList{
                "\"nome\";\"inicio\";\"fracao\";\"termino\";\"erro\"", "\"=1+1 João\";01/01/2001;40%;20/06/2009;",
                "\"-3\";;12.50%;;\"\"\"8x\"\" não é um tempo; escreva por exemplo 8a5m20d\"", "30;;;\"31/12/1899\";"}));
    }
};

// Runs every private slot of TestePlanilhas under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestePlanilhas)
#include "tst_planilhas.moc"
