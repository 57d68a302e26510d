// A person at the keyboard, at random: pad keys, typing, pasting, focus moves,
// operations, memory, the execution data, the dialogs. After every action the
// window is checked against the arithmetic of the core, independently of the
// window's own code. The run is seeded: CRONO_SEMENTE replays a seed,
// CRONO_ACOES sets the number of actions.
#include <QClipboard>
#include <QComboBox>
#include <QPrinter>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "comum/janela.h"
#include "core/calendario.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"

using Sinal = TCalculo::Sinal;

namespace {

// Verificar pairs entry i of this list with Visor's Anos, Meses and Dias in that order, so the
// order here must match partes there.
const QStringList kDisplay = {"Ano", "Mes", "Dia"};
// Fotografar and the four-field loop in Verificar index these names in the same order, and
// prefixing "UD_" names the spin control of each.
const QStringList kDados = {"i_ano", "i_mes", "i_dia", "Rem"};
// These are the edits an action may click or paste into. They are also the only ones whose focused
// text is recorded, and they must stay enabled.
const QStringList kCampos = kDisplay + kDados;

// A snapshot is taken before and after every action, and Verificar judges the action by the
// difference between the two.
struct Foto {
    QStringList resultados;  // FR1-6, TCP0-6
    // Equal counts in both snapshots mean no recalculation ran, so no result text may have moved.
    long long recalculos;
    QStringList dados;  // execution-data texts
    QDate inicio;
    bool antes;
    // The messages this action reported are those from the old count up to the new one.
    qsizetype erros;
    // foco is the focused widget's object name; textoDoFoco is filled only when that name is in
    // kCampos.
    QString foco, textoDoFoco;
};

// Empty text reads as 0. On a conversion failure v keeps its old value and the result is false, so
// callers use v only when the result is true.
bool Converte(const QString& t, int& v) {
    try {
        v = t.isEmpty() ? 0 : crono::plat::ParaInteiro(t);
        return true;
    } catch (const crono::plat::ErroDeConversao&) {
        return false;
    }
}

}  // namespace

