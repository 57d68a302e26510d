// The bash completion as the package installs it: run in a real bash with
// bash-completion loaded, what it offers after each word, and that it offers
// every option the program's own usage lists; the completion and the manual
// page against each command's table of options.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "cli/Comandos.h"

namespace {

// Path of bash-completion's main script. Completar sources it before the package's own completion
// script, and initTestCase stops the whole test when it is absent, so that no row fails for a
// missing package.
const QString kBashCompletion = "/usr/share/bash-completion/bash_completion";

// What the completion offers for the command line typed so far; the last
// word is the one being completed.
QStringList Completar(const QStringList& palavras) {
    // Each word goes into the COMP_WORDS array single-quoted, and a quote inside a word becomes
    // '\'' (close, escaped quote, reopen). A word with spaces or quotes therefore stays one
    // element: it's becomes 'it'\''s'.
    QString linha;
    for (const QString& p : palavras) linha += " '" + QString(p).replace("'", "'\\''") + "'";
    // The script sets the variables bash sets before calling a completion function: COMP_CWORD as
    // the last word's index, COMP_LINE as the words joined by spaces, COMP_POINT at its end. It
    // then calls _cronoprazometrizador and prints COMPREPLY one entry per line. PASTA_PACOTE is a
    // string literal joined to its neighbours at compile time.
    const QString script = "source " + kBashCompletion + "\nsource " PASTA_PACOTE
                           "/cronoprazometrizador.bash-completion\n"
                           "COMP_WORDS=(" +
                           linha +
                           ")\n"
                           "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                           "COMP_LINE=\"${COMP_WORDS[*]}\"\nCOMP_POINT=${#COMP_LINE}\n"
                           "_cronoprazometrizador\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
    // --norc and --noprofile keep the user's startup files from defining or changing anything the
    // completion sees.
    QProcess bash;
    bash.start("bash", {"--norc", "--noprofile", "-c", script});
    // On a timeout of 30 s or a nonzero exit, the result is a one-element list carrying bash's
    // error output. The QCOMPARE in oferece then prints the reason instead of an empty mismatch.
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) return {"(bash falhou) " + bash.readAllStandardError()};
    // With an empty COMPREPLY, printf still prints its format once, giving a lone newline.
    // SkipEmptyParts turns that into an empty list, which the "valor livre" row expects.
    QStringList r = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Sorted so that the order in which the script fills COMPREPLY never matters; every expected
    // list is written in alphabetical order.
    r.sort();
    return r;
}

// The options a section of the usage names, from "calcular:" to the next
// blank line.
QSet<QString> OpcoesDoUso(const QString& uso, const QString& secao) {
    // The section is found at a line's start, with the command's name followed by a space, colon
    // or parenthesis. That matches both "calcular:" and "condenacoes (várias condenações". Its end
    // is the first blank line after it.
    const qsizetype inicio = uso.indexOf(QRegularExpression("^" + secao + "[ :(]", QRegularExpression::MultilineOption));
    const qsizetype fim = uso.indexOf("\n\n", inicio);
    QSet<QString> opcoes;
    // A command missing from the usage gives an empty set. The caller's check for at least four
    // options then fails.
    if (inicio < 0) return opcoes;
    // Options are taken as "--" followed by lowercase letters and hyphens, anywhere in the
    // section's text.
    for (const auto& m : QRegularExpression("(--[a-z-]+)").globalMatch(uso.mid(inicio, fim - inicio)))
        opcoes << m.captured(1);
    return opcoes;
}

}  // namespace

// Reads the whole file as UTF-8, or gives an empty string when it cannot be opened. The searches
// made on it then fail their QVERIFY instead of reading a missing file.
QString Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The table's options, "--nome", those that may be repeated only when
// repetiveis; without the operand and --help.
QSet<QString> OpcoesDaTabela(const crono::cli::TComando& c, bool repetiveis = false) {
    QSet<QString> opcoes;
    for (const crono::cli::TOpcao& o : c.Opcoes)
        if (*o.Nome && QString(o.Nome) != "help" && (!repetiveis || o.Repetivel)) opcoes << "--" + QString(o.Nome);
    return opcoes;
}

// Every "--word" in the text whose first character is a letter. A bare "--" or the escaped "\-"
// form of a manual page is never taken as an option.
QSet<QString> Opcoes(const QString& texto) {
    QSet<QString> opcoes;
    for (const auto& m : QRegularExpression("(--[a-z][a-z-]*)").globalMatch(texto)) opcoes << m.captured(1);
    return opcoes;
}

