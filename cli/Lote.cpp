#include "cli/Lote.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/Caso.h"
#include "cli/Csv.h"
#include "cli/Pdf.h"
#include "cli/Planilha.h"
#include "cli/Valores.h"
#include "core/entrada.h"
#include "core/plano.h"
#include "print/DadosDoPlano.h"

namespace crono::cli {

namespace {

enum Coluna { Pena, Inicio, Interrupcao, Remidos, Remir, Fracao, NUMERO_COLUNAS };
constexpr const char* kNomesDeEntrada[NUMERO_COLUNAS] = {"pena", "inicio", "interrupcao", "remidos", "remir", "fracao"};

constexpr std::array<const char*, 14> kColunasCalculadas = {
    "termino",   "tempo_1_6", "data_1_6",  "tempo_1_5", "data_1_5",    "tempo_1_4",  "data_1_4",
    "tempo_1_3", "data_1_3",  "tempo_1_2", "data_1_2",  "tempo_livre", "data_livre", "erro"};

// Where the output goes: standard output, or a file that replaces the old
// one only when it is complete.
class Destino {
public:
    virtual ~Destino() = default;
    virtual void Escrever(std::string_view bytes) = 0;
    virtual bool Concluir() = 0;  // false when something could not be written
};

class DestinoPadrao final : public Destino {
public:
    explicit DestinoPadrao(std::FILE* f) : m_f(f) {}
    void Escrever(std::string_view b) override { std::fwrite(b.data(), 1, b.size(), m_f); }
    bool Concluir() override { return std::fflush(m_f) == 0 && !std::ferror(m_f); }

private:
    std::FILE* m_f;
};

class DestinoArquivo final : public Destino {
public:
    explicit DestinoArquivo(const QString& nome) : m_arquivo(nome) {}
    bool Abrir() { return m_arquivo.open(QIODevice::WriteOnly); }
    QString Erro() const { return m_arquivo.errorString(); }
    void Escrever(std::string_view b) override { m_arquivo.write(b.data(), static_cast<qint64>(b.size())); }
    bool Concluir() override { return m_arquivo.commit(); }

private:
    QSaveFile m_arquivo;
};

// The output as it is being written: a table (CSV or workbook) or JSON.
struct Saida {
    std::unique_ptr<Destino> destino;          // none for a workbook, which writes its own file
    std::unique_ptr<EscritorDeTabela> tabela;  // none for JSON
    std::string json;

    void Json(std::string_view s) {
        json += s;
        if (json.size() >= (1 << 16)) Descarregar();
    }
    void Descarregar() {
        destino->Escrever(json);
        json.clear();
    }
};

// A workbook (.xlsx, .ods) is a zip archive; anything else the reader takes
// is a CSV, where a date is only text and may carry a two-digit year.
bool EhPastaDeTrabalho(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    char assinatura[4] = {};
    f.read(assinatura, 4);
    return f.gcount() == 4 && std::string_view(assinatura, 4) == std::string_view("PK\x03\x04", 4);
}

// The fraction a spreadsheet turned into a date, as "2/5"; empty when the
// text does not look like such a date. A date shows a day of two digits and
// a month ("02/05", "02/05/26", "02/05/2026"); a fraction typed by a person
// has no leading zeros, and "2/5" or "10/12" are left to the fraction reader.
std::string FracaoQueVirouData(std::string_view texto) {
    const std::string_view t = Aparar(texto);
    int partes[3] = {-1, -1, -1};
    std::size_t digitos[3] = {};
    int n = 0;
    for (std::size_t p = 0; p <= t.size(); ++p) {
        if (p == t.size() || t[p] == '/') {
            if (n >= 3 || digitos[n] == 0) return {};
            ++n;
            continue;
        }
        if (t[p] < '0' || t[p] > '9' || digitos[n] >= 4) return {};
        partes[n] = (partes[n] < 0 ? 0 : partes[n]) * 10 + (t[p] - '0');
        ++digitos[n];
    }
    if (n < 2 || digitos[0] != 2 || digitos[1] != 2) return {};
    if (partes[0] < 1 || partes[0] > 31 || partes[1] < 1 || partes[1] > 12) return {};
    if (n == 2 && t[0] != '0' && t[3] != '0') return {};
    if (n == 3 && digitos[2] != 2 && digitos[2] != 4) return {};
    return std::to_string(partes[0]) + "/" + std::to_string(partes[1]);
}

// The message for a fraction column holding a date, or empty.
std::string ErroDeFracaoEmData(std::string_view texto) {
    const std::string fracao = FracaoQueVirouData(texto);
    if (fracao.empty()) return {};
    return "\"" + std::string(Aparar(texto)) + "\" parece uma data: a planilha transformou a fração " + fracao +
           " em data; formate a coluna como texto e digite a fração de novo";
}

bool LinhaEmBranco(const std::vector<Celula>& celulas) {
    for (const Celula& c : celulas)
        if (!Aparar(c.texto).empty()) return false;
    return true;
}

// Cells past the header's columns that hold something: they are not read.
std::size_t CelulasAlem(const std::vector<Celula>& celulas, std::size_t colunas) {
    std::size_t n = 0;
    for (std::size_t i = colunas; i < celulas.size(); ++i)
        if (!celulas[i].texto.empty()) ++n;
    return n;
}

// What every run shares: the input open, its header read, the output begun.
struct Execucao {
    const OpcoesDoLote& op;
    std::FILE* saidaPadrao;
    std::FILE* erros;
    std::unique_ptr<LeitorDePlanilha> leitor;
    std::vector<std::string> cabecalho;
    bool csv = true;
    long anosDeDoisAlgarismos = 0;
    Saida saida;

