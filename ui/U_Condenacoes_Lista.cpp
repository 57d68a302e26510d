// The window's list of convictions: one row per sentence with its fractions
// and description, and beside it the conviction's own terms; how a row is
// added, removed and filled from the calculator's display, and how the rows
// are read into the plan.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "core/entrada.h"
#include "core/fracoes_da_lei.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/Janelas.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

namespace {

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
constexpr int kMinimoDeLinhasVisiveis = 3;
constexpr int kLarguraDaHipotese = 420;

// The fractions of a list, each with the hypothesis of the law it belongs
// to beside it: one model for the lists of every row.
QStandardItemModel* Hipoteses(QObject* dono, std::span<const THipoteseDaFracao> itens) {
    auto* modelo = new QStandardItemModel(0, 2, dono);
    for (const THipoteseDaFracao& h : itens) {
        auto* fracao = new QStandardItem(QString::fromUtf8(h.Fracao));
        auto* hipotese = new QStandardItem(QString::fromUtf8(h.Hipotese));
        hipotese->setToolTip(hipotese->text());
        modelo->appendRow({fracao, hipotese});
    }
    return modelo;
}

// A list of fractions, each offered with its hypothesis beside it; the
// field takes only the fraction. Nothing is completed while typing: what is
// typed is what is read ("1" stays "1", and is read as 1 %, never as the
// "16 %" a completer would make of it). The table that drops down, whose
// wrapped hypotheses are costly to lay out, is made the first time it drops
// down: a case of hundreds of rows opens without making hundreds of them.
class ListaDeFracoes : public QComboBox {
public:
    ListaDeFracoes(QWidget* pai, QStandardItemModel* modelo) : QComboBox(pai) {
        setEditable(true);
        // Enter in the edit must not grow the list with what was typed.
        setInsertPolicy(QComboBox::NoInsert);
        setModel(modelo);
        setCompleter(nullptr);
        setCurrentIndex(-1);
        setEditText(QString());
        setMaxVisibleItems(modelo->rowCount());
    }
    void showPopup() override {
        if (!m_vista) CriarVista();
        QComboBox::showPopup();
    }

private:
    void CriarVista() {
        m_vista = new QTableView(this);
        m_vista->horizontalHeader()->hide();
        m_vista->verticalHeader()->hide();
        m_vista->setShowGrid(false);
        m_vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_vista->setSelectionMode(QAbstractItemView::SingleSelection);
        m_vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_vista->setWordWrap(true);
        m_vista->setTextElideMode(Qt::ElideNone);
        // The edit keeps what was typed when the view comes.
        const QString texto = currentText();
        const int atual = currentIndex();
        setView(m_vista);
        setCurrentIndex(atual);
        setEditText(texto);
        const QFontMetrics fm(font());
        m_vista->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("vedado")) + 16);
        m_vista->setColumnWidth(1, kLarguraDaHipotese);
        m_vista->horizontalHeader()->setStretchLastSection(true);
        m_vista->resizeRowsToContents();
        m_vista->setMinimumWidth(m_vista->columnWidth(0) + kLarguraDaHipotese + m_vista->frameWidth() * 2 +
                                 m_vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    QTableView* m_vista = nullptr;
};

}  // namespace

