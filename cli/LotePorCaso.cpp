// The batch with the rows of each case gathered into one plan (--agrupar):
// the rows read into their cases (GruposDeCasos), then each case computed,
// its pages drawn, and written on one row of the output, in the order each
// case first appeared.
#include <filesystem>
#include <optional>

#include "cli/GruposDeCasos.h"
#include "cli/Pdf.h"
#include "cli/RodadaDoLote.h"
#include "cli/Valores.h"
#include "planilhas/Csv.h"
#include "plataforma/Sistema.h"
#include "print/DadosDoPlano.h"

namespace crono::cli::lote {

using planilhas::AcrescentarJson;

namespace {

// The dates among the plan's columns, by their index in COLUNAS_DO_PLANO.
const TDataDoPlano* DataDaColuna(const TResultadoDoPlano& r, std::size_t k) {
    const std::string_view nome = COLUNAS_DO_PLANO[k];
    if (nome == "data_progressao") return &r.DataProgressao;
    if (nome == "data_base_proxima") return &r.DataBaseProxima;
    if (nome == "data_proxima") return &r.DataProxima;
    if (nome == "data_livramento") return &r.DataLivramento;
    if (nome == "termino") return &r.Termino;
    if (nome == "termino_pena") return &r.TerminoPena;
    return nullptr;
}

QString Qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Case n's plan computed when its rows read whole, and its pages drawn when
// asked for; what goes wrong becomes the case's error. true when computed.
bool CalcularCaso(const RodadaDoLote& x, const ColunasDoCaso& k, GruposDeCasos& grupos, std::size_t n, TPlano& plano,
                  TResultadoDoPlano& r) {
    CasoDoLote& caso = grupos.Caso(n);
    const std::string_view chave = Aparar(grupos.CelulaDoGrupo(n).texto);
    grupos.CondenacoesDoCaso(n, plano.Condenacoes);
    plano.DataInicio = caso.valores.DataInicio;
    plano.Detracao = caso.valores.Detracao;
    plano.Interrupcao = caso.valores.Interrupcao;
    plano.Remidos = caso.valores.Remidos;
    plano.Ordem = caso.valores.Ordem;
    plano.RegimeInicial = caso.valores.Regime;
    plano.Limite = caso.valores.Limite;
    PorEventosNoPlano(caso.eventos, plano);
    caso.eventos = {};
    auto nomeDoCaso = [&] {
        return "caso " + std::string(chave) + " (linha " + std::to_string(caso.primeiraLinha) + ")";
    };
    if (caso.erro.empty() && caso.linhaDe[KInicio] == 0)
        caso.Anotar("linha " + std::to_string(caso.primeiraLinha) +
                    ", coluna inicio: está vazia em todas as linhas do caso; escreva a data, por exemplo "
                    "01/01/2001");
    caso.FecharMensagens();
    if (!caso.erro.empty()) return false;
    r = CalcularPlano(plano);
    if (!r.Erro.empty()) {
        caso.erro = nomeDoCaso() + ": " + r.Erro;
        return true;
    }
    for (const TDataDoPlano* d : {&r.DataProgressao, &r.DataBaseProxima, &r.DataProxima, &r.DataLivramento, &r.Termino})
        if (d->Situacao == TSituacao::ForaDoCalendario && caso.erro.empty())
            caso.erro = nomeDoCaso() + ": uma data do plano fica fora dos anos 1 a 9999";
    // Above 30 years the end waits for the limit, which is never assumed.
    if (r.LimiteNaoEscolhido && caso.erro.empty())
        caso.erro = nomeDoCaso() + ": " + TEXTO_ESCOLHA_O_LIMITE + " Escreva 30, 40 ou nenhum na coluna limite.";
    if (caso.erro.empty() && !x.op.PastaPdf.empty()) {
        DadosDoPlano dados;
        dados.Plano = plano;
        dados.Resultado = r;
        if (k.doNome >= 0) dados.Nome = Qt(Aparar(grupos.Repassada(n, static_cast<std::size_t>(k.doNome)).texto));
        if (NormalizarNome(x.op.Agrupar) == "processo")
            dados.Processo = Qt(chave);
        else if (k.doProcesso >= 0)
            dados.Processo = Qt(Aparar(grupos.Repassada(n, static_cast<std::size_t>(k.doProcesso)).texto));
        const std::string arquivo =
            plat::TextoDoCaminho(plat::Caminho(x.op.PastaPdf) / plat::Caminho(NomeDoPdf(caso.primeiraLinha, chave)));
        std::string erro;
        if (!EscreverPdfDoPlano(arquivo, x.op.Folha, dados, erro)) caso.erro = nomeDoCaso() + ": " + erro;
    }
    return true;
}

// chaves: the JSON keys of the grouping column and the columns passed through.
void EscreverJson(RodadaDoLote& x, const std::vector<std::string>& chaves, const GruposDeCasos& grupos, std::size_t n,
                  const TPlano& plano, const TResultadoDoPlano& r, const std::string& erro, std::string& j) {
    j = n ? ",\n{\n" : "\n{\n";
    j += chaves[0];
    AcrescentarJson(j, grupos.CelulaDoGrupo(n).texto);
    j += ",\n";
    for (std::size_t k = 0; k + 1 < chaves.size(); ++k) {
        j += chaves[k + 1];
        AcrescentarJson(j, grupos.Repassada(n, k).texto);
        j += ",\n";
    }
    MembrosJsonDoPlano(j, plano, r, erro, "  ");
    j += "}";
    x.saida.Json(j);
}

void EscreverTabela(EscritorDeTabela& t, std::size_t repassadas, const GruposDeCasos& grupos, std::size_t n,
                    const TPlano& plano, const TResultadoDoPlano* r, const std::string& erro) {
    t.CampoDeFora(grupos.CelulaDoGrupo(n));
    for (std::size_t k = 0; k < repassadas; ++k) t.CampoDeFora(grupos.Repassada(n, k));
    if (r) {
        const auto textos = TextosDoPlano(plano, *r);
        for (std::size_t k = 0; k < textos.size(); ++k) {
            if (const TDataDoPlano* d = DataDaColuna(*r, k))
                t.CampoData(d->Situacao == TSituacao::Calculado ? std::optional<std::chrono::year_month_day>(d->Data)
                                                                : std::nullopt,
                            textos[k]);
            else
                t.CampoNosso(textos[k]);
        }
    } else {
        for (std::size_t k = 0; k + 1 < COLUNAS_DO_PLANO.size(); ++k) t.CampoNosso("");
    }
    t.CampoErro(erro);
    t.FimDoRegistro();
}

}  // namespace

int PorCaso(RodadaDoLote& x) {
    ColunasDoCaso k;
    if (const int s = AcharColunasDoCaso(x, k); s != SAIDA_OK) return s;
    if (const int s = x.ComecarSaida(); s != SAIDA_OK) return s;

    // Every row read before anything is written: a case's rows may be
    // anywhere in the file.
    GruposDeCasos grupos(k);
    grupos.LerTudo(x);

    // The header, then one record per case in the order each first appeared.
    const bool json = x.op.Formato == FormatoDoLote::Json;
    std::vector<std::string> chaves;
    if (json) {
        x.saida.Json("[");
        chaves.emplace_back("  ");
        RodadaDoLote::ChaveJson(chaves.back(), x.cabecalho[static_cast<std::size_t>(k.grupo)]);
        for (int i : k.repassadas) {
            chaves.emplace_back("  ");
            RodadaDoLote::ChaveJson(chaves.back(), x.cabecalho[static_cast<std::size_t>(i)]);
        }
    } else {
        x.EscreverCabecalho({k.grupo});
        x.EscreverCabecalho(k.repassadas);
        for (const char* c : COLUNAS_DO_PLANO) x.saida.tabela->CampoNosso(c);
        x.saida.tabela->FimDoRegistro();
    }

    long comErro = 0;
    std::string j;
    TPlano plano;  // each case's in turn
    for (std::size_t n = 0; n < grupos.Quantos(); ++n) {
        CasoDoLote& caso = grupos.Caso(n);
        TResultadoDoPlano r;
        const bool calculado = CalcularCaso(x, k, grupos, n, plano, r);
        if (!caso.erro.empty()) ++comErro;
        if (json)
            EscreverJson(x, chaves, grupos, n, plano, calculado ? r : TResultadoDoPlano{}, caso.erro, j);
        else
            EscreverTabela(*x.saida.tabela, k.repassadas.size(), grupos, n, plano,
                           calculado && r.Erro.empty() ? &r : nullptr, caso.erro);
        // What the case held is no longer needed; the room for the
        // convictions serves the next case.
        plano.Remicoes = {};
        plano.Faltas = {};
        caso.erro = {};
    }
    if (json) x.saida.Json(grupos.Quantos() == 0 ? "]\n" : "\n]\n");
    if (const int s = x.Concluir(); s != SAIDA_OK) return s;
    if (comErro > 0)
        std::fprintf(x.erros, "cronoprazometrizador: %ld de %zu caso(s) com erro; veja a coluna erro\n", comErro,
                     grupos.Quantos());
    return comErro > 0 ? SAIDA_COM_ERROS : SAIDA_OK;
}

}  // namespace crono::cli::lote
