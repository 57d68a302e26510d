#include "ui/U_Principal.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <array>

#include "print/U_Impressao.h"
#include "ui/Glifos.h"
#include "ui/U_Mensagem.h"
#include "ui/U_OutraFracao.h"
#include "ui/U_Periodo.h"
#include "ui/U_Sobre.h"

using namespace crono;
using plat::BotaoPlano;
using plat::Campo;
using plat::Painel;

namespace {

const QColor kLima(0, 255, 0);
const QColor kAmarelo(255, 255, 0);
const QColor kVermelho(255, 0, 0);
const QColor kCinza(0x99, 0x99, 0x99);

const QString kPad[3] = {"BT_A", "BT_M", "BT_D"};
const QString kLimpar[3] = {"BT_AL", "BT_ML", "BT_DL"};

// The three display fields: where they sit and how many characters fill them.
struct DescricaoDoVisor {
    const char *painel, *rotulo, *legenda, *campo;
    int xPainel, larguraRotulo, xCampo, larguraCampo, cheio;
};
constexpr DescricaoDoVisor kVisor[3] = {
    {"Panel1", "Label10", "ANOS", "Ano", 46, 23, 7, 40, 3},
    {"Panel2", "Label11", "MESES", "Mes", 110, 28, 16, 26, 2},
    {"Panel3", "Label12", "DIAS", "Dia", 174, 19, 16, 26, 2},
};

struct DescricaoDoDado {
    const char *campo, *setas;
    int x, largura, limite, minimo, maximo;
};
constexpr DescricaoDoDado kDados[4] = {
    {"i_ano", "UD_i_ano", 103, 24, 3, 0, 999},
    {"i_mes", "UD_i_mes", 142, 19, 2, 0, 11},
    {"i_dia", "UD_i_dia", 175, 19, 2, 0, 29},
    {"Rem", "UD_Rem", 228, 30, 4, 0, 9999},
};

struct DescricaoDaRegua {
    const char* nome;
    int x, y, w, h;
};
constexpr DescricaoDaRegua kReguas[] = {
    {"Bevel5", 4, 143, 270, 2}, {"Bevel2", 4, 190, 270, 2}, {"Bevel1", 4, 217, 270, 2},  {"Bevel4", 4, 347, 270, 2},
    {"Bevel7", 4, 385, 270, 2}, {"Bevel3", 91, 145, 2, 44}, {"Bevel6", 216, 145, 2, 44},
};

constexpr int kXFracao[6] = {7, 47, 87, 127, 167, 209};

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

QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, QRect r, const QFont& fonte,
               const QColor& cor = QColor()) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setGeometry(r);
    l->setFont(fonte);
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return l;
}

QString Repetir(int n) {
    return QString(n, u' ');
}

QString TextoDoNumero(std::int32_t n) {
    return n == 0 ? QString() : QString::number(n);
}

// Whatever happens inside a dialog's handler, its controls come back.
class Reabilitar {
public:
    Reabilitar(TCalculo* janela, TCalculo::Dialogo d) : m_janela(janela), m_dialogo(d) {}
    ~Reabilitar() { m_janela->HabilitarControles(m_dialogo); }
    Reabilitar(const Reabilitar&) = delete;
    Reabilitar& operator=(const Reabilitar&) = delete;

private:
    TCalculo* m_janela;
    TCalculo::Dialogo m_dialogo;
};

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
    CriarControles();
    FormCreate();
}

