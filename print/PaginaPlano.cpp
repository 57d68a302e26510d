#include "print/PaginaPlano.h"

#include <QDateTime>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "core/eventos.h"
#include "print/PaginacaoDoPlano.h"

namespace {

// Where a text may be cut without splitting a letter from its accent or a
// character from its other half: the end of every grapheme, the text's own
// end included.
QList<qsizetype> Cortes(const QString& texto) {
    QList<qsizetype> cortes;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, texto);
    for (qsizetype p = f.toNextBoundary(); p > 0; p = f.toNextBoundary()) cortes << p;
    return cortes;
}

// The longest start of the text, cut between graphemes, that fits the width
// with the suffix after it; 0 when not even one grapheme does.
qsizetype PrefixoQueCabe(Desenho& d, const QString& texto, int largura, const QString& sufixo) {
    const QList<qsizetype> cortes = Cortes(texto);
    qsizetype melhor = 0;
    qsizetype baixo = 0, alto = cortes.size() - 1;
    while (baixo <= alto) {
        const qsizetype meio = (baixo + alto) / 2;
        if (d.LarguraDoTexto(texto.left(cortes[meio]) + sufixo) <= largura) {
            melhor = cortes[meio];
            baixo = meio + 1;
        } else {
            alto = meio - 1;
        }
    }
    return melhor;
}

}  // namespace

namespace paginacao {

// At the foot of every page, below the body's limit: the program that
// counted, small, and the page's place among all of them.
void Paginacao::Rodape() {
    if (!desenhar) return;
    const int y = m.PosY, p = pontos;
    const bool n = negrito;
    m.PosY = rodape;
    Fonte(7, false);
    Escrever(esquerda, QStringLiteral("Cronoprazometrizador " CRONO_VERSAO));
    Fonte(8, false);
    AlinharADireita(direita, QStringLiteral("página %1 de %2").arg(pagina).arg(total));
    m.PosY = y;
    Fonte(p, n);
}

// A block of that height goes on the next page unless it fits above the foot
// of this one. A block taller than a whole page is drawn where it stands, so
// that a page too short for anything still comes to an end.
void Paginacao::Cabe(int altura) {
    if (m.PosY + altura > limite && m.PosY > inicioDoCorpo) NovaPagina();
}

void Paginacao::NovaPagina() {
    Rodape();
    if (desenhar && !d.NovaPagina())
        throw std::runtime_error("Não foi possível começar uma nova página na impressora selecionada.");
    ++pagina;
    const int p = pontos;
    const bool n = negrito;
    m.PosY = topo;
    Fonte(10, true);
    QString titulo = kTitulo + QStringLiteral(" — Várias condenações");
    const QString nome = dados.Nome.simplified();
    if (!nome.isEmpty()) titulo += " — " + nome;
    Escrever(esquerda, EncurtarTexto(d, titulo, direita - esquerda));
    m.PosY += m.PassoLinha + espacoSecao;
    Regua();
    m.PosY += espacoSecao;
    if (naTabela) CabecalhoDaTabela();
    if (naCadeia) CabecalhoDaCadeia();
    if (naExplicacao) TituloDaExplicacao(true);
    inicioDoCorpo = m.PosY;
    Fonte(p, n);
}

// The rule between two parts; at the foot of a page the next page's heading
// takes its place.
void Paginacao::Secao() {
    if (m.PosY + 2 * espacoSecao + Passo(10) > limite) {
        NovaPagina();
        return;
    }
    m.PosY += espacoSecao;
    Regua();
    m.PosY += espacoSecao;
}

// Labels on the left, values in a column of their own, each item kept on one
// page when a page can hold it.
void Paginacao::Itens(const std::vector<Item>& itens) {
    Fonte(corpo, false);
    const int passo = Passo(corpo);
    for (const Item& item : itens) {
        QStringList linhas;
        for (const QString& v : item.valores) linhas += QuebrarTexto(d, v, direita - colunaValor);
        if (linhas.isEmpty()) linhas << QString();
        const int altura = static_cast<int>(linhas.size()) * passo;
        if (altura <= Capacidade()) Cabe(altura);
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            Cabe(passo);
            if (i == 0) Escrever(esquerda, item.rotulo);
            Escrever(colunaValor, linhas[i]);
            m.PosY += passo;
        }
    }
}

