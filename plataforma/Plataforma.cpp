/*
 * Provides the widget layer the windows share. Errors thrown by handlers go to a replaceable
 * relator or to a message box, and text is turned into integers strictly. Edits run change, enter
 * and exit hooks, and up-down arrows step their values. Also here: painted buttons, panels and
 * rules, a Brazilian date picker, integer tags, enabling that hands a displaced focus back, hint
 * timing, fonts, colours, dialogs and window centring. Shared state sits in function-local statics
 * (relator, title, conventions, the per-window focus record) and in g_suspensaoDeFoco, which
 * DefinirHabilitado raises so that Campo's focus handlers stay quiet. A date picker reads the
 * conventions when built or when AplicarConvencoes runs, so call DefinirConvencoes first.
 */
#include "plataforma/Plataforma.h"

#include <QApplication>
#include <QBasicTimer>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimerEvent>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>
#include <QWindow>
#include <limits>
#include <map>

namespace crono::plat {

// ---- Errors -------------------------------------------------------------

namespace {

// The relator and the title are function-local statics, built on first use and kept for the whole
// process.
Relator& RelatorAtual() {
    static Relator relator;
    return relator;
}

QString& TituloAtual() {
    static QString titulo;
    return titulo;
}

// While positive, focus moves are Qt's own bookkeeping (a focused control
// being disabled or given its focus back) and run no enter or exit handler.
int g_suspensaoDeFoco = 0;

struct SuspenderFoco {
    SuspenderFoco() { ++g_suspensaoDeFoco; }
    ~SuspenderFoco() { --g_suspensaoDeFoco; }
    SuspenderFoco(const SuspenderFoco&) = delete;
    SuspenderFoco& operator=(const SuspenderFoco&) = delete;
};

// Losing the focus because another window or a popup became active does not count as leaving the
// edit.
bool EhAtivacao(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

void DefinirRelator(Relator relator) {
    RelatorAtual() = std::move(relator);
}

void DefinirTituloDaAplicacao(const QString& titulo) {
    TituloAtual() = titulo;
}

QString TituloDaAplicacao() {
    // An empty title falls back to the application's name.
    return TituloAtual().isEmpty() ? QApplication::applicationName() : TituloAtual();
}

// A relator, when one is set, takes every report in place of the box; the box is parented to the
// active window, if there is one.
void RelatarErro(const QString& texto) {
    if (RelatorAtual()) {
        RelatorAtual()(texto);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), TituloDaAplicacao(), texto);
}

// Only std::exception is caught and reported, by its what() text; any other exception passes
// through.
void Executar(const std::function<void()>& manipulador) {
    try {
        manipulador();
    } catch (const std::exception& e) {
        RelatarErro(QString::fromUtf8(e.what()));
    }
}

ErroDeConversao::ErroDeConversao(const QString& texto)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(texto).toStdString()) {}

// Accepts an optional sign followed by decimal digits only: no blanks, no empty text, no lone
// sign. The magnitude may reach 2147483648 so that "-2147483648" parses, while "2147483648" and
// "+2147483648" throw at the final check.
std::int32_t ParaInteiro(const QString& texto) {
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-')) negativo = texto[i++] == u'-';
    if (i == texto.size()) throw ErroDeConversao(texto);
    std::int64_t valor = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') throw ErroDeConversao(texto);
        valor = valor * 10 + (c - u'0');
        // Checked after every digit, so the 64-bit sum never overflows, however long the text.
        if (valor > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) throw ErroDeConversao(texto);
    }
    if (negativo) valor = -valor;
    if (valor > std::numeric_limits<std::int32_t>::max()) throw ErroDeConversao(texto);
    return static_cast<std::int32_t>(valor);
}

// An unbound hook does nothing; a bound one runs under Executar, so a std::exception it throws is
// reported here and goes no further.
void Gancho::Disparar() const {
    if (Ligado()) Executar(m_funcao);
}

// ---- Edits ----------------------------------------------------------------

