// The window of several convictions, driven by keys and clicks, checked
// against the core's plan built directly; and its button on the calculator.

#include <QAccessible>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QListView>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "caso/ArquivoDeCaso.h"
#include "comum/disco_cheio.h"
#include "comum/execucao_na_janela.h"
#include "comum/janela.h"
#include "comum/pdf.h"
#include "core/entrada.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes.h"

using namespace crono;
using plat::SeletorDeData;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;
using teste::EscolherNaLista;

namespace {

const QStringList kA = {"BT_Periodo",  "BT_MR",    "BT_MC", "BT_Mma", "BT_Mme", "BT_Limpartudo", "BT_Mais",
                        "BT_Menos",    "BT_Igual", "DTP",   "i_ano",  "i_mes",  "i_dia",         "Rem",
                        "BT_Imprimir", "BT_Info",  "BT_AL", "BT_ML",  "BT_DL",  "BT_Outra",      "BT_Condenacoes"};
const QStringList kB = {"RB_Antes", "RB_Depois"};

QStringList GrupoC() {
    QStringList c;
    for (const char* p : {"BT_A", "BT_M", "BT_D"})
        for (int k = 0; k <= 9; ++k) c << p + QString::number(k);
    for (int k = 1; k <= 6; ++k) c << "BT_Fra" + QString::number(k);
    return c;
}

year_month_day Dia(int a, unsigned m, unsigned d) {
    return year_month_day{year{a}, month{m}, day{d}};
}

QStringList Textos(const std::vector<TLinhaDoResultado>& linhas) {
    QStringList t;
    for (const TLinhaDoResultado& l : linhas) t << QString::fromStdString(l.Valor);
    return t;
}

bool Marcado(QWidget* w) {
    QWidget* alvo = w;
    if (auto* c = qobject_cast<QComboBox*>(w)) alvo = c->lineEdit();
    return alvo->palette().color(QPalette::Base) != QApplication::palette(alvo).color(QPalette::Base);
}

}  // namespace

class TesteCondenacoes : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    TCondenacoes* d = nullptr;
    QTemporaryDir pasta;

    QStringList Desabilitados() const {
        QStringList nomes;
        for (const QStringList& g : {kA, kB, GrupoC()})
            for (const QString& n : g)
                if (!p->w(n)->isEnabled()) nomes << n;
        return nomes;
    }
    QStringList NaTela() const {
        QStringList t;
        for (QLabel* l : d->Resultados) t << l->text();
        return t;
    }
    QStringList TermosNaTela(int i) const {
        QStringList t;
        for (QLabel* l : d->Linhas()[static_cast<std::size_t>(i)].Termos) t << l->text();
        return t;
    }
    // The window opened from the calculator's button; the action runs while
    // it is open, as the person uses it.
    void Abrir(const std::function<void()>& acao) {
        bool feito = false;
        NoModal modal(
            [&](QWidget*) {
                acao();
                feito = true;
            },
            &p->janelas->Condenacoes());
        p->clicar("BT_Condenacoes");
        QVERIFY(modal.aberto);
        QVERIFY(feito);
    }
    // Shown without the calculator, for what does not need it.
    void Mostrar() {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
    }
    // Three convictions at different fractions (40 %, 25 %, 1/6), typed
    // and chosen.
    void TresCondenacoes() {
        d->IncluirCondenacao();
        d->IncluirCondenacao();
        const auto& l = d->Linhas();
        QCOMPARE(l.size(), std::size_t{3});
        QTest::keyClicks(l[0].Pena, "8a5m20d");
        EscolherNaLista(l[0].Progressao, "40 %");
        EscolherNaLista(l[0].Livramento, "1/3");
        QTest::keyClicks(l[0].Descricao, "roubo");
        QTest::keyClicks(l[1].Pena, "5a");
        QTest::keyClicks(l[1].Progressao->lineEdit(), "25%");
        QTest::keyClicks(l[1].Livramento->lineEdit(), "1/2");
        QTest::keyClicks(l[2].Pena, "3a 4m");
        EscolherNaLista(l[2].Progressao, "1/6");
        EscolherNaLista(l[2].Livramento, "vedado");
    }
    static TPlano PlanoDasTres(year_month_day inicio) {
        TPlano plano;
        plano.DataInicio = inicio;
        plano.Condenacoes = {
            {{8, 5, 20}, FracaoDePorcentagem(40), {TTipoDeLivramento::Fracao, {{1, 3}, 0}}, "roubo"},
            {{5, 0, 0}, FracaoDePorcentagem(25), {TTipoDeLivramento::Fracao, {{1, 2}, 0}}, ""},
            {{3, 4, 0}, TFracaoEscolhida{{1, 6}, 0}, {TTipoDeLivramento::Vedado, {}}, ""},
        };
        return plano;
    }
    // A plan as the core writes it whole: convictions, fractions, periods.
    static QString Texto(const TPlano& plano) {
        return QString::fromStdString(TextoDoPlano(plano, CalcularPlano(plano), "", ""));
    }
    // Every result on screen is the core's for that plan.
    void ConfereCom(const TPlano& plano) {
        const TResultadoDoPlano r = CalcularPlano(plano);
        QVERIFY(r.Erro.empty());
        QCOMPARE(NaTela(), Textos(LinhasDoResultado(r)));
        QCOMPARE(r.Condenacoes.size(), d->Linhas().size());
        for (std::size_t i = 0; i < r.Condenacoes.size(); ++i) {
            const TResultadoDaCondenacao& c = r.Condenacoes[i];
            QStringList esperados;
            for (const TTermoDoPlano* t : {&c.TempoProgressao, &c.TempoLivramento, &c.Remanescente, &c.TempoProxima})
                esperados << QString::fromStdString(TextoDoTermo(*t));
            QCOMPARE(TermosNaTela(static_cast<int>(i)), esperados);
        }
        QVERIFY(d->Aviso().isEmpty());
        // The line below is empty unless a conviction lacks a fraction; then
        // it names what is missing.
        bool falta = false;
        for (const TCondenacao& c : plano.Condenacoes)
            falta = falta || !c.Progressao || c.Livramento.Tipo == TTipoDeLivramento::NaoEscolhido;
        if (falta)
            QVERIFY2(d->LB_Aviso->text().contains(QString::fromUtf8("fração de")), qPrintable(d->LB_Aviso->text()));
        else
            QCOMPARE(d->LB_Aviso->text(), QString());
    }

