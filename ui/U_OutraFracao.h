#pragma once

#include <QDialog>

#include "core/tempo.h"

namespace crono::plat {
class Campo;
}

// Chooses the sixth fraction of the table.
class TOutraFracao : public QDialog {
    Q_OBJECT

public:
    explicit TOutraFracao(QWidget* pai = nullptr);

    // The fraction shown at the next opening; after "OK", the one chosen.
    void DefinirFracao(crono::TFracao f) { m_fracao = f; }
    crono::TFracao Fracao() const { return m_fracao; }

    void FormShow();
    static bool ED1KeyPress(QChar c);
    void ED1Exit(crono::plat::Campo* e);
    void Button1Click();
    void Button2Click();

    crono::plat::Campo *ED1, *ED2;

protected:
    void showEvent(QShowEvent* e) override;

private:
    crono::TFracao m_fracao{2, 3};
};