// Bounds what the user types, pastes or drops; a text the program wrote
// beyond the bound can still be shortened.
class LimiteDeDigitacao : public QValidator {
public:
    explicit LimiteDeDigitacao(Campo* campo) : QValidator(campo), m_campo(campo) {}
    // Accepts anything while the program writes, any text within m_limite, and any text shorter
    // than the last one seen. A limit-5 edit holding a written "1234567" can be cut down to 6
    // characters, but not lengthened.
    State validate(QString& entrada, int&) const override {
        if (m_campo->m_escrevendo || entrada.size() <= m_campo->m_limite || entrada.size() < m_campo->m_texto.size())
            return Acceptable;
        return Invalid;
    }

private:
    Campo* m_campo;
};

// The limit binds only typing, pasting and dropping, through the validator; Escrever gets past it.
Campo::Campo(QWidget* pai, const QString& nome, int limiteDigitado) : QLineEdit(pai), m_limite(limiteDigitado) {
    setObjectName(nome);
    setValidator(new LimiteDeDigitacao(this));
    connect(this, &QLineEdit::textChanged, this, &Campo::TextoMudou);
}

// Program writes are skipped here, because Escrever records the text and fires AoMudar itself,
// once.
void Campo::TextoMudou(const QString& texto) {
    if (m_escrevendo) return;
    m_texto = texto;
    AoMudar.Disparar();
}

// Writing the text already shown fires nothing; otherwise the change hook runs once, after m_texto
// matches, and the cursor goes to the start.
void Campo::Escrever(const QString& texto) {
    if (texto == text()) return;
    m_escrevendo = true;
    setText(texto);
    m_escrevendo = false;
    m_texto = texto;
    setCursorPosition(0);
    AoMudar.Disparar();
}

void Campo::CursorNoFim() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

// Moves the focus here and runs the hooks in order: first the previous edit's exit, if Qt did not
// run it, then this edit's enter.
void Campo::DarFoco() {
    QWidget* anterior = window()->focusWidget();
    if (anterior == this) return;
    // This edit's own focus-in, delivered at once (active window) or on
    // activation, is the enter handled below: m_dentro tells focusInEvent so.
    // The previous control's focus-out runs its exit inside setFocus.
    m_dentro = true;
    setFocus(Qt::OtherFocusReason);
    // An inactive window gets no focus-out from Qt: run that exit here.
    if (auto* c = qobject_cast<Campo*>(anterior); c && c->m_dentro) {
        // Reached only while the previous edit still counts as entered; a delivered focus-out
        // would already have cleared m_dentro, so the exit never runs twice.
        c->m_dentro = false;
        c->AoSair.Disparar();
    }
    AoEntrar.Disparar();
}

// Enter runs once per stay: m_dentro blocks a second focus-in, as when the window is activated
// again, and a suspended move runs nothing.
void Campo::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (g_suspensaoDeFoco > 0 || m_dentro) return;
    m_dentro = true;
    AoEntrar.Disparar();
}

void Campo::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Losing the focus to another window or a popup leaves m_dentro set, so coming back does not
    // run enter again.
    if (g_suspensaoDeFoco > 0 || EhAtivacao(e) || !m_dentro) return;
    m_dentro = false;
    AoSair.Disparar();
}

// Maps a key to the character a key filter judges: Backspace is 8, Ctrl with a letter is 1 to 26,
// otherwise a single printable character. Other keys, such as arrows, return false and skip the
// filter.
bool CaractereDigitado(const QKeyEvent* e, QChar& c) {
    const int k = e->key();
    if (k == Qt::Key_Backspace) {
        c = QChar(8);
        return true;
    }
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) {
        c = QChar(k - Qt::Key_A + 1);  // Ctrl+V is character 22, as the clipboard shortcuts arrive
        return true;
    }
    const QString t = e->text();
    if (t.size() != 1 || !t[0].isPrint()) return false;
    c = t[0];
    return true;
}

