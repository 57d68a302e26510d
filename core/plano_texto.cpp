// The plan's texts: one wording for the window, the page, the clipboard and
// the command line.

#include "core/plano.h"

#include "core/eventos.h"

namespace crono {

namespace {

// UTF-8 characters, not bytes: the labels carry accents.
std::size_t Largura(const std::string& s) {
    // Counts the bytes that do not have the form 10xxxxxx, that is, every byte except UTF-8
    // continuation bytes: "Detração" has 10 bytes but counts 8.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Alinhado(const std::string& rotulo, const std::string& valor, std::size_t coluna) {
    const std::size_t l = Largura(rotulo);
    // Pads the label so the value starts at the given column, but with never fewer than 2 spaces:
    // with column 32, "Detração" (8) gets 24 spaces, a 29-character label gets 3, and a
    // 31-character one gets 2 and pushes its value past the column.
    return rotulo + std::string(l + 2 <= coluna ? coluna - l : 2, ' ') + valor + "\n";
}

// Each kind of event's sentence of "Como foi contado", when the plan has
// one: a kind without one does not compile.
std::string FraseDoEvento(std::type_identity<TRemicao>, const TPlano& plano, const TResultadoDoPlano& r) {
    // The exams' hours only where an exam was counted: the sentence is
    // long enough on a page that must stay one sheet.
    bool exame = false;
    // Scans all rows; a single exam row anywhere in the plan adds the exam hours to the sentence.
    for (const TRemicao& x : plano.Remicoes) exame = exame || x.Tipo == TTipoDeRemicao::Exame;
    // The words restate the rules CalcularRemicoes applies (3 days worked, 12 hours, the third
    // more, 4 days per work, 12 works in 12 months), so a change to those numbers must be made
    // here too.
    return "Remição (Lei de Execução Penal, arts. 126 a 128; Resolução CNJ 391/2021): " + TextoDeDias(r.RemicaoTotal) +
           "; trabalho, 1 dia por 3 trabalhados, e estudo, 1 dia por 12 horas, divididos sobre os "
           "totais acumulados em ordem de data; um terço a mais pelo nível concluído (art. 126, § 5º)" +
           (exame ? "; aprovação no ENCCEJA ou no ENEM, as horas da Resolução (ensino fundamental, "
                    "1.600 horas; médio, 1.200 horas), com o terço a mais"
                  : "") +
           "; leitura, 4 dias por obra, até 12 obras em 12 meses; cada linha conta da data em que foi "
           "declarada (art. 128).";
}

// A fixed text: it takes the plan and the result only to match the overload set called for every
// kind of event.
std::string FraseDoEvento(std::type_identity<TFalta>, const TPlano&, const TResultadoDoPlano&) {
    return "Falta grave (Lei de Execução Penal, arts. 112, § 6º, 118 e 127; Súmulas 534 e 441 do STJ): a falta "
           "recomeça a contagem da progressão em curso no seu dia, sobre o que resta da pena; com regressão, a "
           "cadeia recomeça no regime regredido; o livramento não recomeça, mas os dias revogados deixam de contar "
           "e ele não vem antes de um ano da última falta anterior (Código Penal, art. 83, III, b); a revogação "
           "não passa de um terço dos dias remidos antes da falta e ainda não revogados.";
}

}  // namespace

std::string TextoDeDias(std::int64_t n) {
    // Only exactly 1 takes the singular; 0 and negative counts read "0 dias", "-2 dias".
    return std::to_string(n) + (n == 1 ? " dia" : " dias");
}

// The net days are summed over every entry, negatives included, but the dates named are those of
// the first and the last non-negative entry in list order. Example: +10 on one day, -3 later, +8
// later still gives "15 dias de" the first date "a" the third. The pointers refer into creditos
// and are used only before returning.
std::string TextoDosCreditos(const std::vector<TCreditoDatado>& creditos) {
    // The rows themselves are listed under "Remição" with their dates, the
    // days revoked under the faults: the net days and the first and the last
    // date that counted say which.
    std::int64_t dias = 0;
    const TCreditoDatado* primeiro = nullptr;
    const TCreditoDatado* ultimo = nullptr;
    for (const TCreditoDatado& c : creditos) {
        dias += c.Dias;
        if (c.Dias < 0) continue;
        if (!primeiro) primeiro = &c;
        ultimo = &c;
    }
    // No non-negative entry, either because the list is empty or because it holds only
    // revocations: the net sum, even if negative, is not shown.
    if (!primeiro) return "nenhum dia";
    std::string t = TextoDeDias(dias) + " de " + TextoData(primeiro->Data, '/');
    // A single date is written once instead of "d a d".
    if (ultimo->Data != primeiro->Data) t += " a " + TextoData(ultimo->Data, '/');
    return t;
}

std::string TextoDoPeriodo(const TPeriodoDeDatas& p, const TTempo* medido) {
    std::string t = TextoData(p.Inicio, '/') + " a " + TextoData(p.Fim, '/');
    // The measured time is added only when one is passed; null leaves just the two dates.
    if (medido) t += " (" + TextoDoTempo(*medido) + ")";
    return t;
}

std::string TextoDoTempo(const TTempo& t) {
    // A zero time is written as "0 d" instead of going through FormatarTempo.
    return EhZero(t) ? std::string("0 d") : FormatarTempo(t);
}

std::string TextoDoTermo(const TTermoDoPlano& t) {
    // SemValor breaks out of the switch, so it and any value outside the enumeration both reach
    // TEXTO_SEM_VALOR after it.
    switch (t.Situacao) {
        case TSituacao::Calculado:
            return TextoDoTempo(t.Tempo);
        case TSituacao::JaCumprido:
            return TEXTO_JA_CUMPRIDO;
        case TSituacao::Vedado:
            return TEXTO_VEDADO;
        case TSituacao::ForaDoCalendario:
            return TEXTO_FORA_DO_CALENDARIO;
        case TSituacao::SemValor:
            break;
    }
    return TEXTO_SEM_VALOR;
}

std::string TextoDaData(const TDataDoPlano& d) {
    if (d.Situacao == TSituacao::Calculado) return TextoData(d.Data, '/');
    // Any situation other than Calculado reuses the term's texts, with an empty time that those
    // situations never print.
    return TextoDoTermo({d.Situacao, {}});
}

std::string NomeDoRegime(TRegime r) {
    // Aberto and any value outside the enumeration both reach "aberto" after the switch.
    switch (r) {
        case TRegime::Fechado:
            return "fechado";
        case TRegime::Semiaberto:
            return "semiaberto";
        case TRegime::Aberto:
            break;
    }
    return "aberto";
}

std::string TextoDoMotivo(const TProgressaoDaCadeia& c) {
    switch (c.Motivo) {
        case TMotivoDaBase::Inicio:
            return "início do cumprimento";
        case TMotivoDaBase::InicioCumprido:
            return "início do cumprimento, o requisito anterior já cumprido";
        case TMotivoDaBase::DiaSeguinte:
            return "dia seguinte ao da progressão anterior";
        case TMotivoDaBase::Digitada:
            return "digitada";
        case TMotivoDaBase::Falta:
            return "falta grave de " + TextoData(c.DataDaFalta, '/');
        case TMotivoDaBase::Regressao:
            break;
    }
    // The regime named is derived from the link's own Regime: a link in the semiaberto names the
    // fechado, a link in any other regime names the semiaberto.
    return "falta grave de " + TextoData(c.DataDaFalta, '/') + ", regressão ao " +
           NomeDoRegime(c.Regime == TRegime::Semiaberto ? TRegime::Fechado : TRegime::Semiaberto);
}

std::string TextoDaRemicao(const TRemicao& x) {
    // Nenhum and any other level give an empty name, which the study line then leaves out.
    const std::string nivel = x.Nivel == TNivel::Fundamental ? "ensino fundamental"
                              : x.Nivel == TNivel::Medio     ? "ensino médio"
                              : x.Nivel == TNivel::Superior  ? "ensino superior"
                                                             : "";
    std::string t = TextoData(x.Data, '/') + ": ";
    switch (x.Tipo) {
        case TTipoDeRemicao::Trabalho:
            t += "trabalho, " + TextoDeDias(x.Quantidade) + " trabalhados";
            break;
        case TTipoDeRemicao::Estudo:
            t += "estudo, " + std::to_string(x.Quantidade) + " horas" + (nivel.empty() ? "" : ", concluiu o " + nivel);
            break;
        case TTipoDeRemicao::Exame:
            t += "exame, aprovação no " + nivel;
            break;
        case TTipoDeRemicao::Leitura:
            t += "leitura, " + std::to_string(x.Quantidade) + (x.Quantidade == 1 ? " obra" : " obras");
            break;
        case TTipoDeRemicao::Remidos:
            t += "dias remidos";
            break;
    }
    return t;
}

std::string TextoDaRemicao(const TRemicao& x, const TRemicaoCalculada& c) {
    // The days shown are the row's base days plus its third; the split in parentheses is written
    // only when a third was added, e.g. 90 base days with 30 more reads "= 120 dias (90 + 30 de um
    // terço)".
    std::string t = TextoDaRemicao(x) + " = " + TextoDeDias(c.Dias + c.Acrescimo);
    if (c.Acrescimo > 0) t += " (" + std::to_string(c.Dias) + " + " + std::to_string(c.Acrescimo) + " de um terço)";
    return t;
}

std::string TextoDaFalta(const TFalta& f) {
    std::string t = TextoData(f.Data, '/');
    // Zero or negative revoked days are not written; exactly 1 takes the singular.
    if (f.Revogados > 0) t += ", " + TextoDeDias(f.Revogados) + (f.Revogados == 1 ? " revogado" : " revogados");
    if (f.Regressao) t += ", regressão ao " + NomeDoRegime(*f.Regressao);
    return t;
}

std::string TextoDaOrdem(TOrdemDeDesconto ordem) {
    // Any order other than FracaoMaisAlta reads as proportional.
    return ordem == TOrdemDeDesconto::FracaoMaisAlta ? "primeiro da condenação de fração mais alta"
                                                     : "em proporção em todas";
}

std::string TextoDoLivramento(const TLivramento& l) {
    switch (l.Tipo) {
        case TTipoDeLivramento::Fracao:
            return TextoFracaoEscolhida(l.Fracao);
        case TTipoDeLivramento::Vedado:
            return TEXTO_VEDADO;
        case TTipoDeLivramento::NaoEscolhido:
            break;
    }
    return TEXTO_SEM_VALOR;
}

std::vector<TLinhaDoResultado> LinhasDoResultado(const TResultadoDoPlano& r) {
    // The "Término" row shows TerminoPena when the art. 75 limit was applied and Termino
    // otherwise; in the applied case Termino gets its own row below.
    std::vector<TLinhaDoResultado> linhas{
        {"Pena total", TextoDoTermo(r.PenaTotal)},
        {"Progressão: requisito", TextoDoTermo(r.RequisitoProgressao)},
        {"Progressão: a cumprir", TextoDoTermo(r.ACumprirProgressao)},
        {"Data da progressão", TextoDaData(r.DataProgressao)},
        {"Data-base da próxima", TextoDaData(r.DataBaseProxima)},
        {"Pena remanescente", TextoDoTermo(r.Remanescente)},
        {"Próxima progressão: requisito", TextoDoTermo(r.RequisitoProxima)},
        {"Data da próxima progressão", TextoDaData(r.DataProxima)},
        {"Livramento: requisito", TextoDoTermo(r.RequisitoLivramento)},
        {"Livramento: a cumprir", TextoDoTermo(r.ACumprirLivramento)},
        {"Data do livramento", TextoDaData(r.DataLivramento)},
        {"Término", TextoDaData(r.LimiteAplicado ? r.TerminoPena : r.Termino)},
    };
    if (r.LimiteAplicado) linhas.push_back({"Término (limite do art. 75)", TextoDaData(r.Termino)});
    return linhas;
}

std::vector<std::string> ComoFoiContado(const TPlano& plano, const TResultadoDoPlano& r) {
    std::vector<std::string> frases;
    // The remission declared on a date counts from that date: each "a
    // cumprir" takes off the undated days and the rows declared by the date
    // beside it. The page has no line to spare here: the rows that counted
    // are named in the plan's text, under "Remição".
    const std::string creditos = plano.Remicoes.empty() ? "a detração (" + TextoDeDias(r.DetracaoTotal) +
                                                              ") e os dias remidos (" +
                                                              std::to_string(plano.Remidos) + ")"
                                                        : "a detração (" + TextoDeDias(r.DetracaoTotal) +
                                                              ") e a remição até a data";
    frases.push_back(
        "Progressão e livramento: o requisito é a soma da fração de cada condenação sobre a sua própria pena; " +
        creditos +
        " contam como pena cumprida e saem do requisito; a data conta-se do início do cumprimento, com o tempo de "
        "interrupção.");
    // One conviction has its sentence as typed; several have the summed total, whose carrying rule
    // is spelled out.
    frases.push_back(
        std::string(plano.Condenacoes.size() == 1
                        ? "Término: a pena, como foi digitada, "
                        : "Término: a pena total (a soma das penas, 30 dias passando a um mês e 12 meses a um ano, "
                          "como na soma do visor) ") +
        "contada do início do cumprimento (o primeiro dia conta), com o tempo de interrupção; depois, a detração e "
        "os dias remidos recuam a data, dia a dia no calendário.");
    // The defaults follow the chain: the day after the progression, or the
    // start when the time served already met it there.
    const bool comFalta = !plano.Faltas.empty();
    // The second link of the chain is the one whose base is the next progression's; with fewer
    // than two links the day after the progression is assumed.
    const TMotivoDaBase motivo = r.Cadeia.size() > 1 ? r.Cadeia[1].Motivo : TMotivoDaBase::DiaSeguinte;
    // The checks run in this order: a typed base counts only when the plan has one, then a
    // requirement already met at the start (in the chain or in the result), then a fault, and
    // otherwise the day after.
    std::string base = motivo == TMotivoDaBase::Digitada && plano.DataBase ? "digitada"
                       : motivo == TMotivoDaBase::InicioCumprido || r.DataProgressao.Situacao == TSituacao::JaCumprido
                           ? "o início do cumprimento, pois o requisito da progressão já estava cumprido"
                       : motivo == TMotivoDaBase::Falta || motivo == TMotivoDaBase::Regressao
                           ? "o dia da falta grave"
                           : "o dia seguinte ao da progressão";
    // A typed time served is named only when the plan has no faults; with any fault the calendar
    // wording is used even if a value was typed.
    std::string cumprida = !comFalta && plano.CumpridaNaDataBase
                               ? "digitada"
                               : "o calendário do início à véspera, com a detração e os dias remidos";
    // The values themselves, so that the page can be checked without the window.
    cumprida = TextoDoTermo(r.CumpridaNaDataBase) + ", " + cumprida;
    base = TextoDaData(r.DataBaseProxima) + ", " + base;
    frases.push_back("Próxima progressão: a pena remanescente é a pena total menos a pena cumprida na data-base (" +
                     cumprida + "), descontada " + TextoDaOrdem(plano.Ordem) +
                     (plano.Ordem == TOrdemDeDesconto::Proporcional ? " as condenações" : "") +
                     "; o requisito conta-se da data-base (" + base + "), que é o primeiro dia, sem interrupção.");
    // The chain's rule is explained only when it matters: an initial regime other than fechado, or
    // more than two links.
    if (plano.RegimeInicial != TRegime::Fechado || r.Cadeia.size() > 2)
        frases.push_back("Regime inicial " + NomeDoRegime(plano.RegimeInicial) +
                         ": cada progressão seguinte conta-se do dia seguinte ao da anterior (Código Penal, art. 10: "
                         "nenhum dia conta duas vezes).");
    // One sentence per kind of event the plan actually has, each from the FraseDoEvento overload
    // for that kind.
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T> t) {
        if (!ListaDoPlano<T>(plano).empty()) frases.push_back(FraseDoEvento(t, plano, r));
    });
    // Only one limit sentence is written: applied first, then a chosen 30 or 40 years, then none
    // chosen, then not chosen at all; a plan matching none of these gets no limit sentence.
    if (r.LimiteAplicado)
        frases.push_back("Limite do art. 75 do Código Penal: " + std::to_string(r.AnosDoLimite) +
                         " anos, escolhido por quem fez o cálculo; o término é a data em que a pena cumprida "
                         "alcança o limite; as frações contam-se sobre a pena total (Súmula 715 do STF), e a "
                         "progressão ou o livramento depois desse término vêm marcados.");
    else if (plano.Limite == TLimite::Trinta || plano.Limite == TLimite::Quarenta)
        frases.push_back("Limite do art. 75 do Código Penal: " + std::to_string(r.AnosDoLimite) +
                         " anos, escolhido por quem fez o cálculo; a pena total não passa dele.");
    else if (plano.Limite == TLimite::Nenhum)
        frases.push_back("Limite do art. 75 do Código Penal: nenhum, escolhido por quem fez o cálculo.");
    else if (r.LimiteNaoEscolhido)
        frases.push_back("Limite do art. 75 do Código Penal (30 anos para fatos anteriores a 23/01/2020, 40 anos "
                         "depois): não escolhido; o término é o da pena inteira.");
    frases.push_back(
        "Meses de 30 dias e anos de 12 meses; cada fração despreza a sobra menor que um dia. As frações e a ordem de "
        "desconto foram escolhidas por quem fez o cálculo.");
    return frases;
}

