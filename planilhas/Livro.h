#pragma once

// What the readers of .xlsx and .ods workbooks share: the cells' values as
// the rest of the batch takes them, the header and the blank rows, and the
// sheet's XML read from its archive in blocks by expat.

#include <expat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "planilhas/Planilha.h"
#include "planilhas/Zip.h"

namespace crono::planilhas {

// The largest sheet the formats allow; past this a file is not read further.
inline constexpr long kMaximoDeLinhas = 1L << 20;
inline constexpr std::size_t kMaximoDeColunas = 16384;

// v in plain decimal digits (no exponent, an integer without ".0"), its
// decimal point moved deslocamento places to the right: the shortest text
// that reads back as v, so 0.07 as a percentage is "7", never "7.000000000000001".
std::string TextoDecimal(double v, int deslocamento = 0);
// A number as it came from a workbook; false for no finite number.
bool LerNumero(std::string_view texto, double& v);
void PorNumero(Celula& c, double v, bool porcentagem);
// A date of years 1 to 9999 becomes a date cell; any other stays a number.
void PorData(Celula& c, std::chrono::sys_days dia, double serial);
void PorTexto(Celula& c, std::string texto);
// "aaaa-mm-dd" (a time of day after it is ignored) as a day the calendar
// has; false for any other text, 30/02 included.
bool LerDataIso(const std::string& texto, std::chrono::sys_days& dia);
// The name a workbook's boolean cell shows in a Brazilian spreadsheet.
const char* TextoLogico(bool v);

// XML pushed through expat a block at a time, straight into its own buffer,
// to handlers that keep a small state per element and copy only the text
// they keep. A handler may pause the parse where a row ends; Continuar goes
// on from there. Names come as written, prefix and all ("x:row"): expat's
// own resolution of namespaces costs a third more than the parse, and a
// reader resolves the few it needs faster.
class LeitorXml {
public:
    // Up to n bytes into destino; 0 at the end; -1 when the bytes failed
    // (their owner knows why).
    using Fonte = std::function<std::int64_t(char* destino, std::size_t n)>;

    LeitorXml();
    ~LeitorXml();
    LeitorXml(const LeitorXml&) = delete;
    LeitorXml& operator=(const LeitorXml&) = delete;

    // alvo's Inicio(nome, atributos) and Fim(nome), and Texto(s, n) if it
    // has one, called as the elements come.
    template <class T>
    void Ligar(T& alvo) {
        m_alvo = &alvo;
        XML_SetElementHandler(
            m_xml,
            [](void* d, const XML_Char* n, const XML_Char** a) {
                static_cast<T*>(static_cast<LeitorXml*>(d)->m_alvo)->Inicio(n, a);
            },
            [](void* d, const XML_Char* n) { static_cast<T*>(static_cast<LeitorXml*>(d)->m_alvo)->Fim(n); });
        if constexpr (requires(T t, const char* s) { t.Texto(s, 0); })
            XML_SetCharacterDataHandler(m_xml, [](void* d, const XML_Char* s, int n) {
                static_cast<T*>(static_cast<LeitorXml*>(d)->m_alvo)->Texto(s, n);
            });
    }
    void De(Fonte fonte) { m_fonte = std::move(fonte); }

    enum class Passo { Pausa, Fim, Erro };
    // Parses until a handler pauses, the end, or an error (of the XML, of
    // the bytes, or a handler's Abortar).
    Passo Continuar();
    // A whole small part at once; false on an error.
    bool Inteiro(std::string_view texto);
    // From a handler: stop after this event and go on at the next
    // Continuar; or stop for good.
    void Pausar();
    void Abortar();
    bool FalhouAFonte() const { return m_falhouAFonte; }
    // expat's words for the error and where it was: "..., linha 3 do XML".
    std::string ErroDoXml() const;

private:
    XML_Parser m_xml;
    void* m_alvo = nullptr;
    Fonte m_fonte;
    bool m_suspenso = false, m_pausado = false, m_final = false, m_falhouAFonte = false;
    bool m_entidadeRecusada = false;
};

// The character a byte of Windows-1252 stands for (the CSV reader's table),
// for XML that declares it where Qt has no converter of its own for it.
char16_t CaractereWindows1252(unsigned char b);

// An element's name without its prefix: "x:row" and "row" are "row".
inline const char* NomeLocal(const char* nome) {
    const char* dois = std::strchr(nome, ':');
    return dois ? dois + 1 : nome;
}
inline bool Igual(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}
// The value of the attribute of that name (as written), or nullptr.
inline const char* Atributo(const XML_Char** atributos, const char* nome) {
    for (; *atributos; atributos += 2)
        if (Igual(*atributos, nome)) return atributos[1];
    return nullptr;
}

// A workbook's sheet: the reader hands over the rows the file holds, each
// with its number; this makes the first non-blank one the header and gives
// the blank rows between the others.
class LeitorDeLivro : public LeitorDePlanilha {
public:
    const std::vector<std::string>& Cabecalho() const override { return m_cabecalho; }
    bool Proximo(std::vector<Celula>& celulas, long& numero, std::string& problema) override;
    bool Falhou() const override { return m_falhou; }
    std::string Erro() const override { return m_erro; }
    char Separador() const override { return ';'; }

    // Reads up to the header; false with erro set on an empty sheet or a
    // failure.
    bool LerCabecalho(const std::string& caminho, std::string& erro);

protected:
    // The next row the file holds, numbered above the previous one, its
    // cells up to kMaximoDeColunas; false at the end or on a failure
    // (Falhar called).
    virtual bool LerLinha(std::vector<Celula>& celulas, long& numero) = 0;
    void Falhar(std::string erro) {
        m_falhou = true;
        if (m_erro.empty()) m_erro = std::move(erro);
    }
    std::string m_erro;

private:
    bool Buscar();
    std::vector<std::string> m_cabecalho;
    std::vector<Celula> m_proxima;
    long m_numeroDaProxima = 0, m_ultimo = 0;
    bool m_temProxima = false, m_falhou = false;
};

// The workbooks inside a zip archive already opened; for AbrirOds a null
// zip is a flat .fods file, the same XML unpacked.
std::unique_ptr<LeitorDePlanilha> AbrirXlsx(std::unique_ptr<ArquivoZip> zip, const std::string& caminho,
                                            const std::string& folha, std::string& erro);
std::unique_ptr<LeitorDePlanilha> AbrirOds(std::unique_ptr<ArquivoZip> zip, const std::string& caminho,
                                           const std::string& folha, std::string& erro);
// "a", "b" e "c", for the message that lists a workbook's sheets.
std::string ListaDeFolhas(const std::vector<std::string>& nomes);

}  // namespace crono::planilhas