void TCalculo::CriarControles() {
    const QFont pequena8 = plat::Fonte("Small Fonts", 8);
    const QFont pequena9 = plat::Fonte("Small Fonts", 9);
    const QFont pequena9n = plat::Fonte("Small Fonts", 9, true);

    // ---- Display row ----
    BT_Periodo = new BotaoPlano(this, "BT_Periodo");
    BT_Periodo->setGeometry(6, 5, 23, 21);
    BT_Periodo->DefinirImagem(glifos::Calendario());
    BT_Periodo->setToolTip("Calcular período");
    BT_Periodo->setAccessibleName("Calcular período");
    connect(BT_Periodo, &QAbstractButton::clicked, this, [this] { plat::Executar([this] { BT_PeriodoClick(); }); });

    IM_Mais = new QLabel(this);
    IM_Mais->setObjectName("IM_Mais");
    IM_Mais->setGeometry(32, 7, 12, 12);
    IM_Mais->setPixmap(glifos::Mais());
    IM_Mais->setAccessibleName("Soma pendente");
    IM_Mais->hide();
    IM_Menos = new QLabel(this);
    IM_Menos->setObjectName("IM_Menos");
    IM_Menos->setGeometry(32, 7, 12, 12);
    IM_Menos->setPixmap(glifos::Menos());
    IM_Menos->setAccessibleName("Subtração pendente");
    IM_Menos->hide();

    Campo* campos[3];
    for (int i = 0; i < 3; ++i) {
        const DescricaoDoVisor& v = kVisor[i];
        auto* painel = new Painel(this, v.painel, Painel::Chanfro::Rebaixado);
        painel->setGeometry(v.xPainel, 6, 56, 37);
        plat::DefinirCores(painel, kLima, Qt::black);
        Rotulo(painel, v.rotulo, v.legenda, QRect(2, 1, v.larguraRotulo, 10), pequena8, kLima);
        auto* c = new Campo(painel, v.campo, v.cheio);
        c->setGeometry(v.xCampo, 10, v.larguraCampo, 22);
        c->setFrame(false);
        c->setFont(plat::Fonte("MS Sans Serif", 21, true));
        c->setTextMargins(0, 0, 0, 0);
        plat::DefinirCores(c, kLima, Qt::black);
        c->setAccessibleName(QString(v.legenda).at(0) + QString(v.legenda).mid(1).toLower());
        c->setAccessibleDescription("Pena, " + QString(v.legenda).toLower());
        c->AoMudar.Ligar([this, c] { AnoChange(c); });
        c->AoEntrar.Ligar([this, c] { AnoEnter(c); });
        c->FiltroDeTeclas = [this, c](QChar ch) { return AnoKeyPress(c, ch); };
        campos[i] = c;
        if (i == 2) {
            LB_Mem = Rotulo(painel, "LB_Mem", "M", QRect(44, 1, 8, 10), pequena8, kAmarelo);
            LB_Mem->setAlignment(Qt::AlignRight | Qt::AlignTop);
            LB_Mem->setAccessibleName("Memória ativa");
            LB_Mem->hide();
        }
    }
    Ano = campos[0];
    Mes = campos[1];
    Dia = campos[2];

    struct Operador {
        BotaoPlano** botao;
        const char *nome, *legenda;
        int x, y;
        void (TCalculo::*acao)();
    };
    const Operador operadores[] = {
        {&BT_Mais, "BT_Mais", "+", 238, 6, &TCalculo::BT_MaisClick},
        {&BT_Igual, "BT_Igual", "=", 255, 6, &TCalculo::BT_IgualClick},
        {&BT_Menos, "BT_Menos", "-", 238, 23, &TCalculo::BT_MenosClick},
        {&BT_Limpartudo, "BT_Limpartudo", "C", 255, 23, &TCalculo::BT_LimpartudoClick},
        {&BT_MR, "BT_MR", "MR", 6, 46, &TCalculo::BT_MRClick},
        {&BT_MC, "BT_MC", "MC", 6, 63, &TCalculo::BT_MCClick},
        {&BT_Mma, "BT_Mma", "M +", 238, 46, &TCalculo::BT_MmaClick},
        {&BT_Mme, "BT_Mme", "M -", 238, 63, &TCalculo::BT_MmeClick},
    };
    for (const Operador& o : operadores) {
        auto* b = new BotaoPlano(this, o.nome, o.legenda);
        const bool memoria = QByteArray(o.nome).startsWith("BT_M") && QByteArray(o.nome) != "BT_Mais" &&
                             QByteArray(o.nome) != "BT_Menos";
        b->setGeometry(o.x, o.y, memoria ? 33 : 16, 16);
        b->setFont(memoria || o.legenda == QStringLiteral("C") ? pequena9n : plat::Fonte("MS Sans Serif", 13, true));
        if (o.legenda == QStringLiteral("C")) b->CorDoTexto = kVermelho;
        const auto acao = o.acao;
        connect(b, &QAbstractButton::clicked, this,
                [this, acao] { plat::Executar([this, acao] { (this->*acao)(); }); });
        *o.botao = b;
    }
    const struct {
        BotaoPlano* botao;
        const char *nome, *descricao;
    } acessiveis[] = {
        {BT_Mais, "Somar", "Soma a próxima pena à mostrada"},
        {BT_Menos, "Subtrair", "Subtrai a próxima pena da mostrada"},
        {BT_Igual, "Igual", "Conclui a soma ou a subtração pendente"},
        {BT_Limpartudo, "Limpar tudo", "Esvazia o visor e a operação pendente"},
        {BT_MR, "Recuperar memória", "Mostra a pena guardada na memória"},
        {BT_MC, "Limpar memória", "Desativa a memória"},
        {BT_Mma, "Somar à memória", "Soma a pena mostrada à memória"},
        {BT_Mme, "Subtrair da memória", "Subtrai a pena mostrada da memória"},
    };
    for (const auto& a : acessiveis) {
        a.botao->setAccessibleName(a.nome);
        a.botao->setAccessibleDescription(a.descricao);
    }

    // ---- Digit pads and their clearing buttons ----
    using Pad = void (TCalculo::*)(QAbstractButton*);
    const Pad pads[3] = {&TCalculo::BT_A1Click, &TCalculo::BT_M1Click, &TCalculo::BT_D1Click};
    const char* nomesDosCampos[3] = {"anos", "meses", "dias"};
    BotaoPlano** limpadores[3] = {&BT_AL, &BT_ML, &BT_DL};
    using Limpa = void (TCalculo::*)();
    const Limpa limpezas[3] = {&TCalculo::BT_ALClick, &TCalculo::BT_MLClick, &TCalculo::BT_DLClick};
    for (int pad = 0; pad < 3; ++pad) {
        for (int k = 0; k <= 9; ++k) {
            auto* t = new BotaoPlano(this, kPad[pad] + QString::number(k), QString::number(k));
            if (k == 0)
                t->setGeometry(48 + 64 * pad, 97, 16, 16);
            else
                t->setGeometry(48 + 64 * pad + 18 * ((k - 1) % 3), 46 + 17 * ((k - 1) / 3), 16, 16);
            t->DefinirMargem(k == 1 || k == 4 || k == 7 ? -1 : 2);
            t->setAccessibleDescription(QStringLiteral("Dígito de %1").arg(nomesDosCampos[pad]));
            const Pad acao = pads[pad];
            connect(t, &QAbstractButton::clicked, this,
                    [this, t, acao] { plat::Executar([=, this] { (this->*acao)(t); }); });
        }
        auto* l = new BotaoPlano(this, kLimpar[pad]);
        l->setGeometry(66 + 64 * pad, 97, 34, 16);
        l->DefinirImagem(glifos::Limpar());
        l->setToolTip("Limpar");
        l->setAccessibleName(QStringLiteral("Limpar %1").arg(nomesDosCampos[pad]));
        const Limpa acao = limpezas[pad];
        connect(l, &QAbstractButton::clicked, this,
                [this, acao] { plat::Executar([this, acao] { (this->*acao)(); }); });
        *limpadores[pad] = l;
    }

    // ---- Fraction row ----
    new plat::Chanfro(this, "Bevel8", plat::Chanfro::Forma::Moldura);
    findChild<QWidget*>("Bevel8")->setGeometry(206, 118, 65, 21);
    for (int tag = 1; tag <= 6; ++tag) {
        auto* b = new QPushButton(this);
        b->setObjectName("BT_Fra" + QString::number(tag));
        plat::DefinirTag(b, tag);
        b->setGeometry(kXFracao[tag - 1], 120, 38, 17);
        b->setFont(pequena9n);
        b->setAutoDefault(false);
        b->setAccessibleDescription("Toma, aumenta ou diminui a pena por esta fração");
        connect(b, &QAbstractButton::clicked, this, [this, b] { plat::Executar([this, b] { BT_Fra1Click(b); }); });
        if (tag == 6) BT_Fra6 = b;
    }
    BT_Outra = new QPushButton(this);
    BT_Outra->setObjectName("BT_Outra");
    plat::DefinirTag(BT_Outra, 8);
    BT_Outra->setGeometry(247, 120, 22, 17);
    BT_Outra->setIcon(QIcon(glifos::XY()));
    BT_Outra->setIconSize(QSize(18, 13));
    BT_Outra->setToolTip("outra fração");
    BT_Outra->setAccessibleName("Outra fração");
    BT_Outra->setAccessibleDescription("Escolhe a sexta fração da tabela");
    BT_Periodo->setAccessibleDescription("Mede o período entre duas datas");
    connect(BT_Outra, &QAbstractButton::clicked, this, [this] { plat::Executar([this] { BT_OutraClick(); }); });

    // ---- Execution-data strip ----
    auto* titulo = new plat::RotuloEspacado(this, "Label2",
                                            "início em" + Repetir(17) + "interrupção de" + Repetir(13) + "remidos");
    titulo->setGeometry(17, 146, 252, 11);
    titulo->setFont(pequena9n);
    titulo->AlinharPalavra("remidos", 228 - 17);
    DTP = new plat::SeletorDeData(this, "DTP");
    DTP->setGeometry(8, 158, 74, 19);
    DTP->setFont(pequena9);
    DTP->setAccessibleName("Início do cumprimento");
    DTP->AoMudar.Ligar([this] { DTPChange(); });
    Campo* dados[4];
    plat::UpDown* setas[4];
    for (int i = 0; i < 4; ++i) {
        const DescricaoDoDado& d = kDados[i];
        auto* e = new Campo(this, d.campo, d.limite);
        e->setGeometry(d.x, 158, d.largura, 19);
        e->setFont(pequena9);
        e->setText("0");
        e->setTextMargins(0, 0, 0, 0);
        plat::DefinirCores(e, Qt::black, Qt::white);
        e->AoMudar.Ligar([this, e] { i_anoChange(e); });
        e->AoSair.Ligar([this, e] { i_anoExit(e); });
        e->FiltroDeTeclas = &TCalculo::i_anoKeyPress;
        auto* u = new plat::UpDown(this, d.setas, e, d.minimo, d.maximo);
        u->setGeometry(d.x + d.largura, 158, 12, 19);
        dados[i] = e;
        setas[i] = u;
    }
    i_ano = dados[0], i_mes = dados[1], i_dia = dados[2], Rem = dados[3];
    UD_i_ano = setas[0], UD_i_mes = setas[1], UD_i_dia = setas[2], UD_Rem = setas[3];
    i_ano->setAccessibleName("Interrupção, anos");
    i_mes->setAccessibleName("Interrupção, meses");
    i_dia->setAccessibleName("Interrupção, dias");
    Rem->setAccessibleName("Dias remidos");
    for (Campo* e : dados) e->setAccessibleDescription("Dados da execução");
    const char* grandezas[4] = {"anos de interrupção", "meses de interrupção", "dias de interrupção", "dias remidos"};
    for (int i = 0; i < 4; ++i) {
        setas[i]->setAccessibleName("Ajustar " + QString(grandezas[i]));
        for (auto* seta : setas[i]->findChildren<QAbstractButton*>())
            seta->setAccessibleName(seta->accessibleName() + " " + grandezas[i]);
    }
    auto* unidades = new plat::RotuloEspacado(
        this, "Label1", Repetir(2) + "anos" + Repetir(7) + "meses" + Repetir(5) + "dias" + Repetir(19) + "dias");
    unidades->setGeometry(103, 177, 149, 11);
    unidades->setFont(pequena9);
    unidades->AlinharPalavra("dias", 230 - 103);

    // ---- Results ----
    Rotulo(this, "Label3", "Término da pena em", QRect(47, 199, 103, 11), pequena9n);
    auto* tcp0 = new Painel(this, "TCP0", Painel::Chanfro::ElevadoERebaixado);
    tcp0->setGeometry(152, 196, 78, 17);
    tcp0->setFont(pequena9n);
    plat::DefinirCores(tcp0, Qt::white, Qt::black);
    tcp0->setAccessibleDescription("Término da pena, data");
    for (int r = 1; r <= 6; ++r) {
        const int coluna = (r - 1) / 3;
        const int y = 225 + 40 * ((r - 1) % 3);
        const int x = coluna == 0 ? 8 : 144;
        const QString fracao = QString::fromStdString(TextoFracao(FracaoDaLinha(r, FRACAO_LIVRE_INICIAL)));
        auto* rotulo = new Painel(this, "PN_FR" + QString::number(r), Painel::Chanfro::ElevadoERebaixado);
        rotulo->setGeometry(x, y, 39, 34);
        rotulo->setFont(plat::Fonte("MS Sans Serif", 11, true));
        rotulo->setText(fracao);
        rotulo->setAccessibleDescription("Fração da linha");
        plat::DefinirCores(rotulo, Qt::black, kCinza);
        for (int i = 0; i < 2; ++i) {
            auto* painel =
                new Painel(this, (i == 0 ? "FR" : "TCP") + QString::number(r), Painel::Chanfro::ElevadoERebaixado);
            painel->setGeometry(x + 39, y + 17 * i, 84, 17);
            painel->setFont(pequena9);
            plat::DefinirCores(painel, Qt::black, palette().color(QPalette::Button));
            painel->setAccessibleDescription(QStringLiteral("%1, %2").arg(fracao, i == 0 ? "tempo" : "data"));
        }
    }

    // ---- Remission choice, bottom buttons, rules ----
    RB_Antes = new QRadioButton("retirar dias remidos antes de calcular fração da pena", this);
    RB_Antes->setObjectName("RB_Antes");
    RB_Antes->setGeometry(6, 351, 268, 17);
    RB_Antes->setChecked(true);
    RB_Depois = new QRadioButton("retirar dias remidos após calcular fração da pena", this);
    RB_Depois->setObjectName("RB_Depois");
    RB_Depois->setGeometry(6, 367, 250, 17);
    for (QRadioButton* rb : {RB_Antes, RB_Depois})
        rb->setAccessibleDescription("Quando os dias remidos são descontados");
    for (QRadioButton* rb : {RB_Antes, RB_Depois})
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) plat::Executar([this] { RB_AntesClick(); });
        });
    BT_Info = new QPushButton("sobre...", this);
    BT_Info->setObjectName("BT_Info");
    BT_Info->setGeometry(5, 392, 60, 18);
    BT_Info->setAutoDefault(false);
    BT_Info->setAccessibleName("Sobre o programa");
    connect(BT_Info, &QAbstractButton::clicked, this, [this] { plat::Executar([this] { BT_InfoClick(); }); });
    BT_Imprimir = new QPushButton("imprimir", this);
    BT_Imprimir->setObjectName("BT_Imprimir");
    BT_Imprimir->setGeometry(214, 392, 60, 18);
    BT_Imprimir->setAutoDefault(false);
    BT_Imprimir->setAccessibleName("Imprimir");
    BT_Imprimir->setAccessibleDescription("Imprime o resumo da pena");
    connect(BT_Imprimir, &QAbstractButton::clicked, this, [this] { plat::Executar([this] { BT_ImprimirClick(); }); });
    for (const DescricaoDaRegua& r : kReguas) {
        auto* c = new plat::Chanfro(this, r.nome, plat::Chanfro::Forma::Linha);
        c->setGeometry(r.x, r.y, r.w, r.h);
    }

    // ---- Keyboard order ----
    QList<QWidget*> ordem = {BT_Info, BT_Imprimir, Ano, Mes, Dia, i_ano, i_mes, i_dia, Rem, DTP};
    for (int tag = 1; tag <= 6; ++tag) ordem << plat::Controle<QWidget>(this, "BT_Fra", tag);
    ordem << BT_Outra << RB_Antes << RB_Depois;
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// ---------------------------------------------------------------------------
// Start-up and window

