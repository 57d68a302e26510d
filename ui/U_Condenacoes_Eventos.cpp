// The pages of the execution's dated events: remission rows and faults, each
// a row of fields with what it counts beside it; how they are read into the
// plan.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "core/entrada.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/Janelas.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

namespace {

// The rows of a list: scrolled inside their page, the button that adds one
// below them; captions over the columns.
struct Pagina {
    // The page itself, which the callers return for placement elsewhere.
    QWidget* Widget;
    // The layout that holds the rows; it ends with a stretch, so new rows go in at count() - 1 to
    // stay packed above it.
    QVBoxLayout* Linhas;
    // The row under the scroll area where the page's add button, and on the remission page its
    // total, are placed.
    QHBoxLayout* Rodape;
};

// The captions get the same fixed widths as the row widgets below them, so each caption sits over
// its column. A width of 0 leaves that caption unsized, for the column that takes what is left.
Pagina CriarPagina(QWidget* pai, const char* nome, std::initializer_list<std::pair<const char*, int>> colunas) {
    auto* pagina = new QWidget(pai);
    auto* caixa = new QVBoxLayout(pagina);
    caixa->setSpacing(3);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(3);
    cabecalho->setContentsMargins(4, 0, 4, 0);
    for (const auto& [titulo, largura] : colunas) {
        auto* t = new QLabel(titulo, pagina);
        if (largura > 0) t->setFixedWidth(largura);
        cabecalho->addWidget(t);
    }
    cabecalho->addStretch();
    caixa->addLayout(cabecalho);
    // The scroll area takes `nome` as its object name. With NoFocus, tabbing goes through the row
    // fields and never stops on the area itself.
    auto* rolagem = new QScrollArea(pagina);
    rolagem->setObjectName(nome);
    rolagem->setWidgetResizable(true);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setFrameShape(QFrame::StyledPanel);
    // The list has no parent here; setWidget makes the scroll area its owner.
    auto* lista = new QWidget;
    auto* linhas = new QVBoxLayout(lista);
    linhas->setContentsMargins(2, 2, 2, 2);
    linhas->setSpacing(2);
    // This trailing stretch is why every insertion uses count() - 1: a row added after it would
    // sink to the bottom of the list.
    linhas->addStretch();
    rolagem->setWidget(lista);
    // Stretch factor 1 gives the scroll area all spare height, so the captions and footer keep
    // their size.
    caixa->addWidget(rolagem, 1);
    auto* rodape = new QHBoxLayout;
    caixa->addLayout(rodape);
    return {pagina, linhas, rodape};
}

// These widths are shared by the captions and the row widgets, and keep the columns aligned.
constexpr int kLarguraRevogados = 68;
constexpr int kLarguraTipo = 84, kLarguraQuantidade = 52, kLarguraUnidade = 38, kLarguraData = 96, kLarguraNivel = 96,
              kLarguraRegressao = 110;

// The unit of a row's quantity, by its type (an exam has none).
const char* Unidade(TTipoDeRemicao t) {
    // Work and remitted days count days, study counts hours, reading counts works; an exam falls
    // through to the empty string.
    switch (t) {
        case TTipoDeRemicao::Trabalho:
        case TTipoDeRemicao::Remidos:
            return "dias";
        case TTipoDeRemicao::Estudo:
            return "horas";
        case TTipoDeRemicao::Leitura:
            return "obras";
        case TTipoDeRemicao::Exame:
            break;
    }
    return "";
}

// A row's index in this list is cast straight to TTipoDeRemicao when the row is adjusted and read.
// This order must therefore follow the enum.
const QStringList kTipos = {"trabalho", "estudo", "exame", "leitura", "remidos"};
// The index is cast to TNivel; the first entry, "—", is index 0.
const QStringList kNiveis = {"—", "fundamental", "médio", "superior"};
// When the fault is read, index 1 becomes Semiaberto and index 2 becomes Fechado; index 0 leaves
// the regression unset.
const QStringList kRegressoes = {"sem regressão", "ao semiaberto", "ao fechado"};

}  // namespace

