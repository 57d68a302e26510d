// The batch's .xlsx output through libxlsxwriter, a row at a time
// (constant_memory: only the current row is held), each value with its
// type: a date stays a date cell, a number a number, a text a text that no
// spreadsheet takes for a formula.
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

#include "planilhas/Planilha.h"
#include "core/calendario.h"
#include "plataforma/Sistema.h"

namespace crono::planilhas {

namespace {

using namespace std::chrono;

// Columns as wide as their widest text, in characters, within these bounds.
constexpr double kLarguraMinima = 8, kLarguraMaxima = 60;
// The longest text a cell of the format holds, in characters.
constexpr std::size_t kMaximoDoTexto = 32767;

std::size_t Caracteres(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

// The format reads _xHHHH_ in a text as the character of that code, and
// libxlsxwriter writes such a pattern as it is: its "_" is written as the
// character escaped (_x005F_), so that the text reads back as written.
void ProtegerEscapes(std::string& t) {
    if (t.find("_x") == std::string::npos) return;
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "_x") == 0 && i + 6 < t.size() && t[i + 6] == '_' &&
            std::all_of(t.begin() + static_cast<std::ptrdiff_t>(i) + 2, t.begin() + static_cast<std::ptrdiff_t>(i) + 6,
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
            r += "_x005F";
        r += t[i];
    }
    t.swap(r);
}

class SaidaXlsx final : public EscritorDeTabela {
public:
    ~SaidaXlsx() override {
        // Not concluded: nothing of it is left on the disk (m_arquivo).
        if (m_livro) lxw_workbook_free(m_livro);
    }

    bool Abrir(const std::string& caminho, std::string& erro) {
        m_destino = caminho;
        std::string motivo;
        if (!m_arquivo.Abrir(plat::Caminho(caminho), motivo)) {
            erro = "não foi possível gravar " + caminho + ": " + motivo;
            return false;
        }
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE;
        // The library writes the file by a name of its own: the new file's.
        const std::string nome = m_arquivo.NomeParaEscrever().string();
        {
            const plat::TErrosCalados calados;
            m_livro = workbook_new_opt(nome.c_str(), &opcoes);
        }
        if (m_livro) m_folha = workbook_add_worksheet(m_livro, "Resultado");
        if (!m_folha) {
            erro = "não foi possível começar a planilha " + caminho;
            return false;
        }
        m_negrito = workbook_add_format(m_livro);
        format_set_bold(m_negrito);
        m_data = workbook_add_format(m_livro);
        format_set_num_format(m_data, "dd/mm/yyyy");
        m_porcento = workbook_add_format(m_livro);
        format_set_num_format_index(m_porcento, 9);  // 0%
        m_porcentoFracionario = workbook_add_format(m_livro);
        format_set_num_format_index(m_porcentoFracionario, 10);  // 0.00%
        m_erro = workbook_add_format(m_livro);
        format_set_bold(m_erro);
        format_set_font_color(m_erro, LXW_COLOR_RED);
        return true;
    }

    void CampoDeFora(const Celula& c) override {
        switch (c.tipo) {
            case Celula::Tipo::Vazia:
                Pular();
                break;
            case Celula::Tipo::Texto:
                Texto(c.texto, nullptr);
                break;
            case Celula::Tipo::Numero:
                // A percentage shown whole when its text is whole: 0.07 is 7 %, not 7.00 %.
                Numero(c.numero,
                       !c.porcentagem                           ? nullptr
                       : c.texto.find('.') == std::string::npos ? m_porcento
                                                                : m_porcentoFracionario,
                       c.texto);
                break;
            case Celula::Tipo::Data:
                Data(c.data, c.texto);
                break;
        }
    }
    void CampoNosso(std::string_view texto) override { Texto(texto, nullptr); }
    void CampoData(const std::optional<year_month_day>& data, std::string_view texto) override {
        if (data)
            Data(*data, texto);
        else
            Texto(texto, nullptr);
    }
    void CampoErro(std::string_view texto) override { Texto(texto, m_erro); }
    void FimDoRegistro() override {
        ++m_linha;
        m_coluna = 0;
    }

