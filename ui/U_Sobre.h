#pragma once

#include <QDialog>

// What the program is.
class TSobre : public QDialog {
    Q_OBJECT

public:
    explicit TSobre(QWidget* pai = nullptr);
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool m_pronto = false;
};
