#include "ui/U_Mensagem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "plataforma/Plataforma.h"

TMensagem::TMensagem(QWidget* pai) : QDialog(pai) {
    setObjectName("Mensagem");
    crono::plat::PrepararDialogo(this, "Limite ultrapassado", 225, 80);

    auto* tipo = new QLabel(this);
    tipo->setObjectName("Tipo4");
    tipo->setGeometry(11, 10, 33, 33);
    tipo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    tipo->setAccessibleName("Erro");

    auto* mens = new QLabel(
        "O valor resultante ultrapassou o limite da calculadora (1000 anos). A operação não será concluída.", this);
    mens->setObjectName("Mens");
    mens->setGeometry(55, 8, 161, 39);
    mens->setWordWrap(true);
    mens->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setGeometry(83, 56, 60, 17);
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TMensagem::Button1Click() { accept(); }

void TMensagem::keyPressEvent(QKeyEvent* e) {
    // Only informs: "OK" (Enter) or the close box end it, Escape does not.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        Button1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
