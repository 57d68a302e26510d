// The keys of the window of several convictions: new, open, save, save as,
// save PDF, and the change of tab from any field; where the focus goes when
// a case has just opened.

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <utility>

#include "plataforma/Erros.h"
#include "ui/U_Condenacoes.h"

using namespace crono;

namespace {

// The window's own keys win over what a field would do with them: a line
// edit takes Ctrl+E to the end of the line under X11, and "salvar PDF..."
// would never open from a field.
class TeclasDaJanela : public QObject {
public:
    TeclasDaJanela(QWidget* janela, QList<QKeySequence> teclas)
        : QObject(janela), m_janela(janela), m_teclas(std::move(teclas)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride || !alvo->isWidgetType()) return false;
        if (static_cast<QWidget*>(alvo)->window() != m_janela) return false;
        const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
        // Left unaccepted, the event lets the shortcut through.
        return m_teclas.contains(tecla);
    }

private:
    QWidget* m_janela;
    QList<QKeySequence> m_teclas;
};

}  // namespace

void TCondenacoes::CriarAtalhos() {
    auto atalho = [this](const QList<QKeySequence>& teclas, std::function<void()> acao) {
        auto* s = new QShortcut(this);
        s->setKeys(teclas);
        connect(s, &QShortcut::activated, this, [acao = std::move(acao)] { plat::Executar(acao); });
    };
    atalho(QKeySequence::keyBindings(QKeySequence::New), [this] { Novo(); });
    atalho(QKeySequence::keyBindings(QKeySequence::Open), [this] { Abrir(); });
    atalho(QKeySequence::keyBindings(QKeySequence::Save), [this] { Salvar(); });
    // Where the platform has no key of its own for "save as" (Windows),
    // the one the others use.
    QList<QKeySequence> comoTeclas = QKeySequence::keyBindings(QKeySequence::SaveAs);
    if (comoTeclas.isEmpty()) comoTeclas = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    atalho(comoTeclas, [this] { SalvarComo(); });
    const QKeySequence pdf(Qt::CTRL | Qt::Key_E);
    atalho({pdf}, [this] { SalvarPdf(); });
    qApp->installEventFilter(new TeclasDaJanela(this, {pdf}));
    auto dica = [](QPushButton* b, const QString& texto, const QKeySequence& tecla) {
        const QString t = texto + " (" + tecla.toString(QKeySequence::NativeText) + ")";
        b->setToolTip(t);
        b->setAccessibleDescription(t);
    };
    dica(BT_SalvarComo, "Salva o caso em outro arquivo", comoTeclas.front());
    dica(BT_SalvarPdf, "Grava as páginas do cálculo num arquivo PDF", pdf);
    // From any field, date fields too, the next or the previous page of the
    // tabs the focus is in; from a field above them all, of the list.
    atalho(QKeySequence::keyBindings(QKeySequence::NextChild), [this] { MudarDePagina(1); });
    atalho(QKeySequence::keyBindings(QKeySequence::PreviousChild), [this] { MudarDePagina(-1); });
}

void TCondenacoes::MudarDePagina(int passo) {
    QTabWidget* abas = TAB_Lista;
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (w == TAB_Execucao || w == TAB_Lista) {
            abas = static_cast<QTabWidget*>(w);
            break;
        }
    if (QApplication::focusWidget() == TAB_Execucao->tabBar()) abas = TAB_Execucao;
    const int n = abas->count();
    const bool naBarra = QApplication::focusWidget() == abas->tabBar();
    abas->setCurrentIndex((abas->currentIndex() + passo + n) % n);
    if (naBarra) return;
    // The focus goes to the page's first field, as Tab would reach it: the
    // one it was in may now be hidden.
    QWidget* pagina = abas->currentWidget();
    // The window's chain, walked once round: the rows set their own order,
    // so the page's fields need not follow the page in it.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    abas->tabBar()->setFocus(Qt::TabFocusReason);
}

// Where typing changes nothing by accident: the list's tabs. A case just
// opened keeps its values until the person goes to one.
void TCondenacoes::FocarSemMudarNada() {
    TAB_Lista->tabBar()->setFocus(Qt::OtherFocusReason);
}
