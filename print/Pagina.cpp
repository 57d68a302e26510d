/*
 * Lays out the printed summary of a single sentence on the abstract Desenho back-end and supplies
 * the Qt back-end that paints it. One of the two spacing methods fills the line step and gaps from
 * the vertical resolution. DesenharPagina reads those gaps once at its start, so without a spacing
 * call every gap is zero. It then moves PosY down the page, drawing each text with its top at
 * PosY. FraseDaPena builds the sentence's line from three numeric texts.
 */
#include "print/Pagina.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>

#include "core/tabela.h"
#include "plataforma/Erros.h"

void MetricasDaPagina::PrimeiroEspacamento() {
    // Integer division floors; with ResolucaoY 600 the step is 17400/180 = 96, the title gap 48
    // and the section gap 24.
    PassoLinha = ResolucaoY * 29 / 180;
    EspacoTitulo = ResolucaoY * 2 / 25;
    EspacoSecao = ResolucaoY / 25;
}

void MetricasDaPagina::SegundoEspacamento() {
    // The largest whole number strictly below p/q is (p - 1) div q for p > 0.
    auto abaixo = [](std::int64_t p, std::int64_t q) { return static_cast<std::int32_t>(p > 0 ? (p - 1) / q : 0); };
    PassoLinha = ResolucaoY * 29 / 180;
    EspacoTitulo = abaixo(std::int64_t{ResolucaoY} * 13, 90);
    // With ResolucaoY 600, 1200/15 is exactly 80, so the strict rule gives 1199/15 = 79; the title
    // gap is 7799/90 = 86.
    EspacoSecao = abaixo(std::int64_t{ResolucaoY} * 2, 15);
}

QString FraseDaPena(const QString& ano, const QString& mes, const QString& dia) {
    QString frase;
    struct Parte {
        // Holds a reference to the caller's argument, which outlives the loop below.
        const QString& texto;
        const char *um, *varios;
    };
    const Parte partes[] = {{ano, " ano", " anos"}, {mes, " mês", " meses"}, {dia, " dia", " dias"}};
    for (const Parte& p : partes) {
        // A part with empty text is left out along with its comma, so ("", "1", "0") gives "1 mês,
        // 0 dias" and three empty texts give an empty string.
        if (p.texto.isEmpty()) continue;
        if (!frase.isEmpty()) frase += ", ";
        frase += p.texto + QString::fromUtf8(crono::plat::ParaInteiro(p.texto) == 1 ? p.um : p.varios);
    }
    return frase;
}

void PrepararTexto(Desenho& d) {
    // The Qt back-end accepts "Arial" unconditionally, so the fallback always sets a face there.
    if (!d.DefinirFace("CastleT")) d.DefinirFace("Arial");
    d.DefinirCorDoTexto(Qt::black);
    d.FundoTransparente();
}

