#pragma once

#include <QString>
#include <QWidget>

namespace crono::plat {

class Campo;

// ---- Up-down arrows ---------------------------------------------------------

class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(QWidget* pai, const QString& nome, Campo* associado, int minimo, int maximo);
    int Minimo() const { return m_minimo; }
    int Maximo() const { return m_maximo; }
    Campo* Associado() const { return m_campo; }
    // One step up (+1) or down (-1) within the range, never wrapping; the edit
    // gets plain digits. A text out of range or not a number starts from the
    // nearest bound.
    void Passo(int delta);
    // The exit rule of an edit bound to arrows: empty becomes the minimum,
    // and a number is brought into the range; each correction is a write.
    void CorrigirAssociado() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Campo* m_campo;
    int m_minimo, m_maximo;
};

}  // namespace crono::plat
