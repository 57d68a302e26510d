#include "cli/Lote.h"

#include <QDir>
#include <QSaveFile>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "cli/Caso.h"
#include "cli/Csv.h"
#include "core/entrada.h"
#include "cli/Pdf.h"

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

// The result column c (termino, then the term and date of each fraction).
std::string_view Calculada(bool calculado, const Resultado& r, std::size_t c) {
    if (!calculado) return {};
    if (c == 0) return r.Datas[0];
    const std::size_t linha = (c + 1) / 2;
    return c % 2 ? r.Tempos[linha] : r.Datas[linha];
}

}  // namespace

int ExecutarLote(const OpcoesDoLote& op, std::FILE* saidaPadrao, std::FILE* erros) {
    auto falhar = [&](const std::string& mensagem) {
        std::fprintf(erros, "cronoprazometrizador: %s\n", mensagem.c_str());
        return SAIDA_USO;
    };

    LeitorCsv leitor;
    std::string erro;
    if (!leitor.Abrir(op.Entrada, erro)) return falhar(erro);

    // Which column is which; columns named as the results are recomputed,
    // so that a spreadsheet can be run again over its own output.
    int coluna[NUMERO_COLUNAS];
    std::fill(std::begin(coluna), std::end(coluna), -1);
    std::vector<int> repassadas;
    const std::vector<std::string> cabecalho = leitor.Cabecalho();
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
                return falhar(op.Entrada + ": a coluna " + kNomesDeEntrada[c] + " aparece duas vezes no cabeçalho");
            coluna[c] = i;
        }
    }
    for (int c : {Pena, Inicio})
        if (coluna[c] < 0)
            return falhar(op.Entrada + ": falta a coluna " + kNomesDeEntrada[c] +
                          " no cabeçalho (são obrigatórias pena e inicio)");
    int colunaDoNome = -1;
    for (const char* nome : {"processo", "nome"}) {
        for (int i = 0; colunaDoNome < 0 && i < static_cast<int>(cabecalho.size()); ++i)
            if (NormalizarNome(cabecalho[static_cast<std::size_t>(i)]) == nome) colunaDoNome = i;
    }

    // The output may never be the input: it would be emptied before it is read.
    std::error_code ec;
    if (!op.Saida.empty() && std::filesystem::equivalent(op.Entrada, op.Saida, ec))
        return falhar("a saída " + op.Saida + " é o próprio arquivo de entrada; escolha outro arquivo");
    if (!op.PastaPdf.empty() && !QDir().mkpath(QString::fromStdString(op.PastaPdf)))
        return falhar("não foi possível criar a pasta " + op.PastaPdf);

    std::unique_ptr<Destino> destino;
    if (op.Saida.empty()) {
        destino = std::make_unique<DestinoPadrao>(saidaPadrao);
    } else {
        auto arquivo = std::make_unique<DestinoArquivo>(QString::fromStdString(op.Saida));
        if (!arquivo->Abrir())
            return falhar("não foi possível gravar " + op.Saida + ": " + arquivo->Erro().toStdString());
        destino = std::move(arquivo);
    }

    EscritorCsv csv(leitor.Separador(), [&](std::string_view b) { destino->Escrever(b); });
    std::string json;
    // Names as JSON keys, made once.
    std::vector<std::string> chaves;
    for (int i : repassadas) {
        chaves.emplace_back();
        AcrescentarJson(chaves.back(), cabecalho[static_cast<std::size_t>(i)]);
        chaves.back() += ": ";
    }
    for (const char* c : kColunasCalculadas) chaves.push_back(std::string("\"") + c + "\": ");

    if (op.Json) {
        json = "[";
    } else {
        destino->Escrever("\xEF\xBB\xBF");  // so that a spreadsheet reads the accents as UTF-8
        for (int i : repassadas) csv.CampoDeFora(cabecalho[static_cast<std::size_t>(i)]);
        for (const char* c : kColunasCalculadas) csv.CampoNosso(c);
        csv.FimDoRegistro();
    }

    std::vector<std::string> campos;
    std::string mensagem;
    Caso caso;
    Resultado resultado;
    long numero = 0, linhas = 0, comErro = 0;
    bool aspasAbertas = false, primeiro = true;
    while (leitor.Proximo(campos, numero, aspasAbertas)) {
        ++linhas;
        mensagem.clear();
        auto local = [numero] { return "linha " + std::to_string(numero); };
        auto anotar = [&](const std::string& texto) {
            if (!mensagem.empty()) mensagem += " | ";
            mensagem += texto;
        };
        if (aspasAbertas) anotar(local() + ": aspas abertas que não se fecham até o fim do arquivo");
        if (campos.size() > cabecalho.size())
            anotar(local() + ": há " + std::to_string(campos.size() - cabecalho.size()) +
                   " célula(s) além das colunas do cabeçalho, que não foram lidas");
        auto celula = [&](int c) -> std::string_view {
            const int i = coluna[c];
            return i >= 0 && static_cast<std::size_t>(i) < campos.size()
                       ? std::string_view(campos[static_cast<std::size_t>(i)])
                       : std::string_view();
        };
        auto ler = [&](int c, auto&& leitura, auto& destinoValor, auto padrao) {
            const std::string_view t = celula(c);
            if (c != Pena && c != Inicio && Aparar(t).empty()) {
                destinoValor = padrao;
                return;
            }
            const auto lido = leitura(t);
            if (lido)
                destinoValor = lido.valor;
            else
                anotar(local() + ", coluna " + kNomesDeEntrada[c] + ": " + lido.erro);
        };
        caso = Caso{};
        ler(Pena, LerPena, caso.Pena, TTempo{});
        ler(Inicio, LerData, caso.Dados.DataInicio, std::chrono::year_month_day{});
        ler(
            Interrupcao, [](std::string_view t) { return LerTempo(t, LIMITES_INTERRUPCAO); }, caso.Dados.Interrupcao,
            TTempo{});
        ler(Remidos, LerRemidos, caso.Dados.Remidos, std::int32_t{0});
        ler(Remir, LerRemir, caso.Dados.RemirAntes, true);
        ler(Fracao, LerFracao, caso.Livre, FRACAO_LIVRE_INICIAL);

        bool calculado = false;
        if (mensagem.empty()) {
            Calcular(caso, resultado);
            calculado = true;
            if (!resultado.Completo()) {
                anotar(local() + ": " + MensagemSemData(resultado, caso.Livre));
            } else if (!op.PastaPdf.empty()) {
                const std::string_view nome =
                    colunaDoNome >= 0 && static_cast<std::size_t>(colunaDoNome) < campos.size()
                        ? std::string_view(campos[static_cast<std::size_t>(colunaDoNome)])
                        : std::string_view();
                const std::string arquivo = (std::filesystem::path(op.PastaPdf) / NomeDoPdf(numero, nome)).string();
                if (!EscreverPdf(arquivo, op.Folha, caso, resultado, erro)) anotar(local() + ": " + erro);
            }
        }
        if (!mensagem.empty()) ++comErro;

        if (op.Json) {
            json += primeiro ? "\n{" : ",\n{";
            std::size_t k = 0;
            for (int i : repassadas) {
                if (k) json += ", ";
                json += chaves[k++];
                AcrescentarJson(json, static_cast<std::size_t>(i) < campos.size() ? campos[static_cast<std::size_t>(i)]
                                                                                  : std::string());
            }
            for (std::size_t c = 0; c < kColunasCalculadas.size(); ++c) {
                if (k) json += ", ";
                json += chaves[k++];
                AcrescentarJson(json, c + 1 == kColunasCalculadas.size() ? std::string_view(mensagem)
                                                                         : Calculada(calculado, resultado, c));
            }
            json += "}";
            if (json.size() >= (1 << 16)) {
                destino->Escrever(json);
                json.clear();
            }
        } else {
            for (int i : repassadas)
                csv.CampoDeFora(static_cast<std::size_t>(i) < campos.size() ? campos[static_cast<std::size_t>(i)]
                                                                            : std::string_view());
            for (std::size_t c = 0; c + 1 < kColunasCalculadas.size(); ++c)
                csv.CampoNosso(Calculada(calculado, resultado, c));
            // The error echoes what was read.
            csv.CampoDeFora(mensagem);
            csv.FimDoRegistro();
        }
        primeiro = false;
    }
    if (leitor.Falhou()) return falhar("erro de leitura em " + op.Entrada + "; nada foi gravado");
    if (op.Json) {
        json += primeiro ? "]\n" : "\n]\n";
        destino->Escrever(json);
    } else {
        csv.Descarregar();
    }
    if (!destino->Concluir())
        return falhar("não foi possível gravar " + (op.Saida.empty() ? std::string("a saída") : op.Saida));
    if (comErro > 0)
        std::fprintf(erros, "cronoprazometrizador: %ld de %ld linha(s) com erro; veja a coluna erro\n", comErro,
                     linhas);
    return comErro > 0 ? SAIDA_COM_ERROS : SAIDA_OK;
}

}  // namespace crono::cli
