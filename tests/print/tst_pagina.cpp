/*
 * Qt Test cases for the single-sentence page. Spacings derived from the vertical resolution are
 * checked, and so is the place, size and weight of every text and rule that DesenharPagina hands
 * to a recording Gravador, whose texts the tests find by their opening words through Achar. The
 * cases also cover where the digits of the fraction rows line up, the wording FraseDaPena builds
 * from years, months and days, and the exception it throws on input that is not a number. Each
 * case builds its data with Exemplo, its metrics with Metricas600, and draws into a fresh
 * Gravador.
 */
#include <QTest>

#include "comum/gravador.h"
#include "print/Pagina.h"

namespace {

// Six rows of time and six dates, so the page draws fractions 1/6 through 6/6, each with its date,
// then the free fraction 10/12 on a row of its own; RemirAntes picks the footnote that says the
// days were taken off before.
DadosImpressao Exemplo() {
    DadosImpressao d;
    d.Ano = "2";
    d.Mes = "1";
    d.Dia = "30";
    d.DataInicio = "10/05/2001";
    d.InterrupcaoAnos = "0";
    d.InterrupcaoMeses = "1";
    d.InterrupcaoDias = "5";
    d.Remidos = "45";
    d.Termino = "30/10/2003";
    d.Linhas = {crono::TTempo{0, 4, 22}, {0, 10, 5}, {0, 7, 3}, {0, 9, 15}, {1, 2, 7}, {12, 7, 0}};
    d.Datas = {"05/11/2001", "d2", "d3", "d4", "d5", "d6"};
    d.FracaoLivre = {10, 12};
    d.RemirAntes = true;
    return d;
}

// Metrics at 600 units per inch both ways; the first text lands 600 units below MargemSuperior,
// which is why the tests take y0 as 600 + 354 - 83.
MetricasDaPagina Metricas600(bool segundo) {
    MetricasDaPagina m;
    m.ResolucaoX = m.ResolucaoY = 600;
    m.MargemSuperior = 354 - 83;
    segundo ? m.SegundoEspacamento() : m.PrimeiroEspacamento();
    return m;
}

}  // namespace

class TestePagina : public QObject {
    Q_OBJECT

private slots:
    // Worked example for the second spacing at 600: 600 * 13 / 90 = 86.67 gives EspacoTitulo 86,
    // and 600 * 2 / 15 = 80 exactly gives EspacoSecao 79, one below the whole product.
    void espacamentos_data() {
        QTest::addColumn<int>("resolucao");
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("titulo1");
        QTest::addColumn<int>("titulo2");
        QTest::addColumn<int>("secao1");
        QTest::addColumn<int>("secao2");
        QTest::newRow("300") << 300 << 48 << 24 << 43 << 12 << 39;
        QTest::newRow("360") << 360 << 58 << 28 << 51 << 14 << 47;
        QTest::newRow("600") << 600 << 96 << 48 << 86 << 24 << 79;
        QTest::newRow("720") << 720 << 116 << 57 << 103 << 28 << 95;
        QTest::newRow("1200") << 1200 << 193 << 96 << 173 << 48 << 159;
    }
    // Only ResolucaoY is set, so the spacings do not depend on ResolucaoX; PassoLinha must come
    // out the same after either spacing is applied.
    void espacamentos() {
        QFETCH(int, resolucao);
        QFETCH(int, passo);
        QFETCH(int, titulo1);
        QFETCH(int, titulo2);
        QFETCH(int, secao1);
        QFETCH(int, secao2);
        MetricasDaPagina m;
        m.ResolucaoY = resolucao;
        m.PrimeiroEspacamento();
        QCOMPARE(m.PassoLinha, passo);
        QCOMPARE(m.EspacoTitulo, titulo1);
        QCOMPARE(m.EspacoSecao, secao1);
        m.SegundoEspacamento();
        QCOMPARE(m.PassoLinha, passo);
        QCOMPARE(m.EspacoTitulo, titulo2);
        QCOMPARE(m.EspacoSecao, secao2);
    }

    // "Strictly below" differs from the floor exactly where the product is whole.
    void estritamente_abaixo() {
        // Every resolution up to 4800 must give the largest whole number strictly below each
        // product; at r = 15 the section bound is exactly 2, so EspacoSecao must be 1.
        for (int r = 1; r <= 4800; ++r) {
            MetricasDaPagina m;
            m.ResolucaoY = r;
            m.SegundoEspacamento();
            QVERIFY(m.EspacoTitulo < r * 13.0 / 90 && m.EspacoTitulo + 1 >= r * 13.0 / 90);
            QVERIFY(m.EspacoSecao < r * 2.0 / 15 && m.EspacoSecao + 1 >= r * 2.0 / 15);
        }
    }