private slots:
    void init() {
        p = std::make_unique<Programa>();
        d = &p->janelas->Condenacoes();
        p->impressao->ImpressoraPadrao = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pasta.filePath("pagina.pdf"));
            return printer;
        };
    }
    void cleanup() {
        QVERIFY2(p->erros.isEmpty(), qPrintable(p->erros.join("; ")));
        d = nullptr;
        p.reset();
    }

    // ---- The calculator's button ----

    void botao_entre_sobre_e_imprimir() {
        auto* b = p->w<QPushButton>("BT_Condenacoes");
        const QRect g = b->geometry(), info = p->w("BT_Info")->geometry(), imprimir = p->w("BT_Imprimir")->geometry();
        QCOMPARE(b->text(), QString("condenações..."));
        QCOMPARE(g.top(), 392);
        QCOMPARE(g.height(), 18);
        QVERIFY(g.width() >= 60);
        QVERIFY(!b->autoDefault());
        QCOMPARE(b->font(), p->w("BT_Info")->font());
        // Centred in the gap, to the pixel the odd gap allows.
        const int esquerda = g.left() - (info.right() + 1), direita = imprimir.left() - (g.right() + 1);
        QVERIFY2(qAbs(esquerda - direita) <= 1, qPrintable(QStringLiteral("%1 | %2").arg(esquerda).arg(direita)));
        // The caption shows whole, and a pixel narrower it would not (unless
        // the row's own width already shows it).
        auto conteudo = [b](int largura) {
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            o.rect = QRect(0, 0, largura, 18);
            return b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
        };
        const int texto = b->fontMetrics().horizontalAdvance(b->text());
        QVERIFY(conteudo(g.width()) >= texto);
        if (g.width() > 60) QVERIFY(conteudo(g.width() - 1) < texto);
        QCOMPARE(b->accessibleName(), QString("Várias condenações"));
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), QString("Várias condenações"));
    }

    void botao_na_ordem_de_tabulacao() {
        p->w("BT_Info")->setFocus();
        QTest::keyClick(p->w("BT_Info"), Qt::Key_Tab);
        QCOMPARE(p->foco(), QString("BT_Condenacoes"));
        QTest::keyClick(p->w("BT_Condenacoes"), Qt::Key_Tab);
        QCOMPARE(p->foco(), QString("BT_Imprimir"));
        QTest::keyClick(p->w("BT_Imprimir"), Qt::Key_Backtab);
        QCOMPARE(p->foco(), QString("BT_Condenacoes"));
    }

    // The calculator's groups stay disabled while the window is open, and come
    // back after; the window stands over the calculator, inside the screen.
    void protocolo_modal() {
        QStringList durante;
        QString titulo, nome;
        QRect geometria;
        Abrir([&] {
            durante = Desabilitados();
            titulo = d->windowTitle();
            nome = d->objectName();
            geometria = d->frameGeometry();
        });
        QStringList esperados = kA + kB + GrupoC();
        std::sort(esperados.begin(), esperados.end());
        std::sort(durante.begin(), durante.end());
        QCOMPARE(durante, esperados);
        QCOMPARE(Desabilitados(), QStringList());
        QCOMPARE(titulo, QString("Várias condenações"));
        QCOMPARE(nome, QString("TCondenacoes"));
        const QRect m = p->calculo->frameGeometry();
        const QRect tela = p->calculo->screen()->availableGeometry();
        auto posto = [](int centro, int menor, int maior, int tamanho) {
            return std::max(menor, std::min(centro, maior + 1 - tamanho));
        };
        QCOMPARE(geometria.left(),
                 posto((m.width() - geometria.width()) / 2 + m.left(), tela.left(), tela.right(), geometria.width()));
        QCOMPARE(geometria.top(),
                 posto((m.height() - geometria.height()) / 2 + m.top(), tela.top(), tela.bottom(), geometria.height()));
        // Made once, kept for the next opening.
        QCOMPARE(&p->janelas->Condenacoes(), d);
    }

    // The window fits a 1024×768 screen with its frame.
    void cabe_na_tela() {
        Mostrar();
        TresCondenacoes();
        QTest::keyClicks(d->ED_Nome, "Fulano de Tal");
        QTest::keyClicks(d->ED_Processo, "0001234-56.2020.8.26.0050");
        QTest::keyClicks(d->ED_Detracao, "35");
        QTest::mouseClick(d->BT_IncluirPeriodo[1], Qt::LeftButton);
        QTest::keyClicks(d->ED_Remidos, "60");
        // Every sentence left is shown as the results write terms.
        for (const auto& l : d->Linhas()) {
            l.Pena->setFocus();
            QTest::keyClick(l.Pena, Qt::Key_Tab);
        }
        QCOMPARE(d->Linhas()[0].Pena->text(), QString("8 a, 5 m, 20 d"));
        QCOMPARE(d->Linhas()[2].Pena->text(), QString("3 a, 4 m"));
        d->ED_Nome->setFocus();
        QVERIFY(d->frameGeometry().width() <= 1024);
        QVERIFY(d->frameGeometry().height() <= 768 - 40);
        QVERIFY(d->layout()->minimumSize().width() <= d->width());
        QVERIFY(d->layout()->minimumSize().height() <= d->height());
        // Every result and every column shows its text whole.
        for (QLabel* l : d->Resultados)
            QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance("fora dos anos 1 a 9999"));
        for (QLabel* t : d->Linhas()[0].Termos)
            QVERIFY(t->width() >= t->fontMetrics().horizontalAdvance("99 a, 11 m, 29 d"));
        const QString foto = qEnvironmentVariable("CRONO_FOTO");
        if (!foto.isEmpty()) QVERIFY(d->grab().save(foto));
    }

    // ---- Typing a plan ----

    void tres_condenacoes_pelo_teclado() {
        Mostrar();
        TresCondenacoes();
        ConfereCom(PlanoDasTres(d->Plano().DataInicio));
        // Left, each term is written as the results write it.
        d->Linhas()[0].Pena->setFocus();
        QTest::keyClick(d->Linhas()[0].Pena, Qt::Key_Tab);
        QCOMPARE(d->Linhas()[0].Pena->text(), QString("8 a, 5 m, 20 d"));
        d->Linhas()[1].Progressao->setFocus();
        QTest::keyClick(d->Linhas()[1].Progressao, Qt::Key_Tab);
        QCOMPARE(d->Linhas()[1].Progressao->currentText(), QString("25 %"));
        ConfereCom(PlanoDasTres(d->Plano().DataInicio));
    }

    // Fractions typed as a spreadsheet or a person writes them.
    void fracoes_digitadas_data() {
        QTest::addColumn<QString>("progressao");
        QTest::addColumn<QString>("livramento");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("dd");
        QTest::addColumn<int>("porcentagem");
        QTest::newRow("percentagem") << "33%"
                                     << "2/3" << 33 << 100 << 33;
        QTest::newRow("percentagem de planilha") << "45,00%"
                                                 << "1/3" << 9 << 20 << 45;
        QTest::newRow("N/D") << "7/12"
                             << "1/4" << 7 << 12 << 0;
        QTest::newRow("99/100") << "99/100"
                                << "1/3" << 99 << 100 << 0;
    }
    void fracoes_digitadas() {
        QFETCH(QString, progressao);
        QFETCH(QString, livramento);
        QFETCH(int, n);
        QFETCH(int, dd);
        QFETCH(int, porcentagem);
        Mostrar();
        const auto& l = d->Linhas()[0];
        QTest::keyClicks(l.Pena, "10a");
        QTest::keyClicks(l.Progressao->lineEdit(), progressao);
        QTest::keyClicks(l.Livramento->lineEdit(), livramento);
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        const TCondenacao& c = d->Plano().Condenacoes[0];
        QVERIFY(c.Progressao);
        QCOMPARE(c.Progressao->Fracao.Numerador, n);
        QCOMPARE(c.Progressao->Fracao.Denominador, dd);
        QCOMPARE(c.Progressao->Porcentagem, porcentagem);
        TPlano plano;
        plano.DataInicio = d->Plano().DataInicio;
        plano.Condenacoes = {c};
        ConfereCom(plano);
    }

    // What is typed into a fraction list is what is read: nothing completes
    // "1" into "16 %" or "4" into "40 %"; a whole number is a percentage;
    // a refusal says why.
    void fracoes_sem_completar_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");  // after leaving the field
        QTest::addColumn<QString>("erro");      // the reason, when refused
        QTest::newRow("1") << "1"
                           << "1 %" << QString();
        QTest::newRow("4") << "4"
                           << "4 %" << QString();
        QTest::newRow("45") << "45"
                            << "45 %" << QString();
        QTest::newRow("45%") << "45%"
                             << "45 %" << QString();
        QTest::newRow("45 %") << "45 %"
                              << "45 %" << QString();
        QTest::newRow("2/") << "2/"
                            << "2/"
                            << "não é uma fração";
        QTest::newRow("1/0") << "1/0"
                             << "1/0"
                             << "o denominador não pode ser zero";
        QTest::newRow("3/2") << "3/2"
                             << "3/2"
                             << "o numerador precisa ser menor que o denominador";
    }
    void fracoes_sem_completar() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, erro);
        Mostrar();
        const auto& l = d->Linhas()[0];
        QTest::keyClicks(l.Pena, "10a");
        QTest::keyClicks(l.Livramento->lineEdit(), "1/3");
        QLineEdit* e = l.Progressao->lineEdit();
        e->setFocus();
        QTest::keyClicks(e, digitado);
        QCOMPARE(e->text(), digitado);
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(l.Progressao->currentText(), mostrado);
        if (erro.isEmpty()) {
            QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
            QCOMPARE(QString::fromStdString(TextoFracaoEscolhida(*d->Plano().Condenacoes[0].Progressao)), mostrado);
        } else {
            QVERIFY(!d->Valido());
            QVERIFY2(d->LB_Aviso->text().startsWith("Condenação 1, progressão: \"" + digitado + "\""),
                     qPrintable(d->LB_Aviso->text()));
            QVERIFY2(d->LB_Aviso->text().contains(erro), qPrintable(d->LB_Aviso->text()));
            QVERIFY(Marcado(l.Progressao));
        }
    }

    // Each fraction of the lists is offered with the hypothesis of the law
    // beside it; picked, the field holds the fraction alone.
    void fracoes_com_a_hipotese_da_lei() {
        Mostrar();
        const auto& l = d->Linhas()[0];
        QAbstractItemModel* m = l.Progressao->model();
        QCOMPARE(m->columnCount(), 2);
        const int oitavo = l.Progressao->findText("1/8");
        QVERIFY(oitavo >= 0);
        QVERIFY(m->index(oitavo, 1).data().toString().contains("gestante"));
        QVERIFY(m->index(l.Progressao->findText("40 %"), 1).data().toString().contains("hediondo"));
        QVERIFY(l.Livramento->model()->index(l.Livramento->findText("vedado"), 1).data().toString().contains("83"));
        QTest::keyClicks(l.Pena, "8a");
        EscolherNaLista(l.Progressao, "1/8");
        EscolherNaLista(l.Livramento, "1/3");
        QCOMPARE(l.Progressao->currentText(), QString("1/8"));
        QCOMPARE(l.Livramento->currentText(), QString("1/3"));
        QVERIFY(d->Valido());
        QCOMPARE(d->Plano().Condenacoes[0].Progressao->Fracao, (TFracao{1, 8}));
    }

    // A conviction without a fraction is named with what it lacks; the
    // results that do not need that fraction keep their values.
    void fracao_que_falta_e_dita() {
        Mostrar();
        TresCondenacoes();
        auto* prog = d->Linhas()[1].Progressao->lineEdit();
        prog->setFocus();
        prog->selectAll();
        QTest::keyClick(prog, Qt::Key_Backspace);
        QVERIFY(d->Valido());
        QCOMPARE(d->LB_Aviso->text(), QString("A condenação 2 não tem fração de progressão: progressão e próxima "
                                              "progressão ficam sem valor."));
        TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        plano.Condenacoes[1].Progressao.reset();
        ConfereCom(plano);
        const TResultadoDoPlano r = CalcularPlano(plano);
        QVERIFY(r.DataLivramento.Situacao == TSituacao::Vedado);  // the third conviction bars it
        QVERIFY(r.Termino.Situacao == TSituacao::Calculado);
        auto* liv = d->Linhas()[0].Livramento->lineEdit();
        liv->setFocus();
        liv->selectAll();
        QTest::keyClick(liv, Qt::Key_Backspace);
        QVERIFY(
            d->LB_Aviso->text().endsWith("A condenação 1 não tem fração de livramento: o livramento fica sem valor."));
    }

    // A period counts only once both its dates are written and it does not
    // end before it starts; beside it, what it counts or why not yet.
    void periodo_pela_metade() {
        Mostrar();
        TresCondenacoes();
        teste::DigitarDataComTab(d->DTP_Inicio, "10032020");
        const TPlano sem = PlanoDasTres(Dia(2020, 3, 10));
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        const auto& det = d->Periodos(TCondenacoes::Lista::Detracao);
        QCOMPARE(det[0].Duracao->text(), QString("não conta: escreva as duas datas"));
        ConfereCom(sem);
        // The start written, the end not: nothing yet.
        teste::DigitarDataComTab(det[0].Inicio, "01012019");
        ConfereCom(sem);
        // The end before the start: said beside it, not counted, no error.
        teste::DigitarDataComTab(det[0].Fim, "01122018");
        QCOMPARE(det[0].Duracao->text(), QString("não conta: termina antes de começar"));
        ConfereCom(sem);
        teste::DigitarDataComTab(det[0].Fim, "15022019");
        TPlano plano = sem;
        plano.PeriodosDeDetracao = {{Dia(2019, 1, 1), Dia(2019, 2, 15)}};
        ConfereCom(plano);
        // What it counts is what the plan adds.
        QCOMPARE(det[0].Duracao->text(), QString::fromStdString(TextoDeDias(CalcularPlano(plano).DetracaoTotal)));
        // A date written as it already stood counts as written.
        QTest::mouseClick(d->BT_IncluirPeriodo[1], Qt::LeftButton);
        const auto& inter = d->Periodos(TCondenacoes::Lista::Interrupcao);
        teste::DigitarDataComTab(inter[0].Inicio, "10032020");
        teste::DigitarDataComTab(inter[0].Fim, "09042020");
        plano.PeriodosDeInterrupcao = {{Dia(2020, 3, 10), Dia(2020, 4, 9)}};
        ConfereCom(plano);
        QCOMPARE(inter[0].Duracao->text(),
                 QString::fromStdString(TextoDoTempo(CalcularPlano(plano).PeriodosDeInterrupcao[0])));
    }

    // A day picked in the calendar is a date given, also the one the picker
    // already showed: new rows of each kind count at once.
    void calendario_confirma_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("F4 e Enter") << "F4";
        QTest::newRow("Alt+Down e Enter") << "Alt+Down";
        QTest::newRow("clique na seta e no dia") << "mouse";
    }
    void calendario_confirma() {
        QFETCH(QString, como);
        Mostrar();
        TresCondenacoes();
        teste::DigitarDataComTab(d->DTP_Inicio, "15032020");
        const QDate inicio(2020, 3, 15);
        // The calendar of s opened and the day it shows picked, as a person
        // does it by keyboard or by mouse.
        auto escolher = [&](SeletorDeData* s) {
            QCOMPARE(s->date(), inicio);
            teste::ChegarComTab(s);
            if (como == "F4")
                QTest::keyClick(s, Qt::Key_F4);
            else if (como == "Alt+Down")
                QTest::keyClick(s, Qt::Key_Down, Qt::AltModifier);
            else
                QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 4, s->height() / 2));
            QCalendarWidget* calendario = s->calendarWidget();
            QTRY_VERIFY(calendario->isVisible());
            auto* vista = calendario->findChild<QTableView*>();
            QVERIFY(vista);
            if (como == "mouse") {
                // The 15th shows once in every month's page (row 0 is the
                // names of the days).
                QModelIndex dia;
                for (int l = 1; l < vista->model()->rowCount(); ++l)
                    for (int c = 0; c < vista->model()->columnCount(); ++c) {
                        const QModelIndex i = vista->model()->index(l, c);
                        if (i.data().toString() == "15") dia = i;
                    }
                QVERIFY(dia.isValid());
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(dia).center());
            } else {
                QTest::keyClick(vista, Qt::Key_Return);
            }
            QTRY_VERIFY(!calendario->isVisible());
            QCOMPARE(s->date(), inicio);
        };

        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        const auto& det = d->Periodos(TCondenacoes::Lista::Detracao);
        QCOMPARE(det[0].Duracao->text(), QString("não conta: escreva as duas datas"));
        escolher(det[0].Inicio);
        escolher(det[0].Fim);

        teste::MostrarPagina(*d, 1);
        QTest::mouseClick(d->BT_IncluirRemicao, Qt::LeftButton);
        const TCondenacoes::LinhaDaRemicao& r = d->Remicoes().back();
        EscolherNaLista(r.Tipo, "remidos");
        QTest::keyClicks(r.Quantidade, "10");
        QCOMPARE(r.Dias->text(), QString("não conta: escreva a data"));
        escolher(r.Data);

        teste::MostrarPagina(*d, 2);
        QTest::mouseClick(d->BT_IncluirFalta, Qt::LeftButton);
        const TCondenacoes::LinhaDaFalta& f = d->Faltas().back();
        QCOMPARE(f.Situacao->text(), QString("não conta: escreva a data"));
        escolher(f.Data);

        TPlano plano = PlanoDasTres(Dia(2020, 3, 15));
        plano.PeriodosDeDetracao = {{Dia(2020, 3, 15), Dia(2020, 3, 15)}};
        plano.Remicoes = {TRemicao{TTipoDeRemicao::Remidos, 10, Dia(2020, 3, 15), TNivel::Nenhum}};
        plano.Faltas = {TFalta{Dia(2020, 3, 15), 0, std::nullopt}};
        ConfereCom(plano);
        const TResultadoDoPlano resultado = CalcularPlano(plano);
        QCOMPARE(det[0].Duracao->text(), QString::fromStdString(TextoDeDias(resultado.DetracaoTotal)));
        QVERIFY2(r.Dias->text().startsWith("="), qPrintable(r.Dias->text()));
        QVERIFY2(f.Situacao->text().startsWith("no "), qPrintable(f.Situacao->text()));
    }

    // The window can be resized: at its smallest every control shows whole,
    // the list and the results grow with it, the list scrolls by whole rows
    // and the size given holds between openings.
    void redimensionar() {
        Mostrar();
        QVERIFY(d->minimumWidth() < 940 || d->minimumHeight() < 680);
        QVERIFY(!(d->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(d->windowFlags() & Qt::WindowMaximizeButtonHint);
        for (int i = 0; i < 11; ++i) d->IncluirCondenacao();
        auto* area = d->findChild<QScrollArea*>("SB_Condenacoes");
        d->resize(d->minimumSizeHint());
        QTest::qWait(20);
        QVERIFY(d->width() <= 1024 && d->height() <= 768);
        for (QLabel* l : d->Resultados)
            QVERIFY(l->width() >= QFontMetrics(l->font()).horizontalAdvance("fora dos anos 1 a 9999"));
        for (QLabel* t : d->Linhas()[0].Termos)
            QVERIFY(t->width() >= t->fontMetrics().horizontalAdvance("99 a, 11 m, 29 d"));
        const auto& l0 = d->Linhas()[0];
        QVERIFY(area->viewport()->width() >= l0.Termos[3]->geometry().right());
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isVisible()) QVERIFY2(b->width() >= b->sizeHint().width() - 1, qPrintable(b->objectName()));
        // Whole rows: a step is a row, every position starts on one.
        QScrollBar* barra = area->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);
        const int passo = barra->singleStep();
        QCOMPARE(passo, l0.Linha->height() + 2);
        QCOMPARE(barra->maximum() % passo, 0);
        barra->setValue(passo + passo / 2);
        QCOMPARE(barra->value() % passo, 0);
        barra->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(barra->value() % passo, 0);
        // Larger: the list and the results grow.
        const int lista = area->height(), resultados = d->Resultados[0]->width();
        d->resize(d->width() + 200, d->height() + 200);
        QTest::qWait(20);
        QVERIFY(area->height() > lista);
        QVERIFY(d->Resultados[0]->width() > resultados);
        const QSize tamanho = d->size();
        d->hide();
        d->show();
        // The size given holds while the screen's free area holds it; on a
        // smaller screen the window opens within that area, not below its minimum.
        const QSize livre = d->screen()->availableGeometry().size();
        QCOMPARE(d->size(), tamanho.boundedTo(livre).expandedTo(d->minimumSizeHint()));
        if (livre.expandedTo(tamanho) == livre) QCOMPARE(d->size(), tamanho);
        const QString foto = qEnvironmentVariable("CRONO_FOTO_MINIMA");
        if (!foto.isEmpty()) {
            d->resize(d->minimumSizeHint());
            QTest::qWait(20);
            QVERIFY(d->grab().save(foto));
        }
    }

    // A screen reader hears each result as its label and its value.
    void resultados_acessiveis() {
        Mostrar();
        TresCondenacoes();
        const std::vector<TLinhaDoResultado> linhas = LinhasDoResultado(d->Resultado());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d->Resultados[i]);
            QCOMPARE(a->text(QAccessible::Name), QString(linhas[i].Rotulo));
            QCOMPARE(a->text(QAccessible::Description), QString::fromStdString(linhas[i].Valor));
        }
    }

    // A conviction with no fractions chosen is read whole; its requirements
    // have no value until the fractions are chosen.
    void nova_condenacao_sem_fracoes() {
        Mostrar();
        const auto& l = d->Linhas()[0];
        QCOMPARE(l.Progressao->currentText(), QString());
        QCOMPARE(l.Livramento->currentText(), QString());
        QCOMPARE(l.Progressao->count(), 13);
        QCOMPARE(l.Livramento->count(), 4);
        QTest::keyClicks(l.Pena, "4a");
        QVERIFY(d->Valido());
        QVERIFY(!d->Plano().Condenacoes[0].Progressao);
        QCOMPARE(d->Plano().Condenacoes[0].Livramento.Tipo, TTipoDeLivramento::NaoEscolhido);
        TPlano plano;
        plano.DataInicio = d->Plano().DataInicio;
        plano.Condenacoes = {TCondenacao{{4, 0, 0}, std::nullopt, {}, ""}};
        ConfereCom(plano);
        QCOMPARE(d->Resultados[1]->text(), QString::fromUtf8(TEXTO_SEM_VALOR));
    }

    // The execution data: the start typed in the picker, a detração period
    // and an interruption period added by dates, the totals, the remitted
    // days, the order and the next progression's data-base.
    void dados_da_execucao_e_periodos() {
        Mostrar();
        TresCondenacoes();
        teste::DigitarDataComTab(d->DTP_Inicio, "10032020");
        d->DTP_Inicio->clearFocus();
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        const auto& det = d->Periodos(TCondenacoes::Lista::Detracao);
        QCOMPARE(det.size(), std::size_t{1});
        QCOMPARE(det[0].Inicio->date(), QDate(2020, 3, 10));  // new periods start at the start
        teste::DigitarDataComTab(det[0].Inicio, "01012019");
        teste::DigitarDataComTab(det[0].Fim, "15022019");
        QTest::keyClicks(d->ED_Detracao, "12");
        QTest::mouseClick(d->BT_IncluirPeriodo[1], Qt::LeftButton);
        const auto& inter = d->Periodos(TCondenacoes::Lista::Interrupcao);
        QCOMPARE(inter.size(), std::size_t{1});
        teste::DigitarDataComTab(inter[0].Inicio, "01062021");
        teste::DigitarDataComTab(inter[0].Fim, "30062021");
        for (QLineEdit* e : d->ED_Interrupcao) e->clear();
        QTest::keyClicks(d->ED_Interrupcao[1], "2");
        QTest::keyClicks(d->ED_Remidos, "40");
        QTest::mouseClick(d->RB_Proporcional, Qt::LeftButton, {}, QPoint(6, d->RB_Proporcional->height() / 2));
        QVERIFY(d->RB_Proporcional->isChecked());
        QTest::keyClicks(d->ED_DataBase, "01/01/2025");
        QTest::keyClicks(d->ED_Cumprida, "4a2m");

        TPlano plano = PlanoDasTres(Dia(2020, 3, 10));
        plano.Detracao = 12;
        plano.PeriodosDeDetracao = {{Dia(2019, 1, 1), Dia(2019, 2, 15)}};
        plano.Interrupcao = {0, 2, 0};
        plano.PeriodosDeInterrupcao = {{Dia(2021, 6, 1), Dia(2021, 6, 30)}};
        plano.Remidos = 40;
        plano.Ordem = TOrdemDeDesconto::Proporcional;
        plano.DataBase = Dia(2025, 1, 1);
        plano.CumpridaNaDataBase = TTempo{4, 2, 0};
        ConfereCom(plano);

        // A period taken out again is out of the sum.
        QTest::mouseClick(inter[0].Excluir, Qt::LeftButton);
        QVERIFY(d->Periodos(TCondenacoes::Lista::Interrupcao).empty());
        plano.PeriodosDeInterrupcao.clear();
        ConfereCom(plano);
        // Blank, the next progression's data return to their defaults, shown
        // in the empty fields.
        d->ED_DataBase->clear();
        d->ED_Cumprida->clear();
        plano.DataBase.reset();
        plano.CumpridaNaDataBase.reset();
        ConfereCom(plano);
        const TResultadoDoPlano r = CalcularPlano(plano);
        // The day after the progression, and the time served before it.
        using namespace std::chrono;
        QCOMPARE(QString::fromStdString(TextoDaData(r.DataBaseProxima)),
                 QString::fromStdString(TextoData(year_month_day{sys_days{r.DataProgressao.Data} + days{1}}, '/')));
        QCOMPARE(d->ED_DataBase->placeholderText(), QString::fromStdString(TextoDaData(r.DataBaseProxima)));
        QCOMPARE(d->ED_Cumprida->placeholderText(), QString::fromStdString(TextoDoTermo(r.CumpridaNaDataBase)));
    }

    // When the time served already meets the requirement, the empty fields
    // show the defaults the plan took: the start date and the time served.
    void padroes_com_requisito_ja_cumprido() {
        Mostrar();
        const auto& l = d->Linhas();
        QTest::keyClicks(l[0].Pena, "3a");
        QTest::keyClicks(l[0].Progressao->lineEdit(), "1/6");
        QTest::keyClicks(d->ED_Detracao, "400");
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        const TResultadoDoPlano& r = d->Resultado();
        QCOMPARE(r.DataProgressao.Situacao, TSituacao::JaCumprido);
        QCOMPARE(d->ED_DataBase->placeholderText(), d->DTP_Inicio->date().toString("dd/MM/yyyy"));
        QCOMPARE(d->ED_Cumprida->placeholderText(), QString("1 a, 1 m, 10 d"));
    }

    // The sentence keyed on the calculator fills the empty row the person is
    // in, else the first empty one; a row is added only when none is empty.
    void trazer_do_visor() {
        p->teclas("A8");
        p->teclas("M5");
        p->teclas("D20");
        QCOMPARE(p->visor(), QString("8|5|20"));
        QStringList penas;
        int linhas = 0;
        Abrir([&] {
            QVERIFY(d->BT_Visor->isEnabled());
            QTest::mouseClick(d->BT_Visor, Qt::LeftButton);
            QCOMPARE(d->NumeroDeCondenacoes(), 1);  // into the empty first row
            QCOMPARE(d->Plano().Condenacoes.back().Pena, (TTempo{8, 5, 20}));
            QVERIFY(d->Linhas()[0].Progressao->hasFocus());
            QVERIFY(d->LB_Aviso->text().isEmpty() || !d->LB_Aviso->text().contains("vazi"));
            // Every row written: a new one.
            QTest::mouseClick(d->BT_Visor, Qt::LeftButton);
            QCOMPARE(d->NumeroDeCondenacoes(), 2);
            QVERIFY(d->Linhas()[1].Progressao->hasFocus());
            // Two empty rows; the person is in the second: it is filled.
            QTest::mouseClick(d->BT_Incluir, Qt::LeftButton);
            QTest::mouseClick(d->BT_Incluir, Qt::LeftButton);
            d->Linhas()[1].Pena->clear();
            QTest::mouseClick(d->Linhas()[3].Descricao, Qt::LeftButton);
            QTest::mouseClick(d->BT_Visor, Qt::LeftButton);
            QCOMPARE(d->NumeroDeCondenacoes(), 4);
            // Out of the empty rows, into the first one without a sentence.
            QTest::mouseClick(d->Linhas()[0].Descricao, Qt::LeftButton);
            QTest::mouseClick(d->BT_Visor, Qt::LeftButton);
            QCOMPARE(d->NumeroDeCondenacoes(), 4);
            linhas = d->NumeroDeCondenacoes();
            for (const auto& l : d->Linhas()) penas << l.Pena->text();
        });
        QCOMPARE(linhas, 4);
        const QString pena("8 a, 5 m, 20 d");
        QCOMPARE(penas, (QStringList{pena, pena, QString(), pena}));
        // An empty display has nothing to bring.
        p->clicar("BT_Limpartudo");
        bool habilitado = true;
        Abrir([&] { habilitado = d->BT_Visor->isEnabled(); });
        QVERIFY(!habilitado);
    }

    // ---- Bad input ----

    void entrada_ruim_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");
        auto erro = [](const auto& lido) { return QString::fromStdString(lido.erro); };
        QTest::newRow("pena") << "pena"
                              << "8x5m"
                              << "Condenação 2, pena: " + erro(LerPena("8x5m"));
        QTest::newRow("pena zero") << "pena"
                                   << "0a"
                                   << "Condenação 2, pena: " + erro(LerPena("0a"));
        QTest::newRow("pena acima do limite") << "pena"
                                              << "8a13m"
                                              << "Condenação 2, pena: " + erro(LerPena("8a13m"));
        QTest::newRow("progressão") << "progressao"
                                    << "3/2"
                                    << "Condenação 2, progressão: " + erro(LerFracaoDoPlano("3/2"));
        QTest::newRow("progressão 100 %") << "progressao"
                                          << "100%"
                                          << "Condenação 2, progressão: " + erro(LerFracaoDoPlano("100%"));
        QTest::newRow("livramento") << "livramento"
                                    << "metade"
                                    << "Condenação 2, livramento: " + erro(LerLivramento("metade"));
        QTest::newRow("data-base") << "database"
                                   << "31/02/2025"
                                   << "Data-base: " + erro(LerData("31/02/2025"));
        QTest::newRow("pena cumprida") << "cumprida"
                                       << "4 semanas"
                                       << "Pena cumprida na data-base: " + erro(LerTempo("4 semanas", LIMITES_PENA));
        // Quoted as typed, comma and all.
        QTest::newRow("pena decimal") << "pena"
                                      << "8,5"
                                      << QString::fromUtf8(
                                             "Condenação 2, pena: \"8,5\" não é um tempo; escreva por "
                                             "exemplo 8a5m20d");
        QTest::newRow("pena com 31 dias") << "pena"
                                          << "8a5m31d"
                                          << QString::fromUtf8(
                                                 "Condenação 2, pena: \"8a5m31d\" tem 31 dias: um tempo "
                                                 "digitado leva no máximo 12 meses e 30 dias");
    }
    void entrada_ruim() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        Mostrar();
        TresCondenacoes();
        const TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        ConfereCom(plano);
        const auto& l = d->Linhas()[1];
        QWidget* w = campo == "pena"         ? static_cast<QWidget*>(l.Pena)
                     : campo == "progressao" ? static_cast<QWidget*>(l.Progressao)
                     : campo == "livramento" ? static_cast<QWidget*>(l.Livramento)
                     : campo == "database"   ? static_cast<QWidget*>(d->ED_DataBase)
                                             : static_cast<QWidget*>(d->ED_Cumprida);
        QLineEdit* e =
            qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        const QString antes = e->text();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        // No message box: the field is marked, one line tells why, and no
        // result shows a value.
        QVERIFY(p->erros.isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == d);
        QVERIFY(Marcado(w));
        QCOMPARE(d->LB_Aviso->text(), aviso);
        QCOMPARE(w->accessibleDescription(), aviso);
        QVERIFY(!d->Valido());
        for (const QString& t : NaTela()) QCOMPARE(t, QString::fromUtf8(TEXTO_SEM_VALOR));
        for (int i = 0; i < 3; ++i)
            for (const QString& t : TermosNaTela(i)) QCOMPARE(t, QString::fromUtf8(TEXTO_SEM_VALOR));
        QVERIFY(!d->BT_Copiar->isEnabled());
        QVERIFY(!d->BT_Imprimir->isEnabled());
        // Fixed, all comes back.
        e->selectAll();
        if (antes.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, antes);
        QVERIFY(!Marcado(w));
        ConfereCom(plano);
        QVERIFY(d->BT_Copiar->isEnabled());
    }

    // The plan that the core refuses: its reason on the line, no value shown.
    void erro_do_plano() {
        Mostrar();
        TresCondenacoes();
        d->IncluirCondenacao();
        d->IncluirCondenacao();
        QTest::keyClicks(d->Linhas()[3].Pena, "600a");
        QTest::keyClicks(d->Linhas()[4].Pena, "400a");
        TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        plano.Condenacoes.push_back({{600, 0, 0}, std::nullopt, {}, ""});
        plano.Condenacoes.push_back({{400, 0, 0}, std::nullopt, {}, ""});
        const TResultadoDoPlano r = CalcularPlano(plano);
        QVERIFY(!r.Erro.empty());
        QCOMPARE(d->LB_Aviso->text(), QString::fromStdString(r.Erro));
        for (const QString& t : NaTela()) QCOMPARE(t, QString::fromUtf8(TEXTO_SEM_VALOR));
        QVERIFY(!d->Valido());
    }

    // The window opens with no error; a new row left empty is no error until
    // something that takes every row is asked for; a row with a fraction but
    // no sentence is said, not marked; with no row at all, the line tells how
    // to add one.
    void lista_vazia_e_pena_por_escrever() {
        Mostrar();
        QCOMPARE(d->LB_Aviso->text(), QString());
        QVERIFY(!Marcado(d->Linhas()[0].Pena));
        QTest::keyClicks(d->Linhas()[0].Pena, "4a");
        QTest::keyClicks(d->Linhas()[0].Progressao->lineEdit(), "1/6");
        QTest::keyClicks(d->Linhas()[0].Livramento->lineEdit(), "1/3");
        QTest::mouseClick(d->BT_Incluir, Qt::LeftButton);
        QCOMPARE(d->LB_Aviso->text(), QString());
        QVERIFY(d->Valido());
        QVERIFY(d->BT_Copiar->isEnabled());
        QApplication::clipboard()->setText("antes");
        QTest::mouseClick(d->BT_Copiar, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("antes"));
        QCOMPARE(d->LB_Aviso->text(), QString("Condenação 2: está vazia; escreva a pena ou exclua a condenação"));
        QVERIFY(Marcado(d->Linhas()[1].Pena));
        // Written, it is a conviction; a fraction without a sentence is said.
        QTest::keyClicks(d->Linhas()[1].Progressao->lineEdit(), "1/6");
        QVERIFY(!Marcado(d->Linhas()[1].Pena));
        QCOMPARE(d->LB_Aviso->text(), "Condenação 2, pena: " + QString::fromStdString(LerPena("").erro));
        QTest::mouseClick(d->BT_Excluir, Qt::LeftButton);
        QTest::mouseClick(d->BT_Excluir, Qt::LeftButton);
        QCOMPARE(d->NumeroDeCondenacoes(), 0);
        QVERIFY(!d->BT_Excluir->isEnabled());
        QVERIFY(d->LB_Aviso->text().startsWith("Nenhuma condenação"));
        for (const QString& t : NaTela()) QCOMPARE(t, QString::fromUtf8(TEXTO_SEM_VALOR));
    }

    // "excluir" takes out the conviction being written; the ones below move
    // up with their names and numbers.
    void excluir_a_condenacao_atual() {
        Mostrar();
        TresCondenacoes();
        d->Linhas()[1].Descricao->setFocus();
        QTest::mouseClick(d->BT_Excluir, Qt::LeftButton);
        QCOMPARE(d->NumeroDeCondenacoes(), 2);
        TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        plano.Condenacoes.erase(plano.Condenacoes.begin() + 1);
        ConfereCom(plano);
        const auto& l = d->Linhas()[1];
        QCOMPARE(l.Pena->accessibleName(), QString("Condenação 2, pena"));
        QCOMPARE(l.Pena->objectName(), QString("ED_Pena2"));
        QCOMPARE(l.Numero->text(), QString("2"));
        QVERIFY(l.Pena->hasFocus());
    }

    // The bad conviction taken out takes its mark and its message with it;
    // the one that moves up into its place is not marked.
    void excluir_a_condenacao_errada() {
        Mostrar();
        TresCondenacoes();
        QLineEdit* pena2 = d->Linhas()[1].Pena;
        pena2->setFocus();
        pena2->selectAll();
        QTest::keyClicks(pena2, "5x");
        QVERIFY(Marcado(pena2));
        QVERIFY(d->LB_Aviso->text().startsWith("Condenação 2, pena: "));
        QTest::mouseClick(d->BT_Excluir, Qt::LeftButton);
        QCOMPARE(d->Linhas()[1].Pena->text(), QString("3 a, 4 m"));
        QVERIFY(!Marcado(d->Linhas()[1].Pena));
        QCOMPARE(d->Linhas()[1].Pena->accessibleDescription(), QString());
        TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        plano.Condenacoes.erase(plano.Condenacoes.begin() + 1);
        ConfereCom(plano);
    }

    // As many convictions as a case needs, the list scrolling to the one
    // being written.
    void muitas_condenacoes() {
        Mostrar();
        TPlano plano;
        plano.DataInicio = d->Plano().DataInicio;
        for (int i = 0; i < 40; ++i) {
            if (i > 0)
                QTest::mouseClick(d->BT_Incluir, Qt::LeftButton);
            else
                QTest::mouseClick(d->Linhas()[0].Pena, Qt::LeftButton);
            QLineEdit* pena = d->Linhas().back().Pena;
            QVERIFY(pena->hasFocus());
            QTest::keyClicks(pena, QStringLiteral("%1a%2m").arg(1 + i % 7).arg(i % 12));
            QTest::keyClicks(d->Linhas().back().Progressao->lineEdit(), i % 2 ? "1/6" : "40%");
            plano.Condenacoes.push_back(
                {{1 + i % 7, i % 12, 0}, i % 2 ? TFracaoEscolhida{{1, 6}, 0} : FracaoDePorcentagem(40), {}, ""});
        }
        QCOMPARE(d->NumeroDeCondenacoes(), 40);
        ConfereCom(plano);
        // The last one is in view.
        QWidget* ultima = d->Linhas().back().Pena;
        QWidget* area = d->findChild<QWidget*>("SB_Condenacoes");
        const QRect visivel = QRect(ultima->mapTo(area, QPoint(0, 0)), ultima->size());
        QVERIFY(area->rect().contains(visivel));
    }

    // ---- The case as a file ----

    // A file chosen in Qt's file dialog as a person does: the name typed
    // into its field, then its accept button.
    static void EscolherArquivo(QWidget* modal, const QString& caminho, const QString& aceitar) {
        auto* f = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(f, qPrintable(modal->metaObject()->className()));
        auto* nome = f->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(nome);
        nome->selectAll();
        QTest::keyClicks(nome, caminho);
        QPushButton* botao = nullptr;
        for (QPushButton* b : f->findChildren<QPushButton*>())
            if (b->text() == aceitar) botao = b;
        QVERIFY2(botao, qPrintable(aceitar));
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // Answers the question over unsaved changes.
    static void Responder(QWidget* modal, const QString& botao) {
        auto* m = qobject_cast<QMessageBox*>(modal);
        QVERIFY(m);
        QVERIFY2(m->text().contains("não foram salvas"), qPrintable(m->text()));
        QStringList botoes;
        for (QAbstractButton* b : m->buttons()) botoes << b->text();
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"cancelar", "descartar", "salvar"}));
        for (QAbstractButton* b : m->buttons())
            if (b->text() == botao) QTest::mouseClick(b, Qt::LeftButton);
    }

    // New, typed, saved, changed, reopened over the question; the caption
    // names the file and marks unsaved changes.
    void novo_salvar_e_reabrir() {
        Mostrar();
        QCOMPARE(d->windowTitle(), QString("Várias condenações"));
        TresCondenacoes();
        QTest::keyClicks(d->ED_Nome, "Fulano");
        QTest::keyClicks(d->ED_Processo, "123/2020");
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        teste::DigitarDataComTab(d->Periodos(TCondenacoes::Lista::Detracao)[0].Inicio, "01012019");
        teste::DigitarDataComTab(d->Periodos(TCondenacoes::Lista::Detracao)[0].Fim, "15022019");
        QTest::keyClicks(d->ED_Remidos, "12");
        QTest::mouseClick(d->RB_Proporcional, Qt::LeftButton, {}, QPoint(6, d->RB_Proporcional->height() / 2));
        QCOMPARE(d->windowTitle(), QString("Várias condenações *"));
        const TPlano plano = d->Plano();
        const QString arquivo = pasta.filePath("Fulano.crono");
        {
            NoModal modal([&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                QVERIFY(f);
                QCOMPARE(f->selectedFiles().value(0).section('/', -1), QString("Fulano - 123_2020.crono"));
                EscolherArquivo(w, arquivo, "salvar");
            });
            QTest::keyClick(d->ED_Nome, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, a new case: "salvar como..."
            QVERIFY(modal.aberto);
        }
        QVERIFY(QFile::exists(arquivo));
        QCOMPARE(d->windowTitle(), QString("Várias condenações — Fulano.crono"));
        QCOMPARE(d->Arquivo(), QFileInfo(arquivo).absoluteFilePath());
        // Changed, the caption says so; "novo" asks; cancelled, nothing changes.
        QTest::keyClicks(d->ED_Processo, "-9");
        QCOMPARE(d->windowTitle(), QString("Várias condenações — Fulano.crono *"));
        {
            NoModal modal([&](QWidget* w) { Responder(w, "cancelar"); });
            QTest::mouseClick(d->BT_Novo, Qt::LeftButton);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(d->ED_Processo->text(), QString("123/2020-9"));
        // Discarded: a new, empty case, with no error shown.
        {
            NoModal modal([&](QWidget* w) { Responder(w, "descartar"); });
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d->ED_Nome, Qt::Key_N, Qt::ControlModifier);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(d->NumeroDeCondenacoes(), 1);
        QCOMPARE(d->ED_Nome->text(), QString());
        QCOMPARE(d->LB_Aviso->text(), QString());
        QCOMPARE(d->windowTitle(), QString("Várias condenações"));
        QVERIFY(d->Periodos(TCondenacoes::Lista::Detracao).empty());
        // Opened again: the same plan, the same results; nothing asked, as
        // nothing was changed.
        {
            NoModal modal([&](QWidget* w) { EscolherArquivo(w, arquivo, "abrir"); });
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d->ED_Nome, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(d->ED_Nome->text(), QString("Fulano"));
        QCOMPARE(d->ED_Processo->text(), QString("123/2020"));
        QCOMPARE(Texto(d->Plano()), Texto(plano));
        ConfereCom(plano);
        QCOMPARE(d->windowTitle(), QString("Várias condenações — Fulano.crono"));
        // Changed, then "salvar" over the question before "novo": saved to
        // its own file without a dialog, then the new case.
        QTest::keyClicks(d->Linhas()[2].Descricao, "furto");
        {
            NoModal pergunta([&](QWidget* w) { Responder(w, "salvar"); });
            QTest::mouseClick(d->BT_Novo, Qt::LeftButton);
            QVERIFY(pergunta.aberto);
        }
        QVERIFY(!d->Modificado());
        QCOMPARE(d->ED_Nome->text(), QString());
        const TCasoLido lido = LerCaso(arquivo);
        QVERIFY(lido.Caso);
        QCOMPARE(lido.Caso->Plano.Condenacoes[2].Descricao, std::string("furto"));
    }

    // The calculator opens the window with a case loaded (as when started
    // with a case file): the case's data, not the calculator's.
    void abrir_com_um_caso() {
        TCaso caso;
        caso.Nome = "Beltrano";
        caso.Plano = PlanoDasTres(Dia(2018, 5, 2));
        caso.Plano.PeriodosDeInterrupcao = {{Dia(2019, 1, 1), Dia(2019, 1, 31)}};
        const QString arquivo = pasta.filePath("Beltrano.crono");
        QCOMPARE(SalvarCaso(arquivo, caso), QString());
        p->calculo->DTP->DefinirData(QDate(2022, 1, 1));
        QVERIFY(d->AbrirCaso(arquivo));
        Abrir([&] {
            QCOMPARE(d->windowTitle(), QString("Várias condenações — Beltrano.crono"));
            QCOMPARE(d->ED_Nome->text(), QString("Beltrano"));
            QCOMPARE(d->DTP_Inicio->date(), QDate(2018, 5, 2));
            QCOMPARE(d->Periodos(TCondenacoes::Lista::Interrupcao).size(), std::size_t{1});
            ConfereCom(caso.Plano);
        });
    }

    // A file that cannot be read: one message naming it; the case stays.
    void abrir_arquivo_ruim() {
        Mostrar();
        TresCondenacoes();
        const TPlano plano = d->Plano();
        const QString ruim = pasta.filePath("ruim.crono");
        QFile f(ruim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"formato\": \"cronoprazometrizador-caso\", \"versao\": 1, \"condenacoes\": [");
        f.close();
        QVERIFY(!d->AbrirCaso(ruim));
        QCOMPARE(p->erros.size(), 1);
        QVERIFY2(p->erros.front().contains("ruim.crono"), qPrintable(p->erros.front()));
        p->erros.clear();
        QCOMPARE(Texto(d->Plano()), Texto(plano));
        QCOMPARE(d->windowTitle(), QString("Várias condenações *"));
    }

    // A full disk (a limit on the size of a file written, or a real tmpfs
    // of 64 KiB filled): "salvar" and "salvar PDF..." say why, the case file
    // stays as it was, no PDF is left, and the caption keeps its " *".
    void salvar_em_disco_cheio_data() {
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("limite de tamanho") << false << "o arquivo passa do tamanho que o sistema permite gravar";
        QTest::newRow("tmpfs cheio") << true << "disco cheio";
    }
    void salvar_em_disco_cheio() {
        QFETCH(bool, tmpfs);
        QFETCH(QString, motivo);
        std::optional<teste::DiscoCheio> disco;
        if (tmpfs) {
            disco.emplace();
            if (!disco->Montado()) QSKIP(qPrintable(disco->Motivo()));
        }
        auto caminho = [&](const QString& nome) { return tmpfs ? disco->Caminho(nome) : pasta.filePath(nome); };
        auto ler = [](const QString& nome) {
            QFile f(nome);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QString arquivo = caminho("Cheio.crono"), pdf = caminho("Cheio.pdf");
        TCaso caso;
        caso.Nome = "Beltrano";
        caso.Plano = PlanoDasTres(Dia(2018, 5, 2));
        QCOMPARE(SalvarCaso(arquivo, caso), QString());
        const QByteArray antes = ler(arquivo);
        QVERIFY(d->AbrirCaso(arquivo));
        Mostrar();
        QTest::keyClicks(d->ED_Nome, " de Tal");
        QCOMPARE(d->windowTitle(), QString("Várias condenações — Cheio.crono *"));
        std::optional<teste::LimiteDeGravacao> limite;
        if (tmpfs)
            QVERIFY(disco->Encher());
        else
            QVERIFY(limite.emplace(100).Ok());
        p->erros.clear();
        QVERIFY(!d->Salvar());
        QCOMPARE(p->erros.size(), 1);
        QVERIFY2(p->erros.front().contains("Cheio.crono") && p->erros.front().contains(motivo) &&
                     p->erros.front().contains("o arquivo anterior ficou como estava"),
                 qPrintable(p->erros.front()));
        QCOMPARE(d->windowTitle(), QString("Várias condenações — Cheio.crono *"));
        QVERIFY(d->Modificado());
        QCOMPARE(ler(arquivo), antes);
        p->erros.clear();
        {
            NoModal modal([&](QWidget* w) { EscolherArquivo(w, pdf, "salvar"); });
            QTest::mouseClick(d->BT_SalvarPdf, Qt::LeftButton);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(p->erros.size(), 1);
        QVERIFY2(p->erros.front().contains("Cheio.pdf") && p->erros.front().contains(motivo),
                 qPrintable(p->erros.front()));
        limite.reset();
        QStringList nomes = QDir(QFileInfo(arquivo).path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        nomes.removeAll(".enchimento");
        QVERIFY2(!nomes.contains("Cheio.pdf") && !nomes.join(' ').contains(".Cheio"), qPrintable(nomes.join(' ')));
        QCOMPARE(d->windowTitle(), QString("Várias condenações — Cheio.crono *"));
        p->erros.clear();
    }

    // An empty row left: saved as it is, and there again when the case is
    // opened; what takes every row still asks for it to be written first.
    void salvar_com_linha_vazia() {
        Mostrar();
        QTest::keyClicks(d->Linhas()[0].Pena, "3a");
        d->IncluirCondenacao();
        const QString arquivo = pasta.filePath("com linha vazia.crono");
        {
            NoModal modal([&](QWidget* w) { EscolherArquivo(w, arquivo, "salvar"); });
            QVERIFY(d->SalvarComo());
            QVERIFY(modal.aberto);
        }
        QVERIFY(!d->Modificado());
        d->Novo();
        QVERIFY(d->AbrirCaso(arquivo));
        QCOMPARE(d->NumeroDeCondenacoes(), 2);
        QCOMPARE(d->Linhas()[0].Pena->text(), QString("3 a"));  // read, and shown as the results write it
        QCOMPARE(d->Linhas()[1].Pena->text(), QString());
        QVERIFY(!d->Modificado());
        NoModal modal(nullptr);
        QVERIFY(!d->ProntoParaEntregar());
        QVERIFY(!modal.aberto);
        QCOMPARE(d->LB_Aviso->text(), QString("Condenação 2: está vazia; escreva a pena ou exclua a condenação"));
    }

    // "salvar" in the question on closing the program saves, whatever is
    // left unfinished: to the case's file, or to the one chosen for a new
    // case; the program then closes.
    void fechar_e_salvar_com_linha_por_completar_data() {
        QTest::addColumn<bool>("comArquivo");
        QTest::newRow("caso aberto") << true;
        QTest::newRow("caso novo") << false;
    }
    void fechar_e_salvar_com_linha_por_completar() {
        QFETCH(bool, comArquivo);
        const QString arquivo = pasta.filePath(comArquivo ? "aberto.crono" : "novo.crono");
        if (comArquivo) {
            TCaso caso;
            caso.Plano = PlanoDasTres(Dia(2020, 1, 1));
            QCOMPARE(SalvarCaso(arquivo, caso), QString());
            QVERIFY(d->AbrirCaso(arquivo));
        }
        Abrir([&] {
            if (!comArquivo) QTest::keyClicks(d->Linhas()[0].Pena, "8a");
            teste::IncluirRemicao(*d, "trabalho", "90", "");
        });
        QVERIFY(d->Modificado());
        std::unique_ptr<NoModal> dialogo;
        {
            NoModal pergunta([&](QWidget* w) {
                if (!comArquivo)
                    dialogo = std::make_unique<NoModal>([&](QWidget* f) { EscolherArquivo(f, arquivo, "salvar"); });
                Responder(w, "salvar");
            });
            QVERIFY(p->calculo->close());
            QVERIFY(pergunta.aberto);
        }
        if (!comArquivo) QVERIFY(dialogo && dialogo->aberto);
        QVERIFY(!d->Modificado());
        const TCasoLido lido = LerCaso(arquivo);
        QVERIFY2(lido.Caso, qPrintable(lido.Erro));
        QCOMPARE(lido.Caso->Digitadas.size(), std::size_t{1});
        QVERIFY(lido.Caso->Digitadas[0].Lista == TListaDoCaso::Remicoes);
        QCOMPARE(*lido.Caso->Digitadas[0].Campo("quantidade"), std::string("90"));
    }

    // Two copies of the program on one case in a shared folder: the one
    // that saves second is asked before it undoes the other's save, and
    // each answer does what it says.
    void arquivo_alterado_por_outro_data() {
        QTest::addColumn<QString>("resposta");
        QTest::newRow("substituir") << "substituir";
        QTest::newRow("salvar como...") << "salvar como...";
        QTest::newRow("cancelar") << "cancelar";
    }
    void arquivo_alterado_por_outro() {
        QFETCH(QString, resposta);
        auto ler = [](const QString& caminho) {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        Mostrar();
        const QString arquivo = pasta.filePath("compartilhado.crono");
        TCaso caso;
        caso.Plano = PlanoDasTres(Dia(2020, 1, 1));
        QCOMPARE(SalvarCaso(arquivo, caso), QString());
        QVERIFY(d->AbrirCaso(arquivo));
        // The other copy opens it too, changes it and saves first: nothing
        // to ask, the file is the one it opened.
        TCondenacoes outra(QDate(2024, 1, 1));
        QVERIFY(outra.AbrirCaso(arquivo));
        outra.ED_Nome->setText("Beltrano");
        {
            NoModal nada(nullptr);
            QVERIFY(outra.Salvar());
            QVERIFY(!nada.aberto);
        }
        const QByteArray doOutro = ler(arquivo);
        QVERIFY(doOutro.contains("Beltrano"));

        QTest::keyClicks(d->ED_Processo, "123/2020");
        const QString outroArquivo = pasta.filePath("meu.crono");
        std::unique_ptr<NoModal> dialogo;
        QString texto;
        QStringList botoes;
        bool salvo = false;
        {
            NoModal pergunta([&](QWidget* w) {
                auto* m = qobject_cast<QMessageBox*>(w);
                QVERIFY(m);
                texto = m->text();
                for (QAbstractButton* b : m->buttons()) botoes << b->text();
                if (resposta == "salvar como...")
                    dialogo =
                        std::make_unique<NoModal>([&](QWidget* f) { EscolherArquivo(f, outroArquivo, "salvar"); });
                for (QAbstractButton* b : m->buttons())
                    if (b->text() == resposta) QTest::mouseClick(b, Qt::LeftButton);
            });
            salvo = d->Salvar();
            QVERIFY(pergunta.aberto);
        }
        QCOMPARE(texto, QString("O arquivo foi alterado por outro programa desde que foi aberto"));
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"cancelar", "salvar como...", "substituir"}));
        if (resposta == "cancelar") {
            QVERIFY(!salvo);
            QCOMPARE(ler(arquivo), doOutro);
            QVERIFY(d->Modificado());
            QVERIFY(d->windowTitle().endsWith(" *"));
            QCOMPARE(d->Arquivo(), QFileInfo(arquivo).absoluteFilePath());
            return;
        }
        QVERIFY(salvo);
        QVERIFY(!d->Modificado());
        if (resposta == "salvar como...") {
            QVERIFY(dialogo && dialogo->aberto);
            QCOMPARE(ler(arquivo), doOutro);
            QCOMPARE(d->Arquivo(), QFileInfo(outroArquivo).absoluteFilePath());
            QCOMPARE(LerCaso(outroArquivo).Caso->Processo, std::string("123/2020"));
            return;
        }
        const TCasoLido lido = LerCaso(arquivo);
        QCOMPARE(lido.Caso->Processo, std::string("123/2020"));
        QCOMPARE(lido.Caso->Nome, std::string());
        // Written by this window now: the next save does not ask, but the
        // other copy's next save does.
        QTest::keyClicks(d->ED_Processo, "-1");
        {
            NoModal nada(nullptr);
            QVERIFY(d->Salvar());
            QVERIFY(!nada.aberto);
        }
        outra.ED_Processo->setText("outro");
        {
            NoModal pergunta([&](QWidget* w) {
                for (QAbstractButton* b : qobject_cast<QMessageBox*>(w)->buttons())
                    if (b->text() == "cancelar") QTest::mouseClick(b, Qt::LeftButton);
            });
            QVERIFY(!outra.Salvar());
            QVERIFY(pergunta.aberto);
        }
        QCOMPARE(LerCaso(arquivo).Caso->Processo, std::string("123/2020-1"));
    }

    // Closing the program over unsaved changes asks once; cancelled, it
    // stays open.
    void fechar_o_programa_pergunta() {
        Abrir([&] { QTest::keyClicks(d->Linhas()[0].Pena, "3a"); });
        QVERIFY(d->Modificado());
        {
            NoModal modal([&](QWidget* w) { Responder(w, "cancelar"); });
            QVERIFY(!p->calculo->close());
            QVERIFY(modal.aberto);
        }
        QVERIFY(p->calculo->isVisible());
        {
            NoModal modal([&](QWidget* w) { Responder(w, "descartar"); });
            QVERIFY(p->calculo->close());
            QVERIFY(modal.aberto);
        }
    }

    // "salvar PDF...": Qt's file dialog in Portuguese, named from the case,
    // A4 chosen among the five sheets; one step writes the file, and the
    // folder is offered again next time.
    void salvar_pdf_num_passo() {
        Mostrar();
        TresCondenacoes();
        QTest::keyClicks(d->ED_Nome, "Fulano de Tal");
        QTest::keyClicks(d->ED_Processo, "0001234-56.2020.8.26.0050");
        QVERIFY(QDir(pasta.path()).mkdir("pdfs"));
        const QString destino = pasta.filePath("pdfs");
        QString sugerido, pastaSugerida, folha;
        int folhas = 0;
        {
            NoModal modal([&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                QVERIFY(f);
                sugerido = f->findChild<QLineEdit*>("fileNameEdit")->text();
                auto* cb = f->findChild<QComboBox*>("CB_FolhaDoPdf");
                QVERIFY(cb);
                folha = cb->currentText();
                folhas = cb->count();
                f->setDirectory(destino);
                QPushButton* salvar = nullptr;
                for (QPushButton* b : f->findChildren<QPushButton*>())
                    if (b->text() == "salvar") salvar = b;
                QVERIFY(salvar);
                QTest::mouseClick(salvar, Qt::LeftButton);
            });
            QTest::mouseClick(d->BT_SalvarPdf, Qt::LeftButton);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(sugerido, QString("Cálculo - Fulano de Tal - 0001234-56.2020.8.26.0050.pdf"));
        QCOMPARE(folha, QString("A4 (210 x 297 mm)"));
        QCOMPARE(folhas, 5);
        const QString pdf = destino + "/" + sugerido;
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
        // Next time, in that folder; a name typed without the processo.
        d->ED_Processo->clear();
        {
            NoModal modal([&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                pastaSugerida = f->directory().absolutePath();
                sugerido = f->findChild<QLineEdit*>("fileNameEdit")->text();
            });
            QTest::mouseClick(d->BT_SalvarPdf, Qt::LeftButton);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(pastaSugerida, QDir(destino).absolutePath());
        QCOMPARE(sugerido, QString("Cálculo - Fulano de Tal.pdf"));
    }

    void nome_de_arquivo_data() {
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QString>("nome");
        QTest::newRow("todas") << QStringList{"Cálculo", "Ana", "1/2020"} << "Cálculo - Ana - 1_2020.pdf";
        QTest::newRow("sem nome") << QStringList{"Cálculo", " ", "5:3"} << "Cálculo - 5_3.pdf";
        QTest::newRow("proibidos") << QStringList{"Cálculo", "a\\b*c?d\"e<f>g|h", ""}
                                   << "Cálculo - a_b_c_d_e_f_g_h.pdf";
        QTest::newRow("ponto no fim") << QStringList{"Cálculo", "Jr.", ""} << "Cálculo - Jr.pdf";
    }
    void nome_de_arquivo() {
        QFETCH(QStringList, partes);
        QFETCH(QString, nome);
        QCOMPARE(TCondenacoes::NomeDeArquivo(partes, ".pdf"), nome);
    }

    // ---- Kept between openings; the calculator's data only at the first ----

    void reabrir_guarda_o_que_foi_escrito() {
        p->calculo->DTP->DefinirData(QDate(2019, 7, 1));
        p->calculo->i_mes->Escrever("3");
        p->calculo->Rem->Escrever("20");
        QDate inicio;
        QStringList interrupcao;
        QString remidos;
        Abrir([&] {
            inicio = d->DTP_Inicio->date();
            for (QLineEdit* e : d->ED_Interrupcao) interrupcao << e->text();
            remidos = d->ED_Remidos->text();
            TresCondenacoes();
            QTest::keyClicks(d->ED_Nome, "Fulano");
            QTest::keyClicks(d->ED_Remidos, "5");
            QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
            QTest::keyClick(d->Linhas()[0].Pena, Qt::Key_Escape);
        });
        QCOMPARE(inicio, QDate(2019, 7, 1));
        QCOMPARE(interrupcao, (QStringList{"0", "3", "0"}));
        QCOMPARE(remidos, QString("20"));
        QVERIFY(!d->isVisible());
        // The calculator changes; the window keeps its own.
        p->calculo->Rem->Escrever("99");
        p->calculo->DTP->DefinirData(QDate(2022, 1, 1));
        TPlano plano = PlanoDasTres(Dia(2019, 7, 1));
        plano.Interrupcao = {0, 3, 0};
        plano.Remidos = 205;
        // The detração period added and never written counts nothing.
        Abrir([&] {
            QCOMPARE(d->NumeroDeCondenacoes(), 3);
            QCOMPARE(d->ED_Nome->text(), QString("Fulano"));
            QCOMPARE(d->ED_Remidos->text(), QString("205"));
            QCOMPARE(d->DTP_Inicio->date(), QDate(2019, 7, 1));
            ConfereCom(plano);
        });
    }

    // ---- Copy and print ----

    void copiar_poe_o_texto_do_plano() {
        Mostrar();
        TresCondenacoes();
        QTest::keyClicks(d->ED_Nome, "Fulano de Tal");
        QTest::keyClicks(d->ED_Processo, "0001234-56.2020.8.26.0050");
        QApplication::clipboard()->clear();
        QTest::mouseClick(d->BT_Copiar, Qt::LeftButton);
        const TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(
                     TextoDoPlano(plano, CalcularPlano(plano), "Fulano de Tal", "0001234-56.2020.8.26.0050")));
    }

    void imprimir_abre_a_impressao_com_o_plano() {
        bool comPlano = false, sobreAJanela = false;
        Abrir([&] {
            TresCondenacoes();
            QTest::keyClicks(d->ED_Nome, "Fulano de Tal");
            NoModal impressao(
                [&](QWidget* w) {
                    comPlano = p->impressao->ImprimePlano();
                    sobreAJanela = d->frameGeometry().contains(w->frameGeometry().center());
                    p->impressao->Button2Click();
                },
                p->impressao);
            QTest::mouseClick(d->BT_Imprimir, Qt::LeftButton);
            QVERIFY(impressao.aberto);
            QVERIFY(d->isVisible());
        });
        QVERIFY(comPlano);
        QVERIFY(sobreAJanela);
        // What the print dialog printed is the plan, with the name given here.
        const Pdf pdf = LerPdf(pasta.filePath("pagina.pdf"));
        QVERIFY(pdf.paginas >= 1);
        QVERIFY2(pdf.texto.contains("Fulano de Tal"), qPrintable(pdf.texto.left(400)));
        const TPlano plano = PlanoDasTres(d->Plano().DataInicio);
        const QString termino = QString::fromStdString(TextoDaData(CalcularPlano(plano).Termino));
        QVERIFY2(pdf.texto.contains(termino), qPrintable(termino));
        // The calculator's own printing prints its page again.
        NoModal impressao([&](QWidget*) { comPlano = p->impressao->ImprimePlano(); }, p->impressao);
        p->teclas("A2");
        p->clicar("BT_Imprimir");
        QVERIFY(impressao.aberto);
        QVERIFY(!comPlano);
    }

    // ---- Keyboard and names ----

    void enter_nao_fecha_escape_fecha() {
        Mostrar();
        TresCondenacoes();
        for (QWidget* w : std::initializer_list<QWidget*>{d->Linhas()[0].Pena, d->Linhas()[1].Progressao->lineEdit(),
                                                          d->ED_Remidos, d->ED_DataBase}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
            QVERIFY(d->isVisible());
        }
        QCOMPARE(d->Linhas()[1].Progressao->count(), 13);  // nothing added to the list by Enter
        QTest::keyClick(d->ED_Remidos, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }

    void tabulacao_de_cima_para_baixo() {
        Mostrar();
        d->IncluirCondenacao();
        QTest::mouseClick(d->BT_IncluirPeriodo[1], Qt::LeftButton);
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        const QStringList ordem = {"ED_Nome",
                                   "ED_Processo",
                                   "ED_Pena1",
                                   "CB_Progressao1",
                                   "CB_Livramento1",
                                   "ED_Descricao1",
                                   "ED_Pena2",
                                   "CB_Progressao2",
                                   "CB_Livramento2",
                                   "ED_Descricao2",
                                   "BT_Incluir",
                                   "BT_Excluir",
                                   "TAB_Lista",
                                   "TAB_Execucao",
                                   "DTP_Inicio",
                                   "CB_Regime",
                                   "CB_Limite",
                                   "ED_Detracao",
                                   "DTP_Detracao1_Inicio",
                                   "DTP_Detracao1_Fim",
                                   "BT_ExcluirDetracao1",
                                   "BT_PeriodoDetracao",
                                   "ED_Interrupcao0",
                                   "ED_Interrupcao1",
                                   "ED_Interrupcao2",
                                   "DTP_Interrupcao1_Inicio",
                                   "DTP_Interrupcao1_Fim",
                                   "BT_ExcluirInterrupcao1",
                                   "BT_PeriodoInterrupcao",
                                   "ED_Remidos",
                                   "RB_FracaoMaisAlta",
                                   "ED_DataBase",
                                   "ED_Cumprida",
                                   "BT_Novo",
                                   "BT_Abrir",
                                   "BT_Salvar",
                                   "BT_SalvarComo",
                                   "BT_SalvarPdf",
                                   "BT_Imprimir",
                                   "BT_Copiar",
                                   "BT_Fechar",
                                   "ED_Nome"};
        // Complete convictions, so that copying and printing are enabled.
        QTest::keyClicks(d->Linhas()[0].Pena, "2a");
        QTest::keyClicks(d->Linhas()[1].Pena, "3a");
        d->ED_Nome->setFocus();
        QStringList vistos{"ED_Nome"};
        while (vistos.size() < ordem.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            while (f && (f->objectName().isEmpty() || f->objectName().startsWith("qt_"))) f = f->parentWidget();
            vistos << (f ? f->objectName() : QString());
        }
        QVERIFY(d->BT_Imprimir->isEnabled());
        QCOMPARE(vistos, ordem);
    }

    // Each input and result is named as its label reads.
    void nomes_acessiveis_iguais_aos_rotulos() {
        Mostrar();
        TresCondenacoes();
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        auto nome = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        // A list is named by its choice on Linux, and labelled by its label
        // through the relation (a row's list by a hidden one); its own name
        // is kept.
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (!l->buddy()) continue;
            const auto* lista = qobject_cast<QComboBox*>(l->buddy());
            QCOMPARE(lista ? lista->accessibleName() : nome(l->buddy()), l->text());
        }
        for (QComboBox* lista : d->findChildren<QComboBox*>()) {
            if (!lista->isVisibleTo(d)) continue;
            const QList<QLabel*> rotulos = d->findChildren<QLabel*>();
            QVERIFY2(std::any_of(rotulos.begin(), rotulos.end(), [&](QLabel* l) { return l->buddy() == lista; }),
                     qPrintable(lista->accessibleName()));
        }
        const std::vector<TLinhaDoResultado> linhas = LinhasDoResultado(TResultadoDoPlano{});
        for (std::size_t i = 0; i < linhas.size(); ++i) QCOMPARE(nome(d->Resultados[i]), QString(linhas[i].Rotulo));
        const auto& c = d->Linhas()[1];
        QCOMPARE(nome(c.Pena), QString("Condenação 2, pena"));
        QCOMPARE(c.Progressao->accessibleName(), QString("Condenação 2, progressão"));
        QCOMPARE(nome(c.Progressao->lineEdit()), QString("Condenação 2, progressão"));
        QCOMPARE(nome(c.Livramento->lineEdit()), QString("Condenação 2, livramento"));
        QCOMPARE(nome(c.Descricao), QString("Condenação 2, descrição"));
        QCOMPARE(nome(c.Termos[0]), QString("Condenação 2, requisito de progressão"));
        QCOMPARE(nome(c.Termos[3]), QString("Condenação 2, requisito da próxima"));
        QCOMPARE(nome(d->ED_Interrupcao[1]), QString("interrupção, meses"));
        QCOMPARE(nome(d->Periodos(TCondenacoes::Lista::Detracao)[0].Fim), QString("detração, período 1, a"));
        // No input is left without a name.
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w))
                continue;
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<SeletorDeData*>(w->parentWidget())) continue;
            if (w->objectName().startsWith("qt_")) continue;
            if (qobject_cast<QAbstractItemView*>(w->parentWidget())) continue;  // a list's own corner
            // A combo's own name is its text here; its edit carries the name.
            QVERIFY2(!(qobject_cast<QComboBox*>(w) ? w->accessibleName() : nome(w)).isEmpty(),
                     qPrintable(w->objectName()));
        }
    }
};

QTEST_MAIN(TesteCondenacoes)
#include "tst_janela_condenacoes.moc"
