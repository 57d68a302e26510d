#include "ui/U_Condenacoes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "core/entrada.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/Janelas.h"
#include "plataforma/SeletorDeData.h"

using namespace crono;

namespace {

const char* const kProgressoes[] = {"16 %", "20 %", "25 %", "30 %", "40 %", "50 %",
                                    "55 %", "60 %", "70 %", "1/6",  "2/5",  "3/5"};
const char* const kLivramentos[] = {"1/3", "1/2", "2/3", "vedado"};

// The list's columns: caption and width. The first four are typed, the rest
// are the conviction's own terms.
struct Coluna {
    const char* titulo;
    int largura;
};
constexpr int kLarguraNumero = 22;
constexpr Coluna kEntradas[4] = {{"pena", 110}, {"progressão", 74}, {"livramento", 74}, {"descrição", 160}};
constexpr Coluna kTermos[4] = {{"requisito de progressão", 98},
                               {"requisito de livramento", 98},
                               {"pena remanescente", 98},
                               {"requisito da próxima", 98}};
constexpr int kEspaco = 4;
constexpr int kMinimoDeLinhasVisiveis = 6;

const QColor kFundoComErro(255, 205, 205);
const QColor kTextoDoAviso(170, 0, 0);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Terms are shown as the results write them ("8 a, 5 m, 20 d"), so a term
// left as shown reads back: the commas are only separators.
std::string TextoDeTempo(const QString& texto) {
    QString t = texto;
    t.replace(u',', u' ');
    return t.toStdString();
}

QLineEdit* CampoNumerico(QWidget* pai, const QString& nome, int digitos, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), e));
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Placed by the layouts.
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda, std::function<void()> acao) {
    QPushButton* b = plat::Botao(pai, nome, legenda, QRect(), std::move(acao));
    // Enter typed in a field never presses a button: the window closes only
    // by "fechar" or Escape.
    b->setAutoDefault(false);
    return b;
}

QComboBox* Combo(QWidget* pai, const char* const* itens, std::size_t n) {
    auto* c = new QComboBox(pai);
    c->setEditable(true);
    // Enter in the edit must not grow the list with what was typed.
    c->setInsertPolicy(QComboBox::NoInsert);
    for (std::size_t i = 0; i < n; ++i) c->addItem(itens[i]);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    c->setMaxVisibleItems(static_cast<int>(n));
    return c;
}

void Marcar(QWidget* w, bool erro, const QString& motivo = QString()) {
    QWidget* alvo = w;
    if (auto* c = qobject_cast<QComboBox*>(w)) alvo = c->lineEdit();
    QPalette p = alvo->palette();
    p.setColor(QPalette::Base, erro ? kFundoComErro : QApplication::palette(alvo).color(QPalette::Base));
    alvo->setPalette(p);
    w->setAccessibleDescription(motivo);
}

}  // namespace

TCondenacoes::TCondenacoes(const QDate& hoje, QWidget* pai) : QDialog(pai), m_hoje(hoje) {
    setObjectName("TCondenacoes");
    // Of a fixed size like the program's other dialogs, so that it is placed
    // by its outer size before the window manager first frames it; the list
    // scrolls for as many convictions as a case has.
    plat::PrepararDialogo(this, "Várias condenações", 940, 680);
    CriarControles();
    IncluirCondenacao();
}

TCondenacoes::~TCondenacoes() {
    // Hidden while whole: the focus leaving an edit runs its handlers here,
    // not halfway through the destruction; then nothing reaches back.
    hide();
    for (QObject* filho : findChildren<QObject*>()) QObject::disconnect(filho, nullptr, this, nullptr);
}

