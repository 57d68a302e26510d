// The pieces of the command line that read what a person writes: terms,
// dates, fractions, spreadsheet files, and the names of the PDF files.
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "planilhas/Csv.h"
#include "core/entrada.h"
#include "cli/Pdf.h"
#include "core/calendario.h"

using namespace crono;
using namespace crono::cli;
using namespace crono::planilhas;

// Registers the two value types with Qt's meta-type system so they can be columns of the
// data-driven tables below and travel through QFETCH and QCOMPARE.
Q_DECLARE_METATYPE(crono::TTempo)
Q_DECLARE_METATYPE(crono::TFracao)

namespace {

// Turns a reader's std::string into a QString with fromStdString, which reads the bytes as UTF-8,
// so accented messages compare equal to the QString literals in the tables.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// Each slot ending in _data fills a table, and QTest feeds its rows one at a time to the slot of
// the same name without the suffix.
class TesteEntrada : public QObject {
    Q_OBJECT

private slots:
    // Table for LerPena: the typed text, the term it should give, and the exact message. The term
    // is only compared when the message is empty, so every refused row carries an empty TTempo.
    void pena_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TTempo>("esperado");
        QTest::addColumn<QString>("erro");  // empty when it is read
        QTest::newRow("completa") << "8a5m20d" << TTempo{8, 5, 20} << "";
        QTest::newRow("so anos") << "8a" << TTempo{8, 0, 0} << "";
        QTest::newRow("meses e dias") << "5m20d" << TTempo{0, 5, 20} << "";
        QTest::newRow("brancos") << " 8a 5m 20d " << TTempo{8, 5, 20} << "";
        QTest::newRow("brancos antes da unidade") << "8 a 5 m" << TTempo{8, 5, 0} << "";
        QTest::newRow("maiusculas e outra ordem") << "20D8A" << TTempo{8, 0, 20} << "";
        // The upper bounds are inclusive: 999 years, 12 months and 30 days are all accepted
        // together.
        QTest::newRow("limites") << "999a12m30d" << TTempo{999, 12, 30} << "";
        QTest::newRow("zeros a esquerda") << "008a" << TTempo{8, 0, 0} << "";
        // Every malformed text gets the same message, which quotes the input exactly as typed.
        QTest::newRow("letra estranha") << "8x" << TTempo{} << "\"8x\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("sem unidade") << "8" << TTempo{} << "\"8\" não é um tempo; escreva por exemplo 8a5m20d";
        // A unit given twice is refused, not summed.
        QTest::newRow("parte repetida") << "1a2a" << TTempo{} << "\"1a2a\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("negativo") << "-1a" << TTempo{} << "\"-1a\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("decimal") << "1,5a" << TTempo{} << "\"1,5a\" não é um tempo; escreva por exemplo 8a5m20d";
        // What every result shows reads back: a term copied from a result.
        QTest::newRow("como o resultado escreve") << "8 a, 5 m, 20 d" << TTempo{8, 5, 20} << "";
        // A bare comma between parts is accepted; the three rows after it show that a comma at
        // either end, or a doubled one, is refused.
        QTest::newRow("virgula sem brancos") << "1a,2d" << TTempo{1, 0, 2} << "";
        QTest::newRow("virgula no fim") << "8a," << TTempo{} << "\"8a,\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("virgula no comeco") << ",8a" << TTempo{} << "\",8a\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("duas virgulas") << "8a,,5m" << TTempo{}
                                       << "\"8a,,5m\" não é um tempo; escreva por exemplo 8a5m20d";
        // Months or days past what a term is typed with are named as such,
        // not as a sentence of a thousand years.
        const QString noMaximo = ": um tempo digitado leva no máximo 12 meses e 30 dias";
        // With the limit message, only the first part over its bound is named: "40m40d" reports
        // the 40 months and says nothing of the 40 days.
        QTest::newRow("mes 13") << "1a13m" << TTempo{} << "\"1a13m\" tem 13 meses" + noMaximo;
        QTest::newRow("8 a 13 m") << "8a 13m" << TTempo{} << "\"8a 13m\" tem 13 meses" + noMaximo;
        QTest::newRow("dia 31") << "31d" << TTempo{} << "\"31d\" tem 31 dias" + noMaximo;
        QTest::newRow("8 a 5 m 31 d") << "8a5m31d" << TTempo{} << "\"8a5m31d\" tem 31 dias" + noMaximo;
        QTest::newRow("meses e dias demais") << "40m40d" << TTempo{} << "\"40m40d\" tem 40 meses" + noMaximo;
        // A decimal is quoted as it was typed, comma and all.
        QTest::newRow("8,5") << "8,5" << TTempo{} << "\"8,5\" não é um tempo; escreva por exemplo 8a5m20d";
        // The units as words, in either case, with and without the accent.
        QTest::newRow("8 anos") << "8 anos" << TTempo{8, 0, 0} << "";
        QTest::newRow("1 ano") << "1 ano" << TTempo{1, 0, 0} << "";
        QTest::newRow("por extenso") << "8 anos, 5 meses, 20 dias" << TTempo{8, 5, 20} << "";
        QTest::newRow("mês com acento") << "1 mês 1 dia" << TTempo{0, 1, 1} << "";
        QTest::newRow("MÊS maiusculo") << "2 MÊS" << TTempo{0, 2, 0} << "";
        // Words and letters can run together with no blanks, and "mes" without the accent reads as
        // a month.
        QTest::newRow("mes sem acento, juntos") << "3anos2mes1dia" << TTempo{3, 2, 1} << "";
        QTest::newRow("Anos maiusculo") << "8 Anos 20 Dias" << TTempo{8, 0, 20} << "";
        QTest::newRow("13 meses por extenso") << "13 meses" << TTempo{} << "\"13 meses\" tem 13 meses" + noMaximo;
        QTest::newRow("palavra estranha") << "8 anoss" << TTempo{}
                                          << "\"8 anoss\" não é um tempo; escreva por exemplo 8a5m20d";
        QTest::newRow("ano repetido") << "1 ano 2a" << TTempo{}
                                      << "\"1 ano 2a\" não é um tempo; escreva por exemplo 8a5m20d";
        // Two unit letters in a row, with no number between them, are malformed.
        QTest::newRow("letras juntas") << "8am" << TTempo{} << "\"8am\" não é um tempo; escreva por exemplo 8a5m20d";
        // "1000a" is read but is over the 999-year bound, so it gets the limit message. The
        // 11-digit count on the next row gets the malformed message instead.
        QTest::newRow("mil anos") << "1000a" << TTempo{} << "\"1000a\" passa do limite de 999 anos, 12 meses e 30 dias";
        QTest::newRow("enorme") << "99999999999a" << TTempo{}
                                << "\"99999999999a\" não é um tempo; escreva por exemplo 8a5m20d";
        // Zero is refused by LerPena. The same "0a" read by LerTempo with the interruption limits
        // gives zero (see interrupcao_data).
        QTest::newRow("zero") << "0a0m0d" << TTempo{} << "a pena não pode ser zero";
        // A lone "0" with no unit is read as zero and so refused as zero, while a lone "8" is
        // malformed.
        QTest::newRow("zero sem unidade") << "0" << TTempo{} << "a pena não pode ser zero";
        // Text made only of blanks counts as empty and gets its own message.
        QTest::newRow("vazia") << "  " << TTempo{} << "está vazio; escreva um tempo, por exemplo 8a5m20d";
    }
    // The message is compared first. r.valor is checked only when no message is expected.
    void pena() {
        QFETCH(QString, texto);
        QFETCH(TTempo, esperado);
        QFETCH(QString, erro);
        const auto r = LerPena(texto.toStdString());
        QCOMPARE(Q(r.erro), erro);
        if (erro.isEmpty()) QCOMPARE(r.valor, esperado);
    }