void TCalculo::FormCreate() {
    Memoria = {};
    FracaoLivre = FRACAO_LIVRE_INICIAL;
    Iniciando = true;
    AguardaOperando = false;
    RotularFracoes(Sinal::Nenhum);
    plat::DefinirTituloDaAplicacao("Cronoprazometrizador");
    plat::ConfigurarDicas(100, 2500);
    ConfigurarIdioma();
}

void TCalculo::ConfigurarIdioma() {
    plat::Convencoes c;
    c.SeparadorDeData = plat::SeparadorDeDataDoSistema();
    c.FormatoCurtoDeData = QStringLiteral("dd%1mm%1yyyy").arg(c.SeparadorDeData);
    c.SeparadorDecimal = u'.';
    c.SeparadorDeMilhar = u',';
    c.DiasCurtos = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
    c.DiasLongos = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    c.MesesCurtos = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    c.MesesLongos = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                     "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    plat::DefinirConvencoes(c);
    DTP->AplicarConvencoes();
}

std::uint64_t TCalculo::CoresDaTela(int planos, int bitsPorPixel) {
    const int expoente = planos * bitsPorPixel;
    if (expoente <= 0) return 1;
    if (expoente >= 64) return UINT64_MAX;
    return std::uint64_t{1} << expoente;
}

