#include "plataforma/UpDown.h"

#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>

#include "plataforma/Campo.h"
#include "plataforma/Erros.h"

namespace crono::plat {

// ---- Up-down arrows ---------------------------------------------------------

UpDown::UpDown(QWidget* pai, const QString& nome, Campo* associado, int minimo, int maximo)
    : QWidget(pai), m_campo(associado), m_minimo(minimo), m_maximo(maximo) {
    setObjectName(nome);
    // Neither the arrows nor the wheel over them take the focus from the edit
    // that has it: its exit rule runs only when the user leaves it.
    setFocusPolicy(Qt::NoFocus);
    associado->Setas = this;
    for (int i = 0; i < 2; ++i) {
        auto* seta = new QToolButton(this);
        seta->setObjectName(nome + (i == 0 ? "_acima" : "_abaixo"));
        seta->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        seta->setFocusPolicy(Qt::NoFocus);
        seta->setAutoRepeat(true);
        seta->setAccessibleName(i == 0 ? "Aumentar" : "Diminuir");
        const int delta = i == 0 ? 1 : -1;
        connect(seta, &QToolButton::clicked, this, [this, delta] { Executar([this, delta] { Passo(delta); }); });
    }
}

void UpDown::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const auto setas = findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    const int metade = height() / 2;
    for (QToolButton* s : setas) {
        const bool acima = s->arrowType() == Qt::UpArrow;
        s->setGeometry(0, acima ? 0 : metade, width(), acima ? metade : height() - metade);
    }
}

void UpDown::CorrigirAssociado() const {
    if (m_campo->text().isEmpty()) m_campo->Escrever(QString::number(m_minimo));
    if (ParaInteiro(m_campo->text()) < m_minimo) m_campo->Escrever(QString::number(m_minimo));
    if (ParaInteiro(m_campo->text()) > m_maximo) m_campo->Escrever(QString::number(m_maximo));
}

void UpDown::Passo(int delta) {
    int novo = m_minimo;
    try {
        const int atual = std::clamp(ParaInteiro(m_campo->text()), m_minimo, m_maximo);
        novo = std::clamp(atual + delta, m_minimo, m_maximo);
    } catch (const ErroDeConversao&) {
        // No number to step from: the range starts at its minimum.
    }
    m_campo->Escrever(QString::number(novo));
}

}  // namespace crono::plat
