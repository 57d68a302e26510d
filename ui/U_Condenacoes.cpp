// The window of several convictions: its frame (the sections placed, the
// line that tells what is wrong, the window's buttons, the Tab order), what
// the calculator hands in, and the reading of every section into a plan.

#include "ui/U_Condenacoes.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/entrada.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/Janelas.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

namespace {

const QColor kFundoComErro(255, 205, 205);

}  // namespace

namespace crono::condenacoes {

QLineEdit* CampoNumerico(QWidget* pai, const QString& nome, int digitos, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), e));
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda, std::function<void()> acao) {
    QPushButton* b = plat::Botao(pai, nome, legenda, QRect(), std::move(acao));
    // Enter typed in a field never presses a button: the window closes only
    // by "fechar" or Escape.
    b->setAutoDefault(false);
    return b;
}

void Marcar(QWidget* w, bool erro, const QString& motivo) {
    QWidget* alvo = w;
    if (auto* c = qobject_cast<QComboBox*>(w)) alvo = c->lineEdit();
    QPalette p = alvo->palette();
    p.setColor(QPalette::Base, erro ? kFundoComErro : QApplication::palette(alvo).color(QPalette::Base));
    alvo->setPalette(p);
    // The reason is told in place of what the field is for, which comes
    // back once the field is mended.
    const char* const propria = "descricaoPropria";
    if (!w->property(propria).isValid()) w->setProperty(propria, w->accessibleDescription());
    w->setAccessibleDescription(erro ? motivo : w->property(propria).toString());
}

}  // namespace crono::condenacoes

TCondenacoes::TCondenacoes(const QDate& hoje, QWidget* pai) : QDialog(pai), m_hoje(hoje) {
    setObjectName("TCondenacoes");
    // Resizable, unlike the program's other dialogs: the list and the results
    // grow with it, down to the size at which every control shows whole. It
    // is made once, so the size the person gives it holds while the program
    // runs.
    plat::PrepararDialogoRedimensionavel(this, "Várias condenações", kLarguraPadrao, kAlturaPadrao);
    CriarControles();
    CriarAtalhos();
    IncluirCondenacao();
    MarcarComoSalvo();
}

TCondenacoes::~TCondenacoes() {
    // Hidden while whole: the focus leaving an edit runs its handlers here,
    // not halfway through the destruction; then nothing reaches back.
    hide();
    for (QObject* filho : findChildren<QObject*>()) QObject::disconnect(filho, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------
// The frame

void TCondenacoes::CriarControles() {
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(8, 8, 8, 8);
    principal->setSpacing(6);
    CriarNomes(principal);
    // The convictions, or every progression of the chain counted from them,
    // in the room that grows with the window.
    TAB_Lista = new QTabWidget(this);
    TAB_Lista->setObjectName("TAB_Lista");
    // Tab reaches the tabs through their bar, placed in the window's order;
    // the pages' frame is no stop of its own (as a proxy it would be a
    // second one).
    TAB_Lista->setFocusProxy(nullptr);
    TAB_Lista->setFocusPolicy(Qt::NoFocus);
    auto* lista = qobject_cast<QGroupBox*>(CriarLista());
    lista->setTitle(QString());
    lista->setFlat(true);
    TAB_Lista->addTab(lista, "Condenações");
    TAB_Lista->addTab(CriarProgressoes(), "Progressões");
    principal->addWidget(TAB_Lista, 1);
    // The execution data beside the results.
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(CriarExecucao(), 3);
    baixo->addWidget(CriarResultado(), 2);
    principal->addLayout(baixo);
    CriarBotoes(principal);
}

// The names the page and the copied text carry.
void TCondenacoes::CriarNomes(QVBoxLayout* principal) {
    auto* nomes = new QHBoxLayout;
    auto rotulado = [&](const QString& rotulo, QLineEdit* e) {
        auto* r = new QLabel(rotulo, this);
        r->setBuddy(e);
        e->setAccessibleName(rotulo);
        nomes->addWidget(r);
        nomes->addWidget(e);
    };
    ED_Nome = new QLineEdit(this);
    ED_Nome->setObjectName("ED_Nome");
    ED_Processo = new QLineEdit(this);
    ED_Processo->setObjectName("ED_Processo");
    rotulado("nome", ED_Nome);
    nomes->addSpacing(12);
    rotulado("processo", ED_Processo);
    // The names change no result, but the case: the caption marks it.
    for (QLineEdit* e : {ED_Nome, ED_Processo})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizarTitulo(); });
    nomes->setStretch(1, 3);
    nomes->setStretch(4, 2);
    principal->addLayout(nomes);
}

