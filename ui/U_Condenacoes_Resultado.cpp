// The window's results: the plan's twelve lines, shown on every change, and
// what leaves the window with them (copied as text, printed).

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/entrada.h"
#include "plataforma/Janelas.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

QWidget* TCondenacoes::CriarResultado() {
    const QFont negrito = plat::Fonte("MS Sans Serif", 11, true);
    auto* resultado = new QGroupBox("Resultado", this);
    auto* gradeR = new QGridLayout(resultado);
    gradeR->setVerticalSpacing(3);
    gradeR->setColumnStretch(1, 1);
    int r = 0;
    for (const TLinhaDoResultado& l : LinhasDoResultado(TResultadoDoPlano{})) {
        auto* rotuloR = new QLabel(l.Rotulo, resultado);
        auto* valor = new QLabel(Q(l.Valor), resultado);
        valor->setObjectName(QStringLiteral("LB_Resultado%1").arg(r));
        valor->setFont(negrito);
        valor->setAccessibleName(l.Rotulo);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The longest value a result may take shows whole at the window's
        // smallest size.
        valor->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(QString::fromUtf8(TEXTO_FORA_DO_CALENDARIO)));
        // The groups of the results, as the page shows them.
        const bool separa = r == 1 || r == 4 || r == 8 || r == 11;
        gradeR->addWidget(rotuloR, r, 0);
        gradeR->addWidget(valor, r, 1);
        if (separa) {
            gradeR->setRowMinimumHeight(r, 24);
            gradeR->setAlignment(rotuloR, Qt::AlignBottom);
            gradeR->setAlignment(valor, Qt::AlignBottom);
        }
        Resultados.push_back(valor);
        ++r;
    }
    gradeR->setRowStretch(r, 1);
    return resultado;
}

void TCondenacoes::MostrarResultado() {
    const std::vector<TLinhaDoResultado> linhas = LinhasDoResultado(m_resultado);
    // A screen reader hears each result as its label (the name) and its
    // value (the description), and hears the value change.
    for (std::size_t i = 0; i < linhas.size() && i < Resultados.size(); ++i) {
        Resultados[i]->setText(Q(linhas[i].Valor));
        Resultados[i]->setAccessibleDescription(Q(linhas[i].Valor));
    }
    MostrarTermos();
    // The defaults of the next progression, where the person may type others.
    // The defaults the plan took, not merely the progression's: the start
    // date when it was met already, the time served when that is larger.
    ED_DataBase->setPlaceholderText(m_valido ? Q(TextoDaData(m_resultado.DataBaseProxima)) : QString());
    ED_Cumprida->setPlaceholderText(m_valido ? Q(TextoDoTermo(m_resultado.CumpridaNaDataBase)) : QString());
    // What is wrong, in red; else what the results lack, in the text's colour.
    QPalette p = LB_Aviso->palette();
    p.setColor(QPalette::WindowText, m_aviso.isEmpty() ? palette().color(QPalette::WindowText) : kTextoDoAviso);
    LB_Aviso->setPalette(p);
    LB_Aviso->setText(m_aviso.isEmpty() && m_valido ? FracoesQueFaltam() : m_aviso);
    BT_Copiar->setEnabled(m_valido);
    BT_SalvarPdf->setEnabled(m_valido);
    AtualizarTitulo();
    BT_Imprimir->setEnabled(m_valido && Imprimir != nullptr);
}

QString TCondenacoes::Aviso() const {
    return m_aviso;
}

// ---------------------------------------------------------------------------
// Copy and print

void TCondenacoes::Copiar() {
    if (!ProntoParaEntregar()) return;
    QApplication::clipboard()->setText(
        Q(TextoDoPlano(m_plano, m_resultado, ED_Nome->text().toStdString(), ED_Processo->text().toStdString())));
}

void TCondenacoes::BT_ImprimirClick() {
    if (!Imprimir || !ProntoParaEntregar()) return;
    Imprimir(DadosParaImprimir());
}
