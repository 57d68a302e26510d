#include "plataforma/Janelas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

#include "plataforma/Erros.h"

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

QRect Exterior(const QWidget* janela) {
    return janela->frameGeometry();
}

void PrepararDialogo(QWidget* dialogo, const QString& titulo, int largura, int altura) {
    dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    dialogo->setWindowTitle(titulo);
    dialogo->setFixedSize(largura, altura);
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

}  // namespace crono::plat
