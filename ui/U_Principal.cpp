/*
 * Runs the calculator window: a display of years, months and days fed by pad keys and typing, the
 * keys +, -, = and fraction keys, a memory, and an execution strip whose data feed a table of
 * dates. Part of the state lives in members (Visor, Operando, Reserva, Memoria, AguardaOperando)
 * and part in the controls: the visible sign image is the pending operator, and the visible memory
 * label means the memory is active. An operator key sets AguardaOperando, so the next key starts a
 * new number, and = or the next operator runs the pending operation. Recalcular hands
 * CalcularTabela a live view of the strip and writes back each row's time and date.
 */
#include "ui/U_Principal.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>

#include "plataforma/Campo.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/Foco.h"
#include "plataforma/Janelas.h"
#include "plataforma/Pintados.h"
#include "plataforma/SeletorDeData.h"
#include "plataforma/UpDown.h"
#include "ui/Glifos.h"
#include "ui/TabelaDoVisor.h"
#include "ui/Teclas.h"
#include "ui/U_Mensagem.h"

using namespace crono;
using plat::BotaoPlano;
using plat::Campo;
using plat::Painel;

namespace {

// Zero shows as an empty field, the same as a cleared display.
QString TextoDoNumero(std::int32_t n) {
    return n == 0 ? QString() : QString::number(n);
}

}  // namespace

TCalculo::TCalculo(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName("Calculo");
    setWindowTitle("Cronoprazometrizador");
    setWindowIcon(glifos::IconeDoPrograma());
    setFixedSize(278, 413);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setFont(plat::Fonte("MS Sans Serif", 11));
    // The controls must exist before FormCreate, which writes the fraction captions and applies
    // the conventions to the date picker.
    CriarControles();
    FormCreate();
}

// ---------------------------------------------------------------------------
// Start-up and window

void TCalculo::FormCreate() {
    Memoria = {};
    FracaoLivre = FRACAO_LIVRE_INICIAL;
    // Iniciando stays true until FormShow finishes, so field changes made during start-up do not
    // call Recalcular.
    Iniciando = true;
    AguardaOperando = false;
    RotularFracoes(Sinal::Nenhum);
    plat::DefinirTituloDaAplicacao("Cronoprazometrizador");
    plat::ConfigurarDicas(100, 2500);
    MedirBotaoCondenacoes();
    ConfigurarIdioma();
}

void TCalculo::ConfigurarIdioma() {
    plat::Convencoes c;
    // Only the date separator is read: every date text is "dd/mm/yyyy"
    // with it, and no text of the program names a day or a month.
    c.SeparadorDeData = plat::SeparadorDeDataDoSistema();
    plat::DefinirConvencoes(c);
    DTP->AplicarConvencoes();
}

// Returns 2 raised to the total bit count, clamped: 1 plane of 8 bits gives 256, a total of 0 or
// less gives 1, and 64 or more, which would overflow the shift, gives UINT64_MAX.
std::uint64_t TCalculo::CoresDaTela(int planos, int bitsPorPixel) {
    const int expoente = planos * bitsPorPixel;
    if (expoente <= 0) return 1;
    if (expoente >= 64) return UINT64_MAX;
    return std::uint64_t{1} << expoente;
}

std::uint64_t TCalculo::ContarCores() const {
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, 32 bits are assumed, which is above the 256-colour threshold used in
    // FormShow.
    return CoresDaTela(1, tela ? tela->depth() : 32);
}

void TCalculo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return;  // a restore from the task bar is no new showing
    // The window is centred only the first time; later showings keep the place it was moved to.
    if (m_primeiraExibicao) {
        m_primeiraExibicao = false;
        plat::CentrarNaTela(this);
    }
    plat::Executar([this] { FormShow(); });
}

void TCalculo::FormShow() {
    // Every requested showing clears the display, sets the strip fields to 0 and empties the
    // stored rows and every result label.
    BT_LimpartudoClick();
    DTP->DefinirData(QDate::currentDate());
    for (Campo* e : {i_ano, i_mes, i_dia, Rem}) e->Escrever("0");
    Linhas = {};
    for (QLabel* data : TCP) data->setText({});
    for (QLabel* tempo : FR) tempo->setText({});
    // On screens of 256 colours or fewer, the fraction panels fall back to black on the button
    // colour.
    if (ContarCores() <= 256)
        for (QLabel* fracao : PN_FR) plat::DefinirCores(fracao, Qt::black, palette().color(QPalette::Button));
    Iniciando = false;
}