class TesteAleatorio : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    // It is seeded once in initTestCase, so the same seed and action count replay the same run.
    QRandomGenerator sorte;
    quint32 semente = 0;
    long long passo = 0;
    QString ultimaAcao;
    QTemporaryDir pasta;
    // The timer has a zero interval, so it also fires inside a modal dialog's own loop and answers
    // the dialog, which lets the opening click return.
    QTimer respondedor;

    // Returns a value in [0, n); n must be positive.
    int Sorteio(int n) { return static_cast<int>(sorte.bounded(n)); }

    // One time in three the text is a junk entry; otherwise it is a number in 0..99 or 0..99999,
    // with each range chosen half the time.
    QString TextoSorteado() {
        static const QStringList junk = {
            "abc", "-5", " 7", "1.5", QString::fromUtf8("\u0663"), "", "99999999999999999999", "+3", "0x1F", "12a"};
        if (Sorteio(3) == 0) return junk[Sorteio(static_cast<int>(junk.size()))];
        return QString::number(Sorteio(Sorteio(2) ? 100 : 100000));
    }

    // One draw in twenty gives a year from 9000 to 9998, the rest a year from 1950 to 2069. The
    // day is capped at 28 so every month is valid.
    QDate DataSorteada() {
        if (Sorteio(20) == 0) return QDate(9000 + Sorteio(999), 1 + Sorteio(12), 1 + Sorteio(28));
        return QDate(1950 + Sorteio(120), 1 + Sorteio(12), 1 + Sorteio(28));
    }

    Foto Fotografar() const {
        Foto f;
        // FR1..FR6 come first and TCP0..TCP6 after them, 13 texts compared as one list.
        for (int r = 1; r <= 6; ++r) f.resultados << p->texto("FR" + QString::number(r));
        for (int r = 0; r <= 6; ++r) f.resultados << p->texto("TCP" + QString::number(r));
        f.recalculos = p->calculo->Recalculos();
        for (const QString& n : kDados) f.dados << p->texto(n);
        f.inicio = p->calculo->DTP->date();
        f.antes = p->calculo->RB_Antes->isChecked();
        f.erros = p->erros.size();
        QWidget* w = p->calculo->focusWidget();
        f.foco = w ? w->objectName() : QString();
        f.textoDoFoco = kCampos.contains(f.foco) ? p->texto(f.foco) : QString();
        return f;
    }

    // Answers whatever modal window the action opened.
    void Responder() {
        // This runs on every timer tick, and with no modal window open it does nothing.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        const QString nome = modal->objectName();
        if (nome == "Periodo") {
            // The cast trusts the object name to identify the dialog class.
            auto* d = static_cast<TPeriodo*>(modal);
            if (Sorteio(2)) d->DTP1->setDate(DataSorteada());
            if (Sorteio(2)) d->DTP2->setDate(DataSorteada());
            const char* botoes[] = {"BT_Limpar", "Button1", "Button3", "Button2"};
            QTest::mouseClick(Filho<QPushButton>(d, botoes[Sorteio(4)]), Qt::LeftButton);
        } else if (nome == "OutraFracao") {
            auto* d = static_cast<TOutraFracao*>(modal);
            const char* escolhas[] = {"99", "1", "3", "0", "", "120", "7"};
            // Each edit gets one of seven texts, some of them zero or empty.
            d->ED1->Escrever(escolhas[Sorteio(7)]);
            d->ED2->Escrever(escolhas[Sorteio(7)]);
            // One time in four focus moves into ED2 before the confirming click.
            if (Sorteio(4) == 0) QTest::mouseClick(d->ED2, Qt::LeftButton);
            // Button1 is clicked two times in three, Button2 otherwise.
            QTest::mouseClick(Filho<QPushButton>(d, Sorteio(3) ? "Button1" : "Button2"), Qt::LeftButton);
        } else if (nome == "Impressao") {
            QTest::mouseClick(Filho<QPushButton>(modal, "Button1"), Qt::LeftButton);
        } else {
            QTest::mouseClick(Filho<QPushButton>(modal, "Button1"), Qt::LeftButton);
        }
        // A dialog still showing after the click is closed so the action waiting on it returns.
        if (modal->isVisible()) modal->close();
    }

    // One action; true when it belongs to the calculator (not the execution
    // data or a dialog that may write into it).
    bool Agir() {
        TCalculo& c = *p->calculo;
        // Bands of the 0..99 draw: 30 pad keys, 15 typing, 7 clicks, 2 pastes, 22 buttons, 8 spin
        // arrows, 3 mode, 3 date and 10 dialogs.
        const int tipo = Sorteio(100);
        if (tipo < 30) {
            const QString pad = QStringList{"A", "M", "D"}[Sorteio(3)];
            ultimaAcao = "tecla " + pad + QString::number(Sorteio(10));
            // mid(6) drops "tecla ", so "tecla M7" sends "M7".
            p->teclas(ultimaAcao.mid(6));
            return true;
        }
        if (tipo < 45) {
            QWidget* foco = QApplication::focusWidget();
            // With no focus nothing is typed, and the step is still checked as a calculator
            // action.
            if (!foco) return true;
            const int k = Sorteio(14);
            ultimaAcao = "digitar em " + foco->objectName() + ": " + QString::number(k);
            // k 0-9 types a digit, 10 Backspace, 11 a letter, 12 Up and 13 Tab.
            if (k < 10)
                QTest::keyClick(foco, static_cast<char>('0' + k));
            else if (k == 10)
                QTest::keyClick(foco, Qt::Key_Backspace);
            else if (k == 11)
                QTest::keyClick(foco, 'x');
            else if (k == 12)
                QTest::keyClick(foco, Qt::Key_Up);
            else
                QTest::keyClick(foco, Qt::Key_Tab);
            // Typing may land in an execution-data edit, so these checks do not apply.
            return false;
        }
        if (tipo < 52) {
            const QString n = kCampos[Sorteio(static_cast<int>(kCampos.size()))];
            ultimaAcao = "clicar em " + n;
            QTest::mouseClick(p->w(n), Qt::LeftButton);
            return false;
        }
        if (tipo < 54) {
            const QString n = kCampos[Sorteio(static_cast<int>(kCampos.size()))];
            const QString texto = TextoSorteado();
            ultimaAcao = "colar em " + n + ": " + texto;
            auto* e = p->w<QLineEdit>(n);
            QTest::mouseClick(e, Qt::LeftButton);
            // Half the time the paste replaces the whole text; otherwise it inserts at the cursor.
            if (Sorteio(2)) e->selectAll();
            // The text goes through the system clipboard, as a real paste would.
            QApplication::clipboard()->setText(texto);
            e->paste();
            return false;
        }
        if (tipo < 76) {
            static const QStringList botoes = {"BT_Mais", "BT_Menos", "BT_Igual", "BT_Limpartudo", "BT_AL",  "BT_ML",
                                               "BT_DL",   "BT_MC",    "BT_MR",    "BT_Mma",        "BT_Mme", "BT_Fra1",
                                               "BT_Fra2", "BT_Fra3",  "BT_Fra4",  "BT_Fra5",       "BT_Fra6"};
            ultimaAcao = botoes[Sorteio(static_cast<int>(botoes.size()))];
            p->clicar(ultimaAcao);
            return true;
        }
        if (tipo < 84) {
            const QString n = "UD_" + kDados[Sorteio(4)];
            const bool acima = Sorteio(2);
            ultimaAcao = n + (acima ? " acima" : " abaixo");
            // The arrow is found as a child named after the control plus "_acima" or "_abaixo".
            QTest::mouseClick(p->w(n)->findChild<QAbstractButton*>(n + (acima ? "_acima" : "_abaixo")), Qt::LeftButton);
            return false;
        }
        if (tipo < 87) {
            ultimaAcao = "modo";
            QTest::mouseClick(Sorteio(2) ? c.RB_Antes : c.RB_Depois, Qt::LeftButton);
            return false;
        }
        if (tipo < 90) {
            const QDate d = DataSorteada();
            ultimaAcao = "data " + d.toString(Qt::ISODate);
            // The date is set directly, bypassing the date picker.
            c.DTP->setDate(d);
            return false;
        }
        // Listing two entries twice gives Periodo and Outra two chances in six each.
        static const QStringList dialogos = {"BT_Periodo", "BT_Periodo",  "BT_Outra",
                                             "BT_Outra",   "BT_Imprimir", "BT_Info"};
        ultimaAcao = dialogos[Sorteio(static_cast<int>(dialogos.size()))];
        p->clicar(ultimaAcao);
        return false;
    }

    void Verificar(const Foto& antes, bool daCalculadora) {
        const TCalculo& c = *p->calculo;
        const Foto depois = Fotografar();
        // The failure text carries the seed, step and action needed to replay it with
        // CRONO_SEMENTE.
        const QString onde = QStringLiteral("semente %1, passo %2 (%3)").arg(semente).arg(passo).arg(ultimaAcao);
        auto falhar = [&](const QString& o_que) { QFAIL(qPrintable(o_que + " — " + onde)); };

        // The display and Visor agree wherever the texts are numbers.
        const int* partes[3] = {&c.Visor.Anos, &c.Visor.Meses, &c.Visor.Dias};
        for (int i = 0; i < 3; ++i) {
            int v = 0;
            // Non-numeric or negative texts are skipped, since only numbers can be compared with
            // Visor.
            if (Converte(p->texto(kDisplay[i]), v) && v >= 0 && v != *partes[i])
                falhar("Visor differs from " + kDisplay[i]);
        }
        // Time panels always show their rows.
        for (int r = 1; r <= 6; ++r)
            if (p->texto("FR" + QString::number(r)) !=
                QString::fromStdString(crono::FormatarTempo(c.Linhas[static_cast<std::size_t>(r)])))
                falhar("FR" + QString::number(r) + " differs from its row");

        // Only messages new to this action count.
        const bool novosErros = depois.erros > antes.erros;
        for (qsizetype i = antes.erros; i < depois.erros; ++i) {
            const QString& e = p->erros[i];
            static const QRegularExpression conversao(R"(^'.*' is not a valid integer value$)",
                                                      QRegularExpression::DotMatchesEverythingOption);
            // Only conversion failures, the date-encode message and the core's excess message are
            // allowed; any other text fails the run.
            if (!conversao.match(e).hasMatch() && e != "Invalid argument to date encode" &&
                e != QString::fromUtf8(crono::MENSAGEM_EXCESSO))
                falhar("undocumented error: " + e);
        }

        if (depois.recalculos == antes.recalculos) {
            if (depois.resultados != antes.resultados) falhar("results changed without a recalculation");
        } else if (!novosErros) {
            // Fresh from the sentence of the last recalculation (row 0).
            crono::TDadosExecucao dados;
            // Execution data that cannot be read skips the core comparison.
            bool legivel = true;
            try {
                dados = c.DadosExecucao();
            } catch (const std::exception&) {
                legivel = false;
            }
            if (legivel) {
                crono::TLinhas linhas{};
                std::array<std::string, crono::NUMERO_LINHAS> textos;
                bool calculou = true;
                try {
                    // The core fills linhas and textos on its own from row 0, the fraction and the
                    // data, so the window's rows and texts are checked against separate
                    // arithmetic.
                    crono::CalcularTabela(c.Linhas[0], c.FracaoLivre, dados, '/', linhas, textos);
                } catch (const std::exception&) {
                    calculou = false;
                }
                // The window recalculated without a new error, so the core must succeed too.
                if (!calculou) falhar("the core fails where the window did not");
                for (int r = 1; r <= 6; ++r)
                    if (linhas[static_cast<std::size_t>(r)] != c.Linhas[static_cast<std::size_t>(r)])
                        falhar("row " + QString::number(r) + " differs from the core");
                for (int r = 0; r <= 6; ++r)
                    if (p->texto("TCP" + QString::number(r)) !=
                        QString::fromStdString(textos[static_cast<std::size_t>(r)]))
                        falhar("TCP" + QString::number(r) + " differs from the core");
            }
        }

        // Signs on the captions exactly while an operand is awaited.
        if (c.AguardaOperando && c.OperadorPendente() == Sinal::Nenhum) falhar("awaiting an operand with no operator");
        // At most one operator image may show at a time.
        if (!c.IM_Mais->isHidden() && !c.IM_Menos->isHidden()) falhar("both operator images show");
        // The sign is empty when no operand is awaited; otherwise it is "+" or "-" after the
        // pending operator.
        const QString sinal = !c.AguardaOperando ? "" : c.OperadorPendente() == Sinal::Mais ? "+" : "-";
        for (int r = 1; r <= 5; ++r)
            if (p->texto("BT_Fra" + QString::number(r)) !=
                sinal + QString::fromStdString(crono::TextoFracao(crono::FracaoDaLinha(r, c.FracaoLivre))))
                falhar("caption of BT_Fra" + QString::number(r));
        // Only BT_Fra6's prefix is checked, because its text after the sign is not derived here.
        const QString fra6 = p->texto("BT_Fra6");
        if (!fra6.startsWith(sinal) || (sinal.isEmpty() && (fra6.startsWith('+') || fra6.startsWith('-'))))
            falhar("caption of BT_Fra6");

        // The calculator never changes the execution data; only the exit rule
        // of the edit left by the focus may correct it.
        if (daCalculadora) {
            // A calculator action may not touch the start date or the mode.
            if (depois.inicio != antes.inicio || depois.antes != antes.antes) falhar("execution data changed");
            // A changed field is excused only when it held the focus before, because leaving it
            // runs its exit rule.
            for (int i = 0; i < 4; ++i)
                if (depois.dados[i] != antes.dados[i] && antes.foco != kDados[i])
                    falhar(kDados[i] + " changed by the calculator");
        }
        // Whatever the action, these widgets must be enabled afterwards.
        for (const QString& n : kCampos + QStringList{"BT_Periodo", "BT_Fra1", "RB_Antes", "DTP"})
            if (!p->w(n)->isEnabled()) falhar(n + " left disabled");
    }

