/*
 * Builds every child widget of the main calculation window at fixed pixel positions and stores
 * each one in a TCalculo member. CriarControles runs the section builders in order, and later
 * steps use widgets that earlier steps made. CriarFracoes sets BT_Periodo's description,
 * MedirBotaoCondenacoes reads the geometry of BT_Info and BT_Imprimir, and OrdenarTabulacao chains
 * members that must already exist. Constant tables give the names, positions and ranges. Each
 * clickable control hands its signal to plat::Executar, which wraps a call to a TCalculo handler;
 * several controls of one kind share a handler that receives the control itself.
 */
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/entrada.h"
#include "plataforma/Campo.h"
#include "plataforma/Erros.h"
#include "plataforma/Foco.h"
#include "plataforma/Janelas.h"
#include "plataforma/Pintados.h"
#include "plataforma/SeletorDeData.h"
#include "plataforma/UpDown.h"
#include "ui/Cores.h"
#include "ui/Glifos.h"
#include "ui/ProtocoloModal.h"
#include "ui/TabelaDoVisor.h"
#include "ui/U_Principal.h"

using namespace crono;
using namespace crono::cores;
using plat::BotaoPlano;
using plat::Campo;
using plat::Painel;

// The prefixes of the three pads' keys, numbered 0 to 9.
const QString kPad[3] = {"BT_A", "BT_M", "BT_D"};

namespace {

// Object names of the clearing buttons, indexed by pad in the same order as kPad.
const QString kLimpar[3] = {"BT_AL", "BT_ML", "BT_DL"};

// One execution-data field and its spinner. The spinner sits at x + largura with the range
// minimo..maximo. The limite value, passed to Campo, equals the digit count of maximo in every
// entry: 3 for 999 and 4 for 9999.
struct DescricaoDoDado {
    const char *campo, *setas;
    int x, largura, limite, minimo, maximo;
};
// The order here fixes which member each entry becomes (i_ano, i_mes, i_dia, Rem) and which unit
// name in CriarDadosDaExecucao it is paired with.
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
// Horizontal rules are 270 wide and 2 high. The two vertical ones run from y 145 for 44 pixels,
// which fits exactly between Bevel5 (ending at 144) and Bevel2 (starting at 190).
constexpr DescricaoDaRegua kReguas[] = {
    {"Bevel5", 4, 143, 270, 2}, {"Bevel2", 4, 190, 270, 2}, {"Bevel1", 4, 217, 270, 2},  {"Bevel4", 4, 347, 270, 2},
    {"Bevel7", 4, 385, 270, 2}, {"Bevel3", 91, 145, 2, 44}, {"Bevel6", 216, 145, 2, 44},
};

// The first five fraction buttons are 38 wide and step 40 apart. The sixth, at 209, sits inside
// the Bevel8 frame (206 to 270), ahead of BT_Outra at 247.
constexpr int kXFracao[6] = {7, 47, 87, 127, 167, 209};

// The label is parented to pai, which owns it. The default QColor() is invalid, so without a
// colour the label keeps its inherited palette.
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

// The narrowest push button, no narrower than a bottom-row button, whose
// caption shows whole in its own font and style.
int LarguraQueMostra(QPushButton* b, int minima) {
    // The caption's pixel width is compared with the style's content area. That area is smaller
    // than the button because of the style's padding.
    const int texto = b->fontMetrics().horizontalAdvance(b->text());
    QStyleOptionButton opcao;
    opcao.initFrom(b);
    opcao.text = b->text();
    // Widens one pixel at a time from minima. For example, with minima 60, a 66-pixel caption and
    // 12 pixels of padding, the widths 60 to 77 fail and 78 is returned.
    for (int largura = minima;; ++largura) {
        opcao.rect = QRect(0, 0, largura, b->height());
        if (b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, b).width() >= texto) return largura;
    }
}

// n spaces, used to pad the words of the spaced captions apart.
QString Repetir(int n) {
    return QString(n, u' ');
}

}  // namespace

