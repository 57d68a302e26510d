#include "plataforma/SeletorDeData.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "plataforma/Convencoes.h"

namespace crono::plat {

// ---- Date picker ---------------------------------------------------------

namespace {

constexpr int kAnoMinimo = 1, kAnoMaximo = 9999;

constexpr const char* kAnoDeTresAlgarismos = "ano com 3 algarismos: escreva 2 ou 4";

int DiasNoMes(int mes, int ano) {
    return QDate(ano, mes, 1).daysInMonth();
}

// Digits that complete a part: the year takes four, day and month two.
int DigitosDaParte(SeletorDeData::Parte p) {
    return p == SeletorDeData::Parte::Ano ? 4 : 2;
}

// Start and length of each part in a shown text: the runs of digits, in the
// order day, month, year (the separator is never a digit).
struct Faixa {
    int inicio = 0, tamanho = 0;
};
void FaixasDoTexto(const QString& texto, Faixa (&faixas)[3]) {
    int parte = 0;
    for (int i = 0; i < texto.size() && parte < 3;) {
        if (!texto[i].isDigit()) {
            ++i;
            continue;
        }
        const int inicio = i;
        while (i < texto.size() && texto[i].isDigit()) ++i;
        faixas[parte++] = {inicio, i - inicio};
    }
}

}  // namespace

SeletorDeData::SeletorDeData(QWidget* pai, const QString& nome, LeituraDoAno anoAbreviado)
    : QDateEdit(pai), m_anoAbreviado(anoAbreviado) {
    setObjectName(nome);
    setCalendarPopup(true);
    setDateRange(QDate(kAnoMinimo, 1, 1), QDate(kAnoMaximo, 12, 31));
    // The drop-down calendar, built only when first opened, inherits this
    // locale: Portuguese month and day names, weeks from Sunday.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The wheel never brings the focus here (it would run the exit handler
    // of the edit that has it); a click or Tab does.
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setDragEnabled(false);
    lineEdit()->installEventFilter(this);
    AplicarConvencoes();
    m_diaDesejado = date().day();
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // A date from the calendar, or any way other than the parts typed
        // here, is taken whole: its day is the one to keep.
        if (!m_aplicando) {
            m_digitos.clear();
            m_diaDesejado = date().day();
        }
        Mostrar();
        AoMudar.Disparar();
    });
}

void SeletorDeData::AplicarConvencoes() {
    const QChar sep = QLatin1Char(SeparadorDeData());
    setDisplayFormat(QStringLiteral("dd%1MM%1yyyy").arg(sep));
    Mostrar();
}

