#include "ui/ProtocoloModal.h"

#include <QLabel>
#include <QRadioButton>

#include "core/calendario.h"
#include "plataforma/Campo.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Foco.h"
#include "plataforma/Janelas.h"
#include "plataforma/SeletorDeData.h"
#include "print/U_Impressao.h"
#include "ui/U_OutraFracao.h"
#include "ui/U_Periodo.h"
#include "ui/U_Sobre.h"

using namespace crono;

namespace {

// Modal protocol: groups in the order they are disabled and enabled, per
// dialog. 'a' is group A with group E enabled right after Rem.
struct Protocolo {
    const char* desabilitar;
    const char* habilitar;
};
constexpr Protocolo kProtocolo[4] = {
    {"ABC", "ABC"},  // period
    {"ACD", "aCD"},  // other fraction
    {"ABC", "ABC"},  // about
    {"ABC", "ABC"},  // print
};
const QStringList kGrupoA = {"BT_Periodo",  "BT_MR",    "BT_MC", "BT_Mma", "BT_Mme", "BT_Limpartudo", "BT_Mais",
                             "BT_Menos",    "BT_Igual", "DTP",   "i_ano",  "i_mes",  "i_dia",         "Rem",
                             "BT_Imprimir", "BT_Info",  "BT_AL", "BT_ML",  "BT_DL",  "BT_Outra"};
const QStringList kGrupoB = {"RB_Antes", "RB_Depois"};
const QStringList kGrupoE = {"UD_i_ano", "UD_i_mes", "UD_i_dia", "UD_Rem"};

}  // namespace

// ---------------------------------------------------------------------------
// Dialogs

QList<QWidget*> TCalculo::Grupo(char g) const {
    QList<QWidget*> lista;
    auto porNomes = [&](const QStringList& nomes) {
        for (const QString& n : nomes) lista << plat::Controle<QWidget>(this, n);
    };
    switch (g) {
        case 'A':
            porNomes(kGrupoA);
            break;
        case 'a':
            for (const QString& n : kGrupoA) {
                lista << plat::Controle<QWidget>(this, n);
                if (n == "Rem") porNomes(kGrupoE);
            }
            break;
        case 'B':
            porNomes(kGrupoB);
            break;
        case 'C':
            for (const QString& prefixo : kPad)
                for (int k = 0; k <= 9; ++k) lista << plat::Controle<QWidget>(this, prefixo, k);
            for (int k = 1; k <= 6; ++k) lista << plat::Controle<QWidget>(this, "BT_Fra", k);
            break;
        case 'D':
            for (int k = 0; k <= 6; ++k) lista << plat::Controle<QWidget>(this, "TCP", k);
            for (int k = 1; k <= 6; ++k) lista << plat::Controle<QWidget>(this, "FR", k);
            break;
        case 'E':
            porNomes(kGrupoE);
            break;
    }
    return lista;
}

void TCalculo::DesabilitarControles(Dialogo d) {
    for (const char* g = kProtocolo[static_cast<int>(d)].desabilitar; *g; ++g)
        for (QWidget* w : Grupo(*g)) plat::DefinirHabilitado(w, false);
}

void TCalculo::HabilitarControles(Dialogo d) {
    for (const char* g = kProtocolo[static_cast<int>(d)].habilitar; *g; ++g)
        for (QWidget* w : Grupo(*g)) plat::DefinirHabilitado(w, true);
}

// The outer size of a dialog; before its first showing the window system has
// not framed it yet, and its frame is taken to be as thick as this window's.
QSize TCalculo::TamanhoExterior(const QWidget* dialogo) const {
    const QRect d = plat::Exterior(dialogo);
    if (dialogo->testAttribute(Qt::WA_WState_Created) || d != dialogo->geometry()) return d.size();
    return d.size() + (plat::Exterior(this).size() - size());
}

