// The window of several convictions as it is seen and reached: every text
// whole at its smallest and its usual size, the window inside a small screen
// at the usual scales, the fields the plan does not use shut and saying why,
// the focus after a case opens, the keys of the tabs and of saving, and what
// a screen reader hears of the lines that tell what is wrong.

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "caso/ArquivoDeCaso.h"
#include "comum/execucao_na_janela.h"
#include "comum/janela.h"
#include "plataforma/SeletorDeData.h"
#include "ui/U_Condenacoes.h"

using namespace crono;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

namespace {

year_month_day Dia(int a, unsigned m, unsigned d) {
    return year_month_day{year{a}, month{m}, day{d}};
}

// How a control is called in a failure: its name for the code, else its
// name for a screen reader, else its class.
QString Nome(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    QString caminho = w->metaObject()->className();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return caminho + " em " + p->objectName();
    return caminho;
}

// Every text of a shown control that its room cannot hold: captions and
// messages (wrapped or not), buttons, choices of a list, tabs and the
// headings of a table. Each as "name «text»: needs N, has M".
QStringList Cortados(QWidget* janela) {
    QStringList cortados;
    auto cortado = [&](const QWidget* w, const QString& texto, int precisa, int tem) {
        if (precisa > tem)
            cortados << QStringLiteral("%1 «%2»: precisa de %3, tem %4").arg(Nome(w), texto).arg(precisa).arg(tem);
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().startsWith("qt_")) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty()) continue;
            const QRect r =
                l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
            if (l->wordWrap())
                cortado(l, l->text(), l->heightForWidth(l->width()), l->height());
            else
                cortado(l, l->text(), l->fontMetrics().boundingRect(QRect(), 0, l->text()).width(), r.width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            o.rect = b->rect();
            cortado(b, b->text(), b->fontMetrics().horizontalAdvance(b->text()),
                    b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width());
        } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(rb);
            o.text = rb->text();
            o.rect = rb->rect();
            cortado(rb, rb->text(), rb->fontMetrics().horizontalAdvance(rb->text()),
                    rb->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, rb).width());
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()) {
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.rect = c->rect();
            const int tem =
                c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
            for (int i = 0; i < c->count(); ++i)
                cortado(c, c->itemText(i), c->fontMetrics().horizontalAdvance(c->itemText(i)), tem);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                cortado(t, t->tabText(i), t->fontMetrics().horizontalAdvance(t->tabText(i)), t->tabRect(i).width());
        } else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal) {
            const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                const QString texto = h->model()->headerData(i, Qt::Horizontal).toString();
                cortado(h, texto, h->fontMetrics().horizontalAdvance(texto) + margem, h->sectionSize(i));
            }
        }
    }
    return cortados;
}

// The buttons of the rows of a page that its scroll area does not show
// whole across, with its scroll bar.
QStringList BotoesEscondidos(QWidget* janela) {
    QStringList escondidos;
    for (QScrollArea* a : janela->findChildren<QScrollArea*>()) {
        if (!a->isVisible()) continue;
        const QRect visivel = a->viewport()->rect();
        for (QPushButton* b : a->widget()->findChildren<QPushButton*>()) {
            const QRect r(b->mapTo(a->viewport(), QPoint(0, 0)), b->size());
            if (r.left() < visivel.left() || r.right() > visivel.right())
                escondidos << QStringLiteral("%1 (%2 a %3, à vista até %4)")
                                  .arg(Nome(b))
                                  .arg(r.left())
                                  .arg(r.right())
                                  .arg(visivel.right());
        }
    }
    return escondidos;
}

}  // namespace