std::uint64_t TCalculo::ContarCores() const {
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    return CoresDaTela(1, tela ? tela->depth() : 32);
}

void TCalculo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return;  // a restore from the task bar is no new showing
    if (m_primeiraExibicao) {
        m_primeiraExibicao = false;
        plat::CentrarNaTela(this);
    }
    plat::Executar([this] { FormShow(); });
}

void TCalculo::FormShow() {
    BT_LimpartudoClick();
    DTP->DefinirData(QDate::currentDate());
    for (Campo* e : {i_ano, i_mes, i_dia, Rem}) e->Escrever("0");
    for (int r = 0; r < NUMERO_LINHAS; ++r) {
        Linhas[static_cast<std::size_t>(r)] = {};
        plat::Controle<QLabel>(this, "TCP", r)->setText({});
    }
    for (int r = 1; r <= 6; ++r) plat::Controle<QLabel>(this, "FR", r)->setText({});
    if (ContarCores() <= 256)
        for (int r = 1; r <= 6; ++r) {
            auto* painel = plat::Controle<QLabel>(this, "PN_FR", r);
            plat::DefinirCores(painel, Qt::black, palette().color(QPalette::Button));
        }
    Iniciando = false;
}

void TCalculo::RotularFracoes(Sinal s) {
    const QString prefixo = s == Sinal::Mais ? "+" : s == Sinal::Menos ? "-" : "";
    for (int tag = 1; tag <= 6; ++tag)
        plat::Controle<QAbstractButton>(this, "BT_Fra", tag)
            ->setText(prefixo + QString::fromStdString(TextoFracao(FracaoDaLinha(tag, FracaoLivre))));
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
        if (campo == Mes && valor > 12) Mes->Escrever("12");
        if (campo == Dia && valor > 30) Dia->Escrever("30");
    }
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
    if (c != QChar(8) && (c < u'0' || c > u'9')) return false;
    if (c == u'0' && campo->text().isEmpty()) return false;
    return true;
}

