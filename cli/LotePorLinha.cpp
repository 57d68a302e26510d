// The batch with each row a case of its own: the columns found in the
// header, each row read into a case, computed (and its page drawn), and
// written on its own row of the output, blank rows kept in place.
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "cli/Calculo.h"
#include "cli/Pdf.h"
#include "cli/RodadaDoLote.h"
#include "cli/Valores.h"
#include "planilhas/Csv.h"
#include "plataforma/Sistema.h"

namespace crono::cli::lote {

using planilhas::AcrescentarJson;

namespace {

enum Coluna { Pena, Inicio, Interrupcao, Remidos, Remir, Fracao, Limite, NUMERO_COLUNAS };
constexpr const char* kNomesDeEntrada[NUMERO_COLUNAS] = {"pena",  "inicio", "interrupcao", "remidos",
                                                         "remir", "fracao", "limite"};

constexpr std::array<const char*, 14> kColunasCalculadas = {
    "termino",   "tempo_1_6", "data_1_6",  "tempo_1_5", "data_1_5",    "tempo_1_4",  "data_1_4",
    "tempo_1_3", "data_1_3",  "tempo_1_2", "data_1_2",  "tempo_livre", "data_livre", "erro"};
// After termino, only where the input has a limite column: the end by the
// limit of art. 75 chosen in it, when the sentence passes it.
constexpr const char* kTerminoLimite = "termino_limite";

// Which column of the input is which.
struct Colunas {
    int coluna[NUMERO_COLUNAS];
    std::vector<int> repassadas;  // passed through, in their order
    int doNome = -1;              // processo, or else nome: names the PDFs
    bool ComTerminoLimite() const { return coluna[Limite] >= 0; }
};

// Columns named as the results are recomputed, so that a spreadsheet can be
// run again over its own output. SAIDA_OK or the failure's status.
int AcharColunas(RodadaDoLote& x, Colunas& k) {
    const std::vector<std::string>& cabecalho = x.cabecalho;
    std::fill(std::begin(k.coluna), std::end(k.coluna), -1);
    for (int i = 0; i < static_cast<int>(cabecalho.size()); ++i) {
        const std::string nome = NormalizarNome(cabecalho[static_cast<std::size_t>(i)]);
        if (nome == kTerminoLimite ||
            std::find_if(kColunasCalculadas.begin(), kColunasCalculadas.end(),
                         [&](const char* c) { return nome == c; }) != kColunasCalculadas.end())
            continue;
        k.repassadas.push_back(i);
        for (int c = 0; c < NUMERO_COLUNAS; ++c) {
            if (nome != kNomesDeEntrada[c]) continue;
            if (k.coluna[c] >= 0)
                return x.Falhar(x.op.Entrada + ": a coluna " + kNomesDeEntrada[c] + " aparece duas vezes no cabeçalho");
            k.coluna[c] = i;
        }
    }
    for (int c : {Pena, Inicio})
        if (k.coluna[c] < 0)
            return x.Falhar(x.op.Entrada + ": falta a coluna " + kNomesDeEntrada[c] +
                            " no cabeçalho (são obrigatórias pena e inicio)");
    for (const char* nome : {"processo", "nome"}) {
        for (int i = 0; k.doNome < 0 && i < static_cast<int>(cabecalho.size()); ++i)
            if (NormalizarNome(cabecalho[static_cast<std::size_t>(i)]) == nome) k.doNome = i;
    }
    return SAIDA_OK;
}

// A row as read and computed: its messages joined, its case and result.
struct Linha {
    long numero = 0;
    std::string mensagem;
    Calculo caso;
    TLimite limite = TLimite::NaoEscolhido;
    Resultado resultado;
    bool calculado = false;
    TDataDoPlano terminoLimite;  // SemValor unless the sentence passes the limit chosen