private slots:
    void initTestCase() {
        bool ok = false;
        // If CRONO_SEMENTE is unset or not a number, a fresh seed is drawn, and it is printed so
        // the run can be repeated.
        semente = qEnvironmentVariable("CRONO_SEMENTE").toUInt(&ok);
        if (!ok) semente = QRandomGenerator::global()->generate();
        sorte.seed(semente);
        qInfo("semente %u", semente);
    }

    void uso_aleatorio() {
        p = std::make_unique<Programa>();
        // Printing goes to a PDF in the temporary folder, so Imprimir needs no real printer.
        p->impressao->ImpressoraPadrao = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pasta.filePath("x.pdf"));
            return printer;
        };
        respondedor.setInterval(0);
        connect(&respondedor, &QTimer::timeout, this, [this] { Responder(); });
        respondedor.start();
        bool ok = false;
        long long acoes = qEnvironmentVariable("CRONO_ACOES").toLongLong(&ok);
        // Without a valid CRONO_ACOES the run takes 100000 actions.
        if (!ok) acoes = 100000;
        for (passo = 0; passo < acoes; ++passo) {
            const Foto antes = Fotografar();
            const bool daCalculadora = Agir();
            Verificar(antes, daCalculadora);
            // The run stops at the first failed check, so the reported step is the first broken
            // action.
            if (QTest::currentTestFailed()) return;
            // Every 2000 steps, starting at step 0, pending events are processed.
            if (passo % 2000 == 0) QCoreApplication::processEvents();
        }
        respondedor.stop();
        qInfo("%lld actions, %lld recalculations, %lld errors reported", acoes, p->calculo->Recalculos(),
              static_cast<long long>(p->erros.size()));
    }
};

QTEST_MAIN(TesteAleatorio)
#include "tst_aleatorio.moc"
