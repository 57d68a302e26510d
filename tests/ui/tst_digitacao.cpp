// Input as a person gives it: dates typed in place in the pickers, text from
// input methods, word-editing keys, the mouse wheel, and date texts under
// other locales; on the program's real windows.

#include <QtTest/qtestspontaneevent.h>
#include <QCalendarWidget>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "comum/execucao_na_janela.h"
#include "comum/janela.h"
#include "comum/tempo_qt.h"
#include "core/calendario.h"
#include "plataforma/Campo.h"
#include "plataforma/Convencoes.h"
#include "plataforma/SeletorDeData.h"

using crono::plat::Campo;
using crono::plat::SeletorDeData;

namespace {

// Keys of a typed sequence: digits and letters as typed, '<' Left, '>'
// Right, '^' Up, 'v' Down, '~' Backspace.
void Digitar(QWidget* w, const QString& seq) {
    // Each character is one key press. Anything other than the five markers is sent as its Latin-1
    // key, so '/', '-', '.' and letters reach the widget as typed.
    for (QChar c : seq) {
        switch (c.unicode()) {
            case '<':
                QTest::keyClick(w, Qt::Key_Left);
                break;
            case '>':
                QTest::keyClick(w, Qt::Key_Right);
                break;
            case '^':
                QTest::keyClick(w, Qt::Key_Up);
                break;
            case 'v':
                QTest::keyClick(w, Qt::Key_Down);
                break;
            case '~':
                QTest::keyClick(w, Qt::Key_Backspace);
                break;
            default:
                QTest::keyClick(w, c.toLatin1());
        }
    }
}

// The picker's text as shown.
QLineEdit* TextoDe(SeletorDeData* s) {
    // The picker's first QLineEdit child; its text and selection are what the tests read.
    return s->findChild<QLineEdit*>();
}

// A click where a person would aim at the day (0), month (1) or year (2):
// between the first two characters of the part, in the text as shown.
void ClicarNaParte(SeletorDeData* s, int parte) {
    QLineEdit* texto = TextoDe(s);
    // Cursor positions inside dd/MM/yyyy: 1 inside the day, 4 inside the month, 8 inside the year.
    const int meio[3] = {1, 4, 8};
    int x;
    {
        // With the text's signals blocked, the cursor moves only so its x can be measured, and the
        // picker does not react as if the user had placed it.
        const QSignalBlocker b(texto);
        texto->setCursorPosition(meio[parte]);
        x = texto->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    }
    // A real click at that x, halfway down, so the picker chooses the part from where the click
    // lands.
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(x, texto->height() / 2));
}

// A wheel notch as the window system delivers it: spontaneous, to the
// deepest widget under the pointer.
void Roda(QWidget* sobre, int delta) {
    const QPoint centro = sobre->rect().center();
    QWidget* janela = sobre->window();
    const QPoint naJanela = sobre->mapTo(janela, centro);
    // childAt gives the deepest visible child under the point, as the window system would target.
    // When nothing is there, the window itself receives the event.
    QWidget* alvo = janela->childAt(naJanela);
    if (!alvo) alvo = janela;
    const QPoint local = alvo->mapFrom(janela, naJanela);
    // Angle delta (0, delta): 120 is one notch up and negative values go down. There is no pixel
    // delta and no scroll phase.
    QWheelEvent e(local, alvo->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Marked spontaneous so widgets treat it as coming from the window system and not from code.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // Sent through QApplication::notify, which hands a wheel event the target ignores on to its
    // parents, as with a real wheel.
    qApp->notify(alvo, &e);
}

void Comprometer(QWidget* w, const QString& texto) {
    // Carries only a commit string: finished text with no preedit.
    QInputMethodEvent e;
    e.setCommitString(texto);
    QApplication::sendEvent(w, &e);
}

// Converts a QDate into the std::chrono date the core functions take, so expected results are
// computed apart from the widgets.
std::chrono::year_month_day ParaData(const QDate& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

// The warning a picker gives for a three-digit year. It is compared with Aviso(), the tooltip and
// the warning lines.
constexpr const char* kAnoDeTres = "ano com 3 algarismos: escreva 2 ou 4";

bool SoDigitos(const QString& t) {
    // Anchored at both ends, so only all-digit text matches; an empty text matches too.
    static const QRegularExpression re("^[0-9]*$");
    return re.match(t).hasMatch();
}

}  // namespace

// Each test gets a fresh Programa, and cleanup fails it if the program reported any error while it
// ran.
class TesteEntrada : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;
    QTemporaryDir pasta;

    // Runs the action inside the window that holds the control: the
    // calculator itself, or one of its dialogs opened by its button.
    void NaJanela(const QString& janela, const std::function<void(QWidget*)>& acao) {
        // The calculator is its own window, so the action runs at once without opening anything.
        if (janela == "calculo") return acao(p->calculo);
        QWidget* dialogo = nullptr;
        QString botao;
        if (janela == "periodo") dialogo = p->periodo, botao = "BT_Periodo";
        if (janela == "outra") dialogo = p->outra, botao = "BT_Outra";
        if (janela == "impressao") {
            dialogo = p->impressao, botao = "BT_Imprimir";
            // Only the print dialog needs a printer; its output goes to a PDF in the temporary
            // directory. A2 then puts something on the display, without which the print button
            // opens nothing.
            p->impressao->ImpressoraPadrao = [this]() -> std::unique_ptr<QPrinter> {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pasta.filePath("x.pdf"));
                return printer;
            };
            p->teclas("A2");
        }
        // An unknown window name leaves dialogo null and fails here.
        QVERIFY(dialogo);
        // The action runs inside the chosen dialog, and aberto confirms the dialog opened.
        NoModal modal(acao, dialogo);
        p->clicar(botao);
        QVERIFY(modal.aberto);
    }

