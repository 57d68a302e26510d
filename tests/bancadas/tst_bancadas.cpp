// The benchmarks of the batch and of the workbooks on a few rows: what they
// build and read must still be what the program accepts (a change to what
// the batch asks of a sheet once left them failing unnoticed). Nothing here
// is timed; the figures come from `make bench`.
#include <QTest>

#include "comum/processo.h"

using teste::Execucao;
using teste::RodarPrograma;

class TesteBancadas : public QObject {
    Q_OBJECT

private slots:
    void rodam_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("razoes");  // the lines each must print
        QTest::newRow("lote e rol agrupado")
            << QStringLiteral(BENCH_LOTE) << QStringList{"2000"}
            << QStringList{"razão lote / núcleo com textos", "razão lote agrupado / núcleo só os planos"};
        QTest::newRow("planilhas") << QStringLiteral(BENCH_PLANILHAS) << QStringList{"2000"}
                                   << QStringList{"ler .xlsx:", "ler .xlsx comp.:", "ler .ods:",
                                                  "razão gravar .xlsx / gravar CSV"};
    }
    void rodam() {
        QFETCH(QString, programa);
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, razoes);
        const Execucao e = RodarPrograma(programa, argumentos);
        QVERIFY2(e.status == 0, e.erros.constData());
        const QString saida = QString::fromUtf8(e.saida);
        for (const QString& r : razoes) QVERIFY2(saida.contains(r), qPrintable(r + "\n" + saida));
        // A sheet the batch refuses rows of, or a workbook not read or not
        // written, is said on the errors.
        QVERIFY2(e.erros.isEmpty(), e.erros.constData());
    }
};

QTEST_GUILESS_MAIN(TesteBancadas)
#include "tst_bancadas.moc"