    // Same syntax read by LerTempo with LIMITES_INTERRUPCAO: up to 99 months and 99 days, and zero
    // is allowed.
    void interrupcao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TTempo>("esperado");
        QTest::addColumn<QString>("erro");
        // The edits take two digits of months and days, and pass them raw.
        QTest::newRow("99 meses e 99 dias") << "99m99d" << TTempo{0, 99, 99} << "";
        // Unlike a sentence, an interruption of zero is valid.
        QTest::newRow("zero") << "0a" << TTempo{} << "";
        QTest::newRow("zero sem unidade, como numa planilha") << "0" << TTempo{} << "";
        // The message gives the interruption's own limits.
        QTest::newRow("100 meses") << "100m" << TTempo{}
                                   << "\"100m\" tem 100 meses: um tempo digitado leva no máximo 99 meses e 99 dias";
        QTest::newRow("100 dias") << "100d" << TTempo{}
                                  << "\"100d\" tem 100 dias: um tempo digitado leva no máximo 99 meses e 99 dias";
    }
    void interrupcao() {
        QFETCH(QString, texto);
        QFETCH(TTempo, esperado);
        QFETCH(QString, erro);
        // The limits argument decides both the bounds that are checked and the numbers quoted in
        // the message.
        const auto r = LerTempo(texto.toStdString(), LIMITES_INTERRUPCAO);
        QCOMPARE(Q(r.erro), erro);
        if (erro.isEmpty()) QCOMPARE(r.valor, esperado);
    }

    // Table for LerData. The expected column holds either the date as TextoData writes it with
    // '/', or "erro: " followed by the message, so one column covers both outcomes.
    void data_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");  // dd/mm/aaaa, or the error
        QTest::newRow("brasileira") << "01/01/2001"
                                    << "01/01/2001";
        // One-digit day and month are accepted, and padded back to two digits when written.
        QTest::newRow("sem zeros") << "1/2/2001"
                                   << "01/02/2001";
        // The year-month-day form with dashes is read too, and written back day first.
        QTest::newRow("iso") << "2001-12-31"
                             << "31/12/2001";
        // The leap-year rule includes the century case: 2000 has a 29 February, and 1900 (further
        // down) does not.
        QTest::newRow("29 de fevereiro bissexto") << "29/02/2000"
                                                  << "29/02/2000";
        // Years 1 and 9999 are both accepted, so the range is inclusive at both ends.
        QTest::newRow("ano 1") << "01/01/0001"
                               << "01/01/0001";
        QTest::newRow("ano 9999") << "9999-12-31"
                                  << "31/12/9999";
        QTest::newRow("30 de fevereiro") << "30/02/2020"
                                         << "erro: \"30/02/2020\" não existe no calendário";
        QTest::newRow("29 de fevereiro comum") << "29/02/1900"
                                               << "erro: \"29/02/1900\" não existe no calendário";
        QTest::newRow("mes 13") << "01/13/2001"
                                << "erro: \"01/13/2001\" não existe no calendário";
        // Year 0 gets a range message, which is different from the message for a day missing from
        // the calendar.
        QTest::newRow("ano 0") << "01/01/0000"
                               << "erro: \"01/01/0000\" está fora dos anos 1 a 9999";
        // The year must have exactly four digits; two or five digits make the text not a date at
        // all.
        QTest::newRow("ano com dois digitos") << "01/01/21"
                                              << "erro: \"01/01/21\" não é uma data; escreva dd/mm/aaaa ou aaaa-mm-dd";
        QTest::newRow("ano com cinco digitos")
            << "01/01/20011"
            << "erro: \"01/01/20011\" não é uma data; escreva dd/mm/aaaa ou aaaa-mm-dd";
        // Anything after the date, such as a time, makes the whole text unreadable.
        QTest::newRow("hora junto") << "01/01/2001 10:00"
                                    << "erro: \"01/01/2001 10:00\" não é uma data; escreva dd/mm/aaaa ou aaaa-mm-dd";
        QTest::newRow("pontos") << "01.01.2001"
                                << "erro: \"01.01.2001\" não é uma data; escreva dd/mm/aaaa ou aaaa-mm-dd";
        QTest::newRow("vazia") << ""
                               << "erro: está vazia; escreva a data, por exemplo 01/01/2001";
    }
    void data() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        const auto r = LerData(texto.toStdString());
        // r tests true when the date was read. Only then is its value formatted; otherwise its
        // message gets the same "erro: " prefix as the table.
        QCOMPARE(r ? Q(TextoData(r.valor, '/')) : "erro: " + Q(r.erro), esperado);
    }

    // Table for LerFracao: N/D with both terms from 1 to 99, or a percentage reduced to such a
    // fraction.
    void fracao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TFracao>("esperado");
        QTest::addColumn<QString>("erro");
        QTest::newRow("2/5") << "2/5" << TFracao{2, 5} << "";
        QTest::newRow("99/1") << "99/1" << TFracao{99, 1} << "";
        // An N/D is kept as typed, not reduced: 4/8 stays 4/8.
        QTest::newRow("nao reduz N/D") << "4/8" << TFracao{4, 8} << "";
        // The percentages of the law, as "outra fração" takes them.
        QTest::newRow("16%") << "16%" << TFracao{4, 25} << "";
        QTest::newRow("20%") << "20%" << TFracao{1, 5} << "";
        QTest::newRow("25%") << "25%" << TFracao{1, 4} << "";
        QTest::newRow("30%") << "30%" << TFracao{3, 10} << "";
        QTest::newRow("40 %") << "40 %" << TFracao{2, 5} << "";
        QTest::newRow("50%") << "50%" << TFracao{1, 2} << "";
        QTest::newRow("60%") << "60%" << TFracao{3, 5} << "";
        QTest::newRow("70%") << "70%" << TFracao{7, 10} << "";
        // A decimal comma is read: 12,5% is 125/1000, which reduces to 1/8.
        QTest::newRow("12,5%") << "12,5%" << TFracao{1, 8} << "";
        // Percentages above 100 are accepted: 150% gives 3/2. In the same way, 99/1 shows the
        // numerator may exceed the denominator.
        QTest::newRow("150%") << "150%" << TFracao{3, 2} << "";
        // 33/100 has no common factor, so its denominator stays 100, past the 99 limit; the
        // message shows the unreduced fraction.
        QTest::newRow("33%") << "33%" << TFracao{}
                             << "\"33%\" é 33/100, que não se reduz a uma fração de termos até 99";
        // A term of 0, or of 100 and above, gets the range message, and a zero denominator is
        // refused the same way.
        QTest::newRow("0/3") << "0/3" << TFracao{} << "\"0/3\" não serve: numerador e denominador vão de 1 a 99";
        QTest::newRow("1/100") << "1/100" << TFracao{} << "\"1/100\" não serve: numerador e denominador vão de 1 a 99";
        QTest::newRow("1/0") << "1/0" << TFracao{} << "\"1/0\" não serve: numerador e denominador vão de 1 a 99";
        // 0% has its own message rather than the range one.
        QTest::newRow("0%") << "0%" << TFracao{} << "\"0%\" não serve: a fração não pode ser zero";
        QTest::newRow("texto") << "dois terços" << TFracao{}
                               << "\"dois terços\" não é uma fração; escreva N/D (por exemplo 2/5) ou uma "
                                  "porcentagem (por exemplo 40%)";
    }
    void fracao() {
        QFETCH(QString, texto);
        QFETCH(TFracao, esperado);
        QFETCH(QString, erro);
        const auto r = LerFracao(texto.toStdString());
        QCOMPARE(Q(r.erro), erro);
        if (erro.isEmpty()) QCOMPARE(r.valor, esperado);
    }

    // The fractions of a plan of several convictions.
    void fracao_do_plano_data() {
        // LerFracaoDoPlano has its own rules: N below D, D up to 100, whole percentages from 1 to
        // 99. The percentage column is 0 when the text was N/D.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numerador");
        QTest::addColumn<int>("denominador");
        QTest::addColumn<int>("porcentagem");
        QTest::addColumn<QString>("erro");
        // Shared tail of the message for text that is neither form.
        const QString como = "; escreva N/D com N menor que D e D até 100 (por exemplo 2/5) ou uma porcentagem "
                             "inteira de 1% a 99% (por exemplo 40%)";
        QTest::newRow("2/5") << "2/5" << 2 << 5 << 0 << "";
        // 99/100 is accepted here, though LerFracao refuses a denominator of 100.
        QTest::newRow("99/100") << "99/100" << 99 << 100 << 0 << "";
        // A percentage gives both the reduced fraction, 40/100 = 2/5, and the whole number 40.
        QTest::newRow("40%") << "40%" << 2 << 5 << 40 << "";
        // Decimals that are all zeros count as whole, so a spreadsheet's "40,00%" reads as 40.
        QTest::newRow("como a planilha escreve") << "40,00%" << 2 << 5 << 40 << "";
        QTest::newRow("como o resultado escreve") << "40 %" << 2 << 5 << 40 << "";
        // A bare number is taken as a percentage: 45 becomes 45/100, which is 9/20.
        QTest::newRow("um número é porcentagem") << "45" << 9 << 20 << 45 << "";
        QTest::newRow("45 %") << "45 %" << 9 << 20 << 45 << "";
        // Each refusal says why.
        QTest::newRow("1/1") << "1/1" << 0 << 0 << 0
                             << "\"1/1\" não serve: o numerador precisa ser menor que o denominador";
        QTest::newRow("1/0") << "1/0" << 0 << 0 << 0 << "\"1/0\" não serve: o denominador não pode ser zero";
        QTest::newRow("1/101") << "1/101" << 0 << 0 << 0 << "\"1/101\" não serve: o denominador vai até 100";
        QTest::newRow("100%") << "100%" << 0 << 0 << 0 << "\"100%\" não serve: a porcentagem vai de 1% a 99%";
        const QString inteira = " não serve: a porcentagem precisa ser inteira";
        // 12,5% is accepted by LerFracao but refused here because it is not whole.
        QTest::newRow("12,5%") << "12,5%" << 0 << 0 << 0 << "\"12,5%\"" + inteira;
        // A decimal of more than one digit, not all zeros, once read forever.
        QTest::newRow("12,50%") << "12,50%" << 0 << 0 << 0 << "\"12,50%\"" + inteira;
        QTest::newRow("40,05%") << "40,05%" << 0 << 0 << 0 << "\"40,05%\"" + inteira;
        // A comma with no digits after it still counts as not whole.
        QTest::newRow("40,%") << "40,%" << 0 << 0 << 0 << "\"40,%\"" + inteira;
        QTest::newRow("texto") << "metade" << 0 << 0 << 0 << "\"metade\" não é uma fração" + como;
    }
    // After the fraction and the percentage, the test checks that LerLivramento reads the same
    // text and that its Fracao field equals the whole value from LerFracaoDoPlano, so the two
    // agree on every accepted row.
    void fracao_do_plano() {
        QFETCH(QString, texto);
        QFETCH(int, numerador);
        QFETCH(int, denominador);
        QFETCH(int, porcentagem);
        QFETCH(QString, erro);
        const auto r = LerFracaoDoPlano(texto.toStdString());
        QCOMPARE(Q(r.erro), erro);
        if (!erro.isEmpty()) return;
        QCOMPARE(r.valor.Fracao, (TFracao{numerador, denominador}));
        QCOMPARE(r.valor.Porcentagem, porcentagem);
        const auto l = LerLivramento(texto.toStdString());
        QVERIFY(l);
        QCOMPARE(l.valor.Fracao, r.valor);
    }

    // LerRemidos accepts whole numbers from 0 to 9999 with blanks around them, and refuses a sign
    // or a decimal point. LerRemir takes antes or depois in any case, giving true or false.
    void remidos_e_remir() {
        QCOMPARE(LerRemidos("9999").valor, 9999);
        QCOMPARE(LerRemidos(" 0 ").valor, 0);
        QVERIFY(!LerRemidos("10000"));
        QVERIFY(!LerRemidos("-1"));
        QVERIFY(!LerRemidos("1.5"));
        QCOMPARE(LerRemir("Antes").valor, true);
        QCOMPARE(LerRemir("DEPOIS").valor, false);
        QCOMPARE(Q(LerRemir("após").erro), QString("\"após\" não vale; escreva antes ou depois"));
    }

    // Cells come with the blanks a spreadsheet leaves: spaces, tabs and the
    // no-break space (UTF-8 C2 A0); letters whose bytes look like it stay.
    void aparar_data() {
        // Byte arrays rather than QStrings, so rows that are not valid UTF-8 reach Aparar
        // unchanged.
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("nada a aparar") << QByteArray("8a5m") << QByteArray("8a5m");
        QTest::newRow("vazio") << QByteArray("") << QByteArray("");
        // A cell made only of blanks trims to empty.
        QTest::newRow("so brancos") << QByteArray(" \t\xC2\xA0 ") << QByteArray("");
        QTest::newRow("espacos e tabs") << QByteArray(" \t8a 5m\t ") << QByteArray("8a 5m");
        QTest::newRow("espaco rigido antes") << QByteArray(
                                                    "\xC2\xA0\xC2\xA0"
                                                    "8a")
                                             << QByteArray("8a");
        QTest::newRow("espaco rigido depois") << QByteArray("8a\xC2\xA0") << QByteArray("8a");
        QTest::newRow("misturados") << QByteArray("\t\xC2\xA0 8a\xC2\xA0\t") << QByteArray("8a");
        // A no-break space between content stays; only the two ends are trimmed.
        QTest::newRow("espaco rigido no meio") << QByteArray(
                                                      "8a\xC2\xA0"
                                                      "5m")
                                               << QByteArray(
                                                      "8a\xC2\xA0"
                                                      "5m");
        // A two-byte pair whose second byte matches but whose first does not is kept. Trimming
        // matches the whole pair, not the single byte.
        QTest::newRow("termina em a com crase") << QByteArray("rua \xC3\xA0") << QByteArray("rua \xC3\xA0");
        QTest::newRow("comeca com libra") << QByteArray(
                                                 "\xC2\xA3"
                                                 "5")
                                          << QByteArray(
                                                 "\xC2\xA3"
                                                 "5");
        // A lone A0 byte, or a C2 byte with nothing after it, is not a blank and stays.
        QTest::newRow("byte A0 sozinho no fim") << QByteArray("x\xA0") << QByteArray("x\xA0");
        QTest::newRow("byte C2 sozinho") << QByteArray("\xC2") << QByteArray("\xC2");
    }
    void aparar() {
        QFETCH(QByteArray, texto);
        QFETCH(QByteArray, esperado);
        // The view is built with the array's own size, so it covers exactly the row's bytes.
        const std::string_view t(texto.constData(), static_cast<std::size_t>(texto.size()));
        const std::string_view r = Aparar(t);
        // Compared as bytes, so a wrongly kept or dropped byte shows even when it is not valid
        // UTF-8.
        QCOMPARE(QByteArray(r.data(), static_cast<qsizetype>(r.size())), esperado);
        // What is left is a piece of the cell, not a copy.
        QVERIFY(r.empty() || (r.data() >= t.data() && r.data() + r.size() <= t.data() + t.size()));
        // The readers trim alike: a term padded with no-break spaces reads.
        if (esperado == "8a") QCOMPARE(LerPena(t).valor, (TTempo{8, 0, 0}));
    }

    // NormalizarNome trims blanks, lowercases and drops accents, including those on upper-case
    // letters such as Ç and Ã.
    void nomes_de_colunas() {
        QCOMPARE(Q(NormalizarNome(" Início ")), QString("inicio"));
        QCOMPARE(Q(NormalizarNome("INTERRUPÇÃO")), QString("interrupcao"));
        QCOMPARE(Q(NormalizarNome("Fração")), QString("fracao"));
        QCOMPARE(Q(NormalizarNome("Términó")), QString("termino"));
    }

    // ---- reading a spreadsheet file ----

    void planilha_data() {
        // Each row writes raw bytes to a file, then checks the separator LeitorCsv chose and the
        // header plus every record, with fields joined by '|'.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QChar>("separador");
        QTest::addColumn<QStringList>("registros");                          // fields joined by "|"
        const QByteArray cp1252Nome = "Jo\xe3o \x93Z\xe9\x94 \x80\x8a\x9f";  // "João “Zé” €Šÿ"
        const QString nome = QString::fromUtf8("João “Zé” €ŠŸ");
        // No mark and bytes that are not valid UTF-8: the file is read as windows-1252, ';' is
        // chosen, and the CRLF endings do not stay in the fields.
        QTest::newRow("windows-1252, ponto e vírgula, CRLF")
            << QByteArray(
                   "nome;pena;in\xed"
                   "cio\r\n" +
                   cp1252Nome + ";1a;01/01/2001\r\n")
            << QChar(';') << QStringList{"nome|pena|início", nome + "|1a|01/01/2001"};
        // The byte-order mark is dropped before the header, and ',' is chosen as the separator.
        QTest::newRow("utf-8 com BOM, vírgula, LF")
            << QByteArray(
                   "\xEF\xBB\xBFnome,pena,in\xC3\xAD"
                   "cio\n" +
                   nome.toUtf8() + ",1a,01/01/2001\n")
            << QChar(',') << QStringList{"nome|pena|início", nome + "|1a|01/01/2001"};
        // A last line with no line ending is still returned as a record.
        QTest::newRow("utf-8 sem BOM, sem fim de linha no fim")
            << QByteArray("pena;inicio\n1a;01/01/2001") << QChar(';') << QStringList{"pena|inicio", "1a|01/01/2001"};
        // Inside quotes, the separator is part of the field, a doubled quote becomes one quote,
        // and a CRLF stays in the field as is.
        QTest::newRow("aspas com separador, aspas dobradas e quebra de linha")
            << QByteArray("nome;obs\r\n\"a;b\";\"diz \"\"oi\"\"\r\nsegunda linha\"\r\nc;d\r\n") << QChar(';')
            << QStringList{"nome|obs", "a;b|diz \"oi\"\r\nsegunda linha", "c|d"};
        // Only separators outside quotes in the header decide: the quoted comma does not make ','
        // win.
        QTest::newRow("vírgula entre aspas no cabeçalho não decide")
            << QByteArray("\"a,b\";c\r\n1;2\r\n") << QChar(';') << QStringList{"a,b|c", "1|2"};
        // In their places, with no fields: the output lines up with the sheet.
        QTest::newRow("linhas em branco e só de separadores voltam sem campos")
            << QByteArray("a;b\r\n\r\n;\r\n1;2\r\n") << QChar(';') << QStringList{"a|b", "", "", "1|2"};
        // A short record returns just the cells it has, without padding to the header's width.
        QTest::newRow("menos células que o cabeçalho")
            << QByteArray("a;b;c\n1\n") << QChar(';') << QStringList{"a|b|c", "1"};
        // Without a mark, one invalid byte makes the whole file read as windows-1252, so even the
        // valid two-byte pair before it becomes two characters.
        QTest::newRow("utf-8 quebrado vira windows-1252")
            << QByteArray("a\n\xC3\xA9\xE9\n") << QChar(';') << QStringList{"a", QString::fromUtf8("Ã©é")};
        // The mark says UTF-8: its accents stay, the stray code-page byte is
        // read as such, and the mark never sticks to the first column's name.
        QTest::newRow("utf-8 com BOM e um byte windows-1252")
            << QByteArray(
                   "\xEF\xBB\xBFpena;in\xC3\xAD"
                   "cio;obs\n1a;01/01/2001;caf\xe9 e p\xC3\xA3o\n")
            << QChar(';')
            << QStringList{QString::fromUtf8("pena|início|obs"), QString::fromUtf8("1a|01/01/2001|café e pão")};
    }
    // The file lives in a QTemporaryDir that deletes it when pasta goes out of scope, after the
    // reader declared later is destroyed.
    void planilha() {
        QFETCH(QByteArray, bytes);
        QFETCH(QChar, separador);
        QFETCH(QStringList, registros);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("p.csv");
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        LeitorCsv leitor;
        std::string erro;
        // Abrir reads the header, so it must succeed before Separador and Cabecalho are used.
        QVERIFY(leitor.Abrir(caminho.toStdString(), erro));
        QCOMPARE(QChar(leitor.Separador()), separador);
        QStringList lidos;
        auto juntar = [](const std::vector<std::string>& campos) {
            QStringList l;
            for (const std::string& c : campos) l << Q(c);
            return l.join('|');
        };
        lidos << juntar(leitor.Cabecalho());
        std::vector<std::string> campos;
        long numero = 0;
        bool aspas = false;
        // Proximo fills the fields, the row number and whether a quote was left open, and returns
        // false at the end. No row here leaves a quote open.
        while (leitor.Proximo(campos, numero, aspas)) {
            QVERIFY(!aspas);
            lidos << juntar(campos);
        }
        QCOMPARE(lidos, registros);
    }

    // Two separate readers, one for each failure: a missing file gives a message starting with
    // "não foi possível abrir", and an empty file a message about the missing header.
    void planilha_vazia_ou_ilegivel() {
        QTemporaryDir pasta;
        LeitorCsv a;
        std::string erro;
        QVERIFY(!a.Abrir(pasta.filePath("nao-existe.csv").toStdString(), erro));
        QVERIFY(Q(erro).startsWith("não foi possível abrir"));
        QFile f(pasta.filePath("vazio.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        LeitorCsv b;
        QVERIFY(!b.Abrir(f.fileName().toStdString(), erro));
        QVERIFY(Q(erro).endsWith("está vazio: falta o cabeçalho"));
    }

    // The file holds a header, a quoted field spanning two lines, a blank line, a plain row and a
    // quote that never closes.
    void numeros_das_linhas_e_aspas_abertas() {
        QTemporaryDir pasta;
        QFile f(pasta.filePath("p.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a;b\r\n\"1\r\n2\";x\r\n\r\n3;y\r\n\"aberta;z\r\n");
        f.close();
        LeitorCsv leitor;
        std::string erro;
        QVERIFY(leitor.Abrir(f.fileName().toStdString(), erro));
        std::vector<std::string> campos;
        long numero = 0;
        bool aspas = false;
        QVERIFY(leitor.Proximo(campos, numero, aspas));
        // The quoted field spans two lines of the file but is one row, so the blank line after it
        // is row 3.
        QCOMPARE(numero, 2L);  // spreadsheet rows, not lines of the file
        QVERIFY(leitor.Proximo(campos, numero, aspas));
        QCOMPARE(numero, 3L);
        // The blank line is returned as a row with no fields, keeping the numbering in step with
        // the sheet.
        QVERIFY(campos.empty());
        QVERIFY(leitor.Proximo(campos, numero, aspas));
        QCOMPARE(numero, 4L);
        QCOMPARE(Q(campos[1]), QString("y"));
        // The open quote runs to the end of the file. The row is still returned, with aspas set,
        // and the next call returns false.
        QVERIFY(leitor.Proximo(campos, numero, aspas));
        QVERIFY(aspas);
        QVERIFY(!leitor.Proximo(campos, numero, aspas));
    }

    // ---- writing ----

    void escrita_data() {
        // Table for EscritorCsv: CampoDeFora for text from outside, CampoNosso for text the
        // program made. The expected column is the first field alone, before the ";x\r\n" the test
        // appends.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("deFora");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("simples") << "José" << true << "José";
        // A separator, a quote or a line break puts the field in quotes, with inner quotes
        // doubled.
        QTest::newRow("separador") << "a;b" << true << "\"a;b\"";
        QTest::newRow("aspas") << "diz \"oi\"" << true << "\"diz \"\"oi\"\"\"";
        QTest::newRow("quebra") << "a\nb" << true << "\"a\nb\"";
        // A spreadsheet's import dialog splits on "," and tab as well as on
        // ";": ours, bare, would shift the columns.
        QTest::newRow("vírgula, que não é o separador") << "1 a, 2 m" << false << "\"1 a, 2 m\"";
        QTest::newRow("tab no meio") << "a\tb" << false << "\"a\tb\"";
        // A field from outside that starts with =, +, -, @ or a tab gets an apostrophe and is
        // quoted, and its inner quotes are doubled as usual.
        QTest::newRow("fórmula =") << "=HYPERLINK(\"x\")" << true << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("fórmula +") << "+1" << true << "\"'+1\"";
        QTest::newRow("fórmula -") << "-1" << true << "\"'-1\"";
        QTest::newRow("fórmula @") << "@SUM(A1)" << true << "\"'@SUM(A1)\"";
        QTest::newRow("tab") << "\t=1" << true << "\"'\t=1\"";
        // A sign in the middle of a field leaves it untouched.
        QTest::newRow("sinal no meio") << "a=b" << true << "a=b";
        // CampoNosso does not prefix a leading '-'.
        QTest::newRow("nosso não muda") << "-" << false << "-";
    }
    void escrita() {
        QFETCH(QString, texto);
        QFETCH(bool, deFora);
        QFETCH(QString, escrito);
        std::string saida;
        // The writer hands its output to the lambda. FimDoRegistro ends the record with CRLF, and
        // Descarregar is called before saida is compared.
        EscritorCsv e(';', [&](std::string_view b) { saida += b; });
        if (deFora)
            e.CampoDeFora(texto.toStdString());
        else
            e.CampoNosso(texto.toStdString());
        // A second field shows the ';' written between fields.
        e.CampoNosso("x");
        e.FimDoRegistro();
        e.Descarregar();
        QCOMPARE(Q(saida), escrito + ";x\r\n");
    }

    void json() {
        std::string s;
        AcrescentarJson(s, "a\"b\\c\nd\x01é");
        QCOMPARE(Q(s), QString("\"a\\\"b\\\\c\\nd\\u0001é\""));
    }

    // ---- the panels' texts, made fast for the batch, as they always were ----

    void textos_de_data_de_todos_os_dias() {
        using namespace std::chrono;
        // Walks every day from 1/1/1 to 31/12/9999, over 3.6 million of them, comparing TextoData
        // with snprintf's zero-padded form. QFAIL names the first mismatch instead of running a
        // QCOMPARE per day.
        for (sys_days d = sys_days{year{1} / 1 / 1}; d <= sys_days{year{9999} / 12 / 31}; d += days{1}) {
            const year_month_day ymd{d};
            char esperado[32];
            std::snprintf(esperado, sizeof esperado, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                          static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
            if (TextoData(ymd, '/') != esperado) QFAIL(esperado);
        }
        // Outside that range: for year -5 with '-', the sign takes one of the four places, as with
        // %04d, giving "02-01--005".
        QCOMPARE(Q(TextoData(year_month_day{year{-5}, month{1}, day{2}}, '-')), QString("02-01--005"));
    }

    void textos_de_tempo() {
        auto geral = [](const TTempo& t) {
            std::string s;
            auto parte = [&s](std::int32_t v, const char* u) {
                if (v <= 0) return;
                if (!s.empty()) s += ", ";
                s += std::to_string(v) + u;
            };
            parte(t.Anos, " a");
            parte(t.Meses, " m");
            parte(t.Dias, " d");
            return s;
        };
        // 12 years times 102 months times 102 days gives 124,848 cases. They cover each change in
        // digit count, -1 and zero, and the int32 extremes.
        for (std::int32_t a : {0, 1, 9, 10, 99, 100, 999, 1000, 98901, INT32_MAX, -1, INT32_MIN})
            for (std::int32_t m = -1; m <= 100; ++m)
                for (std::int32_t d = -1; d <= 100; ++d) {
                    const TTempo t{a, m, d};
                    if (FormatarTempo(t) != geral(t)) QFAIL(geral(t).c_str());
                }
        QCOMPARE(Q(FormatarTempo({1, 4, 28})), QString("1 a, 4 m, 28 d"));
        // The largest values are written in full, with no part cut short.
        QCOMPARE(Q(FormatarTempo({INT32_MAX, INT32_MAX, INT32_MAX})),
                 QString("2147483647 a, 2147483647 m, 2147483647 d"));
    }

    // ---- PDF file names ----

    void nome_do_pdf_data() {
        // NomeDoPdf(7, name) gives "linha-" plus the number padded to five digits, then the name.
        // Dots, slashes and control characters become single dashes, leading dots and slashes are
        // dropped, and accents stay.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("processo") << "0001234-56.2020.8.26.0050"
                                  << "linha-00007-0001234-56-2020-8-26-0050.pdf";
        QTest::newRow("nome com acentos") << "José da Conceição"
                                          << "linha-00007-José-da-Conceição.pdf";
        QTest::newRow("caminho") << "../../etc/passwd"
                                 << "linha-00007-etc-passwd.pdf";
        QTest::newRow("barra invertida") << "a\\b/c"
                                         << "linha-00007-a-b-c.pdf";
        QTest::newRow("controle") << "a\nb\x01"
                                     "c"
                                  << "linha-00007-a-b-c.pdf";
        // When nothing of the name is left, the file is just the prefix and number.
        QTest::newRow("só pontos") << ".."
                                   << "linha-00007.pdf";
        QTest::newRow("vazio") << ""
                               << "linha-00007.pdf";
        // A 200-character name is cut to 60 characters.
        QTest::newRow("longo") << QString(200, 'x') << "linha-00007-" + QString(60, 'x') + ".pdf";
    }
    void nome_do_pdf() {
        QFETCH(QString, nome);
        QFETCH(QString, arquivo);
        QCOMPARE(Q(NomeDoPdf(7, nome.toStdString())), arquivo);
    }

    // FolhaPeloNome ignores case, accents and blanks, so "Ofício 2" reads like "oficio2". A name
    // it does not know returns -1.
    void folhas() {
        QCOMPARE(FolhaPeloNome("A4"), 0);
        QCOMPARE(FolhaPeloNome("oficio1"), 1);
        QCOMPARE(FolhaPeloNome("Ofício 2"), 2);
        QCOMPARE(FolhaPeloNome("oficio9"), 3);
        QCOMPARE(FolhaPeloNome("carta"), 4);
        QCOMPARE(FolhaPeloNome("A5"), -1);
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The .moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TesteEntrada)
#include "tst_entrada.moc"
