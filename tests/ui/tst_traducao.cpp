// Qt's own dialogs and buttons speak the program's language once the
// application is configured as the program configures it.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "app/Programa.h"

namespace {

// Collects the captions of the buttons the dialog would show, with the mnemonic ampersands removed
// so "&Cancelar" compares as "Cancelar"; buttons hidden within the dialog and buttons with no text
// are left out, so a failure message lists only captions a person could see.
QStringList Botoes(QWidget* janela) {
    QStringList textos;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(janela) && !b->text().isEmpty()) textos << b->text().remove(u'&');
    return textos;
}

}  // namespace

// Each test builds a dialog or widget whose texts come from Qt itself, then checks that a
// Portuguese caption is present and the English one absent; the temporary folder holds the PDF
// targets and the file that already exists.
class TesteTraducao : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

private slots:
    // Runs once before every test: the widgets below take their texts when they are constructed,
    // so the application must be configured before the first one is built.
    void initTestCase() { JanelasDoPrograma::ConfigurarAplicacao(); }

    void impressao_em_portugues() {
        QPrinter impressora(QPrinter::HighResolution);
        // The printer writes to a PDF in the temporary folder; nothing is printed, since every
        // dialog is rejected at the end.
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath("x.pdf"));
        QPrintDialog dialogo(&impressora);
        dialogo.show();
        // The buttons are read only once the window is exposed, so the visibility test in Botoes
        // reflects what is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(dialogo.windowTitle(), QString("Imprimir"));
        const QStringList botoes = Botoes(&dialogo);
        QVERIFY2(botoes.contains("Cancelar"), qPrintable(botoes.join(" | ")));
        QVERIFY2(botoes.contains("Imprimir"), qPrintable(botoes.join(" | ")));
        // On failure, the joined list, for example "Cancelar | Imprimir", shows which captions
        // were actually found.
        QVERIFY2(!botoes.contains("Cancel") && !botoes.contains("Print"), qPrintable(botoes.join(" | ")));
        dialogo.reject();
    }

    void configurar_pagina_em_portugues() {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath("y.pdf"));
        QPageSetupDialog dialogo(&impressora);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        const QStringList botoes = Botoes(&dialogo);
        QVERIFY2(botoes.contains("Cancelar"), qPrintable(botoes.join(" | ")));
        QVERIFY2(!botoes.contains("Cancel"), qPrintable(botoes.join(" | ")));
        dialogo.reject();
    }

    // The standard buttons and an edit's own menu.
    void botoes_e_menus_padrao() {
        QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(caixa.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QString("Cancelar"));
        QCOMPARE(caixa.button(QDialogButtonBox::Close)->text().remove(u'&'), QString("Fechar"));
        QLineEdit campo;
        // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it
        // when the test ends.
        std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        QStringList itens;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) itens << a->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(itens.contains("Colar"), qPrintable(itens.join(" | ")));
        QVERIFY2(!itens.contains("Paste"), qPrintable(itens.join(" | ")));
    }

    // Saving over a file that exists (a PDF, a case), the question agrees
    // with "arquivo".
    void substituir_um_arquivo() {
        QFile existente(pasta.filePath("Cálculo.pdf"));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.close();
        QFileDialog dialogo(nullptr, "Salvar PDF", pasta.path());
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.selectFile("Cálculo.pdf");
        QString pergunta;
        // The outer timer fires once exec() is running its loop; the inner one is queued before
        // accept() and so runs inside the question's own modal loop, where the message box is the
        // active modal widget.
        QTimer::singleShot(0, &dialogo, [&] {
            // The question is modal inside accept(): read it, answer no.
            QTimer::singleShot(0, &dialogo, [&] {
                if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    pergunta = m->text();
                    m->done(QMessageBox::No);
                }
            });
            // accept() on a save dialog whose selected file exists raises the replace question;
            // after it is answered No, reject() closes the dialog so exec() returns.
            QMetaObject::invokeMethod(&dialogo, "accept");
            dialogo.reject();
        });
        dialogo.exec();
        // The expected question names the selected file with its accent, then asks on a second
        // line.
        QCOMPARE(pergunta, QString("Cálculo.pdf já existe.\nDeseja substituí-lo?"));
    }
};

QTEST_MAIN(TesteTraducao)
#include "tst_traducao.moc"