void TCondenacoes::CriarControles() {
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(8, 8, 8, 8);
    principal->setSpacing(6);
    const QFont negrito = plat::Fonte("MS Sans Serif", 11, true);

    // ---- Names for the page ----
    auto* nomes = new QHBoxLayout;
    auto rotulado = [&](QHBoxLayout* l, const QString& rotulo, QLineEdit* e) {
        auto* r = new QLabel(rotulo, this);
        r->setBuddy(e);
        e->setAccessibleName(rotulo);
        l->addWidget(r);
        l->addWidget(e);
    };
    ED_Nome = new QLineEdit(this);
    ED_Nome->setObjectName("ED_Nome");
    ED_Processo = new QLineEdit(this);
    ED_Processo->setObjectName("ED_Processo");
    rotulado(nomes, "nome", ED_Nome);
    nomes->addSpacing(12);
    rotulado(nomes, "processo", ED_Processo);
    nomes->setStretch(1, 3);
    nomes->setStretch(4, 2);
    principal->addLayout(nomes);

    // ---- The convictions ----
    auto* grupo = new QGroupBox("Condenações", this);
    auto* caixa = new QVBoxLayout(grupo);
    caixa->setSpacing(3);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(kEspaco);
    cabecalho->setContentsMargins(2, 0, 2, 0);
    auto titulo = [&](const char* texto, int largura) {
        auto* t = new QLabel(texto, grupo);
        t->setFixedWidth(largura);
        t->setWordWrap(true);
        t->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        cabecalho->addWidget(t, 0, Qt::AlignBottom);
    };
    titulo("nº", kLarguraNumero);
    for (const Coluna& c : kEntradas) titulo(c.titulo, c.largura);
    for (const Coluna& c : kTermos) titulo(c.titulo, c.largura);
    cabecalho->addStretch();
    caixa->addLayout(cabecalho);
    m_rolagem = new QScrollArea(grupo);
    m_rolagem->setObjectName("SB_Condenacoes");
    m_rolagem->setWidgetResizable(true);
    // Tab reaches the fields inside and scrolls to them; the area itself
    // takes no stop of its own.
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->setFrameShape(QFrame::StyledPanel);
    auto* lista = new QWidget;
    m_listaDeCondenacoes = new QVBoxLayout(lista);
    m_listaDeCondenacoes->setContentsMargins(2, 2, 2, 2);
    m_listaDeCondenacoes->setSpacing(2);
    m_listaDeCondenacoes->addStretch();
    m_rolagem->setWidget(lista);
    m_rolagem->setMinimumHeight(kMinimoDeLinhasVisiveis * 24);
    caixa->addWidget(m_rolagem, 1);
    auto* acoes = new QHBoxLayout;
    BT_Incluir = Botao(grupo, "BT_Incluir", "incluir", [this] { IncluirCondenacao(); });
    BT_Excluir = Botao(grupo, "BT_Excluir", "excluir", [this] { ExcluirCondenacao(); });
    BT_Excluir->setAccessibleDescription("Exclui a condenação em que se estava escrevendo, ou a última");
    BT_Visor = Botao(grupo, "BT_Visor", "trazer do visor", [this] { TrazerDoVisor(); });
    BT_Visor->setAccessibleDescription("Inclui a pena do visor da calculadora como nova condenação");
    BT_Visor->setEnabled(false);
    for (QPushButton* b : {BT_Incluir, BT_Excluir, BT_Visor}) acoes->addWidget(b);
    acoes->addStretch();
    caixa->addLayout(acoes);
    principal->addWidget(grupo, 1);

    // ---- Execution data, beside the results ----
    auto* baixo = new QHBoxLayout;
    auto* execucao = new QGroupBox("Execução", this);
    auto* grade = new QGridLayout(execucao);
    grade->setVerticalSpacing(3);
    grade->setColumnStretch(2, 1);
    int linha = 0;
    auto rotulo = [&](const QString& texto, QWidget* campo) {
        auto* r = new QLabel(texto, execucao);
        r->setBuddy(campo);
        campo->setAccessibleName(texto);
        grade->addWidget(r, linha, 0);
        return r;
    };
    auto unidade = [&](QHBoxLayout* l, QWidget* campo, const QString& texto) {
        l->addWidget(campo);
        l->addWidget(new QLabel(texto, execucao));
    };

    DTP_Inicio = new plat::SeletorDeData(execucao, "DTP_Inicio");
    DTP_Inicio->DefinirData(m_hoje);
    DTP_Inicio->setFixedWidth(96);
    DTP_Inicio->AoMudar.Ligar([this] { Recalcular(); });
    rotulo("início", DTP_Inicio);
    grade->addWidget(DTP_Inicio, linha++, 1);

    // Detração and interrupção: a total typed, and periods between dates
    // added to it.
    for (int k = 0; k < 2; ++k) {
        const Lista qual = static_cast<Lista>(k);
        auto* total = new QHBoxLayout;
        total->setSpacing(3);
        if (qual == Lista::Detracao) {
            ED_Detracao = CampoNumerico(execucao, "ED_Detracao", 5, 52);
            rotulo("detração", ED_Detracao);
            unidade(total, ED_Detracao, "dias");
        } else {
            const char* partes[3] = {"anos", "meses", "dias"};
            const int digitos[3] = {3, 2, 2};
            for (int i = 0; i < 3; ++i) {
                auto* e = CampoNumerico(execucao, QStringLiteral("ED_Interrupcao%1").arg(i), digitos[i], 34);
                e->setAccessibleName(QStringLiteral("interrupção, %1").arg(partes[i]));
                ED_Interrupcao[static_cast<std::size_t>(i)] = e;
                unidade(total, e, partes[i]);
            }
            // Each part is named for itself; the label names the three.
            grade->addWidget(new QLabel("interrupção", execucao), linha, 0);
        }
        total->addStretch();
        grade->addLayout(total, linha, 1, 1, 2);
        ++linha;
        auto* periodos = new QVBoxLayout;
        periodos->setSpacing(2);
        m_listaDePeriodos[static_cast<std::size_t>(k)] = periodos;
        grade->addLayout(periodos, linha++, 1, 1, 2);
        auto* incluir = Botao(execucao, k == 0 ? "BT_PeriodoDetracao" : "BT_PeriodoInterrupcao", "incluir período",
                              [this, qual] { IncluirPeriodo(qual); });
        incluir->setAccessibleDescription(k == 0 ? "Soma à detração um período entre duas datas"
                                                 : "Soma à interrupção um período entre duas datas");
        BT_IncluirPeriodo[static_cast<std::size_t>(k)] = incluir;
        grade->addWidget(incluir, linha++, 1, Qt::AlignLeft);
    }

    ED_Remidos = CampoNumerico(execucao, "ED_Remidos", 4, 52);
    rotulo("remidos", ED_Remidos);
    {
        auto* l = new QHBoxLayout;
        unidade(l, ED_Remidos, "dias");
        l->addStretch();
        grade->addLayout(l, linha++, 1, 1, 2);
    }

    grade->addWidget(new QLabel("ordem de desconto", execucao), linha, 0);
    RB_FracaoMaisAlta = new QRadioButton(Q(TextoDaOrdem(TOrdemDeDesconto::FracaoMaisAlta)), execucao);
    RB_FracaoMaisAlta->setObjectName("RB_FracaoMaisAlta");
    RB_FracaoMaisAlta->setChecked(true);
    RB_Proporcional = new QRadioButton(Q(TextoDaOrdem(TOrdemDeDesconto::Proporcional)), execucao);
    RB_Proporcional->setObjectName("RB_Proporcional");
    for (QRadioButton* rb : {RB_FracaoMaisAlta, RB_Proporcional}) {
        rb->setAccessibleDescription("De que condenação sai a pena cumprida na data-base");
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) plat::Executar([this] { Recalcular(); });
        });
    }
    grade->addWidget(RB_FracaoMaisAlta, linha++, 1, 1, 2);
    grade->addWidget(RB_Proporcional, linha++, 1, 1, 2);

    ED_DataBase = new QLineEdit(execucao);
    ED_DataBase->setObjectName("ED_DataBase");
    ED_DataBase->setFixedWidth(96);
    ED_DataBase->setAccessibleDescription("Em branco, a data da progressão (ou o início, se a progressão já estava cumprida)");
    rotulo("data-base", ED_DataBase);
    grade->addWidget(ED_DataBase, linha++, 1);
    ED_Cumprida = new QLineEdit(execucao);
    ED_Cumprida->setObjectName("ED_Cumprida");
    ED_Cumprida->setFixedWidth(120);
    ED_Cumprida->setAccessibleDescription("Em branco, o requisito da progressão (ou a detração com os remidos, se maiores)");
    rotulo("pena cumprida na data-base", ED_Cumprida);
    grade->addWidget(ED_Cumprida, linha++, 1);
    connect(ED_Cumprida, &QLineEdit::editingFinished, this, [this] { Normalizar(ED_Cumprida); });
    grade->setRowStretch(linha, 1);

    for (QLineEdit* e :
         {ED_Detracao, ED_Remidos, ED_DataBase, ED_Cumprida, ED_Interrupcao[0], ED_Interrupcao[1], ED_Interrupcao[2]})
        connect(e, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });

    m_colunaDosDados = execucao;
    baixo->addWidget(execucao, 3);

    // ---- Results ----
    auto* resultado = new QGroupBox("Resultado", this);
    auto* gradeR = new QGridLayout(resultado);
    gradeR->setVerticalSpacing(3);
    gradeR->setColumnStretch(1, 1);
    int r = 0;
    for (const TLinhaDoResultado& l : LinhasDoResultado(TResultadoDoPlano{})) {
        auto* rotuloR = new QLabel(l.Rotulo, resultado);
        auto* valor = new QLabel(Q(l.Valor), resultado);
        valor->setObjectName(QStringLiteral("LB_Resultado%1").arg(r));
        valor->setFont(negrito);
        valor->setAccessibleName(l.Rotulo);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The groups of the results, as the page shows them.
        const bool separa = r == 1 || r == 4 || r == 8 || r == 11;
        gradeR->addWidget(rotuloR, r, 0);
        gradeR->addWidget(valor, r, 1);
        if (separa) {
            gradeR->setRowMinimumHeight(r, 24);
            gradeR->setAlignment(rotuloR, Qt::AlignBottom);
            gradeR->setAlignment(valor, Qt::AlignBottom);
        }
        Resultados.push_back(valor);
        ++r;
    }
    gradeR->setRowStretch(r, 1);
    baixo->addWidget(resultado, 2);
    principal->addLayout(baixo);

    // ---- What is wrong, and the window's buttons ----
    LB_Aviso = new QLabel(this);
    LB_Aviso->setObjectName("LB_Aviso");
    LB_Aviso->setWordWrap(true);
    LB_Aviso->setAccessibleName("Aviso");
    {
        QPalette p = LB_Aviso->palette();
        p.setColor(QPalette::WindowText, kTextoDoAviso);
        LB_Aviso->setPalette(p);
    }
    LB_Aviso->setMinimumHeight(QFontMetrics(font()).height() * 2);
    LB_Aviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    principal->addWidget(LB_Aviso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BT_Imprimir = Botao(this, "BT_Imprimir", "imprimir", [this] { BT_ImprimirClick(); });
    BT_Copiar = Botao(this, "BT_Copiar", "copiar", [this] { Copiar(); });
    BT_Copiar->setAccessibleDescription("Copia o cálculo como texto, para uma petição");
    BT_Fechar = Botao(this, "BT_Fechar", "fechar", [this] { reject(); });
    for (QPushButton* b : {BT_Imprimir, BT_Copiar, BT_Fechar}) {
        b->setMinimumWidth(80);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
}

// ---------------------------------------------------------------------------
// The lists

void TCondenacoes::IncluirCondenacao() {
    const int i = NumeroDeCondenacoes();
    QWidget* lista = m_rolagem->widget();
    auto* w = new QWidget(lista);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(kEspaco);
    LinhaDaCondenacao c{};
    c.Linha = w;
    c.Numero = new QLabel(w);
    c.Numero->setFixedWidth(kLarguraNumero);
    c.Numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(c.Numero);
    c.Pena = new QLineEdit(w);
    c.Pena->setPlaceholderText("8a5m20d");
    c.Progressao = Combo(w, kProgressoes, std::size(kProgressoes));
    c.Livramento = Combo(w, kLivramentos, std::size(kLivramentos));
    c.Descricao = new QLineEdit(w);
    QWidget* entradas[4] = {c.Pena, c.Progressao, c.Livramento, c.Descricao};
    for (int k = 0; k < 4; ++k) {
        entradas[k]->setFixedWidth(kEntradas[k].largura);
        entradas[k]->setProperty("condenacao", i);
        entradas[k]->installEventFilter(this);
        l->addWidget(entradas[k]);
    }
    for (QComboBox* cb : {c.Progressao, c.Livramento}) {
        cb->lineEdit()->setProperty("condenacao", i);
        cb->lineEdit()->installEventFilter(this);
        plat::RodaSoComFoco(cb);
        connect(cb, &QComboBox::editTextChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this, [this, cb] { Normalizar(cb); });
    }
    connect(c.Pena, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
    connect(c.Pena, &QLineEdit::editingFinished, this, [this, p = c.Pena] { Normalizar(p); });
    connect(c.Descricao, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
    for (std::size_t k = 0; k < 4; ++k) {
        auto* t = new QLabel(QString::fromUtf8(TEXTO_SEM_VALOR), w);
        t->setFixedWidth(kTermos[k].largura);
        t->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(t);
        c.Termos[k] = t;
    }
    l->addStretch();
    m_listaDeCondenacoes->insertWidget(m_listaDeCondenacoes->count() - 1, w);
    // Shown now, not when the layout gets round to it: the new fields take
    // the focus and the Tab order at once.
    w->show();
    m_linhas.push_back(c);
    Renumerar();
    OrdenarTabulacao();
    BT_Excluir->setEnabled(true);
    m_atual = i;
    Recalcular();
    if (isVisible()) {
        lista->layout()->activate();
        m_rolagem->ensureWidgetVisible(c.Pena);
        c.Pena->setFocus(Qt::OtherFocusReason);
    }
}

void TCondenacoes::ExcluirCondenacao() {
    if (m_linhas.empty()) return;
    const int n = NumeroDeCondenacoes();
    const int i = m_atual >= 0 && m_atual < n ? m_atual : n - 1;
    // The rows keep their controls and names: the ones below move up by
    // their texts, and the last row goes.
    for (int k = i; k + 1 < n; ++k) {
        const LinhaDaCondenacao& a = m_linhas[static_cast<std::size_t>(k)];
        const LinhaDaCondenacao& b = m_linhas[static_cast<std::size_t>(k + 1)];
        a.Pena->setText(b.Pena->text());
        a.Progressao->setEditText(b.Progressao->currentText());
        a.Livramento->setEditText(b.Livramento->currentText());
        a.Descricao->setText(b.Descricao->text());
    }
    QWidget* fora = m_linhas.back().Linha;
    m_linhas.pop_back();
    std::erase_if(m_marcados, [fora](QWidget* w) { return fora->isAncestorOf(w); });
    fora->hide();
    fora->setParent(nullptr);
    fora->deleteLater();
    OrdenarTabulacao();
    BT_Excluir->setEnabled(!m_linhas.empty());
    m_atual = std::min(i, NumeroDeCondenacoes() - 1);
    Recalcular();
    if (m_atual >= 0)
        m_linhas[static_cast<std::size_t>(m_atual)].Pena->setFocus(Qt::OtherFocusReason);
    else
        BT_Incluir->setFocus(Qt::OtherFocusReason);
}

void TCondenacoes::TrazerDoVisor() {
    if (EhZero(m_visor)) return;
    IncluirCondenacao();
    const LinhaDaCondenacao& c = m_linhas.back();
    c.Pena->setText(Q(FormatarTempo(m_visor)));
    if (isVisible()) c.Progressao->setFocus(Qt::OtherFocusReason);
}

void TCondenacoes::Renumerar() {
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaDaCondenacao& c = m_linhas[i];
        const QString onde = QStringLiteral("Condenação %1, ").arg(i + 1);
        c.Numero->setText(QString::number(i + 1));
        c.Pena->setAccessibleName(onde + kEntradas[0].titulo);
        c.Progressao->setAccessibleName(onde + kEntradas[1].titulo);
        c.Livramento->setAccessibleName(onde + kEntradas[2].titulo);
        // Qt on Linux names an editable combo by its text; its edit, which
        // a screen reader reaches, carries the name too.
        c.Progressao->lineEdit()->setAccessibleName(c.Progressao->accessibleName());
        c.Livramento->lineEdit()->setAccessibleName(c.Livramento->accessibleName());
        c.Descricao->setAccessibleName(onde + kEntradas[3].titulo);
        for (std::size_t k = 0; k < 4; ++k) c.Termos[k]->setAccessibleName(onde + kTermos[k].titulo);
        c.Pena->setObjectName(QStringLiteral("ED_Pena%1").arg(i + 1));
        c.Progressao->setObjectName(QStringLiteral("CB_Progressao%1").arg(i + 1));
        c.Livramento->setObjectName(QStringLiteral("CB_Livramento%1").arg(i + 1));
        c.Descricao->setObjectName(QStringLiteral("ED_Descricao%1").arg(i + 1));
        for (std::size_t k = 0; k < 4; ++k)
            c.Termos[k]->setObjectName(QStringLiteral("LB_Termo%1_%2").arg(i + 1).arg(k));
    }
}

void TCondenacoes::IncluirPeriodo(Lista qual) {
    const auto k = static_cast<std::size_t>(qual);
    auto& lista = m_periodos[k];
    const int i = static_cast<int>(lista.size());
    const QString onde =
        QStringLiteral("%1, período %2").arg(qual == Lista::Detracao ? "detração" : "interrupção").arg(i + 1);
    auto* w = new QWidget(m_colunaDosDados);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    LinhaDoPeriodo p{};
    p.Linha = w;
    const QString prefixo = qual == Lista::Detracao ? "DTP_Detracao" : "DTP_Interrupcao";
    p.Inicio = new plat::SeletorDeData(w, QStringLiteral("%1%2_Inicio").arg(prefixo).arg(i + 1));
    p.Fim = new plat::SeletorDeData(w, QStringLiteral("%1%2_Fim").arg(prefixo).arg(i + 1));
    // A new period starts where the sentence starts.
    const QDate inicio = DTP_Inicio->date();
    l->addWidget(new QLabel("de", w));
    l->addWidget(p.Inicio);
    l->addWidget(new QLabel("a", w));
    l->addWidget(p.Fim);
    p.Inicio->setAccessibleName(onde + ", de");
    p.Fim->setAccessibleName(onde + ", a");
    for (plat::SeletorDeData* s : {p.Inicio, p.Fim}) {
        s->DefinirData(inicio);
        s->setFixedWidth(96);
        s->AoMudar.Ligar([this] { Recalcular(); });
    }
    p.Excluir = Botao(w, QStringLiteral("BT_Excluir%1%2").arg(prefixo.mid(4)).arg(i + 1), "excluir", [this, qual, w] {
        const auto& ps = m_periodos[static_cast<std::size_t>(qual)];
        for (std::size_t j = 0; j < ps.size(); ++j)
            if (ps[j].Linha == w) return ExcluirPeriodo(qual, static_cast<int>(j));
    });
    p.Excluir->setAccessibleName("excluir " + onde);
    l->addWidget(p.Excluir);
    l->addStretch();
    m_listaDePeriodos[k]->addWidget(w);
    w->show();
    lista.push_back(p);
    OrdenarTabulacao();
    Recalcular();
    if (isVisible()) p.Inicio->setFocus(Qt::OtherFocusReason);
}

void TCondenacoes::ExcluirPeriodo(Lista qual, int indice) {
    auto& lista = m_periodos[static_cast<std::size_t>(qual)];
    if (indice < 0 || indice >= static_cast<int>(lista.size())) return;
    // As with the convictions: the periods below move up, the last row goes.
    for (std::size_t j = static_cast<std::size_t>(indice); j + 1 < lista.size(); ++j) {
        lista[j].Inicio->DefinirData(lista[j + 1].Inicio->date());
        lista[j].Fim->DefinirData(lista[j + 1].Fim->date());
    }
    QWidget* fora = lista.back().Linha;
    lista.pop_back();
    const bool tinhaFoco = fora->isAncestorOf(QApplication::focusWidget());
    fora->hide();
    fora->setParent(nullptr);
    fora->deleteLater();
    OrdenarTabulacao();
    Recalcular();
    if (tinhaFoco || !isVisible()) BT_IncluirPeriodo[static_cast<std::size_t>(qual)]->setFocus(Qt::OtherFocusReason);
}

// Tab walks the window top to bottom, the list row by row, whatever order
// the rows were made in.
void TCondenacoes::OrdenarTabulacao() {
    QList<QWidget*> ordem = {ED_Nome, ED_Processo};
    for (const LinhaDaCondenacao& c : m_linhas) ordem << c.Pena << c.Progressao << c.Livramento << c.Descricao;
    ordem << BT_Incluir << BT_Excluir << BT_Visor << DTP_Inicio << ED_Detracao;
    for (const LinhaDoPeriodo& p : m_periodos[0]) ordem << p.Inicio << p.Fim << p.Excluir;
    ordem << BT_IncluirPeriodo[0];
    for (QLineEdit* e : ED_Interrupcao) ordem << e;
    for (const LinhaDoPeriodo& p : m_periodos[1]) ordem << p.Inicio << p.Fim << p.Excluir;
    ordem << BT_IncluirPeriodo[1] << ED_Remidos << RB_FracaoMaisAlta << RB_Proporcional << ED_DataBase << ED_Cumprida
          << BT_Imprimir << BT_Copiar << BT_Fechar;
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

bool TCondenacoes::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const QVariant i = alvo->property("condenacao");
        if (i.isValid()) m_atual = i.toInt();
    }
    return QDialog::eventFilter(alvo, e);
}

// ---------------------------------------------------------------------------
// Data from the calculator

void TCondenacoes::DefinirVisor(const TTempo& visor) {
    m_visor = visor;
    BT_Visor->setEnabled(!EhZero(visor));
}

void TCondenacoes::DefinirDadosDoCalculo(std::chrono::year_month_day inicio, const TTempo& interrupcao,
                                         std::int32_t remidos) {
    if (m_aberta) return;
    DTP_Inicio->DefinirData(QDate(static_cast<int>(inicio.year()), static_cast<int>(unsigned(inicio.month())),
                                  static_cast<int>(unsigned(inicio.day()))));
    const std::int32_t partes[3] = {interrupcao.Anos, interrupcao.Meses, interrupcao.Dias};
    for (std::size_t i = 0; i < 3; ++i) ED_Interrupcao[i]->setText(QString::number(partes[i]));
    ED_Remidos->setText(QString::number(remidos));
    Recalcular();
}

void TCondenacoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    m_aberta = true;
    plat::Executar([this] { Recalcular(); });
}

