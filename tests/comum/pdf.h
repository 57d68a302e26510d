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
};

struct Pdf {
    double largura = 0, altura = 0;  // points
    QList<Palavra> palavras;
    QString texto;  // blanks collapsed within each line
    const Palavra* Achar(const QString& t, int ocorrencia = 0) const {
        for (const Palavra& p : palavras)
            if (p.texto == t && ocorrencia-- == 0) return &p;
        return nullptr;
    }
};

inline QString SaidaDoPdftotext(const QStringList& argumentos) {
    QProcess proc;
    proc.start("pdftotext", argumentos);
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
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(5);
        t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        pdf.palavras.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), t});
    }
    QStringList linhas;
    for (const QString& l : SaidaDoPdftotext({"-layout", arquivo, "-"}).split('\n')) linhas << l.simplified();
    pdf.texto = linhas.join('\n');
    return pdf;
}
