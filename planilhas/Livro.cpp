#include "planilhas/Livro.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/calendario.h"

namespace crono::planilhas {

std::string TextoDecimal(double v, int deslocamento) {
    if (v == 0) return "0";
    // The shortest digits that read back as v, and where the point goes.
    char bruto[64];
    const auto r = std::to_chars(bruto, bruto + sizeof bruto, v, std::chars_format::scientific);
    const std::string_view s(bruto, static_cast<std::size_t>(r.ptr - bruto));
    const std::size_t e = s.find('e');
    std::string digitos;
    for (char c : s.substr(0, e))
        if (c >= '0' && c <= '9') digitos += c;
    int expoente = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), expoente);
    expoente += deslocamento;
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
    std::string t = v < 0 ? "-" : "";
    const int n = static_cast<int>(digitos.size());
    if (expoente >= n - 1) {
        t += digitos;
        t.append(static_cast<std::size_t>(expoente - (n - 1)), '0');
    } else if (expoente >= 0) {
        t += digitos.substr(0, static_cast<std::size_t>(expoente + 1));
        t += '.';
        t += digitos.substr(static_cast<std::size_t>(expoente + 1));
    } else {
        t += "0.";
        t.append(static_cast<std::size_t>(-expoente - 1), '0');
        t += digitos;
    }
    return t;
}

bool LerNumero(std::string_view texto, double& v) {
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '+')) texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    if (texto.empty()) return false;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    return r.ec == std::errc() && r.ptr == texto.data() + texto.size() && std::isfinite(v);
}

void PorNumero(Celula& c, double v, bool porcentagem) {
    c.tipo = Celula::Tipo::Numero;
    c.numero = v;
    c.porcentagem = porcentagem;
    c.texto = porcentagem ? TextoDecimal(v, 2) + "%" : TextoDecimal(v);
}

void PorData(Celula& c, std::chrono::sys_days dia, double serial) {
    const std::chrono::year_month_day d{dia};
    if (d.ok() && d.year() >= std::chrono::year{1} && d.year() <= std::chrono::year{9999}) {
        c.tipo = Celula::Tipo::Data;
        c.data = d;
        c.numero = serial;
        c.porcentagem = false;
        c.texto = TextoData(d, '/');
    } else {
        PorNumero(c, serial, false);
    }
}

void PorTexto(Celula& c, std::string texto) {
    c.tipo = texto.empty() ? Celula::Tipo::Vazia : Celula::Tipo::Texto;
    c.numero = 0;
    c.porcentagem = false;
    c.texto = std::move(texto);
}

const char* TextoLogico(bool v) {
    return v ? "VERDADEIRO" : "FALSO";
}

std::string ListaDeFolhas(const std::vector<std::string>& nomes) {
    std::string t;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (i) t += i + 1 == nomes.size() ? " e " : ", ";
        t += "\"" + nomes[i] + "\"";
    }
    return t;
}

bool LeitorDeLivro::Buscar() {
    while (!m_falhou) {
        long numero = 0;
        if (!LerLinha(m_proxima, numero)) return false;
        // Cells styled but empty are no content: trailing ones are dropped,
        // and a row of nothing else is a blank row.
        while (!m_proxima.empty() && m_proxima.back().tipo == Celula::Tipo::Vazia) m_proxima.pop_back();
        if (m_proxima.empty()) continue;
        m_numeroDaProxima = std::max(numero, m_ultimo + 1);
        m_temProxima = true;
        return true;
    }
    return false;
}

bool LeitorDeLivro::LerCabecalho(const std::string& caminho, std::string& erro) {
    if (!Buscar()) {
        erro = m_falhou ? caminho + ": " + m_erro : caminho + " não tem nada na planilha: falta o cabeçalho";
        return false;
    }
    for (const Celula& c : m_proxima) m_cabecalho.push_back(c.texto);
    m_ultimo = m_numeroDaProxima;
    m_temProxima = false;
    return true;
}

bool LeitorDeLivro::Proximo(std::vector<Celula>& celulas, long& numero, std::string& problema) {
    problema.clear();
    // Blank rows after the last row with something are not rows of the sheet.
    if (!m_temProxima && !Buscar()) return false;
    if (m_numeroDaProxima > m_ultimo + 1) {
        celulas.clear();
        numero = ++m_ultimo;
        return true;
    }
    celulas.swap(m_proxima);
    numero = m_ultimo = m_numeroDaProxima;
    m_temProxima = false;
    return true;
}

bool LerDataIso(const std::string& texto, std::chrono::sys_days& dia) {
    using namespace std::chrono;
    int ano = 0;
    unsigned mes = 0, d = 0;
    if (std::sscanf(texto.c_str(), "%5d-%2u-%2u", &ano, &mes, &d) != 3) return false;
    const year_month_day data{year{ano}, month{mes}, day{d}};
    if (!data.ok()) return false;
    dia = sys_days{data};
    return true;
}