// One pad key: the years pad drops a leading zero of a full field to take
// the digit, the days pad keeps it, the months pad refuses a full field.
void TCalculo::TeclaDoTeclado(Campo* campo, QAbstractButton* tecla, int cheio, bool tiraZero, bool comZero) {
    if (AguardaOperando) IniciarNovoNumero();
    QString t = campo->text();
    if (t.size() == cheio) {
        const bool zeroInicial = t.startsWith(u'0');
        if (!zeroInicial || !(tiraZero || comZero)) return;
        if (tiraZero) t.remove(0, 1);
    }
    campo->Escrever(t + tecla->text());
    Campo* destino = campo->text().size() == cheio ? CampoSeguinte(campo) : campo;
    destino->DarFoco();
    destino->CursorNoFim();
}

void TCalculo::BT_A1Click(QAbstractButton* tecla) {
    TeclaDoTeclado(Ano, tecla, 3, true, false);
}
void TCalculo::BT_M1Click(QAbstractButton* tecla) {
    TeclaDoTeclado(Mes, tecla, 2, false, false);
}
void TCalculo::BT_D1Click(QAbstractButton* tecla) {
    TeclaDoTeclado(Dia, tecla, 2, false, true);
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
    Centralizar(m_janelas.Mensagem);
    m_janelas.Mensagem->exec();
}

