/*
 * Groups the rows of a spreadsheet into cases by the value in the --agrupar column. Each row is
 * read as a conviction or, when its evento cell is filled, as an event of its case.
 * AcharColunasDoCaso first maps the header to the roles of the columns. LerTudo then passes every
 * row to LerLinha, which finds or creates the case through m_indice, reads the row and applies its
 * case values; LerTudo calls Ordenar last. Convictions are kept in fixed-size blocks with the
 * index of their case, and Ordenar counting-sorts them so that CondenacoesDoCaso can move out one
 * case's convictions in row order.
 */
#include "cli/GruposDeCasos.h"

#include <algorithm>

#include "cli/LeitoresDaExecucao.h"
#include "cli/Valores.h"

namespace crono::cli::lote {

namespace {

// Header names per role, indexed by the column enums. The name at position CPena must be pena, and
// so on, because a match is stored at the same index that the rest of the file reads by enum.
constexpr const char* kNomesDaCondenacao[NUMERO_DA_CONDENACAO] = {"pena", "progressao", "livramento", "descricao"};
constexpr const char* kNomesDoCaso[NUMERO_DO_CASO] = {"inicio",   "detracao", "interrupcao", "remidos",
                                                      "desconto", "regime",   "limite"};
constexpr const char* kNomesDoEvento[NUMERO_DO_EVENTO] = {"evento", "data_evento", "quantidade", "detalhe"};

// Spaces, hyphens and underscores are dropped after NormalizarNome, so mais-alta, mais alta and
// mais_alta all reach maisalta. The error message quotes the trimmed text as written, not the
// normalized one.
Lido<TOrdemDeDesconto> LerDesconto(std::string_view texto) {
    Lido<TOrdemDeDesconto> r;
    std::string n;
    for (char c : NormalizarNome(texto))
        if (c != ' ' && c != '-' && c != '_') n += c;
    if (n == "maisalta")
        r.valor = TOrdemDeDesconto::FracaoMaisAlta;
    else if (n == "proporcional")
        r.valor = TOrdemDeDesconto::Proporcional;
    else
        r.erro =
            "\"" + std::string(Aparar(texto)) + "\" não é uma ordem de desconto; escreva mais-alta ou proporcional";
    return r;
}

// The value of column c of the case, as its plan holds it, in words.
std::string TextoDoValor(const ValoresDoCaso& p, ColunaDoCaso c) {
    // Used here to quote the value a case keeps when a later row conflicts with it; the sentinel
    // NUMERO_DO_CASO falls through to an empty string.
    switch (c) {
        case KInicio:
            return TextoData(p.DataInicio, '/');
        case KDetracao:
            return std::to_string(p.Detracao);
        case KInterrupcao:
            return TextoDoTempo(p.Interrupcao);
        case KRemidos:
            return std::to_string(p.Remidos);
        case KRegime:
            return NomeDoRegime(p.Regime);
        case KLimite:
            return PalavraDoLimite(p.Limite);
        case KDesconto:
            return p.Ordem == TOrdemDeDesconto::Proporcional ? "proporcional" : "mais-alta";
        case NUMERO_DO_CASO:
            break;
    }
    return {};
}

// Compares only column c, the one a row gave again; the sentinel counts as equal, so it never
// raises a conflict.
bool MesmoValor(const ValoresDoCaso& a, const ValoresDoCaso& b, ColunaDoCaso c) {
    switch (c) {
        case KInicio:
            return a.DataInicio == b.DataInicio;
        case KDetracao:
            return a.Detracao == b.Detracao;
        case KInterrupcao:
            return a.Interrupcao == b.Interrupcao;
        case KRemidos:
            return a.Remidos == b.Remidos;
        case KRegime:
            return a.Regime == b.Regime;
        case KLimite:
            return a.Limite == b.Limite;
        case KDesconto:
            return a.Ordem == b.Ordem;
        case NUMERO_DO_CASO:
            break;
    }
    return true;
}

// Reads column c of the case into p; the reader's message when it cannot.
std::string LerValorDoCaso(ColunaDoCaso c, std::string_view t, ValoresDoCaso& p, RodadaDoLote& x) {
    // The destination changes only when the reader succeeds; the returned message is then empty,
    // which LerLinha takes as success.
    auto guardar = [](auto lido, auto& destino) {
        if (lido) destino = lido.valor;
        return lido.erro;
    };
    switch (c) {
        case KInicio:
            return guardar(x.LerDataDaPlanilha(t), p.DataInicio);
        case KDetracao:
            return guardar(LerDetracao(t), p.Detracao);
        case KInterrupcao:
            return guardar(LerTempo(t, LIMITES_INTERRUPCAO), p.Interrupcao);
        case KRemidos:
            return guardar(LerRemidos(t), p.Remidos);
        case KRegime:
            return guardar(LerRegime(t), p.Regime);
        case KLimite:
            return guardar(LerLimite(t), p.Limite);
        case KDesconto:
            return guardar(LerDesconto(t), p.Ordem);
        case NUMERO_DO_CASO:
            break;
    }
    return {};
}

// The value of column c that a row gave, now the case's.
void PorValor(ValoresDoCaso& caso, const ValoresDoCaso& lido, ColunaDoCaso c) {
    // Copies the single field of column c, so values that other rows set for other columns stay.
    switch (c) {
        case KInicio:
            caso.DataInicio = lido.DataInicio;
            break;
        case KDetracao:
            caso.Detracao = lido.Detracao;
            break;
        case KInterrupcao:
            caso.Interrupcao = lido.Interrupcao;
            break;
        case KRemidos:
            caso.Remidos = lido.Remidos;
            break;
        case KRegime:
            caso.Regime = lido.Regime;
            break;
        case KLimite:
            caso.Limite = lido.Limite;
            break;
        case KDesconto:
            caso.Ordem = lido.Ordem;
            break;
        case NUMERO_DO_CASO:
            break;
    }
}

}  // namespace

// Returns SAIDA_OK, or the status of x.Falhar after it records the message. The three role tables
// are first cleared to -1, so an absent column stays negative, which the checks at the end test.
int AcharColunasDoCaso(RodadaDoLote& x, ColunasDoCaso& k) {
    const OpcoesDoLote& op = x.op;
    const std::vector<std::string>& cabecalho = x.cabecalho;
    const std::string nomeDoGrupo = NormalizarNome(op.Agrupar);
    int& grupo = k.grupo;
    int* daCondenacao = k.daCondenacao;
    int* doCaso = k.doCaso;
    std::fill(std::begin(k.daCondenacao), std::end(k.daCondenacao), -1);
    std::fill(std::begin(k.doCaso), std::end(k.doCaso), -1);
    std::fill(std::begin(k.doEvento), std::end(k.doEvento), -1);
    for (int i = 0; i < static_cast<int>(cabecalho.size()); ++i) {
        const std::string nome = NormalizarNome(cabecalho[static_cast<std::size_t>(i)]);
        // The first header cell with a role's name takes that role; a second one, such as two
        // columns both named pena, fails the whole run with SAIDA_USO.
        auto marcar = [&](int& onde, const char* nomeDaColuna) {
            if (onde >= 0) {
                x.Falhar(op.Entrada + ": a coluna " + nomeDaColuna + " aparece duas vezes no cabeçalho");
                return false;
            }
            onde = i;
            return true;
        };
        bool papel = false;
        for (int c = 0; c < NUMERO_DA_CONDENACAO; ++c)
            if (nome == kNomesDaCondenacao[c]) {
                if (!marcar(daCondenacao[c], kNomesDaCondenacao[c])) return SAIDA_USO;
                papel = true;
            }
        for (int c = 0; c < NUMERO_DO_CASO; ++c)
            if (nome == kNomesDoCaso[c]) {
                if (!marcar(doCaso[c], kNomesDoCaso[c])) return SAIDA_USO;
                papel = true;
            }
        for (int c = 0; c < NUMERO_DO_EVENTO; ++c)
            if (nome == kNomesDoEvento[c]) {
                if (!marcar(k.doEvento[c], kNomesDoEvento[c])) return SAIDA_USO;
                papel = true;
            }
        // The group column may have no other role, so --agrupar inicio is refused, since inicio is
        // read per case.
        if (nome == nomeDoGrupo) {
            if (papel)
                return x.Falhar("--agrupar: a coluna " + cabecalho[static_cast<std::size_t>(i)] +
                                " é um dado do cálculo; agrupe por uma coluna como processo ou matrícula");
            if (!marcar(grupo, op.Agrupar.c_str())) return SAIDA_USO;
            continue;
        }
        if (papel) continue;
        // The plan's own columns are recomputed, never passed through.
        bool doPlano = false;
        for (const char* c : COLUNAS_DO_PLANO)
            if (nome == c) doPlano = true;
        if (doPlano) continue;
        // doNome and doProcesso are positions in repassadas, not in the header. Example: header
        // matricula, nome, pena, inicio, progressao, vara with --agrupar matricula gives
        // repassadas {1, 5} and doNome 0. Only the first nome or processo counts.
        if (nome == "nome" && k.doNome < 0) k.doNome = static_cast<int>(k.repassadas.size());
        if (nome == "processo" && k.doProcesso < 0) k.doProcesso = static_cast<int>(k.repassadas.size());
        k.repassadas.push_back(i);
    }
    // pena, inicio and progressao are required; the message names the first missing one in that
    // order.
    if (grupo < 0) return x.Falhar("--agrupar: a coluna " + op.Agrupar + " não está no cabeçalho de " + op.Entrada);
    if (daCondenacao[CPena] < 0 || doCaso[KInicio] < 0 || daCondenacao[CProgressao] < 0)
        return x.Falhar(op.Entrada + ": falta a coluna " +
                        (daCondenacao[CPena] < 0 ? "pena"
                         : doCaso[KInicio] < 0   ? "inicio"
                                                 : "progressao") +
                        " no cabeçalho (com --agrupar são obrigatórias pena, progressao e inicio)");
    return SAIDA_OK;
}

// Ordenar runs once, after the last row, so m_inicioDe and m_ordem only exist once LerTudo has
// returned.
void GruposDeCasos::LerTudo(RodadaDoLote& x) {
    std::vector<Celula> celulas;
    std::string problema;
    long numero = 0;
    while (x.leitor->Proximo(celulas, numero, problema)) {
        // A blank row separates nothing and belongs to no case.
        if (problema.empty() && LinhaEmBranco(celulas)) continue;
        LerLinha(x, celulas, numero, problema);
    }
    Ordenar();
}

void GruposDeCasos::Guardar(TCondenacao&& condenacao, std::size_t caso) {
    // Each new block is reserved to kLidasPorBloco before use, so pushing into it never
    // reallocates and stored convictions never move as the count grows.
    if (m_lidas.empty() || m_lidas.back().size() == kLidasPorBloco) m_lidas.emplace_back().reserve(kLidasPorBloco);
    m_lidas.back().push_back({std::move(condenacao), caso});
}

void GruposDeCasos::Ordenar() {
    // A counting sort: the convictions of each case keep the order of
    // their rows.
    m_inicioDe.assign(m_casos.size() + 1, 0);
    for (const std::vector<Lida>& bloco : m_lidas)
        for (const Lida& l : bloco) ++m_inicioDe[l.caso + 1];
    for (std::size_t n = 0; n < m_casos.size(); ++n) m_inicioDe[n + 1] += m_inicioDe[n];
    m_ordem.resize(m_inicioDe.back());
    // proxima is each case's next free slot in m_ordem, starting at its first.
    std::vector<std::size_t> proxima(m_inicioDe.begin(), m_inicioDe.end() - 1);
    std::size_t i = 0;
    for (const std::vector<Lida>& bloco : m_lidas)
        for (const Lida& l : bloco) m_ordem[proxima[l.caso]++] = i++;
}

// Convictions are moved out, so each case's convictions are given once. A case with none, such as
// one with only events or only rejected rows, gives an empty list.
void GruposDeCasos::CondenacoesDoCaso(std::size_t n, std::vector<TCondenacao>& destino) {
    destino.clear();
    const std::size_t inicio = m_inicioDe[n], fim = m_inicioDe[n + 1];
    // The next case's first few, lying anywhere in the blocks, on their way
    // to the cache while this one's are moved and computed.
    for (std::size_t i = fim; i < std::min(fim + 4, m_ordem.size()); ++i) __builtin_prefetch(&LidaN(m_ordem[i]));
    for (std::size_t i = inicio; i < fim; ++i) destino.push_back(std::move(LidaN(m_ordem[i]).condenacao));
}

// Appends a case that starts at row numero and stores its group cell, then each passed-through
// cell, so every case owns 1 + repassadas.size() cells in m_celulas. Cells past a short row's end
// are stored empty. Returns the new case's index.
std::size_t GruposDeCasos::Novo(const std::vector<Celula>& celulas, long numero) {
    CasoDoLote& c = m_casos.emplace_back();
    c.primeiraLinha = numero;
    auto celula = [&](int i) {
        return static_cast<std::size_t>(i) < celulas.size() ? celulas[static_cast<std::size_t>(i)] : Celula{};
    };
    m_celulas.push_back(celula(m_k.grupo));
    for (int i : m_k.repassadas) m_celulas.push_back(celula(i));
    return m_casos.size() - 1;
}

namespace {

// The conviction of a row; its messages into pendentes. false when some
// part of it does not read.
bool LerCondenacao(const ColunasDoCaso& k, const std::vector<Celula>& celulas, const std::string& local,
                   TCondenacao& condenacao, std::vector<std::string>& pendentes) {
    // Every column is read even after one fails, so a row reports all its bad cells at once.
    bool valida = true;
    auto anotar = [&](const char* coluna, const std::string& mensagem) {
        pendentes.push_back(local + ", coluna " + coluna + ": " + mensagem);
        valida = false;
    };
    auto texto = [&](int i) { return TextoDaCelula(celulas, i); };
    if (const auto pena = LerPena(texto(k.daCondenacao[CPena])))
        condenacao.Pena = pena.valor;
    else
        anotar("pena", pena.erro);
    const std::string_view progressao = texto(k.daCondenacao[CProgressao]);
    // A blank progressao is an error. When ErroDeFracaoEmData gives a message, that message is
    // reported instead of the parser's.
    if (Aparar(progressao).empty()) {
        anotar("progressao", "está vazia; escreva a fração da progressão, por exemplo 2/5 ou 40%");
    } else if (const std::string data = ErroDeFracaoEmData(progressao); !data.empty()) {
        anotar("progressao", data);
    } else if (const auto f = LerFracaoDoPlano(progressao)) {
        condenacao.Progressao = f.valor;
    } else {
        anotar("progressao", f.erro);
    }
    // livramento is optional: a blank cell leaves condenacao.Livramento as constructed.
    if (const std::string_view l = texto(k.daCondenacao[CLivramento]); !Aparar(l).empty()) {
        if (const std::string data = ErroDeFracaoEmData(l); !data.empty()) {
            anotar("livramento", data);
        } else if (const auto f = LerLivramento(l)) {
            condenacao.Livramento = f.valor;
        } else {
            anotar("livramento", f.erro);
        }
    }
    condenacao.Descricao = std::string(Aparar(texto(k.daCondenacao[CDescricao])));
    return valida;
}

// A row of remission or a fault: the event of a row with no pena. Its
// messages into pendentes; false when some part of it does not read.
bool LerEventoDaLinha(RodadaDoLote& x, const ColunasDoCaso& k, const std::vector<Celula>& celulas,
                      const std::string& local, TEvento& ev, std::vector<std::string>& pendentes) {
    // A row with both pena and evento, or with an unknown evento, stops at once, since nothing
    // else is read without a type. A bad or blank date is noted and reading goes on.
    bool valida = true;
    auto anotar = [&](int coluna, const std::string& mensagem) {
        pendentes.push_back(local + ", coluna " + kNomesDoEvento[coluna] + ": " + mensagem);
        valida = false;
    };
    auto texto = [&](int c) { return Aparar(TextoDaCelula(celulas, k.doEvento[c])); };
    if (!Aparar(TextoDaCelula(celulas, k.daCondenacao[CPena])).empty()) {
        anotar(EEvento, "a linha tem pena e evento; uma condenação e um evento vão em linhas separadas do caso");
        return false;
    }
    const auto tipo = LerEvento(texto(EEvento));
    if (!tipo) {
        anotar(EEvento, tipo.erro);
        return false;
    }
    ev = tipo.valor;
    std::chrono::year_month_day data{};
    if (texto(EData).empty()) {
        anotar(EData, "está vazia; escreva a data do evento, por exemplo 30/06/2021");
    } else if (const auto lida = x.LerDataDaPlanilha(texto(EData))) {
        data = lida.valor;
    } else {
        anotar(EData, lida.erro);
    }
    const std::string_view quantidade = texto(EQuantidade), detalhe = texto(EDetalhe);
    auto ler = [&](int coluna, const auto& lido, auto& destino) {
        if (lido)
            destino = lido.valor;
        else
            anotar(coluna, lido.erro);
    };
    auto sobra = [&](int coluna, std::string_view t, const char* porque) {
        if (!t.empty()) anotar(coluna, "\"" + std::string(t) + "\" sobra: " + porque + "; deixe a célula vazia");
    };
    // For a falta, a blank quantidade leaves Revogados as constructed, and detalhe always goes to
    // LerRegressao. For a remission, an exame must leave quantidade blank while every other kind
    // needs it; detalhe is the level for estudo and exame and must be blank for any other kind.
    std::visit(Sobrecarga{[&](TFalta& f) {
                              f.Data = data;
                              // No revoked days written: none revoked.
                              if (!quantidade.empty()) ler(EQuantidade, LerRevogados(quantidade), f.Revogados);
                              ler(EDetalhe, LerRegressao(detalhe), f.Regressao);
                          },
                          [&](TRemicao& r) {
                              r.Data = data;
                              if (r.Tipo == TTipoDeRemicao::Exame)
                                  sobra(EQuantidade, quantidade, "o exame conta as horas do nível aprovado");
                              else if (quantidade.empty())
                                  anotar(EQuantidade, "está vazia; escreva quantos dias, horas ou obras");
                              else
                                  ler(EQuantidade, LerQuantidade(quantidade, r.Tipo), r.Quantidade);
                              if (r.Tipo == TTipoDeRemicao::Estudo)
                                  ler(EDetalhe, LerNivelDoCurso(detalhe), r.Nivel);
                              else if (r.Tipo == TTipoDeRemicao::Exame)
                                  ler(EDetalhe, LerNivelDoExame(detalhe), r.Nivel);
                              else
                                  sobra(EDetalhe, detalhe, "só o estudo, o exame e a falta têm detalhe");
                          }},
               ev);
    return valida;
}

}  // namespace

void GruposDeCasos::LerLinha(RodadaDoLote& x, const std::vector<Celula>& celulas, long numero,
                             const std::string& problema) {
    const std::string local = "linha " + std::to_string(numero);
    const std::string_view chave = Aparar(TextoDaCelula(celulas, m_k.grupo));
    if (chave.empty()) {
        // A conviction of no case: it stands alone on the output, with its
        // error, rather than being lost or put in another case.
        m_casos[Novo(celulas, numero)].Anotar(local + ", coluna " + x.cabecalho[static_cast<std::size_t>(m_k.grupo)] +
                                              ": está vazia; diga a que caso a linha pertence");
        // Each blank-key row becomes its own case and is never indexed, so two such rows give two
        // cases; none of its other cells are read.
        return;
    }
    // The case's slot is fetched while the row is read; only then is the
    // case looked up.
    const std::uint64_t hash = m_indice.Preparar(chave);

    // m_pendentes is reused from row to row; the reader's problem and any cells beyond the header
    // go in first.
    m_pendentes.clear();
    if (!problema.empty()) m_pendentes.push_back(local + ": " + problema);
    if (const std::size_t alem = CelulasAlem(celulas, x.cabecalho.size()); alem > 0)
        m_pendentes.push_back(local + ": há " + std::to_string(alem) +
                              " célula(s) além das colunas do cabeçalho, que não foram lidas");
    // A row with an evento is an event of its case, not a conviction.
    const bool ehEvento = !Aparar(TextoDaCelula(celulas, m_k.doEvento[EEvento])).empty();
    TCondenacao condenacao;
    TEvento evento;
    bool valida = ehEvento ? LerEventoDaLinha(x, m_k, celulas, local, evento, m_pendentes)
                           : LerCondenacao(m_k, celulas, local, condenacao, m_pendentes);

    // For an unseen key qual is m_casos.size(), which is exactly the index Novo gives the case it
    // appends, so qual is right either way.
    const std::size_t qual = m_indice.Achar(chave, hash, m_casos.size());
    if (qual == m_casos.size()) Novo(celulas, numero);
    // The reference is taken only after Novo, since its emplace_back may move every case.
    CasoDoLote& caso = m_casos[qual];
    // On its way to the cache while the case's values are read.
    __builtin_prefetch(&caso.linhaDe);
    // The case's own values this row gives.
    ValoresDoCaso lido;
    // Case values are read into a local lido, and presente marks each one that read. A value that
    // fails makes the row invalid.
    std::array<bool, NUMERO_DO_CASO> presente{};
    for (int c = 0; c < NUMERO_DO_CASO; ++c) {
        const std::string_view t = TextoDaCelula(celulas, m_k.doCaso[c]);
        if (Aparar(t).empty()) continue;
        if (const std::string erro = LerValorDoCaso(static_cast<ColunaDoCaso>(c), t, lido, x); !erro.empty()) {
            m_pendentes.push_back(local + ", coluna " + kNomesDoCaso[c] + ": " + erro);
            valida = false;
        } else {
            presente[static_cast<std::size_t>(c)] = true;
        }
    }

    // Messages reach the case even when the row is invalid. Such a row adds neither a conviction
    // nor an event, yet its case values that did read still apply below.
    for (const std::string& m : m_pendentes) caso.Anotar(m);
    if (valida && !ehEvento)
        Guardar(std::move(condenacao), qual);
    else if (valida)
        caso.eventos.push_back(std::move(evento));
    // The first row that gives a value of the case sets it; a later row may
    // leave it blank or repeat it, never change it.
    for (int c = 0; c < NUMERO_DO_CASO; ++c) {
        if (!presente[static_cast<std::size_t>(c)]) continue;
        long& linha = caso.linhaDe[static_cast<std::size_t>(c)];
        // A zero in linhaDe marks a value that no row has set yet.
        if (linha == 0) {
            linha = numero;
            PorValor(caso.valores, lido, static_cast<ColunaDoCaso>(c));
        } else if (!MesmoValor(caso.valores, lido, static_cast<ColunaDoCaso>(c))) {
            caso.Anotar(local + ", coluna " + kNomesDoCaso[c] + ": \"" +
                        std::string(Aparar(TextoDaCelula(celulas, m_k.doCaso[c]))) + "\" difere do valor " +
                        TextoDoValor(caso.valores, static_cast<ColunaDoCaso>(c)) + " da linha " +
                        std::to_string(linha) + " do mesmo caso; um caso tem um só valor de " + kNomesDoCaso[c]);
        }
    }
}

}  // namespace crono::cli::lote