    int Falhar(const std::string& mensagem) const {
        std::fprintf(erros, "cronoprazometrizador: %s\n", mensagem.c_str());
        return SAIDA_USO;
    }

    // A date of the input: in a CSV, as the spreadsheet that saved it reads it.
    Lido<std::chrono::year_month_day> LerDataDaPlanilha(std::string_view texto) {
        if (!csv) return LerData(texto);
        bool doisAlgarismos = false;
        auto lido = LerDataDePlanilha(texto, doisAlgarismos);
        if (doisAlgarismos && lido) ++anosDeDoisAlgarismos;
        return lido;
    }

    // The output may never be the input, the PDF folder exists, the file is
    // open; then the writer. SAIDA_OK or the failure's status.
    int ComecarSaida() {
        std::error_code ec;
        if (!op.Saida.empty() && std::filesystem::equivalent(op.Entrada, op.Saida, ec))
            return Falhar("a saída " + op.Saida + " é o próprio arquivo de entrada; escolha outro arquivo");
        if (!op.PastaPdf.empty() && !QDir().mkpath(QString::fromStdString(op.PastaPdf)))
            return Falhar("não foi possível criar a pasta " + op.PastaPdf);
        if (op.Formato == FormatoDoLote::Xlsx) {
            std::string erro;
            saida.tabela = CriarEscritorXlsx(op.Saida, erro);
            if (!saida.tabela) return Falhar("não foi possível gravar " + op.Saida + ": " + erro);
            return SAIDA_OK;
        }
        if (op.Saida.empty()) {
            saida.destino = std::make_unique<DestinoPadrao>(saidaPadrao);
        } else {
            auto arquivo = std::make_unique<DestinoArquivo>(QString::fromStdString(op.Saida));
            if (!arquivo->Abrir())
                return Falhar("não foi possível gravar " + op.Saida + ": " + arquivo->Erro().toStdString());
            saida.destino = std::move(arquivo);
        }
        if (op.Formato == FormatoDoLote::Csv) {
            saida.destino->Escrever("\xEF\xBB\xBF");  // so that a spreadsheet reads the accents as UTF-8
            Destino* d = saida.destino.get();
            saida.tabela = CriarEscritorCsv(leitor->Separador(), [d](std::string_view b) { d->Escrever(b); });
        }
        return SAIDA_OK;
    }

    // Everything written and put in place. SAIDA_OK or SAIDA_USO.
    int Concluir() {
        if (leitor->Falhou()) {
            const std::string motivo = leitor->Erro();
            return Falhar("erro de leitura em " + op.Entrada + (motivo.empty() ? "" : ": " + motivo) +
                          "; nada foi gravado");
        }
        std::string erro;
        if (saida.tabela && !saida.tabela->Concluir(erro))
            return Falhar("não foi possível gravar " + (op.Saida.empty() ? std::string("a saída") : op.Saida) +
                          (erro.empty() ? std::string() : ": " + erro));
        if (saida.destino) {
            if (op.Formato == FormatoDoLote::Json) saida.Descarregar();
            if (!saida.destino->Concluir())
                return Falhar("não foi possível gravar " + (op.Saida.empty() ? std::string("a saída") : op.Saida));
        }
        if (anosDeDoisAlgarismos > 0)
            std::fprintf(erros,
                         "cronoprazometrizador: %ld data(s) com o ano em dois algarismos lida(s) como a planilha as "
                         "lê: de 30 a 99, 1930 a 1999; de 00 a 29, 2000 a 2029\n",
                         anosDeDoisAlgarismos);
        return SAIDA_OK;
    }