class TesteJanelaAVista : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    TCondenacoes* d = nullptr;
    QTemporaryDir pasta;

    void Mostrar() {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
    }
    // Rows of every kind, each with the longest message it gives: a period
    // without its dates and one that ends before it starts, remission rows
    // not yet written, a fault, many convictions so that the list scrolls.
    void TodasAsLinhas() {
        for (int i = 0; i < 8; ++i) {
            if (i > 0) d->IncluirCondenacao();
            QTest::keyClicks(d->Linhas().back().Pena, QStringLiteral("%1a").arg(3 + i));
            QTest::keyClicks(d->Linhas().back().Progressao->lineEdit(), "1/6");
            QTest::keyClicks(d->Linhas().back().Livramento->lineEdit(), "1/3");
        }
        d->DTP_Inicio->DefinirData(QDate(2019, 1, 1));
        d->IncluirPeriodo(TCondenacoes::Lista::Detracao);
        d->IncluirPeriodo(TCondenacoes::Lista::Interrupcao);
        const auto& invertido = d->Periodos(TCondenacoes::Lista::Interrupcao).back();
        teste::MostrarPagina(*d, 0);
        teste::DigitarDataComTab(invertido.Inicio, "01022019");
        teste::DigitarDataComTab(invertido.Fim, "01012019");
        QCOMPARE(invertido.Duracao->text(), QString("não conta: termina antes de começar"));
        QCOMPARE(d->Periodos(TCondenacoes::Lista::Detracao).back().Duracao->text(),
                 QString("não conta: escreva as duas datas"));
        d->IncluirRemicao();
        teste::IncluirRemicao(*d, "estudo", "120", "01062019", "médio");
        d->IncluirFalta();
        teste::IncluirFalta(*d, "01032020", "10", "ao semiaberto");
    }
    // The offscreen platform gives the activation back to no window when a
    // dialog closes, where a window manager gives it to the window: the
    // window's keys then reach nothing.
    void Reativar() {
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->Linhas()[0].Pena->setFocus();
    }
    // Every page of both tabs, each in turn.
    QStringList CortadosEmCadaPagina(const QString& tamanho) {
        QStringList todos;
        auto olhar = [&](const QString& pagina) {
            QApplication::processEvents();
            for (const QString& c : Cortados(d) + BotoesEscondidos(d)) todos << tamanho + ", " + pagina + ": " + c;
        };
        for (int i = 0; i < d->TAB_Execucao->count(); ++i) {
            d->TAB_Execucao->setCurrentIndex(i);
            olhar(d->TAB_Execucao->tabText(i));
        }
        d->TAB_Lista->setCurrentIndex(1);
        olhar(d->TAB_Lista->tabText(1));
        d->TAB_Lista->setCurrentIndex(0);
        return todos;
    }

