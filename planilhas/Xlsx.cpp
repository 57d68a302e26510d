// The .xlsx reader: the workbook's list of sheets, its shared strings and
// its cell styles are read whole (they are small next to a sheet); the sheet
// itself is pulled a row at a time.
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

#include "planilhas/Livro.h"

namespace crono::planilhas {

namespace {

using namespace std::chrono;

// Parts read whole stay under this; a sheet is never read whole.
constexpr std::size_t kMaximoDaParteInteira = std::size_t{64} << 20;

enum class Estilo : unsigned char { Numero, Data, Porcentagem };

// A format code shows a date when it has a day, a month or a year outside
// quotes, brackets (colours, conditions, locales) and escapes; "m" alone
// beside hours or seconds is minutes.
Estilo EstiloDoCodigo(std::string_view codigo) {
    bool dia = false, mes = false, hora = false, porcento = false;
    for (std::size_t i = 0; i < codigo.size(); ++i) {
        const char c = codigo[i];
        if (c == '"') {
            const std::size_t fim = codigo.find('"', i + 1);
            if (fim == std::string_view::npos) break;
            i = fim;
        } else if (c == '[') {
            const std::size_t fim = codigo.find(']', i + 1);
            if (fim == std::string_view::npos) break;
            // [h], [mm], [ss]: hours, minutes or seconds that go past a day.
            const std::string_view dentro = codigo.substr(i + 1, fim - i - 1);
            if (!dentro.empty() && dentro.find_first_not_of("hHmMsS") == std::string_view::npos) hora = true;
            i = fim;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
            dia = true;
        } else if (c == 'm' || c == 'M') {
            mes = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            hora = true;
        } else if (c == '%') {
            porcento = true;
        }
    }
    if (dia || (mes && !hora)) return Estilo::Data;
    return porcento ? Estilo::Porcentagem : Estilo::Numero;
}

Estilo EstiloEmbutido(long id) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return Estilo::Data;
    if (id == 9 || id == 10) return Estilo::Porcentagem;
    return Estilo::Numero;
}

long Inteiro(QStringView t, long seNao = -1) {
    bool ok = false;
    const long v = t.toLong(&ok);
    return ok ? v : seNao;
}

// The format writes characters XML cannot hold (control characters) as
// _xHHHH_, and a text that has such a pattern of its own with its "_" as
// _x005F_.
void DesfazerEscapes(std::string& t) {
    std::size_t i = t.find("_x");
    if (i == std::string::npos) return;
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string r = t.substr(0, i);
    while (i < t.size()) {
        if (t.compare(i, 2, "_x") == 0 && i + 6 < t.size() && t[i + 6] == '_') {
            int v = 0;
            bool ok = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const int h = hex(t[k]);
                ok = ok && h >= 0;
                v = v * 16 + h;
            }
            if (ok && (v < 0xD800 || v > 0xDFFF)) {
                const QString c(QChar(static_cast<char16_t>(v)));
                r += c.toUtf8().toStdString();
                i += 7;
                continue;
            }
        }
        r += t[i++];
    }
    t.swap(r);
}

// "B7" → column 1; -1 when there is no column in it.
long ColunaDaReferencia(QStringView r) {
    long coluna = 0;
    qsizetype i = 0;
    for (; i < r.size() && i < 4; ++i) {
        const char16_t c = r[i].unicode();
        if (c >= u'A' && c <= u'Z')
            coluna = coluna * 26 + (c - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            coluna = coluna * 26 + (c - u'a' + 1);
        else
            break;
    }
    return i == 0 ? -1 : coluna - 1;
}

// A path inside the archive from a relationship's target, relative to the
// folder of the part that names it.
std::string CaminhoDoAlvo(const std::string& pasta, const std::string& alvo) {
    std::vector<std::string> partes;
    std::string junto = alvo.starts_with('/') ? alvo.substr(1) : pasta + alvo;
    std::size_t i = 0;
    while (i <= junto.size()) {
        const std::size_t fim = std::min(junto.find('/', i), junto.size());
        const std::string parte = junto.substr(i, fim - i);
        if (parte == "..") {
            if (!partes.empty()) partes.pop_back();
        } else if (!parte.empty() && parte != ".") {
            partes.push_back(parte);
        }
        i = fim + 1;
    }
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : "/") + p;
    return r;
}

class LeitorXlsx final : public LeitorDeLivro {
public:
    bool Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& folha, std::string& erro);

