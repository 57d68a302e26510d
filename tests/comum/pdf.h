/*
 * Runs pdftotext twice on a PDF and gathers what it says into a Pdf. The -bbox run gives the page
 * size and every word with its box, split page by page. The -layout run gives the text line by
 * line, whole and per page. SaidaDoPdftotext gives an empty string on any failure, so a missing
 * tool or an unreadable file yields a Pdf with no pages and no words rather than an error.
 */
#pragma once

// A PDF page as poppler reads it back: its size, its words with their boxes,
// and its text line by line as laid out.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct Palavra {
    double xMin, yMin, xMax, yMax;
    QString texto;
    int pagina = 0;  // from 0
};

struct Pdf {
    double largura = 0, altura = 0;  // points, of the first page
    int paginas = 0;
    QList<Palavra> palavras;
    QString texto;                // blanks collapsed within each line
    QStringList textoDasPaginas;  // the same, page by page
    // ocorrencia counts down only on words equal to t, so 0 finds the first such word in reading
    // order and 1 the second; with fewer matches the result is null.
    const Palavra* Achar(const QString& t, int ocorrencia = 0) const {
        for (const Palavra& p : palavras)
            if (p.texto == t && ocorrencia-- == 0) return &p;
        return nullptr;
    }
};

inline QString SaidaDoPdftotext(const QStringList& argumentos) {
    QProcess proc;
    proc.start("pdftotext", argumentos);
    // A run still going after 30 seconds, or ending with a nonzero code, gives an empty string.
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0) return {};
    return QString::fromUtf8(proc.readAllStandardOutput());
}

inline Pdf LerPdf(const QString& arquivo) {
    Pdf pdf;
    const QString caixas = SaidaDoPdftotext({"-bbox", arquivo, "-"});
    const auto mp = QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(caixas);
    if (mp.hasMatch()) {
        pdf.largura = mp.captured(1).toDouble();
        pdf.altura = mp.captured(2).toDouble();
    }
    const QRegularExpression palavra(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // Splitting on "<page " leaves the header before the first page as piece 0, so the count is
    // one less than the pieces, the loop starts at 1, and each word's page is n - 1.
    const QStringList paginas = caixas.split("<page ");
    pdf.paginas = static_cast<int>(paginas.size()) - 1;
    for (int n = 1; n < paginas.size(); ++n) {
        for (auto it = palavra.globalMatch(paginas[n]); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(5);
            // Turns the XML entities in the word text back into their characters.
            t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            pdf.palavras.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                 m.captured(4).toDouble(), t, n - 1});
        }
    }
    const QString layout = SaidaDoPdftotext({"-layout", arquivo, "-"});
    QStringList linhas;
    // simplified trims each line and collapses its runs of blanks, so the words keep their order
    // but not their columns.
    for (const QString& l : layout.split('\n')) linhas << l.simplified();
    pdf.texto = linhas.join('\n');
    // pdftotext ends every page with a form feed.
    QStringList textos = layout.split('\f');
    // The form feed after the last page leaves an empty piece, dropped here: "a\fb\f" splits into
    // "a", "b" and "", which counts as two pages.
    if (!textos.isEmpty() && textos.back().trimmed().isEmpty()) textos.pop_back();
    for (const QString& p : textos) {
        QStringList ls;
        for (const QString& l : p.split('\n')) ls << l.simplified();
        pdf.textoDasPaginas << ls.join('\n');
    }
    return pdf;
}
