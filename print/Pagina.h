#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "print/DadosImpressao.h"

class QPainter;

// What the printed page needs of a printer back-end, and nothing more.
// Coordinates are device units from the top-left of the printable area; a
// text is placed by the top-left corner of its cell.
class Desenho {
public:
    virtual ~Desenho() = default;
    virtual bool DefinirFace(const QString& face) = 0;  // false when the face is not to be had
    virtual void DefinirFonte(int pontos, bool negrito) = 0;
    virtual void DefinirCorDoTexto(const QColor& cor) = 0;
    virtual void FundoTransparente() = 0;
    virtual void Texto(int x, int y, const QString& texto) = 0;
    virtual int LarguraDoTexto(const QString& texto) = 0;
    virtual void Linha(int x1, int y1, int x2, int y2) = 0;
    virtual int LarguraImprimivel() = 0;
    virtual int AlturaImprimivel() = 0;
    // Ends the page and begins the next; false when the device cannot.
    virtual bool NovaPagina() = 0;
};

// The page metrics of the print dialog, in device units, and the two working
// fields of the drawing.
struct MetricasDaPagina {
    std::int32_t ResolucaoX = 0, ResolucaoY = 0;
    std::int32_t MargemSuperior = 0;
    std::int32_t PassoLinha = 0, EspacoTitulo = 0, EspacoSecao = 0;
    std::int32_t PosY = 0, BlocoX = 0;

    // floor(R x 29/180), floor(R x 2/25), floor(R x 1/25).
    void PrimeiroEspacamento();
    // floor(R x 29/180) and the largest whole numbers strictly below
    // R x 13/90 and R x 2/15.
    void SegundoEspacamento();
};

// "5 anos, 1 dia": the sentence in words from the three display texts.
// Throws the conversion error for a text that is not a number.
QString FraseDaPena(const QString& ano, const QString& mes, const QString& dia);

// The face of the printed pages ("CastleT", else "Arial"), black text on a
// clear background.
void PrepararTexto(Desenho& d);

// Draws the whole page; PosY and BlocoX are left where the drawing ended.
void DesenharPagina(Desenho& d, MetricasDaPagina& m, const DadosImpressao& dados);

// The Qt back-end, on a painter that has begun its document.
class DesenhoQt : public Desenho {
public:
    explicit DesenhoQt(QPainter& pintor) : m_pintor(pintor) {}
    bool DefinirFace(const QString& face) override;
    void DefinirFonte(int pontos, bool negrito) override;
    void DefinirCorDoTexto(const QColor& cor) override;
    void FundoTransparente() override;
    void Texto(int x, int y, const QString& texto) override;
    int LarguraDoTexto(const QString& texto) override;
    void Linha(int x1, int y1, int x2, int y2) override;
    int LarguraImprimivel() override;
    int AlturaImprimivel() override;
    bool NovaPagina() override;

private:
    QPainter& m_pintor;
};