    bool Concluir(std::string& erro) override {
        if (!m_livro) {
            erro = "a planilha " + m_destino + " já foi concluída";
            return false;
        }
        if (m_falha == LXW_NO_ERROR) {
            for (std::size_t c = 0; c < m_larguras.size(); ++c)
                worksheet_set_column(m_folha, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                     std::clamp(m_larguras[c] + 2, kLarguraMinima, kLarguraMaxima), nullptr);
            worksheet_freeze_panes(m_folha, 1, 0);
            const plat::TErrosCalados calados;
            m_falha = workbook_close(m_livro);
            m_errno = errno;
        } else {
            lxw_workbook_free(m_livro);
        }
        m_livro = nullptr;
        if (m_falha != LXW_NO_ERROR) {
            erro = "não foi possível gravar " + m_destino + ": " + Motivo(m_falha);
            return false;
        }
        std::string motivo;
        if (!m_arquivo.Concluir(motivo)) {
            erro = "não foi possível gravar " + m_destino + ": " + motivo;
            return false;
        }
        return true;
    }

private:
    void Anotar(lxw_error e) {
        if (e != LXW_NO_ERROR && m_falha == LXW_NO_ERROR) m_falha = e;
    }
    void Largura(std::size_t caracteres) {
        if (m_coluna >= m_larguras.size()) m_larguras.resize(m_coluna + 1, 0);
        m_larguras[m_coluna] = std::max(m_larguras[m_coluna], static_cast<double>(caracteres));
    }
    bool Cabe() {
        if (m_linha < LXW_ROW_MAX && m_coluna < LXW_COL_MAX) return true;
        Anotar(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    void Pular() { ++m_coluna; }
    // The header is bold, whatever is in it.
    lxw_format* Formato(lxw_format* f) const { return m_linha == 0 && f != m_erro ? m_negrito : f; }

    void Texto(std::string_view t, lxw_format* f) {
        if (t.empty() || !Cabe()) {
            Pular();
            return;
        }
        m_texto.assign(t);
        if (Caracteres(m_texto) > kMaximoDoTexto) {
            std::size_t n = 0, i = 0;
            for (; i < m_texto.size(); ++i)
                if ((static_cast<unsigned char>(m_texto[i]) & 0xC0) != 0x80 && ++n > kMaximoDoTexto) break;
            m_texto.resize(i);
        }
        Largura(Caracteres(m_texto));
        ProtegerEscapes(m_texto);
        Anotar(worksheet_write_string(m_folha, m_linha, static_cast<lxw_col_t>(m_coluna), m_texto.c_str(), Formato(f)));
        ++m_coluna;
    }
    void Numero(double v, lxw_format* f, std::string_view texto) {
        if (!Cabe()) return Pular();
        Largura(Caracteres(texto));
        Anotar(worksheet_write_number(m_folha, m_linha, static_cast<lxw_col_t>(m_coluna), v, Formato(f)));
        ++m_coluna;
    }
    void Data(const year_month_day& d, std::string_view texto) {
        // The format's calendar begins in 1900 and counts a 29/02/1900 that
        // never was: a date before March 1900 cannot be a date cell there.
        if (!d.ok() || d < 1900y / March / 1 || d.year() > year{9999})
            return Texto(texto.empty() ? TextoData(d, '/') : std::string(texto), nullptr);
        if (!Cabe()) return Pular();
        Largura(10);
        lxw_datetime dt{static_cast<int>(d.year()),
                        static_cast<int>(static_cast<unsigned>(d.month())),
                        static_cast<int>(static_cast<unsigned>(d.day())),
                        0,
                        0,
                        0};
        Anotar(worksheet_write_datetime(m_folha, m_linha, static_cast<lxw_col_t>(m_coluna), &dt,
                                        m_linha == 0 ? m_negrito : m_data));
        ++m_coluna;
    }

    std::string m_destino, m_texto;
    plat::TArquivoNovo m_arquivo;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_folha = nullptr;
    lxw_format *m_negrito = nullptr, *m_data = nullptr, *m_porcento = nullptr, *m_porcentoFracionario = nullptr,
               *m_erro = nullptr;
    lxw_row_t m_linha = 0;
    std::size_t m_coluna = 0;
    std::vector<double> m_larguras;
    lxw_error m_falha = LXW_NO_ERROR;
    int m_errno = 0;  // the C library's, right after the library closed the file

    // In Portuguese, once: the library's own texts are English.
    std::string Motivo(lxw_error e) const {
        switch (e) {
            case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
                return "passa do limite de 1.048.576 linhas e 16.384 colunas de uma planilha .xlsx; grave-a em CSV";
            case LXW_ERROR_MEMORY_MALLOC_FAILED:
                return "memória insuficiente";
            case LXW_ERROR_CREATING_TMPFILE:
            case LXW_ERROR_READING_TMPFILE:
                return "a pasta de arquivos temporários do sistema não pôde ser usada (disco cheio?)";
            case LXW_ERROR_CREATING_XLSX_FILE:
            case LXW_ERROR_ZIP_FILE_OPERATION:
            case LXW_ERROR_ZIP_FILE_ADD:
            case LXW_ERROR_ZIP_CLOSE:
            case LXW_ERROR_ZIP_INTERNAL_ERROR:
                // The write that failed left its reason behind.
                if (const std::string motivo = plat::MotivoDoErrno(m_errno); !motivo.empty()) return motivo;
                return "a planilha não pôde ser escrita inteira";
            default:
                return "a planilha não pôde ser escrita (erro " + std::to_string(static_cast<int>(e)) + " da biblioteca)";
        }
    }
};

}  // namespace

std::unique_ptr<EscritorDeTabela> CriarEscritorXlsx(const std::string& caminho, std::string& erro) {
    auto saida = std::make_unique<SaidaXlsx>();
    if (!saida->Abrir(caminho, erro)) return nullptr;
    return saida;
}

}  // namespace crono::planilhas
