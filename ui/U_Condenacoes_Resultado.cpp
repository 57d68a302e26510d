// The window's results: the plan's twelve lines (and the end by the limit of
// art. 75), every progression of the chain, what each remission row and
// fault counts, shown on every change; and what leaves the window with them
// (copied as text, printed).

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/entrada.h"
#include "plataforma/Janelas.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

namespace {

// Why parole falls where it does: the fault, the limit, or both.
const QString kNotaDaFalta =
    QStringLiteral("um ano depois da última falta grave anterior (Código Penal, art. 83, III, b)");
const QString kNotaDoLimite = QStringLiteral("depois do limite do art. 75");

// A line that comes and goes keeps its room while hidden, as many lines of
// text as it usually says: nothing around it moves.
void GuardarLugar(QWidget* w, int linhas = 0) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    if (linhas > 0) w->setMinimumHeight(QFontMetrics(w->font()).lineSpacing() * linhas);
}

}  // namespace

QWidget* TCondenacoes::CriarResultado() {
    const QFont negrito = plat::Fonte("MS Sans Serif", 11, true);
    auto* resultado = new QGroupBox("Resultado", this);
    auto* gradeR = new QGridLayout(resultado);
    gradeR->setVerticalSpacing(3);
    gradeR->setColumnStretch(1, 1);
    int r = 0, g = 0;  // the result, and the row of the grid it is on
    auto nota = [&](const char* nome) {
        auto* n = new QLabel(resultado);
        n->setObjectName(nome);
        n->setWordWrap(true);
        n->hide();
        gradeR->addWidget(n, g++, 0, 1, 2);
        return n;
    };
    for (const TLinhaDoResultado& l : LinhasDoResultado(TResultadoDoPlano{})) {
        auto* rotuloR = new QLabel(l.Rotulo, resultado);
        auto* valor = new QLabel(Q(l.Valor), resultado);
        valor->setObjectName(QStringLiteral("LB_Resultado%1").arg(r));
        valor->setFont(negrito);
        valor->setAccessibleName(l.Rotulo);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The longest value a result may take shows whole at the window's
        // smallest size.
        valor->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(QString::fromUtf8(TEXTO_FORA_DO_CALENDARIO)));
        // The groups of the results, as the page shows them.
        const bool separa = r == 1 || r == 4 || r == 8 || r == 11;
        gradeR->addWidget(rotuloR, g, 0);
        gradeR->addWidget(valor, g, 1);
        if (separa) {
            gradeR->setRowMinimumHeight(g, 24);
            gradeR->setAlignment(rotuloR, Qt::AlignBottom);
            gradeR->setAlignment(valor, Qt::AlignBottom);
        }
        Resultados.push_back(valor);
        ++r;
        ++g;
        // Why parole falls where it does, below its date.
        if (r == 11) {
            LB_NotaLivramento = nota("LB_NotaLivramento");
            LB_NotaLivramento->setAccessibleName("Data do livramento, observação");
        }
    }
    // The end by the limit of art. 75, beside the end of the whole sentence
    // when the total passes the chosen limit.
    {
        TResultadoDoPlano comLimite;
        comLimite.LimiteAplicado = true;
        const TLinhaDoResultado l = LinhasDoResultado(comLimite).back();
        auto* rotuloR = new QLabel(l.Rotulo, resultado);
        rotuloR->setObjectName("LB_RotuloTerminoLimite");
        LB_TerminoLimite = new QLabel(resultado);
        LB_TerminoLimite->setObjectName("LB_TerminoLimite");
        LB_TerminoLimite->setFont(negrito);
        LB_TerminoLimite->setAccessibleName(l.Rotulo);
        LB_TerminoLimite->setTextInteractionFlags(Qt::TextSelectableByMouse);
        gradeR->addWidget(rotuloR, g, 0);
        gradeR->addWidget(LB_TerminoLimite, g++, 1);
        rotuloR->hide();
        LB_TerminoLimite->hide();
        GuardarLugar(rotuloR);
        GuardarLugar(LB_TerminoLimite, 1);
    }
    GuardarLugar(LB_NotaLivramento, 2);
    GuardarLugar(LB_Limite, 2);
    gradeR->setRowStretch(g, 1);
    return resultado;
}