protected:
    bool LerLinha(std::vector<Celula>& celulas, long& numero) override;

private:
    bool LerLivro(const std::string& folha, std::string& parteDaFolha, std::string& erro);
    bool LerTextosCompartilhados(const std::string& parte, std::string& erro);
    bool LerEstilos(const std::string& parte, std::string& erro);
    void LerCelula(std::vector<Celula>& celulas);
    void PorSerial(Celula& c, double v) const;
    void VerErro();

    std::unique_ptr<ArquivoZip> m_zip;
    std::unique_ptr<DispositivoZip> m_dispositivo;
    QXmlStreamReader m_xml;
    bool m_base1904 = false;
    std::vector<std::string> m_textos;
    std::vector<Estilo> m_estilos;
    long m_linha = 0;
    bool m_fim = false;
    std::string m_valor, m_textoEmLinha;
};

bool LeitorXlsx::LerLivro(const std::string& folha, std::string& parteDaFolha, std::string& erro) {
    std::string texto;
    if (!m_zip->LerInteira("xl/workbook.xml", kMaximoDaParteInteira, texto, erro)) return false;
    struct Folha {
        std::string nome, id;
    };
    std::vector<Folha> folhas;
    {
        QXmlStreamReader x(QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())));
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            if (x.name() == u"workbookPr") {
                const QStringView v = x.attributes().value(QLatin1StringView("date1904"));
                m_base1904 = v == u"1" || v == u"true";
            } else if (x.name() == u"sheet") {
                Folha f{Utf8(x.attributes().value(QLatin1StringView("name"))), {}};
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id") f.id = Utf8(a.value());
                folhas.push_back(std::move(f));
            }
        }
        if (x.hasError()) {
            erro = "a lista de folhas do arquivo (xl/workbook.xml) está corrompida";
            return false;
        }
    }
    if (folhas.empty()) {
        erro = "o arquivo não tem nenhuma folha";
        return false;
    }
    const Folha* escolhida = &folhas.front();
    if (!folha.empty()) {
        escolhida = nullptr;
        for (const Folha& f : folhas)
            if (QString::fromStdString(f.nome).compare(QString::fromStdString(folha), Qt::CaseInsensitive) == 0) {
                escolhida = &f;
                break;
            }
        if (!escolhida) {
            std::vector<std::string> nomes;
            for (const Folha& f : folhas) nomes.push_back(f.nome);
            erro = "não há folha chamada \"" + folha + "\"; as folhas são " + ListaDeFolhas(nomes);
            return false;
        }
    }

    // Where the parts are: the relationships of the workbook.
    std::string partesTextos = "xl/sharedStrings.xml", partesEstilos = "xl/styles.xml";
    parteDaFolha.clear();
    if (m_zip->Tem("xl/_rels/workbook.xml.rels") &&
        m_zip->LerInteira("xl/_rels/workbook.xml.rels", kMaximoDaParteInteira, texto, erro)) {
        QXmlStreamReader x(QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())));
        while (!x.atEnd() && !x.hasError()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"Relationship") continue;
            const QXmlStreamAttributes a = x.attributes();
            const std::string alvo = CaminhoDoAlvo("xl/", Utf8(a.value(QLatin1StringView("Target"))));
            const QStringView tipo = a.value(QLatin1StringView("Type"));
            if (Utf8(a.value(QLatin1StringView("Id"))) == escolhida->id) parteDaFolha = alvo;
            if (tipo.endsWith(u"/sharedStrings")) partesTextos = alvo;
            if (tipo.endsWith(u"/styles")) partesEstilos = alvo;
        }
    }
    // Without relationships, the name every writer gives the sheets.
    if (parteDaFolha.empty())
        parteDaFolha = "xl/worksheets/sheet" + std::to_string(escolhida - folhas.data() + 1) + ".xml";
    erro.clear();
    return LerTextosCompartilhados(partesTextos, erro) && LerEstilos(partesEstilos, erro);
}