void TCalculo::Centralizar(QWidget* dialogo) {
    const QRect m = plat::Exterior(this);
    const QSize d = TamanhoExterior(dialogo);
    const int topo = (m.height() - d.height()) / 2 + m.top();
    const int esquerda = (m.width() - d.width()) / 2 + m.left();
    dialogo->move(esquerda, topo);
}

void TCalculo::PosicionarAbaixo(QWidget* dialogo, int desvio) {
    const QRect m = plat::Exterior(this);
    const QSize d = TamanhoExterior(dialogo);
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
    TPeriodo* periodo = m_janelas.Periodo;
    Reserva = {LerDado(i_ano), LerDado(i_mes), LerDado(i_dia)};
    DesabilitarControles(Dialogo::Periodo);
    const Reabilitar reabilitar(this, Dialogo::Periodo);
    PosicionarAbaixo(periodo, 28);
    AcaoPeriodo = 0;
    periodo->exec();
    AcaoPeriodo = periodo->AcaoPeriodo();
    auto escreverInterrupcao = [this](const TTempo& t) {
        i_ano->Escrever(QString::number(t.Anos));
        i_mes->Escrever(QString::number(t.Meses));
        i_dia->Escrever(QString::number(t.Dias));
    };
    if (AcaoPeriodo == 1) {
        Visor = TransportarExcedente(periodo->Intervalo(), DIAS_NO_VISOR, MESES_NO_VISOR);
        MostrarVisor();
    } else if (AcaoPeriodo == 2) {
        escreverInterrupcao(TransportarExcedente(periodo->Intervalo(), DIAS_NA_INTERRUPCAO, MESES_NA_INTERRUPCAO));
    } else if (AcaoPeriodo == 3) {
        const auto soma = SomarTempos(Reserva, periodo->Intervalo());
        TTempo nova = Reserva;
        if (soma)
            nova = *soma;
        else
            MostrarLimite();
        escreverInterrupcao(nova);
    }
}

void TCalculo::BT_OutraClick() {
    TOutraFracao* outra = m_janelas.OutraFracao;
    QString sinal;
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
    BT_Fra6->setText(sinal + texto);
    plat::Controle<QLabel>(this, "PN_FR6")->setText(texto);
    if (sinal.isEmpty()) Recalcular();
}

void TCalculo::BT_InfoClick() {
    DesabilitarControles(Dialogo::Sobre);
    const Reabilitar reabilitar(this, Dialogo::Sobre);
    Centralizar(m_janelas.Sobre);
    m_janelas.Sobre->exec();
}

void TCalculo::BT_ImprimirClick() {
    if (Ano->text().isEmpty() && Mes->text().isEmpty() && Dia->text().isEmpty()) return;
    Ano->AoEntrar.Desligar();
    {
        DesabilitarControles(Dialogo::Impressao);
        const Reabilitar reabilitar(this, Dialogo::Impressao);
        Centralizar(m_janelas.Impressao);
        DadosImpressao dados;
        dados.Ano = Ano->text();
        dados.Mes = Mes->text();
        dados.Dia = Dia->text();
        dados.DataInicio = QString::fromStdString(TextoData(DTP->Data(), plat::SeparadorDeData()));
        dados.InterrupcaoAnos = i_ano->text();
        dados.InterrupcaoMeses = i_mes->text();
        dados.InterrupcaoDias = i_dia->text();
        dados.Remidos = Rem->text();
        dados.Termino = plat::Controle<QLabel>(this, "TCP0")->text();
        for (int r = 1; r <= 6; ++r) {
            dados.Linhas[static_cast<std::size_t>(r - 1)] = Linhas[static_cast<std::size_t>(r)];
            dados.Datas[static_cast<std::size_t>(r - 1)] = plat::Controle<QLabel>(this, "TCP", r)->text();
        }
        dados.FracaoLivre = FracaoLivre;
        dados.RemirAntes = RB_Antes->isChecked();
        m_janelas.Impressao->DefinirDados(dados);
        m_janelas.Impressao->exec();
    }
    Ano->AoEntrar.Religar();
}