QWidget* TCondenacoes::CriarRemicoes() {
    // The quantity caption covers the field, the unit label and the 3-pixel spacing between them:
    // 52 + 38 + 3 = 93.
    const Pagina p = CriarPagina(this, "SB_Remicoes",
                                 {{"tipo", kLarguraTipo},
                                  {"quantidade", kLarguraQuantidade + kLarguraUnidade + 3},
                                  {"data", kLarguraData},
                                  {"nível", kLarguraNivel},
                                  {"remição", 0}});
    // IncluirRemicao adds its rows to this layout.
    m_listaDeRemicoes = p.Linhas;
    BT_IncluirRemicao = Botao(p.Widget, "BT_IncluirRemicao", "incluir remição", [this] { IncluirRemicao(); });
    BT_IncluirRemicao->setAccessibleDescription(
        "Inclui uma linha de remição: trabalho, estudo, exame, leitura ou dias remidos, com a data em que foi "
        "declarada");
    p.Rodape->addWidget(BT_IncluirRemicao);
    p.Rodape->addStretch();
    auto* total = new QLabel(p.Widget);
    total->setObjectName("LB_RemicaoTotal");
    total->setAccessibleName("remição, total");
    p.Rodape->addWidget(total);
    return p.Widget;
}

QWidget* TCondenacoes::CriarFaltas() {
    const Pagina p = CriarPagina(
        this, "SB_Faltas",
        {{"data", kLarguraData}, {"dias revogados", kLarguraRevogados}, {"regressão", kLarguraRegressao}, {"", 0}});
    m_listaDeFaltas = p.Linhas;
    BT_IncluirFalta = Botao(p.Widget, "BT_IncluirFalta", "incluir falta", [this] { IncluirFalta(); });
    BT_IncluirFalta->setAccessibleDescription(
        "Inclui uma falta grave: a data (numa fuga, a da recaptura), os dias remidos que revogou e a regressão");
    p.Rodape->addWidget(BT_IncluirFalta);
    p.Rodape->addStretch();
    return p.Widget;
}

plat::SeletorDeData* TCondenacoes::CriarDataDaLinha(QWidget* pai, const QString& nome, const QString& acessivel) {
    // The row's picker starts at the date in DTP_Inicio.
    auto* s = new plat::SeletorDeData(pai, nome, AnoAbreviado);
    // Where the picker starts; the row counts once the date is written.
    s->DefinirData(DTP_Inicio->date());
    s->setFixedWidth(kLarguraData);
    s->setAccessibleName(acessivel);
    LigarDataDaLinha(s);
    return s;
}

