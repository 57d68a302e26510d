// The .xlsx reader: the workbook's list of sheets, its shared strings and
// its cell styles are read whole (they are small next to a sheet); the sheet
// itself is parsed a row at a time, each row's end pausing the parse.
#include <QString>
#include <cmath>
#include <map>

#include "planilhas/Livro.h"
#include "planilhas/PartesXlsx.h"

namespace crono::planilhas {

namespace {

using namespace std::chrono;
using namespace xlsx;

// Parts read whole stay under this; a sheet is never read whole.
constexpr std::size_t kMaximoDaParteInteira = std::size_t{64} << 20;

// The workbook's own parts, read whole: which sheets there are and in which
// date system, where its parts are, and which styles show dates.
struct Livro {
    // One <sheet> entry: its display name and the relationship id that leads to its part.
    struct Folha {
        std::string nome, id;
    };
    std::vector<Folha> folhas;
    // Set from workbookPr's date1904 attribute. It decides which epoch PorSerial counts serials
    // from.
    bool base1904 = false;

    // Attributes come as name/value pairs ended by a null name. The id is matched by its local
    // name, so any namespace prefix on it is accepted. Sheets are kept in document order, which
    // both the default first sheet and the fallback part name depend on.
    void Inicio(const char* nome, const char** a) {
        const char* local = NomeLocal(nome);
        if (Igual(local, "workbookPr")) {
            const char* v = Atributo(a, "date1904");
            base1904 = v && (Igual(v, "1") || Igual(v, "true"));
        } else if (Igual(local, "sheet")) {
            Folha f;
            for (; *a; a += 2) {
                if (Igual(a[0], "name")) f.nome = a[1];
                if (Igual(NomeLocal(a[0]), "id")) f.id = a[1];
            }
            folhas.push_back(std::move(f));
        }
    }
    void Fim(const char*) {}
};

// Fields of workbook.xml.rels. id must be set before the parse; the entry whose Id equals it names
// the sheet's part. The default paths of the texts and styles stand when no entry of those types
// is found.
struct Relacoes {
    std::string id, folha, textos = "xl/sharedStrings.xml", estilos = "xl/styles.xml";

    void Inicio(const char* nome, const char** a) {
        if (!Igual(NomeLocal(nome), "Relationship")) return;
        const char* alvo = Atributo(a, "Target");
        // CaminhoDoAlvo resolves the Target against the xl/ folder.
        const std::string caminho = CaminhoDoAlvo("xl/", alvo ? alvo : "");
        const std::string_view tipo = Atributo(a, "Type") ? Atributo(a, "Type") : "";
        const char* esta = Atributo(a, "Id");
        // If several entries match, the last one wins, because each match overwrites the earlier
        // one.
        if ((esta ? esta : "") == id) folha = caminho;
        // Types are matched by their suffix, so any URI before /sharedStrings or /styles is
        // accepted.
        if (tipo.ends_with("/sharedStrings")) textos = caminho;
        if (tipo.ends_with("/styles")) estilos = caminho;
    }
    void Fim(const char*) {}
};

// Builds one Estilo per xf in cellXfs, in order, so a cell's s attribute indexes the vector
// directly. A numFmt code is found only if its numFmt came earlier in the file; otherwise the
// built-in id decides.
struct Estilos {
    std::map<long, Estilo> proprios;
    // The reader's own vector, filled in place.
    std::vector<Estilo>& estilos;
    // Only xf elements inside cellXfs are counted; xf elsewhere is ignored.
    bool emXfs = false;

    void Inicio(const char* nome, const char** a) {
        const char* local = NomeLocal(nome);
        if (Igual(local, "numFmt")) {
            const char* codigo = Atributo(a, "formatCode");
            proprios[Inteiro(Atributo(a, "numFmtId"))] = EstiloDoCodigo(codigo ? codigo : "");
        } else if (Igual(local, "cellXfs")) {
            emXfs = true;
        } else if (Igual(local, "xf") && emXfs) {
            // An xf with no numFmtId counts as format 0.
            const long id = Inteiro(Atributo(a, "numFmtId"), 0);
            const auto p = proprios.find(id);
            // A custom code overrides the built-in meaning of the same id.
            estilos.push_back(p != proprios.end() ? p->second : EstiloEmbutido(id));
        }
    }
    void Fim(const char* nome) {
        if (Igual(NomeLocal(nome), "cellXfs")) emXfs = false;
    }
};

// The shared strings, one after another in one block: a workbook of many
// short texts costs no allocation per text.
struct Textos {
    std::string todos;
    std::vector<std::size_t> inicios;  // of each text, and the end of the last
    // fonetica counts the phonetic runs currently open. pular counts depth below a <t> being
    // collected, whose inner elements and text are ignored.
    int fonetica = 0, pular = 0;
    bool dentro = false, coletar = false;

