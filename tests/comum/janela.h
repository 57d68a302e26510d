#pragma once

// A fixture with the program's six windows, the calculator shown on the
// offscreen platform, errors recorded instead of shown, and a way to act on a
// modal dialog from the test without blocking it.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Programa.h"
#include "plataforma/Erros.h"

struct Programa {
    QStringList erros;
    std::unique_ptr<JanelasDoPrograma> janelas;
    TCalculo* calculo;
    TMensagem* mensagem;
    TPeriodo* periodo;
    TOutraFracao* outra;
    TSobre* sobre;
    TImpressao* impressao;

    Programa() {
        crono::plat::DefinirRelator([this](const QString& t) { erros << t; });
        janelas = std::make_unique<JanelasDoPrograma>();
        calculo = &janelas->Calculo;
        mensagem = &janelas->Mensagem();
        periodo = &janelas->Periodo();
        outra = &janelas->OutraFracao();
        sobre = &janelas->Sobre();
        impressao = &janelas->Impressao();
        calculo->show();
        QVERIFY(QTest::qWaitForWindowExposed(calculo));
        // A modal window that no test step expects would block the test:
        // close it after a while and report it as an error.
        vigia.setInterval(100);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != aberto) {
                aberto = modal;
                ticks = 0;
            } else if (modal && ++ticks > 30) {
                erros << "modal inesperado: " + modal->windowTitle();
                modal->close();
            }
        });
        vigia.start();
    }
    QTimer vigia;
    QPointer<QWidget> aberto;
    int ticks = 0;
    ~Programa() {
        vigia.stop();
        janelas.reset();
        crono::plat::DefinirRelator({});
    }

    template <class T = QWidget>
    T* w(const QString& nome) const {
        T* c = calculo->findChild<T*>(nome);
        if (!c) qFatal("no control named %s", qPrintable(nome));
        return c;
    }
    QString texto(const QString& nome) const {
        QObject* o = calculo->findChild<QObject*>(nome);
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        qFatal("no text control named %s", qPrintable(nome));
    }
    // The display as "ano|mes|dia".
    QString visor() const { return texto("Ano") + "|" + texto("Mes") + "|" + texto("Dia"); }
    void clicar(const QString& nome) { QTest::mouseClick(w(nome), Qt::LeftButton); }
    // Keys of the years, months or days pad, one per character ("A123").
    void teclas(const QString& seq) {
        const QString pad = "BT_" + seq.left(1);
        for (QChar c : seq.mid(1)) clicar(pad + c);
    }
    // Typed characters, to whichever widget has the focus.
    void digitar(const QString& texto) {
        for (QChar c : texto) {
            QWidget* foco = QApplication::focusWidget();
            if (!foco) qFatal("nothing has the focus");
            if (c == u'\b')
                QTest::keyClick(foco, Qt::Key_Backspace);
            else
                QTest::keyClick(foco, c.toLatin1());
        }
    }
    // The control that holds the calculator's focus (or gets it back when the
    // window is active again after a dialog).
    QString foco() const {
        QWidget* f = calculo->focusWidget();
        return f ? f->objectName() : QString();
    }
};

// Acts on the next modal window to open (found as the active modal widget)
// and closes it if the action leaves it open. Returns at once; the modal
// opens inside whatever the test does next. `aberto` tells that it did.
class NoModal : public QObject {
public:
    using Acao = std::function<void(QWidget*)>;
    // Only the given window, when there is one; otherwise the first modal.
    explicit NoModal(Acao acao, const QWidget* janela = nullptr) : m_acao(std::move(acao)), m_janela(janela) {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { Olhar(); });
        m_timer.start();
    }
    bool aberto = false;
    QRect geometria;

private:
    void Olhar() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (m_janela && modal != m_janela)) return;
        if (!modal->isActiveWindow()) return;  // acted on as a person would: once it has the keyboard
        m_timer.stop();
        aberto = true;
        geometria = modal->frameGeometry();
        QPointer<QWidget> guarda(modal);
        if (m_acao) m_acao(modal);
        if (guarda && guarda->isVisible()) guarda->close();
    }
    Acao m_acao;
    const QWidget* m_janela;
    QTimer m_timer;
};

template <class T>
T* Filho(QWidget* janela, const QString& nome) {
    T* c = janela->findChild<T*>(nome);
    if (!c) qFatal("no control named %s", qPrintable(nome));
    return c;
}

namespace teste {

// The focus brought to campo with Tab from the field before it, as a person
// reaches it.
inline void ChegarComTab(QWidget* campo) {
    QWidget* antes = campo->previousInFocusChain();
    while (!(antes->focusPolicy() & Qt::TabFocus) || !antes->isEnabled() || !antes->isVisible())
        antes = antes->previousInFocusChain();
    antes->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(antes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), campo);
}

}  // namespace teste