void Campo::keyPressEvent(QKeyEvent* e) {
    // With arrows attached, Up steps by +1 and Down by -1 instead of moving the cursor.
    if (Setas && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        const int delta = e->key() == Qt::Key_Up ? 1 : -1;
        Executar([this, delta] { Setas->Passo(delta); });
        e->accept();
        return;
    }
    QChar c;
    // A filter that refuses the character swallows the key, so the edit never sees it.
    if (FiltroDeTeclas && CaractereDigitado(e, c) && !FiltroDeTeclas(c)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- Up-down arrows ---------------------------------------------------------

UpDown::UpDown(QWidget* pai, const QString& nome, Campo* associado, int minimo, int maximo)
    : QWidget(pai), m_campo(associado), m_minimo(minimo), m_maximo(maximo) {
    setObjectName(nome);
    // Attaching sets the edit's Setas, so the edit's Up and Down keys also reach Passo.
    associado->Setas = this;
    for (int i = 0; i < 2; ++i) {
        auto* seta = new QToolButton(this);
        seta->setObjectName(nome + (i == 0 ? "_acima" : "_abaixo"));
        seta->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        seta->setFocusPolicy(Qt::NoFocus);
        // Held down, an arrow repeats its click; each click is a step, reported if it fails.
        seta->setAutoRepeat(true);
        seta->setAccessibleName(i == 0 ? "Aumentar" : "Diminuir");
        const int delta = i == 0 ? 1 : -1;
        connect(seta, &QToolButton::clicked, this, [this, delta] { Executar([this, delta] { Passo(delta); }); });
    }
}

void UpDown::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The up arrow takes the top half, rounded down, and the down arrow the rest: at height 21, 10
    // and 11 pixels.
    const auto setas = findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    const int metade = height() / 2;
    for (QToolButton* s : setas) {
        const bool acima = s->arrowType() == Qt::UpArrow;
        s->setGeometry(0, acima ? 0 : metade, width(), acima ? metade : height() - metade);
    }
}

// Empty text becomes the minimum, then the value is clamped into range, one Escrever per
// correction; text that is not a number throws ErroDeConversao.
void UpDown::CorrigirAssociado() const {
    if (m_campo->text().isEmpty()) m_campo->Escrever(QString::number(m_minimo));
    if (ParaInteiro(m_campo->text()) < m_minimo) m_campo->Escrever(QString::number(m_minimo));
    if (ParaInteiro(m_campo->text()) > m_maximo) m_campo->Escrever(QString::number(m_maximo));
}

// Clamps the current value first, so a step from outside the range lands on its edge: for range 1
// to 12, "15" with +1 gives 12, and "0" with -1 gives 1.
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

namespace crono::plat {

// ---- Buttons and panels -----------------------------------------------------

BotaoPlano::BotaoPlano(QWidget* pai, const QString& nome, const QString& legenda) : QAbstractButton(pai) {
    setObjectName(nome);
    setText(legenda);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(legenda);
}

void BotaoPlano::enterEvent(QEnterEvent* e) {
    m_sobre = true;
    update();
    QAbstractButton::enterEvent(e);
}

void BotaoPlano::leaveEvent(QEvent* e) {
    m_sobre = false;
    update();
    QAbstractButton::leaveEvent(e);
}

namespace {

void Bisel(QPainter& p, QRect r, const QColor& claro, const QColor& escuro) {
    p.setPen(claro);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(escuro);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

void BotaoPlano::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool afundado = isDown();
    // The bevel shows only while enabled and hovered or pressed, raised on hover and sunken when
    // pressed.
    if (isEnabled() && (afundado || m_sobre))
        Bisel(p, r, afundado ? pal.color(QPalette::Dark) : pal.color(QPalette::Light),
              afundado ? pal.color(QPalette::Light) : pal.color(QPalette::Dark));
    const int desvio = afundado ? 1 : 0;
    if (!m_imagem.isNull()) {
        QPixmap img = m_imagem;
        if (!isEnabled()) {
            QStyleOption opt;
            opt.initFrom(this);
            img = style()->generatedIconPixmap(QIcon::Disabled, m_imagem, &opt);
        }
        const QPoint canto((width() - img.width()) / 2 + desvio, (height() - img.height()) / 2 + desvio);
        p.drawPixmap(canto, img);
        return;
    }
    p.setFont(font());
    p.setPen(isEnabled() ? (CorDoTexto.isValid() ? CorDoTexto : pal.color(QPalette::ButtonText))
                         : pal.color(QPalette::Disabled, QPalette::ButtonText));
    QRect area = rect().translated(desvio, desvio);
    int alinhamento = Qt::AlignVCenter;
    // A negative margin centres the caption; otherwise the caption is left-aligned that many
    // pixels in.
    if (m_margem < 0) {
        alinhamento |= Qt::AlignHCenter;
    } else {
        area.setLeft(area.left() + m_margem);
        alinhamento |= Qt::AlignLeft;
    }
    p.drawText(area, alinhamento, text());
}

Painel::Painel(QWidget* pai, const QString& nome, Chanfro chanfro) : QLabel(pai), m_chanfro(chanfro) {
    setObjectName(nome);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // Two pixels of margin for the double bevel and one for the single keep the caption clear of
    // the bevel.
    const int margem = chanfro == Chanfro::ElevadoERebaixado ? 2 : chanfro == Chanfro::Rebaixado ? 1 : 0;
    setContentsMargins(margem, margem, margem, margem);
}

void Painel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (m_chanfro == Chanfro::Nenhum) return;
    QPainter p(this);
    const QColor claro(255, 255, 255), escuro(128, 128, 128);
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_chanfro == Chanfro::ElevadoERebaixado) {
        Bisel(p, r, claro, escuro);
        r.adjust(1, 1, -1, -1);
    }
    Bisel(p, r, escuro, claro);
}

RotuloEspacado::RotuloEspacado(QWidget* pai, const QString& nome, const QString& texto) : QLabel(texto, pai) {
    setObjectName(nome);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RotuloEspacado::AlinharPalavra(const QString& palavra, int x) {
    // Blanks before the last occurrence of palavra share x minus the width of the other
    // characters: 60 minus 24 over 3 blanks gives 12 pixels each.
    const QString antes = text().left(text().lastIndexOf(palavra));
    const auto brancos = antes.count(u' ');
    if (brancos == 0) return;
    QString semBrancos = antes;
    semBrancos.remove(u' ');
    m_branco =
        static_cast<qreal>(x - QFontMetricsF(font()).horizontalAdvance(semBrancos)) / static_cast<qreal>(brancos);
    update();
}

void RotuloEspacado::paintEvent(QPaintEvent* e) {
    if (m_branco < 0) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetricsF fm(font());
    qreal x = 0;
    const QString t = text();
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] == u' ') {
            x += m_branco;
            ++i;
            continue;
        }
        qsizetype fim = t.indexOf(u' ', i);
        if (fim < 0) fim = t.size();
        const QString palavra = t.mid(i, fim - i);
        p.drawText(QPointF(x, fm.ascent()), palavra);
        x += fm.horizontalAdvance(palavra);
        i = fim;
    }
}