// The window's controls, made in the order of their sections: the order
// they are made in is the order they are drawn in.
void TCalculo::CriarControles() {
    CriarVisor();
    CriarTeclados();
    CriarFracoes();
    CriarDadosDaExecucao();
    CriarResultados();
    CriarRodape();
    OrdenarTabulacao();
}

// The display row: the period button, the pending operation, the three
// fields and the operators.
void TCalculo::CriarVisor() {
    // The bool argument of plat::Fonte is passed as true for every font used here on bold
    // captions.
    const QFont pequena8 = plat::Fonte("Small Fonts", 8);
    const QFont pequena9n = plat::Fonte("Small Fonts", 9, true);

    BT_Periodo = new BotaoPlano(this, "BT_Periodo");
    BT_Periodo->setGeometry(6, 5, 23, 21);
    BT_Periodo->DefinirImagem(glifos::Calendario());
    BT_Periodo->setToolTip("Calcular período");
    BT_Periodo->setAccessibleName("Calcular período");
    connect(BT_Periodo, &QAbstractButton::clicked, this, [this] { plat::Executar([this] { BT_PeriodoClick(); }); });

    // IM_Mais and IM_Menos share the same 12×12 spot and both start hidden.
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
    // kVisor comes from TabelaDoVisor.h. Entries 0, 1 and 2 become Ano, Mes and Dia, and each
    // field sits inside its own lime-coloured panel.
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
        // Keeps the first character of the caption and lowercases the rest, so a caption "XYZ"
        // gives the name "Xyz".
        c->setAccessibleName(QString(v.legenda).at(0) + QString(v.legenda).mid(1).toLower());
        c->setAccessibleDescription("Pena, " + QString(v.legenda).toLower());
        // All three fields share AnoChange, AnoEnter and AnoKeyPress, and pass themselves so the
        // handler can tell which field fired.
        c->AoMudar.Ligar([this, c] { AnoChange(c); });
        c->AoEntrar.Ligar([this, c] { AnoEnter(c); });
        c->FiltroDeTeclas = [this, c](QChar ch) { return AnoKeyPress(c, ch); };
        campos[i] = c;
        // Only the third panel gets the memory marker, right-aligned at 44 to 52 within the
        // 56-wide panel, and it starts hidden.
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

    // botao points at the member to fill; acao is the member handler the button calls.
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
        // Only BT_MR, BT_MC, BT_Mma and BT_Mme count as memory keys. They start with "BT_M" but
        // are not BT_Mais or BT_Menos, and they get a 33-wide button and the small bold font.
        const bool memoria = QByteArray(o.nome).startsWith("BT_M") && QByteArray(o.nome) != "BT_Mais" &&
                             QByteArray(o.nome) != "BT_Menos";
        b->setGeometry(o.x, o.y, memoria ? 33 : 16, 16);
        b->setFont(memoria || o.legenda == QStringLiteral("C") ? pequena9n : plat::Fonte("MS Sans Serif", 13, true));
        if (o.legenda == QStringLiteral("C")) b->CorDoTexto = kVermelho;
        // The handler is copied out because o refers to the local operadores array, which no
        // longer exists once the clicked lambda runs.
        const auto acao = o.acao;
        connect(b, &QAbstractButton::clicked, this,
                [this, acao] { plat::Executar([this, acao] { (this->*acao)(); }); });
        *o.botao = b;
    }
    // This table reads BT_Mais and the other members, so it has to come after the loop that
    // assigns them.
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
}