    std::string_view Texto(std::size_t i) const {
        return std::string_view(todos).substr(inicios[i], inicios[i + 1] - inicios[i]);
    }
    // inicios holds one entry more than there are texts, because LerTextosCompartilhados seeds it
    // with {0}.
    std::size_t Quantos() const { return inicios.empty() ? 0 : inicios.size() - 1; }

    // A string item is its text runs joined; the phonetic guides of East
    // Asian text are no part of what the cell shows.
    void Inicio(const char* nome, const char**) {
        // Any element opened while collecting or skipping only deepens the skip, and the matching
        // decrement in Fim absorbs its end.
        if (pular || coletar) {
            ++pular;
            return;
        }
        const char* local = NomeLocal(nome);
        if (Igual(local, "si")) {
            // Drops anything an unclosed previous si appended past the last recorded end, so its
            // text does not leak into this item.
            todos.resize(inicios.back());
            dentro = true;
        } else if (Igual(local, "rPh")) {
            ++fonetica;
        } else if (Igual(local, "t") && dentro && fonetica == 0) {
            coletar = true;
        }
    }
    void Fim(const char* nome) {
        if (pular) {
            --pular;
            return;
        }
        // The end of a collected t only stops the collecting.
        if (coletar) {
            coletar = false;
            return;
        }
        const char* local = NomeLocal(nome);
        if (Igual(local, "si")) {
            // Escapes are undone only in the item just built, starting at its offset. Recording
            // the end offset is what makes the item count.
            DesfazerEscapes(todos, inicios.back());
            inicios.push_back(todos.size());
            dentro = false;
        } else if (Igual(local, "rPh")) {
            --fonetica;
        }
    }
    void Texto(const char* s, int n) {
        if (coletar && !pular) todos.append(s, static_cast<std::size_t>(n));
    }
};

// LeitorDeLivro drives it through LerLinha. Each call resumes the streaming parse of the sheet,
// and the Inicio, Fim and Texto handlers fill the vector that m_celulas points at until a row's
// end pauses the parse.
class LeitorXlsx final : public LeitorDeLivro {
public:
    bool Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& folha, std::string& erro);

    // The sheet's handlers.
    void Inicio(const char* nome, const char** atributos);
    void Fim(const char* nome);
    // Only text directly inside the <v> or <t> being collected is kept.
    void Texto(const char* s, int n) {
        if (m_coletar && !m_pular) m_coletar->append(s, static_cast<std::size_t>(n));
    }

protected:
    bool LerLinha(std::vector<Celula>& celulas, long& numero) override;

private:
    bool LerLivro(const std::string& folha, std::string& parteDaFolha, std::string& erro);
    bool LerTextosCompartilhados(const std::string& parte, std::string& erro);
    bool LerEstilos(const std::string& parte, std::string& erro);
    void AbrirCelula(const char** atributos);
    void FecharCelula();
    void PorSerial(Celula& c, double v) const;
    void VerErro();

    // Declared before m_entrada, so it is destroyed after the entry that streams from it.
    std::unique_ptr<ArquivoZip> m_zip;
    std::unique_ptr<ArquivoZip::Entrada> m_entrada;
    // Holds a pointer to m_entrada's entry, and is declared after it, so it is destroyed first.
    LeitorXml m_xml;
    bool m_base1904 = false;
    Textos m_textos;
    std::vector<Estilo> m_estilos;
    // Number of the last row read, as the sheet numbers rows.
    long m_linha = 0;
    bool m_fim = false;