void Paginacao::MedirTabela() {
    for (std::size_t i = 0; i < plano.Condenacoes.size(); ++i) {
        const crono::TCondenacao& c = plano.Condenacoes[i];
        const crono::TResultadoDaCondenacao rc =
            i < r.Condenacoes.size() ? r.Condenacoes[i] : crono::TResultadoDaCondenacao{};
        Celulas l;
        l[Numero] = QString::number(i + 1);
        l[Pena] = Q(crono::TextoDoTempo(c.Pena));
        l[FracaoProgressao] = Q(c.Progressao ? crono::TextoFracaoEscolhida(*c.Progressao) : crono::TEXTO_SEM_VALOR);
        l[TempoProgressao] = Q(crono::TextoDoTermo(rc.TempoProgressao));
        l[FracaoLivramento] = Q(crono::TextoDoLivramento(c.Livramento));
        // A barred or unchosen parole has no term beside its word.
        if (c.Livramento.Tipo == crono::TTipoDeLivramento::Fracao)
            l[TempoLivramento] = Q(crono::TextoDoTermo(rc.TempoLivramento));
        l[Remanescente] = Q(crono::TextoDoTermo(rc.Remanescente));
        l[Proxima] = Q(crono::TextoDoTermo(rc.TempoProxima));
        l[Descricao] = Q(c.Descricao).simplified();
        celulas.push_back(l);
    }

    // The largest size at which every description is whole; when some
    // description is too long for any, 8 points, or 7 when the columns of
    // terms leave the description less than an inch at 8.
    const int largura = direita - esquerda;
    int descricao = 0;
    for (const int f : {9, 8, 7}) {
        fonteTabela = f;
        espacoTabela = m.ResolucaoX * f / 90;
        larguras.fill(0);
        Fonte(f, true);
        for (int c = 0; c < Descricao; ++c)
            larguras[c] = std::max(d.LarguraDoTexto(kCima[c]), d.LarguraDoTexto(kBaixo[c]));
        int texto = d.LarguraDoTexto(kBaixo[Descricao]);
        Fonte(f, false);
        for (const Celulas& l : celulas) {
            for (int c = 0; c < Descricao; ++c) larguras[c] = std::max(larguras[c], d.LarguraDoTexto(l[c]));
            texto = std::max(texto, d.LarguraDoTexto(l[Descricao]));
        }
        Fonte(f, true);
        for (const Grupo& g : kGrupos) {
            const int falta = d.LarguraDoTexto(g.rotulo) - (larguras[g.primeira] + espacoTabela + larguras[g.segunda]);
            if (falta > 0) larguras[g.segunda] += falta;
        }
        int fixas = 0;
        for (int c = 0; c < Descricao; ++c) fixas += larguras[c] + espacoTabela;
        descricao = largura - fixas;
        if (descricao >= texto || (f == 8 && descricao >= m.ResolucaoX)) break;
    }
    larguras[Descricao] = std::max(descricao, 0);
    xs[0] = esquerda;
    for (int c = 1; c < kColunas; ++c) xs[c] = xs[c - 1] + larguras[c - 1] + espacoTabela;
}

void Paginacao::CabecalhoDaTabela() {
    const int passo = Passo(fonteTabela);
    Fonte(fonteTabela, true);
    for (const Grupo& g : kGrupos) {
        const int inicio = xs[g.primeira], fim = xs[g.segunda] + larguras[g.segunda];
        Escrever(inicio + (fim - inicio - d.LarguraDoTexto(g.rotulo)) / 2, g.rotulo);
    }
    for (int c = 0; c < Descricao; ++c)
        if (*kCima[c]) AlinharADireita(xs[c] + larguras[c], kCima[c]);
    m.PosY += passo;
    for (int c = 0; c < Descricao; ++c) AlinharADireita(xs[c] + larguras[c], kBaixo[c]);
    Escrever(xs[Descricao], EncurtarTexto(d, kBaixo[Descricao], larguras[Descricao]));
    m.PosY += passo;
    if (desenhar) d.Linha(esquerda, m.PosY, direita, m.PosY);
    m.PosY += passo / 4;
    Fonte(fonteTabela, false);
}

void Paginacao::Tabela() {
    MedirTabela();
    const int passo = Passo(fonteTabela);
    // The header never stands alone at the foot of a page.
    Cabe(2 * passo + passo / 4 + passo);
    CabecalhoDaTabela();
    naTabela = true;
    for (const Celulas& l : celulas) {
        Cabe(passo);
        for (int c = 0; c < Descricao; ++c) AlinharADireita(xs[c] + larguras[c], l[c]);
        Escrever(xs[Descricao], EncurtarTexto(d, l[Descricao], larguras[Descricao]));
        m.PosY += passo;
    }
    naTabela = false;
    if (celulas.empty()) {
        Escrever(esquerda, QStringLiteral("Nenhuma condenação."));
        m.PosY += passo;
    }
}