private slots:
    void init() { p = std::make_unique<Programa>(); }
    void cleanup() {
        // Errors the program reported during the test fail it here, one per line.
        QVERIFY2(p->erros.isEmpty(), qPrintable(p->erros.join("\n")));
        p.reset();
    }

    // ---- Dates typed in place --------------------------------------------

    void data_no_lugar_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("seletor");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("parte");  // -1: entered with Tab
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QDate>("esperada");
        // How many times the picker's change handler ran, which is one per completed part that
        // changed the date.
        QTest::addColumn<int>("mudancas");

        const QDate junho(2020, 6, 15);
        struct Caso {
            const char* nome;
            QDate inicio;
            int parte;
            const char* teclas;
            QDate esperada;
            int mudancas;
        };
        // Keys follow Digitar's markers. With '3107' from 15/06/2020, day 31 first clamps to 30/06
        // (one change), then month 07 restores the typed 31, giving 31/07 (two changes). With '^^'
        // on the month from 31/01/2020, the date goes to 29/02 and then back to 31/03. An
        // incomplete part such as '3' changes nothing until Right leaves it.
        const Caso casos[] = {
            {"dia, 01012001", junho, 0, "01012001", QDate(2001, 1, 1), 3},
            {"dia, 01012001 a partir do fim de um ano", QDate(2099, 12, 31), 0, "01012001", QDate(2001, 1, 1), 3},
            {"dia, 01012001 a partir de 29/02", QDate(2024, 2, 29), 0, "01012001", QDate(2001, 1, 1), 3},
            {"entrando com Tab, 01012001", junho, -1, "01012001", QDate(2001, 1, 1), 3},
            {"mes, 032021", junho, 1, "032021", QDate(2021, 3, 15), 2},
            {"ano, 1999", junho, 2, "1999", QDate(1999, 6, 15), 1},
            {"ano completo fica no ano", junho, 2, "19992001", QDate(2001, 6, 15), 2},
            {"31 num mes de 30 dias", junho, 0, "31", QDate(2020, 6, 30), 1},
            {"31 num mes de 30, depois julho", junho, 0, "3107", QDate(2020, 7, 31), 2},
            {"29/02/2000 a partir de ano comum", QDate(2021, 6, 15), 0, "29022000", QDate(2000, 2, 29), 3},
            {"dia 00 e o primeiro", junho, 0, "00", QDate(2020, 6, 1), 1},
            {"mes 13 e dezembro", junho, 1, "13", QDate(2020, 12, 15), 1},
            {"ano 0000 e 0001", junho, 2, "0000", QDate(1, 6, 15), 1},
            {"ano 0001", junho, 2, "0001", QDate(1, 6, 15), 1},
            {"ano 9999", junho, 2, "9999", QDate(9999, 6, 15), 1},
            {"o mesmo dia nao muda nada", junho, 0, "15", junho, 0},
            {"parte incompleta ainda nao muda", junho, 0, "3", junho, 0},
            {"parte incompleta, deixada com Right", junho, 0, "3>", QDate(2020, 6, 3), 1},
            {"letras nada digitam", junho, 0, "1a2", QDate(2020, 6, 12), 1},
            {"Backspace apaga o digito pendente", junho, 0, "3~12", QDate(2020, 6, 12), 1},
            {"Right passa ao mes", junho, 0, ">07", QDate(2020, 7, 15), 1},
            {"Left do dia vai ao ano", junho, 0, "<1999", QDate(1999, 6, 15), 1},
            {"Right do ano vai ao dia", junho, 2, ">20", QDate(2020, 6, 20), 1},
            {"Left do ano vai ao mes", junho, 2, "<01", QDate(2020, 1, 15), 1},
            {"Up no dia", junho, 0, "^", QDate(2020, 6, 16), 1},
            {"Down no mes", junho, 1, "v", QDate(2020, 5, 15), 1},
            {"Up no ano", junho, 2, "^^", QDate(2022, 6, 15), 2},
            {"Down no dia 1 volta ao fim do mes", QDate(2020, 6, 1), 0, "v", QDate(2020, 6, 30), 1},
            {"Up no mes 12 volta a janeiro", QDate(2020, 12, 5), 1, "^", QDate(2020, 1, 5), 1},
            {"Up no mes de 31/01 e 29/02, depois 31/03", QDate(2020, 1, 31), 1, "^^", QDate(2020, 3, 31), 2},
            {"Up no ano 9999 nada faz", QDate(9999, 12, 31), 2, "^", QDate(9999, 12, 31), 0},
            {"Down no ano 0001 nada faz", QDate(1, 1, 1), 2, "v", QDate(1, 1, 1), 0},
            {"Up e digitos depois", junho, 0, "^>^", QDate(2020, 7, 16), 2},
        };
        // Every case runs on the calculator's picker and on both pickers of the period dialog; row
        // names are prefixed with the picker's name.
        for (const char* janelaSeletor : {"calculo/DTP", "periodo/DTP1", "periodo/DTP2"}) {
            const QStringList js = QString(janelaSeletor).split('/');
            for (const Caso& c : casos)
                QTest::addRow("%s: %s", qPrintable(js[1]), c.nome)
                    << js[0] << js[1] << c.inicio << c.parte << QString(c.teclas) << c.esperada << c.mudancas;
        }
    }
    void data_no_lugar() {
        QFETCH(QString, janela);
        QFETCH(QString, seletor);
        QFETCH(QDate, inicio);
        QFETCH(int, parte);
        QFETCH(QString, teclas);
        QFETCH(QDate, esperada);
        QFETCH(int, mudancas);

        bool feito = false;
        NaJanela(janela, [&](QWidget* w) {
            auto* s = Filho<SeletorDeData>(w, seletor);
            // The other date of the period dialog stays out of the way.
            if (seletor == "DTP1") p->periodo->DTP2->DefinirData(QDate(9999, 12, 31));
            if (seletor == "DTP2") p->periodo->DTP1->DefinirData(QDate(1, 1, 1));
            // The start date is set after the other date has been moved to its far end, so typing
            // here never drags it along.
            s->DefinirData(inicio);
            // The handler, counted; it outlives this block with the window.
            const auto contagem = std::make_shared<int>(0);
            const int& n = *contagem;
            TCalculo* c = p->calculo;
            TPeriodo* d = p->periodo;
            // Each handler counts and then calls the window's own change method, so a change has
            // its usual effects.
            if (seletor == "DTP") s->AoMudar.Ligar([contagem, c] { ++*contagem, c->DTPChange(); });
            if (seletor == "DTP1") s->AoMudar.Ligar([contagem, d] { ++*contagem, d->DTP1Change(); });
            if (seletor == "DTP2") s->AoMudar.Ligar([contagem, d] { ++*contagem, d->DTP2Change(); });
            const long long recalculos = p->calculo->Recalculos();

            // -1 reaches the picker with Tab, which must select the day. Any other value clicks
            // into that part, which must then be selected with the focus.
            if (parte < 0) {
                teste::ChegarComTab(s);
                // A failure inside ChegarComTab cannot leave this lambda, so the lambda returns
                // itself.
                if (QTest::currentTestFailed()) return;
                QCOMPARE(s->ParteSelecionada(), SeletorDeData::Parte::Dia);
            } else {
                ClicarNaParte(s, parte);
                QVERIFY(s->hasFocus());
                QCOMPARE(static_cast<int>(s->ParteSelecionada()), parte);
            }
            Digitar(s, teclas);
            QCOMPARE(s->date(), esperada);
            QCOMPARE(n, mudancas);
            // While digits are pending the text shows them as typed, so the text is compared only
            // once none remain.
            if (s->DigitosPendentes().isEmpty()) QCOMPARE(TextoDe(s)->text(), esperada.toString("dd/MM/yyyy"));
            if (seletor == "DTP") {
                // In the calculator each date change recalculates exactly once.
                QCOMPARE(p->calculo->Recalculos() - recalculos, mudancas);
            }
            feito = true;
        });
        // Fails when the action never ran, as when the dialog did not open.
        QVERIFY(feito);
    }

    // The selected part shows as the selection of the text, and the drop-down
    // calendar still sets the date, once.
    void data_no_lugar_selecao_e_calendario() {
        auto* s = p->w<SeletorDeData>("DTP");
        s->DefinirData(QDate(2020, 6, 15));
        const auto contagem = std::make_shared<int>(0);
        const int& n = *contagem;
        s->AoMudar.Ligar([contagem, c = p->calculo] { ++*contagem, c->DTPChange(); });
        ClicarNaParte(s, 1);
        // The clicked part is shown selected. A first digit stays selected alone while the month
        // waits for its second.
        QCOMPARE(TextoDe(s)->selectedText(), QString("06"));
        QTest::keyClick(s, '1');
        QCOMPARE(TextoDe(s)->selectedText(), QString("1"));
        QTest::keyClick(s, '1');
        // The second digit completes month 11, and the selection moves on to the year.
        QCOMPARE(TextoDe(s)->selectedText(), QString("2020"));
        QCOMPARE(TextoDe(s)->text(), QString("15/11/2020"));
        // F4 opens the drop-down calendar; QTRY waits for it to appear.
        QTest::keyClick(s, Qt::Key_F4);
        auto* calendario = s->calendarWidget();
        QTRY_VERIFY(calendario->isVisible());
        calendario->setSelectedDate(QDate(2020, 11, 3));
        // The selection is set and then clicked is emitted, as a mouse click on the day would do;
        // the calendar must close and the date follow.
        emit calendario->clicked(QDate(2020, 11, 3));
        QTRY_VERIFY(!calendario->isVisible());
        QCOMPARE(s->date(), QDate(2020, 11, 3));
        // Two changes: month 11, then the calendar's day.
        QCOMPARE(n, 2);
    }

    // A part left incomplete is applied before whatever the user does next,
    // so nothing ever acts on a date other than the one shown: a key of the
    // pad (a flat button that takes no focus), Tab, or Enter.
    void data_no_lugar_parte_incompleta_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("tecla do teclado numerico") << "BT_A1";
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("clique em outro campo") << "Rem";
    }
    void data_no_lugar_parte_incompleta() {
        QFETCH(QString, acao);
        auto* s = p->w<SeletorDeData>("DTP");
        s->DefinirData(QDate(2020, 6, 15));
        p->teclas("A1");
        ClicarNaParte(s, 0);
        QTest::keyClick(s, '3');
        // The pending 3 shows in place of the day. TCP0 still shows the end computed from
        // 15/06/2020.
        QCOMPARE(TextoDe(s)->text(), QString("3/06/2020"));
        QCOMPARE(p->texto("TCP0"), QString("14/06/2021"));
        const long long recalculos = p->calculo->Recalculos();
        if (acao == "Tab")
            QTest::keyClick(s, Qt::Key_Tab);
        else
            QTest::mouseClick(p->w(acao), Qt::LeftButton);
        // Whatever the action, the pending 3 is applied first and shown padded as 03.
        QCOMPARE(s->date(), QDate(2020, 6, 3));
        QCOMPARE(TextoDe(s)->text(), QString("03/06/2020"));
        if (acao == "BT_A1") {
            // The pad key then adds its digit. The display reads 11 years, TCP0 moves to
            // 02/06/2031, and there are two recalculations.
            QCOMPARE(p->visor(), QString("11||"));
            QCOMPARE(p->texto("TCP0"), QString("02/06/2031"));
            QCOMPARE(p->calculo->Recalculos() - recalculos, 2);  // the date, then the digit
        } else {
            QCOMPARE(p->texto("TCP0"), QString("02/06/2021"));
            QCOMPARE(p->calculo->Recalculos() - recalculos, 1);
        }
    }

    // ---- Dates as people write them ----------------------------------------

    // In every date field of the program: the main window's start, the
    // period dialog's first date, and the date of a new row of the window of
    // several convictions, each reached with Tab from 15/06/2020. The keys,
    // then how the field is left ("Tab", "Enter" or nothing); the date held
    // once the keys are typed (the year still being written) and after.
    void data_como_se_escreve_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QDate>("durante");
        QTest::addColumn<QDate>("depois");
        QTest::addColumn<QString>("aviso");

        struct Caso {
            const char *nome, *teclas, *fim;
            QDate durante, depois;
            const char* aviso;
        };
        const QDate cinco(2020, 5, 5), cincoDe22(2022, 5, 5);
        // With '5/5/22' the date keeps 2020 while the two-digit year waits (5/5/2020) and becomes
        // 2022 on leaving. Four-digit years apply at once, so rows with no ending already hold the
        // final date. '31/2/23' clamps to 29/02 in leap 2020, then to 28/02 in 2023. A three-digit
        // year is refused: the date keeps 2020 and the warning shows.
        const Caso casos[] = {
            {"5/5/22 e Tab", "5/5/22", "Tab", cinco, cincoDe22, ""},
            {"5/5/22 e Enter", "5/5/22", "Enter", cinco, cincoDe22, ""},
            {"05/05/22", "05/05/22", "Tab", cinco, cincoDe22, ""},
            {"5-5-2022", "5-5-2022", "", cincoDe22, cincoDe22, ""},
            {"5.5.2022", "5.5.2022", "", cincoDe22, cincoDe22, ""},
            {"05052022", "05052022", "", cincoDe22, cincoDe22, ""},
            {"15/3/2021", "15/3/2021", "", QDate(2021, 3, 15), QDate(2021, 3, 15), ""},
            {"15/3/21", "15/3/21", "Tab", QDate(2020, 3, 15), QDate(2021, 3, 15), ""},
            {"1/2/51", "1/2/51", "Tab", QDate(2020, 2, 1), QDate(1951, 2, 1), ""},
            {"ano 29 e 2029", "1/2/29", "Tab", QDate(2020, 2, 1), QDate(2029, 2, 1), ""},
            {"ano 30 e 1930", "1/2/30", "Enter", QDate(2020, 2, 1), QDate(1930, 2, 1), ""},
            {"ano 00 e 2000", "1/2/00", "Tab", QDate(2020, 2, 1), QDate(2000, 2, 1), ""},
            {"ano 7 e 2007", "1/2/7", "Enter", QDate(2020, 2, 1), QDate(2007, 2, 1), ""},
            {"ano 99 e 1999", "31/12/99", "Tab", QDate(2020, 12, 31), QDate(1999, 12, 31), ""},
            {"ano 0001 como escrito", "1/2/0001", "", QDate(1, 2, 1), QDate(1, 2, 1), ""},
            {"ano 9998 como escrito", "1/2/9998", "", QDate(9998, 2, 1), QDate(9998, 2, 1), ""},
            {"31/2 de ano bissexto, depois 23", "31/2/23", "Tab", QDate(2020, 2, 29), QDate(2023, 2, 28), ""},
            {"mes pulado fica", "5//22", "Tab", QDate(2020, 6, 5), QDate(2022, 6, 5), ""},
            {"separador na entrada passa ao mes", "/7", "Tab", QDate(2020, 6, 15), QDate(2020, 7, 15), ""},
            {"separador depois do dia completo", "05/07", "", QDate(2020, 7, 5), QDate(2020, 7, 5), ""},
            {"separador no ano nada faz", "5/5/2/2", "Tab", cinco, cincoDe22, ""},
            {"letras nada digitam", "5a/5/22", "Tab", cinco, cincoDe22, ""},
            {"ano de 3 algarismos, Tab", "5/5/202", "Tab", cinco, cinco, kAnoDeTres},
            {"ano de 3 algarismos, Enter", "5/5/202", "Enter", cinco, cinco, kAnoDeTres},
        };
        // Each case runs in the calculator, the period dialog and the window of several
        // convictions.
        for (const char* janela : {"calculo", "periodo", "condenacoes"})
            for (const Caso& c : casos)
                QTest::addRow("%s: %s", janela, c.nome) << QString(janela) << QString(c.teclas) << QString(c.fim)
                                                        << c.durante << c.depois << QString::fromUtf8(c.aviso);
    }
    void data_como_se_escreve() {
        QFETCH(QString, janela);
        QFETCH(QString, teclas);
        QFETCH(QString, fim);
        QFETCH(QDate, durante);
        QFETCH(QDate, depois);
        QFETCH(QString, aviso);

        const QDate junho(2020, 6, 15);
        // The results follow the date the field holds, and only it.
        auto resultadosSeguem = [&](SeletorDeData* s) {
            if (janela == "calculo") {
                // The expected end comes from the core's ProjetarData, applied to the held date
                // plus one year and formatted with '/'.
                const auto fimDaPena = crono::ProjetarData(ParaData(s->date()), crono::TTempo{1, 0, 0}, {});
                QCOMPARE(p->texto("TCP0"), QString::fromStdString(crono::TextoData(fimDaPena, '/')));
            } else if (janela == "periodo") {
                // The dialog's interval must equal the core's PeriodoEntreDatas of its two current
                // dates.
                QCOMPARE(p->periodo->Intervalo(),
                         crono::PeriodoEntreDatas(ParaData(s->date()), ParaData(p->periodo->DTP2->date())));
            }
        };
        // From 15/06/2020, with the results computed from it.
        auto digitar = [&](SeletorDeData* s) {
            // Each window first gets results computed from the start date: one year on the
            // calculator's display, or the period recalculated.
            if (janela == "calculo") p->teclas("A1");
            if (janela == "periodo") p->periodo->CalcularPeriodo();
            teste::ChegarComTab(s);
            // A failure inside ChegarComTab cannot stop this lambda, so it returns here.
            if (QTest::currentTestFailed()) return;
            Digitar(s, teclas);
            QCOMPARE(s->date(), durante);
            resultadosSeguem(s);
            // A part still being written is shown as typed, and waits.
            QCOMPARE(!s->DigitosPendentes().isEmpty(), !fim.isEmpty());
            // Tab leaves the field and Enter confirms it; either must apply the waiting digits.
            if (fim == "Tab") QTest::keyClick(s, Qt::Key_Tab);
            if (fim == "Enter") QTest::keyClick(s, Qt::Key_Return);
            QVERIFY(s->DigitosPendentes().isEmpty());
            QCOMPARE(s->date(), depois);
            QCOMPARE(TextoDe(s)->text(), depois.toString("dd/MM/yyyy"));
            resultadosSeguem(s);
            // The warning is empty except for three-digit years, and the tooltip carries the same
            // text.
            QCOMPARE(s->Aviso(), aviso);
            QCOMPARE(s->toolTip(), aviso);
        };

        if (janela == "calculo") {
            p->calculo->DTP->DefinirData(junho);
            digitar(p->calculo->DTP);
        } else if (janela == "periodo") {
            bool feito = false;
            NaJanela("periodo", [&](QWidget*) {
                // The second date out of the way of the first, mostly.
                p->periodo->DTP1->DefinirData(junho);
                p->periodo->DTP2->DefinirData(QDate(2099, 12, 31));
                digitar(p->periodo->DTP1);
                // Enter presses "copiar para a calculadora", unless the year
                // was refused: the dialog stays for the person to read why.
                if (fim == "Enter") QCOMPARE(p->periodo->isVisible(), !aviso.isEmpty());
                feito = true;
            });
            QVERIFY(feito);
        } else {
            // Shows the window of several convictions, opens page 2 and adds a row; that last
            // row's date is the field under test.
            TCondenacoes& d = p->janelas->Condenacoes();
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            teste::MostrarPagina(d, 2);
            QTest::mouseClick(d.BT_IncluirFalta, Qt::LeftButton);
            SeletorDeData* s = d.Faltas().back().Data;
            s->DefinirData(junho);
            digitar(s);
            // After a failure inside digitar nothing below is worth checking.
            if (QTest::currentTestFailed()) return;
            QVERIFY(d.isVisible());  // Enter never closes it
            // The warning line says it too, with the place.
            const QString linha = "Falta grave 1, data: " + QString::fromUtf8(kAnoDeTres);
            // The window's warning line names the row and field only when the row expects a
            // warning.
            QCOMPARE(d.LB_Aviso->text().contains(linha), !aviso.isEmpty());
            // Once a date is given the row counts.
            QVERIFY(d.Faltas().back().Situacao->text() != "não conta: escreva a data");
        }
    }

    // A year of three digits is refused when it would be read: the year stays,
    // the field's tip says why until a year is given, and nothing acts on the
    // refused date meanwhile (the click that ended it, an arrow step).
    void ano_de_tres_algarismos() {
        auto* s = p->w<SeletorDeData>("DTP");
        s->DefinirData(QDate(2020, 6, 15));
        p->teclas("A1");
        const QString fim = p->texto("TCP0");
        const long long recalculos = p->calculo->Recalculos();
        ClicarNaParte(s, 2);
        // Three year digits show in place, waiting.
        Digitar(s, "202");
        QCOMPARE(TextoDe(s)->text(), QString("15/06/202"));
        // The pad's key that ends the year is not pressed on a refused date.
        p->clicar("BT_A2");
        QCOMPARE(p->visor(), QString("1||"));
        // The refused year goes back to 2020 in both date and text, and the warning appears. TCP0
        // and the recalculation count stay as they were.
        QCOMPARE(s->date(), QDate(2020, 6, 15));
        QCOMPARE(TextoDe(s)->text(), QString("15/06/2020"));
        QCOMPARE(s->Aviso(), QString::fromUtf8(kAnoDeTres));
        QCOMPARE(s->toolTip(), QString::fromUtf8(kAnoDeTres));
        QCOMPARE(p->texto("TCP0"), fim);
        QCOMPARE(p->calculo->Recalculos(), recalculos);
        // Up after a refused year is not a step from it.
        Digitar(s, "202^");
        QCOMPARE(s->date(), QDate(2020, 6, 15));
        QCOMPARE(s->Aviso(), QString::fromUtf8(kAnoDeTres));
        // A year given takes the message away.
        Digitar(s, "2021");
        QCOMPARE(s->date(), QDate(2021, 6, 15));
        QCOMPARE(s->Aviso(), QString());
        QCOMPARE(s->toolTip(), QString());
        // 2021 is accepted, and TCP0 becomes 15/06/2021 plus one year, 14/06/2022.
        QCOMPARE(p->texto("TCP0"), QString("14/06/2022"));
    }

    // The same in the window of several convictions: its warning line names
    // the field, and holds the results back until a year is given.
    void ano_de_tres_algarismos_na_janela_de_condenacoes() {
        TCondenacoes& d = p->janelas->Condenacoes();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Page 1, a new remission row, and its date typed after reaching it with Tab.
        teste::MostrarPagina(d, 1);
        QTest::mouseClick(d.BT_IncluirRemicao, Qt::LeftButton);
        SeletorDeData* s = d.Remicoes().back().Data;
        s->DefinirData(QDate(2020, 6, 15));
        teste::DigitarDataComTab(s, "1/7/202");
        QTest::keyClick(s, Qt::Key_Tab);
        // Day and month apply, but the year is refused, so 2020 stays.
        QCOMPARE(s->date(), QDate(2020, 7, 1));
        const QString linha = "Remição 1, data: " + QString::fromUtf8(kAnoDeTres);
        // The window's own Aviso and its label both name the row, Remição 1.
        QCOMPARE(d.Aviso(), linha);
        QCOMPARE(d.LB_Aviso->text(), linha);
        QCOMPARE(s->toolTip(), QString::fromUtf8(kAnoDeTres));
        teste::DigitarDataComTab(s, "1/7/2021");
        QCOMPARE(s->date(), QDate(2021, 7, 1));
        QVERIFY2(!d.LB_Aviso->text().contains(QString::fromUtf8(kAnoDeTres)), qPrintable(d.LB_Aviso->text()));
        QCOMPARE(s->toolTip(), QString());
    }

    // Every year of one or two digits against the window of years, written
    // out: 30 to 99 are 1930 to 1999, 00 to 29 are 2000 to 2029.
    void ano_de_um_ou_dois_algarismos() {
        auto* s = p->w<SeletorDeData>("DTP");
        // Every value 0-9 is typed as one digit and every value 00-99 as two.
        for (int digitos : {1, 2}) {
            for (int aa = 0; aa < (digitos == 1 ? 10 : 100); ++aa) {
                s->DefinirData(QDate(2020, 6, 15));
                ClicarNaParte(s, 2);
                Digitar(s, QStringLiteral("%1").arg(aa, digitos, 10, QChar('0')));
                // While the year digits are pending the date keeps 2020, and Return applies them.
                QCOMPARE(s->date(), QDate(2020, 6, 15));
                QTest::keyClick(s, Qt::Key_Return);
                // The expected year is (aa + 70) % 100 + 1930. For example, aa = 29 gives 99 +
                // 1930 = 2029, aa = 30 gives 0 + 1930 = 1930, and the one-digit 7 gives 77 + 1930
                // = 2007.
                const int ano = (aa + 70) % 100 + 1930;
                QVERIFY2(s->date() == QDate(ano, 6, 15), qPrintable(QString::number(aa)));
                QVERIFY(s->Aviso().isEmpty());
            }
        }
    }

    // ---- Input methods -------------------------------------------------

    void metodo_de_entrada_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("seguinte");  // the next field's text when one is filled
        // A non-ASCII digit, which the rows expect the fields to drop.
        const QString arabe3 = QString::fromUtf8("\u0663");
        QTest::newRow("Ano 12a3") << "calculo"
                                  << "Ano"
                                  << "12a3"
                                  << "123"
                                  << "";
        // Ano keeps three digits, and the fourth goes on to Mes.
        QTest::newRow("Ano 1234: o 4 vai ao mes") << "calculo"
                                                  << "Ano"
                                                  << "1234"
                                                  << "123"
                                                  << "4";
        QTest::newRow("Ano abc") << "calculo"
                                 << "Ano"
                                 << "abc"
                                 << ""
                                 << "";
        QTest::newRow("Ano arabe") << "calculo"
                                   << "Ano" << arabe3 << ""
                                   << "";
        // A lone 0 committed into the empty Ano is not kept.
        QTest::newRow("Ano zero no vazio") << "calculo"
                                           << "Ano"
                                           << "0"
                                           << ""
                                           << "";
        // Mes caps at 12. The sign of -7 in Dia is dropped and only the digit stays.
        QTest::newRow("Mes 15 vira 12") << "calculo"
                                        << "Mes"
                                        << "15"
                                        << "12"
                                        << "";
        QTest::newRow("Dia -7") << "calculo"
                                << "Dia"
                                << "-7"
                                << "7"
                                << "";
        QTest::newRow("i_ano 12a3") << "calculo"
                                    << "i_ano"
                                    << "12a3"
                                    << "123"
                                    << "";
        QTest::newRow("i_dia 4 arabe 5") << "calculo"
                                         << "i_dia"
                                         << "4" + arabe3 + "5"
                                         << "45"
                                         << "";
        // Rem drops the thousands dot and the spaces around the digits.
        QTest::newRow("Rem 1.000") << "calculo"
                                   << "Rem"
                                   << "1.000"
                                   << "1000"
                                   << "";
        QTest::newRow("Rem espaco") << "calculo"
                                    << "Rem"
                                    << " 9 "
                                    << "9"
                                    << "";
        QTest::newRow("ED1 a9b") << "outra"
                                 << "ED1"
                                 << "a9b"
                                 << "9"
                                 << "";
        QTest::newRow("ED2 x12") << "outra"
                                 << "ED2"
                                 << "x12"
                                 << "12"
                                 << "";
        // The print dialog's copies field filters the same way: the letter goes and the digits
        // close up.
        QTest::newRow("ED_Copias 1x2") << "impressao"
                                       << "ED_Copias"
                                       << "1x2"
                                       << "12"
                                       << "";
        QTest::newRow("ED_Copias arabe") << "impressao"
                                         << "ED_Copias" << arabe3 << ""
                                         << "";
    }
    void metodo_de_entrada() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(QString, seguinte);
        bool feito = false;
        NaJanela(janela, [&](QWidget* w) {
            auto* e = Filho<Campo>(w, campo);
            // Focused and emptied first, so the expected text is what the commit alone leaves.
            e->DarFoco();
            e->Escrever("");
            // Composing text leaves nothing behind, shown or kept.
            QInputMethodEvent composicao(texto, {});
            QApplication::sendEvent(e, &composicao);
            QCOMPARE(e->text(), QString());
            QCOMPARE(e->displayText(), QString());
            // The same text committed, which the field filters to digits within its limits.
            Comprometer(e, texto);
            QCOMPARE(e->text(), esperado);
            // Only Ano passes overflow on, to Mes.
            if (campo == "Ano") QCOMPARE(p->texto("Mes"), seguinte);
            feito = true;
        });
        QVERIFY(feito);
    }

    void metodo_de_entrada_no_seletor() {
        auto* s = p->w<SeletorDeData>("DTP");
        s->DefinirData(QDate(2020, 6, 15));
        ClicarNaParte(s, 0);
        // A non-ASCII digit and letters commit nothing, so the date stays.
        Comprometer(s, QString::fromUtf8("\u0663") + "abc");
        QCOMPARE(s->date(), QDate(2020, 6, 15));
        // Eight ASCII digits committed at once fill day, month and year.
        Comprometer(s, "01012001");
        QCOMPARE(s->date(), QDate(2001, 1, 1));
    }

    // ---- Word-editing keys -----------------------------------------------

    void teclas_de_edicao_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("noInicio");
        QTest::addColumn<QString>("esperado");
        const int ctrl = Qt::ControlModifier;
        for (const char* campo : {"Ano", "Rem", "i_ano"}) {
            // Rem is given four digits and the others two.
            const QString t = QString(campo) == "Rem" ? "1234" : "12";
            // Word deletions, Ctrl+K, Ctrl+U and Ctrl+Z leave the text as it was. A plain
            // Backspace at the end removes one digit, as t.chopped(1) gives.
            QTest::addRow("%s Ctrl+Backspace", campo) << campo << t << int(Qt::Key_Backspace) << ctrl << false << t;
            QTest::addRow("%s Ctrl+Shift+Backspace", campo)
                << campo << t << int(Qt::Key_Backspace) << int(ctrl | Qt::ShiftModifier) << false << t;
            QTest::addRow("%s Backspace", campo) << campo << t << int(Qt::Key_Backspace) << 0 << false << t.chopped(1);
            QTest::addRow("%s Ctrl+K", campo) << campo << t << int(Qt::Key_K) << ctrl << true << t;
            QTest::addRow("%s Ctrl+U", campo) << campo << t << int(Qt::Key_U) << ctrl << false << t;
            QTest::addRow("%s Ctrl+Z", campo) << campo << t << int(Qt::Key_Z) << ctrl << false << t;
            // A deletion, as Delete is: what is left is digits.
            QTest::addRow("%s Ctrl+Delete", campo) << campo << t << int(Qt::Key_Delete) << ctrl << true << "";
        }
    }
    void teclas_de_edicao() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, noInicio);
        QFETCH(QString, esperado);
        auto* e = p->w<Campo>(campo);
        e->DarFoco();
        e->Escrever(texto);
        // Ctrl+K and Ctrl+Delete start with the cursor at 0; the others start at the end.
        if (noInicio)
            e->setCursorPosition(0);
        else
            e->CursorNoFim();
        QTest::keyClick(e, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(e->text(), esperado);
        // Whatever the key, only digits may remain.
        QVERIFY(SoDigitos(e->text()));
    }

    // ---- The wheel ---------------------------------------------------------

    void roda_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("sob");
        // Each row focuses one field and turns the wheel over another control. That control must
        // neither take the focus nor change.
        QTest::newRow("DTP") << "calculo"
                             << "i_ano"
                             << "DTP";
        QTest::newRow("UD_i_mes") << "calculo"
                                  << "i_ano"
                                  << "UD_i_mes";
        QTest::newRow("UD_Rem") << "calculo"
                                << "i_ano"
                                << "UD_Rem";
        QTest::newRow("UD_i_ano") << "calculo"
                                  << "i_ano"
                                  << "UD_i_ano";
        // The period row has no field to focus, so whatever has the focus when the dialog opens
        // must keep it.
        QTest::newRow("periodo DTP2") << "periodo"
                                      << ""
                                      << "DTP2";
        QTest::newRow("outra UD1") << "outra"
                                   << "ED2"
                                   << "UD1";
        QTest::newRow("impressao CB_Folha") << "impressao"
                                            << "ED_Copias"
                                            << "CB_Folha";
        QTest::newRow("impressao UpDown1") << "impressao"
                                           << "ED_Copias"
                                           << "UpDown1";
    }
    void roda() {
        QFETCH(QString, janela);
        QFETCH(QString, foco);
        QFETCH(QString, sob);
        bool feito = false;
        NaJanela(janela, [&](QWidget* w) {
            Campo* e = foco.isEmpty() ? nullptr : Filho<Campo>(w, foco);
            if (e) {
                e->DarFoco();
                e->Escrever("");  // its exit rule would write the minimum
            }
            QWidget* antes = QApplication::focusWidget();
            QVERIFY(antes);
            auto* alvo = Filho<QWidget>(w, sob);
            auto* seletor = qobject_cast<SeletorDeData*>(alvo);
            auto* combo = qobject_cast<QComboBox*>(alvo);
            // Snapshots of date, combo index and recalculation count, to show the wheel changed
            // none of them.
            const QDate data = seletor ? seletor->date() : QDate();
            const int folha = combo ? combo->currentIndex() : -1;
            const long long recalculos = p->calculo->Recalculos();
            // Three notches over the unfocused control, one up and two down.
            for (int delta : {120, -120, -120}) Roda(alvo, delta);
            QCOMPARE(QApplication::focusWidget(), antes);
            if (e) QCOMPARE(e->text(), QString());
            if (seletor) QCOMPARE(seletor->date(), data);
            if (combo) QCOMPARE(combo->currentIndex(), folha);
            QCOMPARE(p->calculo->Recalculos(), recalculos);
            feito = true;
        });
        QVERIFY(feito);
    }

    // Over the picker that has the focus the wheel steps the selected part.
    void roda_no_seletor_com_foco() {
        auto* s = p->w<SeletorDeData>("DTP");
        s->DefinirData(QDate(2020, 6, 15));
        // The month is selected, so each full notch steps the month.
        ClicarNaParte(s, 1);
        const long long recalculos = p->calculo->Recalculos();
        Roda(s, 120);
        QCOMPARE(s->date(), QDate(2020, 7, 15));
        Roda(s, 60);  // half a notch: nothing yet
        QCOMPARE(s->date(), QDate(2020, 7, 15));
        // The two halves add up to one notch, reaching August.
        Roda(s, 60);
        QCOMPARE(s->date(), QDate(2020, 8, 15));
        // -240 is two notches in one event, back to June.
        Roda(s, -240);
        QCOMPARE(s->date(), QDate(2020, 6, 15));
        // Three changes: July, August, and the single two-month step back.
        QCOMPARE(p->calculo->Recalculos() - recalculos, 3);
        QVERIFY(s->hasFocus());
    }

    // ---- Date texts under other locales ------------------------------------

    void separador_por_local_data() {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("separador");
        QTest::newRow("pt_BR") << "pt_BR"
                               << "/";
        QTest::newRow("de_DE") << "de_DE"
                               << ".";
        QTest::newRow("en_US") << "en_US"
                               << "/";
        QTest::newRow("ar_EG") << "ar_EG"
                               << "/";
        QTest::newRow("fa_IR") << "fa_IR"
                               << "/";
        QTest::newRow("he_IL") << "he_IL"
                               << ".";
        QTest::newRow("nl_NL") << "nl_NL"
                               << "-";
    }
    void separador_por_local() {
        QFETCH(QString, local);
        QFETCH(QString, separador);
        // The current default, put back once the program exists.
        const QLocale antes;
        QLocale::setDefault(QLocale(local));
        p = std::make_unique<Programa>();  // the conventions are set when the window is created
        // Restoring right after creation shows the window keeps the convention it took when it was
        // built.
        QLocale::setDefault(antes);
        auto* s = p->w<SeletorDeData>("DTP");
        s->DefinirData(QDate(2001, 5, 10));
        p->teclas("A1");
        // SeparadorDeDataDe gives '.' for de_DE and he_IL, '-' for nl_NL and '/' for the other
        // locales listed.
        QCOMPARE(QString(crono::plat::SeparadorDeDataDe(QLocale(local))), separador);
        // 10/05/2001 plus the one year on the display ends on 09/05/2002, written with that
        // separator.
        QCOMPARE(p->texto("TCP0"), "09" + separador + "05" + separador + "2002");
        QCOMPARE(TextoDe(s)->text(), "10" + separador + "05" + separador + "2001");
        // Every character must be printable ASCII from '!' to '~'. So digits stay ASCII even under
        // ar_EG and fa_IR, and no spaces or direction marks get in.
        for (const QString& t : {p->texto("TCP0"), TextoDe(s)->text()})
            for (QChar c : t) QVERIFY2(c.unicode() >= 0x21 && c.unicode() <= 0x7E, qPrintable(t));
    }
};

QTEST_MAIN(TesteEntrada)
#include "tst_digitacao.moc"