    // Where the parse is: before the rows, among them, in a row, in a cell,
    // past the rows.
    enum class Onde : unsigned char { Antes, Dados, Linha, Celula, Depois };
    Onde m_onde = Onde::Antes;
    int m_pular = 0;  // depth inside an element skipped whole
    // Set by each LerLinha to the caller's vector; the handlers write to it only while that call
    // runs the parse.
    std::vector<Celula>* m_celulas = nullptr;
    // Set when a row closes, so LerLinha can tell a row's pause from the pause at sheetData's end.
    bool m_linhaPronta = false;
    // The cell being read: its kind (by its code), column and style, what
    // its <v> and its <t> hold.
    enum class Tipo : unsigned char { Numero, Compartilhado, EmLinha, Formula, Logico, Erro, DataIso };
    Tipo m_tipo = Tipo::Numero;
    // The cell's column as a 0-based index into the row vector, and its style index.
    long m_coluna = 0, m_estilo = 0;
    // Depth within the current <c>, 1 at the cell itself. A <v> counts only at depth 2, directly
    // inside the cell.
    int m_profundidade = 0, m_fonetica = 0;
    // Whether a <v> or <t> was found. A cell without one adds nothing to the row.
    bool m_temValor = false;
    // Points at m_valor or m_textoEmLinha while one of them is being collected, and is null
    // otherwise.
    std::string* m_coletar = nullptr;
    std::string m_valor, m_textoEmLinha;
};

// Picks the sheet from workbook.xml, then finds its part, the shared strings and the styles
// through the relationships. The two tables are read before the sheet streams, because cells refer
// to both by index.
bool LeitorXlsx::LerLivro(const std::string& folha, std::string& parteDaFolha, std::string& erro) {
    std::string texto;
    if (!m_zip->LerInteira("xl/workbook.xml", kMaximoDaParteInteira, texto, erro)) return false;
    Livro livro;
    {
        LeitorXml x;
        x.Ligar(livro);
        if (!x.Inteiro(texto)) {
            erro = "a lista de folhas do arquivo (xl/workbook.xml) está corrompida";
            return false;
        }
    }
    m_base1904 = livro.base1904;
    const auto& folhas = livro.folhas;
    if (folhas.empty()) {
        erro = "o arquivo não tem nenhuma folha";
        return false;
    }
    // An empty folha means the first sheet in document order.
    const Livro::Folha* escolhida = &folhas.front();
    if (!folha.empty()) {
        escolhida = nullptr;
        for (const Livro::Folha& f : folhas)
            if (QString::fromStdString(f.nome).compare(QString::fromStdString(folha), Qt::CaseInsensitive) == 0) {
                escolhida = &f;
                break;
            }
        if (!escolhida) {
            std::vector<std::string> nomes;
            for (const Livro::Folha& f : folhas) nomes.push_back(f.nome);
            erro = "não há folha chamada \"" + folha + "\"; as folhas são " + ListaDeFolhas(nomes);
            return false;
        }
    }

    // Where the parts are: the relationships of the workbook. A damaged
    // list still gives what came before the damage.
    Relacoes relacoes;
    relacoes.id = escolhida->id;
    if (m_zip->Tem("xl/_rels/workbook.xml.rels") &&
        m_zip->LerInteira("xl/_rels/workbook.xml.rels", kMaximoDaParteInteira, texto, erro)) {
        LeitorXml x;
        x.Ligar(relacoes);
        // The result is ignored: the handlers have already kept whatever came before any damage. A
        // failed read of this part is not fatal either.
        x.Inteiro(texto);
    }
    parteDaFolha = relacoes.folha;
    // Without relationships, the name every writer gives the sheets.
    if (parteDaFolha.empty())
        parteDaFolha = "xl/worksheets/sheet" + std::to_string(escolhida - folhas.data() + 1) + ".xml";
    // Clears any message left by a failed read of the relationships, since that failure does not
    // stop the open.
    erro.clear();
    // Shared strings are read before styles, and the first failure stops the open with its
    // message.
    return LerTextosCompartilhados(relacoes.textos, erro) && LerEstilos(relacoes.estilos, erro);
}

// The part is streamed, so kMaximoDaParteInteira does not bound it. One Continuar runs to the end,
// because the Textos handlers never pause. inicios is reset to {0} first, so Quantos is 0 when the
// part is absent.
bool LeitorXlsx::LerTextosCompartilhados(const std::string& parte, std::string& erro) {
    m_textos.inicios.assign(1, 0);
    if (!m_zip->Tem(parte)) return true;
    auto entrada = m_zip->AbrirEntrada(parte, erro);
    if (!entrada) return false;
    LeitorXml x;
    x.Ligar(m_textos);
    x.De([&entrada](char* destino, std::size_t n) { return entrada->Ler(destino, n); });
    if (x.Continuar() != LeitorXml::Passo::Erro) return true;
    // FalhouAFonte separates a failed read of the zip entry from malformed XML, so the message
    // names the right cause.
    erro = x.FalhouAFonte() ? entrada->Erro() : "os textos do arquivo (" + parte + ") estão corrompidos";
    return false;
}

// With no styles part, m_estilos stays empty and every number cell counts as a plain number.
bool LeitorXlsx::LerEstilos(const std::string& parte, std::string& erro) {
    if (!m_zip->Tem(parte)) return true;
    std::string texto;
    if (!m_zip->LerInteira(parte, kMaximoDaParteInteira, texto, erro)) return false;
    Estilos estilos{{}, m_estilos};
    LeitorXml x;
    x.Ligar(estilos);
    if (!x.Inteiro(texto)) {
        erro = "os estilos do arquivo (" + parte + ") estão corrompidos";
        return false;
    }
    return true;
}

// The steps run in order: the workbook parts, then the sheet entry, then the handlers and the
// source. Last, the parse advances to sheetData, so the first LerLinha starts among the rows.
bool LeitorXlsx::Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& folha, std::string& erro) {
    m_zip = std::move(zip);
    std::string parte;
    if (!LerLivro(folha, parte, erro)) return false;
    m_entrada = m_zip->AbrirEntrada(parte, erro);
    if (!m_entrada) return false;
    m_xml.Ligar(*this);
    m_xml.De([e = m_entrada.get()](char* destino, std::size_t n) { return e->Ler(destino, n); });
    // Up to the rows; a sheet with no sheetData has none.
    switch (m_xml.Continuar()) {
        // Paused at sheetData: rows follow.
        case LeitorXml::Passo::Pausa:
            return true;
        // A sheet that ends without sheetData has no rows; this is not an error.
        case LeitorXml::Passo::Fim:
            m_fim = true;
            return true;
        case LeitorXml::Passo::Erro:
            VerErro();
            // Falhar stores the message in m_erro, which is read back here.
            erro = m_erro;
            return false;
    }
    return false;
}