void TCalculo::RotularFracoes(Sinal s) {
    // While a sum waits for its operand, each caption starts with "+" before the row's fraction
    // text.
    const QString prefixo = s == Sinal::Mais ? "+" : s == Sinal::Menos ? "-" : "";
    for (int r = 1; r <= kFracoes; ++r)
        BT_Fra[static_cast<std::size_t>(r - 1)]->setText(
            prefixo + QString::fromStdString(TextoFracao(FracaoDaLinha(r, FracaoLivre))));
}

void TCalculo::BT_LimpartudoClick() {
    AguardaOperando = false;
    RotularFracoes(Sinal::Nenhum);
    Ano->Escrever({});
    Mes->Escrever({});
    Dia->Escrever({});
    Visor = {};
    IM_Mais->hide();
    IM_Menos->hide();
    Ano->DarFoco();
    Ano->CursorNoFim();
}

// ---------------------------------------------------------------------------
// Sentence entry

void TCalculo::IniciarNovoNumero() {
    // The change handlers are unplugged while the fields are emptied, so AnoChange does not run on
    // each write; Visor is zeroed by hand instead.
    for (Campo* c : {Ano, Mes, Dia}) c->AoMudar.Desligar();
    Ano->Escrever({});
    Visor.Anos = 0;
    Mes->Escrever({});
    Visor.Meses = 0;
    Dia->Escrever({});
    Visor.Dias = 0;
    for (Campo* c : {Ano, Mes, Dia}) c->AoMudar.Religar();
    AguardaOperando = false;
    RotularFracoes(Sinal::Nenhum);
}

Campo* TCalculo::CampoSeguinte(const Campo* campo) const {
    return campo == Ano ? Mes : campo == Mes ? Dia : Ano;
}

void TCalculo::AnoChange(Campo* campo) {
    AguardaOperando = false;
    RotularFracoes(Sinal::Nenhum);
    std::int32_t valor = 0;
    if (!campo->text().isEmpty()) {
        valor = plat::ParaInteiro(campo->text());
        // A sentence has no negative parts: a pasted "-5" is no number of the
        // display, and would reach the arithmetic as a negative term.
        if (valor < 0) throw plat::ErroDeConversao(campo->text());
    }
    (campo == Ano ? Visor.Anos : campo == Mes ? Visor.Meses : Visor.Dias) = valor;
    if (!campo->text().isEmpty()) {
        // Months above 12 become 12 and days above 30 become 30, so typing 45 days shows 30.
        if (campo == Mes && valor > 12) Mes->Escrever("12");
        if (campo == Dia && valor > 30) Dia->Escrever("30");
    }
    // A field typed up to its limit hands the focus to the next one, so digits can go in without
    // Tab.
    if (campo->text().size() == campo->LimiteDigitado()) {
        Campo* seguinte = CampoSeguinte(campo);
        seguinte->DarFoco();
        seguinte->CursorNoFim();
    }
    if (!Iniciando) Recalcular();
}

void TCalculo::AnoEnter(Campo* campo) {
    if (AguardaOperando) IniciarNovoNumero();
    campo->CursorNoFim();
}

bool TCalculo::AnoKeyPress(Campo* campo, QChar c) {
    if (!DigitoOuRetrocesso(c)) return false;
    // A leading zero is refused: a 0 typed into an empty field is dropped.
    if (c == u'0' && campo->text().isEmpty()) return false;
    return true;
}

// One pad key of display field i (0 years, 1 months, 2 days).
void TCalculo::TeclaDoTeclado(int i, QAbstractButton* tecla) {
    if (AguardaOperando) IniciarNovoNumero();
    Campo* const campos[3] = {Ano, Mes, Dia};
    Campo* campo = campos[i];
    const DescricaoDoVisor& v = kVisor[i];
    const int cheio = v.cheio;
    QString t = campo->text();
    // A full field takes another key only when its text starts with 0 and its kVisor entry does
    // not refuse; with Descarta, that zero is dropped first to make room.
    if (t.size() == cheio) {
        if (!t.startsWith(u'0') || v.campoCheio == ZeroInicial::Recusa) return;
        if (v.campoCheio == ZeroInicial::Descarta) t.remove(0, 1);
    }
    campo->Escrever(t + tecla->text());
    // Filling the field moves the focus on, just as typing does.
    Campo* destino = campo->text().size() == cheio ? CampoSeguinte(campo) : campo;
    destino->DarFoco();
    destino->CursorNoFim();
}

void TCalculo::BT_A1Click(QAbstractButton* tecla) {
    TeclaDoTeclado(0, tecla);
}
void TCalculo::BT_M1Click(QAbstractButton* tecla) {
    TeclaDoTeclado(1, tecla);
}
void TCalculo::BT_D1Click(QAbstractButton* tecla) {
    TeclaDoTeclado(2, tecla);
}
void TCalculo::BT_ALClick() {
    Ano->Escrever({});
}
void TCalculo::BT_MLClick() {
    Mes->Escrever({});
}
void TCalculo::BT_DLClick() {
    Dia->Escrever({});
}

