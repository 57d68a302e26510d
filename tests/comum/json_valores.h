#pragma once

// The command line's JSON values held against their own texts, wherever they
// are in a document: a term's parts give back its text as the panels write
// it, a date's ISO form is its dd/mm/aaaa, a fraction's terms are its N/D or
// its percentage, and a result without a value says which word stands for it.
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>
#include <numeric>

#include "core/tempo.h"

struct ValoresConferidos {
    int termos = 0, datas = 0, fracoes = 0, situacoes = 0;
    QStringList erros;  // "caminho: what is wrong"
};

inline void ConferirValores(const QJsonValue& v, const QString& caminho, ValoresConferidos& c) {
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) ConferirValores(a[i], caminho + "[" + QString::number(i) + "]", c);
        return;
    }
    if (!v.isObject()) return;
    const QJsonObject o = v.toObject();
    const QString texto = o["texto"].toString();
    auto erro = [&](const QString& e) { c.erros << caminho + ": " + e; };
    // A term has its text; the limit of art. 75 has years and no text.
    if (o.contains("anos") && o.contains("texto")) {
        ++c.termos;
        if (o.keys() != QStringList{"anos", "dias", "meses", "texto"}) erro("chaves " + o.keys().join(','));
        for (const char* parte : {"anos", "meses", "dias"})
            if (!o[parte].isDouble() || o[parte].toDouble() < 0 || o[parte].toDouble() != o[parte].toInt())
                erro(QString(parte) + " não é um número inteiro");
        const crono::TTempo t{o["anos"].toInt(), o["meses"].toInt(), o["dias"].toInt()};
        const QString esperado = QString::fromStdString(crono::FormatarTempo(t));
        // A zero term: the table leaves it empty, the plan writes "0 d".
        if (texto != esperado && !(crono::EhZero(t) && texto == "0 d"))
            erro("\"" + texto + "\" não é " + esperado);
    } else if (o.contains("iso")) {
        ++c.datas;
        if (o.keys() != QStringList{"iso", "texto"}) erro("chaves " + o.keys().join(','));
        const QDate d = QDate::fromString(o["iso"].toString(), Qt::ISODate);
        if (!d.isValid() || o["iso"].toString().size() != 10) erro("\"" + o["iso"].toString() + "\" não é ISO");
        if (d.toString("dd/MM/yyyy") != texto) erro("\"" + texto + "\" não é " + o["iso"].toString());
    } else if (o.contains("numerador")) {
        ++c.fracoes;
        if (o.keys() != QStringList{"denominador", "numerador", "texto"}) erro("chaves " + o.keys().join(','));
        const int n = o["numerador"].toInt(), d = o["denominador"].toInt();
        const auto nd = QRegularExpression("^(\\d+)/(\\d+)$").match(texto);
        const auto p = QRegularExpression("^(\\d+) %$").match(texto);
        if (nd.hasMatch()) {
            if (nd.captured(1).toInt() != n || nd.captured(2).toInt() != d) erro(texto + " não é N/D");
        } else if (p.hasMatch()) {
            const int q = p.captured(1).toInt(), g = std::gcd(q, 100);
            if (n != q / g || d != 100 / g) erro(texto + " não é " + QString::number(n) + "/" + QString::number(d));
        } else {
            erro("\"" + texto + "\" não é uma fração");
        }
    } else if (o.contains("situacao")) {
        ++c.situacoes;
        const QString s = o["situacao"].toString();
        const QString palavra = s == "ja_cumprido"          ? QString::fromUtf8("já cumprido")
                                : s == "vedado"             ? QString("vedado")
                                : s == "fora_do_calendario" ? QString("fora dos anos 1 a 9999")
                                                            : QString();
        if (palavra.isEmpty() || palavra != texto) erro(s + " com o texto \"" + texto + "\"");
    } else {
        for (auto i = o.begin(); i != o.end(); ++i) ConferirValores(i.value(), caminho + "." + i.key(), c);
    }
}