Chanfro::Chanfro(QWidget* pai, const QString& nome, Forma forma) : QWidget(pai), m_forma(forma) {
    setObjectName(nome);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Chanfro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor claro(255, 255, 255), escuro(128, 128, 128);
    if (m_forma == Forma::Linha) {
        p.setPen(escuro);
        // Horizontal when at least as wide as tall; otherwise vertical, with the light line to the
        // right.
        if (width() >= height()) {
            p.drawLine(0, 0, width() - 1, 0);
            p.setPen(claro);
            p.drawLine(0, 1, width() - 1, 1);
        } else {
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(claro);
            p.drawLine(1, 0, 1, height() - 1);
        }
        return;
    }
    p.setPen(escuro);
    p.drawRect(0, 0, width() - 2, height() - 2);
    p.setPen(claro);
    p.drawRect(1, 1, width() - 2, height() - 2);
}

// ---- Date picker ---------------------------------------------------------

SeletorDeData::SeletorDeData(QWidget* pai, const QString& nome) : QDateEdit(pai) {
    setObjectName(nome);
    setCalendarPopup(true);
    // The full range of years from 1 to 9999.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    // The drop-down calendar, built only when first opened, inherits this
    // locale: Portuguese month and day names, weeks from Sunday.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The display format follows the conventions current at construction; a later change needs
    // AplicarConvencoes called again.
    AplicarConvencoes();
    connect(this, &QDateEdit::dateChanged, this, [this] { AoMudar.Disparar(); });
}

