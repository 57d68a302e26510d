#pragma once

// The execution over time typed into the window of several convictions as a
// person does it: rows added with their buttons, types and levels picked
// from their lists with the mouse, numbers and dates typed.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "comum/janela.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes.h"

namespace teste {

// Picks an item of a combo from its drop-down list with the mouse.
inline void EscolherNaLista(QComboBox* c, const QString& item) {
    const int i = c->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    c->showPopup();
    QAbstractItemView* v = c->view();
    QVERIFY(v->isVisible());
    const QRect r = v->visualRect(c->model()->index(i, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_VERIFY(!v->isVisible());
    QCOMPARE(c->currentText(), item);
}

// A date typed into a picker reached with Tab, as a person types it.
inline void DigitarDataComTab(crono::plat::SeletorDeData* s, const QString& ddmmaaaa) {
    ChegarComTab(s);
    if (QTest::currentTestFailed()) return;
    for (QChar ch : ddmmaaaa) QTest::keyClick(s, ch.toLatin1());
}

// The page of the execution data that holds the field, shown first.
inline void MostrarPagina(TCondenacoes& d, int pagina) {
    QTest::mouseClick(d.TAB_Execucao->tabBar(), Qt::LeftButton, {}, d.TAB_Execucao->tabBar()->tabRect(pagina).center());
    QCOMPARE(d.TAB_Execucao->currentIndex(), pagina);
}

// tipo and nivel as the lists show them ("trabalho", "médio"); an empty
// quantity or level is left as it is.
inline void IncluirRemicao(TCondenacoes& d, const QString& tipo, const QString& quantidade, const QString& ddmmaaaa,
                           const QString& nivel = {}) {
    MostrarPagina(d, 1);
    QTest::mouseClick(d.BT_IncluirRemicao, Qt::LeftButton);
    const TCondenacoes::LinhaDaRemicao& l = d.Remicoes().back();
    EscolherNaLista(l.Tipo, tipo);
    if (!quantidade.isEmpty()) QTest::keyClicks(l.Quantidade, quantidade);
    DigitarDataComTab(l.Data, ddmmaaaa);
    if (!nivel.isEmpty()) EscolherNaLista(l.Nivel, nivel);
}

// regressao as the list shows it ("sem regressão", "ao fechado").
inline void IncluirFalta(TCondenacoes& d, const QString& ddmmaaaa, const QString& revogados = {},
                         const QString& regressao = {}) {
    MostrarPagina(d, 2);
    QTest::mouseClick(d.BT_IncluirFalta, Qt::LeftButton);
    const TCondenacoes::LinhaDaFalta& l = d.Faltas().back();
    DigitarDataComTab(l.Data, ddmmaaaa);
    if (!revogados.isEmpty()) QTest::keyClicks(l.Revogados, revogados);
    if (!regressao.isEmpty()) EscolherNaLista(l.Regressao, regressao);
}

}  // namespace teste