void TCalculo::ExecutarSoma() {
    Reserva = Operando;
    const auto soma = SomarTempos(Visor, Operando);
    if (soma) {
        Visor = *soma;
    } else {
        Visor = Reserva;
        MostrarLimite();
    }
    Operando = Visor;
    MostrarVisor();
}

void TCalculo::ExecutarSubtracao() {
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
    if (EhZero(Visor)) return;
    if (OperadorPendente() == s && AguardaOperando) return;
    if (!AguardaOperando) {
        if (OperadorPendente() == Sinal::Menos) ExecutarSubtracao();
        if (OperadorPendente() == Sinal::Mais) ExecutarSoma();
    }
    if (OperadorPendente() != s) Operando = Visor;
    // The flag, the signed captions and the image come after the executions
    // and their writes, whose change handlers clear them.
    AguardaOperando = true;
    RotularFracoes(s);
    (s == Sinal::Mais ? IM_Menos : IM_Mais)->hide();
    (s == Sinal::Mais ? IM_Mais : IM_Menos)->show();
}

void TCalculo::BT_IgualClick() {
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
    Campo* destino = Ano->text().size() == 3 ? Mes : Ano;
    destino->DarFoco();
    destino->CursorNoFim();
}

void TCalculo::BT_MCClick() {
    LB_Mem->hide();
}