void LeitorXlsx::VerErro() {
    Falhar(m_xml.FalhouAFonte() ? m_entrada->Erro() : "a folha do arquivo está corrompida (" + m_xml.ErroDoXml() + ")");
}

// Turns a serial from a date-styled cell into a date from its whole days. The full value v is
// passed on with it.
void LeitorXlsx::PorSerial(Celula& c, double v) const {
    const double inteiro = std::floor(v);
    // Serials beyond ±10 million days stay numbers, and so does NaN, which fails both comparisons.
    if (!(inteiro > -1e7 && inteiro < 1e7)) {
        PorNumero(c, v, false);
        return;
    }
    const long s = static_cast<long>(inteiro);
    if (m_base1904) {
        // In the 1904 system serial 0 is 01/01/1904, so 1 gives 02/01/1904.
        PorData(c, sys_days{1904y / January / 1} + days{s}, v);
        return;
    }
    // Day 60 of the 1900 system is 29/02/1900, a day that never was, kept so
    // that the serials of Lotus 1-2-3 stayed valid; before it the count is
    // one day off the real calendar. The sheet shows these as texts no
    // date reader takes, and so do they stay.
    if (s == 60 || s == 0) {
        PorTexto(c, s == 60 ? "29/02/1900" : "00/01/1900");
    } else if (s < 0) {
        // Negative serials of the 1900 system stay numbers.
        PorNumero(c, v, false);
    } else {
        // Below 60 the count starts at 31/12/1899, and above it at 30/12/1899. So 1 gives
        // 01/01/1900, 59 gives 28/02/1900 and 61 gives 01/03/1900.
        PorData(c, sys_days{1899y / December / (s < 60 ? 31 : 30)} + days{s}, v);
    }
}

