#include "plataforma/Janelas.h"

#include <QApplication>
#include <QBasicTimer>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimerEvent>
#include <QToolTip>
#include <QWindow>

#include "plataforma/Erros.h"
#include "plataforma/Faces.h"

namespace crono::plat {

namespace {

class EstiloDasDicas : public QProxyStyle {
public:
    // The classic look: compact bevelled edits and buttons, as the layout's
    // pixel sizes assume.
    explicit EstiloDasDicas(int atraso) : QProxyStyle(QStyleFactory::create("Windows")), m_atraso(atraso) {}
    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* w, QStyleHintReturn* r) const override {
        if (dica == SH_ToolTip_WakeUpDelay) return m_atraso;
        return QProxyStyle::styleHint(dica, opcao, w, r);
    }

private:
    int m_atraso;
};

class DuracaoDasDicas : public QObject {
public:
    DuracaoDasDicas(QObject* pai, int duracao) : QObject(pai), m_duracao(duracao) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::ToolTip || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->toolTip().isEmpty()) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), w->toolTip(), w, {}, m_duracao);
        return true;
    }

private:
    int m_duracao;
};

}  // namespace

void ConfigurarDicas(int atraso, int duracao) {
    // Once per application: a second calculator (as in the tests) finds it done.
    static QPointer<DuracaoDasDicas> instalado;
    if (instalado) return;
    QApplication::setStyle(new EstiloDasDicas(atraso));
    // A new style gives the kinds of widget the system's faces again.
    UsarFaceEmTudo(QApplication::font());
    instalado = new DuracaoDasDicas(qApp, duracao);
    qApp->installEventFilter(instalado);
}

QFont Fonte(const QString& face, int pixels, bool negrito) {
    QFont f;
    if (face == QLatin1String("Small Fonts"))
        f.setFamilies({"Liberation Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"});
    else if (face == QLatin1String("MS Sans Serif") && pixels <= 11)
        // At 8 points the old face is as narrow as a condensed one; the
        // captions are laid out for that width.
        f.setFamilies({"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans", "Sans Serif"});
    else if (face == QLatin1String("MS Sans Serif"))
        f.setFamilies({"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"});
    else
        f.setFamilies({face, "Liberation Sans", "DejaVu Sans", "Sans Serif"});
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

void DefinirCores(QWidget* w, const QColor& texto, const QColor& fundo) {
    QPalette p = w->palette();
    for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, papel, texto);
        p.setColor(QPalette::Inactive, papel, texto);
    }
    for (auto papel : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(papel, fundo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

namespace {

// The frame around a window's client area. Asked of the native window, which
// reads it afresh after every change the window manager reports; the widget's
// own copy is refreshed only when the client area moves or is resized, and a
// window manager that frames a window in place does neither.
QMargins Moldura(const QWidget* janela) {
    if (janela->isWindow() && janela->windowHandle() && janela->windowHandle()->handle())
        return janela->windowHandle()->frameMargins();
    const QRect f = janela->frameGeometry(), c = janela->geometry();
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// Where the client area goes for the window to stand, frame included, in the
// centre of the desktop.
QPoint ClienteCentrado(const QWidget* janela, QMargins moldura) {
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    const QSize exterior = janela->size().grownBy(moldura);
    return {area.left() + (area.width() - exterior.width()) / 2 + moldura.left(),
            area.top() + (area.height() - exterior.height()) / 2 + moldura.top()};
}

// A window manager frames a window only once it is mapped, so its outer size
// is not known when it is first placed. This watches the native window in its
// first moments and moves it once, when it is exposed in its frame, before
// its content is first painted; under a bare X server or offscreen no frame ever comes and
// nothing moves.
class VigiaDeMoldura : public QObject {
public:
    VigiaDeMoldura(QWidget* janela, QWindow* nativa, std::function<QPoint(QMargins)> onde)
        : QObject(janela), m_janela(janela), m_onde(std::move(onde)) {
        nativa->installEventFilter(this);
        m_prazo.start(3000, this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // By the time the window is exposed the manager has mapped it in its
        // finished frame; before that, while it builds the frame, Qt may read
        // a half-made one.
        if (e->type() == QEvent::Expose) Conferir();
        return false;
    }
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() == m_prazo.timerId()) deleteLater();
    }

private:
    void Conferir() {
        const QMargins moldura = Moldura(m_janela);
        if (m_feito || moldura.isNull() || moldura.left() < 0 || moldura.top() < 0 || moldura.right() < 0 ||
            moldura.bottom() < 0)
            return;
        m_feito = true;
        m_prazo.stop();
        m_janela->setGeometry(QRect(m_onde(moldura), m_janela->size()));
        deleteLater();
    }

    QWidget* m_janela;
    std::function<QPoint(QMargins)> m_onde;
    QBasicTimer m_prazo;
    bool m_feito = false;
};

}  // namespace

QRect Exterior(const QWidget* janela) {
    return janela->geometry().marginsAdded(Moldura(janela));
}

void CentrarNaTela(QWidget* janela) {
    janela->setGeometry(QRect(ClienteCentrado(janela, Moldura(janela)), janela->size()));
    AoEnquadrar(janela, [janela](QMargins moldura) { return ClienteCentrado(janela, moldura); });
}

void AoEnquadrar(QWidget* janela, std::function<QPoint(QMargins)> onde) {
    if (QWindow* nativa = janela->windowHandle()) new VigiaDeMoldura(janela, nativa, std::move(onde));
}

void PrepararDialogo(QWidget* dialogo, const QString& titulo, int largura, int altura) {
    dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    dialogo->setWindowTitle(titulo);
    dialogo->setFixedSize(largura, altura);
    dialogo->setFont(Fonte("MS Sans Serif", 11));
}

void PrepararDialogoRedimensionavel(QWidget* dialogo, const QString& titulo, int largura, int altura) {
    dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialogo->setWindowTitle(titulo);
    dialogo->resize(largura, altura);
    dialogo->setFont(Fonte("MS Sans Serif", 11));
}

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda, QRect area,
                   std::function<void()> aoClicar) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setGeometry(area);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(aoClicar)] { Executar(f); });
    return b;
}

void JanelaInformativa::keyPressEvent(QKeyEvent* e) {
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

QWidget* PainelDeFoco(QWidget* pai, const QString& nome, QRect area) {
    auto* p = new QWidget(pai);
    p->setObjectName(nome);
    p->setGeometry(area);
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

void NomearPeloRotulo(QComboBox* lista) {
    auto* rotulo = qobject_cast<QLabel*>(lista->property("crono_rotulo").value<QObject*>());
    if (!rotulo) {
        rotulo = new QLabel(lista->parentWidget());
        rotulo->setBuddy(lista);
        rotulo->hide();
        lista->setProperty("crono_rotulo", QVariant::fromValue<QObject*>(rotulo));
    }
    rotulo->setText(lista->accessibleName());
}

}  // namespace crono::plat
