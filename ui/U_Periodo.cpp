/*
 * Dialog that shows the years, months and days between two dates and records what the caller
 * should do with that period. Both date pickers start at m_hoje, set once at construction. A
 * change to either picker keeps the first date no later than the second and recomputes a read-only
 * display. Each action button stores its TAcaoPeriodo in m_acao and accepts, while "fechar"
 * rejects and leaves Nenhuma; the caller then reads Intervalo and AcaoPeriodo.
 */
#include "ui/U_Periodo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/calendario.h"
#include "core/entrada.h"
#include "plataforma/Erros.h"
#include "plataforma/Janelas.h"
#include "plataforma/Pintados.h"
#include "plataforma/SeletorDeData.h"
#include "ui/Cores.h"

using namespace crono;

namespace {

// Layout of one display cell: the object names of its panel, label and edit, the caption, the
// panel's x inside PN, and the edit's x and width inside the panel.
struct DescricaoDoCampo {
    const char *painel, *rotulo, *legenda, *campo;
    int xPainel, xCampo, larguraCampo;
};
// Years get a wider edit (32) than months and days (22); the panels are spaced 49 apart.
constexpr DescricaoDoCampo kCampos[3] = {
    {"Panel1", "Label10", "ANOS", "Ano", 20, 7, 32},
    {"Panel2", "Label11", "MESES", "Mes", 69, 12, 22},
    {"Panel3", "Label12", "DIAS", "Dia", 118, 12, 22},
};

}  // namespace

TPeriodo::TPeriodo(const QDate& hoje, QWidget* pai) : QDialog(pai), m_hoje(hoje) {
    setObjectName("Periodo");
    plat::PrepararDialogo(this, "Período entre...", 185, 149);
    const QColor& amarelo = cores::kAmarelo;

    DTP1 = new plat::SeletorDeData(this, "DTP1", AnoAbreviado);
    DTP1->setGeometry(8, 4, 74, 19);
    DTP1->setFont(plat::Fonte("Small Fonts", 9));
    DTP1->setAccessibleName("Primeira data");
    auto* e = new QLabel("e", this);
    e->setGeometry(89, 6, 12, 13);
    DTP2 = new plat::SeletorDeData(this, "DTP2", AnoAbreviado);
    DTP2->setGeometry(104, 4, 74, 19);
    DTP2->setFont(plat::Fonte("Small Fonts", 9));
    DTP2->setAccessibleName("Segunda data");
    DTP1->AoMudar.Ligar([this] { DTP1Change(); });
    DTP2->AoMudar.Ligar([this] { DTP2Change(); });

    auto* pn = new QWidget(this);
    pn->setObjectName("PN");
    pn->setGeometry(0, 25, 193, 39);
    // With PN disabled, the three edits never take focus or typing and serve only to show the
    // result.
    pn->setEnabled(false);
    QLineEdit* campos[3];
    for (int i = 0; i < 3; ++i) {
        const DescricaoDoCampo& c = kCampos[i];
        auto* painel = new plat::Painel(pn, c.painel, plat::Painel::Chanfro::Rebaixado);
        painel->setGeometry(c.xPainel, 3, 46, 34);
        plat::DefinirCores(painel, amarelo, Qt::black);
        auto* rotulo = new QLabel(c.legenda, painel);
        rotulo->setObjectName(c.rotulo);
        rotulo->setGeometry(2, 1, 40, 10);
        rotulo->setFont(plat::Fonte("Small Fonts", 8));
        auto* campo = new QLineEdit(painel);
        campo->setObjectName(c.campo);
        campo->setGeometry(c.xCampo, 10, c.larguraCampo, 16);
        campo->setFrame(false);
        campo->setTextMargins(0, 0, 0, 0);
        campo->setFont(plat::Fonte("MS Sans Serif", 16, true));
        // Only the caption's first letter stays upper case, so "ANOS" becomes "Anos".
        campo->setAccessibleName(QString(c.legenda).at(0) + QString(c.legenda).mid(1).toLower());
        // The display is disabled as a whole but reads as the calculator's.
        QPalette p = campo->palette();
        // The same colours go into all three groups because the edits are always disabled; without
        // the Disabled group they would take the style's greyed colours.
        for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(grupo, QPalette::Text, amarelo);
            p.setColor(grupo, QPalette::Base, Qt::black);
            p.setColor(grupo, QPalette::WindowText, amarelo);
        }
        campo->setPalette(p);
        rotulo->setPalette(p);
        campos[i] = campo;
    }
    Ano = campos[0];
    Mes = campos[1];
    Dia = campos[2];

    // Lies beneath "somar no tempo de interrupção", created first so that the
    // button covers it; it holds the focus when the dialog opens.
    QWidget* pn2 = plat::PainelDeFoco(this, "PN2", QRect(8, 110, 47, 16));

    struct Botao {
        const char *nome, *legenda;
        QRect area;
        void (TPeriodo::*acao)();
    };
    const Botao botoes[] = {
        {"BT_Limpar", "copiar para a calculadora", QRect(6, 66, 173, 18), &TPeriodo::BT_LimparClick},
        {"Button1", "copiar para o tempo de interrupção", QRect(6, 87, 173, 18), &TPeriodo::Button1Click},
        {"Button3", "somar no tempo de interrupção", QRect(6, 108, 173, 18), &TPeriodo::Button3Click},
        {"Button2", "fechar", QRect(66, 129, 53, 18), &TPeriodo::Button2Click},
    };
    QPushButton* criados[4];
    int i = 0;
    for (const Botao& b : botoes) {
        // The member pointer is copied into each lambda, so every button calls its own handler on
        // this dialog.
        const auto acao = b.acao;
        criados[i++] = plat::Botao(this, b.nome, b.legenda, b.area, [this, acao] { (this->*acao)(); });
    }
    // Enter chooses "copiar para a calculadora".
    criados[0]->setDefault(true);

    // Tab goes through the dates, the two copy buttons and "fechar", then PN2, and reaches "somar"
    // last.
    setTabOrder(DTP1, DTP2);
    setTabOrder(DTP2, criados[0]);
    setTabOrder(criados[0], criados[1]);
    setTabOrder(criados[1], criados[3]);
    setTabOrder(criados[3], pn2);
    setTabOrder(pn2, criados[2]);

    // Runs once, here, so later showings keep the dates chosen last time.
    FormCreate();
}

