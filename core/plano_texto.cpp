// The plan's texts: one wording for the window, the page, the clipboard and
// the command line.

#include "core/plano.h"

namespace crono {

namespace {

// UTF-8 characters, not bytes: the labels carry accents.
std::size_t Largura(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Alinhado(const std::string& rotulo, const std::string& valor, std::size_t coluna) {
    const std::size_t l = Largura(rotulo);
    return rotulo + std::string(l + 2 <= coluna ? coluna - l : 2, ' ') + valor + "\n";
}

}  // namespace

std::string TextoDeDias(std::int64_t n) {
    return std::to_string(n) + (n == 1 ? " dia" : " dias");
}

std::string TextoDoPeriodo(const TPeriodoDeDatas& p, const TTempo* medido) {
    std::string t = TextoData(p.Inicio, '/') + " a " + TextoData(p.Fim, '/');
    if (medido) t += " (" + TextoDoTempo(*medido) + ")";
    return t;
}

std::string TextoDoTempo(const TTempo& t) {
    return EhZero(t) ? std::string("0 d") : FormatarTempo(t);
}

std::string TextoDoTermo(const TTermoDoPlano& t) {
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
    return TextoDoTermo({d.Situacao, {}});
}

std::string TextoDaOrdem(TOrdemDeDesconto ordem) {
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
    return {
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
        {"Término", TextoDaData(r.Termino)},
    };
}

std::vector<std::string> ComoFoiContado(const TPlano& plano, const TResultadoDoPlano& r) {
    std::vector<std::string> frases;
    frases.push_back(
        "Progressão e livramento: o requisito é a soma da fração de cada condenação sobre a sua própria pena; a "
        "detração (" +
        TextoDeDias(r.DetracaoTotal) + ") e os dias remidos (" + std::to_string(plano.Remidos) +
        ") contam como pena cumprida e saem do requisito; a data conta-se do início do cumprimento, com o tempo de "
        "interrupção.");
    frases.push_back(
        std::string(plano.Condenacoes.size() == 1
                        ? "Término: a pena, como foi digitada, "
                        : "Término: a pena total (a soma das penas, 30 dias passando a um mês e 12 meses a um ano, "
                          "como na soma do visor) ") +
        "contada do início do cumprimento (o primeiro dia conta), com o tempo de interrupção; depois, a detração e "
        "os dias remidos recuam a data, dia a dia no calendário.");
    // The defaults follow the progression: when the time served already met
    // it at the start, the data-base is the start and S the time served.
    std::string base = plano.DataBase ? "digitada"
                       : r.DataProgressao.Situacao == TSituacao::JaCumprido
                           ? "o início do cumprimento, pois o requisito da progressão já estava cumprido"
                           : "a data da progressão";
    std::string cumprida = plano.CumpridaNaDataBase ? "digitada"
                           : r.TempoCumprido > DuracaoEmDias(r.RequisitoProgressao.Tempo)
                               ? "a detração e os dias remidos, maiores que o requisito da progressão"
                               : "o requisito da progressão";
    // The values themselves, so that the page can be checked without the window.
    cumprida = TextoDoTermo(r.CumpridaNaDataBase) + ", " + cumprida;
    base = TextoDaData(r.DataBaseProxima) + ", " + base;
    frases.push_back("Próxima progressão: a pena remanescente é a pena total menos a pena cumprida na data-base (" +
                     cumprida + "), descontada " + TextoDaOrdem(plano.Ordem) +
                     (plano.Ordem == TOrdemDeDesconto::Proporcional ? " as condenações" : "") +
                     "; o requisito conta-se da data-base (" + base + "), que é o primeiro dia, sem interrupção.");
    frases.push_back(
        "Meses de 30 dias e anos de 12 meses; cada fração despreza a sobra menor que um dia. As frações e a ordem de "
        "desconto foram escolhidas por quem fez o cálculo.");
    return frases;
}

std::string TextoDoPlano(const TPlano& plano, const TResultadoDoPlano& r, const std::string& nome,
                         const std::string& processo) {
    std::string s = "Várias condenações\n";
    if (!nome.empty()) s += "Nome: " + nome + "\n";
    if (!processo.empty()) s += "Processo: " + processo + "\n";

    s += "\nCondenações:\n";
    for (std::size_t i = 0; i < plano.Condenacoes.size(); ++i) {
        const TCondenacao& c = plano.Condenacoes[i];
        const TResultadoDaCondenacao& rc = r.Condenacoes[i];
        s += std::to_string(i + 1) + ". Pena " + TextoDoTempo(c.Pena);
        s += "; progressão " + (c.Progressao ? TextoFracaoEscolhida(*c.Progressao) : std::string(TEXTO_SEM_VALOR)) +
             ": " + TextoDoTermo(rc.TempoProgressao);
        s += "; livramento " + TextoDoLivramento(c.Livramento);
        if (c.Livramento.Tipo == TTipoDeLivramento::Fracao) s += ": " + TextoDoTermo(rc.TempoLivramento);
        s += "; remanescente " + TextoDoTermo(rc.Remanescente) + "; próxima " + TextoDoTermo(rc.TempoProxima);
        if (!c.Descricao.empty()) s += " (" + c.Descricao + ")";
        s += "\n";
    }

    constexpr std::size_t kColuna = 32;
    s += "\nExecução:\n";
    s += Alinhado("Início do cumprimento", TextoData(plano.DataInicio, '/'), kColuna);
    std::string detracao = TextoDeDias(r.DetracaoTotal);
    if (!plano.PeriodosDeDetracao.empty()) {
        detracao += " (";
        if (plano.Detracao > 0)
            detracao += TextoDeDias(plano.Detracao) + (plano.Detracao == 1 ? " digitado; " : " digitados; ");
        for (std::size_t i = 0; i < plano.PeriodosDeDetracao.size() && i < r.PeriodosDeDetracao.size(); ++i)
            detracao += (i ? "; " : "") + TextoDoPeriodo(plano.PeriodosDeDetracao[i], &r.PeriodosDeDetracao[i]);
        detracao += ")";
    }
    s += Alinhado("Detração", detracao, kColuna);
    std::string interrupcao = TextoDoTermo(r.InterrupcaoTotal);
    if (!plano.PeriodosDeInterrupcao.empty()) {
        interrupcao += " (";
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
    if (!r.Erro.empty()) s += r.Erro + "\n";
    for (const TLinhaDoResultado& l : LinhasDoResultado(r)) s += Alinhado(l.Rotulo, l.Valor, kColuna);

    s += "\nComo foi contado:\n";
    for (const std::string& f : ComoFoiContado(plano, r)) s += "- " + f + "\n";
    return s;
}

}  // namespace crono