void TCondenacoes::IncluirRemicao() {
    // This is the new row's 1-based position, used in its object and accessible names; with two
    // rows, the new one is "remição 3". Removal takes away the last widget and shifts the values
    // up, so these names keep matching positions.
    const int i = static_cast<int>(m_remicoes.size()) + 1;
    const QString onde = QStringLiteral("remição %1").arg(i);
    auto* w = new QWidget(m_listaDeRemicoes->parentWidget());
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    // Value-initialised, so every pointer is null until it is set below.
    LinhaDaRemicao r{};
    r.Linha = w;
    r.Tipo = new QComboBox(w);
    r.Tipo->setObjectName(QStringLiteral("CB_TipoRemicao%1").arg(i));
    r.Tipo->addItems(kTipos);
    r.Tipo->setFixedWidth(kLarguraTipo);
    r.Tipo->setAccessibleName(onde + ", tipo");
    plat::NomearPeloRotulo(r.Tipo);
    r.Quantidade = CampoNumerico(w, QStringLiteral("ED_QuantidadeRemicao%1").arg(i), 5, kLarguraQuantidade);
    r.Quantidade->setAccessibleName(onde + ", quantidade");
    r.Unidade = new QLabel(w);
    r.Unidade->setFixedWidth(kLarguraUnidade);
    r.Data = CriarDataDaLinha(w, QStringLiteral("DTP_Remicao%1").arg(i), onde + ", data");
    r.Nivel = new QComboBox(w);
    r.Nivel->setObjectName(QStringLiteral("CB_NivelRemicao%1").arg(i));
    r.Nivel->addItems(kNiveis);
    r.Nivel->setFixedWidth(kLarguraNivel);
    r.Nivel->setAccessibleName(onde + ", nível");
    plat::NomearPeloRotulo(r.Nivel);
    r.Dias = new QLabel(w);
    r.Dias->setObjectName(QStringLiteral("LB_DiasRemicao%1").arg(i));
    r.Dias->setAccessibleName(onde + ", dias");
    SelecionavelAoPassar(r.Dias);
    // At click time the button finds its row's current position by the row widget; if the widget
    // is no longer listed, nothing happens.
    r.Excluir = Botao(w, QStringLiteral("BT_ExcluirRemicao%1").arg(i), "excluir", [this, w] {
        for (std::size_t j = 0; j < m_remicoes.size(); ++j)
            if (m_remicoes[j].Linha == w) return ExcluirRemicao(static_cast<int>(j));
    });
    r.Excluir->setAccessibleName("excluir " + onde);
    // The order the widgets are added in is the column order of the captions.
    for (QWidget* c :
         {static_cast<QWidget*>(r.Tipo), static_cast<QWidget*>(r.Quantidade), static_cast<QWidget*>(r.Unidade),
          static_cast<QWidget*>(r.Data), static_cast<QWidget*>(r.Nivel), static_cast<QWidget*>(r.Dias)})
        l->addWidget(c);
    l->addStretch();
    l->addWidget(r.Excluir);
    for (QComboBox* c : {r.Tipo, r.Nivel}) {
        plat::RodaSoComFoco(c);
        // Changing either box re-adjusts that row's fields and then runs Recalcular through
        // plat::Executar; a type change can enable or disable the quantity and the level.
        connect(c, &QComboBox::currentIndexChanged, this, [this, w] {
            for (const LinhaDaRemicao& x : m_remicoes)
                if (x.Linha == w) AjustarRemicao(x);
            plat::Executar([this] { Recalcular(); });
        });
    }
    connect(r.Quantidade, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
    // The row goes in before the list's trailing stretch.
    m_listaDeRemicoes->insertWidget(m_listaDeRemicoes->count() - 1, w);
    w->show();
    AbrirEspaco(w);
    // The row is stored before AjustarRemicao runs. That call sets the unit for the default type,
    // index 0 ("trabalho"), which is "dias".
    m_remicoes.push_back(r);
    AjustarRemicao(r);
    OrdenarTabulacao();
    Recalcular();
    // The page switches and the focus moves only when the window is shown and not in batch mode,
    // so loading many rows does not jump between tabs.
    if (isVisible() && !EmLote()) {
        TAB_Execucao->setCurrentIndex(1);
        r.Tipo->setFocus(Qt::OtherFocusReason);
    }
}

// What a row takes depends on its type: an exam has no quantity, only study
// and exams have a level.
void TCondenacoes::AjustarRemicao(const LinhaDaRemicao& l) {
    // The index stands for the type; see the order of kTipos.
    const auto tipo = static_cast<TTipoDeRemicao>(l.Tipo->currentIndex());
    const bool exame = tipo == TTipoDeRemicao::Exame;
    l.Quantidade->setEnabled(!exame);
    l.Unidade->setText(Unidade(tipo));
    // A disabled quantity gets no description; study, for example, is described as "em horas".
    l.Quantidade->setAccessibleDescription(exame ? QString() : "em " + QString::fromUtf8(Unidade(tipo)));
    l.Nivel->setEnabled(tipo == TTipoDeRemicao::Estudo || exame);
    l.Nivel->setAccessibleDescription(
        tipo == TTipoDeRemicao::Estudo ? "O nível que o curso concluiu, se concluiu: um terço a mais (art. 126, § 5º)"
        : exame                        ? "O nível em que foi aprovado no ENCCEJA ou no ENEM: fundamental ou médio"
                                       : "Só o estudo e o exame têm nível");
}

// Row widgets never move: values shift up one place and the last widget goes, so widget names and
// positions stay matched.
void TCondenacoes::ExcluirRemicao(int indice) {
    // An index out of range is ignored.
    if (indice < 0 || indice >= static_cast<int>(m_remicoes.size())) return;
    // As with the periods: the rows below move up, the last row goes.
    for (std::size_t j = static_cast<std::size_t>(indice); j + 1 < m_remicoes.size(); ++j) {
        const LinhaDaRemicao &a = m_remicoes[j], &b = m_remicoes[j + 1];
        a.Tipo->setCurrentIndex(b.Tipo->currentIndex());
        a.Quantidade->setText(b.Quantidade->text());
        a.Data->DefinirData(b.Data->date());
        // The "written" flag is copied with the date. A picker always holds a date, so without the
        // flag an unwritten date would look written after the shift.
        a.Data->setProperty(kDigitada, b.Data->property(kDigitada));
        a.Nivel->setCurrentIndex(b.Nivel->currentIndex());
    }
    QWidget* fora = m_remicoes.back().Linha;
    m_remicoes.pop_back();
    TirarUltimaLinha(fora, BT_IncluirRemicao, false);
}

void TCondenacoes::IncluirFalta() {
    // This is numbered the same way as the remission rows: 1-based, taken from the current count.
    const int i = static_cast<int>(m_faltas.size()) + 1;
    const QString onde = QStringLiteral("falta grave %1").arg(i);
    auto* w = new QWidget(m_listaDeFaltas->parentWidget());
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    LinhaDaFalta f{};
    f.Linha = w;
    f.Data = CriarDataDaLinha(w, QStringLiteral("DTP_Falta%1").arg(i), onde + ", data");
    f.Data->setAccessibleDescription("Numa fuga, a data da recaptura");
    f.Revogados = CampoNumerico(w, QStringLiteral("ED_RevogadosFalta%1").arg(i), 5, kLarguraRevogados);
    f.Revogados->setAccessibleName(onde + ", dias revogados");
    f.Revogados->setAccessibleDescription("Em branco, nenhum; até um terço dos dias remidos antes dela (art. 127)");
    f.Regressao = new QComboBox(w);
    f.Regressao->setObjectName(QStringLiteral("CB_RegressaoFalta%1").arg(i));
    f.Regressao->addItems(kRegressoes);
    f.Regressao->setFixedWidth(kLarguraRegressao);
    f.Regressao->setAccessibleName(onde + ", regressão");
    plat::NomearPeloRotulo(f.Regressao);
    f.Situacao = new QLabel(w);
    f.Situacao->setObjectName(QStringLiteral("LB_SituacaoFalta%1").arg(i));
    f.Situacao->setAccessibleName(onde + ", situação");
    f.Excluir = Botao(w, QStringLiteral("BT_ExcluirFalta%1").arg(i), "excluir", [this, w] {
        for (std::size_t j = 0; j < m_faltas.size(); ++j)
            if (m_faltas[j].Linha == w) return ExcluirFalta(static_cast<int>(j));
    });
    f.Excluir->setAccessibleName("excluir " + onde);
    for (QWidget* c : {static_cast<QWidget*>(f.Data), static_cast<QWidget*>(f.Revogados),
                       static_cast<QWidget*>(f.Regressao), static_cast<QWidget*>(f.Situacao)})
        l->addWidget(c);
    l->addStretch();
    l->addWidget(f.Excluir);
    plat::RodaSoComFoco(f.Regressao);
    // Any change to the regression or to the revoked days triggers a recalculation.
    connect(f.Regressao, &QComboBox::currentIndexChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
    connect(f.Revogados, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
    m_listaDeFaltas->insertWidget(m_listaDeFaltas->count() - 1, w);
    w->show();
    AbrirEspaco(w);
    m_faltas.push_back(f);
    OrdenarTabulacao();
    Recalcular();
    if (isVisible() && !EmLote()) {
        // Index 2 is the faults page, just as index 1 is the remission page.
        TAB_Execucao->setCurrentIndex(2);
        f.Data->setFocus(Qt::OtherFocusReason);
    }
}

void TCondenacoes::ExcluirFalta(int indice) {
    if (indice < 0 || indice >= static_cast<int>(m_faltas.size())) return;
    // This shift works like ExcluirRemicao's, and also carries the "written" flag of the date.
    for (std::size_t j = static_cast<std::size_t>(indice); j + 1 < m_faltas.size(); ++j) {
        const LinhaDaFalta &a = m_faltas[j], &b = m_faltas[j + 1];
        a.Data->DefinirData(b.Data->date());
        a.Data->setProperty(kDigitada, b.Data->property(kDigitada));
        a.Revogados->setText(b.Revogados->text());
        a.Regressao->setCurrentIndex(b.Regressao->currentIndex());
    }
    QWidget* fora = m_faltas.back().Linha;
    m_faltas.pop_back();
    TirarUltimaLinha(fora, BT_IncluirFalta, false);
}

// A row counts once its date is written (and its quantity, but for an
// exam); until then it says what it lacks. When the case is handed over
// (saved, copied, printed) a row left half-written is an error instead.
void TCondenacoes::LerRemicoes(TPlano& plano) {
    // Each index of a row that entered the plan is appended here in plan order. If rows 0 and 2
    // are complete, the plan holds two remissions and this list holds {0, 2}.
    m_remicoesLidas.clear();
    for (std::size_t i = 0; i < m_remicoes.size(); ++i) {
        const LinhaDaRemicao& l = m_remicoes[i];
        const QString onde = QStringLiteral("Remição %1").arg(i + 1);
        TRemicao x;
        x.Tipo = static_cast<TTipoDeRemicao>(l.Tipo->currentIndex());
        QString falta;
        // An exam takes no quantity, so only its date can be missing.
        if (x.Tipo != TTipoDeRemicao::Exame) {
            // A blank quantity is marked as an error only when every row is required; otherwise
            // the row just does not count yet.
            if (Vazio(l.Quantidade->text())) {
                falta = "escreva a quantidade";
                if (m_exigirTodas) Falhar(l.Quantidade, onde, falta.toStdString());
            } else if (const auto q = LerQuantidade(l.Quantidade->text().toStdString(), x.Tipo)) {
                x.Quantidade = q.valor;
            } else {
                Falhar(l.Quantidade, onde, q.erro);
                falta = Q(q.erro);
            }
        }
        // A missing date sets the reason only when none is set yet, so the quantity's message is
        // shown first.
        if (!DataDigitada(l.Data)) {
            if (falta.isEmpty()) falta = "escreva a data";
            if (m_exigirTodas) Falhar(l.Data, onde, "escreva a data em que foi declarada");
        }
        // A disabled level is not read, so x.Nivel keeps its default.
        if (l.Nivel->isEnabled()) x.Nivel = static_cast<TNivel>(l.Nivel->currentIndex());
        // An exam without the level it certified counts nothing (the core
        // says so): the file keeps it as typed, as a row it cannot read.
        const bool exameSemNivel =
            x.Tipo == TTipoDeRemicao::Exame && x.Nivel != TNivel::Fundamental && x.Nivel != TNivel::Medio;
        // The row is kept as typed when it is incomplete or is an exam without a valid level;
        // disabled fields are stored as empty text.
        if (!falta.isEmpty() || exameSemNivel)
            GuardarDigitada(TListaDoCaso::Remicoes, i,
                            {{"tipo", Q(PalavraDoTipoDeRemicao(x.Tipo))},
                             {"quantidade", l.Quantidade->isEnabled() ? l.Quantidade->text() : QString()},
                             {"data", TextoDigitado(l.Data)},
                             {"nivel", l.Nivel->isEnabled() ? Q(PalavraDoNivel(x.Nivel)) : QString()}});
        // An incomplete row shows its reason in its days label and stays out of the plan. An exam
        // without a level still goes in.
        if (!falta.isEmpty()) {
            l.Dias->setText("não conta: " + falta);
            continue;
        }
        // The date is taken only once the row is complete.
        x.Data = l.Data->Data();
        plano.Remicoes.push_back(x);
        m_remicoesLidas.push_back(i);
    }
}

void TCondenacoes::LerFaltas(TPlano& plano) {
    m_faltasLidas.clear();
    for (std::size_t i = 0; i < m_faltas.size(); ++i) {
        const LinhaDaFalta& l = m_faltas[i];
        const QString onde = QStringLiteral("Falta grave %1").arg(i + 1);
        TFalta f;
        bool conta = true;
        // The regression stays unset at index 0, which is why the stored text checks it before
        // dereferencing it.
        if (l.Regressao->currentIndex() == 1) f.Regressao = TRegime::Semiaberto;
        if (l.Regressao->currentIndex() == 2) f.Regressao = TRegime::Fechado;
        // Captured by reference, so the stored text reflects the regression already set.
        const auto comoDigitada = [&] {
            GuardarDigitada(TListaDoCaso::Faltas, i,
                            {{"data", TextoDigitado(l.Data)},
                             {"revogados", l.Revogados->text()},
                             {"regressao", f.Regressao ? Q(NomeDoRegime(*f.Regressao)) : QString()}});
        };
        // Blank revoked days mean none; this is not an error even when every row is required.
        if (!Vazio(l.Revogados->text())) {
            if (const auto r = LerRevogados(l.Revogados->text().toStdString())) {
                f.Revogados = r.valor;
            } else {
                Falhar(l.Revogados, onde, r.erro);
                conta = false;
            }
        }
        // The fault is kept as typed when its date is missing or its revoked days cannot be read.
        if (!DataDigitada(l.Data) || !conta) comoDigitada();
        // Only a missing date is reported in the status label; unreadable revoked days were
        // already marked through Falhar.
        if (!DataDigitada(l.Data)) {
            l.Situacao->setText("não conta: escreva a data");
            if (m_exigirTodas) Falhar(l.Data, onde, "escreva a data da falta");
            continue;
        }
        // A fault with a written date but unreadable revoked days is left out of the plan, and
        // nothing is written to its status label.
        if (!conta) continue;
        f.Data = l.Data->Data();
        plano.Faltas.push_back(f);
        m_faltasLidas.push_back(i);
    }
}