bool LeitorXlsx::LerTextosCompartilhados(const std::string& parte, std::string& erro) {
    if (!m_zip->Tem(parte)) return true;
    auto entrada = m_zip->AbrirEntrada(parte, erro);
    if (!entrada) return false;
    DispositivoZip dispositivo(std::move(entrada));
    QXmlStreamReader x(&dispositivo);
    // A string item is its text runs joined; the phonetic guides of East
    // Asian text are no part of what the cell shows.
    std::string atual;
    int fonetica = 0;
    bool dentro = false;
    while (!x.atEnd()) {
        switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                if (x.name() == u"si") {
                    atual.clear();
                    dentro = true;
                } else if (x.name() == u"rPh") {
                    ++fonetica;
                } else if (x.name() == u"t" && dentro && fonetica == 0) {
                    atual += Utf8(x.readElementText());
                }
                break;
            case QXmlStreamReader::EndElement:
                if (x.name() == u"si") {
                    DesfazerEscapes(atual);
                    m_textos.push_back(std::move(atual));
                    atual.clear();
                    dentro = false;
                } else if (x.name() == u"rPh") {
                    --fonetica;
                }
                break;
            default:
                break;
        }
    }
    if (x.hasError()) {
        erro =
            !dispositivo.Erro().empty() ? dispositivo.Erro() : "os textos do arquivo (" + parte + ") estão corrompidos";
        return false;
    }
    return true;
}

bool LeitorXlsx::LerEstilos(const std::string& parte, std::string& erro) {
    if (!m_zip->Tem(parte)) return true;
    std::string texto;
    if (!m_zip->LerInteira(parte, kMaximoDaParteInteira, texto, erro)) return false;
    QXmlStreamReader x(QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())));
    std::map<long, Estilo> proprios;
    bool emXfs = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = x.attributes();
            if (x.name() == u"numFmt") {
                proprios[Inteiro(a.value(QLatin1StringView("numFmtId")))] =
                    EstiloDoCodigo(Utf8(a.value(QLatin1StringView("formatCode"))));
            } else if (x.name() == u"cellXfs") {
                emXfs = true;
            } else if (x.name() == u"xf" && emXfs) {
                const long id = Inteiro(a.value(QLatin1StringView("numFmtId")), 0);
                const auto p = proprios.find(id);
                m_estilos.push_back(p != proprios.end() ? p->second : EstiloEmbutido(id));
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs") {
            emXfs = false;
        }
    }
    if (x.hasError()) {
        erro = "os estilos do arquivo (" + parte + ") estão corrompidos";
        return false;
    }
    return true;
}

bool LeitorXlsx::Abrir(std::unique_ptr<ArquivoZip> zip, const std::string& folha, std::string& erro) {
    m_zip = std::move(zip);
    std::string parte;
    if (!LerLivro(folha, parte, erro)) return false;
    auto entrada = m_zip->AbrirEntrada(parte, erro);
    if (!entrada) return false;
    m_dispositivo = std::make_unique<DispositivoZip>(std::move(entrada));
    m_xml.setDevice(m_dispositivo.get());
    while (!m_xml.atEnd())
        if (m_xml.readNext() == QXmlStreamReader::StartElement && m_xml.name() == u"sheetData") return true;
    // A sheet with no sheetData has no rows.
    m_fim = true;
    VerErro();
    if (Falhou()) {
        erro = m_erro;
        return false;
    }
    return true;
}

void LeitorXlsx::VerErro() {
    if (!m_xml.hasError()) return;
    Falhar(!m_dispositivo->Erro().empty() ? m_dispositivo->Erro()
                                          : "a folha do arquivo está corrompida (" + Utf8(m_xml.errorString()) +
                                                ", linha " + std::to_string(m_xml.lineNumber()) + " do XML)");
}

void LeitorXlsx::PorSerial(Celula& c, double v) const {
    const double inteiro = std::floor(v);
    if (!(inteiro > -1e7 && inteiro < 1e7)) {
        PorNumero(c, v, false);
        return;
    }
    const long s = static_cast<long>(inteiro);
    if (m_base1904) {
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
        PorNumero(c, v, false);
    } else {
        PorData(c, sys_days{1899y / December / (s < 60 ? 31 : 30)} + days{s}, v);
    }
}