// The usage of a few small tables.
QString UsoDoCaso(int caso) {
    using crono::cli::TOpcao;
    // Each inner vector is one case, indexed by the uso_das_opcoes rows. An entry is name, value
    // and help: an empty name is an operand, and a null help shares the next entry's line. The
    // vector is static, so it is built only once.
    static const std::vector<std::vector<TOpcao>> tabelas = {
        {{"inicio", "DATA", "início"}},
        {{"formato", "texto|csv|json", "formato"}},
        {{"desconto", "mais-alta|proporcional", "de que\ncondenação"}},
        {{"pdf", "ARQUIVO", nullptr}, {"folha", "F", "a página"}},
        {{"", "PENA", "a pena"}, {"help", nullptr, "este uso"}},
    };
    // The row's case must be 0 to 4; any other index is outside the vector.
    return QString::fromStdString(crono::cli::UsoDasOpcoes(tabelas[static_cast<std::size_t>(caso)]));
}

// Indexed by the int of the data rows. The loop in completar_segue_a_tabela_data counts on exactly
// these three entries.
const crono::cli::TComando* const kComandos[] = {&crono::cli::kCalcular, &crono::cli::kCondenacoes, &crono::cli::kLote};

class TesteCompletar : public QObject {
    Q_OBJECT

private slots:
    // Without bash-completion the package's script cannot be exercised as installed, so the whole
    // test stops here with one message.
    void initTestCase() { QVERIFY2(QFile::exists(kBashCompletion), "falta o pacote bash-completion"); }

    // Each row holds the words typed so far, where the last word is the one being completed, and
    // the sorted list the completion must offer.
    void oferece_data() {
        QTest::addColumn<QStringList>("palavras");
        QTest::addColumn<QStringList>("esperado");
        const QString p = "cronoprazometrizador";
        QTest::newRow("comandos") << QStringList{p, ""}
                                  << QStringList{"--help", "--version", "calcular", "condenacoes", "lote"};
        QTest::newRow("comando começado") << QStringList{p, "co"} << QStringList{"condenacoes"};
        QTest::newRow("opções de calcular") << QStringList{p, "calcular", "8a", "--inicio", "01/01/2001", "--f"}
                                            << QStringList{"--folha", "--formato", "--fracao"};
        // --formato was already given and cannot be repeated, so of "--fo" only --folha is left.
        QTest::newRow("dada uma vez não volta") << QStringList{p, "calcular", "--formato", "csv", "--fo"}
                                                << QStringList{"--folha"};
        // --pena is repeatable and comes back after being given; --inicio was given once and is
        // not offered again.
        QTest::newRow("--pena volta, --inicio não")
            << QStringList{p, "condenacoes", "--pena", "8a:1/6", "--inicio", "01/01/2020", "--pe"}
            << QStringList{"--pena"};
        QTest::newRow("os períodos voltam")
            << QStringList{p, "condenacoes", "--detracao-periodo", "01/01/2020..02/01/2020", "--detracao", "1",
                           "--detracao"}
            << QStringList{"--detracao-periodo"};
        QTest::newRow("formatos de calcular") << QStringList{p, "calcular", "--formato", ""}
                                              << QStringList{"csv", "json", "texto"};
        QTest::newRow("formatos de condenacoes") << QStringList{p, "condenacoes", "--formato", "j"}
                                                 << QStringList{"json"};
        // The lote command offers xlsx among its formats, which the other two commands do not.
        QTest::newRow("formatos do lote") << QStringList{p, "lote", "--formato", ""} << QStringList{"csv", "json", "xlsx"};
        QTest::newRow("folhas") << QStringList{p, "condenacoes", "--folha", "o"}
                                << QStringList{"oficio1", "oficio2", "oficio9"};
        QTest::newRow("desconto") << QStringList{p, "condenacoes", "--desconto", ""}
                                  << QStringList{"mais-alta", "proporcional"};
        QTest::newRow("remir") << QStringList{p, "calcular", "--remir", "d"} << QStringList{"depois"};
        QTest::newRow("regime") << QStringList{p, "condenacoes", "--regime", "s"} << QStringList{"semiaberto"};
        QTest::newRow("limite") << QStringList{p, "condenacoes", "--limite", ""}
                                << QStringList{"30", "40", "nenhum"};
        QTest::newRow("as faltas voltam, o limite não")
            << QStringList{p, "condenacoes", "--falta", "01/03/2021", "--limite", "30", "--l"}
            << QStringList{"--leitura"};
        QTest::newRow("--falta volta") << QStringList{p, "condenacoes", "--falta", "01/03/2021", "--fa"}
                                       << QStringList{"--falta"};
        // With "--formato=c" in a single word, the value after the equals sign is what is
        // completed.
        QTest::newRow("com igual") << QStringList{p, "calcular", "--formato=c"} << QStringList{"csv"};
        // A value written freely, such as a sentence, gets no suggestion at all.
        QTest::newRow("valor livre") << QStringList{p, "condenacoes", "--pena", ""} << QStringList{};
        QTest::newRow("caso") << QStringList{p, "condenacoes", "--ca"} << QStringList{"--caso"};
        QTest::newRow("salvar caso") << QStringList{p, "condenacoes", "--pena", "8a:1/6", "--sa"}
                                     << QStringList{"--salvar-caso"};
        QTest::newRow("ajuda do comando") << QStringList{p, "lote", "--h"} << QStringList{"--help"};
        // After the global usage nothing more may follow, so nothing is offered.
        QTest::newRow("depois do uso, nada") << QStringList{p, "--help", ""} << QStringList{};
    }
    void oferece() {
        QFETCH(QStringList, palavras);
        QFETCH(QStringList, esperado);
        // Completar already sorts its result, so both lists are compared as sorted lists.
        QCOMPARE(Completar(palavras), esperado);
    }