// ---------------------------------------------------------------------------
// Operations and memory

TCalculo::Sinal TCalculo::OperadorPendente() const {
    // The pending operator is read from which sign image is visible, with + checked first.
    if (!IM_Mais->isHidden()) return Sinal::Mais;
    if (!IM_Menos->isHidden()) return Sinal::Menos;
    return Sinal::Nenhum;
}

bool TCalculo::MemoriaAtiva() const {
    return !LB_Mem->isHidden();
}

void TCalculo::MostrarVisor() {
    Ano->Escrever(TextoDoNumero(Visor.Anos));
    Mes->Escrever(TextoDoNumero(Visor.Meses));
    Dia->Escrever(TextoDoNumero(Visor.Dias));
}

void TCalculo::MostrarLimite() {
    if (!m_janelas.Mensagem) return;
    TMensagem* mensagem = m_janelas.Mensagem();
    Centralizar(mensagem);
    mensagem->exec();
}

void TCalculo::SomarOuRestaurar(TTempo& destino, const TTempo& a, const TTempo& b) {
    if (const auto soma = SomarTempos(a, b)) {
        destino = *soma;
        return;
    }
    destino = Reserva;  // restored before the message shows
    MostrarLimite();
}

void TCalculo::ExecutarSoma() {
    // Reserva keeps the operand, so a sum past the limit puts that operand back in Visor.
    Reserva = Operando;
    SomarOuRestaurar(Visor, Visor, Operando);
    Operando = Visor;
    MostrarVisor();
}

void TCalculo::ExecutarSubtracao() {
    // The stored operand comes first and the display second.
    Visor = SubtrairTempos(Operando, Visor);
    Operando = Visor;
    MostrarVisor();
}

void TCalculo::BT_MaisClick() {
    PressionarOperador(Sinal::Mais);
}
void TCalculo::BT_MenosClick() {
    PressionarOperador(Sinal::Menos);
}

// "+" and "-" are the same steps with the roles of the two signs exchanged.
void TCalculo::PressionarOperador(Sinal s) {
    // A zero display cannot start an operation, and pressing the same sign again while it waits
    // for an operand does nothing.
    if (EhZero(Visor)) return;
    if (OperadorPendente() == s && AguardaOperando) return;
    // The pending operation runs only once a new operand has been entered, so a chain such as 1 +
    // 2 + keeps a running total.
    if (!AguardaOperando) {
        if (OperadorPendente() == Sinal::Menos) ExecutarSubtracao();
        if (OperadorPendente() == Sinal::Mais) ExecutarSoma();
    }
    // When the sign changes or none was pending, the display becomes the operand; when the same
    // sign is repeated, the execution above has already set it.
    if (OperadorPendente() != s) Operando = Visor;
    // The flag, the signed captions and the image come after the executions
    // and their writes, whose change handlers clear them.
    AguardaOperando = true;
    RotularFracoes(s);
    (s == Sinal::Mais ? IM_Menos : IM_Mais)->hide();
    (s == Sinal::Mais ? IM_Mais : IM_Menos)->show();
}

void TCalculo::BT_IgualClick() {
    // = runs the pending operation only when an operand was entered after the sign; pressed right
    // after the sign, it only clears the sign.
    if (!AguardaOperando && OperadorPendente() == Sinal::Menos) ExecutarSubtracao();
    if (!AguardaOperando && OperadorPendente() == Sinal::Mais) ExecutarSoma();
    AguardaOperando = false;
    RotularFracoes(Sinal::Nenhum);
    IM_Menos->hide();
    IM_Mais->hide();
}

void TCalculo::BT_Fra1Click(QAbstractButton* botao) {
    const TFracao f = FracaoDaLinha(plat::Tag(botao), FracaoLivre);
    std::int32_t n = f.Numerador;
    const std::int32_t d = f.Denominador;
    // While - waits, the key takes the fraction off the display and keeps (d - n)/d of it; with n
    // >= d nothing or less would remain, so the display is cleared instead.
    if (AguardaOperando && OperadorPendente() == Sinal::Menos && n >= d) {
        IM_Menos->hide();
        AguardaOperando = false;
        RotularFracoes(Sinal::Nenhum);
        Visor = {};
        Ano->Escrever({});
        Mes->Escrever({});
        Dia->Escrever({});
        Ano->DarFoco();
        return;
    }
    if (AguardaOperando && OperadorPendente() == Sinal::Menos) {
        IM_Menos->hide();
        AguardaOperando = false;
        RotularFracoes(Sinal::Nenhum);
        n = d - n;
    }
    // While + waits, the fraction is added to the whole, so 1/3 becomes 4/3 of the display.
    if (AguardaOperando && OperadorPendente() == Sinal::Mais) {
        IM_Mais->hide();
        AguardaOperando = false;
        RotularFracoes(Sinal::Nenhum);
        n = n + d;
    }
    Visor = FracaoDeTempo(Visor, n, d);
    IM_Mais->hide();
    IM_Menos->hide();
    MostrarVisor();
    Campo* destino = Ano->text().size() == kVisor[0].cheio ? Mes : Ano;
    destino->DarFoco();
    destino->CursorNoFim();
}

