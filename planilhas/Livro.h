#pragma once

// What the readers of .xlsx and .ods workbooks share: the cells' values as
// the rest of the batch takes them, the header and the blank rows, and the
// sheet's XML read from its archive in blocks.

#include <QIODevice>
#include <QStringView>
#include <chrono>
#include <memory>
#include <string>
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
std::string Utf8(QStringView t);
// The name a workbook's boolean cell shows in a Brazilian spreadsheet.
const char* TextoLogico(bool v);

// An entry of the archive as a device QXmlStreamReader pulls from, a block
// at a time.
class DispositivoZip final : public QIODevice {
public:
    explicit DispositivoZip(std::unique_ptr<ArquivoZip::Entrada> entrada) : m_entrada(std::move(entrada)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    const std::string& Erro() const { return m_entrada->Erro(); }

protected:
    qint64 readData(char* dados, qint64 n) override { return m_entrada->Ler(dados, static_cast<std::size_t>(n)); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<ArquivoZip::Entrada> m_entrada;
};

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
