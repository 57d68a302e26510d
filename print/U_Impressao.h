#pragma once

#include <QDialog>
#include <QList>
#include <QPageSize>
#include <QSizeF>
#include <array>
#include <functional>
#include <memory>

#include "print/DadosDoPlano.h"
#include "print/DadosImpressao.h"
#include "print/Pagina.h"

class QComboBox;
class QPrinter;
namespace crono::plat {
class Campo;
}

// The print dialog: sheet, copies, printer set-up, and the one-page summary
// or the pages of a plan of several convictions.
class TImpressao : public QDialog {
    Q_OBJECT

public:
    struct Folha {
        const char* texto;
        int largura, comprimento;  // tenths of a millimetre
    };
    static const std::array<Folha, 5> kFolhas;
    static constexpr int kFolhaInicial = 2;

    // The paper a print queue offers: its named sheets, and whether it takes
    // sizes of one's own, between two bounds (in points; empty when it
    // states none).
    struct PapelDaFila {
        QList<QPageSize> folhas;
        bool medidasLivres = false;
        QSizeF minimo, maximo;
    };
    // Whether a queue prints a sheet on that very paper. A queue that offers
    // neither the sheet nor sizes of one's own would put the page on its
    // default paper without a word.
    static bool AceitaFolha(const PapelDaFila& fila, const Folha& folha);
    // The paper of a queue from what the system says of it: its named sheets,
    // whether it takes sizes of one's own and between which bounds. Where that
    // word cannot be taken (medidasLivresConfiaveis false: the system says so
    // of queues that do not), only the named sheets count.
    static PapelDaFila PapelDescrito(const QList<QPageSize>& folhas, bool medidasLivres, QSizeF minimo, QSizeF maximo,
                                     bool medidasLivresConfiaveis);

    // What the person is told when there is no printer to print on: where a
    // PDF file comes from instead, on a system whose print set-up dialog
    // writes one (dialogoGravaPdf) or not, for the plan or the summary.
    static QString TextoSemImpressora(bool dialogoGravaPdf, bool plano);

    explicit TImpressao(QWidget* pai = nullptr);
    ~TImpressao() override;

    // What the page shows; filled in by the calculator before each opening.
    void DefinirDados(const DadosImpressao& dados) {
        m_dados = dados;
        m_plano.reset();
    }
    // The next "Imprimir" prints the plan of several convictions instead, on
    // as many pages as it needs.
    void DefinirPlano(const DadosDoPlano& plano) { m_plano = std::make_unique<DadosDoPlano>(plano); }
    bool ImprimePlano() const { return m_plano != nullptr; }
    // Where the selected printer comes from at each opening: the system's
    // default printer unless something else is put here.
    std::function<std::unique_ptr<QPrinter>()> ImpressoraPadrao;
    // Runs the printer set-up dialog over the printer; the default is Qt's.
    std::function<void(QPrinter&)> ConfigurarImpressora;

    void FormShow();
    void CalcularMargens();
    void CB_FolhaChange();
    static bool ED_CopiasKeyPress(QChar c);
    void ED_CopiasExit();
    void Button3Click();
    void Button1Click();
    void Button2Click();

    QPrinter* Impressora() const { return m_impressora.get(); }
    const MetricasDaPagina& Metricas() const { return m_metricas; }

    QComboBox* CB_Folha;
    crono::plat::Campo* ED_Copias;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LerResolucao();
    void ExigirImpressora() const;

    std::unique_ptr<QPrinter> m_impressora;
    MetricasDaPagina m_metricas;
    DadosImpressao m_dados;
    std::unique_ptr<DadosDoPlano> m_plano;
};
