/*
 * Runs the calculator window's modal dialogs. Each handler disables groups of controls, places the
 * dialog relative to the calculator, hands it data, runs it with exec() and reads back its result,
 * while a Reabilitar guard re-enables the groups when the handler's scope ends. kProtocolo,
 * indexed by the Dialogo value, lists the groups that go off and come back; Grupo turns a group
 * into widgets, by object name or from the window's arrays. Placement helpers work out a dialog's
 * outer size, even before it has a frame, to centre it, set it below the calculator's top or keep
 * it on the screen.
 */
#include "ui/ProtocoloModal.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <array>

#include "core/calendario.h"
#include "plataforma/Campo.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Foco.h"
#include "plataforma/Janelas.h"
#include "plataforma/SeletorDeData.h"
#include "print/U_Impressao.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_OutraFracao.h"
#include "ui/U_Periodo.h"
#include "ui/U_Sobre.h"

using namespace crono;

namespace {

// Modal protocol: groups in the order they are disabled and enabled, per
// dialog.
using G = TCalculo::GrupoModal;
// Three groups to disable and three to re-enable per dialog; only the other-fraction row differs,
// re-enabling A with the arrow controls after "Rem" instead of B.
struct Protocolo {
    std::array<G, 3> desabilitar, habilitar;
};
// Indexed by static_cast<int>(Dialogo), so the rows must follow the enum's order, five in all.
constexpr Protocolo kProtocolo[5] = {
    {{G::A, G::B, G::C}, {G::A, G::B, G::C}},                 // period
    {{G::A, G::C, G::D}, {G::AComSetasAposRem, G::C, G::D}},  // other fraction
    {{G::A, G::B, G::C}, {G::A, G::B, G::C}},                 // about
    {{G::A, G::B, G::C}, {G::A, G::B, G::C}},                 // print
    {{G::A, G::B, G::C}, {G::A, G::B, G::C}},                 // several convictions
};
// Object names looked up with plat::Controle; their order matters for AComSetasAposRem, which
// inserts group E right after "Rem".
const QStringList kGrupoA = {"BT_Periodo",  "BT_MR",    "BT_MC", "BT_Mma", "BT_Mme", "BT_Limpartudo", "BT_Mais",
                             "BT_Menos",    "BT_Igual", "DTP",   "i_ano",  "i_mes",  "i_dia",         "Rem",
                             "BT_Imprimir", "BT_Info",  "BT_AL", "BT_ML",  "BT_DL",  "BT_Outra",      "BT_Condenacoes"};
const QStringList kGrupoB = {"RB_Antes", "RB_Depois"};
const QStringList kGrupoE = {"UD_i_ano", "UD_i_mes", "UD_i_dia", "UD_Rem"};

}  // namespace

// ---------------------------------------------------------------------------
// Dialogs

QList<QWidget*> TCalculo::Grupo(GrupoModal g) const {
    QList<QWidget*> lista;
    auto porNomes = [&](const QStringList& nomes) {
        for (const QString& n : nomes) lista << plat::Controle<QWidget>(this, n);
    };
    switch (g) {
        case G::A:
            porNomes(kGrupoA);
            break;
        case G::AComSetasAposRem:
            // Same names as group A, but the four UD_ controls are inserted directly after "Rem",
            // so the list keeps that interleaved order.
            for (const QString& n : kGrupoA) {
                lista << plat::Controle<QWidget>(this, n);
                if (n == "Rem") porNomes(kGrupoE);
            }
            break;
        case G::B:
            porNomes(kGrupoB);
            break;
        case G::C:
            // Ten keys, 0 to 9, for each of the three pad prefixes, looked up by prefix and
            // number, followed by every fraction button.
            for (const QString& prefixo : kPad)
                for (int k = 0; k <= 9; ++k) lista << plat::Controle<QWidget>(this, prefixo, k);
            for (QPushButton* b : BT_Fra) lista << b;
            break;
        case G::D:
            for (QLabel* data : TCP) lista << data;
            for (QLabel* tempo : FR) lista << tempo;
            break;
        case G::E:
            porNomes(kGrupoE);
            break;
    }
    return lista;
}

void TCalculo::DesabilitarControles(Dialogo d) {
    for (const G g : kProtocolo[static_cast<int>(d)].desabilitar)
        for (QWidget* w : Grupo(g)) plat::DefinirHabilitado(w, false);
}

void TCalculo::HabilitarControles(Dialogo d) {
    for (const G g : kProtocolo[static_cast<int>(d)].habilitar)
        for (QWidget* w : Grupo(g)) plat::DefinirHabilitado(w, true);
}