    std::string Local() const { return "linha " + std::to_string(numero); }
    void Anotar(const std::string& texto) {
        if (!mensagem.empty()) mensagem += " | ";
        mensagem += texto;
    }
};

// A row is the main window's table of the whole sentence, whatever its
// total, as calcular computes it. A limit of art. 75 chosen in the limite
// column adds the end by that limit beside it, counted as the plan counts
// it (from the start, with the interruption, moved back by the remitted
// days), for the few sentences long enough to pass it.
void TerminoPeloLimite(Linha& l) {
    l.terminoLimite = {};
    // 29 a 12 m 30 d is already past 30 years of 360 days.
    if (l.caso.Pena.Anos < 29 || (l.limite != TLimite::Trinta && l.limite != TLimite::Quarenta)) return;
    TPlano plano;
    plano.Condenacoes.push_back({l.caso.Pena, {}, {}, {}});
    plano.DataInicio = l.caso.Dados.DataInicio;
    plano.Interrupcao = l.caso.Dados.Interrupcao;
    plano.Remidos = l.caso.Dados.Remidos;
    plano.Limite = l.limite;
    const TResultadoDoPlano r = CalcularPlano(plano);
    if (r.Erro.empty() && r.LimiteAplicado) l.terminoLimite = r.Termino;
}

// The case of a row that is not blank, each cell by its reader; what does
// not read becomes a message of the row.
void LerCaso(RodadaDoLote& x, const Colunas& k, const std::vector<Celula>& celulas, const std::string& problema,
             Linha& l) {
    if (!problema.empty()) l.Anotar(l.Local() + ": " + problema);
    if (const std::size_t alem = CelulasAlem(celulas, x.cabecalho.size()); alem > 0)
        l.Anotar(l.Local() + ": há " + std::to_string(alem) +
                 " célula(s) além das colunas do cabeçalho, que não foram lidas");
    auto ler = [&](int c, auto&& leitura, auto& destinoValor, auto padrao) {
        const std::string_view t = TextoDaCelula(celulas, k.coluna[c]);
        if (c != Pena && c != Inicio && Aparar(t).empty()) {
            destinoValor = padrao;
            return;
        }
        if (c == Fracao) {
            if (const std::string data = ErroDeFracaoEmData(t); !data.empty()) {
                l.Anotar(l.Local() + ", coluna " + kNomesDeEntrada[c] + ": " + data);
                return;
            }
        }
        const auto lido = leitura(t);
        if (lido)
            destinoValor = lido.valor;
        else
            l.Anotar(l.Local() + ", coluna " + kNomesDeEntrada[c] + ": " + lido.erro);
    };
    Calculo& caso = l.caso;
    caso = Calculo{};
    ler(Pena, LerPena, caso.Pena, TTempo{});
    ler(
        Inicio, [&](std::string_view t) { return x.LerDataDaPlanilha(t); }, caso.Dados.DataInicio,
        std::chrono::year_month_day{});
    ler(
        Interrupcao, [](std::string_view t) { return LerTempo(t, LIMITES_INTERRUPCAO); }, caso.Dados.Interrupcao,
        TTempo{});
    ler(Remidos, LerRemidos, caso.Dados.Remidos, std::int32_t{0});
    ler(Remir, LerRemir, caso.Dados.RemirAntes, true);
    ler(Fracao, LerFracao, caso.Livre, FRACAO_LIVRE_INICIAL);
    ler(Limite, LerLimite, l.limite, TLimite::NaoEscolhido);
}

// The case computed when it read whole, and its page drawn when asked for.
void CalcularCaso(const RodadaDoLote& x, const Colunas& k, const std::vector<Celula>& celulas, Linha& l) {
    if (!l.mensagem.empty()) return;
    Calcular(l.caso, l.resultado);
    l.calculado = true;
    TerminoPeloLimite(l);
    if (!l.resultado.Completo()) {
        l.Anotar(l.Local() + ": " + MensagemSemData(l.resultado, l.caso.Livre));
    } else if (!x.op.PastaPdf.empty()) {
        const std::string arquivo = plat::TextoDoCaminho(
            plat::Caminho(x.op.PastaPdf) / plat::Caminho(NomeDoPdf(l.numero, TextoDaCelula(celulas, k.doNome))));
        std::string erro;
        if (!EscreverPdf(arquivo, x.op.Folha, l.caso, l.resultado, erro)) l.Anotar(l.Local() + ": " + erro);
    }
}

// The result column c (termino, then the term and date of each fraction):
// its text, and its date for a date column.
std::string_view Calculada(const Linha& l, std::size_t c) {
    if (!l.calculado) return {};
    const Resultado& r = l.resultado;
    if (c == 0) return r.Datas[0];
    const std::size_t linha = (c + 1) / 2;
    return c % 2 ? r.Tempos[linha] : r.Datas[linha];
}

const Celula& Repassada(const std::vector<Celula>& celulas, int i) {
    static const Celula vazia;
    return static_cast<std::size_t>(i) < celulas.size() ? celulas[static_cast<std::size_t>(i)] : vazia;
}

// chaves: the JSON keys of the columns passed through, then the results'.
void EscreverJson(RodadaDoLote& x, const Colunas& k, const std::vector<std::string>& chaves,
                  const std::vector<Celula>& celulas, const Linha& l, bool primeiro, std::string& j) {
    j = primeiro ? "\n{" : ",\n{";
    std::size_t n = 0;
    for (int i : k.repassadas) {
        if (n) j += ", ";
        j += chaves[n++];
        AcrescentarJson(j, Repassada(celulas, i).texto);
    }
    const Resultado& r = l.resultado;
    for (std::size_t c = 0; c + 1 < kColunasCalculadas.size(); ++c) {
        if (c == 1 && k.ComTerminoLimite()) {
            j += ", \"";
            j += kTerminoLimite;
            j += "\": ";
            if (l.calculado && l.terminoLimite.Situacao == TSituacao::Calculado)
                JsonData(j, l.terminoLimite.Data);
            else
                j += "null";
        }
        if (n) j += ", ";
        j += chaves[n++];
        const std::size_t linha = (c + 1) / 2;
        if (c % 2 == 0) {
            if (l.calculado && r.DatasEmValor[linha])
                JsonData(j, *r.DatasEmValor[linha]);
            else
                j += "null";
        } else if (l.calculado) {
            JsonTempo(j, r.Linhas[linha], r.Tempos[linha]);
        } else {
            j += "null";
        }
    }
    if (n) j += ", ";
    j += chaves[n];
    if (l.mensagem.empty())
        j += "null";
    else
        AcrescentarJson(j, l.mensagem);
    j += "}";
    x.saida.Json(j);
}

void EscreverTabela(EscritorDeTabela& t, const Colunas& k, const std::vector<Celula>& celulas, const Linha& l) {
    for (int i : k.repassadas) t.CampoDeFora(Repassada(celulas, i));
    for (std::size_t c = 0; c + 1 < kColunasCalculadas.size(); ++c) {
        if (c == 1 && k.ComTerminoLimite()) {
            const TDataDoPlano& d = l.terminoLimite;
            const std::string texto = l.calculado && d.Situacao != TSituacao::SemValor ? TextoDaData(d) : "";
            t.CampoData(l.calculado && d.Situacao == TSituacao::Calculado ? std::optional(d.Data) : std::nullopt,
                        texto);
        }
        if (c % 2 == 0) {
            const std::size_t linha = (c + 1) / 2;
            t.CampoData(l.calculado ? l.resultado.DatasEmValor[linha] : std::nullopt, Calculada(l, c));
        } else {
            t.CampoNosso(Calculada(l, c));
        }
    }
    t.CampoErro(l.mensagem);
    t.FimDoRegistro();
}

}  // namespace

int PorLinha(RodadaDoLote& x) {
    Colunas k;
    if (const int s = AcharColunas(x, k); s != SAIDA_OK) return s;
    if (const int s = x.ComecarSaida(); s != SAIDA_OK) return s;
    const bool json = x.op.Formato == FormatoDoLote::Json;

    // Names as JSON keys, made once.
    std::vector<std::string> chaves;
    for (int i : k.repassadas) {
        chaves.emplace_back();
        RodadaDoLote::ChaveJson(chaves.back(), x.cabecalho[static_cast<std::size_t>(i)]);
    }
    for (const char* c : kColunasCalculadas) chaves.push_back(std::string("\"") + c + "\": ");

    if (json) {
        x.saida.Json("[");
    } else {
        x.EscreverCabecalho(k.repassadas);
        for (const char* c : kColunasCalculadas) {
            x.saida.tabela->CampoNosso(c);
            if (c == kColunasCalculadas[0] && k.ComTerminoLimite()) x.saida.tabela->CampoNosso(kTerminoLimite);
        }
        x.saida.tabela->FimDoRegistro();
    }

    std::vector<Celula> celulas;
    std::string problema, j;
    Linha l;
    long linhas = 0, comErro = 0;
    bool primeiro = true;
    while (x.leitor->Proximo(celulas, l.numero, problema)) {
        l.mensagem.clear();
        l.calculado = false;
        // A blank row of the sheet stays a blank row of the output, so that
        // the results line up with the sheet row for row.
        if (!problema.empty() || !LinhaEmBranco(celulas)) {
            ++linhas;
            LerCaso(x, k, celulas, problema, l);
            CalcularCaso(x, k, celulas, l);
            if (!l.mensagem.empty()) ++comErro;
        }
        if (json)
            EscreverJson(x, k, chaves, celulas, l, primeiro, j);
        else
            EscreverTabela(*x.saida.tabela, k, celulas, l);
        primeiro = false;
    }
    if (json) x.saida.Json(primeiro ? "]\n" : "\n]\n");
    if (const int s = x.Concluir(); s != SAIDA_OK) return s;
    if (comErro > 0)
        std::fprintf(x.erros, "cronoprazometrizador: %ld de %ld linha(s) com erro; veja a coluna erro\n", comErro,
                     linhas);
    return comErro > 0 ? SAIDA_COM_ERROS : SAIDA_OK;
}

}  // namespace crono::cli::lote