// ---------------------------------------------------------------------------
// Reading and computing

// A term or fraction left as typed is shown again as the results write it.
void TCondenacoes::Normalizar(QWidget* campo) {
    if (auto* c = qobject_cast<QComboBox*>(campo)) {
        const std::string texto = c->currentText().toStdString();
        if (Aparar(texto).empty()) return;
        bool progressao = false;
        for (const LinhaDaCondenacao& l : m_linhas) progressao = progressao || l.Progressao == c;
        QString normal;
        if (progressao) {
            if (const auto f = LerFracaoDoPlano(texto)) normal = Q(TextoFracaoEscolhida(f.valor));
        } else if (const auto l = LerLivramento(texto)) {
            normal = Q(TextoDoLivramento(l.valor));
        }
        if (!normal.isEmpty() && normal != c->currentText()) c->setEditText(normal);
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(campo);
    if (!e || e->text().trimmed().isEmpty()) return;
    const Lido<TTempo> t =
        e == ED_Cumprida ? LerTempo(TextoDeTempo(e->text()), LIMITES_PENA) : LerPena(TextoDeTempo(e->text()));
    if (t && Q(TextoDoTempo(t.valor)) != e->text()) e->setText(Q(TextoDoTempo(t.valor)));
}

bool TCondenacoes::LerEntrada(TPlano& plano) {
    for (QWidget* w : m_marcados) Marcar(w, false);
    m_marcados.clear();
    m_aviso.clear();
    // Every bad field is marked; the line tells the first, with its place.
    auto falha = [this](QWidget* campo, const QString& onde, const std::string& erro, bool marcar = true) {
        const QString texto = onde + ": " + Q(erro);
        if (marcar) {
            Marcar(campo, true, texto);
            m_marcados.push_back(campo);
        }
        if (m_aviso.isEmpty()) m_aviso = texto;
    };
    auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };

    plano = TPlano{};
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaDaCondenacao& l = m_linhas[i];
        const QString onde = QStringLiteral("Condenação %1, ").arg(i + 1);
        TCondenacao c;
        // An empty sentence is not yet written: said, not marked.
        if (const auto pena = LerPena(TextoDeTempo(l.Pena->text())))
            c.Pena = pena.valor;
        else
            falha(l.Pena, onde + "pena", pena.erro, !vazio(l.Pena->text()));
        const QString progressao = l.Progressao->currentText();
        if (!vazio(progressao)) {
            if (const auto f = LerFracaoDoPlano(progressao.toStdString()))
                c.Progressao = f.valor;
            else
                falha(l.Progressao, onde + "progressão", f.erro);
        }
        const QString livramento = l.Livramento->currentText();
        if (!vazio(livramento)) {
            if (const auto f = LerLivramento(livramento.toStdString()))
                c.Livramento = f.valor;
            else
                falha(l.Livramento, onde + "livramento", f.erro);
        }
        c.Descricao = l.Descricao->text().toStdString();
        plano.Condenacoes.push_back(std::move(c));
    }

    plano.DataInicio = DTP_Inicio->Data();
    if (!vazio(ED_Detracao->text())) {
        if (const auto d = LerDetracao(ED_Detracao->text().toStdString()))
            plano.Detracao = d.valor;
        else
            falha(ED_Detracao, "Detração", d.erro);
    }
    for (const LinhaDoPeriodo& p : m_periodos[0]) plano.PeriodosDeDetracao.push_back({p.Inicio->Data(), p.Fim->Data()});
    {
        QString texto;
        const char unidades[3] = {'a', 'm', 'd'};
        for (std::size_t i = 0; i < 3; ++i)
            texto += (vazio(ED_Interrupcao[i]->text()) ? QStringLiteral("0") : ED_Interrupcao[i]->text()) +
                     QChar(unidades[i]);
        if (const auto t = LerTempo(texto.toStdString(), LIMITES_INTERRUPCAO)) {
            plano.Interrupcao = t.valor;
        } else {
            for (QLineEdit* e : ED_Interrupcao) falha(e, "Interrupção", t.erro);
        }
    }
    for (const LinhaDoPeriodo& p : m_periodos[1])
        plano.PeriodosDeInterrupcao.push_back({p.Inicio->Data(), p.Fim->Data()});
    if (!vazio(ED_Remidos->text())) {
        if (const auto r = LerRemidos(ED_Remidos->text().toStdString()))
            plano.Remidos = r.valor;
        else
            falha(ED_Remidos, "Remidos", r.erro);
    }
    plano.Ordem = RB_Proporcional->isChecked() ? TOrdemDeDesconto::Proporcional : TOrdemDeDesconto::FracaoMaisAlta;
    if (!vazio(ED_DataBase->text())) {
        if (const auto d = LerData(ED_DataBase->text().toStdString()))
            plano.DataBase = d.valor;
        else
            falha(ED_DataBase, "Data-base", d.erro);
    }
    if (!vazio(ED_Cumprida->text())) {
        if (const auto t = LerTempo(TextoDeTempo(ED_Cumprida->text()), LIMITES_PENA))
            plano.CumpridaNaDataBase = t.valor;
        else
            falha(ED_Cumprida, "Pena cumprida na data-base", t.erro);
    }
    if (m_linhas.empty() && m_aviso.isEmpty()) m_aviso = "Nenhuma condenação: use “incluir” ou “trazer do visor”.";
    return m_aviso.isEmpty();
}