    // The completion and the usage list the same options, so that neither
    // falls behind the other.
    void todas_as_opcoes_do_uso_data() {
        QTest::addColumn<QString>("comando");
        // When true the two sets must be equal. When false, only the usage's options need to be
        // among the completion's.
        QTest::addColumn<bool>("iguais");  // or the usage's a part of the completion's
        QTest::newRow("calcular") << "calcular" << true;
        QTest::newRow("condenacoes") << "condenacoes" << true;
        QTest::newRow("lote") << "lote" << true;
    }
    void todas_as_opcoes_do_uso() {
        QFETCH(QString, comando);
        QFETCH(bool, iguais);
        QProcess programa;
        // PROGRAMA is the path of the built program. Its global --help lists a section for each
        // command.
        programa.start(PROGRAMA, {"--help"});
        QVERIFY(programa.waitForFinished(30000));
        const QSet<QString> uso = OpcoesDoUso(QString::fromUtf8(programa.readAllStandardOutput()), comando);
        // At least four options ensure the section was found and read before the two sets are
        // compared.
        QVERIFY(uso.size() >= 4);
        // Completing a bare "--" after the command makes the script list every option it knows for
        // that command.
        const QStringList lista = Completar({"cronoprazometrizador", comando, "--"});
        const QSet<QString> completadas(lista.begin(), lista.end());
        if (iguais)
            QCOMPARE(completadas, uso);
        else
            QVERIFY2(QSet<QString>(uso).subtract(completadas).isEmpty(),
                     qPrintable(QStringList(uso.values()).join(' ')));
    }