void LeitorXlsx::Inicio(const char* nome, const char** atributos) {
    // Inside an element skipped, or below a <v> or a <t> being copied:
    // neither the element nor its text counts.
    if (m_pular || m_coletar) {
        ++m_pular;
        return;
    }
    const char* local = NomeLocal(nome);
    switch (m_onde) {
        // Everything before sheetData is ignored. The pause at sheetData returns control to Abrir.
        case Onde::Antes:
            if (Igual(local, "sheetData")) {
                m_onde = Onde::Dados;
                m_xml.Pausar();
            }
            return;
        case Onde::Dados:
            // Any other child of sheetData is skipped whole, with everything under it.
            if (!Igual(local, "row")) {
                m_pular = 1;
                return;
            }
            // Row numbers only go up. A missing r, or one not above the last, becomes the last
            // plus 1: after row 5, r="3" gives 6 and r="9" gives 9.
            m_linha = std::max(Inteiro(Atributo(atributos, "r"), m_linha + 1), m_linha + 1);
            if (m_linha > kMaximoDeLinhas) {
                Falhar("a folha passa do limite de linhas de uma planilha");
                // Falhar records the limit message, and Abortar stops the parse at this row.
                m_xml.Abortar();
                return;
            }
            // Cells are built straight into the caller's vector, which is emptied for each row, so
            // a row with no cells comes back empty.
            m_celulas->clear();
            m_onde = Onde::Linha;
            return;
        case Onde::Linha:
            if (!Igual(local, "c")) {
                m_pular = 1;
                return;
            }
            AbrirCelula(atributos);
            m_onde = Onde::Celula;
            return;
        case Onde::Celula:
            ++m_profundidade;
            // Only a <v> directly inside <c> is the value. A <t> counts at any depth outside
            // phonetic runs, which covers the runs of an inline string, and its runs append one
            // after another.
            if (m_profundidade == 2 && Igual(local, "v")) {
                m_valor.clear();
                m_coletar = &m_valor;
                m_temValor = true;
            } else if (Igual(local, "rPh")) {
                ++m_fonetica;
            } else if (m_fonetica == 0 && Igual(local, "t")) {
                m_coletar = &m_textoEmLinha;
                m_temValor = true;
            }
            return;
        case Onde::Depois:
            return;
    }
}

void LeitorXlsx::Fim(const char* nome) {
    if (m_pular) {
        --m_pular;
        return;
    }
    switch (m_onde) {
        case Onde::Celula:
            // Closes the <v> or <t> that was being collected.
            if (m_coletar) {
                m_coletar = nullptr;
                --m_profundidade;
            } else if (--m_profundidade == 0) {
                FecharCelula();
                m_onde = Onde::Linha;
            } else if (Igual(NomeLocal(nome), "rPh")) {
                --m_fonetica;
            }
            return;
        // In this state, skipped children and cells have been absorbed above, so the end reached
        // here is </row>. The pause hands the row to LerLinha.
        case Onde::Linha:
            m_onde = Onde::Dados;
            m_linhaPronta = true;
            m_xml.Pausar();
            return;
        case Onde::Dados:
            // The end of sheetData: what follows it holds no cell.
            m_onde = Onde::Depois;
            m_xml.Pausar();
            return;
        case Onde::Antes:
        case Onde::Depois:
            return;
    }
}

// Only attribute names of one letter are read: r gives the reference, t the type code and s the
// style index.
void LeitorXlsx::AbrirCelula(const char** a) {
    const char *r = nullptr, *tipo = "", *estilo = nullptr;
    for (; *a; a += 2) {
        const char* n = a[0];
        if (n[0] == 0 || n[1] != 0) continue;
        if (n[0] == 'r')
            r = a[1];
        else if (n[0] == 't')
            tipo = a[1];
        else if (n[0] == 's')
            estilo = a[1];
    }
    m_coluna = ColunaDaReferencia(r);
    // A column below the count of cells already held becomes the next free one, so no cell
    // overwrites another. With three cells held, any column below 3 becomes 3.
    if (m_coluna < static_cast<long>(m_celulas->size())) m_coluna = static_cast<long>(m_celulas->size());
    m_estilo = Inteiro(estilo, 0);
    // With no t attribute, the cell is a number.
    m_tipo = Igual(tipo, "s")           ? Tipo::Compartilhado
             : Igual(tipo, "inlineStr") ? Tipo::EmLinha
             : Igual(tipo, "str")       ? Tipo::Formula
             : Igual(tipo, "b")         ? Tipo::Logico
             : Igual(tipo, "e")         ? Tipo::Erro
             : Igual(tipo, "d")         ? Tipo::DataIso
                                        : Tipo::Numero;
    m_valor.clear();
    m_textoEmLinha.clear();
    m_temValor = false;
    m_profundidade = 1;
    m_fonetica = 0;
}