namespace {

// Each kind of event's part of the plan's text, when the plan has one.
std::string SecaoDoEvento(std::type_identity<TRemicao>, const TPlano& plano, const TResultadoDoPlano& r) {
    std::string s = "\nRemição (" + TextoDeDias(r.RemicaoTotal) + "):\n";
    // Bounded by both lists, so if the result holds fewer computed rows than the plan, only the
    // rows that have both are listed.
    for (std::size_t i = 0; i < plano.Remicoes.size() && i < r.Remicoes.size(); ++i)
        s += "- " + TextoDaRemicao(plano.Remicoes[i], r.Remicoes[i]) + "\n";
    // What each "a cumprir" took off, besides the undated days.
    if (r.ACumprirProgressao.Situacao == TSituacao::Calculado && !r.Cadeia.empty())
        s += "Até a data da progressão: " + TextoDosCreditos(r.Cadeia.front().Creditos) + "\n";
    if (r.ACumprirLivramento.Situacao == TSituacao::Calculado)
        s += "Até a data do livramento: " + TextoDosCreditos(r.CreditosDoLivramento) + "\n";
    return s;
}

std::string SecaoDoEvento(std::type_identity<TFalta>, const TPlano& plano, const TResultadoDoPlano&) {
    std::string s = "\nFaltas graves:\n";
    for (const TFalta& f : plano.Faltas) s += "- " + TextoDaFalta(f) + "\n";
    return s;
}

}  // namespace

