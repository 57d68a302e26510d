#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <stdexcept>

#include "cli/Pdf.h"
#include "comum/gravador.h"
#include "comum/pdf.h"
#include "print/DadosDoPlano.h"
#include "print/PaginaPlano.h"
#include "print/U_Impressao.h"

namespace {

using namespace std::chrono;
using crono::TTipoDeLivramento;

// The moment of issue the pages state.
const QDateTime kEmissao(QDate(2026, 3, 5), QTime(9, 7));

year_month_day Data(int d, unsigned m, int a) {
    return year{a} / month{m} / day{static_cast<unsigned>(d)};
}

crono::TFracaoEscolhida ND(int n, int d) {
    return {{n, d}, 0};
}

crono::TLivramento Livramento(int n, int d) {
    return {TTipoDeLivramento::Fracao, ND(n, d)};
}

// Three convictions at different fractions, one parole barred, a detração
// typed and in a period, and an escape.
DadosDoPlano Comum() {
    DadosDoPlano d;
    crono::TPlano& p = d.Plano;
    p.Condenacoes = {
        {{5, 4, 0}, crono::FracaoDePorcentagem(40), Livramento(1, 3), "Roubo majorado (art. 157, § 2º, II, CP)"},
        {{8, 0, 0}, crono::FracaoDePorcentagem(16), Livramento(1, 2), "Tráfico de drogas (art. 33 da Lei 11.343/06)"},
        {{1, 6, 15}, ND(1, 6), {TTipoDeLivramento::Vedado, {}}, "Furto simples"},
    };
    p.DataInicio = Data(10, 3, 2020);
    p.Detracao = 10;
    p.PeriodosDeDetracao = {{Data(5, 1, 2019), Data(20, 2, 2019)}};
    p.PeriodosDeInterrupcao = {{Data(15, 6, 2021), Data(30, 7, 2021)}};
    p.Remidos = 36;
    p.Ordem = crono::TOrdemDeDesconto::Proporcional;
    d.Resultado = crono::CalcularPlano(p);
    d.Nome = "José da Silva Conceição";
    d.Processo = "0001234-56.2020.8.26.0050";
    d.Emissao = kEmissao;
    return d;
}

// The ordinary case with the execution over time: five convictions, four
// rows of remission, a fault that revoked days before the first progression
// and one that brought regression to fechado within the year before parole,
// so three progressions and a parole put off.
DadosDoPlano ComEventos() {
    DadosDoPlano d;
    crono::TPlano& p = d.Plano;
    p.Condenacoes = {
        {{5, 4, 0}, crono::FracaoDePorcentagem(40), Livramento(1, 2), "Roubo majorado (art. 157, § 2º, II, CP)"},
        {{8, 0, 0}, crono::FracaoDePorcentagem(16), Livramento(1, 3), "Tráfico de drogas (art. 33 da Lei 11.343/06)"},
        {{1, 6, 15}, ND(1, 6), Livramento(1, 3), "Furto simples"},
        {{2, 0, 0}, ND(1, 6), Livramento(1, 3), "Receptação (art. 180, CP)"},
        {{0, 8, 0}, crono::FracaoDePorcentagem(16), Livramento(1, 3), "Ameaça (art. 147, CP)"},
    };
    p.DataInicio = Data(10, 3, 2020);
    p.Detracao = 10;
    p.PeriodosDeDetracao = {{Data(5, 1, 2019), Data(20, 2, 2019)}};
    p.Remidos = 6;
    using crono::TNivel;
    using crono::TTipoDeRemicao;
    p.Remicoes = {{TTipoDeRemicao::Trabalho, 90, Data(1, 9, 2020), TNivel::Nenhum},
                  {TTipoDeRemicao::Estudo, 300, Data(1, 12, 2020), TNivel::Medio},
                  {TTipoDeRemicao::Leitura, 3, Data(1, 2, 2021), TNivel::Nenhum},
                  {TTipoDeRemicao::Trabalho, 120, Data(1, 8, 2021), TNivel::Nenhum}};
    p.Faltas = {{Data(15, 6, 2021), 5, {}}, {Data(1, 3, 2026), 0, crono::TRegime::Fechado}};
    d.Resultado = crono::CalcularPlano(p);
    d.Nome = "José da Silva Conceição";
    d.Processo = "0001234-56.2020.8.26.0050";
    d.Emissao = kEmissao;
    return d;
}

// n convictions told apart by their description, "autos-001" onwards.
DadosDoPlano Muitas(int n) {
    DadosDoPlano d;
    for (int i = 1; i <= n; ++i)
        d.Plano.Condenacoes.push_back({{i % 9 + 1, i % 12, i % 30},
                                       i % 2 ? crono::FracaoDePorcentagem(16 + i % 50) : ND(1, 6),
                                       Livramento(1, 2 + i % 2),
                                       QString("autos-%1 furto").arg(i, 3, 10, QChar('0')).toStdString()});
    d.Plano.DataInicio = Data(1, 2, 2015);
    d.Plano.PeriodosDeDetracao = {{Data(1, 1, 2014), Data(31, 1, 2014)}, {Data(1, 6, 2014), Data(9, 6, 2014)}};
    d.Resultado = crono::CalcularPlano(d.Plano);
    d.Nome = "Maria Aparecida";
    d.Emissao = kEmissao;
    return d;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A conviction's row as the page must read: every cell in the core's words.
// Compared without blanks: poppler reads a short right-aligned cell such as
// "0 d" as "0d".
QString LinhaEsperada(const DadosDoPlano& d, std::size_t i) {
    const crono::TCondenacao& c = d.Plano.Condenacoes[i];
    const crono::TResultadoDaCondenacao& rc = d.Resultado.Condenacoes[i];
    QStringList l = {QString::number(i + 1), Q(crono::TextoDoTempo(c.Pena)),
                     Q(c.Progressao ? crono::TextoFracaoEscolhida(*c.Progressao) : crono::TEXTO_SEM_VALOR),
                     Q(crono::TextoDoTermo(rc.TempoProgressao)), Q(crono::TextoDoLivramento(c.Livramento))};
    if (c.Livramento.Tipo == TTipoDeLivramento::Fracao) l << Q(crono::TextoDoTermo(rc.TempoLivramento));
    l << Q(crono::TextoDoTermo(rc.Remanescente)) << Q(crono::TextoDoTermo(rc.TempoProxima)) << Q(c.Descricao);
    return l.join(' ');
}

// The printable area of a sheet at 600 units per inch, as Qt's PDF writer
// gives it: 10 points off every edge.
QSize Area600(int folha) {
    const TImpressao::Folha& f = TImpressao::kFolhas[static_cast<std::size_t>(folha)];
    auto unidades = [](int decimos) { return static_cast<int>((decimos / 254.0 - 20.0 / 72) * 600); };
    return {unidades(f.largura), unidades(f.comprimento)};
}

MetricasDaPagina Metricas600(bool segundo) {
    MetricasDaPagina m;
    m.ResolucaoX = m.ResolucaoY = 600;
    m.MargemSuperior = 354 - 83;
    segundo ? m.SegundoEspacamento() : m.PrimeiroEspacamento();
    return m;
}

// Texts about as wide as the page's face draws them (4 units a character a
// point at 600 units per inch is half an em), unless the test says otherwise.
int Desenhar(Gravador& g, int folha, const DadosDoPlano& d, bool segundo = false) {
    if (g.unidade == 6) g.unidade = 4;
    const QSize area = Area600(folha);
    g.largura = area.width();
    g.altura = area.height();
    MetricasDaPagina m = Metricas600(segundo);
    return DesenharPlano(g, m, d);
}

// Every text inside the printable width, from its top to the foot of a cell
// of 115 % of its size above the half inch kept at the foot, and no two texts
// on one page sharing a point. A cell of one em is what two texts may not
// share, since lines of different sizes stand close.
bool DentroESemSobreposicao(const Gravador& g, QString& falha) {
    const int pe = g.altura - 300;
    for (const Gravador::Escrito& t : g.textos) {
        const int w = g.Largura(t);
        if (t.x < 0 || t.x + w > g.largura || t.y < 0 || t.y + t.pontos * 600 * 115 / 7200 > pe) {
            falha =
                QString("\"%1\" at (%2, %3) on page %4 is off the page").arg(t.texto).arg(t.x).arg(t.y).arg(t.pagina);
            return false;
        }
    }
    for (qsizetype i = 0; i < g.textos.size(); ++i)
        for (qsizetype j = i + 1; j < g.textos.size(); ++j) {
            const Gravador::Escrito &a = g.textos[i], &b = g.textos[j];
            if (a.pagina != b.pagina) continue;
            const int ha = a.pontos * 600 / 72, hb = b.pontos * 600 / 72;
            const int wa = g.Largura(a), wb = g.Largura(b);
            if (a.y < b.y + hb && b.y < a.y + ha && a.x < b.x + wb && b.x < a.x + wa) {
                falha = QString("\"%1\" and \"%2\" overlap on page %3").arg(a.texto, b.texto).arg(a.pagina);
                return false;
            }
        }
    return true;
}

// The PDF's words against its page: inside Qt's 10-point margins and above
// the half inch the page keeps at its foot.
bool PalavrasDentro(const Pdf& pdf, QString& falha) {
    for (const Palavra& w : pdf.palavras)
        if (w.xMin < 10 - 0.5 || w.xMax > pdf.largura - 10 + 0.5 || w.yMin < 10 - 0.5 ||
            w.yMax > pdf.altura - 10 - 36 + 0.5) {
            falha = QString("\"%1\" at %2,%3-%4,%5 on page %6")
                        .arg(w.texto)
                        .arg(w.xMin)
                        .arg(w.yMin)
                        .arg(w.xMax)
                        .arg(w.yMax)
                        .arg(w.pagina);
            return false;
        }
    return true;
}

// A row of the chain as the page must read: every cell in the core's words,
// the mark of a date after the limit beside it.
QString LinhaDaCadeia(const crono::TProgressaoDaCadeia& c, std::size_t i) {
    return QStringList{QString::number(i + 1),
                       Q(crono::NomeDoRegime(c.Regime)),
                       Q(crono::TextoDaData(c.DataBase)),
                       Q(crono::TextoDoMotivo(c)),
                       Q(crono::TextoDoTermo(c.CumpridaNaBase)),
                       Q(crono::TextoDoTermo(c.Requisito)),
                       Q(crono::TextoDaData(c.Data)) + (c.AposLimite ? " *" : "")}
        .join(' ');
}

// The lines after "Como foi contado" as one text, the marks left out.
QString SemBrancos(QString s) {
    return s.remove(' ');
}

bool TemLinha(const QStringList& linhas, const QString& esperada) {
    for (const QString& l : linhas)
        if (SemBrancos(l) == SemBrancos(esperada)) return true;
    return false;
}

QString ComoFoiContadoLido(const QString& texto) {
    const qsizetype i = texto.indexOf("Como foi contado\n");
    if (i < 0) return {};
    QString resto = texto.mid(i + 17);
    resto.replace(QStringLiteral("– "), QString());
    return resto.simplified();
}

}  // namespace

class TestePlano : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