    void ChaveJson(std::string& s, std::string_view nome) {
        AcrescentarJson(s, nome);
        s += ": ";
    }
};

// ---- each row a case of its own ----

// The result column c (termino, then the term and date of each fraction):
// its text, and its date for a date column.
std::string_view Calculada(bool calculado, const Resultado& r, std::size_t c) {
    if (!calculado) return {};
    if (c == 0) return r.Datas[0];
    const std::size_t linha = (c + 1) / 2;
    return c % 2 ? r.Tempos[linha] : r.Datas[linha];
}

int PorLinha(Execucao& x) {
    const OpcoesDoLote& op = x.op;
    const std::vector<std::string>& cabecalho = x.cabecalho;

    // Which column is which; columns named as the results are recomputed,
    // so that a spreadsheet can be run again over its own output.
    int coluna[NUMERO_COLUNAS];
    std::fill(std::begin(coluna), std::end(coluna), -1);
    std::vector<int> repassadas;
    for (int i = 0; i < static_cast<int>(cabecalho.size()); ++i) {
        const std::string nome = NormalizarNome(cabecalho[static_cast<std::size_t>(i)]);
        bool calculada = false;
        for (const char* c : kColunasCalculadas)
            if (nome == c) calculada = true;
        if (calculada) continue;
        repassadas.push_back(i);
        for (int c = 0; c < NUMERO_COLUNAS; ++c) {
            if (nome != kNomesDeEntrada[c]) continue;
            if (coluna[c] >= 0)
                return x.Falhar(op.Entrada + ": a coluna " + kNomesDeEntrada[c] + " aparece duas vezes no cabeçalho");
            coluna[c] = i;
        }
    }
    for (int c : {Pena, Inicio})
        if (coluna[c] < 0)
            return x.Falhar(op.Entrada + ": falta a coluna " + kNomesDeEntrada[c] +
                            " no cabeçalho (são obrigatórias pena e inicio)");
    int colunaDoNome = -1;
    for (const char* nome : {"processo", "nome"}) {
        for (int i = 0; colunaDoNome < 0 && i < static_cast<int>(cabecalho.size()); ++i)
            if (NormalizarNome(cabecalho[static_cast<std::size_t>(i)]) == nome) colunaDoNome = i;
    }

    if (const int s = x.ComecarSaida(); s != SAIDA_OK) return s;
    Saida& saida = x.saida;
    const bool json = op.Formato == FormatoDoLote::Json;

    // Names as JSON keys, made once.
    std::vector<std::string> chaves;
    for (int i : repassadas) {
        chaves.emplace_back();
        x.ChaveJson(chaves.back(), cabecalho[static_cast<std::size_t>(i)]);
    }
    for (const char* c : kColunasCalculadas) chaves.push_back(std::string("\"") + c + "\": ");

    if (json) {
        saida.Json("[");
    } else {
        Celula nome;
        for (int i : repassadas) {
            nome.texto = cabecalho[static_cast<std::size_t>(i)];
            saida.tabela->CampoDeFora(nome);
        }
        for (const char* c : kColunasCalculadas) saida.tabela->CampoNosso(c);
        saida.tabela->FimDoRegistro();
    }

    const Celula vazia;
    std::vector<Celula> celulas;
    std::string mensagem, problema, erro, j;
    Caso caso;
    Resultado resultado;
    long numero = 0, linhas = 0, comErro = 0;
    bool primeiro = true;
    while (x.leitor->Proximo(celulas, numero, problema)) {
        const bool emBranco = problema.empty() && LinhaEmBranco(celulas);
        mensagem.clear();
        auto local = [numero] { return "linha " + std::to_string(numero); };
        auto anotar = [&](const std::string& texto) {
            if (!mensagem.empty()) mensagem += " | ";
            mensagem += texto;
        };
        auto celula = [&](int c) -> std::string_view {
            const int i = coluna[c];
            return i >= 0 && static_cast<std::size_t>(i) < celulas.size()
                       ? std::string_view(celulas[static_cast<std::size_t>(i)].texto)
                       : std::string_view();
        };
        bool calculado = false;
        // A blank row of the sheet stays a blank row of the output, so that
        // the results line up with the sheet row for row.
        if (!emBranco) {
            ++linhas;
            if (!problema.empty()) anotar(local() + ": " + problema);
            if (const std::size_t alem = CelulasAlem(celulas, cabecalho.size()); alem > 0)
                anotar(local() + ": há " + std::to_string(alem) +
                       " célula(s) além das colunas do cabeçalho, que não foram lidas");
            auto ler = [&](int c, auto&& leitura, auto& destinoValor, auto padrao) {
                const std::string_view t = celula(c);
                if (c != Pena && c != Inicio && Aparar(t).empty()) {
                    destinoValor = padrao;
                    return;
                }
                if (c == Fracao) {
                    if (const std::string data = ErroDeFracaoEmData(t); !data.empty()) {
                        anotar(local() + ", coluna " + kNomesDeEntrada[c] + ": " + data);
                        return;
                    }
                }
                const auto lido = leitura(t);
                if (lido)
                    destinoValor = lido.valor;
                else
                    anotar(local() + ", coluna " + kNomesDeEntrada[c] + ": " + lido.erro);
            };
            caso = Caso{};
            ler(Pena, LerPena, caso.Pena, TTempo{});
            ler(
                Inicio, [&](std::string_view t) { return x.LerDataDaPlanilha(t); }, caso.Dados.DataInicio,
                std::chrono::year_month_day{});
            ler(
                Interrupcao, [](std::string_view t) { return LerTempo(t, LIMITES_INTERRUPCAO); },
                caso.Dados.Interrupcao, TTempo{});
            ler(Remidos, LerRemidos, caso.Dados.Remidos, std::int32_t{0});
            ler(Remir, LerRemir, caso.Dados.RemirAntes, true);
            ler(Fracao, LerFracao, caso.Livre, FRACAO_LIVRE_INICIAL);

            if (mensagem.empty()) {
                Calcular(caso, resultado);
                calculado = true;
                if (!resultado.Completo()) {
                    anotar(local() + ": " + MensagemSemData(resultado, caso.Livre));
                } else if (!op.PastaPdf.empty()) {
                    const std::string_view nome =
                        colunaDoNome >= 0 && static_cast<std::size_t>(colunaDoNome) < celulas.size()
                            ? std::string_view(celulas[static_cast<std::size_t>(colunaDoNome)].texto)
                            : std::string_view();
                    const std::string arquivo = (std::filesystem::path(op.PastaPdf) / NomeDoPdf(numero, nome)).string();
                    if (!EscreverPdf(arquivo, op.Folha, caso, resultado, erro)) anotar(local() + ": " + erro);
                }
            }
            if (!mensagem.empty()) ++comErro;
        }

        auto repassada = [&](int i) -> const Celula& {
            return static_cast<std::size_t>(i) < celulas.size() ? celulas[static_cast<std::size_t>(i)] : vazia;
        };
        if (json) {
            j = primeiro ? "\n{" : ",\n{";
            std::size_t k = 0;
            for (int i : repassadas) {
                if (k) j += ", ";
                j += chaves[k++];
                AcrescentarJson(j, repassada(i).texto);
            }
            for (std::size_t c = 0; c + 1 < kColunasCalculadas.size(); ++c) {
                if (k) j += ", ";
                j += chaves[k++];
                const std::size_t l = (c + 1) / 2;
                if (c % 2 == 0) {
                    if (calculado && resultado.DatasEmValor[l])
                        JsonData(j, *resultado.DatasEmValor[l]);
                    else
                        j += "null";
                } else if (calculado) {
                    JsonTempo(j, resultado.Linhas[l], resultado.Tempos[l]);
                } else {
                    j += "null";
                }
            }
            if (k) j += ", ";
            j += chaves[k];
            if (mensagem.empty())
                j += "null";
            else
                AcrescentarJson(j, mensagem);
            j += "}";
            saida.Json(j);
        } else {
            EscritorDeTabela& t = *saida.tabela;
            for (int i : repassadas) t.CampoDeFora(repassada(i));
            for (std::size_t c = 0; c + 1 < kColunasCalculadas.size(); ++c) {
                if (c % 2 == 0) {
                    const std::size_t l = (c + 1) / 2;
                    t.CampoData(calculado ? resultado.DatasEmValor[l] : std::nullopt,
                                Calculada(calculado, resultado, c));
                } else {
                    t.CampoNosso(Calculada(calculado, resultado, c));
                }
            }
            t.CampoErro(mensagem);
            t.FimDoRegistro();
        }
        primeiro = false;
    }
    if (json) saida.Json(primeiro ? "]\n" : "\n]\n");
    if (const int s = x.Concluir(); s != SAIDA_OK) return s;
    if (comErro > 0)
        std::fprintf(x.erros, "cronoprazometrizador: %ld de %ld linha(s) com erro; veja a coluna erro\n", comErro,
                     linhas);
    return comErro > 0 ? SAIDA_COM_ERROS : SAIDA_OK;
}

// ---- the rows of each case gathered into one plan ----

// Read on every row: each is a conviction.
enum ColunaDaCondenacao { CPena, CProgressao, CLivramento, CDescricao, NUMERO_DA_CONDENACAO };
constexpr const char* kNomesDaCondenacao[NUMERO_DA_CONDENACAO] = {"pena", "progressao", "livramento", "descricao"};
// Read once for the case: any of its rows may give them, and those that do
// must agree.
enum ColunaDoCaso { KInicio, KDetracao, KInterrupcao, KRemidos, KDesconto, NUMERO_DO_CASO };
constexpr const char* kNomesDoCaso[NUMERO_DO_CASO] = {"inicio", "detracao", "interrupcao", "remidos", "desconto"};

// A case's messages past this many are only counted: a case of thousands of
// bad rows keeps a message of a few lines.
constexpr int kMensagensPorCaso = 5;

// The values of a plan that are the case's, not a conviction's.
struct ValoresDoCaso {
    std::chrono::year_month_day DataInicio{};
    std::int32_t Detracao = 0;
    TTempo Interrupcao{};
    std::int32_t Remidos = 0;
    TOrdemDeDesconto Ordem = TOrdemDeDesconto::FracaoMaisAlta;
};

// A case as its rows are read: tens of thousands of these may be held at
// once, so only what its plan needs, and its first row's cells (kept apart,
// in one deque for all cases).
struct CasoDoLote {
    long primeiraLinha = 0;
    ValoresDoCaso valores;
    std::vector<TCondenacao> condenacoes;
    std::array<long, NUMERO_DO_CASO> linhaDe{};  // the row that gave each value; 0: none yet
    std::string erro;
    int mensagens = 0;

