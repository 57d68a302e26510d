#pragma once

#include <QString>
#include <QStringList>

#include "print/DadosDoPlano.h"
#include "print/Pagina.h"

// The printed plan of several convictions as a document, on the summary's
// back-end and metrics: its title and moment of issue, names, the table of
// convictions, the execution data, the results under their headings, how
// they were counted, and room for the city, date and signature of whoever
// checked it; the program and "página n de N" at the foot of every page. A
// plan too long for one sheet goes on over as many pages as it needs, the
// table's header repeated on each, and nothing is drawn below half an inch
// from the foot of the printable area.
// Every result is written in the core's own words. Returns the number of
// pages; throws when the device cannot begin a new page.
int DesenharPlano(Desenho& d, MetricasDaPagina& m, const DadosDoPlano& dados);

// A text cut to fit a width in the current font, "…" in place of what was
// left out; the text itself when it fits.
QString EncurtarTexto(Desenho& d, const QString& texto, int largura);

// A text broken into lines of at most the width in the current font, between
// words where it can, inside a word that alone is wider than the line.
QStringList QuebrarTexto(Desenho& d, const QString& texto, int largura);