std::string TextoDoPlano(const TPlano& plano, const TResultadoDoPlano& r, const std::string& nome,
                         const std::string& processo) {
    // Fixed heading; the name and the case number follow only when given.
    std::string s = "Várias condenações\n";
    if (!nome.empty()) s += "Nome: " + nome + "\n";
    if (!processo.empty()) s += "Processo: " + processo + "\n";

    s += "\nCondenações:\n";
    for (std::size_t i = 0; i < plano.Condenacoes.size(); ++i) {
        const TCondenacao& c = plano.Condenacoes[i];
        // Indexed with the plan's count, so r.Condenacoes must have at least as many entries as
        // plano.Condenacoes.
        const TResultadoDaCondenacao& rc = r.Condenacoes[i];
        s += std::to_string(i + 1) + ". Pena " + TextoDoTempo(c.Pena);
        // A conviction without a chosen progression fraction shows TEXTO_SEM_VALOR for the
        // fraction but still shows its computed term.
        s += "; progressão " + (c.Progressao ? TextoFracaoEscolhida(*c.Progressao) : std::string(TEXTO_SEM_VALOR)) +
             ": " + TextoDoTermo(rc.TempoProgressao);
        s += "; livramento " + TextoDoLivramento(c.Livramento);
        // The livramento's time appears only for a fraction; a barred or unchosen livramento shows
        // its text alone.
        if (c.Livramento.Tipo == TTipoDeLivramento::Fracao) s += ": " + TextoDoTermo(rc.TempoLivramento);
        s += "; remanescente " + TextoDoTermo(rc.Remanescente) + "; próxima " + TextoDoTermo(rc.TempoProxima);
        if (!c.Descricao.empty()) s += " (" + c.Descricao + ")";
        s += "\n";
    }

    // Column 32 leaves room for the longest result label, "Próxima progressão: requisito" (29
    // characters), with 3 spaces before its value.
    constexpr std::size_t kColuna = 32;
    s += "\nExecução:\n";
    s += Alinhado("Início do cumprimento", TextoData(plano.DataInicio, '/'), kColuna);
    std::string detracao = TextoDeDias(r.DetracaoTotal);
    if (!plano.PeriodosDeDetracao.empty()) {
        detracao += " (";
        // The typed days are listed only when positive, and only inside the parentheses opened for
        // dated periods.
        if (plano.Detracao > 0)
            detracao += TextoDeDias(plano.Detracao) + (plano.Detracao == 1 ? " digitado; " : " digitados; ");
        // Each period is paired with its measured time; both bounds keep a shorter result list
        // from being read past its end.
        for (std::size_t i = 0; i < plano.PeriodosDeDetracao.size() && i < r.PeriodosDeDetracao.size(); ++i)
            detracao += (i ? "; " : "") + TextoDoPeriodo(plano.PeriodosDeDetracao[i], &r.PeriodosDeDetracao[i]);
        detracao += ")";
    }
    s += Alinhado("Detração", detracao, kColuna);
    std::string interrupcao = TextoDoTermo(r.InterrupcaoTotal);
    if (!plano.PeriodosDeInterrupcao.empty()) {
        interrupcao += " (";
        // The typed interruption is listed only when it is not zero.
        if (!EhZero(plano.Interrupcao)) interrupcao += TextoDoTempo(plano.Interrupcao) + " digitado; ";
        for (std::size_t i = 0; i < plano.PeriodosDeInterrupcao.size() && i < r.PeriodosDeInterrupcao.size(); ++i)
            interrupcao +=
                (i ? "; " : "") + TextoDoPeriodo(plano.PeriodosDeInterrupcao[i], &r.PeriodosDeInterrupcao[i]);
        interrupcao += ")";
    }
    s += Alinhado("Tempo de interrupção", interrupcao, kColuna);
    s += Alinhado("Dias remidos", std::to_string(plano.Remidos), kColuna);
    s += Alinhado("Ordem de desconto", TextoDaOrdem(plano.Ordem), kColuna);

    s += "\nResultados:\n";
    // The error, if any, comes before the result rows, which are still printed.
    if (!r.Erro.empty()) s += r.Erro + "\n";
    for (const TLinhaDoResultado& l : LinhasDoResultado(r)) s += Alinhado(l.Rotulo, l.Valor, kColuna);

    if (!r.Cadeia.empty()) {
        s += "\nProgressões (regime inicial " + NomeDoRegime(plano.RegimeInicial) + "):\n";
        for (std::size_t i = 0; i < r.Cadeia.size(); ++i) {
            const TProgressaoDaCadeia& c = r.Cadeia[i];
            s += std::to_string(i + 1) + ". " + NomeDoRegime(c.Regime) + ": data-base " + TextoDaData(c.DataBase) +
                 " (" + TextoDoMotivo(c) + "); cumprida " + TextoDoTermo(c.CumpridaNaBase) + "; requisito " +
                 TextoDoTermo(c.Requisito) + "; data " + TextoDaData(c.Data) +
                 (c.AposLimite ? " (depois do limite do art. 75)" : "") + "\n";
        }
    }
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T> t) {
        if (!ListaDoPlano<T>(plano).empty()) s += SecaoDoEvento(t, plano, r);
    });
    // Only a chosen limit is printed here; NaoEscolhido gets instead the prompt below, when the
    // result flags it.
    if (plano.Limite != TLimite::NaoEscolhido)
        s += "\nLimite do art. 75: " +
             std::string(plano.Limite == TLimite::Nenhum ? "nenhum"
                          : plano.Limite == TLimite::Trinta ? "30 anos"
                                                             : "40 anos") +
             "\n";
    if (r.LimiteNaoEscolhido) s += std::string("\n") + TEXTO_ESCOLHA_O_LIMITE + "\n";

    s += "\nComo foi contado:\n";
    // The same sentences the window and the page use, each as a dashed item.
    for (const std::string& f : ComoFoiContado(plano, r)) s += "- " + f + "\n";
    return s;
}

}  // namespace crono