    void Anotar(const std::string& texto) {
        if (++mensagens > kMensagensPorCaso) return;
        if (!erro.empty()) erro += " | ";
        erro += texto;
    }
    void FecharMensagens() {
        if (mensagens > kMensagensPorCaso)
            erro += " | e mais " + std::to_string(mensagens - kMensagensPorCaso) + " erro(s) neste caso";
    }
};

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
std::string TextoDoValor(const ValoresDoCaso& p, int c) {
    switch (c) {
        case KInicio:
            return TextoData(p.DataInicio, '/');
        case KDetracao:
            return std::to_string(p.Detracao);
        case KInterrupcao:
            return TextoDoTempo(p.Interrupcao);
        case KRemidos:
            return std::to_string(p.Remidos);
        default:
            return p.Ordem == TOrdemDeDesconto::Proporcional ? "proporcional" : "mais-alta";
    }
}

bool MesmoValor(const ValoresDoCaso& a, const ValoresDoCaso& b, int c) {
    switch (c) {
        case KInicio:
            return a.DataInicio == b.DataInicio;
        case KDetracao:
            return a.Detracao == b.Detracao;
        case KInterrupcao:
            return a.Interrupcao == b.Interrupcao;
        case KRemidos:
            return a.Remidos == b.Remidos;
        default:
            return a.Ordem == b.Ordem;
    }
}

// The cases by their value in the grouping column. Rows of one case lie
// anywhere in the file, so every row is a lookup at random among tens of
// thousands of cases: the slots and the keys lie each in one block, which
// the processor's cache mostly holds, instead of a node and a string apart
// for each case.
class IndiceDeCasos {
public:
    // The hash of chave, its slot on its way to the cache meanwhile.
    std::uint64_t Preparar(std::string_view chave) {
        if (2 * (m_usadas + 1) > m_vagas.size()) Crescer();
        const std::uint64_t h = std::hash<std::string_view>{}(chave);
        __builtin_prefetch(&m_vagas[h & (m_vagas.size() - 1)]);
        return h;
    }
    // The case of chave, whose hash Preparar gave; a new one, numbered
    // novo, when it has none yet.
    std::size_t Achar(std::string_view chave, std::uint64_t h, std::size_t novo) {
        const std::size_t mascara = m_vagas.size() - 1;
        for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
            Vaga& v = m_vagas[i];
            if (v.caso == kLivre) {
                v = {h, static_cast<std::uint32_t>(m_chaves.size()), static_cast<std::uint32_t>(chave.size()),
                     static_cast<std::uint32_t>(novo)};
                m_chaves.append(chave);
                ++m_usadas;
                return novo;
            }
            if (v.hash == h && std::string_view(m_chaves).substr(v.inicio, v.tamanho) == chave) return v.caso;
        }
    }

private:
    static constexpr std::uint32_t kLivre = UINT32_MAX;
    struct Vaga {
        std::uint64_t hash = 0;
        std::uint32_t inicio = 0, tamanho = 0;  // the key in m_chaves
        std::uint32_t caso = kLivre;
    };
    void Crescer() {
        std::vector<Vaga> antigas(std::max<std::size_t>(1024, 2 * m_vagas.size()));
        antigas.swap(m_vagas);
        const std::size_t mascara = m_vagas.size() - 1;
        for (const Vaga& v : antigas) {
            if (v.caso == kLivre) continue;
            std::size_t i = v.hash & mascara;
            while (m_vagas[i].caso != kLivre) i = (i + 1) & mascara;
            m_vagas[i] = v;
        }
    }
    std::vector<Vaga> m_vagas;
    std::string m_chaves;
    std::size_t m_usadas = 0;
};

// Reads column c of the case into p; the reader's message when it cannot.
std::string LerValorDoCaso(int c, std::string_view t, ValoresDoCaso& p, Execucao& x) {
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
        default:
            return guardar(LerDesconto(t), p.Ordem);
    }
}