std::chrono::year_month_day SeletorDeData::Data() const {
    const QDate d = date();
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

void SeletorDeData::DefinirData(const QDate& data) {
    {
        const QSignalBlocker bloqueio(this);
        setDate(data);
    }
    m_digitos.clear();
    m_diaDesejado = date().day();
    DefinirAviso({}, false);
    Mostrar();
}

// ---- Typing in place --------------------------------------------------------

// Each part is applied as soon as it is complete, and every applied change is
// one change of the date. A part still being typed is shown as typed and is
// applied before anything else can act on the date: leaving the part or the
// picker, Enter, a click anywhere else, a shortcut. The day the user typed or stepped to is kept while
// the month and year change under it, and the date applied takes the smaller
// of that day and the length of its month: so typing 31 into a 30-day month
// shows the 30th, going on to type 07 gives the 31st of July, and 29 02 2000
// typed from any date gives 29/02/2000 (never refused on the way through an
// impossible 29/02 of a common year). A click on the day followed by
// 01012001 thus gives 01/01/2001 from any starting date. Values beyond a
// part's range are brought to its nearest bound, as the program's other
// entries are: day 00 is the 1st, month 13 is December, year 0000 is 0001.
// A date is typed as it is written on paper, too: "5/5/22", "05-05-2022" and
// "05052022" all give 05/05/2022.
void SeletorDeData::Caractere(QChar c, bool logoAposParte) {
    if (c >= u'0' && c <= u'9')
        Digito(c);
    else if (c == u'/' || c == u'-' || c == u'.' || c == QLatin1Char(SeparadorDeData()))
        Separador(logoAposParte);
    // Anything else types nothing here.
}

void SeletorDeData::Digito(QChar c) {
    m_digitos += c;
    if (m_digitos.size() < DigitosDaParte(m_parte)) {
        Mostrar();
        return;
    }
    const Parte concluida = m_parte;
    ConcluirParte();
    if (concluida != Parte::Ano) {
        Selecionar(concluida == Parte::Dia ? Parte::Mes : Parte::Ano);
        m_parteCompletada = true;
    }
}

// A separator ends the part being typed, one digit being enough ("5/" is the
// 5th), and moves to the next. Right after a part that its digits completed
// ("05/"), the picker has already moved: the separator is the one the person
// writes there. The year is the last part; nothing follows it.
void SeletorDeData::Separador(bool logoAposParte) {
    if (m_parte == Parte::Ano || logoAposParte) return;
    Selecionar(m_parte == Parte::Dia ? Parte::Mes : Parte::Ano);
}

// A year of one or two digits is the program's short year; of four, the year
// as typed. Three digits are neither: the year stays as it was and the person
// is told why, at the field. Until the part is applied, the date and the
// results keep what they were.
bool SeletorDeData::ConcluirParte() {
    if (m_digitos.isEmpty()) return true;
    const int valor = m_digitos.toInt();
    const auto algarismos = m_digitos.size();
    m_digitos.clear();
    const QDate d = date();
    int mes = d.month(), ano = d.year();
    switch (m_parte) {
        case Parte::Dia:
            m_diaDesejado = std::clamp(valor, 1, 31);
            break;
        case Parte::Mes:
            mes = std::clamp(valor, 1, 12);
            break;
        case Parte::Ano:
            if (algarismos == 3) {
                DefinirAviso(QString::fromUtf8(kAnoDeTresAlgarismos), true);
                Mostrar();
                return false;
            }
            ano = algarismos < 3 ? m_anoAbreviado(valor) : valor;
            ano = std::clamp(ano, kAnoMinimo, kAnoMaximo);
            break;
    }
    Aplicar(std::min(m_diaDesejado, DiasNoMes(mes, ano)), mes, ano);
    Confirmar();
    return true;
}

void SeletorDeData::Confirmar() {
    DefinirAviso({}, true);
    AoConfirmar.Disparar();
}

void SeletorDeData::DefinirAviso(const QString& aviso, bool avisar) {
    // Typed from the keyboard, a refusal would go unseen until the mouse came
    // over the field: the tip shows at once, each time.
    if (!aviso.isEmpty() && isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), aviso, this);
    if (aviso == m_aviso) return;
    if (m_aviso.isEmpty()) m_dicaSemAviso = toolTip();
    m_aviso = aviso;
    setToolTip(aviso.isEmpty() ? m_dicaSemAviso : aviso);
    if (avisar) AoAvisar.Disparar();
}

// Day and month go round within their range, as on the classic picker; the
// year stops at the calendar's bounds.
void SeletorDeData::Passo(int passos) {
    // A year refused is not stepped from: the person reads why first.
    if (!ConcluirParte()) return;
    m_parteCompletada = false;
    const QDate d = date();
    int dia = d.day(), mes = d.month(), ano = d.year();
    auto circular = [](int valor, int passos, int n) { return ((valor - 1 + passos) % n + n) % n + 1; };
    switch (m_parte) {
        case Parte::Dia:
            dia = circular(dia, passos, DiasNoMes(mes, ano));
            m_diaDesejado = dia;
            break;
        case Parte::Mes:
            mes = circular(mes, passos, 12);
            break;
        case Parte::Ano:
            ano = std::clamp(ano + passos, kAnoMinimo, kAnoMaximo);
            break;
    }
    Aplicar(std::min(m_diaDesejado, DiasNoMes(mes, ano)), mes, ano);
    Confirmar();
}

void SeletorDeData::Aplicar(int dia, int mes, int ano) {
    struct Marca {
        bool& b;
        explicit Marca(bool& x) : b(x) { b = true; }
        ~Marca() { b = false; }
    } aplicando(m_aplicando);
    setDate(QDate(ano, mes, dia));  // a different date raises the change handler, once
    Mostrar();
}

