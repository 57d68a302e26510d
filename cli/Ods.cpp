// The .ods reader: content.xml parsed a row at a time, each row's end
// pausing the parse. Repeated rows and columns are counted, never expanded
// while they are empty: a sheet saved with a million blank rows after its
// last costs one element.
#include <QFile>
#include <QString>

#include "cli/Livro.h"

namespace crono::cli {

namespace {

using namespace std::chrono;

constexpr std::string_view kTabela = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTexto = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
// No cell of a spreadsheet holds more spaces in a row than this; a larger
// count is a damaged file.
constexpr long kMaximoDeEspacos = 4096;
// What a few bytes of repeats may expand to: a cell's spaces, a row's
// repeated cells, a row's repeated copies. Past these the file is made to
// exhaust whoever reads it, and is not read further.
constexpr std::size_t kMaximoDaCelula = std::size_t{1} << 20;
constexpr std::size_t kMaximoDaLinha = std::size_t{16} << 20;
constexpr std::size_t kMaximoDasRepeticoes = std::size_t{256} << 20;
constexpr const char* kAbsurdo = "a folha se expande, por repetições, a um tamanho absurdo";

// The namespaces the reader knows; any other is Outro.
enum class Espaco : unsigned char { Outro, Tabela, Office, Texto };

Espaco EspacoDoUri(std::string_view uri) {
    return uri == kTabela   ? Espaco::Tabela
           : uri == kOffice ? Espaco::Office
           : uri == kTexto  ? Espaco::Texto
                            : Espaco::Outro;
}

// "table:table-cell" as its prefix and its local name.
std::string_view Dividir(const char* nome, std::string_view& prefixo) {
    const std::string_view n(nome);
    const std::size_t dois = n.find(':');
    if (dois == std::string_view::npos) {
        prefixo = {};
        return n;
    }
    prefixo = n.substr(0, dois);
    return n.substr(dois + 1);
}

long Repeticoes(const char* t, long maximo) {
    if (!t) return 1;
    bool ok = false;
    const long v = QByteArrayView(t).trimmed().toLong(&ok);
    return !ok || v < 1 ? 1 : std::min(v, maximo);
}

class LeitorOds final : public LeitorDeLivro {
public:
    // content.xml of the archive, or a flat .fods file (zip null).
    bool Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& caminho, const std::string& folha,
               std::string& erro);

    // content.xml's handlers.
    void Inicio(const char* nome, const char** atributos);
    void Fim(const char* nome);
    void Texto(const char* s, int n);

protected:
    bool LerLinha(std::vector<Celula>& celulas, long& numero) override;

private:
    // The prefixes bound to the namespaces the reader knows (or bound away
    // from them), innermost last, with the depth of the element that bound
    // them. A writer may choose any prefix; LibreOffice binds some forty on
    // the root, of which three matter.
    struct Ligacao {
        std::string prefixo;
        Espaco espaco;
        int nivel;
    };
    void Ligar(const char** atributos);
    void Desligar() {
        while (!m_ligacoes.empty() && m_ligacoes.back().nivel == m_nivel) m_ligacoes.pop_back();
        --m_nivel;
    }
    Espaco EspacoDe(std::string_view prefixo, bool atributo) const {
        // An attribute without a prefix is in no namespace.
        if (atributo && prefixo.empty()) return Espaco::Outro;
        for (auto l = m_ligacoes.rbegin(); l != m_ligacoes.rend(); ++l)
            if (l->prefixo == prefixo) return l->espaco;
        return Espaco::Outro;
    }
    const char* Atributo(const char** a, Espaco espaco, std::string_view local) const {
        for (; *a; a += 2) {
            std::string_view prefixo;
            if (Dividir(*a, prefixo) == local && EspacoDe(prefixo, true) == espaco) return a[1];
        }
        return nullptr;
    }
    void AbrirTabela(const char** atributos);
    void AbrirCelula(bool coberta, const char** atributos);
    void AbrirNoTexto(std::string_view local, const char** atributos);
    void FecharCelula();
    void VerErro();

    std::unique_ptr<ArquivoZip> m_zip;
    std::unique_ptr<ArquivoZip::Entrada> m_entrada;
    QFile m_arquivo;
    LeitorXml m_xml;
    std::string m_folha;
    std::vector<std::string> m_nomes;  // of the tables passed by
    long m_linha = 0, m_repetir = 0;
    std::vector<Celula> m_repetida;
    bool m_fim = false;