    // The usage written from a table: the help from the 29th column, on the
    // label's line when the label leaves it free, a second option said with
    // the one after it.
    void uso_das_opcoes_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("esperado");
        // Twenty-eight spaces: the help starts in column 29, and each continuation line of a help
        // text is indented by this much.
        const QString col(28, QChar(0x20));
        // The label "  --inicio DATA" is 15 characters long, so it is padded with 13 spaces to
        // reach 28.
        QTest::newRow("curta") << 0 << "  --inicio DATA             início\n";
        // The label "  --formato texto|csv|json" is 26 characters, plus the two-space gap, which
        // makes exactly 28. It still shares the line with its help.
        QTest::newRow("no limite") << 1 << "  --formato texto|csv|json  formato\n";
        // The label "  --desconto mais-alta|proporcional" is 35 characters and passes 28. The help
        // therefore goes below it, one indented line for each line of the help text.
        QTest::newRow("longa, linhas de ajuda")
            << 2 << "  --desconto mais-alta|proporcional\n" + col + "de que\n" + col + "condenação\n";
        // --pdf has no help of its own, so it is joined to --folha with ", " and shares --folha's
        // help.
        QTest::newRow("duas numa linha") << 3 << "  --pdf ARQUIVO, --folha F  a página\n";
        // The operand shows only its value name, without "--". The help entry is written with its
        // short form "-h" as well.
        QTest::newRow("operando e ajuda") << 4 << "  PENA                      a pena\n  --help, -h                este uso\n";
    }
    void uso_das_opcoes() {
        QFETCH(int, caso);
        QFETCH(QString, esperado);
        QCOMPARE(UsoDoCaso(caso), esperado);
    }

    // The completion's lists of each command against its table: the options
    // offered, those offered again, and each option's value not completed
    // as if it were another option.
    void completar_segue_a_tabela_data() {
        QTest::addColumn<int>("comando");
        // Each row is named after the command's own name.
        for (int i = 0; i < 3; ++i) QTest::newRow(kComandos[i]->Nome) << i;
    }
    void completar_segue_a_tabela() {
        QFETCH(int, comando);
        const crono::cli::TComando& c = *kComandos[comando];
        const QString bash = Ler(PASTA_PACOTE "/cronoprazometrizador.bash-completion");
        // The command's arm in the script's case statement: from a line holding "name)" to the
        // first ";;" after it, matched lazily and across lines.
        const QRegularExpressionMatch braco = QRegularExpression("\\n\\s+" + QString(c.Nome) + "\\)\\n(.*?);;",
                                                                 QRegularExpression::DotMatchesEverythingOption)
                                                  .match(bash);
        QVERIFY2(braco.hasMatch(), c.Nome);
        const QRegularExpressionMatch opcoes = QRegularExpression("opcoes='([^']*)'").match(braco.captured(1));
        QVERIFY(opcoes.hasMatch());
        // The arm's opcoes list must be the table's options plus --help, no more and no less.
        QCOMPARE(Opcoes(opcoes.captured(1)), OpcoesDaTabela(c) << "--help");
        const QRegularExpressionMatch repetiveis = QRegularExpression("repetiveis='([^']*)'").match(braco.captured(1));
        // An arm without a repetiveis list counts as having none. Either way it must match the
        // table's repeatable options.
        QCOMPARE(repetiveis.hasMatch() ? Opcoes(repetiveis.captured(1)) : QSet<QString>{}, OpcoesDaTabela(c, true));
        // Before "$split && return": the options whose value is completed
        // (or left alone) by the word before it.
        const QSet<QString> comValor = Opcoes(bash.left(bash.indexOf("$split && return")).section("case $prev in", 1));
        // An option of the table with no such branch would have its value completed as if it were
        // another option; any such option is listed in the failure.
        const QSet<QString> semRamo = OpcoesDaTabela(c).subtract(comValor);
        QVERIFY2(semRamo.isEmpty(), qPrintable(QStringList(semRamo.values()).join(' ')));
    }

    // Each command's section of the manual page lists its table's options
    // and operand, no more.
    void manual_segue_a_tabela_data() { completar_segue_a_tabela_data(); }
    void manual_segue_a_tabela() {
        QFETCH(int, comando);
        const crono::cli::TComando& c = *kComandos[comando];
        const QString manual = Ler(PASTA_PACOTE "/cronoprazometrizador.1");
        // Each command's options sit under a title with its name in capitals. The "\n" after it
        // keeps a longer title from matching.
        const QString titulo = ".SH OPÇÕES DE " + QString(c.Nome).toUpper() + "\n";
        const qsizetype inicio = manual.indexOf(titulo);
        QVERIFY2(inicio >= 0, qPrintable(titulo));
        // The section runs up to the next ".SH" heading, or to the end of the page.
        const QString secao = manual.mid(inicio + titulo.size()).section("\n.SH ", 0, 0);
        QSet<QString> opcoes, operandos;
        const QStringList linhas = secao.split('\n');
        // A ".TP" line introduces a term on the line after it, so the loop stops one line before
        // the end to keep that next line in range.
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
            if (linhas[i] != ".TP") continue;
            // The manual writes hyphens as "\-"; they are unescaped so that Opcoes can find the
            // option names.
            const QString termo = QString(linhas[i + 1]).replace("\\-", "-");
            opcoes += Opcoes(termo);
            // A term in italics is the operand. Its name is compared with the Valor of the table's
            // entries that have no name.
            if (termo.startsWith(".I ")) operandos << termo.mid(3);
        }
        QCOMPARE(opcoes, OpcoesDaTabela(c));
        QSet<QString> operando;
        for (const crono::cli::TOpcao& o : c.Opcoes)
            if (!*o.Nome) operando << o.Valor;
        QCOMPARE(operandos, operando);
    }
};

// The test runs without a display, as the completion and the manual need none.
QTEST_GUILESS_MAIN(TesteCompletar)
#include "tst_completar.moc"