void TCondenacoes::MostrarResultado() {
    const std::vector<TLinhaDoResultado> linhas = LinhasDoResultado(m_resultado);
    // A screen reader hears each result as its label (the name) and its
    // value (the description), and hears the value change.
    for (std::size_t i = 0; i < linhas.size() && i < Resultados.size(); ++i) {
        Resultados[i]->setText(Q(linhas[i].Valor));
        Resultados[i]->setAccessibleDescription(Q(linhas[i].Valor));
    }
    MostrarTermos();
    MostrarProgressoes();
    MostrarEventos();
    // The end by the limit, and why parole moved, only when they apply.
    const bool limite = m_valido && m_resultado.LimiteAplicado;
    LB_TerminoLimite->setText(limite ? Q(TextoDaData(m_resultado.Termino)) : QString());
    LB_TerminoLimite->setAccessibleDescription(LB_TerminoLimite->text());
    LB_TerminoLimite->setVisible(limite);
    if (auto* rotulo = findChild<QLabel*>("LB_RotuloTerminoLimite")) rotulo->setVisible(limite);
    QStringList nota;
    if (m_valido && m_resultado.LivramentoAdiado) nota << kNotaDaFalta;
    if (m_valido && m_resultado.LivramentoAposLimite) nota << kNotaDoLimite;
    LB_NotaLivramento->setText(nota.join("; "));
    LB_NotaLivramento->setAccessibleDescription(LB_NotaLivramento->text());
    LB_NotaLivramento->setVisible(!nota.isEmpty());
    // The limit is never chosen for the person: its line asks for it.
    const bool pedeLimite = m_valido && m_resultado.LimiteNaoEscolhido;
    LB_Limite->setText(pedeLimite ? QString::fromUtf8(TEXTO_ESCOLHA_O_LIMITE) : QString());
    LB_Limite->setVisible(pedeLimite);
    CB_Limite->setAccessibleDescription(LB_Limite->text());
    // The defaults of the next progression, where the person may type others.
    // The defaults the plan took, not merely the progression's: the start
    // date when it was met already, the time served when that is larger.
    ED_DataBase->setPlaceholderText(m_valido ? Q(TextoDaData(m_resultado.DataBaseProxima)) : QString());
    ED_Cumprida->setPlaceholderText(m_valido ? Q(TextoDoTermo(m_resultado.CumpridaNaDataBase)) : QString());
    // What is wrong, in red; else what the results lack, in the text's colour.
    // The limit's question is told there too: its line may be on a page
    // not shown.
    QString aviso = m_aviso.isEmpty() && m_valido ? FracoesQueFaltam() : m_aviso;
    const bool vermelho = !m_aviso.isEmpty() || (aviso.isEmpty() && pedeLimite);
    if (aviso.isEmpty() && pedeLimite) aviso = QString::fromUtf8(TEXTO_ESCOLHA_O_LIMITE);
    if (!m_feito.isEmpty()) aviso = aviso.isEmpty() ? m_feito : aviso + u'\n' + m_feito;
    QPalette p = LB_Aviso->palette();
    p.setColor(QPalette::WindowText, vermelho ? kTextoDoAviso : palette().color(QPalette::WindowText));
    LB_Aviso->setPalette(p);
    LB_Aviso->setText(aviso);
    // Heard when it changes, as the results are.
    LB_Aviso->setAccessibleDescription(aviso);
    LB_Limite->setAccessibleDescription(LB_Limite->text());
    BT_Copiar->setEnabled(m_valido);
    BT_SalvarPdf->setEnabled(m_valido);
    AtualizarTitulo();
    BT_Imprimir->setEnabled(m_valido && Imprimir != nullptr);
}

QString TCondenacoes::Aviso() const {
    return m_aviso;
}

// ---------------------------------------------------------------------------
// Copy and print

void TCondenacoes::Copiar() {
    if (!ProntoParaEntregar()) return;
    QApplication::clipboard()->setText(
        Q(TextoDoPlano(m_plano, m_resultado, ED_Nome->text().toStdString(), ED_Processo->text().toStdString())));
}

void TCondenacoes::BT_ImprimirClick() {
    if (!Imprimir || !ProntoParaEntregar()) return;
    Imprimir(DadosParaImprimir());
}

// ---------------------------------------------------------------------------
// The chain and the rows' own results

namespace {

constexpr const char* kColunasDaCadeia[] = {"progressão ao",         "data-base", "por que a data-base",
                                            "cumprida na data-base", "requisito", "data"};

}  // namespace