    // Where the parse is: looking for the table, in it (within m_grupos
    // groups of rows), in a row, in a cell's text, past the table.
    enum class Onde : unsigned char { Procurando, Tabela, Linha, Texto, Depois };
    Onde m_onde = Onde::Procurando;
    int m_pular = 0, m_grupos = 0, m_nivel = 0;
    std::vector<Ligacao> m_ligacoes;
    // The row being read: its repeats, its empty cells not yet placed
    // (placed only if something follows), the bytes its repeats make.
    std::vector<Celula>* m_celulas = nullptr;
    bool m_linhaPronta = false;
    long m_repetirLinha = 1, m_repetirCelula = 1, m_vazias = 0;
    std::size_t m_bytes = 0;
    // The cell being read, and its text as the cell shows it: paragraphs
    // joined by line breaks, runs of blanks as one (the format's rule; more
    // spaces come as text:s), notes left out.
    Celula m_celula;
    std::string m_texto;
    int m_profundidade = 0, m_paragrafos = 0, m_emParagrafo = 0;
    bool m_espacoAntes = true;
};

void LeitorOds::VerErro() {
    if (m_xml.FalhouAFonte() && m_entrada)
        Falhar(m_entrada->Erro());
    else if (m_xml.FalhouAFonte())
        Falhar("não foi possível ler o arquivo");
    else
        Falhar("o conteúdo do arquivo (content.xml) está corrompido (" + m_xml.ErroDoXml() + ")");
}

bool LeitorOds::Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& caminho, const std::string& folha,
                      std::string& erro) {
    m_zip = std::move(zip);
    if (m_zip) {
        m_entrada = m_zip->AbrirEntrada("content.xml", erro);
        if (!m_entrada) return false;
        m_xml.De([e = m_entrada.get()](char* destino, std::size_t n) { return e->Ler(destino, n); });
    } else {
        m_arquivo.setFileName(QString::fromStdString(caminho));
        if (!m_arquivo.open(QIODevice::ReadOnly)) {
            erro = "não foi possível ler o arquivo";
            return false;
        }
        m_xml.De([this](char* destino, std::size_t n) {
            return static_cast<std::int64_t>(m_arquivo.read(destino, static_cast<qint64>(n)));
        });
    }
    m_folha = folha;
    m_xml.Ligar(*this);
    switch (m_xml.Continuar()) {
        case LeitorXml::Passo::Pausa:
            return true;
        case LeitorXml::Passo::Erro:
            VerErro();
            erro = m_erro;
            return false;
        case LeitorXml::Passo::Fim:
            break;
    }
    if (m_nomes.empty())
        erro = "o arquivo não tem nenhuma folha";
    else
        erro = "não há folha chamada \"" + folha + "\"; as folhas são " + ListaDeFolhas(m_nomes);
    return false;
}

void LeitorOds::AbrirTabela(const char** a) {
    const char* nome = Atributo(a, Espaco::Tabela, "name");
    if (!nome) nome = "";
    if (m_folha.empty() || QString::fromUtf8(nome).compare(QString::fromStdString(m_folha), Qt::CaseInsensitive) == 0) {
        m_onde = Onde::Tabela;
        m_grupos = 0;
        m_xml.Pausar();
    } else {
        m_nomes.push_back(nome);
        m_pular = 1;
    }
}

void LeitorOds::AbrirCelula(bool coberta, const char** a) {
    // The attributes that say the cell's value, in one pass.
    const char *repetir = nullptr, *tipo = nullptr, *valor = nullptr, *data = nullptr, *logico = nullptr,
               *texto = nullptr;
    for (; *a; a += 2) {
        std::string_view prefixo;
        const std::string_view local = Dividir(*a, prefixo);
        const char** destino = local == "number-columns-repeated" ? &repetir
                               : local == "value-type"            ? &tipo
                               : local == "value"                 ? &valor
                               : local == "date-value"            ? &data
                               : local == "boolean-value"         ? &logico
                               : local == "string-value"          ? &texto
                                                                  : nullptr;
        if (destino && EspacoDe(prefixo, true) == (destino == &repetir ? Espaco::Tabela : Espaco::Office))
            *destino = a[1];
    }
    m_repetirCelula = Repeticoes(repetir, static_cast<long>(kMaximoDeColunas));
    m_celula = Celula{};
    // Whatever the cell's value, nothing below it counts once the value is
    // known; a cell hidden under a merged one shows nothing.
    m_pular = 1;
    if (coberta) {
        FecharCelula();
        return;
    }
    const std::string_view t = tipo ? tipo : "";
    double v = 0;
    sys_days dias;
    if (t == "float" || t == "currency" || t == "percentage") {
        if (valor && LerNumero(valor, v)) {
            PorNumero(m_celula, v, t == "percentage");
            FecharCelula();
            return;
        }
    } else if (t == "date") {
        if (LerDataIso(data ? data : "", dias)) {
            PorData(m_celula, dias, static_cast<double>((dias - sys_days{1899y / December / 30}).count()));
            FecharCelula();
            return;
        }
    } else if (t == "boolean") {
        PorTexto(m_celula, TextoLogico(logico && (Igual(logico, "true") || Igual(logico, "1"))));
        FecharCelula();
        return;
    } else if (t == "string" && texto) {
        PorTexto(m_celula, texto);
        FecharCelula();
        return;
    }
    m_pular = 0;
    m_onde = Onde::Texto;
    m_texto.clear();
    m_profundidade = 1;
    m_paragrafos = m_emParagrafo = 0;
    m_espacoAntes = true;  // blanks that begin a paragraph are no text
}

