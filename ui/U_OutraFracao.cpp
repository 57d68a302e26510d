/*
 * Dialog for choosing a fraction as a numerator and a denominator, each a two-digit field joined
 * to an up-down limited to 1 to 99. DefinirFracao sets the fraction before the dialog opens. On
 * each requested showing, FormShow writes both values into the fields and puts the focus on the PN
 * panel. OK checks the texts, lets the arrows correct them and stores the result that Fracao
 * returns.
 */
#include "ui/U_OutraFracao.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "plataforma/Campo.h"
#include "plataforma/Erros.h"
#include "plataforma/Foco.h"
#include "plataforma/Janelas.h"
#include "plataforma/UpDown.h"
#include "ui/Teclas.h"

using namespace crono;

TOutraFracao::TOutraFracao(QWidget* pai) : QDialog(pai) {
    setObjectName("OutraFracao");
    plat::PrepararDialogo(this, "Outra fração", 145, 73);

    auto* pergunta = new QLabel("Indique a fração desejada:", this);
    pergunta->setObjectName("Label2");
    pergunta->setGeometry(8, 7, 130, 13);

    QWidget* pn = plat::PainelDeFoco(this, "PN", QRect(128, 25, 13, 16));
    plat::Campo* campos[2];
    plat::UpDown* setas[2];
    // Tag 1 is the numerator at x 32 and tag 2 the denominator at x 78; each field's arrows sit
    // just to its right, at x + 19.
    for (int tag = 1; tag <= 2; ++tag) {
        const int x = tag == 1 ? 32 : 78;
        auto* e = new plat::Campo(this, "ED" + QString::number(tag), 2);
        plat::DefinirTag(e, tag);
        e->setGeometry(x, 26, 19, 19);
        e->setFont(plat::Fonte("Small Fonts", 9));
        e->setTextMargins(0, 0, 0, 0);
        plat::DefinirCores(e, Qt::black, Qt::white);
        e->setAccessibleName(tag == 1 ? "Numerador" : "Denominador");
        // Both fields share one static key filter, and leaving either one has its own arrows
        // correct the text.
        e->FiltroDeTeclas = &TOutraFracao::ED1KeyPress;
        e->AoSair.Ligar([this, e] { ED1Exit(e); });
        auto* u = new plat::UpDown(this, "UD" + QString::number(tag), e, 1, 99);
        u->setGeometry(x + 19, 26, 15, 19);
        campos[tag - 1] = e;
        setas[tag - 1] = u;
    }
    ED1 = campos[0];
    ED2 = campos[1];
    auto* barra = new QLabel("/", this);
    barra->setObjectName("Label1");
    barra->setFont(plat::Fonte("MS Sans Serif", 16, true));
    barra->setGeometry(69, 24, 8, 20);

    QPushButton* cancelar = plat::Botao(this, "Button2", "cancelar", QRect(18, 52, 53, 18), [this] { Button2Click(); });
    QPushButton* ok = plat::Botao(this, "Button1", "OK", QRect(74, 52, 53, 18), [this] { Button1Click(); });
    ok->setDefault(true);

    // Tab starts at the PN panel and then goes field, arrows, field, arrows, cancel, OK.
    setTabOrder(pn, ED1);
    setTabOrder(ED1, setas[0]);
    setTabOrder(setas[0], ED2);
    setTabOrder(ED2, setas[1]);
    setTabOrder(setas[1], cancelar);
    setTabOrder(cancelar, ok);
}

void TOutraFracao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only showings the program asks for refill the fields; a spontaneous one keeps what was
    // typed.
    if (!e->spontaneous()) plat::Executar([this] { FormShow(); });
}

void TOutraFracao::FormShow() {
    ED1->Escrever(QString::number(m_fracao.Numerador));
    ED2->Escrever(QString::number(m_fracao.Denominador));
    findChild<QWidget*>("PN")->setFocus(Qt::OtherFocusReason);
}

bool TOutraFracao::ED1KeyPress(QChar c) {
    return DigitoOuRetrocesso(c);
}

void TOutraFracao::ED1Exit(plat::Campo* e) {
    e->Setas->CorrigirAssociado();
}

void TOutraFracao::Button1Click() {
    // Enter may come before the focus has left an edit, so each gets its exit
    // rule here; a text that is no number stops the choice before either
    // edit is written.
    for (const plat::Campo* e : {ED1, ED2})
        if (!e->text().isEmpty()) plat::ParaInteiro(e->text());
    // Once both texts have been checked, each field's arrows correct it, so the values read on the
    // next line are the corrected ones.
    for (plat::Campo* e : {ED1, ED2}) ED1Exit(e);
    m_fracao = {plat::ParaInteiro(ED1->text()), plat::ParaInteiro(ED2->text())};
    accept();
}

void TOutraFracao::Button2Click() {
    // m_fracao is left as it was, so Fracao still returns the fraction set before opening.
    reject();
}
