#pragma once

// The small layer between the windows and Qt: edits whose writes, focus and
// key handling behave the way the windows' handlers are written for, up-down
// arrows, flat buttons, bevelled panels, a date picker, and the one general
// report of errors raised inside handlers. No calculator logic lives here.

#include <QAbstractButton>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace crono::plat {

// ---- Errors -------------------------------------------------------------

// Shows the text of an error raised inside a handler. The default shows one
// modal message box; tests put a recorder in its place.
using Relator = std::function<void(const QString&)>;
void DefinirRelator(Relator relator);  // an empty relator restores the message box
void RelatarErro(const QString& texto);

// The program's title: the caption of the error report. It is kept apart
// from Qt's application display name, which Qt on X11 would append to the
// caption of every window; outside the windows the desktop entry names the
// program.
void DefinirTituloDaAplicacao(const QString& titulo);
QString TituloDaAplicacao();

// Runs a handler: an exception ends it (only it) and goes to the report.
void Executar(const std::function<void()>& manipulador);

// The conversion of a text that is not a whole number.
class ErroDeConversao : public std::runtime_error {
public:
    explicit ErroDeConversao(const QString& texto);
};

// A plain decimal integer: an optional sign and ASCII digits, nothing else,
// within 32 bits; anything else throws ErroDeConversao.
std::int32_t ParaInteiro(const QString& texto);

// ---- Handlers that can be detached ---------------------------------------

class Gancho {
public:
    void Ligar(std::function<void()> f) {
        m_funcao = std::move(f);
        m_ligado = true;
    }
    void Desligar() { m_ligado = false; }
    void Religar() { m_ligado = true; }
    bool Ligado() const { return m_ligado && m_funcao; }
    // Runs the handler, if attached, to its end; its errors are reported here.
    void Disparar() const;

private:
    std::function<void()> m_funcao;
    bool m_ligado = false;
};

class UpDown;

// ---- Edits ----------------------------------------------------------------

class Campo : public QLineEdit {
    Q_OBJECT

public:
    // limiteDigitado bounds what the user types or pastes, never the program's writes.
    Campo(QWidget* pai, const QString& nome, int limiteDigitado);

    // The same text: nothing at all. Another text: replaced whatever its
    // length, caret to the start, then the change handler runs to its end.
    void Escrever(const QString& texto);
    // Gives this edit the focus; when it comes from elsewhere, the enter
    // handler runs before this returns, active window or not.
    void DarFoco();
    void CursorNoFim();
    int LimiteDigitado() const { return m_limite; }

    Gancho AoMudar;
    Gancho AoEntrar;
    Gancho AoSair;
    // Sees each typed character before the edit; false discards it.
    // Backspace arrives as '\b' and Ctrl+letter as its control code.
    std::function<bool(QChar)> FiltroDeTeclas;
    // Set by the up-down bound to this edit: Up and Down keys step it.
    UpDown* Setas = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class LimiteDeDigitacao;
    void TextoMudou(const QString& texto);

    int m_limite;
    QString m_texto;  // the text as of the last change
    bool m_escrevendo = false;
    bool m_dentro = false;  // holds the focus as far as the handlers know
};

// The character a key event types, if any, as the key filters see it.
bool CaractereDigitado(const QKeyEvent* e, QChar& c);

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

// ---- Buttons and panels -----------------------------------------------------

// A flat button: never takes the focus; caption or picture.
class BotaoPlano : public QAbstractButton {
    Q_OBJECT

public:
    BotaoPlano(QWidget* pai, const QString& nome, const QString& legenda = {});
    void DefinirImagem(const QPixmap& imagem) {
        m_imagem = imagem;
        update();
    }
    // Text drawn this many pixels from the left edge; negative centres it.
    void DefinirMargem(int margem) {
        m_margem = margem;
        update();
    }
    QColor CorDoTexto;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QPixmap m_imagem;
    int m_margem = -1;
    bool m_sobre = false;
};

// A panel with a centred caption and a bevel.
class Painel : public QLabel {
    Q_OBJECT

public:
    enum class Chanfro { Nenhum, Rebaixado, ElevadoERebaixado };
    Painel(QWidget* pai, const QString& nome, Chanfro chanfro);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Chanfro m_chanfro;
};

