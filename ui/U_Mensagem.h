#pragma once

#include <QDialog>

// The limit message shown when a sum would reach 1000 years.
class TMensagem : public QDialog {
    Q_OBJECT

public:
    explicit TMensagem(QWidget* pai = nullptr);
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