    void geometria_data() {
        QTest::addColumn<bool>("segundo");
        QTest::newRow("primeiro espacamento") << false;
        QTest::newRow("segundo espacamento") << true;
    }
    // Each width counts 6 units a character a point: the 20-character title at 14 points is 1680
    // wide, the block 2520, so blockX = (4800 - 2520) / 2 = 1140, labels start at 1230 and values
    // at 2820.
    void geometria() {
        QFETCH(bool, segundo);
        Gravador g;
        MetricasDaPagina m = Metricas600(segundo);
        const int P = m.PassoLinha, T = m.EspacoTitulo, S = m.EspacoSecao;
        DesenharPagina(g, m, Exemplo());

        QCOMPARE(g.faces, (QStringList{"CastleT", "Arial"}));
        QCOMPARE(g.cor, QColor(Qt::black));
        QVERIFY(g.transparente);
        const int y0 = 600 + 354 - 83;
        const int larguraTitulo = 20 * 14 * 6;
        const int bloco = 3 * larguraTitulo / 2;
        const int blocoX = (4800 - bloco) / 2;
        const int texto = blocoX + 90;
        const int valor = blocoX + 2 * bloco / 3;

        struct Esperado {
            const char* comeco;
            int x, dy, pontos;
            bool negrito;
        };
        // Each entry gives a text's opening words, its x, its offset below y0, its point size and
        // whether it is bold; rows that share an offset are a label and its value on one line.
        const Esperado esperados[] = {
            {"CRONOPRAZOMETRIZADOR", (4800 - larguraTitulo) / 2, 0, 14, true},
            {"Versão 2.1", (4800 - 10 * 9 * 6) / 2, P + S, 9, false},
            {"Pena total:    ", texto, 2 * P + 2 * S + T, 10, true},
            {"Início do cumprimento:", texto, 3 * P + 4 * S + T, 10, false},
            {"10/05/2001", valor, 3 * P + 4 * S + T, 10, false},
            {"Tempo total de interrupção:", texto, 4 * P + 4 * S + T, 10, false},
            {"Total de dias remidos*:", texto, 5 * P + 4 * S + T, 10, false},
            {"45", valor, 5 * P + 4 * S + T, 10, false},
            {"Término do cumprimento:", texto, 6 * P + 6 * S + T, 10, false},
            {"30/10/2003", valor, 6 * P + 6 * S + T, 10, false},
            {"1/6", texto, 7 * P + 8 * S + T, 10, false},
            {"(05/11/2001)", valor, 7 * P + 8 * S + T, 10, false},
            {"10/12", texto, 12 * P + 8 * S + T, 10, false},
            {"(d6)", valor, 12 * P + 8 * S + T, 10, false},
            {"* dias remidos retirados da pena antes", texto, 13 * P + 9 * S + T, 8, false},
        };
        for (const Esperado& e : esperados) {
            const auto& t = g.Achar(e.comeco);
            QCOMPARE(t.x, e.x);
            QCOMPARE(t.y - y0, e.dy);
            QCOMPARE(t.pontos, e.pontos);
            QCOMPARE(t.negrito, e.negrito);
        }
        // The five rules span the whole block and sit at offsets lying between the sections the
        // texts above them mark out.
        const int reguas[] = {2 * P + S + T, 3 * P + 3 * S + T, 6 * P + 5 * S + T, 7 * P + 7 * S + T,
                              13 * P + 8 * S + T};
        QCOMPARE(g.linhas.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(g.linhas[i].x1, blocoX);
            QCOMPARE(g.linhas[i].x2, blocoX + bloco);
            QCOMPARE(g.linhas[i].y1, y0 + reguas[i]);
            QCOMPARE(g.linhas[i].y2, y0 + reguas[i]);
        }
        // With the first spacing at 600, P = 96, S = 24 and T = 48, so the note sits 13 * 96 + 9 *
        // 24 + 48 = 1512 below y0.
        if (!segundo) QCOMPARE(g.Achar("* dias").y - y0, 1512);
        // The metrics are left with PosY at the note's line and BlocoX at the block's left edge
        // after drawing.
        QCOMPARE(m.PosY - y0, 13 * P + 9 * S + T);
        QCOMPARE(m.BlocoX, blocoX);
    }