void SeletorDeData::Selecionar(Parte p) {
    ConcluirParte();
    m_parteCompletada = false;
    m_parte = p;
    Mostrar();
}

QString SeletorDeData::TextoExibido() const {
    const QDate d = date();
    const QChar sep = QLatin1Char(SeparadorDeData());
    QString partes[3] = {QStringLiteral("%1").arg(d.day(), 2, 10, QChar('0')),
                         QStringLiteral("%1").arg(d.month(), 2, 10, QChar('0')),
                         QStringLiteral("%1").arg(d.year(), 4, 10, QChar('0'))};
    if (!m_digitos.isEmpty()) partes[static_cast<int>(m_parte)] = m_digitos;
    return partes[0] + sep + partes[1] + sep + partes[2];
}

// The text is written with the spin box's own reading of it switched off:
// what is shown is always made here from the date and the pending digits.
void SeletorDeData::Mostrar() {
    // Every change of the pending digits ends here: watch the rest of the
    // program only while there are some.
    if (m_digitos.isEmpty() != !m_vigiando) {
        m_vigiando = !m_digitos.isEmpty();
        if (m_vigiando)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    QLineEdit* texto = lineEdit();
    const QSignalBlocker bloqueio(texto);
    const QString t = TextoExibido();
    if (texto->text() != t) texto->setText(t);
    Faixa faixas[3];
    FaixasDoTexto(t, faixas);
    const Faixa f = faixas[static_cast<int>(m_parte)];
    if (hasFocus())
        texto->setSelection(f.inicio, f.tamanho);
    else
        texto->deselect();
}

SeletorDeData::Parte SeletorDeData::ParteNaPosicao(int posicao) const {
    Faixa faixas[3];
    FaixasDoTexto(lineEdit()->text(), faixas);
    // A position on a separator belongs to the part before it.
    if (posicao <= faixas[0].inicio + faixas[0].tamanho) return Parte::Dia;
    if (posicao <= faixas[1].inicio + faixas[1].tamanho) return Parte::Mes;
    return Parte::Ano;
}

void SeletorDeData::CliqueNoTexto(const QPoint& posicaoNoTexto) {
    // Read before anything is applied: applying may change the text's width.
    const Parte p = ParteNaPosicao(lineEdit()->cursorPositionAt(posicaoNoTexto));
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    Selecionar(p);
}

// ---- Events -----------------------------------------------------------------

void SeletorDeData::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int k = e->key();
    const bool logoAposParte = std::exchange(m_parteCompletada, false);
    if (k == Qt::Key_F4 || ((mods & Qt::AltModifier) && k == Qt::Key_Down)) {
        // The drop-down calendar, opened as a press on its arrow opens it;
        // not over a year just refused.
        if (!ConcluirParte()) return;
        QStyleOptionComboBox opcao;
        opcao.initFrom(this);
        opcao.editable = true;
        opcao.subControls = QStyle::SC_All;
        const QPointF seta =
            style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, this).center();
        QMouseEvent clique(QEvent::MouseButtonPress, seta, mapToGlobal(seta), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QDateEdit::mousePressEvent(&clique);
        LigarCalendario();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // The dialog's default button, unless the year was refused: the
        // person reads why before anything acts on the date.
        if (ConcluirParte())
            e->ignore();
        else
            e->accept();
        return;
    }
    if (k == Qt::Key_Escape) {
        m_digitos.clear();
        Mostrar();
        e->ignore();
        return;
    }
    e->accept();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    switch (k) {
        case Qt::Key_Left:
            Selecionar(m_parte == Parte::Dia ? Parte::Ano : static_cast<Parte>(static_cast<int>(m_parte) - 1));
            return;
        case Qt::Key_Right:
            Selecionar(m_parte == Parte::Ano ? Parte::Dia : static_cast<Parte>(static_cast<int>(m_parte) + 1));
            return;
        case Qt::Key_Home:
            Selecionar(Parte::Dia);
            return;
        case Qt::Key_End:
            Selecionar(Parte::Ano);
            return;
        case Qt::Key_Up:
            Passo(1);
            return;
        case Qt::Key_Down:
            Passo(-1);
            return;
        case Qt::Key_Backspace:
            m_digitos.chop(1);
            Mostrar();
            return;
        default:
            break;
    }
    const QString t = e->text();
    if (t.size() == 1) Caractere(t[0], logoAposParte);
}

