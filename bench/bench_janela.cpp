// Keystroke to results on the real window (offscreen), the core's share of
// it, and printing the page to a PDF file.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Programa.h"
#include "core/calendario.h"
#include "plataforma/Campo.h"

namespace {

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    JanelasDoPrograma::ConfigurarAplicacao();
    JanelasDoPrograma janelas;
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
    return 0;
}