QWidget* TCondenacoes::CriarLista() {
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
    // A row is never cut sideways: the area is at least as wide as a row.
    int largura = kLarguraNumero + 2 * 2 + 2 * m_rolagem->frameWidth() +
                  m_rolagem->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kEspaco * 8;
    for (const Coluna& c : kEntradas) largura += c.largura;
    for (const Coluna& c : kTermos) largura += c.largura;
    m_rolagem->setMinimumWidth(largura);
    m_rolagem->viewport()->installEventFilter(this);
    // The list scrolls by whole rows: a step is a row, and the top row is
    // never shown cut.
    QScrollBar* barra = m_rolagem->verticalScrollBar();
    connect(barra, &QScrollBar::valueChanged, this, [this, barra](int v) {
        const int passo = PassoDaLista();
        const int inteiro = std::min((v + passo - 1) / passo * passo, barra->maximum());
        if (inteiro != v) barra->setValue(inteiro);
    });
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
    return grupo;
}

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
    if (!m_hipotesesDeProgressao) {
        m_hipotesesDeProgressao = Hipoteses(this, HipotesesDeProgressao());
        m_hipotesesDeLivramento = Hipoteses(this, HipotesesDeLivramento());
    }
    c.Progressao = new ListaDeFracoes(w, m_hipotesesDeProgressao);
    c.Livramento = new ListaDeFracoes(w, m_hipotesesDeLivramento);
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
        SelecionavelAoPassar(t);
        l->addWidget(t);
        c.Termos[k] = t;
    }
    l->addStretch();
    m_listaDeCondenacoes->insertWidget(m_listaDeCondenacoes->count() - 1, w);
    // Shown now, not when the layout gets round to it: the new fields take
    // the focus and the Tab order at once.
    w->show();
    m_linhas.push_back(c);
    AjustarRolagem();
    Nomear(m_linhas.size() - 1);
    OrdenarTabulacao();
    BT_Excluir->setEnabled(true);
    m_atual = i;
    Recalcular();
    if (isVisible() && !EmLote()) {
        lista->layout()->activate();
        // The whole row in view, its bottom on the area's: Qt's own
        // ensureWidgetVisible looks at the edit's cursor, and leaves the
        // row's lower pixels under the edge every other row.
        QScrollBar* barra = m_rolagem->verticalScrollBar();
        const int fundo = w->mapTo(lista, QPoint(0, w->height())).y() + m_listaDeCondenacoes->spacing();
        if (fundo > barra->value() + m_rolagem->viewport()->height())
            barra->setValue(fundo - m_rolagem->viewport()->height());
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
    AjustarRolagem();
    OrdenarTabulacao();
    BT_Excluir->setEnabled(!m_linhas.empty());
    m_atual = std::min(i, NumeroDeCondenacoes() - 1);
    Recalcular();
    if (EmLote()) return;
    if (m_atual >= 0)
        m_linhas[static_cast<std::size_t>(m_atual)].Pena->setFocus(Qt::OtherFocusReason);
    else
        BT_Incluir->setFocus(Qt::OtherFocusReason);
}

// The display's sentence goes into the row being written when its sentence
// is empty, else into the first row without one; a row is added only when
// every row has its sentence.
void TCondenacoes::TrazerDoVisor() {
    if (EhZero(m_visor)) return;
    const int n = NumeroDeCondenacoes();
    auto semPena = [this, n](int i) {
        return i >= 0 && i < n && Vazio(m_linhas[static_cast<std::size_t>(i)].Pena->text());
    };
    int alvo = semPena(m_atual) ? m_atual : -1;
    for (int i = 0; i < n && alvo < 0; ++i)
        if (semPena(i)) alvo = i;
    if (alvo < 0) {
        IncluirCondenacao();
        alvo = NumeroDeCondenacoes() - 1;
    }
    m_atual = alvo;
    const LinhaDaCondenacao& c = m_linhas[static_cast<std::size_t>(alvo)];
    c.Pena->setText(Q(FormatarTempo(m_visor)));
    if (isVisible()) {
        m_rolagem->ensureWidgetVisible(c.Pena);
        c.Progressao->setFocus(Qt::OtherFocusReason);
    }
}

// The height of a row with the space below it.
int TCondenacoes::PassoDaLista() const {
    if (m_linhas.empty()) return 1;
    return std::max(1, m_linhas.front().Linha->sizeHint().height() + m_listaDeCondenacoes->spacing());
}

// The list's content is made a whole number of rows taller than the area
// that shows it, so that its last position too starts on a row.
void TCondenacoes::AjustarRolagem() {
    if (EmLote()) return;
    QWidget* lista = m_rolagem->widget();
    const int passo = PassoDaLista();
    lista->setMinimumHeight(0);
    const int conteudo = m_listaDeCondenacoes->sizeHint().height();
    const int visivel = m_rolagem->viewport()->height();
    const int sobra = conteudo - visivel;
    lista->setMinimumHeight(sobra > 0 ? visivel + (sobra + passo - 1) / passo * passo : 0);
    QScrollBar* barra = m_rolagem->verticalScrollBar();
    barra->setSingleStep(passo);
    barra->setPageStep(std::max(passo, visivel / passo * passo));
}