void SeletorDeData::inputMethodEvent(QInputMethodEvent* e) {
    // Committed text goes in as typed keys; composing text is never shown.
    for (const QChar c : e->commitString()) Caractere(c, std::exchange(m_parteCompletada, false));
    e->accept();
}

// The spin box hands input method events to its text as they come: they
// are taken here first.
bool SeletorDeData::event(QEvent* e) {
    if (e->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(e));
        return true;
    }
    return QDateEdit::event(e);
}

void SeletorDeData::focusInEvent(QFocusEvent* e) {
    QDateEdit::focusInEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        m_digitos.clear();
        m_diaDesejado = date().day();
        m_parte = Parte::Dia;
        m_parteCompletada = false;
    }
    Mostrar();
}

void SeletorDeData::focusOutEvent(QFocusEvent* e) {
    // A window being hidden or destroyed takes the focus with it: its
    // handlers must not run then, and a part left incomplete is dropped.
    if (window()->testAttribute(Qt::WA_WState_Hidden)) {
        m_digitos.clear();
        // The spin box's own focus-out tidies the text and may reread a date
        // from it; nothing of the window may hear of that, since it can be
        // halfway through its destruction.
        const QDate data = date();
        const QSignalBlocker bloqueio(this);
        QDateEdit::focusOutEvent(e);
        if (date() != data) setDate(data);
    } else {
        ConcluirParte();
        QDateEdit::focusOutEvent(e);
    }
    Mostrar();
}

void SeletorDeData::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && lineEdit()->geometry().contains(e->position().toPoint())) {
        CliqueNoTexto(lineEdit()->mapFrom(this, e->position().toPoint()));
        e->accept();
        return;
    }
    ConcluirParte();
    QDateEdit::mousePressEvent(e);  // the drop-down arrow
    LigarCalendario();
}

// A day picked in the calendar, with the mouse or with Enter, is a date the
// person gave, even the one already shown. The calendar is made only when
// first opened: it is reached here once it exists.
void SeletorDeData::LigarCalendario() {
    if (m_calendarioLigado) return;
    QCalendarWidget* calendario = calendarWidget();
    if (!calendario) return;
    m_calendarioLigado = true;
    // Connected after the popup's own handlers: the date is set by then.
    for (auto sinal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calendario, sinal, this, [this] { Confirmar(); });
}

bool SeletorDeData::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo != lineEdit()) {
        // While a part is being typed, a click elsewhere (on a button that
        // takes no focus, say) or a shortcut acts on the date as shown: the
        // part is applied before that event is delivered, and a year refused
        // stops the event there.
        const QEvent::Type t = e->type();
        if (!m_digitos.isEmpty() &&
            (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::Shortcut)) {
            auto* w = qobject_cast<QWidget*>(alvo);
            if ((!w || (w != this && !isAncestorOf(w))) && !ConcluirParte()) return true;
        }
        return QDateEdit::eventFilter(alvo, e);
    }
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) CliqueNoTexto(m->position().toPoint());
            return true;
        }
        // No caret, no dragged selection, no menu with Paste.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return QDateEdit::eventFilter(alvo, e);
    }
}

void SeletorDeData::wheelEvent(QWheelEvent* e) {
    // Over a picker without the focus the wheel does nothing at all.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    m_rodaAcumulada += e->angleDelta().y();
    const int passos = m_rodaAcumulada / QWheelEvent::DefaultDeltasPerStep;
    m_rodaAcumulada %= QWheelEvent::DefaultDeltasPerStep;
    if (passos != 0) Passo(passos);
    e->accept();
}

void SeletorDeData::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
}

// Whatever else steps the spin box (accessibility's increase and decrease)
// steps the selected part.
void SeletorDeData::stepBy(int passos) {
    Passo(passos);
}

}  // namespace crono::plat