namespace {

// Encodings expat does not know by itself (windows-1252, in an old file made
// by hand): any of one byte per character that Qt's converters know. Bytes
// that are no character on their own (the lead bytes of a Japanese
// encoding) are errors where they come.
int CodificacaoDesconhecida(void*, const XML_Char* nome, XML_Encoding* info) {
    if (!QStringDecoder(nome).isValid()) {
        // A Qt without ICU (the Windows program's) converts no code page by
        // name: Windows-1252, the one such a file is likely to declare, is known here.
        const QByteArray n = QByteArray(nome).toLower();
        if (n != "windows-1252" && n != "cp1252") return XML_STATUS_ERROR;
        for (int b = 0; b < 256; ++b) info->map[b] = CaractereWindows1252(static_cast<unsigned char>(b));
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }
    for (int b = 0; b < 256; ++b) {
        QStringDecoder decodificador(nome);
        const char c = static_cast<char>(b);
        const QString s = decodificador.decode(QByteArrayView(&c, 1));
        const bool um = s.size() == 1 && !decodificador.hasError() && !s[0].isSurrogate() &&
                        s[0] != QChar::ReplacementCharacter && (s[0] != u'\x1A' || b == 0x1A);
        // expat takes only encodings that keep ASCII as it is.
        if (b < 0x80 && (!um || s[0].unicode() != b)) return XML_STATUS_ERROR;
        info->map[b] = um ? s[0].unicode() : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Whether this expat bounds what entities expand to (it does when built with
// its DTD support, as Debian's is; the Windows program's is built without).
bool ExpatLimitaEntidades() {
    for (const XML_Feature* f = XML_GetFeatureList(); f->feature != XML_FEATURE_END; ++f)
        if (f->feature == XML_FEATURE_BILLION_LAUGHS_ATTACK_PROTECTION_MAXIMUM_AMPLIFICATION_DEFAULT) return true;
    return false;
}

}  // namespace

bool LeEntidadesDeclaradas() {
    static const bool limita = ExpatLimitaEntidades();
    return limita;
}

LeitorXml::LeitorXml() : m_xml(XML_ParserCreate(nullptr)) {
    if (!m_xml) throw std::bad_alloc();
    XML_SetUserData(m_xml, this);
    XML_SetUnknownEncodingHandler(m_xml, CodificacaoDesconhecida, nullptr);
    // Without that bound, ten entities of ten references each would expand
    // to gigabytes and hold the program for hours: a sheet that declares an
    // entity is refused there (no spreadsheet program writes one).
    if (!LeEntidadesDeclaradas())
        XML_SetEntityDeclHandler(m_xml, [](void* d, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                           const XML_Char*, const XML_Char*, const XML_Char*) {
            auto* leitor = static_cast<LeitorXml*>(d);
            leitor->m_entidadeRecusada = true;
            leitor->Abortar();
        });
}

LeitorXml::~LeitorXml() {
    XML_ParserFree(m_xml);
}

void LeitorXml::Pausar() {
    if (m_pausado) return;
    // The end of an empty element still comes after a pause in its start.
    m_pausado = XML_StopParser(m_xml, XML_TRUE) == XML_STATUS_OK;
}

void LeitorXml::Abortar() {
    XML_StopParser(m_xml, XML_FALSE);
}

LeitorXml::Passo LeitorXml::Continuar() {
    // A block at a time: a row is a few hundred bytes, a block many rows.
    constexpr int kBloco = 1 << 16;
    XML_Status r = XML_STATUS_OK;
    if (m_suspenso) {
        m_suspenso = m_pausado = false;
        r = XML_ResumeParser(m_xml);
    }
    for (;;) {
        if (r == XML_STATUS_SUSPENDED) {
            m_suspenso = true;
            return Passo::Pausa;
        }
        if (r == XML_STATUS_ERROR) return Passo::Erro;
        if (m_final) return Passo::Fim;
        void* bloco = XML_GetBuffer(m_xml, kBloco);
        if (!bloco) return Passo::Erro;
        const std::int64_t n = m_fonte ? m_fonte(static_cast<char*>(bloco), kBloco) : 0;
        if (n < 0) {
            m_falhouAFonte = true;
            return Passo::Erro;
        }
        m_final = n == 0;
        r = XML_ParseBuffer(m_xml, static_cast<int>(n), m_final);
    }
}

bool LeitorXml::Inteiro(std::string_view texto) {
    return XML_Parse(m_xml, texto.data(), static_cast<int>(texto.size()), XML_TRUE) == XML_STATUS_OK;
}

std::string LeitorXml::ErroDoXml() const {
    const std::string erro =
        m_entidadeRecusada ? "declara uma entidade XML" : std::string(XML_ErrorString(XML_GetErrorCode(m_xml)));
    return erro + ", linha " +
           std::to_string(XML_GetCurrentLineNumber(m_xml)) + " do XML";
}

}  // namespace crono::planilhas
