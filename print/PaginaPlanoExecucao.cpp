// The plan's page, its execution part: the data of the execution with each
// kind of event's item, and the chain of regimes.
#include <type_traits>

#include "core/eventos.h"
#include "print/PaginacaoDoPlano.h"

namespace paginacao {

// Each kind of event's item of the execution: a kind without one does not
// compile.
Item ItemDoEvento(std::type_identity<crono::TRemicao>, const crono::TPlano& plano, const crono::TResultadoDoPlano& r) {
    // A plan refused may have stopped halfway through the rows: their
    // days are not to be trusted then, only what was typed.
    const bool calculada = r.Erro.empty() && r.Remicoes.size() == plano.Remicoes.size();
    Item remicao{"Remição", {calculada ? Q(crono::TextoDeDias(r.RemicaoTotal)) : Q(crono::TEXTO_SEM_VALOR)}};
    for (std::size_t i = 0; i < plano.Remicoes.size(); ++i)
        remicao.valores << Q(calculada ? crono::TextoDaRemicao(plano.Remicoes[i], r.Remicoes[i])
                                       : crono::TextoDaRemicao(plano.Remicoes[i]));
    return remicao;
}

Item ItemDoEvento(std::type_identity<crono::TFalta>, const crono::TPlano& plano, const crono::TResultadoDoPlano&) {
    // Whether a fault revoked days and brought regression are choices,
    // so the page says so even when the answer is none.
    Item faltas{"Faltas graves", {}};
    for (const crono::TFalta& f : plano.Faltas)
        faltas.valores << Q(crono::TextoDaFalta(f)) + (f.Revogados > 0 ? "" : ", nenhum dia revogado") +
                              (f.Regressao ? "" : ", sem regressão");
    return faltas;
}

void Paginacao::Execucao() {
    Item detracao{"Detração", {Q(crono::TextoDeDias(r.DetracaoTotal))}};
    if (!plano.PeriodosDeDetracao.empty() && plano.Detracao > 0)
        detracao.valores << Q(crono::TextoDeDias(plano.Detracao)) + (plano.Detracao == 1 ? " digitado" : " digitados");
    for (std::size_t i = 0; i < plano.PeriodosDeDetracao.size(); ++i)
        detracao.valores << Q(crono::TextoDoPeriodo(
            plano.PeriodosDeDetracao[i], i < r.PeriodosDeDetracao.size() ? &r.PeriodosDeDetracao[i] : nullptr));
    Item interrupcao{"Tempo de interrupção", {Q(crono::TextoDoTermo(r.InterrupcaoTotal))}};
    if (!plano.PeriodosDeInterrupcao.empty() && !crono::EhZero(plano.Interrupcao))
        interrupcao.valores << Q(crono::TextoDoTempo(plano.Interrupcao)) + " digitado";
    for (std::size_t i = 0; i < plano.PeriodosDeInterrupcao.size(); ++i)
        interrupcao.valores << Q(
            crono::TextoDoPeriodo(plano.PeriodosDeInterrupcao[i],
                                  i < r.PeriodosDeInterrupcao.size() ? &r.PeriodosDeInterrupcao[i] : nullptr));
    std::vector<Item> itens{
        {"Início do cumprimento", {Q(crono::TextoData(plano.DataInicio, '/'))}},
        {"Regime inicial", {Q(crono::NomeDoRegime(plano.RegimeInicial))}},
        detracao,
        interrupcao,
        {"Dias remidos", {QString::number(plano.Remidos)}},
    };
    // The events, each kind only when there is one: a plan without them
    // prints as it always did.
    crono::ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T> t) {
        if (!crono::ListaDoPlano<T>(plano).empty()) itens.push_back(ItemDoEvento(t, plano, r));
    });
    if (plano.Limite != crono::TLimite::NaoEscolhido)
        itens.push_back({"Limite do art. 75",
                         {plano.Limite == crono::TLimite::Nenhum   ? QStringLiteral("nenhum")
                          : plano.Limite == crono::TLimite::Trinta ? QStringLiteral("30 anos")
                                                                   : QStringLiteral("40 anos")}});
    itens.push_back({"Ordem de desconto", {Q(crono::TextoDaOrdem(plano.Ordem))}});
    Itens(itens);
}

// The chain adds nothing to the two progressions above it in a plan without
// events: fechado, no fault, no remission row, no date past the limit.
bool Paginacao::MostrarCadeia() const {
    return !r.Cadeia.empty() && (plano.RegimeInicial != crono::TRegime::Fechado || r.Cadeia.size() > 2 ||
                                 crono::TemEventos(plano) || r.LimiteAplicado);
}

