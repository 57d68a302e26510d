// Keystroke to results on the real window (offscreen), the core's share of
// it, and printing the page to a PDF file.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/Programa.h"
#include "caso/ArquivoDeCaso.h"
#include "core/calendario.h"
#include "core/plano.h"
#include "plataforma/Campo.h"

namespace {

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Tecla(QWidget* w, int tecla, const QString& texto) {
    QKeyEvent apertada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &apertada);
    QApplication::sendEvent(w, &solta);
}

// A key typed in the first sentence of the list of several convictions, to
// every result and every conviction's own terms on screen: a "1" before
// "8a5m20d" and the Backspace that takes it out, both valid sentences, so
// that each key reads and computes the whole plan.
void TeclaNaLista(TCondenacoes& janela, int condenacoes) {
    const char* fracoes[] = {"40 %", "1/6", "3/5", "2/5", "50 %"};
    while (janela.NumeroDeCondenacoes() < condenacoes) janela.IncluirCondenacao();
    for (int i = 0; i < condenacoes; ++i) {
        const auto& l = janela.Linhas()[static_cast<std::size_t>(i)];
        l.Pena->setText(QStringLiteral("%1a%2m").arg(1 + i % 9).arg(i % 12));
        l.Progressao->setEditText(fracoes[i % 5]);
        l.Livramento->setEditText(i % 2 ? "1/3" : "1/2");
    }
    QLineEdit* pena = janela.Linhas()[0].Pena;
    pena->setText("8a5m20d");
    pena->setFocus();
    const int teclas = 2000;
    std::vector<double> tecla, nucleo;
    for (int i = 0; i < teclas; ++i) {
        pena->setCursorPosition(i % 2 ? 1 : 0);
        QElapsedTimer r;
        r.start();
        if (i % 2)
            Tecla(pena, Qt::Key_Backspace, QString());
        else
            Tecla(pena, Qt::Key_1, "1");
        tecla.push_back(static_cast<double>(r.nsecsElapsed()) / 1e3);
    }
    if (!janela.Valido()) std::printf("  (o plano não foi lido: %s)\n", qPrintable(janela.Aviso()));
    const crono::TPlano plano = janela.Plano();
    for (int i = 0; i < teclas; ++i) {
        QElapsedTimer r;
        r.start();
        const auto linhas = crono::LinhasDoResultado(crono::CalcularPlano(plano));
        nucleo.push_back(static_cast<double>(r.nsecsElapsed()) / 1e3);
        if (linhas.empty()) std::printf("?");
    }
    const double mTecla = Mediana(tecla), mNucleo = Mediana(nucleo);
    std::printf(
        "tecla na lista de %d condenações até todos os resultados: mediana %.1f µs em %d teclas (meta < 1 ms); "
        "núcleo %.1f µs (%.0f%%)\n",
        condenacoes, mTecla, teclas, mNucleo, 100 * mNucleo / mTecla);
}

