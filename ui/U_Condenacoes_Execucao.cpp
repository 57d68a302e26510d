// The window's execution data: the start, detração and interrupção (a total
// typed and periods between dates), remitted days, the order of deduction,
// and the data-base and time served of the next progression; how they are
// read into the plan. The remission rows and the faults, on the pages
// beside it, are in U_Condenacoes_Eventos.cpp.

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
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

// Beside a period that does not count yet, why.
const QString kSemAsDatas = QStringLiteral("não conta: escreva as duas datas");
const QString kInvertido = QStringLiteral("não conta: termina antes de começar");
const QString kTextoDaDataBaseCalculada = QStringLiteral(
    "com falta grave, a data-base e a pena cumprida nela são calculadas: o que estiver escrito nelas fica no caso, "
    "mas não conta");

}  // namespace

namespace {

// A field's label in the grid's first column, its accessible name the same.
QLabel* Rotular(QGridLayout* grade, int linha, const QString& texto, QWidget* campo) {
    auto* r = new QLabel(texto, grade->parentWidget());
    r->setBuddy(campo);
    campo->setAccessibleName(texto);
    grade->addWidget(r, linha, 0);
    return r;
}

// A field with its unit ("dias") after it.
void ComUnidade(QHBoxLayout* l, QWidget* campo, const QString& texto) {
    l->addWidget(campo);
    l->addWidget(new QLabel(texto, campo->parentWidget()));
}

}  // namespace

QWidget* TCondenacoes::CriarExecucao() {
    // Three pages: the data of the plan as it always was, the remission rows
    // and the faults; each list grows with its rows without growing the
    // window.
    TAB_Execucao = new QTabWidget(this);
    TAB_Execucao->setObjectName("TAB_Execucao");
    TAB_Execucao->setFocusProxy(nullptr);
    TAB_Execucao->setFocusPolicy(Qt::NoFocus);
    // The first page scrolls too: on a small screen the window keeps its
    // buttons in view, and the page shows what it can.
    auto* rolagem = new QScrollArea(TAB_Execucao);
    rolagem->setObjectName("SB_Execucao");
    rolagem->setWidgetResizable(true);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* execucao = new QWidget;
    rolagem->setWidget(execucao);
    // Tab into a field out of view scrolls to it.
    connect(qApp, &QApplication::focusChanged, rolagem, [rolagem, execucao](QWidget*, QWidget* agora) {
        if (agora && execucao->isAncestorOf(agora)) rolagem->ensureWidgetVisible(agora, 4, 4);
    });
    TAB_Execucao->addTab(rolagem, "Execução");
    TAB_Execucao->addTab(CriarRemicoes(), "Remição");
    TAB_Execucao->addTab(CriarFaltas(), "Faltas graves");
    auto* grade = new QGridLayout(execucao);
    grade->setVerticalSpacing(3);
    grade->setColumnStretch(2, 1);
    int linha = 0;

    DTP_Inicio = new plat::SeletorDeData(execucao, "DTP_Inicio", AnoAbreviado);
    DTP_Inicio->DefinirData(m_hoje);
    DTP_Inicio->setFixedWidth(96);
    DTP_Inicio->AoMudar.Ligar([this] { Recalcular(); });
    DTP_Inicio->AoAvisar.Ligar([this] { Recalcular(); });
    Rotular(grade, linha, "início", DTP_Inicio);
    grade->addWidget(DTP_Inicio, linha++, 1);
    CriarRegimeELimite(grade, linha);
    CriarDetracaoEInterrupcao(grade, linha);
    CriarDescontoEDataBase(grade, linha);
    grade->setRowStretch(linha, 1);

    for (QLineEdit* e :
         {ED_Detracao, ED_Remidos, ED_DataBase, ED_Cumprida, ED_Interrupcao[0], ED_Interrupcao[1], ED_Interrupcao[2]})
        connect(e, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });

    m_colunaDosDados = execucao;
    return TAB_Execucao;
}