    Pdf Escrever(int folha, const DadosDoPlano& d, const QString& nome = "plano.pdf") {
        std::string erro;
        const QString arquivo = pasta.filePath(nome);
        if (!crono::cli::EscreverPdfDoPlano(arquivo.toStdString(), folha, d, erro)) qWarning("%s", erro.c_str());
        return LerPdf(arquivo);
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet("CRONO_MANTER_PDF")) {
            pasta.setAutoRemove(false);
            qInfo("%s", qPrintable(pasta.path()));
        }
    }

    void lido_do_pdf_data() {
        QTest::addColumn<int>("folha");
        QTest::newRow("A4") << 0;
        QTest::newRow("Carta") << 4;
    }
    // The page read back: names, every row, every result under its label,
    // and how it was counted, all inside the printable area.
    void lido_do_pdf() {
        QFETCH(int, folha);
        const DadosDoPlano d = Comum();
        const Pdf pdf = Escrever(folha, d);
        QCOMPARE(pdf.paginas, 1);
        const QStringList linhas = pdf.texto.split('\n');
        QCOMPARE(linhas.value(0), QString("Cálculo de execução penal"));
        QCOMPARE(linhas.value(1), QString("Várias condenações · emitido em 05/03/2026 às 09:07"));
        // Each column's heading says what it holds: the terms beside the
        // fractions and the next progression's are requirements.
        QVERIFY(linhas.contains("Progressão Livramento Próxima progressão"));
        QVERIFY(linhas.contains("Nº Pena fração requisito fração requisito remanescente requisito Descrição"));
        QVERIFY(linhas.contains("Nome José da Silva Conceição"));
        QVERIFY(linhas.contains("Processo 0001234-56.2020.8.26.0050"));
        // Worked by hand: 40 % of 5 a, 4 m is 25.6 months; 1/3 is 1 a, 9 m, 10 d.
        QVERIFY(LinhaEsperada(d, 0).startsWith("1 5 a, 4 m 40 % 2 a, 1 m, 18 d 1/3 1 a, 9 m, 10 d "));
        QVERIFY(LinhaEsperada(d, 2).startsWith("3 1 a, 6 m, 15 d 1/6 3 m, 2 d vedado "));
        for (std::size_t i = 0; i < d.Plano.Condenacoes.size(); ++i)
            QVERIFY2(TemLinha(linhas, LinhaEsperada(d, i)), qPrintable(LinhaEsperada(d, i)));
        for (const char* l :
             {"Início do cumprimento 10/03/2020", "Detração 56 dias", "10 dias digitados",
              "05/01/2019 a 20/02/2019 (1 m, 16 d)", "Tempo de interrupção 1 m, 16 d",
              "15/06/2021 a 30/07/2021 (1 m, 16 d)", "Dias remidos 36", "Ordem de desconto em proporção em todas"})
            QVERIFY2(linhas.contains(QString::fromUtf8(l)), l);
        for (const crono::TLinhaDoResultado& r : crono::LinhasDoResultado(d.Resultado)) {
            const QString l = QString::fromUtf8(r.Rotulo) + " " + Q(r.Valor);
            QVERIFY2(TemLinha(linhas, l), qPrintable(l));
        }
        // The results under their headings, each heading on a line of its
        // own above the lines it heads.
        const QStringList grupos[] = {
            {"Progressão", "Progressão: requisito", "Progressão: a cumprir", "Data da progressão"},
            {"Próxima progressão", "Data-base da próxima", "Pena remanescente", "Próxima progressão: requisito",
             "Data da próxima progressão"},
            {"Livramento condicional", "Livramento: requisito", "Livramento: a cumprir", "Data do livramento"},
            {"Término", "Término"},
        };
        qsizetype anterior = linhas.indexOf(QString("Pena total ") + Q(crono::TextoDoTermo(d.Resultado.PenaTotal)));
        QVERIFY(anterior > 0);
        for (const QStringList& g : grupos) {
            const qsizetype titulo = linhas.indexOf(g[0], anterior + 1);
            QVERIFY2(titulo > anterior, qPrintable(g[0]));
            for (qsizetype i = 1; i < g.size(); ++i)
                QVERIFY2(linhas.value(titulo + i).startsWith(g[i] + " "), qPrintable(g[i]));
            anterior = titulo + g.size() - 1;
        }
        // At the end, room for whoever checked it; at the foot, the program.
        const qsizetype cidade = linhas.indexOf("Cidade: Data:");
        QVERIFY(cidade > anterior);
        const qsizetype assinatura = linhas.indexOf("Assinatura de quem conferiu o cálculo");
        QVERIFY(assinatura > cidade + 1);  // room to sign between them
        for (qsizetype i = cidade + 1; i < assinatura; ++i) QVERIFY(linhas[i].isEmpty());
        QCOMPARE(pdf.texto.trimmed().split('\n').last(), "Cronoprazometrizador " CRONO_VERSAO " página 1 de 1");
        const QString como = ComoFoiContadoLido(pdf.texto);
        for (const std::string& f : crono::ComoFoiContado(d.Plano, d.Resultado))
            QVERIFY2(como.contains(Q(f).simplified()), f.c_str());
        QString falha;
        QVERIFY2(PalavrasDentro(pdf, falha), qPrintable(falha));
    }

    // The ordinary case takes one page whatever the sheet and whichever set
    // of spacings the printer set-up left.
    void uma_pagina_data() {
        QTest::addColumn<int>("folha");
        for (int f = 0; f < 5; ++f) QTest::newRow(TImpressao::kFolhas[static_cast<std::size_t>(f)].texto) << f;
    }
    void uma_pagina() {
        QFETCH(int, folha);
        const DadosDoPlano d = Comum();
        const Pdf pdf = Escrever(folha, d);
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(pdf.texto.trimmed().endsWith("página 1 de 1"));
        QVERIFY(pdf.texto.contains("Assinatura de quem conferiu o cálculo"));
        QString falha;
        QVERIFY2(PalavrasDentro(pdf, falha), qPrintable(falha));
        for (const bool segundo : {false, true}) {
            Gravador g;
            QCOMPARE(Desenhar(g, folha, d, segundo), 1);
            QCOMPARE(g.paginas, 1);
            QVERIFY2(DentroESemSobreposicao(g, falha), qPrintable(falha));
        }
        // Ten convictions with a couple of periods of each kind still do.
        DadosDoPlano dez = Muitas(10);
        dez.Plano.PeriodosDeInterrupcao = {{Data(1, 3, 2016), Data(4, 4, 2016)}, {Data(1, 3, 2017), Data(4, 4, 2017)}};
        dez.Processo = "0001234-56.2020.8.26.0050";
        dez.Resultado = crono::CalcularPlano(dez.Plano);
        QCOMPARE(Escrever(folha, dez).paginas, 1);
        // And so does the ordinary case with its faults, remission and chain,
        // on every sheet at least as long as A4; Carta, 18 mm shorter, may
        // carry the end over to a second page.
        const int maximo = TImpressao::kFolhas[static_cast<std::size_t>(folha)].comprimento >= 2970 ? 1 : 2;
        const DadosDoPlano eventos = ComEventos();
        const Pdf comEventos = Escrever(folha, eventos, "eventos.pdf");
        QVERIFY(comEventos.paginas <= maximo);
        QVERIFY(comEventos.texto.contains("Assinatura de quem conferiu o cálculo"));
        QVERIFY2(PalavrasDentro(comEventos, falha), qPrintable(falha));
        for (const bool segundo : {false, true}) {
            Gravador g;
            QVERIFY(Desenhar(g, folha, eventos, segundo) <= maximo);
            QVERIFY2(DentroESemSobreposicao(g, falha), qPrintable(falha));
        }
    }

    // The execution over time read back: the choices among the execution
    // data, each event on a line of its own, the chain between the second
    // progression and the parole, and how each of them was counted.
    void execucao_no_pdf() {
        const DadosDoPlano d = ComEventos();
        const crono::TResultadoDoPlano& r = d.Resultado;
        QCOMPARE(Q(r.Erro), QString());
        QCOMPARE(r.Cadeia.size(), std::size_t{3});
        const Pdf pdf = Escrever(0, d);
        QCOMPARE(pdf.paginas, 1);
        const QStringList linhas = pdf.texto.split('\n');

        QVERIFY(linhas.contains("Regime inicial fechado"));
        // The total first, the undated days within it; then every row with its days.
        const qsizetype remicao = linhas.indexOf("Remição " + Q(crono::TextoDeDias(r.RemicaoTotal)));
        QVERIFY(remicao > linhas.indexOf("Dias remidos 6"));
        QCOMPARE(r.RemicaoTotal, 6 + 30 + 33 + 12 + 40);
        for (std::size_t i = 0; i < d.Plano.Remicoes.size(); ++i)
            QCOMPARE(linhas.value(remicao + 1 + static_cast<qsizetype>(i)),
                     Q(crono::TextoDaRemicao(d.Plano.Remicoes[i], r.Remicoes[i])));
        QCOMPARE(linhas.value(remicao + 2), "01/12/2020: estudo, 300 horas, concluiu o ensino médio = 33 dias (25 + 8 de um terço)");
        // Whether each fault revoked days and brought regression, said either way.
        const qsizetype faltas = linhas.indexOf("Faltas graves 15/06/2021, 5 dias revogados, sem regressão");
        QCOMPARE(faltas, remicao + 5);
        QCOMPARE(linhas.value(faltas + 1), "01/03/2026, regressão ao fechado, nenhum dia revogado");
        QCOMPARE(linhas.value(faltas + 2), "Ordem de desconto primeiro da condenação de fração mais alta");
        QVERIFY(!pdf.texto.contains("Limite do art. 75"));

        // The first two progressions keep their labels; the chain follows them.
        for (const crono::TLinhaDoResultado& l : crono::LinhasDoResultado(r))
            QVERIFY2(TemLinha(linhas, QString::fromUtf8(l.Rotulo) + " " + Q(l.Valor)), l.Rotulo);
        QCOMPARE(Q(crono::TextoDaData(r.DataProgressao)), Q(crono::TextoDaData(r.Cadeia[0].Data)));
        QCOMPARE(Q(crono::TextoDaData(r.DataProxima)), Q(crono::TextoDaData(r.Cadeia[1].Data)));
        const qsizetype proxima = linhas.indexOf("Data da próxima progressão " + Q(crono::TextoDaData(r.DataProxima)));
        QVERIFY(proxima > 0);
        QCOMPARE(linhas.value(proxima + 1), "Progressões (regime inicial fechado)");
        QCOMPARE(linhas.value(proxima + 2), "Nº Progressão ao Data-base Motivo da data-base Cumprida na base Requisito Data");
        for (std::size_t i = 0; i < r.Cadeia.size(); ++i)
            QCOMPARE(SemBrancos(linhas.value(proxima + 3 + static_cast<qsizetype>(i))),
                     SemBrancos(LinhaDaCadeia(r.Cadeia[i], i)));
        QVERIFY(linhas.value(proxima + 4).contains("falta grave de 01/03/2026, regressão ao fechado"));
        QCOMPARE(linhas.value(proxima + 6), "Livramento condicional");
        // A year after the fault of 01/03/2026, and the page says why.
        const qsizetype livramento = linhas.indexOf("Data do livramento 01/03/2027");
        QVERIFY(livramento > proxima);
        QVERIFY(r.LivramentoAdiado);
        QCOMPARE(linhas.value(livramento + 1),
                 "adiado a um ano da última falta grave anterior (Código Penal, art. 83, III, b)");

        const QString como = ComoFoiContadoLido(pdf.texto);
        const std::vector<std::string> frases = crono::ComoFoiContado(d.Plano, r);
        for (const char* tema : {"Regime inicial fechado", "Remição (", "Falta grave ("}) {
            bool achada = false;
            for (const std::string& f : frases) achada = achada || Q(f).startsWith(QString::fromUtf8(tema));
            QVERIFY2(achada, tema);
        }
        for (const std::string& f : frases) QVERIFY2(como.contains(Q(f).simplified()), f.c_str());
        QString falha;
        QVERIFY2(PalavrasDentro(pdf, falha), qPrintable(falha));
    }

    // The limit as chosen: its end beside the end of the whole sentence,
    // dates past it marked, or, when none was chosen above 30 years, the
    // core's request for it beside the end shown.
    void limite_data() {
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("escolha");  // the line among the execution data; none when not chosen
        QTest::addColumn<QString>("terminoPeloLimite");
        QTest::addColumn<int>("marcadas");     // chain dates past the limit
        QTest::addColumn<bool>("livramentoMarcado");
        // 30 a and 20 a from 01/01/2020 end on 31/12/2069; by 30 years on
        // 31/12/2049, by 40 on 31/12/2059. At 70 % the chain's dates are
        // 31/12/2054 and 30/06/2065; parole at 2/3, 33 a 4 m, on 30/04/2053.
        QTest::newRow("30 anos") << int(crono::TLimite::Trinta) << "30 anos" << "31/12/2049" << 2 << true;
        QTest::newRow("40 anos") << int(crono::TLimite::Quarenta) << "40 anos" << "31/12/2059" << 1 << false;
        QTest::newRow("nenhum") << int(crono::TLimite::Nenhum) << "nenhum" << "" << 0 << false;
        QTest::newRow("nao escolhido") << int(crono::TLimite::NaoEscolhido) << "" << "" << 0 << false;
    }
    void limite() {
        QFETCH(int, limite);
        QFETCH(QString, escolha);
        QFETCH(QString, terminoPeloLimite);
        QFETCH(int, marcadas);
        QFETCH(bool, livramentoMarcado);
        DadosDoPlano d;
        d.Plano.Condenacoes = {{{30, 0, 0}, crono::FracaoDePorcentagem(70), Livramento(2, 3), "Latrocínio"},
                               {{20, 0, 0}, crono::FracaoDePorcentagem(70), Livramento(2, 3), "Homicídio"}};
        d.Plano.DataInicio = Data(1, 1, 2020);
        d.Plano.Limite = static_cast<crono::TLimite>(limite);
        d.Resultado = crono::CalcularPlano(d.Plano);
        d.Emissao = kEmissao;
        const Pdf pdf = Escrever(0, d);
        QCOMPARE(pdf.paginas, 1);
        const QStringList linhas = pdf.texto.split('\n');
        QCOMPARE(linhas.contains("Limite do art. 75 " + escolha), !escolha.isEmpty());
        QVERIFY(linhas.contains("Data do livramento 30/04/2053"));
        const qsizetype termino = linhas.lastIndexOf("Término");
        QVERIFY(termino > linhas.indexOf("Livramento condicional"));
        QCOMPARE(linhas.value(termino + 1), "Término 31/12/2069");
        if (!terminoPeloLimite.isEmpty())
            QCOMPARE(linhas.value(termino + 2), "Término (limite do art. 75) " + terminoPeloLimite);
        // Above 30 years with no limit chosen, the request in the core's words.
        const QString pedido = QString::fromUtf8(crono::TEXTO_ESCOLHA_O_LIMITE);
        const qsizetype fim = linhas.indexOf("Como foi contado");
        const QString depoisDoTermino = linhas.mid(termino + 1, fim - termino - 1).join(' ').simplified();
        QCOMPARE(depoisDoTermino.contains(pedido), limite == int(crono::TLimite::NaoEscolhido));
        // The chain is listed when the limit cut the end short.
        QCOMPARE(linhas.contains("Progressões (regime inicial fechado)"), !terminoPeloLimite.isEmpty());
        QCOMPARE(pdf.texto.count(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\*\\n")), marcadas);
        QCOMPARE(linhas.contains("* depois do limite do art. 75"), marcadas > 0);
        const qsizetype livramento = linhas.indexOf("Data do livramento 30/04/2053");
        QCOMPARE(linhas.value(livramento + 1) == "depois do limite do art. 75", livramentoMarcado);
        const QString como = ComoFoiContadoLido(pdf.texto);
        for (const std::string& f : crono::ComoFoiContado(d.Plano, d.Resultado))
            QVERIFY2(como.contains(Q(f).simplified()), f.c_str());
    }

    // A chain of many progressions goes on over the pages with its header
    // above its rows on each, every reason whole in its column however many
    // lines it takes, nothing overlapping.
    void cadeia_longa() {
        DadosDoPlano d;
        d.Plano.Condenacoes = {{{40, 0, 0}, ND(1, 6), Livramento(1, 2), "Extorsão mediante sequestro"}};
        d.Plano.DataInicio = Data(1, 1, 2000);
        d.Plano.Limite = crono::TLimite::Nenhum;
        d.Emissao = kEmissao;
        // Each time the person reaches aberto, a fault the next day sends
        // them back to fechado: two more progressions each time.
        for (int i = 0; i < 8; ++i) {
            d.Resultado = crono::CalcularPlano(d.Plano);
            QCOMPARE(Q(d.Resultado.Erro), QString());
            const crono::TProgressaoDaCadeia& ultima = d.Resultado.Cadeia.back();
            QCOMPARE(ultima.Regime, crono::TRegime::Aberto);
            const auto dia = sys_days{ultima.Data.Data} + days{1};
            d.Plano.Faltas.push_back({year_month_day{dia}, 0, crono::TRegime::Fechado});
        }
        d.Resultado = crono::CalcularPlano(d.Plano);
        QCOMPARE(Q(d.Resultado.Erro), QString());
        const std::size_t n = d.Resultado.Cadeia.size();
        QCOMPARE(n, std::size_t{18});

        Gravador g;
        g.unidade = 5;  // wide enough that the reasons take two lines
        g.largura = Area600(0).width();
        g.altura = 3600;
        MetricasDaPagina m = Metricas600(false);
        const int paginas = DesenharPlano(g, m, d);
        QCOMPARE(g.paginas, paginas);
        QString falha;
        QVERIFY2(DentroESemSobreposicao(g, falha), qPrintable(falha));

        // Each row starts with its number in the first column, below the
        // header on its page; the reason's lines stand in their column down
        // to the next row.
        const Gravador::Escrito& motivo = g.Achar("Motivo da data-base");
        int fimDoNumero = -1;
        for (const Gravador::Escrito& t : g.textos)
            if (t.pagina == motivo.pagina && t.y == motivo.y && t.texto == "Nº") fimDoNumero = t.x + g.Largura(t);
        QVERIFY(fimDoNumero > 0);
        QList<const Gravador::Escrito*> numeros;
        for (const Gravador::Escrito& t : g.textos)
            if (!t.negrito && (t.pagina > motivo.pagina || t.y > motivo.y) &&
                t.texto == QString::number(numeros.size() + 1) && t.x + g.Largura(t) == fimDoNumero)
                numeros << &t;
        QCOMPARE(numeros.size(), qsizetype(n));
        QSet<int> paginasDaCadeia;
        bool partida = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Gravador::Escrito& linha = *numeros[static_cast<qsizetype>(i)];
            paginasDaCadeia << linha.pagina;
            bool cabecalho = false;
            for (const Gravador::Escrito& h : g.textos)
                if (h.pagina == linha.pagina && h.negrito && h.texto == motivo.texto && h.y < linha.y) cabecalho = true;
            QVERIFY2(cabecalho, qPrintable(QString::number(i + 1)));
            const bool ultima = i + 1 == n;
            const Gravador::Escrito* seguinte = ultima ? nullptr : numeros[static_cast<qsizetype>(i + 1)];
            QStringList partes;
            for (const Gravador::Escrito& t : g.textos)
                if (t.pagina == linha.pagina && t.x == motivo.x && !t.negrito && t.y >= linha.y &&
                    (!seguinte || seguinte->pagina != linha.pagina || t.y < seguinte->y) &&
                    (seguinte || t.y < linha.y + 4 * 8 * 600 / 72))
                    partes << t.texto;
            QCOMPARE(partes.join(' '), Q(crono::TextoDoMotivo(d.Resultado.Cadeia[i])));
            partida = partida || partes.size() > 1;
        }
        QVERIFY2(partida, "some reason wraps");
        QVERIFY2(paginasDaCadeia.size() >= 2, "the chain goes on over a page");
    }

    // Rows run on over as many pages as they need, the header above them on
    // every page, none lost, none twice, in order; nothing off a page.
    void muitas_condenacoes_data() {
        QTest::addColumn<int>("folha");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("segundo");
        QTest::newRow("Carta, 40") << 4 << 40 << false;
        QTest::newRow("A4, 40") << 0 << 40 << false;
        QTest::newRow("Carta, 75") << 4 << 75 << false;
        QTest::newRow("Ofício 1, 130, segundo espaçamento") << 1 << 130 << true;
        QTest::newRow("Carta, 300") << 4 << 300 << false;
    }
    void muitas_condenacoes() {
        QFETCH(int, folha);
        QFETCH(int, n);
        QFETCH(bool, segundo);
        const DadosDoPlano d = Muitas(n);
        Gravador g;
        const int paginas = Desenhar(g, folha, d, segundo);
        QCOMPARE(g.paginas, paginas);
        QVERIFY(paginas >= 2);
        QString falha;
        QVERIFY2(DentroESemSobreposicao(g, falha), qPrintable(falha));

        const QRegularExpression autos("^autos-(\\d{3})");
        int anterior = 0;
        QMap<int, int> linhasPorPagina;
        for (const Gravador::Escrito& t : g.textos) {
            const auto m = autos.match(t.texto);
            if (!m.hasMatch()) continue;
            QCOMPARE(m.captured(1).toInt(), anterior + 1);
            anterior = m.captured(1).toInt();
            ++linhasPorPagina[t.pagina];
            // The header's last line stands above the first row of each page.
            bool cabecalho = false;
            for (const Gravador::Escrito& h : g.textos)
                if (h.pagina == t.pagina && h.texto == "Descrição" && h.negrito && h.y < t.y) cabecalho = true;
            QVERIFY2(cabecalho, qPrintable(t.texto));
        }
        QCOMPARE(anterior, n);
        for (int p = 0; p < paginas; ++p) {
            bool rotulo = false;
            for (const Gravador::Escrito& t : g.textos)
                if (t.pagina == p && t.texto == QString("página %1 de %2").arg(p + 1).arg(paginas)) rotulo = true;
            QVERIFY2(rotulo, qPrintable(QString::number(p)));
        }
        if (n >= 130) QVERIFY(linhasPorPagina.size() >= 2);
        // How it was counted, wherever it goes on, under its heading.
        for (const Gravador::Escrito& t : g.textos) {
            if (t.texto != "– ") continue;
            bool titulo = false;
            for (const Gravador::Escrito& h : g.textos)
                if (h.pagina == t.pagina && h.texto.startsWith("Como foi contado") && h.y < t.y) titulo = true;
            QVERIFY2(titulo, qPrintable(QString::number(t.pagina)));
        }
    }

    // The same in the PDF: 40 convictions on two Carta pages, and enough to
    // carry the table over, with its header read again on the second page.
    void muitas_no_pdf_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("40") << 40;
        QTest::newRow("90") << 90;
    }
    void muitas_no_pdf() {
        QFETCH(int, n);
        const DadosDoPlano d = Muitas(n);
        const Pdf pdf = Escrever(4, d);
        QVERIFY(pdf.paginas >= 2);
        QCOMPARE(pdf.textoDasPaginas.size(), pdf.paginas);
        QString falha;
        QVERIFY2(PalavrasDentro(pdf, falha), qPrintable(falha));
        QList<int> lidas;
        for (int p = 0; p < pdf.paginas; ++p) {
            const QStringList linhas = pdf.textoDasPaginas[p].split('\n');
            QVERIFY(pdf.textoDasPaginas[p].contains(QString("página %1 de %2").arg(p + 1).arg(pdf.paginas)));
            bool temLinhas = false;
            for (const QString& l : linhas)
                for (int i = 1; i <= n; ++i)
                    if (SemBrancos(l) == SemBrancos(LinhaEsperada(d, static_cast<std::size_t>(i - 1)))) {
                        lidas << i;
                        temLinhas = true;
                    }
            if (temLinhas) QVERIFY(pdf.textoDasPaginas[p].contains("Descrição"));
            if (n == 90 && p == 1) QVERIFY2(temLinhas, "the table goes on over the second page");
        }
        QList<int> todas;
        for (int i = 1; i <= n; ++i) todas << i;
        QCOMPARE(lidas, todas);
        // Pages after the first carry the title with the name; every page
        // its number at the foot. The last page ends with how it was counted,
        // then the place for the signature.
        for (int p = 1; p < pdf.paginas; ++p)
            QVERIFY(pdf.textoDasPaginas[p].startsWith(
                "Cálculo de execução penal — Várias condenações — Maria Aparecida\n"));
        for (int p = 0; p < pdf.paginas; ++p)
            QVERIFY(pdf.textoDasPaginas[p].trimmed().endsWith(
                QString("Cronoprazometrizador " CRONO_VERSAO " página %1 de %2").arg(p + 1).arg(pdf.paginas)));
        const QStringList fim = Q(crono::ComoFoiContado(d.Plano, d.Resultado).back()).split(' ').last(3);
        QStringList ultima = pdf.textoDasPaginas.back().split('\n');
        ultima.removeAll(QString());
        QVERIFY(ultima.join('\n').contains(fim.join(' ') + "\nCidade: Data:\nAssinatura de quem conferiu o cálculo\n"));
    }

    // A description wider than its column is cut with "…"; names too long
    // for a line go on over the next, inside the page.
    void textos_longos() {
        DadosDoPlano d = Comum();
        const QString longa =
            "Homicídio qualificado por motivo fútil, mediante recurso que dificultou a defesa da "
            "vítima, em concurso material com ocultação de cadáver e fraude processual";
        d.Plano.Condenacoes[1].Descricao = longa.toStdString();
        d.Nome = QString("Nome muito comprido de pessoa ").repeated(6);
        d.Resultado = crono::CalcularPlano(d.Plano);
        Gravador g;
        Desenhar(g, 4, d);
        QString falha;
        QVERIFY2(DentroESemSobreposicao(g, falha), qPrintable(falha));
        int cortadas = 0;
        for (const Gravador::Escrito& t : g.textos)
            if (t.texto.endsWith("…")) {
                ++cortadas;
                QVERIFY(t.texto.size() > 10);
                QVERIFY(longa.startsWith(t.texto.chopped(1)));
                QVERIFY(!t.texto.chopped(1).endsWith(' '));
                QCOMPARE(t.x, g.Achar("Descrição").x);
            }
        QCOMPARE(cortadas, 1);
        // The name's lines: in the value column, from the label's line down to
        // the next label's.
        const Gravador::Escrito& rotulo = g.Achar("Nome");
        const int fim = g.Achar("Processo").y;
        int coluna = -1;
        QStringList nome;
        for (const Gravador::Escrito& t : g.textos)
            if (t.y == rotulo.y && t.x > rotulo.x) coluna = t.x;
        for (const Gravador::Escrito& t : g.textos)
            if (t.x == coluna && t.y >= rotulo.y && t.y < fim) nome << t.texto;
        QVERIFY(nome.size() >= 2);
        QCOMPARE(nome.join(' '), d.Nome.simplified());
    }

    // Every cell ends where its column's header ends, and the descriptions
    // start where theirs starts.
    void colunas_alinhadas() {
        const DadosDoPlano d = Muitas(12);
        Gravador g;
        Desenhar(g, 0, d);
        QList<int> fins;
        int y = -1;
        for (const Gravador::Escrito& t : g.textos)
            if (t.texto == "Descrição") y = t.y;
        QVERIFY(y > 0);
        int xDescricao = 0;
        for (const Gravador::Escrito& t : g.textos)
            if (t.y == y && t.negrito) {
                if (t.texto == "Descrição")
                    xDescricao = t.x;
                else
                    fins << t.x + g.Largura(t);
            }
        QCOMPARE(fins.size(), 8);
        for (const Gravador::Escrito& t : g.textos) {
            if (!t.texto.startsWith("autos-")) continue;
            QCOMPARE(t.x, xDescricao);
            int celulas = 0;
            for (const Gravador::Escrito& c : g.textos)
                if (c.y == t.y && c.pagina == t.pagina && &c != &t) {
                    QVERIFY2(fins.contains(c.x + g.Largura(c)), qPrintable(c.texto));
                    ++celulas;
                }
            QCOMPARE(celulas, 8);
        }
    }

    void encurtar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("resultado");
        // 60 units a character at 10 points.
        QTest::newRow("cabe") << "abcdef" << 360 << "abcdef";
        QTest::newRow("um a menos") << "abcdef" << 359 << "abcd…";
        QTest::newRow("sem branco antes da marca") << "ab cdef" << 240 << "ab…";
        QTest::newRow("so a marca") << "abcdef" << 60 << "…";
        QTest::newRow("nem a marca") << "abcdef" << 59 << "";
        QTest::newRow("acento decomposto inteiro") << QString("abe\u0301xyz") << 300 << QString("abe\u0301…");
        QTest::newRow("letra sem o seu acento nunca") << QString("abe\u0301xyz") << 240 << QString("ab…");
    }
    void encurtar() {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, resultado);
        Gravador g;
        g.DefinirFonte(10, false);
        QCOMPARE(EncurtarTexto(g, texto, largura), resultado);
    }

    void quebrar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("cabe") << "ab cd" << 300 << QStringList{"ab cd"};
        QTest::newRow("entre palavras") << "ab cd ef" << 300 << QStringList{"ab cd", "ef"};
        QTest::newRow("justo") << "abcde fghij" << 300 << QStringList{"abcde", "fghij"};
        QTest::newRow("palavra maior que a linha")
            << "ab abcdefghijkl c" << 300 << QStringList{"ab", "abcde", "fghij", "kl c"};
        QTest::newRow("vazio") << "" << 300 << QStringList{""};
    }
    void quebrar() {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QStringList, linhas);
        Gravador g;
        g.DefinirFonte(10, false);
        QCOMPARE(QuebrarTexto(g, texto, largura), linhas);
    }

    // A device that cannot turn the page stops the drawing with an error;
    // a PDF that cannot be written leaves nothing behind.
    void falhas() {
        Gravador g;
        g.recusarPagina = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Desenhar(g, 4, Muitas(40)));
        Gravador g1;
        g1.recusarPagina = true;
        QCOMPARE(Desenhar(g1, 4, Comum()), 1);

        std::string erro;
        const QString arquivo = pasta.filePath("nao/existe/plano.pdf");
        QVERIFY(!crono::cli::EscreverPdfDoPlano(arquivo.toStdString(), 0, Comum(), erro));
        QVERIFY(QString::fromStdString(erro).contains("nao/existe/plano.pdf"));
        QVERIFY(!QFileInfo::exists(pasta.filePath("nao")));
    }

    // Without a moment given, the page is issued when it is drawn.
    void emitido_ao_desenhar() {
        DadosDoPlano d = Comum();
        d.Emissao = QDateTime();
        const QDateTime antes = QDateTime::currentDateTime();
        const Pdf pdf = Escrever(0, d);
        const QDateTime depois = QDateTime::currentDateTime();
        const QString linha = pdf.texto.split('\n').value(1);
        QVERIFY2(linha == "Várias condenações · emitido em " + antes.toString("dd/MM/yyyy 'às' HH:mm") ||
                     linha == "Várias condenações · emitido em " + depois.toString("dd/MM/yyyy 'às' HH:mm"),
                 qPrintable(linha));
    }

    // A plan with no conviction yet still prints, its results all "—".
    void sem_condenacoes() {
        DadosDoPlano d;
        d.Plano.DataInicio = Data(1, 1, 2024);
        d.Resultado = crono::CalcularPlano(d.Plano);
        const Pdf pdf = Escrever(4, d);
        QCOMPARE(pdf.paginas, 1);
        const QStringList linhas = pdf.texto.split('\n');
        QVERIFY(linhas.contains("Nenhuma condenação."));
        QVERIFY(linhas.contains("Pena total —"));
        QVERIFY(!pdf.texto.contains("Nome"));
        QString falha;
        QVERIFY2(PalavrasDentro(pdf, falha), qPrintable(falha));
    }

    // A plan that cannot be computed says why, and its results stand as "—".
    void erro_do_plano() {
        DadosDoPlano d = Comum();
        d.Plano.PeriodosDeDetracao = {{Data(20, 2, 2019), Data(5, 1, 2019)}};
        d.Resultado = crono::CalcularPlano(d.Plano);
        QVERIFY(!d.Resultado.Erro.empty());
        const Pdf pdf = Escrever(0, d);
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(pdf.texto.contains(Q(d.Resultado.Erro)));
        QVERIFY(pdf.texto.contains("20/02/2019 a 05/01/2019\n"));
        QVERIFY(pdf.texto.contains("Término —"));
    }
};

QTEST_MAIN(TestePlano)
#include "tst_pagina_plano.moc"
