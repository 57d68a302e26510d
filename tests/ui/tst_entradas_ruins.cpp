// Bad input into every edit the user can reach: typed, it is dropped at the
// key or stopped by the field's length; pasted, it is taken as text and then
// either clamped or reported as the conversion error, and nothing else moves.
#include <QClipboard>
#include <QComboBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "comum/janela.h"
#include "plataforma/Campo.h"
#include "plataforma/SeletorDeData.h"

namespace {

// Into an edit as the user would: clicked, all selected, then the text pasted
// over the selection or typed key by key (after a Backspace, if asked).
void Entrar(crono::plat::Campo* e, bool colar, const QString& entrada, bool apagarAntes) {
    // The click gives the edit focus as a user's would, so its focus-out handling runs later, when
    // the tests move the focus away.
    QTest::mouseClick(e, Qt::LeftButton);
    // With everything selected, a paste replaces the whole text instead of inserting at the
    // cursor.
    e->selectAll();
    if (colar) {
        QApplication::clipboard()->setText(entrada);
        e->paste();
        return;
    }
    // Backspace deletes the selected text, so the typed characters start from an empty edit
    // instead of replacing the selection.
    if (apagarAntes) QTest::keyClick(e, Qt::Key_Backspace);
    for (QChar ch : entrada) {
        // The key code is 0 and only the text carries the character, so the edit decides from the
        // character alone whether to take it.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &tecla);
    }
}

}  // namespace

class TesteEntradasRuins : public QObject {
    Q_OBJECT

    std::unique_ptr<Programa> p;

    // Gathers the texts of FR1 to FR6 and then TCP0 to TCP6, thirteen strings in that order.
    QStringList Resultados() const {
        QStringList r;
        for (int i = 1; i <= 6; ++i) r << p->texto("FR" + QString::number(i));
        for (int i = 0; i <= 6; ++i) r << p->texto("TCP" + QString::number(i));
        return r;
    }

private slots:
    // Each data row gets a new Programa, so no row sees text, Visor or errors left by an earlier
    // one.
    void init() {
        p = std::make_unique<Programa>();
        p->calculo->DTP->setDate(QDate(2001, 1, 1));
        // The rows in calculadora_data expect Ano to read "12", Mes "3" and Dia empty after these
        // keys.
        p->teclas("A12");
        p->teclas("M3");
        QTest::mouseClick(p->calculo->Ano, Qt::LeftButton);
        // Errors raised while setting up are cleared, so a row's erro column holds only what its
        // own input caused.
        p->erros.clear();
    }
    void cleanup() { p.reset(); }

