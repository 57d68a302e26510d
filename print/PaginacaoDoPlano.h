#pragma once
// What the files of the plan's page share: the columns of its tables, the
// groups of its results and the paginator that lays them out. Not for other
// pages.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "print/PaginaPlano.h"

namespace paginacao {

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

enum Coluna {
    Numero,
    Pena,
    FracaoProgressao,
    TempoProgressao,
    FracaoLivramento,
    TempoLivramento,
    Remanescente,
    Proxima,
    Descricao,
    kColunas
};
using Celulas = std::array<QString, kColunas>;

// The header of the table: a top and a bottom line per column; each pair of
// columns of one result shares one top label, centred over both. Every term
// column holds a requirement (the fraction of the sentence, or of what
// remains of it at the data-base) except the remaining sentence itself.
const std::array<const char*, kColunas> kCima = {"", "", "", "", "", "", "", "", ""};
const std::array<const char*, kColunas> kBaixo = {"Nº",        "Pena",         "fração",    "requisito", "fração",
                                                  "requisito", "remanescente", "requisito", "Descrição"};
struct Grupo {
    Coluna primeira, segunda;
    const char* rotulo;
};
const std::array<Grupo, 3> kGrupos = {{{FracaoProgressao, TempoProgressao, "Progressão"},
                                       {FracaoLivramento, TempoLivramento, "Livramento"},
                                       {Remanescente, Proxima, "Próxima progressão"}}};

// The chain of regimes, one row per progression: the regime it leads to,
// where and why its count started, what was served by then, its requirement
// and the day it is met. Only the reason wraps; the rest are short values.
enum ColunaDaCadeia { CNumero, CRegime, CDataBase, CMotivo, CCumprida, CRequisito, CData, kColunasDaCadeia };
using CelulasDaCadeia = std::array<QString, kColunasDaCadeia>;
const std::array<const char*, kColunasDaCadeia> kCabecalhoDaCadeia = {
    "Nº", "Progressão ao", "Data-base", "Motivo da data-base", "Cumprida na base", "Requisito", "Data"};
// Terms and the number read best aligned on their right.
constexpr bool ADireita(int c) {
    return c == CNumero || c == CCumprida || c == CRequisito;
}
// Beside a date after the end by the limit, and its meaning under the table.
inline const QString kMarcaDoLimite = QStringLiteral(" *");
inline const QString kNotaDoLimite = QStringLiteral("* depois do limite do art. 75");

struct Item {
    QString rotulo;
    QStringList valores;  // one line each, before any wrapping
};

// The results under the headings a reader looks for, in the order of
// crono::LinhasDoResultado: the total first on its own, then each group of
// consecutive lines.
// After the second progression comes the whole chain; the last group takes
// whatever the core lists after the end of the whole sentence (the end by
// the limit of art. 75).
enum class Depois { Nada, Cadeia, NotasDoLivramento, NotaDoTermino };
struct GrupoDeResultados {
    const char* titulo;  // none for the total
    std::size_t linhas;
    Depois depois;
};
constexpr std::size_t kResto = 1000;
const std::array<GrupoDeResultados, 5> kGruposDeResultados = {{
    {nullptr, 1, Depois::Nada},                                // Pena total
    {"Progressão", 3, Depois::Nada},                           // requisito, a cumprir, data
    {"Próxima progressão", 4, Depois::Cadeia},                 // data-base, remanescente, requisito, data
    {"Livramento condicional", 3, Depois::NotasDoLivramento},  // requisito, a cumprir, data
    {"Término", kResto, Depois::NotaDoTermino},
}};

inline const QString kTitulo = QStringLiteral("Cálculo de execução penal");

class Paginacao {
public:
    // total 0: lays the pages out without drawing, to count them. Compact:
    // the body a point smaller, the parts closer.
    Paginacao(Desenho& d, MetricasDaPagina& m, const DadosDoPlano& dados, const QDateTime& emissao, int total,
              bool compacta)
        : d(d),
          m(m),
          dados(dados),
          plano(dados.Plano),
          r(dados.Resultado),
          emissao(emissao),
          total(total),
          desenhar(total > 0),
          corpo(compacta ? 8 : 9),
          miudo(compacta ? 7 : 8),
          espacoSecao(compacta ? std::min(m.EspacoSecao, m.ResolucaoY / 25) : m.EspacoSecao) {}

    int Executar();

private:
    Desenho& d;
    MetricasDaPagina& m;
    const DadosDoPlano& dados;
    const crono::TPlano& plano;
    const crono::TResultadoDoPlano& r;
    const QDateTime emissao;
    const int total;
    const bool desenhar;
    // The size of the labels, values and headings, and of the chain and how
    // it was counted.
    const int corpo, miudo;
    // Between parts, the narrower spacing when compact.
    const int espacoSecao;

    int pagina = 1;
    int W = 0, blocoX = 0, larguraBloco = 0, esquerda = 0, direita = 0;
    int topo = 0, limite = 0, rodape = 0, inicioDoCorpo = 0, colunaValor = 0;
    int pontos = 10;
    bool negrito = false;

    int fonteTabela = 8, espacoTabela = 0;
    std::array<int, kColunas> xs{}, larguras{};
    std::vector<Celulas> celulas;
    std::array<int, kColunasDaCadeia> xsCadeia{}, largurasCadeia{};
    bool naTabela = false, naCadeia = false, naExplicacao = false;

    int Passo(int p) const { return m.PassoLinha * p / 10; }
    // What a continued page holds below its heading.
    int Capacidade() const { return limite - topo - m.PassoLinha - 2 * espacoSecao; }
    void Fonte(int p, bool n) {
        pontos = p;
        negrito = n;
        d.DefinirFonte(p, n);
    }
    void Escrever(int x, const QString& t) {
        if (desenhar) d.Texto(x, m.PosY, t);
    }
    void AlinharADireita(int fim, const QString& t) { Escrever(fim - d.LarguraDoTexto(t), t); }
    void Centrar(const QString& t) { Escrever((W - d.LarguraDoTexto(t)) / 2, t); }
    void Regua() {
        if (desenhar) d.Linha(blocoX, m.PosY, blocoX + larguraBloco, m.PosY);
    }

    void Rodape();
    void Cabe(int altura);
    void NovaPagina();
    void Secao();
    void Itens(const std::vector<Item>& itens);

    void MedirTabela();
    void CabecalhoDaTabela();
    void Tabela();
    void Execucao();
    bool MostrarCadeia() const;
    void MedirCadeia(std::vector<CelulasDaCadeia>& linhas);
    void CabecalhoDaCadeia();
    void Cadeia();
    void Resultados();
    void TituloDaExplicacao(bool continuacao);
    void ComoFoiContado();
    void Conferencia();
};

}  // namespace paginacao
