// The readers of a plan's fields, as typed in its table, in a spreadsheet or
// on the command line: progression and parole fractions, days of detração,
// periods between two dates, and the words and quantities of the execution
// over time.
#include <QTest>

#include <numeric>

#include "comum/tempo_qt.h"
#include "core/entrada.h"

using namespace crono;
using namespace std::chrono;

namespace {

// Turns the readers' `std::string` results into `QString`, decoding them as UTF-8, so they can be
// compared with the expected accented messages.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The hint appended to every "not a fraction" message. Messages are compared exactly, so the
// wording must match the reader's word for word.
const QString kComo =
    "; escreva N/D com N menor que D e D até 100 (por exemplo 2/5) ou uma porcentagem inteira de 1% a 99% (por "
    "exemplo 40%)";
// The message for a text shaped like a fraction or a percentage that is still refused: the quoted
// text followed by the reason.
QString NaoServe(const char* t, const char* motivo) {
    return "\"" + QString::fromUtf8(t) + "\" não serve: " + QString::fromUtf8(motivo);
}
// The message for a text that has no fraction shape at all; it ends with the hint from `kComo`.
QString NaoEFracao(const char* t) {
    return "\"" + QString::fromUtf8(t) + "\" não é uma fração" + kComo;
}

}  // namespace

class TesteEntradaDoPlano : public QObject {
    Q_OBJECT

private slots:
    void fracao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TFracao>("fracao");
        QTest::addColumn<QString>("mostrada");  // as every page writes it back; the error when refused
        // Percentages are reduced, so 40% becomes 2/5, and they are written back with a space
        // before the sign.
        QTest::newRow("40%") << "40%" << TFracao{2, 5} << "40 %";
        QTest::newRow("40 %") << "40 %" << TFracao{2, 5} << "40 %";
        // A decimal part made only of zeros, with a comma or a point, still counts as a whole
        // percentage.
        QTest::newRow("40,00% de uma planilha") << "40,00%" << TFracao{2, 5} << "40 %";
        QTest::newRow("40.00 %") << "40.00 %" << TFracao{2, 5} << "40 %";
        QTest::newRow("55%") << "55%" << TFracao{11, 20} << "55 %";
        QTest::newRow("1%") << "1%" << TFracao{1, 100} << "1 %";
        QTest::newRow("99%") << "99%" << TFracao{99, 100} << "99 %";
        QTest::newRow("16% com espacos em volta") << "  16% " << TFracao{4, 25} << "16 %";
        QTest::newRow("2/5") << "2/5" << TFracao{2, 5} << "2/5";
        QTest::newRow("1/6") << "1/6" << TFracao{1, 6} << "1/6";
        QTest::newRow("99/100") << "99/100" << TFracao{99, 100} << "99/100";
        // An N/D form is kept exactly as typed: 2/4 is not reduced.
        QTest::newRow("2/4 fica como escrita") << "2/4" << TFracao{2, 4} << "2/4";
        // Leading zeros are read, but not written back.
        QTest::newRow("zeros a esquerda") << "01/06" << TFracao{1, 6} << "1/6";

        // A whole number is a percentage, as it is in the window's list.
        QTest::newRow("45 sem o sinal") << "45" << TFracao{9, 20} << "45 %";
        QTest::newRow("45%") << "45%" << TFracao{9, 20} << "45 %";
        QTest::newRow("45 %") << "45 %" << TFracao{9, 20} << "45 %";
        QTest::newRow("40,00 sem o sinal") << "40,00" << TFracao{2, 5} << "40 %";