// A row keeps its number and names while it lives: excluding a row moves
// the texts below it up, not the rows.
void TCondenacoes::Nomear(std::size_t i) {
    {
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
        plat::NomearPeloRotulo(c.Progressao);
        plat::NomearPeloRotulo(c.Livramento);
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

bool TCondenacoes::LinhaVazia(const LinhaDaCondenacao& l) {
    return Vazio(l.Pena->text()) && Vazio(l.Progressao->currentText()) && Vazio(l.Livramento->currentText()) &&
           Vazio(l.Descricao->text());
}

void TCondenacoes::LerCondenacoes(TPlano& plano) {
    m_lidas.clear();
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaDaCondenacao& l = m_linhas[i];
        const int falhas = m_falhas;
        // A row not read whole is kept in the case file as typed.
        auto comoDigitada = [&] {
            GuardarDigitada(TListaDoCaso::Condenacoes, i,
                            {{"pena", l.Pena->text()},
                             {"progressao", l.Progressao->currentText()},
                             {"livramento", l.Livramento->currentText()},
                             {"descricao", l.Descricao->text()}});
        };
        // A new row left empty is not yet written: no error until something
        // that takes every row is asked for (printing, copying).
        if (LinhaVazia(l)) {
            if (m_exigirTodas)
                Falhar(l.Pena, QStringLiteral("Condenação %1").arg(i + 1),
                       "está vazia; escreva a pena ou exclua a condenação");
            comoDigitada();
            continue;
        }
        const QString onde = QStringLiteral("Condenação %1, ").arg(i + 1);
        TCondenacao c;
        // An empty sentence is not yet written: said, not marked.
        if (const auto pena = LerPena(TextoDeTempo(l.Pena->text())))
            c.Pena = pena.valor;
        else
            Falhar(l.Pena, onde + "pena", pena.erro, !Vazio(l.Pena->text()));
        const QString progressao = l.Progressao->currentText();
        if (!Vazio(progressao)) {
            if (const auto f = LerFracaoDoPlano(progressao.toStdString()))
                c.Progressao = f.valor;
            else
                Falhar(l.Progressao, onde + "progressão", f.erro);
        }
        const QString livramento = l.Livramento->currentText();
        if (!Vazio(livramento)) {
            if (const auto f = LerLivramento(livramento.toStdString()))
                c.Livramento = f.valor;
            else
                Falhar(l.Livramento, onde + "livramento", f.erro);
        }
        c.Descricao = l.Descricao->text().toStdString();
        if (m_falhas != falhas) comoDigitada();
        plano.Condenacoes.push_back(std::move(c));
        m_lidas.push_back(i);
    }
}

// The convictions read without a progression or parole fraction, named with
// what is missing: the results that need it have no value, the others show.
QString TCondenacoes::FracoesQueFaltam() const {
    QStringList semProgressao, semLivramento;
    for (std::size_t j = 0; j < m_plano.Condenacoes.size() && j < m_lidas.size(); ++j) {
        const TCondenacao& c = m_plano.Condenacoes[j];
        const QString numero = QString::number(m_lidas[j] + 1);
        if (!c.Progressao) semProgressao << numero;
        if (c.Livramento.Tipo == TTipoDeLivramento::NaoEscolhido) semLivramento << numero;
    }
    auto quais = [](const QStringList& n) {
        if (n.size() == 1) return "A condenação " + n.front();
        return "As condenações " + QStringList(n.mid(0, n.size() - 1)).join(", ") + " e " + n.back();
    };
    QStringList linhas;
    if (!semProgressao.isEmpty())
        linhas << quais(semProgressao) + (semProgressao.size() == 1 ? " não tem" : " não têm") +
                      " fração de progressão: progressão e próxima progressão ficam sem valor.";
    if (!semLivramento.isEmpty())
        linhas << quais(semLivramento) + (semLivramento.size() == 1 ? " não tem" : " não têm") +
                      " fração de livramento: o livramento fica sem valor.";
    return linhas.join(u'\n');
}

// Each conviction's own terms, or "—" beside every row when the plan was
// not computed.
void TCondenacoes::MostrarTermos() {
    const bool porCondenacao = m_resultado.Condenacoes.size() == m_lidas.size();
    std::size_t j = 0;  // the row's conviction in the plan; empty rows have none
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaDaCondenacao& l = m_linhas[i];
        const bool lida = j < m_lidas.size() && m_lidas[j] == i;
        if (!porCondenacao || !lida) {
            for (QLabel* t : l.Termos) t->setText(QString::fromUtf8(TEXTO_SEM_VALOR));
            if (lida) ++j;
            continue;
        }
        const TResultadoDaCondenacao& c = m_resultado.Condenacoes[j++];
        const TTermoDoPlano* termos[4] = {&c.TempoProgressao, &c.TempoLivramento, &c.Remanescente, &c.TempoProxima};
        for (std::size_t k = 0; k < 4; ++k) l.Termos[k]->setText(Q(TextoDoTermo(*termos[k])));
    }
}