void LeitorXlsx::LerCelula(std::vector<Celula>& celulas) {
    const QXmlStreamAttributes a = m_xml.attributes();
    long coluna = ColunaDaReferencia(a.value(QLatin1StringView("r")));
    if (coluna < static_cast<long>(celulas.size())) coluna = static_cast<long>(celulas.size());
    const QStringView tipo = a.value(QLatin1StringView("t"));
    const long estilo = Inteiro(a.value(QLatin1StringView("s")), 0);
    // The kinds of cell, by their codes.
    enum { Numero, Compartilhado, EmLinha, Formula, Logico, Erro, DataIso } t = Numero;
    if (tipo == u"s")
        t = Compartilhado;
    else if (tipo == u"inlineStr")
        t = EmLinha;
    else if (tipo == u"str")
        t = Formula;
    else if (tipo == u"b")
        t = Logico;
    else if (tipo == u"e")
        t = Erro;
    else if (tipo == u"d")
        t = DataIso;
    m_valor.clear();
    m_textoEmLinha.clear();
    bool temValor = false;
    int profundidade = 1, fonetica = 0;
    while (profundidade > 0 && !m_xml.atEnd()) {
        const auto token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (m_xml.name() == u"v" && profundidade == 2) {
                m_valor = Utf8(m_xml.readElementText(QXmlStreamReader::SkipChildElements));
                temValor = true;
                --profundidade;
            } else if (m_xml.name() == u"rPh") {
                ++fonetica;
            } else if (m_xml.name() == u"t" && fonetica == 0) {
                m_textoEmLinha += Utf8(m_xml.readElementText(QXmlStreamReader::SkipChildElements));
                temValor = true;
                --profundidade;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --profundidade;
            if (m_xml.name() == u"rPh") --fonetica;
        }
    }
    if (!temValor || coluna >= static_cast<long>(kMaximoDeColunas)) return;
    if (t == EmLinha) DesfazerEscapes(m_textoEmLinha);
    if (t == Formula) DesfazerEscapes(m_valor);
    celulas.resize(static_cast<std::size_t>(coluna) + 1);
    Celula& c = celulas.back();
    double v = 0;
    switch (t) {
        case Compartilhado: {
            const long i = Inteiro(QString::fromStdString(m_valor));
            if (i >= 0 && static_cast<std::size_t>(i) < m_textos.size())
                PorTexto(c, m_textos[static_cast<std::size_t>(i)]);
            break;
        }
        case EmLinha:
            PorTexto(c, std::move(m_textoEmLinha));
            break;
        case Formula:
        case Erro:
            PorTexto(c, std::move(m_valor));
            break;
        case Logico:
            if (!m_valor.empty()) PorTexto(c, TextoLogico(m_valor != "0" && m_valor != "false"));
            break;
        case DataIso: {
            sys_days dia;
            if (LerDataIso(m_valor, dia))
                PorData(c, dia, 0);
            else
                PorTexto(c, std::move(m_valor));
            break;
        }
        case Numero:
            if (m_valor.empty()) break;
            if (!LerNumero(m_valor, v)) {
                PorTexto(c, std::move(m_valor));
                break;
            }
            switch (estilo >= 0 && static_cast<std::size_t>(estilo) < m_estilos.size()
                        ? m_estilos[static_cast<std::size_t>(estilo)]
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

bool LeitorXlsx::LerLinha(std::vector<Celula>& celulas, long& numero) {
    while (!m_fim && !m_xml.atEnd()) {
        const auto token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement && m_xml.name() == u"sheetData") break;
        if (token != QXmlStreamReader::StartElement) continue;
        if (m_xml.name() != u"row") {
            m_xml.skipCurrentElement();
            continue;
        }
        m_linha = std::max(Inteiro(m_xml.attributes().value(QLatin1StringView("r")), m_linha + 1), m_linha + 1);
        if (m_linha > kMaximoDeLinhas) {
            Falhar("a folha passa do limite de linhas de uma planilha");
            return false;
        }
        numero = m_linha;
        celulas.clear();
        while (!m_xml.atEnd()) {
            const auto t = m_xml.readNext();
            if (t == QXmlStreamReader::EndElement) break;  // the row's
            if (t != QXmlStreamReader::StartElement) continue;
            if (m_xml.name() == u"c")
                LerCelula(celulas);
            else
                m_xml.skipCurrentElement();
        }
        VerErro();
        return !Falhou();
    }
    m_fim = true;
    VerErro();
    return false;
}

}  // namespace

std::unique_ptr<LeitorDePlanilha> AbrirXlsx(std::unique_ptr<ArquivoZip> zip, const std::string& caminho,
                                            const std::string& folha, std::string& erro) {
    auto leitor = std::make_unique<LeitorXlsx>();
    if (!leitor->Abrir(std::move(zip), folha, erro) || !leitor->LerCabecalho(caminho, erro)) {
        if (!erro.starts_with(caminho)) erro = caminho + ": " + erro;
        return nullptr;
    }
    return leitor;
}

}  // namespace crono::planilhas
