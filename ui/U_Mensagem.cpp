/*
 * Builds the fixed-layout error dialog shown when a result would pass the calculator's limit: a
 * critical icon, a wrapped message and one OK button wired to Button1Click.
 */
#include "ui/U_Mensagem.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

TMensagem::TMensagem(QWidget* pai) : JanelaInformativa(pai) {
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

    QPushButton* ok = crono::plat::Botao(this, "Button1", "OK", QRect(83, 56, 60, 17), [this] { Button1Click(); });
    // As the default button, OK still answers Enter even though Tab never gives it the focus.
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
}