// The regime the sentence starts in and the limit of art. 75: the person's
// choices, read as chosen; the limit has no default, and the line below it
// asks for it when the total passes 30 years.
void TCondenacoes::CriarRegimeELimite(QGridLayout* grade, int& linha) {
    QWidget* execucao = grade->parentWidget();
    CB_Regime = new QComboBox(execucao);
    CB_Regime->setObjectName("CB_Regime");
    for (TRegime r : {TRegime::Fechado, TRegime::Semiaberto, TRegime::Aberto}) CB_Regime->addItem(Q(NomeDoRegime(r)));
    CB_Regime->setAccessibleDescription("O regime em que a pena começa: fechado, semiaberto ou aberto");
    Rotular(grade, linha, "regime inicial", CB_Regime);
    CB_Limite = new QComboBox(execucao);
    CB_Limite->setObjectName("CB_Limite");
    CB_Limite->addItems({"não escolhido", "30 anos", "40 anos", "nenhum"});
    {
        auto* l = new QHBoxLayout;
        l->addWidget(CB_Regime);
        l->addSpacing(12);
        auto* r = new QLabel("limite do art. 75", execucao);
        r->setBuddy(CB_Limite);
        CB_Limite->setAccessibleName(r->text());
        l->addWidget(r);
        // The grid's columns set no room between a caption and its field.
        l->addSpacing(6);
        l->addWidget(CB_Limite);
        l->addStretch();
        grade->addLayout(l, linha++, 1, 1, 2);
    }
    LB_Limite = new QLabel(execucao);
    LB_Limite->setObjectName("LB_Limite");
    LB_Limite->setWordWrap(true);
    LB_Limite->setAccessibleName("limite do art. 75, aviso");
    {
        QPalette p = LB_Limite->palette();
        p.setColor(QPalette::WindowText, kTextoDoAviso);
        LB_Limite->setPalette(p);
    }
    LB_Limite->hide();
    grade->addWidget(LB_Limite, linha++, 0, 1, 3);
    for (QComboBox* c : {CB_Regime, CB_Limite}) {
        plat::RodaSoComFoco(c);
        connect(c, &QComboBox::currentIndexChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });
    }
}