// A cell with no value, or at or past kMaximoDeColunas, leaves the row unchanged. Otherwise the
// row grows to the cell's column, and any gap is filled with empty cells.
void LeitorXlsx::FecharCelula() {
    if (!m_temValor || m_coluna >= static_cast<long>(kMaximoDeColunas)) return;
    // Escapes are undone only in inline and formula texts; the shared strings had theirs undone
    // when they were read.
    if (m_tipo == Tipo::EmLinha) DesfazerEscapes(m_textoEmLinha);
    if (m_tipo == Tipo::Formula) DesfazerEscapes(m_valor);
    std::vector<Celula>& celulas = *m_celulas;
    celulas.resize(static_cast<std::size_t>(m_coluna) + 1);
    Celula& c = celulas.back();
    double v = 0;
    switch (m_tipo) {
        case Tipo::Compartilhado: {
            const long i = Inteiro(m_valor.c_str());
            // A shared-string index out of range leaves the cell empty.
            if (i >= 0 && static_cast<std::size_t>(i) < m_textos.Quantos())
                PorTexto(c, std::string(m_textos.Texto(static_cast<std::size_t>(i))));
            break;
        }
        case Tipo::EmLinha:
            PorTexto(c, std::move(m_textoEmLinha));
            break;
        case Tipo::Formula:
        case Tipo::Erro:
            PorTexto(c, std::move(m_valor));
            break;
        case Tipo::Logico:
            // Any value other than "0" or "false" counts as true. An empty value leaves the cell
            // empty.
            if (!m_valor.empty()) PorTexto(c, TextoLogico(m_valor != "0" && m_valor != "false"));
            break;
        case Tipo::DataIso: {
            sys_days dia;
            // A date that LerDataIso cannot read is kept as its text.
            if (LerDataIso(m_valor, dia))
                PorData(c, dia, 0);
            else
                PorTexto(c, std::move(m_valor));
            break;
        }
        case Tipo::Numero:
            if (m_valor.empty()) break;
            // A value that does not parse as a number is kept as text.
            if (!LerNumero(m_valor, v)) {
                PorTexto(c, std::move(m_valor));
                break;
            }
            // A style index outside the table counts as a plain number.
            switch (m_estilo >= 0 && static_cast<std::size_t>(m_estilo) < m_estilos.size()
                        ? m_estilos[static_cast<std::size_t>(m_estilo)]
                        : Estilo::Numero) {
                case Estilo::Data:
                    PorSerial(c, v);
                    break;
                case Estilo::Porcentagem:
                    PorNumero(c, v, true);
                    break;
                case Estilo::Numero:
                    PorNumero(c, v, false);
                    break;
            }
            break;
    }
}

// Resumes the parse until a pause with a finished row. Returns false at the sheet's end, after an
// error (recorded through VerErro), or once sheetData has closed, without parsing what follows it.
// m_fim makes every later call return false at once.
bool LeitorXlsx::LerLinha(std::vector<Celula>& celulas, long& numero) {
    m_celulas = &celulas;
    m_linhaPronta = false;
    while (!m_fim) {
        switch (m_xml.Continuar()) {
            case LeitorXml::Passo::Pausa:
                if (m_linhaPronta) {
                    numero = m_linha;
                    return true;
                }
                if (m_onde == Onde::Depois) m_fim = true;
                break;
            case LeitorXml::Passo::Fim:
                m_fim = true;
                break;
            case LeitorXml::Passo::Erro:
                m_fim = true;
                VerErro();
                break;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<LeitorDePlanilha> AbrirXlsx(std::unique_ptr<ArquivoZip> zip, const std::string& caminho,
                                            const std::string& folha, std::string& erro) {
    auto leitor = std::make_unique<LeitorXlsx>();
    // The header row is read at once, so a sheet whose header cannot be read fails here.
    if (!leitor->Abrir(std::move(zip), folha, erro) || !leitor->LerCabecalho(caminho, erro)) {
        // A message that already starts with the path is not prefixed with it again.
        if (!erro.starts_with(caminho)) erro = caminho + ": " + erro;
        return nullptr;
    }
    return leitor;
}

}  // namespace crono::planilhas