void TPeriodo::FormCreate() {
    DTP1->DefinirData(m_hoje);
    DTP2->DefinirData(m_hoje);
}

void TPeriodo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // Every requested showing starts with no choice, so any way of rejecting the dialog reports
    // Nenhuma.
    m_acao = TAcaoPeriodo::Nenhuma;
    plat::Executar([this] { FormShow(); });
}

void TPeriodo::FormShow() {
    CalcularPeriodo();
    findChild<QWidget*>("PN2")->setFocus(Qt::OtherFocusReason);
}

void TPeriodo::CalcularPeriodo() {
    m_intervalo = PeriodoEntreDatas(DTP1->Data(), DTP2->Data());
    // Zero parts show as empty text: 0 years, 2 months and 5 days show only "2" and "5".
    auto texto = [](std::int32_t n) { return n == 0 ? QString() : QString::number(n); };
    Ano->setText(texto(m_intervalo.Anos));
    Mes->setText(texto(m_intervalo.Meses));
    Dia->setText(texto(m_intervalo.Dias));
}

void TPeriodo::DTP1Change() {
    // Moving the first date past the second drags the second along with it, so the period is never
    // taken backwards.
    if (DTP2->date() < DTP1->date()) DTP2->DefinirData(DTP1->date());
    CalcularPeriodo();
}

void TPeriodo::DTP2Change() {
    // The mirror of DTP1Change: a second date set before the first pulls the first back to it.
    if (DTP1->date() > DTP2->date()) DTP1->DefinirData(DTP2->date());
    CalcularPeriodo();
}

void TPeriodo::BT_LimparClick() {
    m_acao = TAcaoPeriodo::CopiarParaCalculadora;
    accept();
}

void TPeriodo::Button1Click() {
    m_acao = TAcaoPeriodo::CopiarParaInterrupcao;
    accept();
}

void TPeriodo::Button3Click() {
    m_acao = TAcaoPeriodo::SomarNaInterrupcao;
    accept();
}

void TPeriodo::Button2Click() {
    reject();
}