void TCalculo::BT_MRClick() {
    Visor = MemoriaAtiva() ? Memoria : TTempo{};
    MostrarVisor();
}

void TCalculo::BT_MmaClick() {
    if (EhZero(Visor)) return;
    if (!MemoriaAtiva()) Memoria = {};
    Reserva = Memoria;
    const auto soma = SomarTempos(Memoria, Visor);
    if (soma) {
        Memoria = *soma;
    } else {
        Memoria = Reserva;
        MostrarLimite();
    }
    LB_Mem->show();
}

void TCalculo::BT_MmeClick() {
    if (EhZero(Visor)) return;
    if (!MemoriaAtiva()) Memoria = {};
    Memoria = SubtrairTempos(Memoria, Visor);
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
    TTempo Interrupcao() override {
        return {m_c.LerDado(m_c.i_ano), m_c.LerDado(m_c.i_mes), m_c.LerDado(m_c.i_dia)};
    }

private:
    const TCalculo& m_c;
};

}  // namespace

void TCalculo::Recalcular() {
    ++m_recalculos;
    ControlesDeExecucao fonte(*this);
    const char separador = plat::SeparadorDeData();
    crono::CalcularTabela(
        Visor, FracaoLivre, fonte, Linhas,
        [&](int r, const TTempo& fracao) {
            plat::Controle<QLabel>(this, "FR", r)->setText(QString::fromStdString(FormatarTempo(fracao)));
        },
        [&](int r, const std::optional<std::chrono::year_month_day>& data) {
            plat::Controle<QLabel>(this, "TCP", r)
                ->setText(data ? QString::fromStdString(TextoData(*data, separador)) : QString());
        });
}

void TCalculo::DTPChange() {
    Recalcular();
}

void TCalculo::i_anoChange(Campo* e) {
    if (!e->text().isEmpty()) Recalcular();
}

void TCalculo::i_anoExit(Campo* e) {
    plat::Controle<plat::UpDown>(this, "UD_" + e->objectName())->CorrigirAssociado();
}

bool TCalculo::i_anoKeyPress(QChar c) {
    return c == QChar(8) || (c >= u'0' && c <= u'9');
}

void TCalculo::RB_AntesClick() {
    Recalcular();
}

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

void TCalculo::BT_PeriodoClick() {
    TPeriodo* periodo = m_janelas.Periodo;
    Reserva = {LerDado(i_ano), LerDado(i_mes), LerDado(i_dia)};
    DesabilitarControles(Dialogo::Periodo);
    const Reabilitar reabilitar(this, Dialogo::Periodo);
    PosicionarAbaixo(periodo, 28);
    AcaoPeriodo = 0;
    periodo->exec();
    AcaoPeriodo = periodo->AcaoPeriodo();
    // The period is taken over carried (31 days as 1 month and 1 day, 12
    // months as a year): the display and the interruption edits clamp their
    // days and would otherwise drop real time.
    const TTempo transportado = TempoDeDias(DuracaoEmDias(periodo->Intervalo()));
    auto escreverInterrupcao = [this](const TTempo& t) {
        i_ano->Escrever(QString::number(t.Anos));
        i_mes->Escrever(QString::number(t.Meses));
        i_dia->Escrever(QString::number(t.Dias));
    };
    if (AcaoPeriodo == 1) {
        Visor = transportado;
        MostrarVisor();
    } else if (AcaoPeriodo == 2) {
        escreverInterrupcao(transportado);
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