    // Numbers end where the digits of "99/99 = 999 a, 99 m, 99" end.
    void alinhamento_dos_digitos() {
        Gravador g;
        MetricasDaPagina m = Metricas600(false);
        DesenharPagina(g, m, Exemplo());
        const int texto = g.Achar("1/6").x;
        const int u = 10 * 6;  // one character at 10 points
        QList<Gravador::Escrito> linha2;
        // The 1/5 row is drawn as six texts; the middle ones, after "=", hold years, months and
        // days.
        const int y2 = g.Achar("1/5").y;
        for (const auto& t : g.textos)
            if (t.y == y2) linha2 << t;
        QCOMPARE(linha2.size(), 6);
        QCOMPARE(linha2[1].texto, QString("="));
        QCOMPARE(linha2[1].x, texto + 6 * u);
        QCOMPARE(linha2[2].texto, QString("0 a,"));
        // A text's right digit ends one or two characters before its letters: "0 a," ends its
        // digit at 11u, "10 m," at 17u and "5 d" at 23u, the ends of the 999, 99 and 99 in the
        // template.
        QCOMPARE(linha2[2].x + u, texto + 11 * u);
        QCOMPARE(linha2[3].texto, QString("10 m,"));
        QCOMPARE(linha2[3].x + 2 * u, texto + 17 * u);
        QCOMPARE(linha2[4].texto, QString("5 d"));
        QCOMPARE(linha2[4].x + u, texto + 23 * u);
        // The 6/6 row has 12 years, two digits that must still end at 11u.
        const auto& anos12 = g.Achar("12 a,");
        QCOMPARE(anos12.x + 2 * u, texto + 11 * u);
    }

    // Empty parts are left out, one takes the singular, zero takes the plural, and leading zeros
    // stay as typed while "01" is still read as one.
    void frase_data() {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("frase");
        QTest::newRow("um ano") << "1"
                                << ""
                                << ""
                                << "1 ano";
        QTest::newRow("completa") << "2"
                                  << "1"
                                  << "30"
                                  << "2 anos, 1 mês, 30 dias";
        QTest::newRow("um dia") << ""
                                << ""
                                << "1"
                                << "1 dia";
        QTest::newRow("anos e um dia") << "5"
                                       << ""
                                       << "1"
                                       << "5 anos, 1 dia";
        QTest::newRow("um mes") << ""
                                << "1"
                                << ""
                                << "1 mês";
        QTest::newRow("zero a esquerda") << "01"
                                         << ""
                                         << "007"
                                         << "01 ano, 007 dias";
        QTest::newRow("zero") << "0"
                              << ""
                              << ""
                              << "0 anos";
    }
    void frase() {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(QString, frase);
        QCOMPARE(FraseDaPena(ano, mes, dia), frase);
        Gravador g;
        MetricasDaPagina m = Metricas600(false);
        DadosImpressao d = Exemplo();
        d.Ano = ano, d.Mes = mes, d.Dia = dia;
        DesenharPagina(g, m, d);
        // The page writes the phrase after the label and four blanks.
        QCOMPARE(g.Achar("Pena total:").texto, "Pena total:    " + frase);
    }

    // An empty month field still prints its unit with nothing before it, and RemirAntes false
    // switches the footnote to the one about days taken off after the fractions.
    void interrupcao_e_nota() {
        Gravador g;
        MetricasDaPagina m = Metricas600(false);
        DadosImpressao d = Exemplo();
        d.InterrupcaoAnos = "1";
        d.InterrupcaoMeses = "";
        d.InterrupcaoDias = "0";
        d.RemirAntes = false;
        DesenharPagina(g, m, d);
        const int y = g.Achar("Tempo total").y;
        bool achou = false;
        for (const auto& t : g.textos)
            if (t.y == y && t.texto == "1 a,  m, 0 d") achou = true;
        QVERIFY(achou);
        QCOMPARE(g.Achar("* dias").texto, QString("* dias remidos retirados após o cálculo das frações."));
        QCOMPARE(g.Achar("10/12").texto, QString("10/12"));
    }

    // A part that is not a number makes FraseDaPena throw rather than print.
    void frase_invalida() { QVERIFY_THROWS_EXCEPTION(std::exception, FraseDaPena("1x", "", "")); }
};

QTEST_MAIN(TestePagina)
#include "tst_pagina.moc"
