// The window's execution data: the start, detração and interrupção (a total
// typed and periods between dates), remitted days, the order of deduction,
// and the data-base and time served of the next progression; how they are
// read into the plan.

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/entrada.h"
#include "plataforma/Convencoes.h"
#include "plataforma/Erros.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

namespace {

const char* const kDigitada = "digitada";

}  // namespace

QWidget* TCondenacoes::CriarExecucao() {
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
    ED_DataBase->setAccessibleDescription(
        "Em branco, a data da progressão (ou o início, se a progressão já estava cumprida)");
    rotulo("data-base", ED_DataBase);
    grade->addWidget(ED_DataBase, linha++, 1);
    ED_Cumprida = new QLineEdit(execucao);
    ED_Cumprida->setObjectName("ED_Cumprida");
    ED_Cumprida->setFixedWidth(120);
    ED_Cumprida->setAccessibleDescription(
        "Em branco, o requisito da progressão (ou a detração com os remidos, se maiores)");
    rotulo("pena cumprida na data-base", ED_Cumprida);
    grade->addWidget(ED_Cumprida, linha++, 1);
    connect(ED_Cumprida, &QLineEdit::editingFinished, this, [this] { Normalizar(ED_Cumprida); });
    grade->setRowStretch(linha, 1);

    for (QLineEdit* e :
         {ED_Detracao, ED_Remidos, ED_DataBase, ED_Cumprida, ED_Interrupcao[0], ED_Interrupcao[1], ED_Interrupcao[2]})
        connect(e, &QLineEdit::textChanged, this, [this] { plat::Executar([this] { Recalcular(); }); });

    m_colunaDosDados = execucao;
    return execucao;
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
        // A date counts once the person has written it: the date shown
        // before that is only where the picker starts.
        s->setProperty(kDigitada, false);
        s->installEventFilter(this);
        s->AoMudar.Ligar([this, s] {
            s->setProperty(kDigitada, true);
            Recalcular();
        });
    }
    p.Duracao = new QLabel(w);
    p.Duracao->setObjectName(QStringLiteral("LB_Duracao%1%2").arg(prefixo.mid(4)).arg(i + 1));
    p.Duracao->setMinimumWidth(QFontMetrics(font()).horizontalAdvance("99 a, 11 m, 30 d") + 4);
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
        for (auto campo : {&LinhaDoPeriodo::Inicio, &LinhaDoPeriodo::Fim}) {
            plat::SeletorDeData* a = lista[j].*campo;
            const plat::SeletorDeData* b = lista[j + 1].*campo;
            a->DefinirData(b->date());
            a->setProperty(kDigitada, b->property(kDigitada));
        }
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

bool TCondenacoes::DataDigitada(const plat::SeletorDeData* s) {
    return s->property(kDigitada).toBool();
}

void TCondenacoes::MarcarDigitada(plat::SeletorDeData* s) {
    s->setProperty(kDigitada, true);
}

// A period counts once both its dates are written and it does not end
// before it starts; beside it, what it counts or why it does not yet.
void TCondenacoes::LerPeriodos(Lista qual, std::vector<TPeriodoDeDatas>& periodos) {
    for (const LinhaDoPeriodo& p : Periodos(qual)) {
        QString duracao;
        if (!DataDigitada(p.Inicio) || !DataDigitada(p.Fim)) {
            duracao = "não conta: escreva as duas datas";
        } else if (p.Fim->date() < p.Inicio->date()) {
            duracao = "não conta: termina antes de começar";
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
    plano.DataInicio = DTP_Inicio->Data();
    if (!Vazio(ED_Detracao->text())) {
        if (const auto d = LerDetracao(ED_Detracao->text().toStdString()))
            plano.Detracao = d.valor;
        else
            Falhar(ED_Detracao, "Detração", d.erro);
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
        }
    }
    LerPeriodos(Lista::Interrupcao, plano.PeriodosDeInterrupcao);
    if (!Vazio(ED_Remidos->text())) {
        if (const auto r = LerRemidos(ED_Remidos->text().toStdString()))
            plano.Remidos = r.valor;
        else
            Falhar(ED_Remidos, "Remidos", r.erro);
    }
    plano.Ordem = RB_Proporcional->isChecked() ? TOrdemDeDesconto::Proporcional : TOrdemDeDesconto::FracaoMaisAlta;
    if (!Vazio(ED_DataBase->text())) {
        if (const auto d = LerData(ED_DataBase->text().toStdString()))
            plano.DataBase = d.valor;
        else
            Falhar(ED_DataBase, "Data-base", d.erro);
    }
    if (!Vazio(ED_Cumprida->text())) {
        if (const auto t = LerTempo(TextoDeTempo(ED_Cumprida->text()), LIMITES_PENA))
            plano.CumpridaNaDataBase = t.valor;
        else
            Falhar(ED_Cumprida, "Pena cumprida na data-base", t.erro);
    }
}