        // Each refusal says what is wrong with the fraction.
        QTest::newRow("0/5") << "0/5" << TFracao{} << NaoServe("0/5", "o numerador não pode ser zero");
        QTest::newRow("5/5") << "5/5" << TFracao{}
                             << NaoServe("5/5", "o numerador precisa ser menor que o denominador");
        QTest::newRow("6/5") << "6/5" << TFracao{}
                             << NaoServe("6/5", "o numerador precisa ser menor que o denominador");
        QTest::newRow("1/101") << "1/101" << TFracao{} << NaoServe("1/101", "o denominador vai até 100");
        QTest::newRow("1/0") << "1/0" << TFracao{} << NaoServe("1/0", "o denominador não pode ser zero");
        QTest::newRow("0/0") << "0/0" << TFracao{} << NaoServe("0/0", "o denominador não pode ser zero");
        QTest::newRow("12,5%") << "12,5%" << TFracao{} << NaoServe("12,5%", "a porcentagem precisa ser inteira");
        // A non-zero digit followed by more digits once hung the reader.
        QTest::newRow("12,50%") << "12,50%" << TFracao{} << NaoServe("12,50%", "a porcentagem precisa ser inteira");
        QTest::newRow("40,05%") << "40,05%" << TFracao{} << NaoServe("40,05%", "a porcentagem precisa ser inteira");
        QTest::newRow("40,%") << "40,%" << TFracao{} << NaoServe("40,%", "a porcentagem precisa ser inteira");
        QTest::newRow("0%") << "0%" << TFracao{} << NaoServe("0%", "a porcentagem não pode ser zero");
        // A proportion written as a decimal: the percentage it stands for.
        auto porCento = [](const char* t, const char* p) {
            return NaoServe(t, "a porcentagem é um número inteiro de 1 a 99; escreva ") + p + " (por cento)";
        };
        // A decimal below 1 with no sign is taken as a proportion, and the message suggests the
        // whole percentage it equals: 0,4 gives 40 and 0,05 gives 5.
        QTest::newRow("0,4") << "0,4" << TFracao{} << porCento("0,4", "40");
        QTest::newRow("0.25") << "0.25" << TFracao{} << porCento("0.25", "25");
        QTest::newRow("0,400") << "0,400" << TFracao{} << porCento("0,400", "40");
        QTest::newRow("0,05") << "0,05" << TFracao{} << porCento("0,05", "5");
        // Not a whole percentage, or a percentage already: as before.
        QTest::newRow("0,125") << "0,125" << TFracao{} << NaoServe("0,125", "a porcentagem precisa ser inteira");
        QTest::newRow("0,4%") << "0,4%" << TFracao{} << NaoServe("0,4%", "a porcentagem precisa ser inteira");
        QTest::newRow("0,0") << "0,0" << TFracao{} << NaoServe("0,0", "a porcentagem não pode ser zero");
        QTest::newRow("0") << "0" << TFracao{} << NaoServe("0", "a porcentagem não pode ser zero");
        // Without the sign, 100 is still a percentage and is refused as out of range; it is not
        // read as 100/100.
        QTest::newRow("100%") << "100%" << TFracao{} << NaoServe("100%", "a porcentagem vai de 1% a 99%");
        QTest::newRow("100") << "100" << TFracao{} << NaoServe("100", "a porcentagem vai de 1% a 99%");
        QTest::newRow("letras") << "dois quintos" << TFracao{} << NaoEFracao("dois quintos");
        QTest::newRow("vazio") << "" << TFracao{} << NaoEFracao("");
        QTest::newRow("negativa") << "-1/5" << TFracao{} << NaoEFracao("-1/5");
        // Spaces around the slash are refused, while spaces before the percent sign (row 332) are
        // allowed.
        QTest::newRow("brancos no meio") << "2 / 5" << TFracao{} << NaoEFracao("2 / 5");
        QTest::newRow("duas barras") << "1/6/7" << TFracao{} << NaoEFracao("1/6/7");
        QTest::newRow("so o sinal") << "%" << TFracao{} << NaoEFracao("%");
        QTest::newRow("por cento por extenso") << "40 por cento" << TFracao{} << NaoEFracao("40 por cento");
    }
    // A default `TFracao` marks a row that must be refused. Then `r` tests false and `erro` holds
    // the message. On success `erro` is empty, and `TextoFracaoEscolhida` writes the value back as
    // the column expects.
    void fracao() {
        QFETCH(QString, texto);
        QFETCH(TFracao, fracao);
        QFETCH(QString, mostrada);
        const auto r = LerFracaoDoPlano(texto.toStdString());
        if (fracao == TFracao{}) {
            QVERIFY(!r);
            QCOMPARE(Q(r.erro), mostrada);
        } else {
            QCOMPARE(Q(r.erro), QString());
            QCOMPARE(r.valor.Fracao, fracao);
            QCOMPARE(Q(TextoFracaoEscolhida(r.valor)), mostrada);
        }
    }

    // Every whole percentage is read as itself and reduced; every N/D of the
    // range is read as written; every percentage with a real decimal part
    // is refused.
    void todas_as_fracoes() {
        for (int p = 1; p <= 99; ++p) {
            const auto r = LerFracaoDoPlano(std::to_string(p) + "%");
            QVERIFY(r);
            QCOMPARE(r.valor.Porcentagem, p);
            // The value must equal p/100 exactly. For 55: 11 * 100 = 55 * 20.
            QCOMPARE(r.valor.Fracao.Numerador * 100, p * r.valor.Fracao.Denominador);
            // The fraction must also be fully reduced.
            QCOMPARE(std::gcd(r.valor.Fracao.Numerador, r.valor.Fracao.Denominador), 1);
            QCOMPARE(LerFracaoDoPlano(std::to_string(p)).valor, r.valor);
            QCOMPARE(LerFracaoDoPlano(std::to_string(p) + " %").valor, r.valor);
            // A non-zero decimal part is refused for every percentage, whether it has one digit or
            // two.
            QVERIFY(!LerFracaoDoPlano(std::to_string(p) + ",5%"));
            QVERIFY(!LerFracaoDoPlano(std::to_string(p) + ",10%"));
        }
        for (int d = 1; d <= 101; ++d)
            for (int n = 0; n <= d + 1; ++n) {
                const auto r = LerFracaoDoPlano(std::to_string(n) + "/" + std::to_string(d));
                QCOMPARE(bool(r), n >= 1 && n < d && d <= 100);
                // An N/D form carries a `Porcentagem` of 0 and is not reduced.
                if (r) QCOMPARE(r.valor, (TFracaoEscolhida{{n, d}, 0}));
            }
    }

    void livramento_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");  // "vedado", the fraction as shown, or the error
        QTest::newRow("vedado") << "vedado"
                                << "vedado";
        QTest::newRow("Vedado") << "Vedado"
                                << "vedado";
        QTest::newRow("VEDADO com brancos") << " VEDADO "
                                            << "vedado";
        QTest::newRow("1/3") << "1/3"
                             << "1/3";
        QTest::newRow("2/3") << "2/3"
                             << "2/3";
        QTest::newRow("50%") << "50%"
                             << "50 %";
        // A text that is neither a fraction nor "vedado" gets the fraction message with ", ou
        // vedado" added. Refusals of a well-shaped fraction (rows 443 and 444) keep the plain
        // fraction message.
        QTest::newRow("vedada") << "vedada" << NaoEFracao("vedada") + ", ou vedado";
        QTest::newRow("3/2") << "3/2" << NaoServe("3/2", "o numerador precisa ser menor que o denominador");
        QTest::newRow("2/0") << "2/0" << NaoServe("2/0", "o denominador não pode ser zero");
        QTest::newRow("vazio") << "" << NaoEFracao("") + ", ou vedado";
    }
    void livramento() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        const auto r = LerLivramento(texto.toStdString());
        if (!r) {
            QCOMPARE(Q(r.erro), esperado);
            return;
        }
        // A successful read never leaves the type unchosen. A fraction read through this path must
        // equal what the plan's fraction reader returns for the same text.
        QVERIFY(r.valor.Tipo != TTipoDeLivramento::NaoEscolhido);
        QCOMPARE(Q(TextoDoLivramento(r.valor)), esperado);
        if (r.valor.Tipo == TTipoDeLivramento::Fracao)
            QCOMPARE(r.valor.Fracao, LerFracaoDoPlano(texto.toStdString()).valor);
    }

    void detracao_data() {
        QTest::addColumn<QString>("texto");
        // A value of -1 marks the text as refused, since a valid count is never negative.
        QTest::addColumn<int>("dias");  // -1: refused
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("360") << "360" << 360;
        QTest::newRow("maximo com brancos") << " 99999 " << 99999;
        QTest::newRow("acima do maximo") << "100000" << -1;
        QTest::newRow("negativo") << "-1" << -1;
        // Thousands separators and units are refused; only plain digits from 0 to 99999 are
        // accepted.
        QTest::newRow("milhar com ponto") << "1.000" << -1;
        QTest::newRow("com unidade") << "12d" << -1;
        QTest::newRow("vazio") << "" << -1;
    }
    void detracao() {
        QFETCH(QString, texto);
        QFETCH(int, dias);
        const auto r = LerDetracao(texto.toStdString());
        if (dias < 0) {
            // The message quotes the text with its surrounding blanks removed.
            QCOMPARE(Q(r.erro),
                     "\"" + texto.trimmed() + "\" não é um número de dias de detração; escreva um número de 0 a 99999");
        } else {
            QCOMPARE(Q(r.erro), QString());
            QCOMPARE(r.valor, dias);
        }
    }

    void periodo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<year_month_day>("inicio");
        QTest::addColumn<year_month_day>("fim");
        QTest::addColumn<QString>("erro");
        // A default date, used only in refused rows, where the dates are not compared.
        const year_month_day nenhuma{};
        QTest::newRow("dd/mm/aaaa") << "01/01/2020..30/06/2020" << D(1, 1, 2020) << D(30, 6, 2020) << "";
        QTest::newRow("aaaa-mm-dd") << "2020-01-01..2020-06-30" << D(1, 1, 2020) << D(30, 6, 2020) << "";
        QTest::newRow("misturadas") << "2020-01-01..30/06/2020" << D(1, 1, 2020) << D(30, 6, 2020) << "";
        // Besides "..", the word " a " also separates the two dates, and the two date formats may
        // be mixed.
        QTest::newRow("com a") << "01/01/2020 a 30/06/2020" << D(1, 1, 2020) << D(30, 6, 2020) << "";
        QTest::newRow("brancos em volta dos pontos")
            << " 01/01/2020 .. 30/06/2020 " << D(1, 1, 2020) << D(30, 6, 2020) << "";
        // A period of a single day is accepted because both ends are included.
        QTest::newRow("um dia") << "29/02/2020..29/02/2020" << D(29, 2, 2020) << D(29, 2, 2020) << "";
        QTest::newRow("invertido") << "30/06/2020..01/01/2020" << nenhuma << nenhuma
                                   << "\"30/06/2020..01/01/2020\" termina antes de começar; a primeira data vem "
                                      "antes da segunda";
        QTest::newRow("uma data so") << "01/01/2020" << nenhuma << nenhuma
                                     << "\"01/01/2020\" não é um período; escreva DATA..DATA, por exemplo "
                                        "01/01/2020..30/06/2020";
        QTest::newRow("vazio") << "" << nenhuma << nenhuma
                               << "\"\" não é um período; escreva DATA..DATA, por exemplo 01/01/2020..30/06/2020";
        // An error in either date is prefixed with the end it belongs to.
        QTest::newRow("ano de dois digitos") << "1/1/20..30/06/2020" << nenhuma << nenhuma
                                             << "início do período: \"1/1/20\" não é uma data; escreva dd/mm/aaaa ou "
                                                "aaaa-mm-dd";
        QTest::newRow("31 de fevereiro") << "01/01/2020..31/02/2020" << nenhuma << nenhuma
                                         << "fim do período: \"31/02/2020\" não existe no calendário";
        // The split happens at the first "..", so the third dot stays with the end date and makes
        // it unreadable.
        QTest::newRow("tres pontos") << "01/01/2020...30/06/2020" << nenhuma << nenhuma
                                     << "fim do período: \".30/06/2020\" não é uma data; escreva dd/mm/aaaa ou "
                                        "aaaa-mm-dd";
        QTest::newRow("fim vazio") << "01/01/2020.." << nenhuma << nenhuma
                                   << "fim do período: está vazia; escreva a data, por exemplo 01/01/2001";
    }
    void periodo() {
        QFETCH(QString, texto);
        QFETCH(year_month_day, inicio);
        QFETCH(year_month_day, fim);
        QFETCH(QString, erro);
        const auto r = LerPeriodo(texto.toStdString());
        QCOMPARE(Q(r.erro), erro);
        // Dates are compared only when no error is expected.
        if (erro.isEmpty()) {
            QCOMPARE(r.valor.Inicio, inicio);
            QCOMPARE(r.valor.Fim, fim);
        }
    }

    // The words of the execution over time: each read back from the word it
    // is written with, in any case and with or without accents; anything
    // else refused with the words that are taken.
    void palavras_da_execucao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("lida");  // the word written back; empty when refused
        QTest::addColumn<QString>("erro");
        // Words are matched without regard to case and are written back in lower case.
        QTest::newRow("regime") << "regime:Semiaberto" << "semiaberto" << "";
        QTest::newRow("regime com brancos") << "regime: fechado " << "fechado" << "";
        QTest::newRow("regime desconhecido")
            << "regime:domiciliar" << "" << "\"domiciliar\" não vale; escreva fechado, semiaberto ou aberto";
        QTest::newRow("regime vazio") << "regime:" << "" << "\"\" não vale; escreva fechado, semiaberto ou aberto";
        QTest::newRow("tipo") << "tipo:LEITURA" << "leitura" << "";
        QTest::newRow("tipo remidos") << "tipo:remidos" << "remidos" << "";
        QTest::newRow("tipo desconhecido")
            << "tipo:esporte" << ""
            << "\"esporte\" não vale; escreva trabalho, estudo, exame, leitura ou remidos";
        // Accents are ignored when reading, and the word is written back without them.
        QTest::newRow("nível com acento") << "nivel:Médio" << "medio" << "";
        QTest::newRow("nível superior") << "nivel:superior" << "superior" << "";
        QTest::newRow("nível desconhecido")
            << "nivel:técnico" << "" << "\"técnico\" não vale; escreva fundamental, medio ou superior";
        QTest::newRow("limite 30") << "limite:30" << "30" << "";
        QTest::newRow("limite nenhum") << "limite:Nenhum" << "nenhum" << "";
        QTest::newRow("limite com unidade")
            << "limite:30 anos" << "" << "\"30 anos\" não vale; escreva 30, 40 ou nenhum";
        // Only 30, 40 and "nenhum" are accepted as limits.
        QTest::newRow("limite de outra lei") << "limite:50" << "" << "\"50\" não vale; escreva 30, 40 ou nenhum";
    }
    void palavras_da_execucao() {
        QFETCH(QString, texto);
        QFETCH(QString, lida);
        QFETCH(QString, erro);
        // The prefix before the first ':' chooses the reader. Everything after it, blanks
        // included, is passed on, so the readers' trimming is exercised.
        const QString qual = texto.section(':', 0, 0);
        const std::string palavra = texto.section(':', 1).toStdString();
        std::string erroLido, escrita;
        if (qual == "regime") {
            const auto r = LerRegime(palavra);
            erroLido = r.erro;
            escrita = NomeDoRegime(r.valor);
        } else if (qual == "tipo") {
            const auto r = LerTipoDeRemicao(palavra);
            erroLido = r.erro;
            escrita = PalavraDoTipoDeRemicao(r.valor);
        } else if (qual == "nivel") {
            const auto r = LerNivel(palavra);
            erroLido = r.erro;
            escrita = PalavraDoNivel(r.valor);
        } else {
            const auto r = LerLimite(palavra);
            erroLido = r.erro;
            escrita = PalavraDoLimite(r.valor);
        }
        QCOMPARE(Q(erroLido), erro);
        // The written word is compared only when the read succeeded.
        if (erro.isEmpty()) QCOMPARE(Q(escrita), lida);
    }

    // Every value has its own word, and that word reads back as the value.
    void cada_palavra_le_de_volta() {
        // Writing each value and reading the word back must give the same value, which also shows
        // that no two values share a word.
        for (TTipoDeRemicao t : {TTipoDeRemicao::Trabalho, TTipoDeRemicao::Estudo, TTipoDeRemicao::Exame,
                                 TTipoDeRemicao::Leitura, TTipoDeRemicao::Remidos})
            QVERIFY(LerTipoDeRemicao(PalavraDoTipoDeRemicao(t)).valor == t);
        for (TNivel n : {TNivel::Fundamental, TNivel::Medio, TNivel::Superior})
            QVERIFY(LerNivel(PalavraDoNivel(n)).valor == n);
        for (TLimite l : {TLimite::Trinta, TLimite::Quarenta, TLimite::Nenhum})
            QVERIFY(LerLimite(PalavraDoLimite(l)).valor == l);
        for (TRegime r : {TRegime::Fechado, TRegime::Semiaberto, TRegime::Aberto})
            QVERIFY(LerRegime(NomeDoRegime(r)).valor == r);
        // What is written as nothing has no word to be misread.
        QCOMPARE(PalavraDoNivel(TNivel::Nenhum), std::string());
        QCOMPARE(PalavraDoLimite(TLimite::NaoEscolhido), std::string());
    }

    void quantidades_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");  // empty: read as the number typed
        // The enum values are stored as `int` so they fit the test column; -1 selects
        // `LerRevogados` in `quantidades`.
        const int trabalho = int(TTipoDeRemicao::Trabalho), estudo = int(TTipoDeRemicao::Estudo),
                  leitura = int(TTipoDeRemicao::Leitura), remidos = int(TTipoDeRemicao::Remidos);
        QTest::newRow("zero") << trabalho << "0" << "";
        QTest::newRow("máximo") << estudo << "99999" << "";
        // Each message names the unit of its kind: days worked, hours of study, books read, days
        // remitted, or days revoked.
        QTest::newRow("acima do máximo")
            << trabalho << "100000"
            << "\"100000\" não é um número de dias trabalhados; escreva um número de 0 a 99999";
        QTest::newRow("horas negativas")
            << estudo << "-12" << "\"-12\" não é um número de horas de estudo; escreva um número de 0 a 99999";
        QTest::newRow("obras com fração")
            << leitura << "1,5" << "\"1,5\" não é um número de obras lidas; escreva um número de 0 a 99999";
        QTest::newRow("remidos vazio") << remidos << ""
                                       << "\"\" não é um número de dias remidos; escreva um número de 0 a 99999";
        QTest::newRow("revogados") << -1 << "10" << "";
        QTest::newRow("revogados negativos")
            << -1 << "-10" << "\"-10\" não é um número de dias revogados; escreva um número de 0 a 99999";
    }
    void quantidades() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        // Both readers return the same result type, so one branch of the conditional serves for
        // either.
        const auto r = tipo < 0 ? LerRevogados(texto.toStdString())
                                : LerQuantidade(texto.toStdString(), static_cast<TTipoDeRemicao>(tipo));
        QCOMPARE(Q(r.erro), erro);
        // On success, the value must equal the typed text read as a plain integer.
        if (erro.isEmpty()) QCOMPARE(r.valor, texto.toInt());
    }
};

QTEST_APPLESS_MAIN(TesteEntradaDoPlano)
#include "tst_entrada_plano.moc"