void Paginacao::Resultados() {
    if (!r.Erro.empty()) {
        Fonte(corpo, true);
        for (const QString& l : QuebrarTexto(d, Q(r.Erro), direita - esquerda)) {
            Cabe(Passo(corpo));
            Escrever(esquerda, l);
            m.PosY += Passo(corpo);
        }
    }
    const std::vector<crono::TLinhaDoResultado> linhas = crono::LinhasDoResultado(r);
    std::size_t primeira = 0;
    for (const GrupoDeResultados& g : kGruposDeResultados) {
        std::vector<Item> itens;
        for (std::size_t i = primeira; i < primeira + g.linhas && i < linhas.size(); ++i)
            itens.push_back({QString::fromUtf8(linhas[i].Rotulo), {Q(linhas[i].Valor)}});
        primeira = std::min(primeira + g.linhas, linhas.size());
        if (!itens.empty() && g.depois == Depois::NotasDoLivramento) {
            if (r.LivramentoAdiado)
                itens.back().valores << QStringLiteral(
                    "adiado a um ano da última falta grave anterior (Código Penal, art. 83, III, b)");
            if (r.LivramentoAposLimite) itens.back().valores << kNotaDoLimite.mid(2);
        }
        // The end shown is that of the whole sentence until a limit is chosen.
        if (!itens.empty() && g.depois == Depois::NotaDoTermino && r.LimiteNaoEscolhido)
            itens.front().valores << Q(crono::TEXTO_ESCOLHA_O_LIMITE);
        if (g.titulo) {
            // A heading and its few lines stay together on one page.
            Cabe(Passo(corpo) * static_cast<int>(1 + itens.size()) + espacoSecao);
            m.PosY += espacoSecao / 2;
            Fonte(corpo, true);
            Escrever(esquerda, QString::fromUtf8(g.titulo));
            m.PosY += Passo(corpo);
        }
        Itens(itens);
        if (g.depois == Depois::Cadeia && MostrarCadeia()) Cadeia();
    }
}

void Paginacao::TituloDaExplicacao(bool continuacao) {
    Fonte(corpo, true);
    Escrever(esquerda,
             continuacao ? QStringLiteral("Como foi contado (continuação)") : QStringLiteral("Como foi contado"));
    m.PosY += Passo(corpo);
    Fonte(miudo, false);
}

void Paginacao::ComoFoiContado() {
    const int passo = Passo(miudo);
    Cabe(Passo(corpo) + passo);
    TituloDaExplicacao(false);
    naExplicacao = true;
    const QString marca = QStringLiteral("– ");
    const int recuo = esquerda + d.LarguraDoTexto(marca);
    for (const std::string& frase : crono::ComoFoiContado(plano, r)) {
        const QStringList linhas = QuebrarTexto(d, Q(frase), direita - recuo);
        const int altura = static_cast<int>(linhas.size()) * passo;
        if (altura <= Capacidade()) Cabe(altura);
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            Cabe(passo);
            if (i == 0) Escrever(esquerda, marca);
            Escrever(recuo, linhas[i]);
            m.PosY += passo;
        }
    }
    naExplicacao = false;
}

// Room for whoever checked the count: the city and the date on one line,
// the signature below, kept together on one page.
void Paginacao::Conferencia() {
    const int passo = Passo(corpo);
    Cabe(5 * passo);
    Fonte(corpo, false);
    const QString cidade = QStringLiteral("Cidade:"), data = QStringLiteral("Data:");
    const int meio = esquerda + (direita - esquerda) * 6 / 10;
    const int base = m.PosY + passo * 9 / 10;
    Escrever(esquerda, cidade);
    const int xCidade = esquerda + d.LarguraDoTexto(cidade + " ");
    if (desenhar) d.Linha(xCidade, base, meio - m.ResolucaoX / 4, base);
    Escrever(meio, data);
    const int xData = meio + d.LarguraDoTexto(data + " ");
    if (desenhar) d.Linha(xData, base, direita, base);
    m.PosY += 3 * passo;
    const int centro = (esquerda + direita) / 2, metade = m.ResolucaoX * 3 / 2;
    if (desenhar) d.Linha(centro - metade, m.PosY, centro + metade, m.PosY);
    m.PosY += passo / 4;
    const QString assinatura = QStringLiteral("Assinatura de quem conferiu o cálculo");
    Escrever(centro - d.LarguraDoTexto(assinatura) / 2, assinatura);
    m.PosY += passo;
}