// What is wrong, and the window's buttons.
void TCondenacoes::CriarBotoes(QVBoxLayout* principal) {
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
    // The case as a file on the left; what leaves the window as paper or
    // text on the right.
    BT_Novo = Botao(this, "BT_Novo", "novo", [this] { Novo(); });
    BT_Novo->setAccessibleDescription("Começa um caso novo, vazio (Ctrl+N)");
    BT_Abrir = Botao(this, "BT_Abrir", "abrir...", [this] { Abrir(); });
    BT_Abrir->setAccessibleDescription("Abre um caso salvo (Ctrl+O)");
    BT_Salvar = Botao(this, "BT_Salvar", "salvar", [this] { Salvar(); });
    BT_Salvar->setAccessibleDescription("Salva o caso no seu arquivo (Ctrl+S)");
    BT_SalvarComo = Botao(this, "BT_SalvarComo", "salvar como...", [this] { SalvarComo(); });
    for (QPushButton* b : {BT_Novo, BT_Abrir, BT_Salvar, BT_SalvarComo}) botoes->addWidget(b);
    botoes->addStretch();
    BT_SalvarPdf = Botao(this, "BT_SalvarPdf", "salvar PDF...", [this] { SalvarPdf(); });
    botoes->addWidget(BT_SalvarPdf);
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

// Tab walks the window top to bottom, the list row by row, whatever order
// the rows were made in.
void TCondenacoes::OrdenarTabulacao() {
    if (EmLote()) return;
    QList<QWidget*> ordem = {ED_Nome, ED_Processo};
    for (const LinhaDaCondenacao& c : m_linhas) ordem << c.Pena << c.Progressao << c.Livramento << c.Descricao;
    // The tabs of a part come after what is always there above them: from
    // "processo" Tab still reaches the first sentence.
    ordem << BT_Incluir << BT_Excluir << BT_Visor << TAB_Lista->tabBar() << TB_Progressoes << TAB_Execucao->tabBar()
          << DTP_Inicio << CB_Regime << CB_Limite << ED_Detracao;
    for (const LinhaDoPeriodo& p : m_periodos[0]) ordem << p.Inicio << p.Fim << p.Excluir;
    ordem << BT_IncluirPeriodo[0];
    for (QLineEdit* e : ED_Interrupcao) ordem << e;
    for (const LinhaDoPeriodo& p : m_periodos[1]) ordem << p.Inicio << p.Fim << p.Excluir;
    ordem << BT_IncluirPeriodo[1] << ED_Remidos << RB_FracaoMaisAlta << RB_Proporcional << ED_DataBase << ED_Cumprida;
    for (const LinhaDaRemicao& r : m_remicoes) ordem << r.Tipo << r.Quantidade << r.Data << r.Nivel << r.Excluir;
    ordem << BT_IncluirRemicao;
    for (const LinhaDaFalta& f : m_faltas) ordem << f.Data << f.Revogados << f.Regressao << f.Excluir;
    ordem << BT_IncluirFalta << BT_Novo << BT_Abrir << BT_Salvar << BT_SalvarComo << BT_SalvarPdf << BT_Imprimir
          << BT_Copiar << BT_Fechar;
    // Qt moves the second widget of each pair next to the first, and walks
    // back over the widgets that take no focus to see whether it must: rows
    // moved one by one leave their labels behind, and each walk grows with
    // the rows before it. New rows come in order at the end of the chain,
    // so the order is set starting from the first row: the rows stay where
    // they are and the fixed controls move round them, each walk short.
    const qsizetype n = ordem.size();
    const qsizetype k = m_linhas.empty() ? 0 : ordem.indexOf(m_linhas.front().Pena);
    for (qsizetype j = 1; j < n; ++j) setTabOrder(ordem[(k + j - 1) % n], ordem[(k + j) % n]);
}

namespace {
const char* const kSelecionavel = "selecionavel";
}  // namespace

void TCondenacoes::SelecionavelAoPassar(QLabel* rotulo) {
    rotulo->setProperty(kSelecionavel, true);
    rotulo->installEventFilter(this);
}

bool TCondenacoes::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::Enter && alvo->property(kSelecionavel).toBool()) {
        alvo->setProperty(kSelecionavel, false);
        static_cast<QLabel*>(alvo)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    if (e->type() == QEvent::Resize && m_rolagem && alvo == m_rolagem->viewport()) AjustarRolagem();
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
    // Still a new case: what the calculator gives is no change of the person's.
    MarcarComoSalvo();
}

void TCondenacoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // Opened within the screen's free area (no taskbar over its buttons),
    // never below its smallest size; by the frame known so far.
    const QRect f = frameGeometry(), g = geometry();
    CaberNaTela(QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()));
    // The first time, the calculator centres the window by an outer size it
    // can only guess; a window manager frames a resizable window otherwise
    // than a fixed one (a grip below), so once framed it is centred again
    // over the calculator by its real frame, kept on the screen.
    if (!m_enquadrada && parentWidget()) {
        m_enquadrada = true;
        plat::AoEnquadrar(this, [this](QMargins moldura) {
            CaberNaTela(moldura);
            const QRect m = plat::Exterior(parentWidget());
            const QSize exterior = size().grownBy(moldura);
            QPoint p((m.width() - exterior.width()) / 2 + m.left(), (m.height() - exterior.height()) / 2 + m.top());
            if (const QScreen* tela = screen()) {
                const QRect area = tela->availableGeometry();
                p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - exterior.width())));
                p.setY(std::max(area.top(), std::min(p.y(), area.bottom() + 1 - exterior.height())));
            }
            return p + QPoint(moldura.left(), moldura.top());
        });
    }
    m_aberta = true;
    plat::Executar([this] { Recalcular(); });
}

void TCondenacoes::CaberNaTela(QMargins moldura) {
    const QScreen* tela = screen();
    if (!tela) return;
    const QSize livre = tela->availableGeometry().size().shrunkBy(moldura);
    const QSize tamanho = size().boundedTo(livre).expandedTo(minimumSizeHint());
    if (tamanho != size()) resize(tamanho);
}

// ---------------------------------------------------------------------------
// Reading and computing

void TCondenacoes::Falhar(QWidget* campo, const QString& onde, const std::string& erro, bool marcar) {
    // Every bad field is marked; the line tells the first, with its place.
    const QString texto = onde + ": " + Q(erro);
    if (marcar) {
        Marcar(campo, true, texto);
        m_marcados.push_back(campo);
    }
    if (m_aviso.isEmpty()) {
        m_aviso = texto;
        m_primeiroCampo = campo;
    }
    ++m_falhas;
}

void TCondenacoes::GuardarDigitada(TListaDoCaso lista, std::size_t posicao,
                                   std::initializer_list<std::pair<const char*, QString>> campos) {
    TLinhaDigitada d;
    d.Lista = lista;
    d.Posicao = posicao;
    for (const auto& [chave, texto] : campos)
        if (!texto.isEmpty()) d.Campos.emplace_back(chave, texto.toStdString());
    m_digitadas.push_back(std::move(d));
}

void TCondenacoes::MostrarCampo(QWidget* campo) {
    if (!campo) return;
    for (QTabWidget* abas : {TAB_Lista, TAB_Execucao})
        for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i)->isAncestorOf(campo)) abas->setCurrentIndex(i);
    for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (QLayout* l = area->widget()->layout()) l->activate();
            area->ensureWidgetVisible(campo);
        }
    campo->setFocus(Qt::OtherFocusReason);
}

bool TCondenacoes::LerEntrada(TPlano& plano) {
    for (QWidget* w : m_marcados) Marcar(w, false);
    m_marcados.clear();
    m_aviso.clear();
    m_primeiroCampo = nullptr;
    m_falhas = 0;
    m_digitadas.clear();
    plano = TPlano{};
    // First: the person has just typed it, and the line is where it shows.
    LerAvisosDasDatas();
    LerCondenacoes(plano);
    LerExecucao(plano);
    if (m_linhas.empty() && m_aviso.isEmpty()) m_aviso = "Nenhuma condenação: use “incluir” ou “trazer do visor”.";
    return m_aviso.isEmpty();
}

void TCondenacoes::EmLote(const std::function<void()>& passos) {
    // A row shown inside a shown list lays the whole list out again at
    // once: the lists are hidden while their rows come and go, and laid
    // out once when shown again.
    std::vector<QWidget*> escondidas;
    if (m_lote == 0)
        for (QWidget* w : {m_rolagem->widget(), m_listaDeRemicoes->parentWidget(), m_listaDeFaltas->parentWidget(),
                           m_colunaDosDados})
            if (w->isVisible()) {
                w->hide();
                escondidas.push_back(w);
            }
    ++m_lote;
    struct Fim {
        TCondenacoes* j;
        const std::vector<QWidget*>& escondidas;
        ~Fim() {
            if (--j->m_lote > 0) return;
            for (QWidget* w : escondidas) w->show();
            j->AjustarRolagem();
            j->OrdenarTabulacao();
            j->Recalcular();
        }
    } fim{this, escondidas};
    passos();
}

void TCondenacoes::Recalcular() {
    if (EmLote()) return;
    m_feito.clear();
    // Only empty rows: nothing to compute yet, and nothing wrong either.
    const bool lido = LerEntrada(m_plano) && !m_plano.Condenacoes.empty();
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

bool TCondenacoes::ProntoParaEntregar() {
    m_exigirTodas = true;
    Recalcular();
    m_exigirTodas = false;
    if (!m_valido && isVisible()) MostrarCampo(m_primeiroCampo);
    return m_valido;
}