// The digit pads and their clearing buttons.
void TCalculo::CriarTeclados() {
    using Pad = void (TCalculo::*)(QAbstractButton*);
    // Each pad's ten keys share one handler, which receives the key pressed.
    const Pad pads[3] = {&TCalculo::BT_A1Click, &TCalculo::BT_M1Click, &TCalculo::BT_D1Click};
    const char* nomesDosCampos[3] = {"anos", "meses", "dias"};
    BotaoPlano** limpadores[3] = {&BT_AL, &BT_ML, &BT_DL};
    using Limpa = void (TCalculo::*)();
    const Limpa limpezas[3] = {&TCalculo::BT_ALClick, &TCalculo::BT_MLClick, &TCalculo::BT_DLClick};
    for (int pad = 0; pad < 3; ++pad) {
        for (int k = 0; k <= 9; ++k) {
            auto* t = new BotaoPlano(this, kPad[pad] + QString::number(k), QString::number(k));
            // Keys 1 to 9 form a 3×3 grid and 0 takes the pad's bottom-left cell. For example, pad
            // 1 key 5 gives x = 48 + 64 + 18·1 = 130 and y = 46 + 17·1 = 63, and pad 1 key 0 lands
            // at (112, 97).
            if (k == 0)
                t->setGeometry(48 + 64 * pad, 97, 16, 16);
            else
                t->setGeometry(48 + 64 * pad + 18 * ((k - 1) % 3), 46 + 17 * ((k - 1) / 3), 16, 16);
            // The left-column keys 1, 4 and 7 get a margin of −1; the others get 2.
            t->DefinirMargem(k == 1 || k == 4 || k == 7 ? -1 : 2);
            t->setAccessibleDescription(QStringLiteral("Dígito de %1").arg(nomesDosCampos[pad]));
            const Pad acao = pads[pad];
            connect(t, &QAbstractButton::clicked, this,
                    [this, t, acao] { plat::Executar([=, this] { (this->*acao)(t); }); });
        }
        // The clearing button fills the two cells right of the 0 key. For pad 1 it runs from x 130
        // for 34 pixels, the same span as keys 5 and 6.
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
}

// The row of fractions.
void TCalculo::CriarFracoes() {
    const QFont pequena9n = plat::Fonte("Small Fonts", 9, true);

    // No pointer is kept to the frame, so it is fetched again by its object name. findChild
    // returns the first descendant with that name.
    new plat::Chanfro(this, "Bevel8", plat::Chanfro::Forma::Moldura);
    findChild<QWidget*>("Bevel8")->setGeometry(206, 118, 65, 21);
    for (int tag = 1; tag <= 6; ++tag) {
        auto* b = new QPushButton(this);
        b->setObjectName("BT_Fra" + QString::number(tag));
        // The six buttons share BT_Fra1Click, which gets the button itself; the tag 1 to 6 is
        // stored on it with DefinirTag.
        plat::DefinirTag(b, tag);
        b->setGeometry(kXFracao[tag - 1], 120, 38, 17);
        b->setFont(pequena9n);
        // Without this, a push button inside a dialog becomes the default on focus and Enter
        // presses it.
        b->setAutoDefault(false);
        b->setAccessibleDescription("Toma, aumenta ou diminui a pena por esta fração");
        connect(b, &QAbstractButton::clicked, this, [this, b] { plat::Executar([this, b] { BT_Fra1Click(b); }); });
        BT_Fra[static_cast<std::size_t>(tag - 1)] = b;
    }
    BT_Outra = new QPushButton(this);
    BT_Outra->setObjectName("BT_Outra");
    BT_Outra->setGeometry(247, 120, 22, 17);
    BT_Outra->setIcon(QIcon(glifos::XY()));
    BT_Outra->setIconSize(QSize(18, 13));
    BT_Outra->setToolTip("outra fração");
    BT_Outra->setAccessibleName("Outra fração");
    BT_Outra->setAccessibleDescription("Escolhe a sexta fração da tabela");
    // This depends on CriarVisor having run first.
    BT_Periodo->setAccessibleDescription("Mede o período entre duas datas");
    connect(BT_Outra, &QAbstractButton::clicked, this, [this] { plat::Executar([this] { BT_OutraClick(); }); });
}

// The strip of execution data: start, interruption, remission.
void TCalculo::CriarDadosDaExecucao() {
    const QFont pequena9 = plat::Fonte("Small Fonts", 9);
    const QFont pequena9n = plat::Fonte("Small Fonts", 9, true);

    auto* titulo = new plat::RotuloEspacado(this, "Label2",
                                            "início em" + Repetir(17) + "interrupção de" + Repetir(13) + "remidos");
    titulo->setGeometry(17, 146, 252, 11);
    titulo->setFont(pequena9n);
    // The offset is relative to the label's left edge, so 228 − 17 = 211 puts "remidos" at window
    // x 228, the x of the Rem field in kDados.
    titulo->AlinharPalavra("remidos", 228 - 17);
    DTP = new plat::SeletorDeData(this, "DTP", AnoAbreviado);
    DTP->setGeometry(8, 158, 74, 19);
    DTP->setFont(pequena9);
    DTP->setAccessibleName("Início do cumprimento");
    DTP->AoMudar.Ligar([this] { DTPChange(); });
    Campo* dados[4];
    plat::UpDown* setas[4];
    for (int i = 0; i < 4; ++i) {
        const DescricaoDoDado& d = kDados[i];
        // Each field starts at "0" with the table's limite.
        auto* e = new Campo(this, d.campo, d.limite);
        e->setGeometry(d.x, 158, d.largura, 19);
        e->setFont(pequena9);
        e->setText("0");
        e->setTextMargins(0, 0, 0, 0);
        plat::DefinirCores(e, Qt::black, Qt::white);
        // All four fields share the same change and exit handlers, which receive the field. The
        // key filter is one member-function pointer with no field bound, the same for all four.
        e->AoMudar.Ligar([this, e] { i_anoChange(e); });
        e->AoSair.Ligar([this, e] { i_anoExit(e); });
        e->FiltroDeTeclas = &TCalculo::i_anoKeyPress;
        // The spinner is tied to its field and placed right after it. For Rem that is 228 + 30 =
        // 258, 12 wide.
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
        // Each arrow button keeps the accessible name it already has and gets the unit appended,
        // so the two arrows stay distinct.
        for (auto* seta : setas[i]->findChildren<QAbstractButton*>())
            seta->setAccessibleName(seta->accessibleName() + " " + grandezas[i]);
    }
    auto* unidades = new plat::RotuloEspacado(
        this, "Label1", Repetir(2) + "anos" + Repetir(7) + "meses" + Repetir(5) + "dias" + Repetir(19) + "dias");
    unidades->setGeometry(103, 177, 149, 11);
    unidades->setFont(pequena9);
    // 230 − 103 = 127 places "dias" at window x 230, two pixels right of the Rem field.
    unidades->AlinharPalavra("dias", 230 - 103);
}

// The end of the sentence and the six fractions' rows.
void TCalculo::CriarResultados() {
    const QFont pequena9 = plat::Fonte("Small Fonts", 9);
    const QFont pequena9n = plat::Fonte("Small Fonts", 9, true);

    Rotulo(this, "Label3", "Término da pena em", QRect(47, 199, 103, 11), pequena9n);
    auto* tcp0 = new Painel(this, "TCP0", Painel::Chanfro::ElevadoERebaixado);
    tcp0->setGeometry(152, 196, 78, 17);
    tcp0->setFont(pequena9n);
    plat::DefinirCores(tcp0, Qt::white, Qt::black);
    tcp0->setAccessibleDescription("Término da pena, data");
    // TCP[0] is the end-date panel, so the six rows use TCP[1] to TCP[6] while FR uses 0 to 5.
    TCP[0] = tcp0;
    for (int r = 1; r <= 6; ++r) {
        // Rows 1 to 3 fill the left column and rows 4 to 6 the right, 40 apart. For example, row 5
        // gives column 1, x 144 and y 225 + 40·1 = 265.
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
        PN_FR[static_cast<std::size_t>(r - 1)] = rotulo;
        for (int i = 0; i < 2; ++i) {
            auto* painel =
                new Painel(this, (i == 0 ? "FR" : "TCP") + QString::number(r), Painel::Chanfro::ElevadoERebaixado);
            // The time panel (FR) sits at y and the date panel (TCP) at y + 17, right of the
            // 39-wide fraction label. In the right column they end at 144 + 39 + 84 = 267.
            painel->setGeometry(x + 39, y + 17 * i, 84, 17);
            painel->setFont(pequena9);
            plat::DefinirCores(painel, Qt::black, palette().color(QPalette::Button));
            painel->setAccessibleDescription(QStringLiteral("%1, %2").arg(fracao, i == 0 ? "tempo" : "data"));
            (i == 0 ? FR[static_cast<std::size_t>(r - 1)] : TCP[static_cast<std::size_t>(r)]) = painel;
        }
    }
}

// The remission choice, the bottom buttons and the rules.
void TCalculo::CriarRodape() {
    RB_Antes = new QRadioButton("retirar dias remidos antes de calcular fração da pena", this);
    RB_Antes->setObjectName("RB_Antes");
    RB_Antes->setGeometry(6, 351, 268, 17);
    RB_Antes->setChecked(true);
    RB_Depois = new QRadioButton("retirar dias remidos após calcular fração da pena", this);
    RB_Depois->setObjectName("RB_Depois");
    RB_Depois->setGeometry(6, 367, 250, 17);
    for (QRadioButton* rb : {RB_Antes, RB_Depois})
        rb->setAccessibleDescription("Quando os dias remidos são descontados");
    // QRadioButtons with the same parent are auto-exclusive, so a switch emits toggled twice. Only
    // the true one runs the handler, so RB_AntesClick runs once per switch.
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
    // Centred in the gap between the two.
    BT_Condenacoes = new QPushButton("condenações...", this);
    BT_Condenacoes->setObjectName("BT_Condenacoes");
    BT_Condenacoes->setAutoDefault(false);
    // The font is set explicitly because the width is measured with this font.
    BT_Condenacoes->setFont(font());
    MedirBotaoCondenacoes();
    BT_Condenacoes->setAccessibleName("Várias condenações");
    BT_Condenacoes->setAccessibleDescription("Soma várias condenações, com as frações de cada uma");
    connect(BT_Condenacoes, &QAbstractButton::clicked, this,
            [this] { plat::Executar([this] { BT_CondenacoesClick(); }); });
    for (const DescricaoDaRegua& r : kReguas) {
        auto* c = new plat::Chanfro(this, r.nome, plat::Chanfro::Forma::Linha);
        c->setGeometry(r.x, r.y, r.w, r.h);
    }
}

// The keyboard order.
void TCalculo::OrdenarTabulacao() {
    // setTabOrder links each pair in turn, so focus moves through this list in order, from the
    // footer buttons to the radio buttons.
    QList<QWidget*> ordem = {BT_Info, BT_Condenacoes, BT_Imprimir, Ano, Mes, Dia, i_ano, i_mes, i_dia, Rem, DTP};
    for (QPushButton* b : BT_Fra) ordem << b;
    ordem << BT_Outra << RB_Antes << RB_Depois;
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// Centred in the gap between "sobre..." and "imprimir", as wide as they are
// or as its caption needs in the style the windows are drawn in; measured
// again once that style is set.
void TCalculo::MedirBotaoCondenacoes() {
    // LarguraQueMostra uses the button's current height, so the height is set to 18 first.
    BT_Condenacoes->resize(60, 18);
    const int largura = LarguraQueMostra(BT_Condenacoes, 60);
    const int esquerda = BT_Info->geometry().right() + 1, direita = BT_Imprimir->x();
    // BT_Info ends at 5 + 60 − 1 = 64, giving esquerda 65 and direita 214. A 60-wide button lands
    // at 65 + (149 − 60)/2 = 109.
    BT_Condenacoes->setGeometry(esquerda + (direita - esquerda - largura) / 2, 392, largura, 18);
}