void LeitorOds::Ligar(const char** a) {
    for (; *a; a += 2) {
        const char* n = *a;
        if (n[0] != 'x' || std::strncmp(n, "xmlns", 5) != 0 || (n[5] != ':' && n[5] != 0)) continue;
        const std::string_view prefixo = n[5] ? std::string_view(n + 6) : std::string_view();
        const Espaco espaco = EspacoDoUri(a[1]);
        // A prefix of no namespace the reader knows matters only if it
        // hides one that is.
        if (espaco == Espaco::Outro && EspacoDe(prefixo, false) == Espaco::Outro) continue;
        m_ligacoes.push_back({std::string(prefixo), espaco, m_nivel});
    }
}

void LeitorOds::AbrirNoTexto(std::string_view local, const char** a) {
    if (local == "annotation" || local == "note" || local == "frame" || local == "ruby-text") {
        m_pular = 1;
        return;
    }
    ++m_profundidade;
    if (local == "p" || local == "h") {
        if (m_paragrafos++) m_texto += '\n';
        ++m_emParagrafo;
        m_espacoAntes = true;
    } else if (local == "s") {
        long n = Repeticoes(Atributo(a, Espaco::Texto, "c"), kMaximoDeEspacos);
        if (m_texto.size() + static_cast<std::size_t>(n) > kMaximoDaCelula) {
            Falhar(kAbsurdo);
            m_xml.Abortar();
            return;
        }
        m_texto.append(static_cast<std::size_t>(n), ' ');
        m_espacoAntes = false;
    } else if (local == "tab") {
        m_texto += '\t';
        m_espacoAntes = false;
    } else if (local == "line-break") {
        m_texto += '\n';
        m_espacoAntes = false;
    }
}

void LeitorOds::Inicio(const char* nome, const char** atributos) {
    if (m_pular) {
        ++m_pular;
        return;
    }
    ++m_nivel;
    if (*atributos) Ligar(atributos);
    std::string_view prefixo;
    const std::string_view local = Dividir(nome, prefixo);
    switch (m_onde) {
        case Onde::Procurando:
            if (local == "table" && EspacoDe(prefixo, false) == Espaco::Tabela) AbrirTabela(atributos);
            return;
        case Onde::Tabela:
            // Rows may come inside groups and header blocks; nothing else
            // holds rows.
            if (local == "table-header-rows" || local == "table-rows" || local == "table-row-group") {
                ++m_grupos;
            } else if (local == "table-row") {
                m_repetirLinha =
                    Repeticoes(Atributo(atributos, Espaco::Tabela, "number-rows-repeated"), kMaximoDeLinhas);
                m_celulas->clear();
                m_vazias = 0;
                m_bytes = 0;
                m_onde = Onde::Linha;
            } else {
                m_pular = 1;
            }
            return;
        case Onde::Linha:
            if (local == "table-cell" || local == "covered-table-cell")
                AbrirCelula(local == "covered-table-cell", atributos);
            else
                m_pular = 1;
            return;
        case Onde::Texto:
            AbrirNoTexto(local, atributos);
            return;
        case Onde::Depois:
            return;
    }
}

