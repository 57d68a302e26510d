#pragma once

#include <QDate>
#include <QDialog>
#include <QMargins>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "caso/ArquivoDeCaso.h"
#include "core/plano.h"
#include "core/tempo.h"
#include "print/DadosDoPlano.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStandardItemModel;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
namespace crono::plat {
class SeletorDeData;
}

// Several convictions served together: the person types each sentence and
// its fractions, and the execution data; the plan is read, computed by the
// core and shown on every change. The calculator hands in what the window
// may take from it before each opening; the window never reaches back.
class TCondenacoes : public QDialog {
    Q_OBJECT

public:
    // hoje: the day the program started, where new periods start.
    explicit TCondenacoes(const QDate& hoje, QWidget* pai = nullptr);
    // The size it opens at where the screen has room for it.
    static constexpr int kLarguraPadrao = 940, kAlturaPadrao = 680;
    ~TCondenacoes() override;

    // The calculator's display, for "trazer do visor"; a zero term leaves
    // the button disabled.
    void DefinirVisor(const crono::TTempo& visor);
    // The calculator's execution data. Taken only until the window is first
    // opened: from then on the window keeps what was typed in it.
    void DefinirDadosDoCalculo(std::chrono::year_month_day inicio, const crono::TTempo& interrupcao,
                               std::int32_t remidos);
    // Opens the print dialog on the plan; set by whoever made the window.
    std::function<void(const DadosDoPlano&)> Imprimir;

    // ---- What the window last read and computed ----
    const crono::TPlano& Plano() const { return m_plano; }
    const crono::TResultadoDoPlano& Resultado() const { return m_resultado; }
    // Whether every input was read and the plan computed without an error:
    // only then the results have values and the plan can be copied or printed.
    bool Valido() const { return m_valido; }
    QString Aviso() const;
    int NumeroDeCondenacoes() const { return static_cast<int>(m_linhas.size()); }

    // ---- Handlers ----
    void Recalcular();
    void IncluirCondenacao();
    // The conviction whose field last had the focus, or the last one.
    void ExcluirCondenacao();
    void TrazerDoVisor();
    void Copiar();
    void BT_ImprimirClick();
    // Printing, copying and the PDF take every row: a row left empty
    // becomes an error, marked and told, and the first field in error is
    // shown (its page, its place in its list) with the focus. True when the
    // plan was read and computed whole. Saving takes the case as it stands.
    bool ProntoParaEntregar();

    // ---- The case as a file ----
    // Each asks first, over unsaved changes, whether to save them.
    void Novo();
    void Abrir();
    // false when nothing was saved (cancelled, or the file not written). What
    // is unfinished or wrong is saved as typed.
    bool Salvar();
    bool SalvarComo();
    // Opens the case in the file, as "abrir..." does once a file is chosen
    // (the calculator opens the window so when started with a case file).
    // false, with the one message that says why, when the file cannot be
    // read; the window's case then stays as it was.
    bool AbrirCaso(const QString& caminho);
    // The plan's pages straight to a PDF file, named from the case.
    void SalvarPdf();
    // Whether the case has changes not saved, and the question asked before
    // they are lost (salvar / descartar / cancelar): true when they may go,
    // saved or discarded. The program asks it before it closes.
    bool Modificado() const;
    bool PodeDescartar();
    // The file the case was last opened from or saved to; empty for a new one.
    QString Arquivo() const { return m_arquivo; }
    // "Cálculo - NOME - PROCESSO.pdf": the parts given, joined, with what a
    // file name cannot hold replaced.
    static QString NomeDeArquivo(const QStringList& partes, const QString& extensao);

    // ---- Controls named for the code ----
    struct LinhaDaCondenacao {
        QWidget* Linha;
        QLabel* Numero;
        QLineEdit* Pena;
        QComboBox *Progressao, *Livramento;
        QLineEdit* Descricao;
        // Its own terms: progression, parole, remaining, next progression.
        std::array<QLabel*, 4> Termos;
    };
    struct LinhaDoPeriodo {
        QWidget* Linha;
        crono::plat::SeletorDeData *Inicio, *Fim;
        QLabel* Duracao;  // what the period counts, or why it does not yet
        QPushButton* Excluir;
    };
    enum class Lista { Detracao, Interrupcao };
    // A row of remission: what was done, how much, the day it was declared,
    // and the level a course concluded or an exam certified.
    struct LinhaDaRemicao {
        QWidget* Linha;
        QComboBox* Tipo;  // in the order of crono::TTipoDeRemicao
        QLineEdit* Quantidade;
        QLabel* Unidade;
        crono::plat::SeletorDeData* Data;
        QComboBox* Nivel;  // in the order of crono::TNivel
        QLabel* Dias;      // the days it remits, or why it does not count yet
        QPushButton* Excluir;
    };
    // A disciplinary fault: its day, the remitted days it revoked, and the
    // regime it regressed to.
    struct LinhaDaFalta {
        QWidget* Linha;
        crono::plat::SeletorDeData* Data;
        QLineEdit* Revogados;
        QComboBox* Regressao;  // sem regressão, semiaberto, fechado
        QLabel* Situacao;      // the regime on its day and what it could revoke, or why it does not count yet
        QPushButton* Excluir;
    };