void TCalculo::BT_MCClick() {
    LB_Mem->hide();
}

void TCalculo::BT_MRClick() {
    // With the memory mark hidden, MR recalls zero, even if Memoria still holds a value after MC.
    Visor = MemoriaAtiva() ? Memoria : TTempo{};
    MostrarVisor();
}

void TCalculo::BT_MmaClick() {
    if (EhZero(Visor)) return;
    // A memory cleared by MC is reset before anything is added to it.
    if (!MemoriaAtiva()) Memoria = {};
    // Reserva holds the old memory, so a sum past the limit leaves the memory as it was.
    Reserva = Memoria;
    SomarOuRestaurar(Memoria, Memoria, Visor);
    LB_Mem->show();
}

void TCalculo::BT_MmeClick() {
    if (EhZero(Visor)) return;
    if (!MemoriaAtiva()) Memoria = {};
    Memoria = SubtrairTempos(Memoria, Visor);
    // A subtraction that brings the memory to zero hides the mark.
    LB_Mem->setHidden(EhZero(Memoria));
}

// ---------------------------------------------------------------------------
// Execution data and results

std::int32_t TCalculo::LerDado(const Campo* e) const {
    // An edit emptied while it keeps the focus counts as its minimum, so that
    // a recalculation started elsewhere does not stop on it.
    if (e->text().isEmpty()) return e->Setas ? e->Setas->Minimo() : 0;
    return plat::ParaInteiro(e->text());
}

TDadosExecucao TCalculo::DadosExecucao() const {
    return {DTP->Data(), {LerDado(i_ano), LerDado(i_mes), LerDado(i_dia)}, LerDado(Rem), RB_Antes->isChecked()};
}

namespace {

// The execution data as the strip holds it at the moment the table asks.
class ControlesDeExecucao final : public crono::TFonteExecucao {
public:
    explicit ControlesDeExecucao(const TCalculo& c) : m_c(c) {}
    std::int32_t Remidos() override { return m_c.LerDado(m_c.Rem); }
    bool RemirAntes() override { return m_c.RB_Antes->isChecked(); }
    std::chrono::year_month_day DataInicio() override { return m_c.DTP->Data(); }
    TTempo Interrupcao() override { return {m_c.LerDado(m_c.i_ano), m_c.LerDado(m_c.i_mes), m_c.LerDado(m_c.i_dia)}; }

private:
    // Holds a reference: each object exists only inside one Recalcular call, while the window is
    // alive.
    const TCalculo& m_c;
};

}  // namespace

void TCalculo::Recalcular() {
    // Counted on entry, so a recalculation that starts while another is running is counted too.
    ++m_recalculos;
    ControlesDeExecucao fonte(*this);
    const char separador = plat::SeparadorDeData();
    crono::CalcularTabela(
        Visor, FracaoLivre, fonte, Linhas,
        [&](int r, const TTempo& fracao) {
            // The fraction callback numbers its rows from 1, hence r - 1; the date callback
            // numbers them from 0 and indexes TCP directly.
            FR[static_cast<std::size_t>(r - 1)]->setText(QString::fromStdString(FormatarTempo(fracao)));
        },
        [&](int r, const std::optional<std::chrono::year_month_day>& data) {
            TCP[static_cast<std::size_t>(r)]->setText(data ? QString::fromStdString(TextoData(*data, separador))
                                                           : QString());
        });
}

void TCalculo::DTPChange() {
    Recalcular();
}

void TCalculo::i_anoChange(Campo* e) {
    // An emptied strip field starts no recalculation; if another change does start one, LerDado
    // counts that field as its minimum.
    if (!e->text().isEmpty()) Recalcular();
}

void TCalculo::i_anoExit(Campo* e) {
    e->Setas->CorrigirAssociado();
}

bool TCalculo::i_anoKeyPress(QChar c) {
    return DigitoOuRetrocesso(c);
}

void TCalculo::RB_AntesClick() {
    Recalcular();
}
