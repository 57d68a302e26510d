#pragma once

// A printer back-end that records every drawing call. Text widths are 6
// units per character per point of size unless told otherwise, so that every
// position can be worked out by hand.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "print/Pagina.h"

struct Gravador : Desenho {
    struct Escrito {
        int x, y, pontos;
        bool negrito;
        QString texto;
        int pagina = 0;  // from 0
    };
    struct Traco {
        int x1, y1, x2, y2;
        int pagina = 0;
    };
    QList<Escrito> textos;
    QList<Traco> linhas;
    QStringList faces;
    int pontos = 0;
    bool negrito = false;
    bool transparente = false;
    QColor cor;
    int largura = 4800;  // 8 inches at 600 units per inch
    int altura = 6600;   // 11 inches
    int paginas = 1;
    bool recusarPagina = false;
    int unidade = 6;  // width of a character per point of size

    bool DefinirFace(const QString& face) override {
        faces << face;
        return face != "CastleT";
    }
    void DefinirFonte(int p, bool n) override {
        pontos = p;
        negrito = n;
    }
    void DefinirCorDoTexto(const QColor& c) override { cor = c; }
    void FundoTransparente() override { transparente = true; }
    void Texto(int x, int y, const QString& t) override { textos.append({x, y, pontos, negrito, t, paginas - 1}); }
    int LarguraDoTexto(const QString& t) override { return static_cast<int>(t.size()) * pontos * unidade; }
    int Largura(const Escrito& e) const { return static_cast<int>(e.texto.size()) * e.pontos * unidade; }
    void Linha(int x1, int y1, int x2, int y2) override { linhas.append({x1, y1, x2, y2, paginas - 1}); }
    int LarguraImprimivel() override { return largura; }
    int AlturaImprimivel() override { return altura; }
    bool NovaPagina() override {
        if (recusarPagina) return false;
        ++paginas;
        return true;
    }

    const Escrito& Achar(const QString& comeco) const {
        for (const Escrito& t : textos)
            if (t.texto.startsWith(comeco)) return t;
        qFatal("no text starting with %s", qPrintable(comeco));
    }
};
