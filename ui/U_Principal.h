#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "core/calendario.h"
#include "core/recalculo.h"
#include "core/tabela.h"
#include "core/tempo.h"
#include "ui/U_Periodo.h"

namespace crono::plat {
class BotaoPlano;
class Campo;
class SeletorDeData;
class UpDown;
}  // namespace crono::plat

namespace plat = crono::plat;

class TMensagem;
class TOutraFracao;
class TSobre;
class TImpressao;
class TCondenacoes;

// The calculator window: it owns all calculator state. Part of that state is
// kept in the controls and read back from them (the pending operator, the
// memory mark, the display texts and the execution data).
class TCalculo : public QWidget {
    Q_OBJECT

public:
    enum class Sinal { Nenhum, Mais, Menos };
    enum class Dialogo { Periodo, OutraFracao, Sobre, Impressao, Condenacoes };
    // The groups of controls that the dialogs disable and enable.
    enum class GrupoModal {
        A,
        AComSetasAposRem,  // group A, with group E enabled right after Rem
        B,
        C,
        D,
        E,
    };

    // The windows the calculator opens, each given when first asked for.
    struct Janelas {
        std::function<TMensagem*()> Mensagem;
        std::function<TPeriodo*()> Periodo;
        std::function<TOutraFracao*()> OutraFracao;
        std::function<TSobre*()> Sobre;
        std::function<TImpressao*()> Impressao;
        std::function<TCondenacoes*()> Condenacoes;
    };

    explicit TCalculo(QWidget* pai = nullptr);
    void DefinirJanelas(const Janelas& janelas) { m_janelas = janelas; }

    // ---- State, in the order it is declared for the window ----
    crono::TTempo Visor{};
    crono::TFracao FracaoLivre{crono::FRACAO_LIVRE_INICIAL};
    crono::TTempo Reserva{};
    crono::TTempo Operando{};
    crono::TLinhas Linhas{};
    crono::TTempo Memoria{};
    bool AguardaOperando = false;
    bool Iniciando = true;
    TAcaoPeriodo AcaoPeriodo = TAcaoPeriodo::Nenhuma;

    Sinal OperadorPendente() const;
    bool MemoriaAtiva() const;
    // How many recalculations have run, nested ones included.
    long long Recalculos() const { return m_recalculos; }

    // ---- Start-up and window ----
    void FormCreate();
    void FormShow();
    void ConfigurarIdioma();
    static std::uint64_t CoresDaTela(int planos, int bitsPorPixel);
    std::uint64_t ContarCores() const;
    void RotularFracoes(Sinal s);
    void BT_LimpartudoClick();

    // ---- Sentence entry ----
    void IniciarNovoNumero();
    void AnoChange(plat::Campo* campo);  // one body for the three display fields
    void AnoEnter(plat::Campo* campo);
    bool AnoKeyPress(plat::Campo* campo, QChar c);
    void BT_A1Click(QAbstractButton* tecla);
    void BT_M1Click(QAbstractButton* tecla);
    void BT_D1Click(QAbstractButton* tecla);
    void BT_ALClick();
    void BT_MLClick();
    void BT_DLClick();

    // ---- Operations and memory ----
    void BT_MaisClick();
    void BT_MenosClick();
    void PressionarOperador(Sinal s);
    void BT_IgualClick();
    void BT_Fra1Click(QAbstractButton* botao);
    void BT_MCClick();
    void BT_MRClick();
    void BT_MmaClick();
    void BT_MmeClick();
    void ExecutarSoma();
    void ExecutarSubtracao();
    void MostrarVisor();
    void MostrarLimite();
    // destino := a + b; past the limit, destino := Reserva (which the caller
    // has set to what to go back to), and then the limit message.
    void SomarOuRestaurar(crono::TTempo& destino, const crono::TTempo& a, const crono::TTempo& b);

    // ---- Execution data and results ----
    void Recalcular();
    void DTPChange();
    void i_anoChange(plat::Campo* e);
    void i_anoExit(plat::Campo* e);
    static bool i_anoKeyPress(QChar c);
    void RB_AntesClick();
    crono::TDadosExecucao DadosExecucao() const;
    std::int32_t LerDado(const plat::Campo* e) const;

    // ---- Dialogs ----
    void DesabilitarControles(Dialogo d);
    void HabilitarControles(Dialogo d);
    void BT_PeriodoClick();
    void BT_OutraClick();
    void BT_InfoClick();
    void BT_ImprimirClick();
    void BT_CondenacoesClick();

    // ---- Controls named for the code ----
    plat::Campo *Ano, *Mes, *Dia;
    plat::Campo *i_ano, *i_mes, *i_dia, *Rem;
    plat::UpDown *UD_i_ano, *UD_i_mes, *UD_i_dia, *UD_Rem;
    plat::SeletorDeData* DTP;
    QLabel *IM_Mais, *IM_Menos, *LB_Mem;
    plat::BotaoPlano *BT_Periodo, *BT_Mais, *BT_Igual, *BT_Menos, *BT_Limpartudo;
    plat::BotaoPlano *BT_MR, *BT_MC, *BT_Mma, *BT_Mme, *BT_AL, *BT_ML, *BT_DL;
    QPushButton *BT_Outra, *BT_Info, *BT_Imprimir, *BT_Condenacoes;
    QRadioButton *RB_Antes, *RB_Depois;

    // The table's controls in row order, held from construction so that a
    // recalculation finds them without a search; each keeps its object name.
    // TCP[r] is the date of row r (0 to 6); FR[r - 1], PN_FR[r - 1] and
    // BT_Fra[r - 1] are the time, the fraction and the key of row r (1 to 6).
    static constexpr int kFracoes = crono::NUMERO_LINHAS - 1;
    std::array<QLabel*, crono::NUMERO_LINHAS> TCP{};
    std::array<QLabel*, kFracoes> FR{};
    std::array<QLabel*, kFracoes> PN_FR{};
    std::array<QPushButton*, kFracoes> BT_Fra{};

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CriarControles();
    void CriarVisor();
    void CriarTeclados();
    void CriarFracoes();
    void CriarDadosDaExecucao();
    void CriarResultados();
    void CriarRodape();
    void OrdenarTabulacao();
    plat::Campo* CampoSeguinte(const plat::Campo* campo) const;
    void TeclaDoTeclado(int campo, QAbstractButton* tecla);
    void PosicionarAbaixo(QWidget* dialogo, int desvio);
    void Centralizar(QWidget* dialogo);
    void ManterNaTela(QWidget* dialogo);
    void MedirBotaoCondenacoes();
    QSize TamanhoExterior(const QWidget* dialogo) const;
    QList<QWidget*> Grupo(GrupoModal g) const;

    Janelas m_janelas;
    long long m_recalculos = 0;
    bool m_primeiraExibicao = true;
};