// The outer size of a dialog; before its first showing the window system has
// not framed it yet, and its frame is taken to be as thick as this window's.
QSize TCalculo::TamanhoExterior(const QWidget* dialogo) const {
    const QRect d = plat::Exterior(dialogo);
    // Once the dialog is created, or once its outer rectangle already differs from its inner
    // geometry, the measured outer size is used as it is.
    if (dialogo->testAttribute(Qt::WA_WState_Created) || d != dialogo->geometry()) return d.size();
    // Otherwise the calculator's own frame thickness is borrowed: its outer size minus its inner
    // size is added to the dialog's size.
    return d.size() + (plat::Exterior(this).size() - size());
}

void TCalculo::Centralizar(QWidget* dialogo) {
    const QRect m = plat::Exterior(this);
    const QSize d = TamanhoExterior(dialogo);
    // For a 300-high dialog over a window whose outer rectangle has top 100 and height 500, top =
    // (500 - 300) / 2 + 100 = 200.
    const int topo = (m.height() - d.height()) / 2 + m.top();
    const int esquerda = (m.width() - d.width()) / 2 + m.left();
    dialogo->move(esquerda, topo);
}

// A dialog larger than the calculator, centred over it, would stand partly
// off the screen near an edge: it is moved back inside, top-left first.
void TCalculo::ManterNaTela(QWidget* dialogo) {
    // Falls back to the primary screen when the window reports none; with no screen at all the
    // dialog is left where it is.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    const QSize d = TamanhoExterior(dialogo);
    const QPoint p = dialogo->pos();
    // right() + 1 is the first column past the area, so the dialog's right edge stays inside; when
    // the dialog is wider than the area, the outer max puts its left edge at the area's left.
    const int esquerda = std::max(area.left(), std::min(p.x(), area.right() + 1 - d.width()));
    const int topo = std::max(area.top(), std::min(p.y(), area.bottom() + 1 - d.height()));
    dialogo->move(esquerda, topo);
}

void TCalculo::PosicionarAbaixo(QWidget* dialogo, int desvio) {
    const QRect m = plat::Exterior(this);
    const QSize d = TamanhoExterior(dialogo);
    // Centred horizontally over the calculator, with its top desvio pixels below the calculator's
    // outer top.
    dialogo->move((m.width() - d.width()) / 2 + m.left(), m.top() + desvio);
}

namespace {

// The most days and months each target keeps: the display clamps above 30
// days and 12 months as they are typed, the interruption's exit rule above
// 29 days and 11 months.
constexpr std::int32_t DIAS_NO_VISOR = 30, MESES_NO_VISOR = 12;
constexpr std::int32_t DIAS_NA_INTERRUPCAO = 29, MESES_NA_INTERRUPCAO = 11;

// A period is copied as the dialog shows it, carried into the next unit only
// where the target would clamp the field and so drop real time: a calendar
// month is not 30 days, so 30 days stay 30 days wherever they fit.
TTempo TransportarExcedente(TTempo t, std::int32_t diasMaximos, std::int32_t mesesMaximos) {
    // With 45 days and a limit of 30, 1 month is carried and 15 days stay; 30 days stay 30 under
    // the display's limit but become 1 month and 0 days under the interruption's limit of 29.
    // Months carry the same way: 14 over a limit of 12 become 1 year and 2 months.
    if (t.Dias > diasMaximos) {
        t.Meses += t.Dias / 30;
        t.Dias %= 30;
    }
    if (t.Meses > mesesMaximos) {
        t.Anos += t.Meses / 12;
        t.Meses %= 12;
    }
    return t;
}

}  // namespace

void TCalculo::BT_PeriodoClick() {
    TPeriodo* periodo = m_janelas.Periodo();
    // The interruption fields as they were before the dialog; SomarNaInterrupcao builds its result
    // from them.
    Reserva = {LerDado(i_ano), LerDado(i_mes), LerDado(i_dia)};
    DesabilitarControles(Dialogo::Periodo);
    // Made after the controls are disabled, so its destructor re-enables them however the handler
    // returns.
    const Reabilitar reabilitar(this, Dialogo::Periodo);
    PosicionarAbaixo(periodo, 28);
    AcaoPeriodo = TAcaoPeriodo::Nenhuma;
    periodo->exec();
    // The dialog's choice replaces Nenhuma only after exec() returns; each branch below acts on
    // one choice, and any other leaves the display and fields untouched.
    AcaoPeriodo = periodo->AcaoPeriodo();
    auto escreverInterrupcao = [this](const TTempo& t) {
        i_ano->Escrever(QString::number(t.Anos));
        i_mes->Escrever(QString::number(t.Meses));
        i_dia->Escrever(QString::number(t.Dias));
    };
    if (AcaoPeriodo == TAcaoPeriodo::CopiarParaCalculadora) {
        Visor = TransportarExcedente(periodo->Intervalo(), DIAS_NO_VISOR, MESES_NO_VISOR);
        MostrarVisor();
    } else if (AcaoPeriodo == TAcaoPeriodo::CopiarParaInterrupcao) {
        escreverInterrupcao(TransportarExcedente(periodo->Intervalo(), DIAS_NA_INTERRUPCAO, MESES_NA_INTERRUPCAO));
    } else if (AcaoPeriodo == TAcaoPeriodo::SomarNaInterrupcao) {
        TTempo nova;
        SomarOuRestaurar(nova, Reserva, periodo->Intervalo());
        escreverInterrupcao(nova);
    }
}