void LeitorOds::Fim(const char* nome) {
    if (m_pular) {
        // The end of the element whose skipping began at its start.
        if (--m_pular == 0) Desligar();
        return;
    }
    Desligar();
    switch (m_onde) {
        case Onde::Texto:
            if (--m_profundidade == 0) {
                PorTexto(m_celula, std::move(m_texto));
                FecharCelula();
                m_onde = Onde::Linha;
            } else if (m_emParagrafo > 0) {
                std::string_view prefixo;
                const std::string_view local = Dividir(nome, prefixo);
                if (local == "p" || local == "h") --m_emParagrafo;
            }
            return;
        case Onde::Linha:
            m_onde = Onde::Tabela;
            m_linhaPronta = true;
            m_xml.Pausar();
            return;
        case Onde::Tabela:
            if (m_grupos > 0) {
                --m_grupos;
                return;
            }
            m_onde = Onde::Depois;
            m_xml.Pausar();
            return;
        case Onde::Procurando:
        case Onde::Depois:
            return;
    }
}

void LeitorOds::Texto(const char* s, int n) {
    if (m_onde != Onde::Texto || m_pular || m_emParagrafo == 0) return;
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (int i = 0; i < n;) {
        if (branco(s[i])) {
            if (!m_espacoAntes) m_texto += ' ';
            m_espacoAntes = true;
            ++i;
            continue;
        }
        int fim = i + 1;
        while (fim < n && !branco(s[fim])) ++fim;
        m_texto.append(s + i, static_cast<std::size_t>(fim - i));
        m_espacoAntes = false;
        i = fim;
    }
}

void LeitorOds::FecharCelula() {
    std::vector<Celula>& celulas = *m_celulas;
    if (m_celula.tipo == Celula::Tipo::Vazia) {
        m_vazias = std::min(m_vazias + m_repetirCelula, static_cast<long>(kMaximoDeColunas));
        return;
    }
    const std::size_t inicio = std::min(celulas.size() + static_cast<std::size_t>(m_vazias), kMaximoDeColunas);
    const std::size_t fim = std::min(inicio + static_cast<std::size_t>(m_repetirCelula), kMaximoDeColunas);
    m_bytes += (m_celula.texto.size() + sizeof(Celula)) * (fim - inicio);
    if (m_bytes > kMaximoDaLinha) {
        Falhar(kAbsurdo);
        m_xml.Abortar();
        return;
    }
    celulas.resize(inicio);
    if (fim == inicio + 1)
        celulas.push_back(std::move(m_celula));
    else
        celulas.resize(fim, m_celula);
    m_vazias = 0;
}

bool LeitorOds::LerLinha(std::vector<Celula>& celulas, long& numero) {
    if (m_repetir > 0) {
        --m_repetir;
        celulas = m_repetida;
        numero = ++m_linha;
        return true;
    }
    m_celulas = &celulas;
    while (!m_fim) {
        m_linhaPronta = false;
        switch (m_xml.Continuar()) {
            case LeitorXml::Passo::Pausa:
                break;
            case LeitorXml::Passo::Fim:
                m_fim = true;
                return false;
            case LeitorXml::Passo::Erro:
                m_fim = true;
                VerErro();
                return false;
        }
        if (!m_linhaPronta) {
            if (m_onde == Onde::Depois) m_fim = true;
            continue;
        }
        const long repetir = m_repetirLinha;
        bool vazia = true;
        for (const Celula& c : celulas)
            if (c.tipo != Celula::Tipo::Vazia) vazia = false;
        if (vazia) {
            m_linha = std::min(m_linha + repetir, kMaximoDeLinhas + 1);
            continue;
        }
        if (m_linha + repetir > kMaximoDeLinhas) {
            Falhar("a folha passa do limite de linhas de uma planilha");
            return false;
        }
        numero = ++m_linha;
        if (repetir > 1) {
            std::size_t bytes = 0;
            for (const Celula& c : celulas) bytes += c.texto.size() + sizeof(Celula);
            if (bytes * static_cast<std::size_t>(repetir) > kMaximoDasRepeticoes) {
                Falhar(kAbsurdo);
                return false;
            }
            m_repetir = repetir - 1;
            m_repetida = celulas;
        }
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<LeitorDePlanilha> AbrirOds(std::unique_ptr<ArquivoZip> zip, const std::string& caminho,
                                           const std::string& folha, std::string& erro) {
    auto leitor = std::make_unique<LeitorOds>();
    if (!leitor->Abrir(std::move(zip), caminho, folha, erro) || !leitor->LerCabecalho(caminho, erro)) {
        if (!erro.starts_with(caminho)) erro = caminho + ": " + erro;
        return nullptr;
    }
    return leitor;
}

}  // namespace crono::cli