void DesenharPagina(Desenho& d, MetricasDaPagina& m, const DadosImpressao& dados) {
    const int P = m.PassoLinha, T = m.EspacoTitulo, S = m.EspacoSecao;

    PrepararTexto(d);
    d.DefinirFonte(14, true);

    // Drawing starts a distance of ResolucaoY below the top margin.
    m.PosY = m.ResolucaoY + m.MargemSuperior;
    const int W = d.LarguraImprimivel();
    const QString titulo = "CRONOPRAZOMETRIZADOR";
    const int larguraTitulo = d.LarguraDoTexto(titulo);
    // The block is one and a half title widths, centred; e.g. W 4800 and title 1000 give block
    // 1500, BlocoX 1650 and the value column at 2650.
    const int larguraBloco = 3 * larguraTitulo / 2;
    m.BlocoX = (W - larguraBloco) / 2;
    const int colunaTexto = m.BlocoX + m.ResolucaoX * 3 / 20;
    const int colunaValor = m.BlocoX + 2 * larguraBloco / 3;
    // Captures m by reference, so each rule is drawn at the PosY current when it is called.
    auto regua = [&] { d.Linha(m.BlocoX, m.PosY, m.BlocoX + larguraBloco, m.PosY); };
    auto centrado = [&](const QString& t) { d.Texto((W - d.LarguraDoTexto(t)) / 2, m.PosY, t); };
    auto linha = [&](const QString& rotulo, const QString& valor) {
        d.Texto(colunaTexto, m.PosY, rotulo);
        d.Texto(colunaValor, m.PosY, valor);
    };

    centrado(titulo);
    d.DefinirFonte(9, false);
    m.PosY += P + S;
    centrado("Versão 2.1");
    m.PosY += P + T;
    regua();
    m.PosY += S;

    const QString frase = FraseDaPena(dados.Ano, dados.Mes, dados.Dia);
    d.DefinirFonte(10, true);
    d.Texto(colunaTexto, m.PosY, "Pena total:    " + frase);
    m.PosY += P + S;
    regua();
    d.DefinirFonte(10, false);
    m.PosY += S;

    linha("Início do cumprimento:", dados.DataInicio);
    m.PosY += P;
    linha("Tempo total de interrupção:",
          dados.InterrupcaoAnos + " a, " + dados.InterrupcaoMeses + " m, " + dados.InterrupcaoDias + " d");
    m.PosY += P;
    linha("Total de dias remidos*:", dados.Remidos);
    m.PosY += P + S;
    regua();
    m.PosY += S;
    linha("Término do cumprimento:", dados.Termino);
    m.PosY += P + S;
    regua();

    // The "99" templates fix each number's right edge; a number is drawn at that edge minus its
    // own width, so one- and two-digit values end at the same x.
    const int colunaIgual = colunaTexto + d.LarguraDoTexto("99/99 ");
    const int fimAnos = colunaTexto + d.LarguraDoTexto("99/99 = 999");
    const int fimMeses = colunaTexto + d.LarguraDoTexto("99/99 = 999 a, 99");
    const int fimDias = colunaTexto + d.LarguraDoTexto("99/99 = 999 a, 99 m, 99");
    m.PosY += S;

    // Exactly six rows: Linhas and Datas must hold at least six entries.
    for (int r = 1; r <= 6; ++r) {
        const crono::TTempo& t = dados.Linhas[static_cast<std::size_t>(r - 1)];
        d.Texto(colunaTexto, m.PosY,
                QString::fromStdString(crono::TextoFracao(crono::FracaoDaLinha(r, dados.FracaoLivre))));
        d.Texto(colunaIgual, m.PosY, "=");
        const QString anos = QString::number(t.Anos), meses = QString::number(t.Meses), dias = QString::number(t.Dias);
        d.Texto(fimAnos - d.LarguraDoTexto(anos), m.PosY, anos + " a,");
        d.Texto(fimMeses - d.LarguraDoTexto(meses), m.PosY, meses + " m,");
        d.Texto(fimDias - d.LarguraDoTexto(dias), m.PosY, dias + " d");
        d.Texto(colunaValor, m.PosY, "(" + dados.Datas[static_cast<std::size_t>(r - 1)] + ")");
        m.PosY += P;
    }

    regua();
    m.PosY += S;
    d.DefinirFonte(8, false);
    d.Texto(colunaTexto, m.PosY,
            dados.RemirAntes ? "* dias remidos retirados da pena antes do cálculo das frações."
                             : "* dias remidos retirados após o cálculo das frações.");
}

// ---- Qt back-end ----------------------------------------------------------

bool DesenhoQt::DefinirFace(const QString& face) {
    // Starting from the painter's font keeps the size and weight already set.
    QFont f = m_pintor.font();
    f.setFamilies({face});
    // Qt substitutes a missing face silently; a face that does not come back
    // under its own name counts as not set.
    if (QFontInfo(f).family().compare(face, Qt::CaseInsensitive) != 0 && face != QLatin1String("Arial")) return false;
    // Arial's metric twin first: the face the program carries on Windows and
    // Debian's stand-in for Arial, so that the page is the same on both
    // whatever faces the machine has.
    if (face == QLatin1String("Arial")) f.setFamilies({"Liberation Sans", "Arial", "Arimo", "DejaVu Sans"});
    m_pintor.setFont(f);
    return true;
}

void DesenhoQt::DefinirFonte(int pontos, bool negrito) {
    QFont f = m_pintor.font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    // Attributes are reset so that no earlier style carries into later text.
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    m_pintor.setFont(f);
}

void DesenhoQt::DefinirCorDoTexto(const QColor& cor) {
    // The pen also colours lines, which is why Linha swaps in its own pen and puts this one back.
    m_pintor.setPen(QPen(cor, 1));
}

void DesenhoQt::FundoTransparente() {
    m_pintor.setBackgroundMode(Qt::TransparentMode);
}

void DesenhoQt::Texto(int x, int y, const QString& texto) {
    const QFontMetrics fm(m_pintor.font(), m_pintor.device());
    // drawText places text by its baseline; adding the ascent makes y the top of the cell, as
    // Desenho requires.
    m_pintor.drawText(QPoint(x, y + fm.ascent()), texto);
}

int DesenhoQt::LarguraDoTexto(const QString& texto) {
    // Measuring against the device keeps widths in the same device units as the coordinates.
    return QFontMetrics(m_pintor.font(), m_pintor.device()).horizontalAdvance(texto);
}

void DesenhoQt::Linha(int x1, int y1, int x2, int y2) {
    const QPen anterior = m_pintor.pen();
    m_pintor.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    m_pintor.drawLine(x1, y1, x2, y2);
    m_pintor.setPen(anterior);
}

int DesenhoQt::LarguraImprimivel() {
    return m_pintor.device()->width();
}

int DesenhoQt::AlturaImprimivel() {
    return m_pintor.device()->height();
}

bool DesenhoQt::NovaPagina() {
    // Printers and PDF writers both page through QPagedPaintDevice.
    auto* paginado = dynamic_cast<QPagedPaintDevice*>(m_pintor.device());
    // A device that does not page, or no device at all, gives false.
    return paginado && paginado->newPage();
}