int Paginacao::Executar() {
    Fonte(14, true);
    W = d.LarguraImprimivel();
    const int H = d.AlturaImprimivel();
    // Margins of their own: the table wants the sheet's width, and a plan
    // of many convictions wants its height.
    blocoX = m.ResolucaoX * 3 / 10;
    larguraBloco = W - 2 * blocoX;
    m.BlocoX = blocoX;
    esquerda = blocoX + m.ResolucaoX * 3 / 20;
    direita = blocoX + larguraBloco - m.ResolucaoX * 3 / 20;
    topo = std::max(0, m.MargemSuperior) + m.ResolucaoY / 2;
    // The foot's line stands on the half inch kept free at the foot; the
    // body stops a section's space above it.
    rodape = H - m.ResolucaoY / 2 - Passo(8);
    limite = rodape - m.EspacoSecao;

    std::vector<Item> nomes;
    if (!dados.Nome.simplified().isEmpty()) nomes.push_back({"Nome", {dados.Nome.simplified()}});
    if (!dados.Processo.simplified().isEmpty()) nomes.push_back({"Processo", {dados.Processo.simplified()}});

    // One column of values for the names, the execution data and the results.
    Fonte(corpo, false);
    int rotulos = d.LarguraDoTexto("Início do cumprimento");
    for (const char* t : {"Nome", "Processo", "Regime inicial", "Detração", "Tempo de interrupção", "Dias remidos",
                          "Remição", "Faltas graves", "Limite do art. 75", "Ordem de desconto"})
        rotulos = std::max(rotulos, d.LarguraDoTexto(QString::fromUtf8(t)));
    for (const crono::TLinhaDoResultado& l : crono::LinhasDoResultado(r))
        rotulos = std::max(rotulos, d.LarguraDoTexto(QString::fromUtf8(l.Rotulo)));
    colunaValor = esquerda + rotulos + m.ResolucaoX / 4;

    m.PosY = topo;
    Fonte(14, true);
    Centrar(kTitulo);
    m.PosY += m.PassoLinha + m.EspacoTitulo;
    Fonte(9, false);
    Centrar(QStringLiteral("Várias condenações · emitido em %1 às %2")
                .arg(emissao.toString(QStringLiteral("dd/MM/yyyy")), emissao.toString(QStringLiteral("HH:mm"))));
    m.PosY += m.PassoLinha + m.EspacoTitulo;
    Regua();
    m.PosY += espacoSecao;
    inicioDoCorpo = m.PosY;

    if (!nomes.empty()) {
        Itens(nomes);
        Secao();
    }
    Tabela();
    Secao();
    Execucao();
    Secao();
    Resultados();
    Secao();
    ComoFoiContado();
    Secao();
    Conferencia();
    Rodape();
    return pagina;
}

}  // namespace paginacao

using paginacao::Paginacao;

QString EncurtarTexto(Desenho& d, const QString& texto, int largura) {
    if (d.LarguraDoTexto(texto) <= largura) return texto;
    const QString reticencias = QStringLiteral("…");
    if (d.LarguraDoTexto(reticencias) > largura) return QString();
    QString inicio = texto.left(PrefixoQueCabe(d, texto, largura, reticencias));
    // A blank left before the mark would make it look like a word of its own.
    while (!inicio.isEmpty() && inicio.back().isSpace()) inicio.chop(1);
    return inicio + reticencias;
}

QStringList QuebrarTexto(Desenho& d, const QString& texto, int largura) {
    QStringList linhas;
    QString atual;
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
        if (d.LarguraDoTexto(tentativa) <= largura) {
            atual = tentativa;
            continue;
        }
        if (!atual.isEmpty()) linhas << atual;
        atual = palavra;
        while (!atual.isEmpty() && d.LarguraDoTexto(atual) > largura) {
            // At least one grapheme a line, however narrow the line.
            qsizetype corte = PrefixoQueCabe(d, atual, largura, QString());
            if (corte == 0) corte = Cortes(atual).value(0, atual.size());
            linhas << atual.left(corte);
            atual = atual.mid(corte);
        }
    }
    if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
    return linhas;
}

int DesenharPlano(Desenho& d, MetricasDaPagina& m, const DadosDoPlano& dados) {
    PrepararTexto(d);
    // One moment of issue for every page, to the minute.
    const QDateTime emissao = dados.Emissao.isValid() ? dados.Emissao : QDateTime::currentDateTime();
    // Laid out once to count the pages, for "página 1 de 3", then drawn. A
    // plan that just misses one sheet, as faults, remission and a longer
    // chain make an ordinary one do, is set a point smaller to fit on it.
    int paginas = Paginacao(d, m, dados, emissao, 0, false).Executar();
    const bool compacta = paginas > 1 && Paginacao(d, m, dados, emissao, 0, true).Executar() == 1;
    if (compacta) paginas = 1;
    return Paginacao(d, m, dados, emissao, paginas, compacta).Executar();
}
