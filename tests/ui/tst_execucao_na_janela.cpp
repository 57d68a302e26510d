// The execution over time in the window of several convictions: the initial
// regime, remission rows, faults and the limit typed as a person types them,
// every progression of the chain shown with its data-base, each row with
// what it counts, the core's refusals on the line below, and all of it kept
// in the case file.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include "caso/ArquivoDeCaso.h"
#include "comum/execucao_na_janela.h"
#include "comum/janela.h"
#include "comum/tempo_qt.h"
#include "core/entrada.h"

using namespace crono;
using teste::EscolherNaLista;
using teste::IncluirFalta;
using teste::IncluirRemicao;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

class TesteExecucaoNaJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    TCondenacoes* d = nullptr;
    QTemporaryDir pasta;

    void Mostrar() {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
    }
    // One conviction per "pena:progressão:livramento", from the start.
    void Condenacoes(const QStringList& penas, const QString& inicio) {
        while (d->NumeroDeCondenacoes() < penas.size()) d->IncluirCondenacao();
        for (int i = 0; i < penas.size(); ++i) {
            const auto& l = d->Linhas()[static_cast<std::size_t>(i)];
            const QStringList partes = penas[i].split(':');
            QTest::keyClicks(l.Pena, partes[0]);
            QTest::keyClicks(l.Progressao->lineEdit(), partes[1]);
            QTest::keyClicks(l.Livramento->lineEdit(), partes[2]);
        }
        teste::DigitarDataComTab(d->DTP_Inicio, QString(inicio).remove('/'));
    }
    // A column of the chain's table, top to bottom.
    QStringList Coluna(int k) const {
        QStringList c;
        for (int i = 0; i < d->TB_Progressoes->rowCount(); ++i) c << d->TB_Progressoes->item(i, k)->text();
        return c;
    }
    // The chain's table is the core's chain for the plan the window read.
    void ConfereCadeia() {
        const TResultadoDoPlano r = CalcularPlano(d->Plano());
        QCOMPARE(d->TB_Progressoes->rowCount(), static_cast<int>(r.Cadeia.size()));
        for (std::size_t i = 0; i < r.Cadeia.size(); ++i) {
            const TProgressaoDaCadeia& c = r.Cadeia[i];
            const int l = static_cast<int>(i);
            QCOMPARE(d->TB_Progressoes->item(l, 0)->text(), Q(NomeDoRegime(c.Regime)));
            QCOMPARE(d->TB_Progressoes->item(l, 1)->text(), Q(TextoDaData(c.DataBase)));
            QCOMPARE(d->TB_Progressoes->item(l, 2)->text(), Q(TextoDoMotivo(c)));
            QCOMPARE(d->TB_Progressoes->item(l, 3)->text(), Q(TextoDoTermo(c.CumpridaNaBase)));
            QCOMPARE(d->TB_Progressoes->item(l, 4)->text(), Q(TextoDoTermo(c.Requisito)));
            QVERIFY(d->TB_Progressoes->item(l, 5)->text().startsWith(Q(TextoDaData(c.Data))));
        }
    }

    // Everything the window shows of what was typed and what it makes of
    // it: each row's texts, dates and message, the execution's fields, the
    // line below the results.
    QStringList Estado() const {
        QStringList e;
        for (const auto& l : d->Linhas())
            e << "condenação" << l.Pena->text() << l.Progressao->currentText() << l.Livramento->currentText()
              << l.Descricao->text() << l.Termos[0]->text();
        for (auto qual : {TCondenacoes::Lista::Detracao, TCondenacoes::Lista::Interrupcao})
            for (const auto& l : d->Periodos(qual))
                e << "período" << l.Inicio->date().toString() << l.Fim->date().toString() << l.Duracao->text();
        for (const auto& l : d->Remicoes())
            e << "remição" << l.Tipo->currentText() << l.Quantidade->text() << l.Data->date().toString()
              << l.Nivel->currentText() << l.Dias->text();
        for (const auto& l : d->Faltas())
            e << "falta" << l.Data->date().toString() << l.Revogados->text() << l.Regressao->currentText()
              << l.Situacao->text();
        e << d->DTP_Inicio->date().toString() << d->ED_Detracao->text() << d->ED_Remidos->text()
          << d->ED_DataBase->text() << d->ED_Cumprida->text() << d->Aviso() << d->LB_Aviso->text();
        for (QLineEdit* i : d->ED_Interrupcao) e << i->text();
        return e;
    }
    // Each kind of row left unfinished or wrong, typed as a person types it.
    void Incompleta(const QString& tipo) {
        using L = TCondenacoes::Lista;
        if (tipo == "pena errada") {
            d->IncluirCondenacao();
            QTest::keyClicks(d->Linhas()[1].Pena, "8a 13m");
            QTest::keyClicks(d->Linhas()[1].Progressao->lineEdit(), "1/6");
        } else if (tipo == "progressão errada") {
            d->IncluirCondenacao();
            QTest::keyClicks(d->Linhas()[1].Pena, "5a");
            QTest::keyClicks(d->Linhas()[1].Progressao->lineEdit(), "2/");
            QTest::keyClicks(d->Linhas()[1].Descricao, "furto");
        } else if (tipo == "condenação vazia") {
            d->IncluirCondenacao();
        } else if (tipo == "detração com uma data") {
            QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
            teste::DigitarDataComTab(d->Periodos(L::Detracao)[0].Inicio, "01022020");
        } else if (tipo == "interrupção invertida") {
            QTest::mouseClick(d->BT_IncluirPeriodo[1], Qt::LeftButton);
            QTest::mouseClick(d->BT_IncluirPeriodo[1], Qt::LeftButton);
            teste::DigitarDataComTab(d->Periodos(L::Interrupcao)[0].Inicio, "01032020");
            teste::DigitarDataComTab(d->Periodos(L::Interrupcao)[0].Fim, "10032020");
            teste::DigitarDataComTab(d->Periodos(L::Interrupcao)[1].Inicio, "10022020");
            teste::DigitarDataComTab(d->Periodos(L::Interrupcao)[1].Fim, "01022020");
        } else if (tipo == "remição sem data") {
            IncluirRemicao(*d, "estudo", "120", "01062020", "médio");
            IncluirRemicao(*d, "trabalho", "90", "");
        } else if (tipo == "remição sem quantidade") {
            IncluirRemicao(*d, "leitura", "", "01062020");
        } else if (tipo == "exame sem nível") {
            IncluirRemicao(*d, "exame", "", "01082020");
        } else if (tipo == "falta sem data") {
            IncluirFalta(*d, "01032021");
            IncluirFalta(*d, "", "5", "ao fechado");
        } else if (tipo == "data-base que não existe") {
            QTest::keyClicks(d->ED_DataBase, "31/02/2021");
        } else if (tipo == "pena cumprida errada") {
            QTest::keyClicks(d->ED_Cumprida, "3x");
        } else {
            QFAIL(qPrintable(tipo));
        }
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

    // 8 a at 1/6, fechado, from 01/01/2020, as counted by hand: with no
    // fault, with a fault before the first progression, with one after the
    // second, with remission dated after the fault.
    void cadeia_com_faltas_data() {
        QTest::addColumn<QStringList>("faltas");
        QTest::addColumn<QString>("remidos");  // "dias:data" of a row of days remitted, or empty
        QTest::addColumn<QStringList>("bases");
        QTest::addColumn<QStringList>("datas");
        QTest::addColumn<QString>("livramento");
        QTest::addColumn<bool>("adiado");
        QTest::newRow("sem falta") << QStringList{} << "" << QStringList{"01/01/2020", "01/05/2021"}
                                   << QStringList{"30/04/2021", "10/06/2022"} << "31/08/2022" << false;
        QTest::newRow("falta antes da primeira progressão")
            << QStringList{"01032021"} << "" << QStringList{"01/03/2021", "21/04/2022"}
            << QStringList{"20/04/2022", "31/03/2023"} << "31/08/2022" << false;
        QTest::newRow("falta antes da segunda recomeça a contagem e adia o livramento")
            << QStringList{"01062022"} << "" << QStringList{"01/01/2020", "01/06/2022"} << QStringList{"30/04/2021"}
            << "01/06/2023" << true;
        QTest::newRow("falta depois da segunda só adia o livramento")
            << QStringList{"01072022"} << "" << QStringList{"01/01/2020", "01/05/2021"}
            << QStringList{"30/04/2021", "10/06/2022"} << "01/07/2023" << true;
        QTest::newRow("remição datada depois da falta")
            << QStringList{"01032021"} << "60:01062021" << QStringList{"01/03/2021"} << QStringList{"20/02/2022"} << ""
            << false;
    }
    void cadeia_com_faltas() {
        QFETCH(QStringList, faltas);
        QFETCH(QString, remidos);
        QFETCH(QStringList, bases);
        QFETCH(QStringList, datas);
        QFETCH(QString, livramento);
        QFETCH(bool, adiado);
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        if (!remidos.isEmpty()) IncluirRemicao(*d, "remidos", remidos.section(':', 0, 0), remidos.section(':', 1));
        for (const QString& f : faltas) IncluirFalta(*d, f);
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        ConfereCadeia();
        // The dates by hand; the first two are the results' own rows.
        QCOMPARE(Coluna(1).mid(0, bases.size()), bases);
        QCOMPARE(Coluna(5).mid(0, datas.size()), datas);
        QCOMPARE(Coluna(0).mid(0, 2),
                 (QStringList{"semiaberto", "aberto"}).mid(0, std::min<qsizetype>(2, Coluna(0).size())));
        QCOMPARE(d->Resultados[3]->text(), datas[0]);
        if (!livramento.isEmpty()) QCOMPARE(d->Resultados[10]->text(), livramento);
        QCOMPARE(d->LB_NotaLivramento->isVisible(), adiado);
        if (!faltas.isEmpty()) {
            QCOMPARE(d->TB_Progressoes->item(0, 2)->text().contains("falta grave de"), bases[0] != "01/01/2020");
            QVERIFY(d->Faltas()[0].Situacao->text().startsWith("no "));
        }
        QCOMPARE(d->TAB_Lista->tabText(1), QStringLiteral("Progressões (%1)").arg(d->TB_Progressoes->rowCount()));
    }

    // A regression restarts the chain in the regime it regressed to; the
    // initial regime decides how many progressions there are.
    void regime_inicial_e_regressao() {
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        QCOMPARE(Coluna(0), (QStringList{"semiaberto", "aberto"}));
        EscolherNaLista(d->CB_Regime, "semiaberto");
        QCOMPARE(Coluna(0), QStringList{"aberto"});
        EscolherNaLista(d->CB_Regime, "aberto");
        QCOMPARE(d->TB_Progressoes->rowCount(), 0);
        // From aberto, a fault with regression to fechado: two progressions
        // again, counted from the fault.
        IncluirFalta(*d, "01062021", "", "ao fechado");
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        QCOMPARE(Coluna(0), (QStringList{"semiaberto", "aberto"}));
        QCOMPARE(Coluna(1).value(0), QString("01/06/2021"));
        QVERIFY(Coluna(2).value(0).contains("regressão ao fechado"));
        ConfereCadeia();
        QVERIFY(d->Plano().RegimeInicial == TRegime::Aberto);
        QVERIFY(d->Plano().Faltas.at(0).Regressao == TRegime::Fechado);
    }

    // Each row beside what it remits: work and study divided on their
    // running totals, a third more for a level concluded, an exam's hours.
    void remicao_linha_a_linha() {
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        IncluirRemicao(*d, "trabalho", "100", "01062020");
        IncluirRemicao(*d, "trabalho", "200", "01122020");
        IncluirRemicao(*d, "estudo", "250", "01022021", "médio");
        IncluirRemicao(*d, "leitura", "2", "01032021");
        IncluirRemicao(*d, "exame", "", "01042021", "fundamental");
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        QStringList dias;
        for (const auto& l : d->Remicoes()) dias << l.Dias->text();
        QCOMPARE(dias, (QStringList{"= 33 dias", "= 67 dias", "= 26 dias (20 + 6 de um terço)", "= 8 dias",
                                    "= 177 dias (133 + 44 de um terço)"}));
        QCOMPARE(d->Resultado().RemicaoTotal, std::int64_t{311});
        QCOMPARE(d->findChild<QLabel*>("LB_RemicaoTotal")->text(), QString("total: 311 dias"));
        // An exam has no quantity; only study and exams have a level.
        QVERIFY(!d->Remicoes()[4].Quantidade->isEnabled());
        QVERIFY(!d->Remicoes()[0].Nivel->isEnabled());
        QVERIFY(d->Remicoes()[2].Nivel->isEnabled());
        // A row removed: the rows below move up and the total follows.
        QTest::mouseClick(d->Remicoes()[1].Excluir, Qt::LeftButton);
        QCOMPARE(d->Remicoes().size(), std::size_t{4});
        QCOMPARE(d->Remicoes()[1].Tipo->currentText(), QString("estudo"));
        QCOMPARE(d->Remicoes()[0].Dias->text(), QString("= 33 dias"));
        QCOMPARE(d->Resultado().RemicaoTotal, std::int64_t{311 - 67});
    }

    // A row not yet written says what it lacks and counts nothing; handed
    // over (saved, copied), it is an error.
    void linha_pela_metade() {
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        teste::MostrarPagina(*d, 1);
        QTest::mouseClick(d->BT_IncluirRemicao, Qt::LeftButton);
        QTest::keyClicks(d->Remicoes()[0].Quantidade, "90");
        QCOMPARE(d->Remicoes()[0].Dias->text(), QString("não conta: escreva a data"));
        teste::MostrarPagina(*d, 2);
        QTest::mouseClick(d->BT_IncluirFalta, Qt::LeftButton);
        QCOMPARE(d->Faltas()[0].Situacao->text(), QString("não conta: escreva a data"));
        QVERIFY(d->Valido());
        QVERIFY(d->Plano().Remicoes.empty() && d->Plano().Faltas.empty());
        QVERIFY(!d->ProntoParaEntregar());
        QCOMPARE(d->Aviso(), QString("Remição 1: escreva a data em que foi declarada"));
        teste::MostrarPagina(*d, 1);
        teste::DigitarDataComTab(d->Remicoes()[0].Data, "01062020");
        QCOMPARE(d->Remicoes()[0].Dias->text(), QString("= 30 dias"));
        QVERIFY(!d->ProntoParaEntregar());
        QCOMPARE(d->Aviso(), QString("Falta grave 1: escreva a data da falta"));
    }

    // The limit is asked for on its line, never taken silently; chosen, the
    // end by the limit shows beside the end of the whole sentence.
    void limite_do_art_75_data() {
        QTest::addColumn<QString>("limite");
        QTest::addColumn<QString>("terminoLimite");  // empty: not shown
        QTest::addColumn<bool>("pede");
        QTest::newRow("não escolhido") << "não escolhido"
                                       << "" << true;
        QTest::newRow("30 anos") << "30 anos"
                                 << "31/12/2049" << false;
        QTest::newRow("40 anos") << "40 anos"
                                 << "31/12/2059" << false;
        QTest::newRow("nenhum") << "nenhum"
                                << "" << false;
    }
    void limite_do_art_75() {
        QFETCH(QString, limite);
        QFETCH(QString, terminoLimite);
        QFETCH(bool, pede);
        Mostrar();
        Condenacoes({"30a:1/6:1/3", "20a:1/6:1/3"}, "01/01/2020");
        if (limite != "não escolhido") EscolherNaLista(d->CB_Limite, limite);
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        QCOMPARE(d->Resultados[11]->text(), QString("31/12/2069"));
        QCOMPARE(d->LB_Limite->isVisible(), pede);
        QCOMPARE(d->LB_Limite->text(), pede ? QString::fromUtf8(TEXTO_ESCOLHA_O_LIMITE) : QString());
        QCOMPARE(d->LB_Aviso->text(), pede ? QString::fromUtf8(TEXTO_ESCOLHA_O_LIMITE) : QString());
        QCOMPARE(d->LB_TerminoLimite->isVisible(), !terminoLimite.isEmpty());
        QCOMPARE(d->LB_TerminoLimite->text(), terminoLimite);
        const auto linhas = LinhasDoResultado(d->Resultado());
        if (!terminoLimite.isEmpty()) QCOMPARE(Q(linhas.back().Valor), terminoLimite);
        // The question is the limit field's own description for a screen reader.
        QCOMPARE(d->CB_Limite->accessibleDescription(), d->LB_Limite->text());
        // Below 30 years nothing is asked.
        d->Linhas()[0].Pena->setText("10a");
        QVERIFY(!d->LB_Limite->isVisible());
        QVERIFY(!d->LB_TerminoLimite->isVisible());
    }

    // What the core refuses is told on the line below, as the plan's other
    // errors are, and no result shows.
    void erros_do_nucleo_data() {
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("erro");
        QTest::newRow("falta antes do início")
            << "falta:01012019::"
            << "A falta grave de 01/01/2019 é anterior ao início do cumprimento (01/01/2020).";
        QTest::newRow("revogação além de um terço")
            << "remidos:30:01022020|falta:01032020:11:"
            << "A falta grave de 01/03/2020 revoga 11 dias, mais que um terço dos dias remidos antes dela e ainda "
               "não revogados (10 dias; Lei de Execução Penal, art. 127).";
        QTest::newRow("leitura além de 12 obras")
            << "leitura:13:01022020"
            << "A leitura de 01/02/2020 passa de 12 obras em 12 meses (13 obras); a "
               "Resolução CNJ 391/2021 admite no máximo 12.";
        QTest::newRow("regressão ao mesmo regime")
            << "falta:01032020::ao fechado"
            << "A falta grave de 01/03/2020 regride ao fechado, mas o regime naquela data é o fechado: a regressão é "
               "a um regime mais rigoroso (art. 118).";
    }
    void erros_do_nucleo() {
        QFETCH(QString, evento);
        QFETCH(QString, erro);
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        for (const QString& e : evento.split('|')) {
            const QStringList c = e.split(':');
            if (c[0] == "falta")
                IncluirFalta(*d, c[1], c[2], c[3]);
            else
                IncluirRemicao(*d, c[0], c[1], c[2]);
        }
        QVERIFY(!d->Valido());
        QCOMPARE(d->Aviso(), erro);
        QCOMPARE(d->LB_Aviso->text(), erro);
        QCOMPARE(Q(CalcularPlano(d->Plano()).Erro), erro);
        QCOMPARE(d->Resultados[3]->text(), QString::fromUtf8(TEXTO_SEM_VALOR));
        QCOMPARE(d->TB_Progressoes->rowCount(), 0);
        QVERIFY(!d->BT_Copiar->isEnabled());
    }

    // Everything typed is kept in the case file and comes back as typed;
    // each change marks the case unsaved.
    void salvo_e_reaberto() {
        const QString arquivo = pasta.filePath("execucao.crono");
        TCaso inicial;
        inicial.Plano.Condenacoes = {
            {T(8, 0, 0), TFracaoEscolhida{{1, 6}, 0}, {TTipoDeLivramento::Fracao, {{1, 3}, 0}}, ""}};
        inicial.Plano.DataInicio = D(1, 1, 2020);
        QCOMPARE(SalvarCaso(arquivo, inicial), QString());
        Mostrar();
        QVERIFY(d->AbrirCaso(arquivo));
        QVERIFY(!d->windowTitle().endsWith(" *"));
        EscolherNaLista(d->CB_Regime, "semiaberto");
        QVERIFY(d->windowTitle().endsWith(" *"));
        EscolherNaLista(d->CB_Limite, "40 anos");
        IncluirRemicao(*d, "trabalho", "90", "01062020");
        IncluirRemicao(*d, "estudo", "120", "01072020", "superior");
        IncluirRemicao(*d, "exame", "", "01082020", "médio");
        IncluirFalta(*d, "01092020", "10", "ao fechado");
        IncluirFalta(*d, "01032022");
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        const TPlano plano = d->Plano();
        const QString texto = Q(TextoDoPlano(plano, d->Resultado(), "", ""));
        QVERIFY(d->Salvar());
        QVERIFY(!d->windowTitle().endsWith(" *"));
        const TCasoLido lido = LerCaso(arquivo);
        QVERIFY2(lido.Caso, qPrintable(lido.Erro));
        QVERIFY(lido.Caso->Plano.RegimeInicial == TRegime::Semiaberto);
        QVERIFY(lido.Caso->Plano.Limite == TLimite::Quarenta);
        QVERIFY(lido.Caso->Plano.Remicoes == plano.Remicoes);
        QVERIFY(lido.Caso->Plano.Faltas == plano.Faltas);
        QCOMPARE(lido.Caso->Plano.Remicoes.size(), std::size_t{3});
        QVERIFY((lido.Caso->Plano.Faltas[0] == TFalta{D(1, 9, 2020), 10, TRegime::Fechado}));

        // A new case clears it all; opened again, every field as typed.
        d->Novo();
        QVERIFY(d->Remicoes().empty() && d->Faltas().empty());
        QCOMPARE(d->CB_Regime->currentText(), QString("fechado"));
        QCOMPARE(d->CB_Limite->currentText(), QString("não escolhido"));
        QVERIFY(d->AbrirCaso(arquivo));
        QVERIFY(!d->windowTitle().endsWith(" *"));
        QCOMPARE(d->CB_Regime->currentText(), QString("semiaberto"));
        QCOMPARE(d->CB_Limite->currentText(), QString("40 anos"));
        QCOMPARE(d->Remicoes().size(), std::size_t{3});
        QCOMPARE(d->Remicoes()[1].Nivel->currentText(), QString("superior"));
        QCOMPARE(d->Remicoes()[2].Tipo->currentText(), QString("exame"));
        QCOMPARE(d->Remicoes()[2].Quantidade->text(), QString());
        QCOMPARE(d->Faltas()[0].Revogados->text(), QString("10"));
        QCOMPARE(d->Faltas()[0].Regressao->currentText(), QString("ao fechado"));
        QCOMPARE(d->Faltas()[1].Regressao->currentText(), QString("sem regressão"));
        QCOMPARE(d->Faltas()[1].Data->date(), QDate(2022, 3, 1));
        QCOMPARE(Q(TextoDoPlano(d->Plano(), d->Resultado(), "", "")), texto);
        // Removing a fault is a change too.
        QTest::mouseClick(d->Faltas()[1].Excluir, Qt::LeftButton);
        QVERIFY(d->windowTitle().endsWith(" *"));
    }

    // "salvar" always saves: a row left half-written or wrong goes to the
    // file as it was typed; opened again, the same rows, the same texts,
    // the same messages.
    void salvo_com_linha_por_completar_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensagem");  // shown before and after
        QTest::newRow("pena errada") << "pena errada"
                                     << "Condenação 2, pena: " + Q(LerPena("8a 13m").erro);
        QTest::newRow("progressão errada") << "progressão errada"
                                           << "Condenação 2, progressão: " + Q(LerFracaoDoPlano("2/").erro);
        QTest::newRow("condenação vazia") << "condenação vazia"
                                          << "";
        QTest::newRow("detração com uma data") << "detração com uma data"
                                               << "não conta: escreva as duas datas";
        QTest::newRow("interrupção invertida") << "interrupção invertida"
                                               << "não conta: termina antes de começar";
        QTest::newRow("remição sem data") << "remição sem data"
                                          << "não conta: escreva a data";
        QTest::newRow("remição sem quantidade") << "remição sem quantidade"
                                                << "não conta: escreva a quantidade";
        QTest::newRow("exame sem nível") << "exame sem nível"
                                         << "O exame de 01/08/2020 precisa do nível aprovado: fundamental ou médio.";
        QTest::newRow("falta sem data") << "falta sem data"
                                        << "não conta: escreva a data";
        QTest::newRow("data-base que não existe") << "data-base que não existe"
                                                  << "Data-base: " + Q(LerData("31/02/2021").erro);
        QTest::newRow("pena cumprida errada") << "pena cumprida errada"
                                              << "Pena cumprida na data-base: " + Q(LerTempo("3x", LIMITES_PENA).erro);
    }
    void salvo_com_linha_por_completar() {
        QFETCH(QString, tipo);
        QFETCH(QString, mensagem);
        const QString arquivo = pasta.filePath("por completar.crono");
        TCaso inicial;
        inicial.Plano.Condenacoes = {
            {T(8, 0, 0), TFracaoEscolhida{{1, 6}, 0}, {TTipoDeLivramento::Fracao, {{1, 3}, 0}}, ""}};
        inicial.Plano.DataInicio = D(1, 1, 2020);
        QCOMPARE(SalvarCaso(arquivo, inicial), QString());
        Mostrar();
        QVERIFY(d->AbrirCaso(arquivo));
        Incompleta(tipo);
        const QStringList antes = Estado();
        if (!mensagem.isEmpty()) QVERIFY2(antes.contains(mensagem), qPrintable(antes.join(" | ")));
        QVERIFY(d->windowTitle().endsWith(" *"));
        QVERIFY(d->Salvar());
        QVERIFY(!d->windowTitle().endsWith(" *"));
        // Below what the rows lack, where the case went.
        const QString salvo = "caso salvo em " + QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
        QStringList depois = Estado();
        QString& linha = depois[antes.size() - 1 - static_cast<qsizetype>(d->ED_Interrupcao.size())];
        QVERIFY2(linha.endsWith(salvo), qPrintable(linha));
        linha.chop(salvo.size());
        if (linha.endsWith('\n')) linha.chop(1);
        QCOMPARE(depois, antes);
        QVERIFY(p->erros.isEmpty());
        // The file holds it as typed, and says what the commands will refuse.
        const TCasoLido lido = LerCaso(arquivo);
        QVERIFY2(lido.Caso, qPrintable(lido.Erro));
        QCOMPARE(lido.Caso->Digitadas.size(), std::size_t{1});
        QVERIFY(!MotivoDoCasoIncompleto(*lido.Caso).empty());
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().contains("\"texto\""));
        }
        // A new case, then the file again: the same window.
        d->Novo();
        QVERIFY(Estado() != antes);
        QVERIFY(d->AbrirCaso(arquivo));
        QCOMPARE(Estado(), antes);
        QVERIFY(!d->Modificado());
        // Handed over, it asks for the row as before it was saved.
        QVERIFY(!d->ProntoParaEntregar());
        const QString aviso = d->Aviso();
        QVERIFY(d->AbrirCaso(arquivo));
        QVERIFY(!d->ProntoParaEntregar());
        QCOMPARE(d->Aviso(), aviso);
    }

    // Printing, copying and the PDF need every row: each says which row or
    // field stops it, shows its page and puts the focus there.
    void entregar_com_linha_ruim_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("antes");        // the execution's page shown when the button is pressed
        QTest::addColumn<int>("abaLista");     // the page of the convictions' tabs shown after
        QTest::addColumn<int>("abaExecucao");  // the page of the execution's tabs shown after
        QTest::addColumn<QString>("foco");
        for (const char* acao : {"imprimir", "copiar", "salvar PDF..."}) {
            const QString a = QString::fromUtf8(acao);
            QTest::addRow("%s, remição sem data", acao)
                << a << "remição sem data"
                << "Remição 2: escreva a data em que foi declarada" << 0 << 1 << 1 << "DTP_Remicao2";
            QTest::addRow("%s, falta sem data", acao)
                << a << "falta sem data"
                << "Falta grave 2: escreva a data da falta" << 1 << 1 << 2 << "DTP_Falta2";
            QTest::addRow("%s, condenação vazia", acao)
                << a << "condenação vazia"
                << "Condenação 2: está vazia; escreva a pena ou exclua a condenação" << 2 << 0 << 2 << "ED_Pena2";
            QTest::addRow("%s, detração com uma data", acao)
                << a << "detração com uma data"
                << "Detração, período 1: escreva as duas datas" << 2 << 1 << 0 << "DTP_Detracao1_Fim";
            QTest::addRow("%s, interrupção invertida", acao)
                << a << "interrupção invertida"
                << "Interrupção, período 2: termina antes de começar" << 1 << 1 << 0 << "DTP_Interrupcao2_Fim";
        }
    }
    void entregar_com_linha_ruim() {
        QFETCH(QString, acao);
        QFETCH(QString, tipo);
        QFETCH(QString, aviso);
        QFETCH(int, antes);
        QFETCH(int, abaLista);
        QFETCH(int, abaExecucao);
        QFETCH(QString, foco);
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        Incompleta(tipo);
        // Elsewhere when the button is pressed: the chain's page, another
        // page of the execution, the focus in the name.
        d->TAB_Lista->setCurrentIndex(1);
        d->TAB_Execucao->setCurrentIndex(antes);
        d->ED_Nome->setFocus();
        QPushButton* botao = acao == "imprimir" ? d->BT_Imprimir : acao == "copiar" ? d->BT_Copiar : d->BT_SalvarPdf;
        QVERIFY(botao->isEnabled());
        QApplication::clipboard()->setText("antes");
        NoModal nada(nullptr);
        QTest::mouseClick(botao, Qt::LeftButton);
        QVERIFY(!nada.aberto);
        QCOMPARE(QApplication::clipboard()->text(), QString("antes"));
        QCOMPARE(d->LB_Aviso->text(), aviso);
        QCOMPARE(d->TAB_Lista->currentIndex(), abaLista);
        QCOMPARE(d->TAB_Execucao->currentIndex(), abaExecucao);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QVERIFY(QApplication::focusWidget()->isVisible());
    }

    // The last row excluded from the keyboard would take the focus with it:
    // the focus goes to its list's "incluir" button, not to nowhere; a row
    // excluded while the focus is elsewhere leaves the focus where it is.
    void foco_ao_excluir() {
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        IncluirRemicao(*d, "trabalho", "30", "01062020");
        IncluirRemicao(*d, "trabalho", "60", "01072020");
        IncluirFalta(*d, "01092020");
        IncluirFalta(*d, "01102020");
        teste::MostrarPagina(*d, 0);
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        QTest::mouseClick(d->BT_IncluirPeriodo[0], Qt::LeftButton);
        auto excluirPeloTeclado = [](QPushButton* excluir) {
            excluir->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), excluir);
            QTest::keyClick(excluir, Qt::Key_Space);
        };

        teste::MostrarPagina(*d, 1);
        d->Remicoes()[0].Quantidade->setFocus(Qt::TabFocusReason);
        d->ExcluirRemicao(1);
        QCOMPARE(QApplication::focusWidget(), d->Remicoes()[0].Quantidade);
        excluirPeloTeclado(d->Remicoes()[0].Excluir);
        QVERIFY(d->Remicoes().empty());
        QCOMPARE(QApplication::focusWidget(), d->BT_IncluirRemicao);

        teste::MostrarPagina(*d, 2);
        excluirPeloTeclado(d->Faltas()[1].Excluir);
        QCOMPARE(d->Faltas().size(), std::size_t{1});
        QCOMPARE(QApplication::focusWidget(), d->BT_IncluirFalta);

        // Not the last row: the next one moves up under the focus, ready to
        // be excluded in turn.
        teste::MostrarPagina(*d, 0);
        const auto& periodos = d->Periodos(TCondenacoes::Lista::Detracao);
        excluirPeloTeclado(periodos[0].Excluir);
        QCOMPARE(periodos.size(), std::size_t{1});
        QCOMPARE(QApplication::focusWidget(), periodos[0].Excluir);
        QTest::keyClick(periodos[0].Excluir, Qt::Key_Space);
        QVERIFY(periodos.empty());
        QCOMPARE(QApplication::focusWidget(), d->BT_IncluirPeriodo[0]);
    }

    // Every new field has a name a screen reader says, as its label or
    // column reads (a list is named by its choice on Linux, and keeps its own
    // name for the label relation); what a row counts is heard as its
    // description.
    void nomes_acessiveis() {
        Mostrar();
        Condenacoes({"8a:1/6:1/3"}, "01/01/2020");
        IncluirRemicao(*d, "trabalho", "30", "01062020");
        IncluirFalta(*d, "01092020");
        auto nome = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(d->CB_Regime->accessibleName(), QString("regime inicial"));
        QCOMPARE(d->CB_Limite->accessibleName(), QString("limite do art. 75"));
        const auto& r = d->Remicoes()[0];
        QCOMPARE(r.Tipo->accessibleName(), QString("remição 1, tipo"));
        QCOMPARE(nome(r.Quantidade), QString("remição 1, quantidade"));
        QCOMPARE(nome(r.Data), QString("remição 1, data"));
        QCOMPARE(r.Nivel->accessibleName(), QString("remição 1, nível"));
        QCOMPARE(nome(r.Excluir), QString("excluir remição 1"));
        QCOMPARE(r.Dias->accessibleDescription(), QString("= 10 dias"));
        const auto& f = d->Faltas()[0];
        QCOMPARE(nome(f.Data), QString("falta grave 1, data"));
        QCOMPARE(nome(f.Revogados), QString("falta grave 1, dias revogados"));
        QCOMPARE(f.Regressao->accessibleName(), QString("falta grave 1, regressão"));
        QCOMPARE(nome(d->TB_Progressoes), QString("Progressões"));
        QVERIFY(f.Situacao->accessibleDescription().startsWith("no fechado"));
    }

    // The window at its smallest size still shows every field of the
    // execution over time whole, and a full case fits the screen.
    void cabe_com_um_caso_cheio() {
        Mostrar();
        Condenacoes({"8a:1/6:1/3", "5a:40%:1/2", "3a 4m:25%:1/3"}, "01/01/2020");
        QTest::keyClicks(d->ED_Nome, "Fulano de Tal");
        EscolherNaLista(d->CB_Regime, "semiaberto");
        EscolherNaLista(d->CB_Limite, "30 anos");
        for (const char* data : {"01062020", "01072020", "01082020", "01092020"})
            IncluirRemicao(*d, "trabalho", "90", data);
        IncluirFalta(*d, "01032021", "10", "sem regressão");
        IncluirFalta(*d, "01032022", "", "ao fechado");
        QVERIFY2(d->Valido(), qPrintable(d->Aviso()));
        QVERIFY(d->frameGeometry().height() <= 768 - 40);
        // CRONO_FOTO_EXECUCAO=x gives x-0.png to x-2.png (each page, the
        // chain shown) and x-minima-0.png... at the smallest size.
        const QString fotos = qEnvironmentVariable("CRONO_FOTO_EXECUCAO");
        const auto foto = [&](const QString& sufixo) {
            QTest::qWait(20);
            if (!fotos.isEmpty()) QVERIFY(d->grab().save(fotos + sufixo + ".png"));
        };
        d->TAB_Lista->setCurrentIndex(1);
        for (int pagina = 0; pagina < 3; ++pagina) {
            d->TAB_Execucao->setCurrentIndex(pagina);
            foto("-" + QString::number(pagina));
        }
        d->resize(d->minimumSizeHint());
        QTest::qWait(20);
        for (int pagina = 0; pagina < 3; ++pagina) {
            d->TAB_Execucao->setCurrentIndex(pagina);
            foto("-minima-" + QString::number(pagina));
            for (QWidget* w : d->TAB_Execucao->currentWidget()->findChildren<QWidget*>()) {
                if (!w->isVisible() || !qobject_cast<QPushButton*>(w)) continue;
                QVERIFY2(w->width() >= w->sizeHint().width() - 1, qPrintable(w->objectName()));
            }
        }
        // The chain's dates are not cut.
        const int data = d->TB_Progressoes->horizontalHeader()->sectionSize(5);
        QVERIFY(data >= d->TB_Progressoes->fontMetrics().horizontalAdvance("31/12/2049"));
    }
};

QTEST_MAIN(TesteExecucaoNaJanela)
#include "tst_execucao_na_janela.moc"