    void calculadora_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("colar");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("texto");  // the field's text afterwards
        QTest::addColumn<QString>("erro");   // the one error reported, if any
        QTest::addColumn<QString>("saida");  // the text once the focus has left it
        // The message for a pasted text that cannot be read as an integer, filled with that text.
        const QString nv = "'%1' is not a valid integer value";
        auto linha = [&](const char* nome, const char* campo, bool colar, const QString& entrada, const QString& texto,
                         const QString& erro, const QString& saida) {
            QTest::newRow(nome) << campo << colar << entrada << texto << erro << saida;
        };
        const QString vinte = "12345678901234567890";
        const QString arabe = QString::fromUtf8("\u0663");
        for (const char* campo : {"Ano", "Mes", "Dia"}) {
            // The text the field keeps when an input is refused, as left by init.
            const QString atual = campo == QString("Ano") ? "12" : campo == QString("Mes") ? "3" : "";
            const QByteArray n(campo);
            linha(n + ": letras digitadas", campo, false, "abc", atual, "", atual);
            linha(n + ": sinais e espacos digitados", campo, false, "-+ .", atual, "", atual);
            linha(n + ": digito arabe digitado", campo, false, arabe, atual, "", atual);
            linha(n + ": letras coladas", campo, true, "ab", "ab", nv.arg("ab"), "ab");
            // "abc" is put in front of the current text so the paste is longer than it, and the
            // edit keeps the current text, e.g. "abc12" into Ano leaves "12".
            linha(n + ": longo demais colado", campo, true, "abc" + atual, atual, "", atual);
            linha(n + ": negativo colado", campo, true, "-5", "-5", nv.arg("-5"), "-5");
            linha(n + ": espaco colado", campo, true, " 7", " 7", nv.arg(" 7"), " 7");
            linha(n + ": digito arabe colado", campo, true, arabe, arabe, nv.arg(arabe), arabe);
            linha(n + ": vinte digitos colados", campo, true, vinte, atual, "", atual);
        }
        for (const char* campo : {"i_ano", "i_mes", "i_dia", "Rem"}) {
            const QByteArray n(campo);
            // The largest value each counter accepts once the focus leaves it.
            const QString maximo = campo == QString("i_ano")   ? "999"
                                   : campo == QString("i_mes") ? "11"
                                   : campo == QString("i_dia") ? "29"
                                                               : "9999";
            // Typing stops at the maximum's length, so the twenty digits become their first limite
            // digits and are then clamped on exit: i_ano "123" stays, i_mes "12" becomes "11",
            // i_dia "12" stays, Rem "1234" stays.
            const qsizetype limite = maximo.size();
            const QString digitados = vinte.left(limite);
            const QString corrigidos = digitados.toInt() > maximo.toInt() ? maximo : digitados;
            // A negative month or day count has no date: the date error, until the exit rule clamps it.
            const QString erroNegativo =
                campo == QString("i_mes") || campo == QString("i_dia") ? "Invalid argument to date encode" : "";
            linha(n + ": letras digitadas", campo, false, "abc", "0", "", "0");
            linha(n + ": sinais digitados", campo, false, "-+ .", "0", "", "0");
            linha(n + ": digito arabe digitado", campo, false, arabe, "0", "", "0");
            linha(n + ": vinte digitos digitados", campo, false, vinte, digitados, "", corrigidos);
            linha(n + ": letras coladas", campo, true, "ab", "ab", nv.arg("ab"), "ab");
            // A pasted "-5" stays as typed until the focus leaves, and then the field reads "0".
            linha(n + ": negativo colado", campo, true, "-5", "-5", erroNegativo, "0");
            linha(n + ": vinte digitos colados", campo, true, vinte, "0", "", "0");
            linha(n + ": digito arabe colado", campo, true, arabe, arabe, nv.arg(arabe), arabe);
        }
    }
    void calculadora() {
        QFETCH(QString, campo);
        QFETCH(bool, colar);
        QFETCH(QString, entrada);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QFETCH(QString, saida);
        TCalculo& c = *p->calculo;
        auto* e = p->w<crono::plat::Campo>(campo);
        // Taken before the input, so a refused text can be shown to leave Visor as it was.
        const crono::TTempo visor = c.Visor;
        const bool doVisor = campo == "Ano" || campo == "Mes" || campo == "Dia";
        Entrar(e, colar, entrada, false);
        QCOMPARE(e->text(), texto);
        QCOMPARE(p->erros.join('|'), erro);
        if (doVisor) QCOMPARE(c.Visor, visor);  // a bad text leaves Visor as it was
        p->erros.clear();
        // Clicking a radio button moves the focus out of the edit, which triggers the rule that
        // clamps or resets its text.
        QTest::mouseClick(c.RB_Antes, Qt::LeftButton);  // the focus leaves the edit
        QCOMPARE(e->text(), saida);
        // When leaving the field changed its text, that change reports no error.
        if (!doVisor && saida != texto) QVERIFY(p->erros.isEmpty());
        // Input into one counter must leave the others at "0".
        for (const char* outro : {"i_ano", "i_mes", "i_dia", "Rem"})
            if (outro != campo) QCOMPARE(p->texto(outro), QString("0"));
    }

    void dialogos_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("colar");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erro");
        const QString nv = "'%1' is not a valid integer value";
        for (const char* campo : {"ED1", "ED2", "ED_Copias"}) {
            const QByteArray n(campo);
            // Typed letters are dropped and a typed zero gives "1". Twenty digits typed give "12"
            // because the edit stops after two characters.
            QTest::newRow(n + ": letras digitadas") << campo << false << "ab"
                                                    << "1"
                                                    << "";
            QTest::newRow(n + ": zero digitado") << campo << false << "0"
                                                 << "1"
                                                 << "";
            QTest::newRow(n + ": vinte digitos") << campo << false << "12345678901234567890"
                                                 << "12"
                                                 << "";
            QTest::newRow(n + ": letras coladas") << campo << true << "ab"
                                                  << "ab" << nv.arg("ab");
            QTest::newRow(n + ": negativo colado") << campo << true << "-5"
                                                   << "1"
                                                   << "";
        }
        // A pasted "120" ends as "2", not "120".
        QTest::newRow("ED1: 120 colado nao cabe") << "ED1" << true << "120"
                                                  << "2"
                                                  << "";
    }
    void dialogos() {
        QFETCH(QString, campo);
        QFETCH(bool, colar);
        QFETCH(QString, entrada);
        QFETCH(QString, saida);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        // Printing goes to a PDF in the temporary folder, so opening the copies dialog needs no
        // real printer. The lambda holds pasta by reference, and pasta lives until the end of this
        // function.
        p->impressao->ImpressoraPadrao = [&] {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pasta.filePath("x.pdf"));
            return printer;
        };
        const bool copias = campo == "ED_Copias";
        QWidget* janela = copias ? static_cast<QWidget*>(p->impressao) : p->outra;
        // The callback runs inside the dialog the button opens: it types or pastes, then Tab moves
        // the focus out so the field's exit rule runs, and Escape closes the dialog.
        NoModal modal(
            [&](QWidget* w) {
                auto* e = Filho<crono::plat::Campo>(w, campo);
                // true asks for Backspace first, so typed digits replace the field's value instead
                // of being added to it.
                Entrar(e, colar, entrada, true);
                QTest::keyClick(e, Qt::Key_Tab);
                QCOMPARE(e->text(), saida);
                QCOMPARE(p->erros.join('|'), erro);
                QTest::keyClick(w, Qt::Key_Escape);
            },
            janela);
        p->clicar(copias ? "BT_Imprimir" : "BT_Outra");
        // Without this check, a dialog that never opened would let the row pass with no comparison
        // made.
        QVERIFY(modal.aberto);
        // The calculation's fraction must still be 2/3 after the dialog is closed with Escape.
        QCOMPARE(p->calculo->FracaoLivre, (crono::TFracao{2, 3}));
    }
};

// Creates the application and runs every private slot of the class as a test, with init and
// cleanup around each data row.
QTEST_MAIN(TesteEntradasRuins)
#include "tst_entradas_ruins.moc"