    QLineEdit *ED_Nome, *ED_Processo;
    QPushButton *BT_Incluir, *BT_Excluir, *BT_Visor;
    crono::plat::SeletorDeData* DTP_Inicio;
    QLineEdit *ED_Detracao, *ED_Remidos;
    std::array<QLineEdit*, 3> ED_Interrupcao{};  // years, months, days
    std::array<QPushButton*, 2> BT_IncluirPeriodo{};
    QRadioButton *RB_FracaoMaisAlta, *RB_Proporcional;
    QLineEdit *ED_DataBase, *ED_Cumprida;
    QLabel* LB_DataBaseCalculada;  // why the two above are shut while there is a fault
    QComboBox* CB_Regime;          // in the order of crono::TRegime
    QComboBox* CB_Limite;          // in the order of crono::TLimite
    QLabel* LB_Limite;             // asks for the limit when the total passes 30 years
    QPushButton *BT_IncluirRemicao, *BT_IncluirFalta;
    QTabWidget *TAB_Lista, *TAB_Execucao;
    QTableWidget* TB_Progressoes;     // every progression of the chain
    std::vector<QLabel*> Resultados;  // in the order of crono::LinhasDoResultado, without the limit's end
    QLabel* LB_TerminoLimite;         // "Término (limite do art. 75)", shown when the limit applies
    QLabel* LB_NotaLivramento;        // why parole falls where it does, when a fault or the limit moved it
    QLabel* LB_Aviso;
    QPushButton *BT_Novo, *BT_Abrir, *BT_Salvar, *BT_SalvarComo;
    QPushButton *BT_SalvarPdf, *BT_Imprimir, *BT_Copiar, *BT_Fechar;

    const std::vector<LinhaDaCondenacao>& Linhas() const { return m_linhas; }
    const std::vector<LinhaDoPeriodo>& Periodos(Lista l) const { return m_periodos[static_cast<int>(l)]; }
    void IncluirPeriodo(Lista l);
    void ExcluirPeriodo(Lista l, int indice);
    const std::vector<LinhaDaRemicao>& Remicoes() const { return m_remicoes; }
    const std::vector<LinhaDaFalta>& Faltas() const { return m_faltas; }
    void IncluirRemicao();
    void ExcluirRemicao(int indice);
    void IncluirFalta();
    void ExcluirFalta(int indice);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // The window is made of sections, each built, read and shown by the
    // file named for it: the list of convictions (U_Condenacoes_Lista), the
    // execution data (U_Condenacoes_Execucao), the results and what leaves
    // the window as text or paper (U_Condenacoes_Resultado). A new section
    // is one more Criar... beside these, read in LerEntrada.
    void CriarControles();
    void CriarNomes(QVBoxLayout* principal);
    QWidget* CriarLista();
    QWidget* CriarExecucao();
    void CriarRegimeELimite(QGridLayout* grade, int& linha);
    void CriarDetracaoEInterrupcao(QGridLayout* grade, int& linha);
    void CriarDescontoEDataBase(QGridLayout* grade, int& linha);
    QWidget* CriarResultado();
    QWidget* CriarProgressoes();
    QWidget* CriarRemicoes();
    QWidget* CriarFaltas();
    void CriarBotoes(QVBoxLayout* principal);
    void OrdenarTabulacao();
    void CriarAtalhos();
    // Made smaller, down to its smallest size, where the screen's free area
    // cannot hold it with its frame.
    void CaberNaTela(QMargins moldura);
    void MudarDePagina(int passo);
    void FocarSemMudarNada();
    QString PastaInicial() const;
    void Dizer(const QString& feito);
    // The last row of a list of periods, remission rows or faults taken
    // away, the rows below the one excluded having moved up into it.
    void TirarUltimaLinha(QWidget* linha, QWidget* incluir, bool focarIncluir);
    void AbrirEspaco(QWidget* linha);

    // The case as a file (U_Condenacoes_Arquivo).
    crono::TCaso CasoAtual() const;
    void CarregarCaso(const crono::TCaso& caso);
    void CarregarLinhas(const crono::TCaso& caso);
    QString Retrato() const;
    void MarcarComoSalvo();
    void AtualizarTitulo();
    bool Gravar(const QString& caminho);
    // Whether the file may be written over: true unless it changed on disk
    // since it was opened or last saved here and the person did not choose
    // to replace it ("salvar como..." saves elsewhere and answers false).
    bool PodeSubstituir(const QString& caminho, bool& salvoComo);
    void LembrarArquivo();
    // What was typed and did not read, kept for the file as typed.
    void GuardarDigitada(crono::TListaDoCaso lista, std::size_t posicao,
                         std::initializer_list<std::pair<const char*, QString>> campos);
    // The first field in error made visible (its tab, its list scrolled)
    // and given the focus.
    void MostrarCampo(QWidget* campo);
    DadosDoPlano DadosParaImprimir() const;