// The dates among the plan's columns, by their index in COLUNAS_DO_PLANO.
const TDataDoPlano* DataDaColuna(const TResultadoDoPlano& r, std::size_t k) {
    const std::string_view nome = COLUNAS_DO_PLANO[k];
    if (nome == "data_progressao") return &r.DataProgressao;
    if (nome == "data_base_proxima") return &r.DataBaseProxima;
    if (nome == "data_proxima") return &r.DataProxima;
    if (nome == "data_livramento") return &r.DataLivramento;
    if (nome == "termino") return &r.Termino;
    return nullptr;
}

int PorCaso(Execucao& x) {
    const OpcoesDoLote& op = x.op;
    const std::vector<std::string>& cabecalho = x.cabecalho;
    const std::string nomeDoGrupo = NormalizarNome(op.Agrupar);

    int grupo = -1;
    int daCondenacao[NUMERO_DA_CONDENACAO], doCaso[NUMERO_DO_CASO];
    std::fill(std::begin(daCondenacao), std::end(daCondenacao), -1);
    std::fill(std::begin(doCaso), std::end(doCaso), -1);
    std::vector<int> repassadas;
    int colunaDoNome = -1, colunaDoProcesso = -1;
    for (int i = 0; i < static_cast<int>(cabecalho.size()); ++i) {
        const std::string nome = NormalizarNome(cabecalho[static_cast<std::size_t>(i)]);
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
        if (nome == "nome" && colunaDoNome < 0) colunaDoNome = static_cast<int>(repassadas.size());
        if (nome == "processo" && colunaDoProcesso < 0) colunaDoProcesso = static_cast<int>(repassadas.size());
        repassadas.push_back(i);
    }
    if (grupo < 0) return x.Falhar("--agrupar: a coluna " + op.Agrupar + " não está no cabeçalho de " + op.Entrada);
    if (daCondenacao[CPena] < 0 || doCaso[KInicio] < 0 || daCondenacao[CProgressao] < 0)
        return x.Falhar(op.Entrada + ": falta a coluna " +
                        (daCondenacao[CPena] < 0 ? "pena"
                         : doCaso[KInicio] < 0   ? "inicio"
                                                 : "progressao") +
                        " no cabeçalho (com --agrupar são obrigatórias pena, progressao e inicio)");

    if (const int s = x.ComecarSaida(); s != SAIDA_OK) return s;

    // Every row read before anything is written: a case's rows may be
    // anywhere in the file. What is kept per case is its plan and its first
    // row's cells, never the other rows' text.
    // Deques: a case never moves once made, however many come after it.
    std::deque<CasoDoLote> casos;
    // Per case, its first row's cell of the grouping column, then the cells
    // passed through.
    const std::size_t largura = 1 + repassadas.size();
    std::deque<Celula> celulasDosCasos;
    IndiceDeCasos indice;
    std::vector<Celula> celulas;
    std::string problema;
    std::vector<std::string> pendentes;  // the row's messages, until its case is known
    ValoresDoCaso lido;
    long numero = 0;
    while (x.leitor->Proximo(celulas, numero, problema)) {
        // A blank row separates nothing and belongs to no case.
        if (problema.empty() && LinhaEmBranco(celulas)) continue;
        auto texto = [&](int i) -> std::string_view {
            return i >= 0 && static_cast<std::size_t>(i) < celulas.size()
                       ? std::string_view(celulas[static_cast<std::size_t>(i)].texto)
                       : std::string_view();
        };
        const std::string_view chave = Aparar(texto(grupo));
        auto novo = [&] {
            CasoDoLote& c = casos.emplace_back();
            c.primeiraLinha = numero;
            // Most cases hold a few convictions: room for them at once.
            c.condenacoes.reserve(2);
            auto celula = [&](int i) {
                return static_cast<std::size_t>(i) < celulas.size() ? celulas[static_cast<std::size_t>(i)] : Celula{};
            };
            celulasDosCasos.push_back(celula(grupo));
            for (int i : repassadas) celulasDosCasos.push_back(celula(i));
            return casos.size() - 1;
        };
        auto local = [numero] { return "linha " + std::to_string(numero); };
        if (chave.empty()) {
            // A conviction of no case: it stands alone on the output, with
            // its error, rather than being lost or put in another case.
            casos[novo()].Anotar(local() + ", coluna " + cabecalho[static_cast<std::size_t>(grupo)] +
                                 ": está vazia; diga a que caso a linha pertence");
            continue;
        }
        // The case's slot is fetched while the row is read; only then is
        // the case looked up.
        const std::uint64_t hash = indice.Preparar(chave);

        pendentes.clear();
        bool valida = true;
        if (!problema.empty()) pendentes.push_back(local() + ": " + problema);
        if (const std::size_t alem = CelulasAlem(celulas, cabecalho.size()); alem > 0)
            pendentes.push_back(local() + ": há " + std::to_string(alem) +
                                " célula(s) além das colunas do cabeçalho, que não foram lidas");
        auto anotar = [&](const char* coluna, const std::string& mensagem) {
            pendentes.push_back(local() + ", coluna " + coluna + ": " + mensagem);
            valida = false;
        };
        TCondenacao condenacao;
        if (const auto pena = LerPena(texto(daCondenacao[CPena])))
            condenacao.Pena = pena.valor;
        else
            anotar("pena", pena.erro);
        const std::string_view progressao = texto(daCondenacao[CProgressao]);
        if (Aparar(progressao).empty()) {
            anotar("progressao", "está vazia; escreva a fração da progressão, por exemplo 2/5 ou 40%");
        } else if (const std::string data = ErroDeFracaoEmData(progressao); !data.empty()) {
            anotar("progressao", data);
        } else if (const auto f = LerFracaoDoPlano(progressao)) {
            condenacao.Progressao = f.valor;
        } else {
            anotar("progressao", f.erro);
        }
        if (const std::string_view l = texto(daCondenacao[CLivramento]); !Aparar(l).empty()) {
            if (const std::string data = ErroDeFracaoEmData(l); !data.empty()) {
                anotar("livramento", data);
            } else if (const auto f = LerLivramento(l)) {
                condenacao.Livramento = f.valor;
            } else {
                anotar("livramento", f.erro);
            }
        }
        condenacao.Descricao = std::string(Aparar(texto(daCondenacao[CDescricao])));

        const std::size_t qual = indice.Achar(chave, hash, casos.size());
        if (qual == casos.size()) novo();
        CasoDoLote& caso = casos[qual];
        // On its way to the cache while the case's values are read.
        __builtin_prefetch(&caso.condenacoes);
        // The case's own values this row gives.
        std::array<bool, NUMERO_DO_CASO> presente{};
        for (int c = 0; c < NUMERO_DO_CASO; ++c) {
            const std::string_view t = texto(doCaso[c]);
            if (Aparar(t).empty()) continue;
            if (const std::string erro = LerValorDoCaso(c, t, lido, x); !erro.empty())
                anotar(kNomesDoCaso[c], erro);
            else
                presente[static_cast<std::size_t>(c)] = true;
        }

        for (const std::string& m : pendentes) caso.Anotar(m);
        if (valida) caso.condenacoes.push_back(std::move(condenacao));
        // The first row that gives a value of the case sets it; a later row
        // may leave it blank or repeat it, never change it.
        for (int c = 0; c < NUMERO_DO_CASO; ++c) {
            if (!presente[static_cast<std::size_t>(c)]) continue;
            long& linha = caso.linhaDe[static_cast<std::size_t>(c)];
            if (linha == 0) {
                linha = numero;
                switch (c) {
                    case KInicio:
                        caso.valores.DataInicio = lido.DataInicio;
                        break;
                    case KDetracao:
                        caso.valores.Detracao = lido.Detracao;
                        break;
                    case KInterrupcao:
                        caso.valores.Interrupcao = lido.Interrupcao;
                        break;
                    case KRemidos:
                        caso.valores.Remidos = lido.Remidos;
                        break;
                    default:
                        caso.valores.Ordem = lido.Ordem;
                }
            } else if (!MesmoValor(caso.valores, lido, c)) {
                caso.Anotar(local() + ", coluna " + kNomesDoCaso[c] + ": \"" + std::string(Aparar(texto(doCaso[c]))) +
                            "\" difere do valor " + TextoDoValor(caso.valores, c) + " da linha " +
                            std::to_string(linha) + " do mesmo caso; um caso tem um só valor de " + kNomesDoCaso[c]);
            }
        }
    }

    // The header, then one record per case in the order each first appeared.
    const bool json = op.Formato == FormatoDoLote::Json;
    std::vector<std::string> chaves;
    if (json) {
        x.saida.Json("[");
        for (int i : {grupo}) {
            chaves.emplace_back("  ");
            x.ChaveJson(chaves.back(), cabecalho[static_cast<std::size_t>(i)]);
        }
        for (int i : repassadas) {
            chaves.emplace_back("  ");
            x.ChaveJson(chaves.back(), cabecalho[static_cast<std::size_t>(i)]);
        }
    } else {
        EscritorDeTabela& t = *x.saida.tabela;
        Celula nome;
        nome.texto = cabecalho[static_cast<std::size_t>(grupo)];
        t.CampoDeFora(nome);
        for (int i : repassadas) {
            nome.texto = cabecalho[static_cast<std::size_t>(i)];
            t.CampoDeFora(nome);
        }
        for (const char* c : COLUNAS_DO_PLANO) t.CampoNosso(c);
        t.FimDoRegistro();
    }

    long comErro = 0;
    std::string j;
    TPlano plano;  // each case's in turn
    for (std::size_t n = 0; n < casos.size(); ++n) {
        CasoDoLote& caso = casos[n];
        const Celula& celulaDoGrupo = celulasDosCasos[n * largura];
        auto repassadaDoCaso = [&](std::size_t k) -> const Celula& { return celulasDosCasos[n * largura + 1 + k]; };
        plano.Condenacoes.swap(caso.condenacoes);
        plano.DataInicio = caso.valores.DataInicio;
        plano.Detracao = caso.valores.Detracao;
        plano.Interrupcao = caso.valores.Interrupcao;
        plano.Remidos = caso.valores.Remidos;
        plano.Ordem = caso.valores.Ordem;
        auto nomeDoCaso = [&] {
            return "caso " + std::string(Aparar(celulaDoGrupo.texto)) + " (linha " +
                   std::to_string(caso.primeiraLinha) + ")";
        };
        if (caso.erro.empty() && caso.linhaDe[KInicio] == 0)
            caso.Anotar("linha " + std::to_string(caso.primeiraLinha) +
                        ", coluna inicio: está vazia em todas as linhas do caso; escreva a data, por exemplo "
                        "01/01/2001");
        caso.FecharMensagens();
        const bool calculado = caso.erro.empty();
        TResultadoDoPlano r;
        if (calculado) {
            r = CalcularPlano(plano);
            if (!r.Erro.empty()) {
                caso.erro = nomeDoCaso() + ": " + r.Erro;
            } else {
                for (const TDataDoPlano* d :
                     {&r.DataProgressao, &r.DataBaseProxima, &r.DataProxima, &r.DataLivramento, &r.Termino})
                    if (d->Situacao == TSituacao::ForaDoCalendario && caso.erro.empty())
                        caso.erro = nomeDoCaso() + ": uma data do plano fica fora dos anos 1 a 9999";
                if (caso.erro.empty() && !op.PastaPdf.empty()) {
                    DadosDoPlano dados;
                    dados.Plano = plano;
                    dados.Resultado = r;
                    auto qt = [](std::string_view s) {
                        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
                    };
                    if (colunaDoNome >= 0)
                        dados.Nome = qt(Aparar(repassadaDoCaso(static_cast<std::size_t>(colunaDoNome)).texto));
                    if (nomeDoGrupo == "processo")
                        dados.Processo = qt(Aparar(celulaDoGrupo.texto));
                    else if (colunaDoProcesso >= 0)
                        dados.Processo = qt(Aparar(repassadaDoCaso(static_cast<std::size_t>(colunaDoProcesso)).texto));
                    const std::string arquivo = (std::filesystem::path(op.PastaPdf) /
                                                 NomeDoPdf(caso.primeiraLinha, Aparar(celulaDoGrupo.texto)))
                                                    .string();
                    std::string erro;
                    if (!EscreverPdfDoPlano(arquivo, op.Folha, dados, erro)) caso.erro = nomeDoCaso() + ": " + erro;
                }
            }
        }
        if (!caso.erro.empty()) ++comErro;

        if (json) {
            j = n ? ",\n{\n" : "\n{\n";
            j += chaves[0];
            AcrescentarJson(j, celulaDoGrupo.texto);
            j += ",\n";
            for (std::size_t k = 0; k < repassadas.size(); ++k) {
                j += chaves[k + 1];
                AcrescentarJson(j, repassadaDoCaso(k).texto);
                j += ",\n";
            }
            MembrosJsonDoPlano(j, plano, calculado ? r : TResultadoDoPlano{}, caso.erro, "  ");
            j += "}";
            x.saida.Json(j);
        } else {
            EscritorDeTabela& t = *x.saida.tabela;
            t.CampoDeFora(celulaDoGrupo);
            for (std::size_t k = 0; k < repassadas.size(); ++k) t.CampoDeFora(repassadaDoCaso(k));
            if (calculado && r.Erro.empty()) {
                const auto textos = TextosDoPlano(plano, r);
                for (std::size_t k = 0; k < textos.size(); ++k) {
                    if (const TDataDoPlano* d = DataDaColuna(r, k))
                        t.CampoData(d->Situacao == TSituacao::Calculado
                                        ? std::optional<std::chrono::year_month_day>(d->Data)
                                        : std::nullopt,
                                    textos[k]);
                    else
                        t.CampoNosso(textos[k]);
                }
            } else {
                for (std::size_t k = 0; k + 1 < COLUNAS_DO_PLANO.size(); ++k) t.CampoNosso("");
            }
            t.CampoErro(caso.erro);
            t.FimDoRegistro();
        }
        // What the case held is no longer needed.
        plano.Condenacoes = {};
        caso.erro = {};
    }
    if (json) x.saida.Json(casos.empty() ? "]\n" : "\n]\n");
    if (const int s = x.Concluir(); s != SAIDA_OK) return s;
    if (comErro > 0)
        std::fprintf(x.erros, "cronoprazometrizador: %ld de %zu caso(s) com erro; veja a coluna erro\n", comErro,
                     casos.size());
    return comErro > 0 ? SAIDA_COM_ERROS : SAIDA_OK;
}

}  // namespace

int ExecutarLote(const OpcoesDoLote& op, std::FILE* saidaPadrao, std::FILE* erros) {
    Execucao x{op, saidaPadrao, erros, nullptr, {}, true, 0, {}};
    std::string erro;
    x.leitor = AbrirPlanilha(op.Entrada, op.Planilha, erro);
    if (!x.leitor) return x.Falhar(erro);
    x.cabecalho = x.leitor->Cabecalho();
    x.csv = !EhPastaDeTrabalho(op.Entrada);
    return op.Agrupar.empty() ? PorLinha(x) : PorCaso(x);
}

}  // namespace crono::cli