// A case of n convictions and n remission rows, opened in the shown window
// until the events it posted have run; then a conviction and a remission row
// added and removed at its end, as the person does with the buttons.
void CasoGrande(TCondenacoes& janela, const QString& pasta, int n) {
    using namespace std::chrono;
    crono::TCaso caso;
    caso.Nome = "Fulano";
    caso.Plano.DataInicio = year_month_day{year{2015}, month{3}, day{1}};
    const crono::TFracaoEscolhida fracoes[] = {crono::FracaoDePorcentagem(40), {{1, 6}, 0}, {{2, 5}, 0}};
    for (int i = 0; i < n; ++i) {
        crono::TCondenacao c;
        c.Pena = {0, 1 + i % 12, i % 30};  // months: a thousand of them stay under 1000 years
        c.Progressao = fracoes[i % 3];
        c.Livramento = {crono::TTipoDeLivramento::Fracao, {{1, 2 + i % 2}, 0}};
        c.Descricao = "art. " + std::to_string(100 + i);
        caso.Plano.Condenacoes.push_back(c);
        crono::TRemicao r;
        r.Tipo = crono::TTipoDeRemicao::Trabalho;
        r.Quantidade = 3 + i % 20;
        r.Data = year_month_day{sys_days{caso.Plano.DataInicio} + days{30 + i}};
        caso.Plano.Remicoes.push_back(r);
    }
    caso.Plano.Limite = crono::TLimite::Nenhum;
    const QString arquivo = pasta + QStringLiteral("/caso%1.crono").arg(n);
    if (const QString erro = crono::SalvarCaso(arquivo, caso); !erro.isEmpty()) {
        std::printf("  (%s)\n", qPrintable(erro));
        return;
    }
    // Processor time beside the clock's: the machine is often shared.
    const std::clock_t processador = std::clock();
    QElapsedTimer r;
    r.start();
    const bool aberto = janela.AbrirCaso(arquivo);
    QApplication::processEvents();
    const double abrir = static_cast<double>(r.nsecsElapsed()) / 1e6;
    const double abrirProcessador = 1e3 * static_cast<double>(std::clock() - processador) / CLOCKS_PER_SEC;
    if (!aberto || janela.NumeroDeCondenacoes() != n || !janela.Valido())
        std::printf("  (o caso não abriu inteiro: %s)\n", qPrintable(janela.Aviso()));
    r.restart();
    janela.IncluirCondenacao();
    QApplication::processEvents();
    const double incluir = static_cast<double>(r.nsecsElapsed()) / 1e6;
    r.restart();
    janela.ExcluirCondenacao();
    QApplication::processEvents();
    const double excluir = static_cast<double>(r.nsecsElapsed()) / 1e6;
    r.restart();
    janela.IncluirRemicao();
    janela.ExcluirRemicao(n);
    QApplication::processEvents();
    const double remicao = static_cast<double>(r.nsecsElapsed()) / 1e6;
    std::printf(
        "caso de %d condenações e %d remições aberto na janela: %.0f ms, %.0f ms de processador (meta < 1 s); "
        "incluir uma condenação %.1f ms, excluí-la %.1f ms; incluir e excluir uma remição %.1f ms\n",
        n, n, abrir, abrirProcessador, incluir, excluir, remicao);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    JanelasDoPrograma::ConfigurarAplicacao();
    JanelasDoPrograma janelas;
    // One size of case alone (bench_janela N), to look at where its time goes.
    if (argc > 1) {
        TCondenacoes& condenacoes = janelas.Condenacoes();
        condenacoes.show();
        QApplication::processEvents();
        QTemporaryDir pasta;
        CasoGrande(condenacoes, pasta.path(), std::atoi(argv[1]));
        return 0;
    }
    TCalculo& calculo = janelas.Calculo;
    TImpressao& impressao = janelas.Impressao();
    calculo.show();
    QApplication::processEvents();
    calculo.i_mes->Escrever("2");
    calculo.Rem->Escrever("45");

    // A days-pad key each time: "C" empties the display between keys, so that
    // every key changes the text and runs every nested handler.
    const int teclas = 10000;
    std::vector<double> tecla, nucleo;
    auto* limpar = calculo.findChild<QAbstractButton*>("BT_DL");
    for (int i = 0; i < teclas; ++i) {
        auto* t = calculo.findChild<QAbstractButton*>("BT_D" + QString::number(1 + i % 9));
        QElapsedTimer r;
        r.start();
        t->click();
        tecla.push_back(static_cast<double>(r.nsecsElapsed()) / 1e3);
        limpar->click();
    }
    for (int i = 0; i < teclas; ++i) {
        crono::TLinhas linhas{};
        std::array<std::string, crono::NUMERO_LINHAS> textos;
        QElapsedTimer r;
        r.start();
        crono::CalcularTabela({0, 0, 1 + i % 9}, calculo.FracaoLivre, calculo.DadosExecucao(), '/', linhas, textos);
        nucleo.push_back(static_cast<double>(r.nsecsElapsed()) / 1e3);
    }
    const double mTecla = Mediana(tecla), mNucleo = Mediana(nucleo);
    std::printf("tecla até os 13 painéis: mediana %.1f µs em %d teclas (meta < 100 µs); núcleo %.1f µs (%.0f%%)\n",
                mTecla, teclas, mNucleo, 100 * mNucleo / mTecla);

    // The page to a PDF file, from "Imprimir" to the closed document.
    QTemporaryDir pasta;
    impressao.ImpressoraPadrao = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pasta.filePath("pagina.pdf"));
        return p;
    };
    calculo.Ano->Escrever("12");
    std::vector<double> pdf;
    for (int i = 0; i < 20; ++i) {
        impressao.show();
        QElapsedTimer r;
        r.start();
        impressao.Button2Click();
        pdf.push_back(static_cast<double>(r.nsecsElapsed()) / 1e6);
    }
    std::printf("impressão da página em PDF: mediana %.1f ms (meta < 150 ms)\n", Mediana(pdf));

    TCondenacoes& condenacoes = janelas.Condenacoes();
    condenacoes.show();
    QApplication::processEvents();
    for (int n : {3, 30}) TeclaNaLista(condenacoes, n);
    for (int n : {100, 200, 400, 1000}) CasoGrande(condenacoes, pasta.path(), n);
    return 0;
}