// A one-line label whose runs of blanks are widened so that a chosen word
// starts at a given x: headings written with blanks between them then stand
// over the controls they name, as they did in the face they were made for.
class RotuloEspacado : public QLabel {
    Q_OBJECT

public:
    RotuloEspacado(QWidget* pai, const QString& nome, const QString& texto);
    void AlinharPalavra(const QString& palavra, int x);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal m_branco = -1;  // width of one blank; negative: the font's own
};

// A sunken rule or frame.
class Chanfro : public QWidget {
    Q_OBJECT

public:
    enum class Forma { Linha, Moldura };
    Chanfro(QWidget* pai, const QString& nome, Forma forma);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Forma m_forma;
};

// ---- Date picker ---------------------------------------------------------

class SeletorDeData : public QDateEdit {
    Q_OBJECT

public:
    SeletorDeData(QWidget* pai, const QString& nome);
    // Sets the date without raising the change handler.
    void DefinirData(const QDate& data);
    // Shows the date with the separator of the process-wide conventions.
    void AplicarConvencoes();
    // The date as a calendar date of the standard library.
    std::chrono::year_month_day Data() const;
    // Runs when the user changes the date.
    Gancho AoMudar;

protected:
    // Tab leaves the picker instead of walking its day, month and year.
    bool focusNextPrevChild(bool proximo) override { return QWidget::focusNextPrevChild(proximo); }
};

// ---- Process-wide conventions ----------------------------------------------

struct Convencoes {
    QChar SeparadorDeData = u'/';
    QString FormatoCurtoDeData = QStringLiteral("dd/mm/yyyy");
    QChar SeparadorDecimal = u'.';
    QChar SeparadorDeMilhar = u',';
    QStringList DiasCurtos, DiasLongos, MesesCurtos, MesesLongos;
};
void DefinirConvencoes(const Convencoes& c);
const Convencoes& ConvencoesAtuais();
// The date separator of the user's regional settings.
QChar SeparadorDeDataDoSistema();
// The separator of the process-wide conventions, as date texts take it.
char SeparadorDeData();

// ---- Dialogs ------------------------------------------------------------

// A fixed-size dialog window of the given client size: a close box, no
// resizing, no minimise or maximise.
void PrepararDialogo(QWidget* dialogo, const QString& titulo, int largura, int altura);

// A push button whose click runs the handler under the error report.
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda, QRect area,
                   std::function<void()> aoClicar);

// A window that only informs: "OK" (the default button) or Enter close it,
// Escape does not.
class JanelaInformativa : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;
    void Button1Click() { accept(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A panel that can hold the focus and shows nothing, so that no button or
// edit has it and Enter goes to the default button.
QWidget* PainelDeFoco(QWidget* pai, const QString& nome, QRect area);

// ---- Odds and ends -----------------------------------------------------

// Controls are found by name: a prefix and a number ("TCP" and 3).
template <class T>
T* Controle(const QWidget* janela, const QString& nome) {
    T* c = janela->findChild<T*>(nome, Qt::FindChildrenRecursively);
    if (!c) throw std::logic_error("no control named " + nome.toStdString());
    return c;
}
template <class T>
T* Controle(const QWidget* janela, const QString& prefixo, int numero) {
    return Controle<T>(janela, prefixo + QString::number(numero));
}

int Tag(const QObject* o);
void DefinirTag(QObject* o, int tag);

// Enabling and disabling a control without letting Qt walk the focus through
// other controls' enter and exit handlers; a control that loses the focus by
// being disabled gets it back, silently, when it is enabled again.
void DefinirHabilitado(QWidget* w, bool habilitado);

// Hints: shown after atraso ms of rest, hidden after duracao ms.
void ConfigurarDicas(int atraso, int duracao);

// A font of the given character height in pixels. "MS Sans Serif" and
// "Small Fonts" are served by the nearest sans-serif faces installed.
QFont Fonte(const QString& face, int pixels, bool negrito = false);

// Text and background of a widget.
void DefinirCores(QWidget* w, const QColor& texto, const QColor& fundo);

// A window's outer rectangle on the screen.
QRect Exterior(const QWidget* janela);

// Places a window that is about to be shown in the centre of the desktop by
// its outer size, and keeps it there once the window manager frames it.
void CentrarNaTela(QWidget* janela);

}  // namespace crono::plat