void SeletorDeData::AplicarConvencoes() {
    const QChar sep = ConvencoesAtuais().SeparadorDeData;
    // A separator '/' gives "dd/MM/yyyy": day and month in two digits, the year in four.
    setDisplayFormat(QStringLiteral("dd%1MM%1yyyy").arg(sep));
}

// Converts field by field; months and days are 1-based on both sides.
std::chrono::year_month_day SeletorDeData::Data() const {
    const QDate d = date();
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

void SeletorDeData::DefinirData(const QDate& data) {
    // Blocking signals keeps dateChanged, and so AoMudar, from firing for a date the program sets.
    const QSignalBlocker bloqueio(this);
    setDate(data);
}

// ---- Odds and ends -----------------------------------------------------

namespace {
// Held in a function-local static; DefinirConvencoes replaces the whole value.
Convencoes& ConvencoesGlobais() {
    static Convencoes c;
    return c;
}
}  // namespace

void DefinirConvencoes(const Convencoes& c) {
    ConvencoesGlobais() = c;
}
const Convencoes& ConvencoesAtuais() {
    return ConvencoesGlobais();
}

char SeparadorDeData() {
    // QChar::toLatin1 gives 0 for a character outside Latin-1.
    return static_cast<char>(ConvencoesAtuais().SeparadorDeData.toLatin1());
}

// "dd/MM/yyyy" gives '/' and "d.M.yy" gives '.'; letters, quotes and spaces are skipped, and a
// pattern with nothing else gives '/'.
QChar SeparadorDeDataDoSistema() {
    // The first character of the short date pattern that is not a field letter.
    for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
    return u'/';
}

// Kept as a dynamic property; an object never tagged has none and reads 0.
int Tag(const QObject* o) {
    return o->property("Tag").toInt();
}
void DefinirTag(QObject* o, int tag) {
    o->setProperty("Tag", tag);
}

namespace {

// Per window: the control that lost the focus by being disabled, and the one
// Qt handed it to.
struct FocoDeslocado {
    // The QPointer fields become null if either control is destroyed; the enabling code checks
    // this before giving the focus back.
    QPointer<QWidget> original, substituto;
};
// One entry per window, keyed by its top-level widget.
std::map<const QWidget*, FocoDeslocado>& Deslocamentos() {
    static std::map<const QWidget*, FocoDeslocado> mapa;
    return mapa;
}

}  // namespace

void DefinirHabilitado(QWidget* w, bool habilitado) {
    QWidget* janela = w->window();
    auto& deslocamentos = Deslocamentos();
    if (!habilitado) {
        QWidget* foco = janela->focusWidget();
        // Only an enabled control that holds the focus, itself or through a child, hands the focus
        // on.
        const bool perdeFoco = w->isEnabled() && foco && (foco == w || w->isAncestorOf(foco));
        // Qt moves the focus inside setEnabled; the suspension keeps every edit's enter and exit
        // from firing for that move.
        SuspenderFoco s;
        w->setEnabled(false);
        if (perdeFoco) {
            // Moved on again from where the first disabling put it: the
            // control to give it back to is still the first one.
            auto it = deslocamentos.find(janela);
            // A has the focus. Disabling A moves it to B and records A and B; disabling B then
            // moves it to C and updates the record to A and C, so enabling A still returns the
            // focus to A.
            if (it != deslocamentos.end() && it->second.substituto == foco && it->second.original)
                it->second.substituto = janela->focusWidget();
            else
                deslocamentos[janela] = {foco, janela->focusWidget()};
        }
        return;
    }
    w->setEnabled(true);
    auto it = deslocamentos.find(janela);
    // Only enabling the recorded control acts; enabling any other control leaves the record as it
    // is.
    if (it == deslocamentos.end() || it->second.original != w) return;
    // Give the focus back only if nothing has moved it since.
    const FocoDeslocado d = it->second;
    // The record is dropped even when the focus is not returned.
    deslocamentos.erase(it);
    // The focus is returned only if it still sits on the substitute and the original still exists;
    // the move is suspended, as the disabling was.
    if (janela->focusWidget() == d.substituto.data() && d.original) {
        SuspenderFoco s;
        d.original->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

class EstiloDasDicas : public QProxyStyle {
public:
    // The classic look: compact bevelled edits and buttons, as the layout's
    // pixel sizes assume.
    explicit EstiloDasDicas(int atraso) : QProxyStyle(QStyleFactory::create("Windows")), m_atraso(atraso) {}
    // Every hint other than the tooltip wake-up delay goes to the wrapped style.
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
    // A widget with a tooltip shows it for m_duracao ms and the event stops here; events without a
    // tooltip go on to Qt.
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
    // QPointer clears when the filter is destroyed with its parent qApp, so a later application
    // installs its own.
    if (instalado) return;
    // QApplication takes ownership of the style.
    QApplication::setStyle(new EstiloDasDicas(atraso));
    instalado = new DuracaoDasDicas(qApp, duracao);
    qApp->installEventFilter(instalado);
}

// Each list is a family fallback, used in order, with the pixel size fixing the height; MS Sans
// Serif at 11 pixels asks for a narrow face first.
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

// Text roles are set for the active and inactive groups only, so disabled text keeps the palette's
// colour; backgrounds are set for every group and filled automatically.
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
    // Without a native platform window, the margins are the gaps between the widget's frame
    // rectangle and its client rectangle.
    if (janela->isWindow() && janela->windowHandle() && janela->windowHandle()->handle())
        return janela->windowHandle()->frameMargins();
    const QRect f = janela->frameGeometry(), c = janela->geometry();
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// Where the client area goes for the window to stand, frame included, in the
// centre of the desktop.
QPoint ClienteCentrado(const QWidget* janela, QMargins moldura) {
    // Falls back to the primary screen and, with no screen at all, to an empty area at the origin.
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    // For an area of 1920 by 1040 at the origin, a client of 400 by 300 and margins 4, 30, 4, 4:
    // the outer size is 408 by 334 and the client's corner goes to 760, 383.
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
    // A child of the window, so it is destroyed with the window; the three-second timer removes it
    // if no usable frame ever arrives.
    VigiaDeMoldura(QWidget* janela, QWindow* nativa) : QObject(janela), m_janela(janela) {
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
        // Null or negative margins mean a frame not yet finished; m_feito stops later exposures
        // from moving the window again before deletion.
        if (m_feito || moldura.isNull() || moldura.left() < 0 || moldura.top() < 0 || moldura.right() < 0 ||
            moldura.bottom() < 0)
            return;
        m_feito = true;
        m_prazo.stop();
        m_janela->setGeometry(QRect(ClienteCentrado(m_janela, moldura), m_janela->size()));
        deleteLater();
    }

    QWidget* m_janela;
    QBasicTimer m_prazo;
    bool m_feito = false;
};

}  // namespace

QRect Exterior(const QWidget* janela) {
    return janela->geometry().marginsAdded(Moldura(janela));
}

void CentrarNaTela(QWidget* janela) {
    // Placed at once by the margins known now, and moved again once framed; a window with no
    // native handle yet gets only the first placement.
    janela->setGeometry(QRect(ClienteCentrado(janela, Moldura(janela)), janela->size()));
    if (QWindow* nativa = janela->windowHandle()) new VigiaDeMoldura(janela, nativa);
}

void PrepararDialogo(QWidget* dialogo, const QString& titulo, int largura, int altura) {
    // Close box and system menu only; setFixedSize fixes the client size, and 11 pixels selects
    // the narrow sans faces.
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
    // The button is the connection's context, so the handler lives only as long as the button; it
    // runs under Executar.
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(aoClicar)] { Executar(f); });
    return b;
}

void JanelaInformativa::keyPressEvent(QKeyEvent* e) {
    // Escape is accepted and dropped, so QDialog never closes the window by rejecting it.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // Enter or Return with no modifier accepts; with any modifier the key goes on to QDialog.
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
    // StrongFocus lets this plain widget take the focus by Tab and by click.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

}  // namespace crono::plat