    // A case opened adds and takes away rows by the hundred: until the last,
    // no row recomputes the plan, orders the Tab walk, measures the list or
    // takes the focus; each is done once when the steps are over.
    void EmLote(const std::function<void()>& passos);
    bool EmLote() const { return m_lote > 0; }

    // The list of convictions.
    void Nomear(std::size_t linha);
    void Normalizar(QWidget* campo);
    int PassoDaLista() const;
    void AjustarRolagem();
    static bool LinhaVazia(const LinhaDaCondenacao& l);
    void LerCondenacoes(crono::TPlano& plano);
    QString FracoesQueFaltam() const;
    void MostrarTermos();
    // The execution data.
    void LerExecucao(crono::TPlano& plano);
    void LerPeriodos(Lista qual, std::vector<crono::TPeriodoDeDatas>& periodos);
    static bool DataDigitada(const crono::plat::SeletorDeData* s);
    // The date as written (dd/mm/aaaa), or empty until it is.
    static QString TextoDigitado(const crono::plat::SeletorDeData* s);
    static void MarcarDigitada(crono::plat::SeletorDeData* s);
    // A row's date counts once the person gives it (see LerPeriodos).
    void LigarDataDaLinha(crono::plat::SeletorDeData* s);
    // A year refused in any date field, on the warning line with its place.
    void LerAvisosDasDatas();
    // A label of a row whose text the mouse can select: made so when the
    // mouse first comes over it, as a selectable label lays its text out
    // as a document, several times the cost of a plain one.
    void SelecionavelAoPassar(QLabel* rotulo);
    // A date picker of a row: counts once written (see LerPeriodos).
    crono::plat::SeletorDeData* CriarDataDaLinha(QWidget* pai, const QString& nome, const QString& acessivel);
    void LerRemicoes(crono::TPlano& plano);
    void LerFaltas(crono::TPlano& plano);
    void AjustarRemicao(const LinhaDaRemicao& l);
    void MostrarEventos();
    void MostrarProgressoes();

    // Reading: every field of every section, then the plan computed.
    bool LerEntrada(crono::TPlano& plano);
    // A field that cannot be read: marked (unless marcar is false) and, when
    // it is the first, told on the line below the results.
    void Falhar(QWidget* campo, const QString& onde, const std::string& erro, bool marcar = true);
    void MostrarResultado();

    QDate m_hoje;
    crono::TTempo m_visor{};
    bool m_aberta = false;      // opened at least once
    bool m_enquadrada = false;  // placed again by its frame once
    int m_atual = -1;           // the conviction last worked on
    int m_lote = 0;             // EmLote's depth
    std::vector<LinhaDaCondenacao> m_linhas;
    std::array<std::vector<LinhaDoPeriodo>, 2> m_periodos;
    QVBoxLayout* m_listaDeCondenacoes = nullptr;
    // What the lists of fractions of every row offer.
    QStandardItemModel *m_hipotesesDeProgressao = nullptr, *m_hipotesesDeLivramento = nullptr;
    std::array<QVBoxLayout*, 2> m_listaDePeriodos{};
    std::vector<LinhaDaRemicao> m_remicoes;
    std::vector<LinhaDaFalta> m_faltas;
    QVBoxLayout *m_listaDeRemicoes = nullptr, *m_listaDeFaltas = nullptr;
    // The rows read into the plan, by their place in it (rows not yet
    // written are left out).
    std::vector<std::size_t> m_remicoesLidas, m_faltasLidas;
    QScrollArea* m_rolagem = nullptr;
    QWidget* m_colunaDosDados = nullptr;

    crono::TPlano m_plano;
    crono::TResultadoDoPlano m_resultado;
    bool m_valido = false;
    QString m_aviso;
    QString m_feito;                   // what was just done (saved where), until the next change
    std::vector<QWidget*> m_marcados;  // fields shown in error
    std::vector<std::size_t> m_lidas;  // the rows read into the plan, in its order (empty rows are left out)
    bool m_exigirTodas = false;        // an empty row is an error in this reading
    QString m_arquivo;                 // the case's file, absolute; empty for a new case
    QString m_retratoSalvo;            // Retrato() when last opened, saved or made new
    // The rows and fields of the last reading that did not read whole, as
    // typed; the field of its first error; how many errors it had.
    std::vector<crono::TLinhaDigitada> m_digitadas;
    QWidget* m_primeiroCampo = nullptr;
    int m_falhas = 0;
    // The contents of m_arquivo as last opened or saved here (a hash), to
    // tell when another program wrote over it since.
    QByteArray m_impressao;
};