// Every column as wide as its widest cell, the reason taking what is left of
// the line.
void Paginacao::MedirCadeia(std::vector<CelulasDaCadeia>& linhas) {
    for (std::size_t i = 0; i < r.Cadeia.size(); ++i) {
        const crono::TProgressaoDaCadeia& c = r.Cadeia[i];
        CelulasDaCadeia l;
        l[CNumero] = QString::number(i + 1);
        l[CRegime] = Q(crono::NomeDoRegime(c.Regime));
        l[CDataBase] = Q(crono::TextoDaData(c.DataBase));
        l[CMotivo] = Q(crono::TextoDoMotivo(c));
        l[CCumprida] = Q(crono::TextoDoTermo(c.CumpridaNaBase));
        l[CRequisito] = Q(crono::TextoDoTermo(c.Requisito));
        l[CData] = Q(crono::TextoDaData(c.Data)) + (c.AposLimite ? kMarcaDoLimite : QString());
        linhas.push_back(l);
    }
    const int espaco = m.ResolucaoX * miudo / 90;
    Fonte(miudo, true);
    for (int c = 0; c < kColunasDaCadeia; ++c) largurasCadeia[c] = d.LarguraDoTexto(kCabecalhoDaCadeia[c]);
    Fonte(miudo, false);
    for (const CelulasDaCadeia& l : linhas)
        for (int c = 0; c < kColunasDaCadeia; ++c)
            if (c != CMotivo) largurasCadeia[c] = std::max(largurasCadeia[c], d.LarguraDoTexto(l[c]));
    int fixas = 0;
    for (int c = 0; c < kColunasDaCadeia; ++c)
        if (c != CMotivo) fixas += largurasCadeia[c] + espaco;
    largurasCadeia[CMotivo] = std::max(direita - esquerda - fixas, 0);
    xsCadeia[0] = esquerda;
    for (int c = 1; c < kColunasDaCadeia; ++c) xsCadeia[c] = xsCadeia[c - 1] + largurasCadeia[c - 1] + espaco;
}

void Paginacao::CabecalhoDaCadeia() {
    const int passo = Passo(miudo);
    Fonte(miudo, true);
    for (int c = 0; c < kColunasDaCadeia; ++c) {
        const QString t = EncurtarTexto(d, kCabecalhoDaCadeia[c], largurasCadeia[c]);
        if (ADireita(c))
            AlinharADireita(xsCadeia[c] + largurasCadeia[c], t);
        else
            Escrever(xsCadeia[c], t);
    }
    m.PosY += passo;
    if (desenhar) d.Linha(esquerda, m.PosY, direita, m.PosY);
    m.PosY += passo / 4;
    Fonte(miudo, false);
}

void Paginacao::Cadeia() {
    std::vector<CelulasDaCadeia> linhas;
    MedirCadeia(linhas);
    const int passo = Passo(miudo);
    // The heading, the columns' header and the first row stand together.
    Cabe(Passo(corpo) + espacoSecao / 2 + passo + passo / 4 + passo);
    m.PosY += espacoSecao / 2;
    Fonte(corpo, true);
    Escrever(esquerda,
             QStringLiteral("Progressões (regime inicial %1)").arg(Q(crono::NomeDoRegime(plano.RegimeInicial))));
    m.PosY += Passo(corpo);
    CabecalhoDaCadeia();
    naCadeia = true;
    bool aposLimite = false;
    for (const CelulasDaCadeia& l : linhas) {
        Fonte(miudo, false);
        const QStringList motivo = QuebrarTexto(d, l[CMotivo], largurasCadeia[CMotivo]);
        // A row is not split between two pages.
        Cabe(static_cast<int>(motivo.size()) * passo);
        for (int c = 0; c < kColunasDaCadeia; ++c) {
            if (c == CMotivo) continue;
            if (ADireita(c))
                AlinharADireita(xsCadeia[c] + largurasCadeia[c], l[c]);
            else
                Escrever(xsCadeia[c], l[c]);
        }
        for (const QString& linha : motivo) {
            Escrever(xsCadeia[CMotivo], linha);
            m.PosY += passo;
        }
        aposLimite = aposLimite || l[CData].endsWith(kMarcaDoLimite);
    }
    naCadeia = false;
    if (aposLimite) {
        Cabe(passo);
        Escrever(esquerda, kNotaDoLimite);
        m.PosY += passo;
    }
}

}  // namespace paginacao