void TCondenacoes::Recalcular() {
    const bool lido = LerEntrada(m_plano);
    m_resultado = lido ? CalcularPlano(m_plano) : TResultadoDoPlano{};
    if (lido && !m_resultado.Erro.empty()) m_aviso = Q(m_resultado.Erro);
    m_valido = lido && m_resultado.Erro.empty();
    if (!m_valido) {
        // Nothing computed from a plan that was not read whole, or that the
        // core refused, is shown: every result is "—".
        m_resultado = TResultadoDoPlano{};
    }
    MostrarResultado();
}

void TCondenacoes::MostrarResultado() {
    const std::vector<TLinhaDoResultado> linhas = LinhasDoResultado(m_resultado);
    for (std::size_t i = 0; i < linhas.size() && i < Resultados.size(); ++i) Resultados[i]->setText(Q(linhas[i].Valor));
    const bool porCondenacao = m_resultado.Condenacoes.size() == m_linhas.size();
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaDaCondenacao& l = m_linhas[i];
        if (!porCondenacao) {
            for (QLabel* t : l.Termos) t->setText(QString::fromUtf8(TEXTO_SEM_VALOR));
            continue;
        }
        const TResultadoDaCondenacao& c = m_resultado.Condenacoes[i];
        const TTermoDoPlano* termos[4] = {&c.TempoProgressao, &c.TempoLivramento, &c.Remanescente, &c.TempoProxima};
        for (std::size_t k = 0; k < 4; ++k) l.Termos[k]->setText(Q(TextoDoTermo(*termos[k])));
    }
    // The defaults of the next progression, where the person may type others.
    // The defaults the plan took, not merely the progression's: the start
    // date when it was met already, the time served when that is larger.
    ED_DataBase->setPlaceholderText(m_valido ? Q(TextoDaData(m_resultado.DataBaseProxima)) : QString());
    ED_Cumprida->setPlaceholderText(m_valido ? Q(TextoDoTermo(m_resultado.CumpridaNaDataBase)) : QString());
    LB_Aviso->setText(m_aviso);
    BT_Copiar->setEnabled(m_valido);
    BT_Imprimir->setEnabled(m_valido && Imprimir != nullptr);
}

QString TCondenacoes::Aviso() const {
    return m_aviso;
}

// ---------------------------------------------------------------------------
// Copy and print

void TCondenacoes::Copiar() {
    if (!m_valido) return;
    QApplication::clipboard()->setText(
        Q(TextoDoPlano(m_plano, m_resultado, ED_Nome->text().toStdString(), ED_Processo->text().toStdString())));
}

void TCondenacoes::BT_ImprimirClick() {
    if (!m_valido || !Imprimir) return;
    DadosDoPlano dados;
    dados.Plano = m_plano;
    dados.Resultado = m_resultado;
    dados.Nome = ED_Nome->text();
    dados.Processo = ED_Processo->text();
    Imprimir(dados);
}