void TCalculo::BT_OutraClick() {
    TOutraFracao* outra = m_janelas.OutraFracao();
    QString sinal;
    // The sign is kept only while a pending + or − waits for its operand; it is put in front of
    // the fraction button's caption.
    if (AguardaOperando && OperadorPendente() == Sinal::Mais) sinal = "+";
    if (AguardaOperando && OperadorPendente() == Sinal::Menos) sinal = "-";
    {
        DesabilitarControles(Dialogo::OutraFracao);
        const Reabilitar reabilitar(this, Dialogo::OutraFracao);
        Ano->AoEntrar.Desligar();
        PosicionarAbaixo(outra, 110);
        outra->DefinirFracao(FracaoLivre);
        outra->exec();
        FracaoLivre = outra->Fracao();
        Ano->AoEntrar.Religar();
    }
    const QString texto = QString::fromStdString(TextoFracao(FracaoLivre));
    // The last slot of BT_Fra and PN_FR shows the free fraction.
    BT_Fra[kFracoes - 1]->setText(sinal + texto);
    PN_FR[kFracoes - 1]->setText(texto);
    // Recalculates only when no operation is pending.
    if (sinal.isEmpty()) Recalcular();
}

void TCalculo::BT_InfoClick() {
    DesabilitarControles(Dialogo::Sobre);
    const Reabilitar reabilitar(this, Dialogo::Sobre);
    TSobre* sobre = m_janelas.Sobre();
    Centralizar(sobre);
    sobre->exec();
}

void TCalculo::BT_ImprimirClick() {
    // Nothing to print while the display's three fields are all empty.
    if (Ano->text().isEmpty() && Mes->text().isEmpty() && Dia->text().isEmpty()) return;
    Ano->AoEntrar.Desligar();
    {
        DesabilitarControles(Dialogo::Impressao);
        const Reabilitar reabilitar(this, Dialogo::Impressao);
        TImpressao* impressao = m_janelas.Impressao();
        Centralizar(impressao);
        DadosImpressao dados;
        dados.Ano = Ano->text();
        dados.Mes = Mes->text();
        dados.Dia = Dia->text();
        dados.DataInicio = QString::fromStdString(TextoData(DTP->Data(), plat::SeparadorDeData()));
        dados.InterrupcaoAnos = i_ano->text();
        dados.InterrupcaoMeses = i_mes->text();
        dados.InterrupcaoDias = i_dia->text();
        dados.Remidos = Rem->text();
        dados.Termino = TCP[0]->text();
        // TCP[0] is the end date and the fraction rows of TCP and Linhas run from 1 to kFracoes,
        // while the print data's arrays start at 0, hence r - 1.
        for (std::size_t r = 1; r <= kFracoes; ++r) {
            dados.Linhas[r - 1] = Linhas[r];
            dados.Datas[r - 1] = TCP[r]->text();
        }
        dados.FracaoLivre = FracaoLivre;
        dados.RemirAntes = RB_Antes->isChecked();
        impressao->DefinirDados(dados);
        impressao->exec();
    }
    Ano->AoEntrar.Religar();
}

void TCalculo::BT_CondenacoesClick() {
    TCondenacoes* condenacoes = m_janelas.Condenacoes();
    DesabilitarControles(Dialogo::Condenacoes);
    const Reabilitar reabilitar(this, Dialogo::Condenacoes);
    // The dialog receives the display and the current execution data before it is placed and
    // shown.
    condenacoes->DefinirVisor(Visor);
    const TDadosExecucao dados = DadosExecucao();
    condenacoes->DefinirDadosDoCalculo(dados.DataInicio, dados.Interrupcao, dados.Remidos);
    Centralizar(condenacoes);
    ManterNaTela(condenacoes);
    condenacoes->exec();
}