private slots:
    void init() {
        p = std::make_unique<Programa>();
        d = &p->janelas->Condenacoes();
    }
    void cleanup() {
        QVERIFY2(p->erros.isEmpty(), qPrintable(p->erros.join("; ")));
        d = nullptr;
        p.reset();
    }

    // ---- Everything whole ----

    void textos_inteiros() {
        Mostrar();
        TodasAsLinhas();
        // A warning of two lines on the line below the results.
        QTest::keyClicks(d->Linhas()[2].Progressao->lineEdit(), "x");
        QVERIFY(!d->LB_Aviso->text().isEmpty());
        QStringList cortados;
        d->resize(d->minimumSizeHint());
        cortados << CortadosEmCadaPagina(QStringLiteral("no menor tamanho (%1 × %2)").arg(d->width()).arg(d->height()));
        d->resize(TCondenacoes::kLarguraPadrao, TCondenacoes::kAlturaPadrao);
        cortados << CortadosEmCadaPagina(
            QStringLiteral("no tamanho de partida (%1 × %2)").arg(d->width()).arg(d->height()));
        QVERIFY2(cortados.isEmpty(), qPrintable("\n" + cortados.join('\n')));
    }

    // The check itself finds a caption cut, and names it with its size.
    void textos_inteiros_acusa() {
        Mostrar();
        auto* curto = new QLabel("pena cumprida na data-base", d->TAB_Execucao->widget(0));
        curto->setObjectName("LB_Curto");
        curto->setGeometry(0, 0, 30, 20);
        curto->show();
        d->TAB_Execucao->setCurrentIndex(0);
        const QStringList c = Cortados(d);
        QCOMPARE(c.size(), 1);
        QVERIFY2(c.front().startsWith("LB_Curto «pena cumprida na data-base»: precisa de"), qPrintable(c.front()));
        delete curto;
    }

    // ---- The window on a small screen ----

    // Run again in a process of its own on a screen of 1280 × 680 logical
    // pixels at each scale: there the window opens inside the screen's
    // free area, frame and all, and its smallest size fits it.
    void cabe_numa_tela_pequena_data() {
        QTest::addColumn<double>("escala");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("125 %") << 1.25;
        QTest::newRow("150 %") << 1.5;
    }
    void cabe_numa_tela_pequena() {
        QFETCH(double, escala);
        const QString config = pasta.filePath(QStringLiteral("tela%1.json").arg(escala));
        {
            QJsonObject tela{{"name", "tela"},
                             {"x", 0},
                             {"y", 0},
                             {"width", qRound(1280 * escala)},
                             {"height", qRound(680 * escala)},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1}};
            QFile f(config);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{tela}}, {"windowFrameMargins", true}}).toJson());
        }
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        ambiente.insert("QT_SCALE_FACTOR", QString::number(escala));
        ambiente.insert("CRONO_NA_TELA_PEQUENA", "1");
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(), {"na_tela_pequena"});
        QVERIFY(filho.waitForFinished(120000));
        const QString saida = QString::fromUtf8(filho.readAll());
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, qPrintable(saida));
        QVERIFY2(saida.contains("PASS   : TesteJanelaAVista::na_tela_pequena()"), qPrintable(saida));
    }
    // The child's part (skipped when run on its own).
    void na_tela_pequena() {
        if (qEnvironmentVariableIsEmpty("CRONO_NA_TELA_PEQUENA")) QSKIP("run by cabe_numa_tela_pequena");
        const QRect livre = p->calculo->screen()->availableGeometry();
        QCOMPARE(livre.size(), QSize(1280, 680));
        QRect aberta;
        QSize menor, moldura;
        NoModal modal(
            [&](QWidget*) {
                aberta = d->frameGeometry();
                menor = d->minimumSizeHint();
                moldura = d->frameGeometry().size() - d->size();
            },
            d);
        p->clicar("BT_Condenacoes");
        QVERIFY(modal.aberto);
        QVERIFY2(livre.contains(aberta), qPrintable(QStringLiteral("aberta em %1,%2 %3 × %4")
                                                        .arg(aberta.x())
                                                        .arg(aberta.y())
                                                        .arg(aberta.width())
                                                        .arg(aberta.height())));
        QVERIFY2(moldura.height() > 0, "the screen gives no frame");
        QVERIFY2(menor.width() + moldura.width() <= 1280 && menor.height() + moldura.height() <= 680,
                 qPrintable(QStringLiteral("menor tamanho %1 × %2").arg(menor.width()).arg(menor.height())));
    }

    // ---- What the plan does not use ----

    // With a fault the data-base and the time served by it are computed:
    // the fields are shut, what was typed in them kept, a line says why.
    void data_base_calculada_com_falta() {
        Mostrar();
        QTest::keyClicks(d->Linhas()[0].Pena, "8a");
        QTest::keyClicks(d->Linhas()[0].Progressao->lineEdit(), "1/6");
        d->DTP_Inicio->DefinirData(QDate(2019, 1, 1));
        d->Recalcular();
        QTest::keyClicks(d->ED_DataBase, "01/06/2020");
        QTest::keyClicks(d->ED_Cumprida, "1a");
        QVERIFY(d->Plano().DataBase.has_value());
        QVERIFY(d->ED_DataBase->isEnabled());
        QVERIFY(!d->LB_DataBaseCalculada->isVisible());
        const QRect antes = d->LB_DataBaseCalculada->geometry();
        teste::IncluirFalta(*d, "01032020");
        QVERIFY(!d->Plano().Faltas.empty());
        for (QLineEdit* e : {d->ED_DataBase, d->ED_Cumprida}) QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
        QCOMPARE(d->ED_DataBase->text(), QString("01/06/2020"));
        QCOMPARE(d->ED_Cumprida->text(), QString("1a"));
        QVERIFY(d->Plano().DataBase.has_value());
        QVERIFY(d->Plano().CumpridaNaDataBase.has_value());
        teste::MostrarPagina(*d, 0);
        QVERIFY(d->LB_DataBaseCalculada->isVisible());
        QVERIFY(
            d->LB_DataBaseCalculada->text().startsWith("com falta grave, a data-base e a pena cumprida nela são "
                                                       "calculadas"));
        QCOMPARE(d->LB_DataBaseCalculada->geometry(), antes);
        // Said to a screen reader too, with what each field does.
        QCOMPARE(d->LB_DataBaseCalculada->accessibleDescription(), d->LB_DataBaseCalculada->text());
        QVERIFY(d->ED_DataBase->accessibleDescription().startsWith("O dia de onde se conta a próxima progressão"));
        QVERIFY(d->ED_Cumprida->accessibleDescription().startsWith("A pena já cumprida na data-base"));
        // The fault gone, the fields count again.
        d->ExcluirFalta(0);
        for (QLineEdit* e : {d->ED_DataBase, d->ED_Cumprida}) QVERIFY2(e->isEnabled(), qPrintable(e->objectName()));
        QVERIFY(!d->LB_DataBaseCalculada->isVisible());
        QVERIFY(d->Valido());
    }

    // A value the person cannot read stays open to be mended, fault or not.
    void data_base_ilegivel_fica_aberta() {
        Mostrar();
        QTest::keyClicks(d->Linhas()[0].Pena, "8a");
        d->DTP_Inicio->DefinirData(QDate(2019, 1, 1));
        QTest::keyClicks(d->ED_DataBase, "31/02/2020");
        teste::IncluirFalta(*d, "01032020");
        QVERIFY(d->ED_DataBase->isEnabled());
        QVERIFY(d->ED_Cumprida->isEnabled() == false);
        QVERIFY(d->Aviso().startsWith("Data-base"));
        d->ED_DataBase->clear();
        QVERIFY(!d->ED_DataBase->isEnabled());
        QVERIFY(d->Valido());
    }

    // ---- Keys and the focus ----

    // Opened, a case keeps its values whatever is typed next: the focus
    // is on the list's tabs, before and after the window is shown.
    void foco_depois_de_abrir_data() {
        QTest::addColumn<bool>("aberta");
        QTest::newRow("com a janela aberta") << true;
        QTest::newRow("antes de a janela abrir") << false;
    }
    void foco_depois_de_abrir() {
        QFETCH(bool, aberta);
        TCaso caso;
        caso.Plano.DataInicio = Dia(2018, 5, 2);
        caso.Plano.Condenacoes = {{{8, 0, 0}, TFracaoEscolhida{{1, 6}, 0}, {}, ""}};
        caso.Plano.PeriodosDeDetracao = {{Dia(2017, 1, 1), Dia(2017, 2, 1)}};
        caso.Plano.Remicoes = {{TTipoDeRemicao::Trabalho, 30, Dia(2019, 1, 1), TNivel::Nenhum}};
        const QString arquivo = pasta.filePath("foco.crono");
        QCOMPARE(SalvarCaso(arquivo, caso), QString());
        if (aberta) {
            Mostrar();
            QVERIFY(d->AbrirCaso(arquivo));
            QCOMPARE(QApplication::focusWidget(), d->TAB_Lista->tabBar());
        } else {
            QVERIFY(d->AbrirCaso(arquivo));
            Mostrar();
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
        }
        QCOMPARE(d->focusWidget(), d->TAB_Lista->tabBar());
        QTest::keyClicks(QApplication::focusWidget(), "09");
        QCOMPARE(d->DTP_Inicio->date(), QDate(2018, 5, 2));
        QVERIFY(!d->Modificado());
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous page of
    // the tabs the focus is in, from a date field as from any other.
    void paginas_com_ctrl_tab() {
        Mostrar();
        d->IncluirRemicao();
        teste::MostrarPagina(*d, 0);
        d->DTP_Inicio->setFocus();
        QTest::keyClick(d->DTP_Inicio, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d->TAB_Execucao->currentIndex(), 1);
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco && d->TAB_Execucao->widget(1)->isAncestorOf(foco));
        // From the remission row's date.
        d->Remicoes()[0].Data->setFocus();
        QTest::keyClick(d->Remicoes()[0].Data, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d->TAB_Execucao->currentIndex(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d->TAB_Execucao->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d->TAB_Execucao->currentIndex(), 0);
        // From a sentence in the list: the list's tabs.
        d->Linhas()[0].Pena->setFocus();
        QTest::keyClick(d->Linhas()[0].Pena, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d->TAB_Lista->currentIndex(), 1);
        QCOMPARE(d->TAB_Execucao->currentIndex(), 0);
    }

    // "salvar como..." on the platform's key, "salvar PDF..." on Ctrl+E,
    // each told in its tooltip; each opens in the case's folder, or in the
    // folder last used (a folder typed in the name too), and the line below
    // the results says where it saved.
    void salvar_pelas_teclas() {
        Mostrar();
        QTest::keyClicks(d->Linhas()[0].Pena, "8a");
        QTest::keyClicks(d->Linhas()[0].Progressao->lineEdit(), "1/6");
        QTest::keyClicks(d->Linhas()[0].Livramento->lineEdit(), "1/3");
        QList<QKeySequence> como = QKeySequence::keyBindings(QKeySequence::SaveAs);
        if (como.isEmpty()) como = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
        QVERIFY(d->BT_SalvarComo->toolTip().contains(como.front().toString(QKeySequence::NativeText)));
        QVERIFY(
            d->BT_SalvarPdf->toolTip().contains(QKeySequence(Qt::CTRL | Qt::Key_E).toString(QKeySequence::NativeText)));
        QVERIFY(QDir(pasta.path()).mkpath("casos/um"));
        const QString caso = pasta.filePath("casos/um/Fulano.crono");
        QString inicial;
        {
            NoModal modal([&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                QVERIFY(f);
                auto* nome = f->findChild<QLineEdit*>("fileNameEdit");
                nome->selectAll();
                // A whole path typed, not walked to.
                QTest::keyClicks(nome, caso);
                QTest::keyClick(nome, Qt::Key_Return);
            });
            QTest::keySequence(d->Linhas()[0].Pena, como.front());
            QVERIFY(modal.aberto);
        }
        QVERIFY(QFile::exists(caso));
        QCOMPARE(d->LB_Aviso->text(), "caso salvo em " + QDir::toNativeSeparators(QFileInfo(caso).absoluteFilePath()));
        QCOMPARE(d->LB_Aviso->accessibleDescription(), d->LB_Aviso->text());
        // The PDF starts in the case's folder.
        const QString pdf = pasta.filePath("casos/um/Fulano.pdf");
        {
            NoModal modal([&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                QVERIFY(f);
                inicial = f->directory().absolutePath();
                auto* nome = f->findChild<QLineEdit*>("fileNameEdit");
                nome->selectAll();
                QTest::keyClicks(nome, pdf);
                QTest::keyClick(nome, Qt::Key_Return);
            });
            Reativar();
            QTest::keyClick(d->Linhas()[0].Pena, Qt::Key_E, Qt::ControlModifier);
            QVERIFY(modal.aberto);
        }
        QCOMPARE(inicial, QFileInfo(caso).absolutePath());
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(d->LB_Aviso->text(), "PDF salvo em " + QDir::toNativeSeparators(QFileInfo(pdf).absoluteFilePath()));
        // The next change takes the line back.
        QTest::keyClicks(d->Linhas()[0].Descricao, "roubo");
        QCOMPARE(d->LB_Aviso->text(), QString());
        // A new case has no folder of its own: the one last used.
        {
            NoModal pergunta([&](QWidget* w) {
                for (QAbstractButton* b : qobject_cast<QMessageBox*>(w)->buttons())
                    if (b->text() == "descartar") QTest::mouseClick(b, Qt::LeftButton);
            });
            d->Novo();
        }
        Reativar();
        QTest::keyClicks(d->Linhas()[0].Pena, "5a");
        {
            NoModal modal([&](QWidget* w) { inicial = qobject_cast<QFileDialog*>(w)->directory().absolutePath(); });
            QTest::keySequence(d->Linhas()[0].Pena, como.front());
            QVERIFY(modal.aberto);
        }
        QCOMPARE(inicial, QFileInfo(pdf).absolutePath());
    }

    // The results stay where they are when a warning line comes or goes.
    void resultados_nao_pulam() {
        Mostrar();
        QTest::keyClicks(d->Linhas()[0].Pena, "8a");
        QTest::keyClicks(d->Linhas()[0].Progressao->lineEdit(), "1/6");
        QTest::keyClicks(d->Linhas()[0].Livramento->lineEdit(), "1/3");
        QApplication::processEvents();
        auto onde = [this] {
            QApplication::processEvents();
            return QRect(d->Resultados[0]->mapTo(d, QPoint(0, 0)), d->Resultados[0]->size());
        };
        const QRect sem = onde();
        QCOMPARE(d->LB_Aviso->text(), QString());
        // A fraction left out: a line below the results.
        d->Linhas()[0].Livramento->setEditText(QString());
        QVERIFY(!d->LB_Aviso->text().isEmpty());
        QCOMPARE(onde(), sem);
        // A sentence over 30 years: the limit's line in the execution data.
        d->Linhas()[0].Pena->setText("35a");
        d->Linhas()[0].Livramento->setEditText("1/3");
        QVERIFY(d->LB_Limite->isVisibleTo(d));
        QCOMPARE(onde(), sem);
        // A fault: the data-base's line and the note of parole.
        teste::IncluirFalta(*d, "01032020", "", "ao fechado");
        teste::MostrarPagina(*d, 0);
        QCOMPARE(onde(), sem);
        d->ExcluirFalta(0);
        d->Linhas()[0].Pena->setText("8a");
        QVERIFY(d->LB_Aviso->text().isEmpty());
        QCOMPARE(onde(), sem);
    }

    // ---- What a screen reader hears ----

    // The warning line and each row's message are heard as their text, and
    // heard again when it changes; every list and date is named for what
    // it is.
    void avisos_acessiveis() {
        Mostrar();
        QTest::keyClicks(d->Linhas()[0].Pena, "8x");
        QVERIFY(!d->LB_Aviso->text().isEmpty());
        QAccessibleInterface* aviso = QAccessible::queryAccessibleInterface(d->LB_Aviso);
        QCOMPARE(aviso->text(QAccessible::Name), QString("Aviso"));
        QCOMPARE(aviso->text(QAccessible::Description), d->LB_Aviso->text());
        d->IncluirPeriodo(TCondenacoes::Lista::Detracao);
        d->IncluirRemicao();
        d->IncluirFalta();
        const auto& periodo = d->Periodos(TCondenacoes::Lista::Detracao)[0];
        const auto& remicao = d->Remicoes()[0];
        const auto& falta = d->Faltas()[0];
        for (QLabel* l : {periodo.Duracao, remicao.Dias, falta.Situacao}) {
            QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
            QCOMPARE(QAccessible::queryAccessibleInterface(l)->text(QAccessible::Description), l->text());
            QVERIFY2(!l->accessibleName().isEmpty(), qPrintable(l->objectName()));
        }
        for (QComboBox* c : d->findChildren<QComboBox*>())
            if (!c->objectName().startsWith("qt_"))
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        for (plat::SeletorDeData* s : d->findChildren<plat::SeletorDeData*>())
            QVERIFY2(!QAccessible::queryAccessibleInterface(s)->text(QAccessible::Name).isEmpty(),
                     qPrintable(s->objectName()));
    }
};

QTEST_MAIN(TesteJanelaAVista)
#include "tst_janela_a_vista.moc"