QWidget* TCondenacoes::CriarProgressoes() {
    TB_Progressoes = new QTableWidget(0, 6, this);
    TB_Progressoes->setObjectName("TB_Progressoes");
    TB_Progressoes->setAccessibleName("Progressões");
    TB_Progressoes->setAccessibleDescription(
        "Cada progressão da cadeia: o regime a que leva, a data-base e por que ela é essa, a pena cumprida na "
        "data-base, o requisito e a data");
    QStringList titulos;
    for (const char* t : kColunasDaCadeia) titulos << t;
    TB_Progressoes->setHorizontalHeaderLabels(titulos);
    TB_Progressoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TB_Progressoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    TB_Progressoes->setWordWrap(false);
    TB_Progressoes->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* cabecalho = TB_Progressoes->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(2, QHeaderView::Stretch);
    cabecalho->setMinimumSectionSize(60);
    return TB_Progressoes;
}

void TCondenacoes::MostrarProgressoes() {
    const auto& cadeia = m_resultado.Cadeia;
    TB_Progressoes->setRowCount(static_cast<int>(cadeia.size()));
    for (std::size_t i = 0; i < cadeia.size(); ++i) {
        const TProgressaoDaCadeia& c = cadeia[i];
        const QString valores[6] = {Q(NomeDoRegime(c.Regime)),
                                    Q(TextoDaData(c.DataBase)),
                                    Q(TextoDoMotivo(c)),
                                    Q(TextoDoTermo(c.CumpridaNaBase)),
                                    Q(TextoDoTermo(c.Requisito)),
                                    Q(TextoDaData(c.Data)) + (c.AposLimite ? " (depois do limite do art. 75)" : "")};
        for (int k = 0; k < 6; ++k) {
            auto* item = new QTableWidgetItem(valores[k]);
            item->setToolTip(valores[k]);
            TB_Progressoes->setItem(static_cast<int>(i), k, item);
        }
    }
    TAB_Lista->setTabText(
        1, cadeia.empty() ? QStringLiteral("Progressões") : QStringLiteral("Progressões (%1)").arg(cadeia.size()));
}

// Beside each row, what it counts in the plan computed, or why it does not
// count yet (said when it was read).
void TCondenacoes::MostrarEventos() {
    for (std::size_t k = 0; k < m_remicoesLidas.size(); ++k) {
        QLabel* dias = m_remicoes[m_remicoesLidas[k]].Dias;
        QString t = QString::fromUtf8(TEXTO_SEM_VALOR);
        if (m_valido && k < m_resultado.Remicoes.size() && k < m_plano.Remicoes.size()) {
            // The end of the row's own text: "= 26 dias (20 + 6 de um terço)".
            const QString linha = Q(TextoDaRemicao(m_plano.Remicoes[k], m_resultado.Remicoes[k]));
            t = linha.mid(linha.lastIndexOf(" = ") + 1);
        }
        dias->setText(t);
    }
    for (const LinhaDaRemicao& l : m_remicoes) l.Dias->setAccessibleDescription(l.Dias->text());
    if (auto* total = findChild<QLabel*>("LB_RemicaoTotal")) {
        total->setText(m_valido && !m_plano.Remicoes.empty() ? "total: " + Q(TextoDeDias(m_resultado.RemicaoTotal))
                                                             : QString());
        total->setAccessibleDescription(total->text());
    }
    for (std::size_t k = 0; k < m_faltasLidas.size(); ++k) {
        QLabel* situacao = m_faltas[m_faltasLidas[k]].Situacao;
        QString t = QString::fromUtf8(TEXTO_SEM_VALOR);
        if (m_valido && k < m_resultado.Faltas.size()) {
            const TFaltaCalculada& f = m_resultado.Faltas[k];
            t = QStringLiteral("no %1; revogáveis até %2")
                    .arg(Q(NomeDoRegime(f.RegimeNaData)), Q(TextoDeDias(f.DisponivelParaRevogar)));
        }
        situacao->setText(t);
    }
    // What a row says may be wider than the row was when it was added: its
    // list widens with it, so that its button stays in view.
    for (const LinhaDaRemicao& l : m_remicoes) AbrirEspaco(l.Linha);
    for (const LinhaDaFalta& l : m_faltas) AbrirEspaco(l.Linha);
    for (const LinhaDaFalta& l : m_faltas) l.Situacao->setAccessibleDescription(l.Situacao->text());
}