// Detração and interrupção: a total typed, and periods between dates added
// to it.
void TCondenacoes::CriarDetracaoEInterrupcao(QGridLayout* grade, int& linha) {
    QWidget* execucao = grade->parentWidget();
    for (int k = 0; k < 2; ++k) {
        const Lista qual = static_cast<Lista>(k);
        auto* total = new QHBoxLayout;
        total->setSpacing(3);
        if (qual == Lista::Detracao) {
            ED_Detracao = CampoNumerico(execucao, "ED_Detracao", 5, 52);
            Rotular(grade, linha, "detração", ED_Detracao);
            ComUnidade(total, ED_Detracao, "dias");
        } else {
            const char* partes[3] = {"anos", "meses", "dias"};
            const int digitos[3] = {3, 2, 2};
            for (int i = 0; i < 3; ++i) {
                auto* e = CampoNumerico(execucao, QStringLiteral("ED_Interrupcao%1").arg(i), digitos[i], 34);
                e->setAccessibleName(QStringLiteral("interrupção, %1").arg(partes[i]));
                ED_Interrupcao[static_cast<std::size_t>(i)] = e;
                ComUnidade(total, e, partes[i]);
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
}

// The remitted days, the order of deduction, and the next progression's
// data-base and time served.
void TCondenacoes::CriarDescontoEDataBase(QGridLayout* grade, int& linha) {
    QWidget* execucao = grade->parentWidget();
    ED_Remidos = CampoNumerico(execucao, "ED_Remidos", 4, 52);
    Rotular(grade, linha, "remidos", ED_Remidos);
    {
        auto* l = new QHBoxLayout;
        ComUnidade(l, ED_Remidos, "dias");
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
    ED_DataBase->setAccessibleDescription(
        "O dia de onde se conta a próxima progressão; em branco, o dia seguinte ao da progressão (ou o início, se "
        "a progressão já estava cumprida); com falta grave, calculado, e o que estiver escrito não conta");
    Rotular(grade, linha, "data-base", ED_DataBase);
    grade->addWidget(ED_DataBase, linha++, 1);
    ED_Cumprida = new QLineEdit(execucao);
    ED_Cumprida->setObjectName("ED_Cumprida");
    ED_Cumprida->setFixedWidth(120);
    ED_Cumprida->setAccessibleDescription(
        "A pena já cumprida na data-base, que se desconta para contar a próxima progressão; em branco, o requisito "
        "da progressão (ou a detração com os remidos, se maiores); com falta grave, calculada, e o que estiver "
        "escrito não conta");
    Rotular(grade, linha, "pena cumprida na data-base", ED_Cumprida);
    grade->addWidget(ED_Cumprida, linha++, 1);
    // With a fault the core counts the next progression from the fault: the
    // two fields are shut, what was typed in them kept in the case, and
    // this line says why. Its room is kept when it is hidden, so that
    // nothing below or beside it moves when a fault comes or goes.
    LB_DataBaseCalculada = new QLabel(kTextoDaDataBaseCalculada, execucao);
    LB_DataBaseCalculada->setObjectName("LB_DataBaseCalculada");
    LB_DataBaseCalculada->setWordWrap(true);
    LB_DataBaseCalculada->setAccessibleName("data-base, aviso");
    LB_DataBaseCalculada->setAccessibleDescription(kTextoDaDataBaseCalculada);
    {
        QSizePolicy politica = LB_DataBaseCalculada->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        LB_DataBaseCalculada->setSizePolicy(politica);
    }
    LB_DataBaseCalculada->hide();
    grade->addWidget(LB_DataBaseCalculada, linha++, 0, 1, 3);
    connect(ED_Cumprida, &QLineEdit::editingFinished, this, [this] { Normalizar(ED_Cumprida); });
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
    p.Inicio = new plat::SeletorDeData(w, QStringLiteral("%1%2_Inicio").arg(prefixo).arg(i + 1), AnoAbreviado);
    p.Fim = new plat::SeletorDeData(w, QStringLiteral("%1%2_Fim").arg(prefixo).arg(i + 1), AnoAbreviado);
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
        LigarDataDaLinha(s);
    }
    p.Duracao = new QLabel(w);
    p.Duracao->setObjectName(QStringLiteral("LB_Duracao%1%2").arg(prefixo.mid(4)).arg(i + 1));
    // Room for the longest it says, so that the row never changes width.
    {
        const QFontMetrics fm(font());
        int largura = 0;
        for (const QString& t : {QStringLiteral("99 a, 11 m, 30 d"), kSemAsDatas, kInvertido})
            largura = std::max(largura, fm.horizontalAdvance(t));
        p.Duracao->setMinimumWidth(largura + 4);
    }
    p.Excluir = Botao(w, QStringLiteral("BT_Excluir%1%2").arg(prefixo.mid(4)).arg(i + 1), "excluir", [this, qual, w] {
        const auto& ps = m_periodos[static_cast<std::size_t>(qual)];
        for (std::size_t j = 0; j < ps.size(); ++j)
            if (ps[j].Linha == w) return ExcluirPeriodo(qual, static_cast<int>(j));
    });
    p.Excluir->setAccessibleName("excluir " + onde);
    l->addWidget(p.Duracao);
    l->addWidget(p.Excluir);
    l->addStretch();
    m_listaDePeriodos[k]->addWidget(w);
    w->show();
    AbrirEspaco(w);
    lista.push_back(p);
    OrdenarTabulacao();
    Recalcular();
    if (isVisible() && !EmLote()) p.Inicio->setFocus(Qt::OtherFocusReason);
}

void TCondenacoes::ExcluirPeriodo(Lista qual, int indice) {
    auto& lista = m_periodos[static_cast<std::size_t>(qual)];
    if (indice < 0 || indice >= static_cast<int>(lista.size())) return;
    // As with the convictions: the periods below move up, the last row goes.
    for (std::size_t j = static_cast<std::size_t>(indice); j + 1 < lista.size(); ++j) {
        for (auto campo : {&LinhaDoPeriodo::Inicio, &LinhaDoPeriodo::Fim}) {
            plat::SeletorDeData* a = lista[j].*campo;
            const plat::SeletorDeData* b = lista[j + 1].*campo;
            a->DefinirData(b->date());
            a->setProperty(kDigitada, b->property(kDigitada));
        }
    }
    QWidget* fora = lista.back().Linha;
    lista.pop_back();
    TirarUltimaLinha(fora, BT_IncluirPeriodo[static_cast<std::size_t>(qual)], !isVisible());
}

void TCondenacoes::TirarUltimaLinha(QWidget* linha, QWidget* incluir, bool focarIncluir) {
    // The focus inside the row that goes would be lost with it: it moves to
    // the list's own button.
    const bool tinhaFoco = linha->isAncestorOf(QApplication::focusWidget());
    linha->hide();
    linha->setParent(nullptr);
    linha->deleteLater();
    OrdenarTabulacao();
    Recalcular();
    if (tinhaFoco || (focarIncluir && !EmLote())) incluir->setFocus(Qt::OtherFocusReason);
}

// The scroll area that holds a row is made wide enough to show it whole
// beside its scroll bar: a row's button never hides past the right edge.
void TCondenacoes::AbrirEspaco(QWidget* linha) {
    QScrollArea* area = nullptr;
    for (QWidget* w = linha->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
    if (!area) return;
    QWidget* conteudo = area->widget();
    const int margens = conteudo->layout() ? conteudo->layout()->contentsMargins().left() +
                                                 conteudo->layout()->contentsMargins().right()
                                           : 0;
    int largura = linha->minimumSizeHint().width() + margens;
    for (QWidget* w = linha->parentWidget(); w != conteudo; w = w->parentWidget())
        largura += w->layout() ? w->layout()->contentsMargins().left() + w->layout()->contentsMargins().right() : 0;
    // In the first page the rows of periods sit in the column of fields.
    if (conteudo == m_colunaDosDados) largura = std::max(largura, conteudo->minimumSizeHint().width());
    largura += 2 * area->frameWidth() + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    if (area->minimumWidth() < largura) area->setMinimumWidth(largura);
}

bool TCondenacoes::DataDigitada(const plat::SeletorDeData* s) {
    return s->property(kDigitada).toBool();
}

QString TCondenacoes::TextoDigitado(const plat::SeletorDeData* s) {
    return DataDigitada(s) ? s->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void TCondenacoes::MarcarDigitada(plat::SeletorDeData* s) {
    s->setProperty(kDigitada, true);
}

// A date counts once the person has given it: typed, stepped or picked in
// the calendar, even when it is the date the picker already showed, which
// before that is only where the picker starts.
void TCondenacoes::LigarDataDaLinha(plat::SeletorDeData* s) {
    s->setProperty(kDigitada, false);
    s->AoMudar.Ligar([this, s] {
        MarcarDigitada(s);
        Recalcular();
    });
    s->AoConfirmar.Ligar([this, s] {
        if (DataDigitada(s)) return;
        MarcarDigitada(s);
        Recalcular();
    });
    s->AoAvisar.Ligar([this] { Recalcular(); });
}

void TCondenacoes::LerAvisosDasDatas() {
    for (plat::SeletorDeData* s : findChildren<plat::SeletorDeData*>()) {
        if (s->Aviso().isEmpty()) continue;
        QString onde = s->accessibleName();
        if (!onde.isEmpty()) onde[0] = onde[0].toUpper();
        Falhar(s, onde, s->Aviso().toStdString());
    }
}

// A period counts once both its dates are written and it does not end
// before it starts; beside it, what it counts or why it does not yet. One
// that does not count is kept in the case file as typed.
void TCondenacoes::LerPeriodos(Lista qual, std::vector<TPeriodoDeDatas>& periodos) {
    const TListaDoCaso lista = qual == Lista::Detracao ? TListaDoCaso::Detracao : TListaDoCaso::Interrupcao;
    for (std::size_t i = 0; i < Periodos(qual).size(); ++i) {
        const LinhaDoPeriodo& p = Periodos(qual)[i];
        QString duracao;
        const bool escritas = DataDigitada(p.Inicio) && DataDigitada(p.Fim);
        if (!escritas || p.Fim->date() < p.Inicio->date())
            GuardarDigitada(lista, i, {{"inicio", TextoDigitado(p.Inicio)}, {"fim", TextoDigitado(p.Fim)}});
        // Handed over (printed, copied), a period not counted is an error:
        // the page would leave out what the person began to type.
        const QString onde =
            QStringLiteral("%1, período %2").arg(qual == Lista::Detracao ? "Detração" : "Interrupção").arg(i + 1);
        if (!escritas) {
            duracao = kSemAsDatas;
            if (m_exigirTodas) Falhar(DataDigitada(p.Inicio) ? p.Fim : p.Inicio, onde, "escreva as duas datas");
        } else if (p.Fim->date() < p.Inicio->date()) {
            duracao = kInvertido;
            if (m_exigirTodas) Falhar(p.Fim, onde, "termina antes de começar");
        } else {
            const TPeriodoDeDatas lido{p.Inicio->Data(), p.Fim->Data()};
            const TTempo t = PeriodoEntreDatas(lido.Inicio, lido.Fim);
            duracao = Q(qual == Lista::Detracao ? TextoDeDias(DuracaoEmDias(t)) : TextoDoTempo(t));
            periodos.push_back(lido);
        }
        p.Duracao->setText(duracao);
        p.Duracao->setAccessibleName(p.Inicio->accessibleName().chopped(4) + ", conta");
        p.Duracao->setAccessibleDescription(duracao);
    }
}

void TCondenacoes::LerExecucao(TPlano& plano) {
    // The fields that do not read are kept in the case file as typed.
    std::vector<std::pair<const char*, QString>> digitados;
    plano.DataInicio = DTP_Inicio->Data();
    if (!Vazio(ED_Detracao->text())) {
        if (const auto d = LerDetracao(ED_Detracao->text().toStdString())) {
            plano.Detracao = d.valor;
        } else {
            Falhar(ED_Detracao, "Detração", d.erro);
            digitados.emplace_back("detracao", ED_Detracao->text());
        }
    }
    LerPeriodos(Lista::Detracao, plano.PeriodosDeDetracao);
    {
        QString texto;
        const char unidades[3] = {'a', 'm', 'd'};
        for (std::size_t i = 0; i < 3; ++i)
            texto += (Vazio(ED_Interrupcao[i]->text()) ? QStringLiteral("0") : ED_Interrupcao[i]->text()) +
                     QChar(unidades[i]);
        if (const auto t = LerTempo(texto.toStdString(), LIMITES_INTERRUPCAO)) {
            plano.Interrupcao = t.valor;
        } else {
            for (QLineEdit* e : ED_Interrupcao) Falhar(e, "Interrupção", t.erro);
            digitados.emplace_back("interrupcao", texto);
        }
    }
    LerPeriodos(Lista::Interrupcao, plano.PeriodosDeInterrupcao);
    if (!Vazio(ED_Remidos->text())) {
        if (const auto r = LerRemidos(ED_Remidos->text().toStdString())) {
            plano.Remidos = r.valor;
        } else {
            Falhar(ED_Remidos, "Remidos", r.erro);
            digitados.emplace_back("remidos", ED_Remidos->text());
        }
    }
    plano.Ordem = RB_Proporcional->isChecked() ? TOrdemDeDesconto::Proporcional : TOrdemDeDesconto::FracaoMaisAlta;
    if (!Vazio(ED_DataBase->text())) {
        if (const auto d = LerData(ED_DataBase->text().toStdString())) {
            plano.DataBase = d.valor;
        } else {
            Falhar(ED_DataBase, "Data-base", d.erro);
            digitados.emplace_back("data_base", ED_DataBase->text());
        }
    }
    if (!Vazio(ED_Cumprida->text())) {
        if (const auto t = LerTempo(TextoDeTempo(ED_Cumprida->text()), LIMITES_PENA)) {
            plano.CumpridaNaDataBase = t.valor;
        } else {
            Falhar(ED_Cumprida, "Pena cumprida na data-base", t.erro);
            digitados.emplace_back("cumprida_na_data_base", ED_Cumprida->text());
        }
    }
    if (!digitados.empty()) {
        TLinhaDigitada d;
        d.Lista = TListaDoCaso::Execucao;
        for (const auto& [chave, texto] : digitados) d.Campos.emplace_back(chave, texto.toStdString());
        m_digitadas.push_back(std::move(d));
    }
    plano.RegimeInicial = static_cast<TRegime>(CB_Regime->currentIndex());
    plano.Limite = static_cast<TLimite>(CB_Limite->currentIndex());
    LerRemicoes(plano);
    LerFaltas(plano);
    // A field that cannot be read stays open, so that it can be mended or
    // emptied: shut, it would hold the plan back with no way out.
    const bool calculadas = !plano.Faltas.empty();
    for (QLineEdit* e : {ED_DataBase, ED_Cumprida})
        e->setEnabled(!calculadas || std::find(m_marcados.begin(), m_marcados.end(), e) != m_marcados.end());
    LB_DataBaseCalculada->setVisible(calculadas);
}
