#include "cli/LinhaDeComando.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "caso/ArquivoDeCaso.h"
#include "cli/Caso.h"
#include "cli/Csv.h"
#include "cli/Lote.h"
#include "cli/Pdf.h"
#include "cli/Valores.h"
#include "core/entrada.h"
#include "core/plano.h"
#include "plataforma/Faces.h"
#include "print/DadosDoPlano.h"

namespace crono::cli {

namespace {

constexpr const char* kUso =
    "Uso:\n"
    "  cronoprazometrizador                  abre a janela da calculadora\n"
    "  cronoprazometrizador CASO.crono       abre a calculadora com o caso em \"Várias condenações\"\n"
    "  cronoprazometrizador calcular PENA --inicio DATA [opções]\n"
    "  cronoprazometrizador condenacoes --pena PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]\n"
    "                       [--pena ...]... --inicio DATA [opções]\n"
    "  cronoprazometrizador condenacoes --caso CASO.crono [opções]\n"
    "  cronoprazometrizador lote ARQUIVO [--saida ARQUIVO] [--formato csv|json|xlsx]\n"
    "                       [--agrupar COLUNA] [--planilha NOME] [--pdf PASTA] [--folha F]\n"
    "  cronoprazometrizador --help | -h      mostra este uso\n"
    "  cronoprazometrizador COMANDO --help   mostra o uso do comando\n"
    "  cronoprazometrizador --version        mostra a versão\n"
    "\n"
    "Calcula as frações de uma pena (1/6, 1/5, 1/4, 1/3, 1/2 e uma fração livre)\n"
    "e as datas em que se cumprem, com os mesmos textos que a janela mostra.\n"
    "\n"
    "calcular:\n"
    "  PENA                      a pena em anos, meses e dias: 8a5m20d, 8a, 5m20d, 8a 5m 20d\n"
    "                            (até 999 anos, 12 meses e 30 dias)\n"
    "  --inicio DATA             início do cumprimento: dd/mm/aaaa ou aaaa-mm-dd (obrigatório)\n"
    "  --interrupcao TEMPO       tempo total de interrupção, como 1a2m10d (padrão: nenhum;\n"
    "                            até 999 anos, 99 meses e 99 dias)\n"
    "  --remidos N               total de dias remidos, de 0 a 9999 (padrão: 0)\n"
    "  --remir antes|depois      retirar os dias remidos da pena antes ou depois do\n"
    "                            cálculo das frações (padrão: antes)\n"
    "  --fracao N/D|P%           a fração livre: N/D com termos de 1 a 99, ou uma\n"
    "                            porcentagem como 40% (= 2/5) (padrão: 2/3)\n"
    "  --formato texto|csv|json  formato do resultado (padrão: texto)\n"
    "  --pdf ARQUIVO             grava também o resumo impresso, em PDF\n"
    "  --folha F                 folha do PDF: A4, oficio1, oficio2, oficio9 ou carta\n"
    "                            (padrão: oficio2)\n"
    "  --help, -h                mostra só este uso de calcular\n"
    "\n"
    "condenacoes (várias condenações, com progressão e livramento):\n"
    "  --pena PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]\n"
    "                            uma condenação; repita para cada uma. PROGRESSAO e\n"
    "                            LIVRAMENTO: N/D com N menor que D e D até 100 (2/5, 1/6)\n"
    "                            ou uma porcentagem inteira (40%); LIVRAMENTO também\n"
    "                            vedado, ou vazio quando não escolhido; DESCRICAO é o\n"
    "                            resto, com ':' e tudo. Ex.: --pena 5a4m:2/5:1/2:roubo\n"
    "  --caso CASO.crono         um caso salvo pela janela de várias condenações (ou por\n"
    "                            --salvar-caso); cada opção dada junto substitui o que o\n"
    "                            caso tem desse tipo: qualquer --pena, todas as\n"
    "                            condenações; qualquer --detracao-periodo, todos os\n"
    "                            períodos de detração; --inicio, o início; e assim por diante\n"
    "  --salvar-caso CASO.crono  grava o caso (condenações, dados da execução, nome e\n"
    "                            processo), para abrir na janela ou com --caso\n"
    "  --inicio DATA             início do cumprimento (obrigatório sem --caso)\n"
    "  --detracao DIAS           dias de detração, de 0 a 99999 (padrão: 0)\n"
    "  --detracao-periodo DATA..DATA\n"
    "                            um período de detração, as duas datas contadas; repita\n"
    "                            para cada um\n"
    "  --interrupcao TEMPO       tempo total de interrupção, como em calcular\n"
    "  --interrupcao-periodo DATA..DATA\n"
    "                            um período de interrupção; repita para cada um\n"
    "  --remidos N               total de dias remidos, de 0 a 9999 (padrão: 0)\n"
    "  --desconto mais-alta|proporcional\n"
    "                            de que condenação sai a pena cumprida na data-base:\n"
    "                            primeiro da de fração mais alta (padrão) ou em\n"
    "                            proporção em todas\n"
    "  --data-base DATA          data-base da próxima progressão (padrão: a data da\n"
    "                            progressão)\n"
    "  --cumprida TEMPO          pena cumprida na data-base (padrão: o requisito da\n"
    "                            progressão)\n"
    "  --nome TEXTO, --processo TEXTO\n"
    "                            nome e processo, para o cabeçalho\n"
    "  --formato texto|csv|json  formato do resultado (padrão: texto, o mesmo que o\n"
    "                            botão copiar da janela dá)\n"
    "  --pdf ARQUIVO, --folha F  a página impressa, em PDF, como em calcular\n"
    "  --help, -h                mostra só este uso de condenacoes\n"
    "\n"
    "lote:\n"
    "  ARQUIVO                   planilha (.csv, .xlsx ou .ods) com as colunas pena e\n"
    "                            inicio e, se quiser,\n"
    "                            interrupcao, remidos, remir e fracao; as outras colunas\n"
    "                            passam para a saída como estão; uma data dd/mm/aa de um\n"
    "                            CSV vale como a planilha a lê (30 a 99: 1930 a 1999;\n"
    "                            00 a 29: 2000 a 2029)\n"
    "  --saida ARQUIVO           grava o resultado neste arquivo (padrão: a saída padrão)\n"
    "  --formato csv|json|xlsx   formato do resultado (padrão: o da extensão de --saida,\n"
    "                            ou csv; xlsx só com --saida)\n"
    "  --agrupar COLUNA          as linhas com o mesmo valor em COLUNA (processo,\n"
    "                            matrícula...) são as condenações de um caso, calculado\n"
    "                            como um plano: por linha pena, progressao e, se quiser,\n"
    "                            livramento e descricao; por caso inicio e, se quiser,\n"
    "                            detracao (dias), interrupcao, remidos e desconto\n"
    "                            (mais-alta ou proporcional); uma linha por caso na saída\n"
    "  --planilha NOME           a folha de uma pasta de trabalho (padrão: a primeira)\n"
    "  --pdf PASTA               grava um resumo em PDF de cada linha (ou caso) calculado\n"
    "  --folha F                 folha dos PDFs, como em calcular\n"
    "  --help, -h                mostra só este uso de lote\n"
    "\n"
    "Situação de saída: 0 quando tudo foi calculado; 1 quando algum caso tem erro;\n"
    "2 para um erro de uso ou um arquivo que não pode ser lido.\n"
    "Veja também: man cronoprazometrizador\n";

int ErroDeUso(const std::string& mensagem) {
    std::fprintf(stderr, "cronoprazometrizador: %s\nUse \"cronoprazometrizador --help\" para ver o uso.\n",
                 mensagem.c_str());
    return SAIDA_USO;
}

// The Qt application a PDF needs. The command line never uses the display,
// even when there is one: the page is drawn for a file, and a display that
// is named but cannot be reached would stop the run.
std::unique_ptr<QGuiApplication> IniciarQt(int& argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A run from a shell or a script with no session has no runtime folder,
    // which the offscreen platform does not need: Qt's notice about it is
    // noise among the program's own messages.
    static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        if (texto.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
        anterior(tipo, contexto, texto);
    });
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    plat::CarregarFacesEmbutidas();
    return app;
}

struct Argumentos {
    std::vector<std::string> posicionais;
    std::map<std::string, std::string> opcoes;
    // The options that may be given many times, each value in the order given.
    std::map<std::string, std::vector<std::string>> repetidas;
};

// "--nome valor" or "--nome=valor"; everything else is positional. An option
// given twice is refused, unless it is one of the repeatable ones.
bool Separar(int argc, char* argv[], const std::vector<std::string>& validas, Argumentos& a, std::string& erro,
             const std::vector<std::string>& repetiveis = {}) {
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            a.posicionais.push_back(arg);
            continue;
        }
        std::string nome = arg.substr(2), valor;
        const auto igual = nome.find('=');
        bool temValor = igual != std::string::npos;
        if (temValor) {
            valor = nome.substr(igual + 1);
            nome.resize(igual);
        }
        if (std::find(validas.begin(), validas.end(), nome) == validas.end()) {
            erro = "opção desconhecida: --" + nome;
            return false;
        }
        if (!temValor) {
            if (i + 1 >= argc) {
                erro = "falta o valor de --" + nome;
                return false;
            }
            valor = argv[++i];
        }
        if (std::find(repetiveis.begin(), repetiveis.end(), nome) != repetiveis.end()) {
            a.repetidas[nome].push_back(valor);
            continue;
        }
        if (a.opcoes.count(nome)) {
            erro = "a opção --" + nome + " foi dada duas vezes";
            return false;
        }
        a.opcoes[nome] = valor;
    }
    return true;
}

std::string Campo(const std::string& rotulo, const std::string& valor) {
    // Labels padded to one column; the accented letters take two bytes each.
    std::size_t largura = 0;
    for (unsigned char c : rotulo)
        if ((c & 0xC0) != 0x80) ++largura;
    return rotulo + std::string(largura < 30 ? 30 - largura : 1, ' ') + valor + "\n";
}

std::string Texto(const Caso& caso, const Resultado& r) {
    std::string s;
    s += Campo("Pena total:", r.Tempos[0]);
    s += Campo("Início do cumprimento:", TextoData(caso.Dados.DataInicio, '/'));
    s += Campo("Tempo total de interrupção:",
               EhZero(caso.Dados.Interrupcao) ? std::string("nenhum") : FormatarTempo(caso.Dados.Interrupcao));
    s += Campo("Total de dias remidos:",
               std::to_string(caso.Dados.Remidos) + (caso.Dados.Remidos == 0 ? std::string()
                                                     : caso.Dados.RemirAntes
                                                         ? " (retirados da pena antes do cálculo das frações)"
                                                         : " (retirados após o cálculo das frações)"));
    s += Campo("Término do cumprimento:", r.Datas[0].empty() ? std::string("não calculado") : r.Datas[0]);
    s += "\nFração   Tempo                  Data\n";
    for (int l = 1; l < NUMERO_LINHAS; ++l) {
        const std::string fracao = NomeDaFracao(l, caso.Livre);
        const std::string& tempo = r.Tempos[static_cast<std::size_t>(l)];
        std::string linha = fracao + std::string(fracao.size() < 9 ? 9 - fracao.size() : 1, ' ') + tempo;
        linha += std::string(tempo.size() < 23 ? 23 - tempo.size() : 1, ' ');
        linha += r.Datas[static_cast<std::size_t>(l)];
        while (!linha.empty() && linha.back() == ' ') linha.pop_back();
        s += linha + "\n";
    }
    return s;
}

std::string Csv(const Caso& caso, const Resultado& r, const std::string& mensagem) {
    std::string s;
    EscritorCsv e(';', [&](std::string_view b) { s += b; });
    for (const char* c : {"pena",      "inicio",    "interrupcao", "remidos",     "remir",      "fracao",   "termino",
                          "tempo_1_6", "data_1_6",  "tempo_1_5",   "data_1_5",    "tempo_1_4",  "data_1_4", "tempo_1_3",
                          "data_1_3",  "tempo_1_2", "data_1_2",    "tempo_livre", "data_livre", "erro"})
        e.CampoNosso(c);
    e.FimDoRegistro();
    e.CampoNosso(r.Tempos[0]);
    e.CampoNosso(TextoData(caso.Dados.DataInicio, '/'));
    e.CampoNosso(FormatarTempo(caso.Dados.Interrupcao));
    e.CampoNosso(std::to_string(caso.Dados.Remidos));
    e.CampoNosso(caso.Dados.RemirAntes ? "antes" : "depois");
    e.CampoNosso(TextoFracao(caso.Livre));
    e.CampoNosso(r.Datas[0]);
    for (std::size_t l = 1; l < NUMERO_LINHAS; ++l) {
        e.CampoNosso(r.Tempos[l]);
        e.CampoNosso(r.Datas[l]);
    }
    e.CampoNosso(mensagem);
    e.FimDoRegistro();
    e.Descarregar();
    return s;
}

// The same results as values: terms with their parts, dates in ISO 8601,
// fractions with their terms, each beside the text the window shows.
std::string Json(const Caso& caso, const Resultado& r, const std::string& mensagem) {
    auto data = [&](std::string& s, std::size_t linha) {
        if (r.DatasEmValor[linha])
            JsonData(s, *r.DatasEmValor[linha]);
        else
            s += "null";
    };
    std::string s = "{\n  \"pena\": ";
    JsonTempo(s, caso.Pena, r.Tempos[0]);
    s += ",\n  \"inicio\": ";
    JsonData(s, caso.Dados.DataInicio);
    s += ",\n  \"interrupcao\": ";
    JsonTempo(s, caso.Dados.Interrupcao, FormatarTempo(caso.Dados.Interrupcao));
    s += ",\n  \"remidos\": " + std::to_string(caso.Dados.Remidos);
    s += ",\n  \"remir\": ";
    s += caso.Dados.RemirAntes ? "\"antes\"" : "\"depois\"";
    s += ",\n  \"termino\": ";
    data(s, 0);
    s += ",\n  \"fracoes\": [";
    for (int l = 1; l < NUMERO_LINHAS; ++l) {
        const auto i = static_cast<std::size_t>(l);
        s += l == 1 ? "\n    {\"fracao\": " : ",\n    {\"fracao\": ";
        JsonFracao(s, TFracaoEscolhida{FracaoDaLinha(l, caso.Livre), 0});
        s += ", \"tempo\": ";
        JsonTempo(s, r.Linhas[i], r.Tempos[i]);
        s += ", \"data\": ";
        data(s, i);
        s += "}";
    }
    s += "\n  ],\n  \"erro\": ";
    if (mensagem.empty())
        s += "null";
    else
        AcrescentarJson(s, mensagem);
    s += "\n}\n";
    return s;
}

int Calcular(int argc, char* argv[]) {
    Argumentos a;
    std::string erro;
    if (!Separar(argc, argv, {"inicio", "interrupcao", "remidos", "remir", "fracao", "formato", "pdf", "folha"}, a,
                 erro))
        return ErroDeUso(erro);
    if (a.posicionais.empty()) return ErroDeUso("falta a pena, por exemplo: calcular 8a5m20d --inicio 01/01/2001");
    // "calcular 8a 5m 20d" without quotes is the same sentence.
    std::string textoPena;
    for (const std::string& p : a.posicionais) textoPena += (textoPena.empty() ? "" : " ") + p;

    Caso caso;
    const auto pena = LerPena(textoPena);
    if (!pena) return ErroDeUso("pena: " + pena.erro);
    caso.Pena = pena.valor;
    if (!a.opcoes.count("inicio")) return ErroDeUso("falta --inicio DATA, o início do cumprimento");
    const auto inicio = LerData(a.opcoes["inicio"]);
    if (!inicio) return ErroDeUso("--inicio: " + inicio.erro);
    caso.Dados.DataInicio = inicio.valor;
    if (a.opcoes.count("interrupcao")) {
        const auto t = LerTempo(a.opcoes["interrupcao"], LIMITES_INTERRUPCAO);
        if (!t) return ErroDeUso("--interrupcao: " + t.erro);
        caso.Dados.Interrupcao = t.valor;
    }
    if (a.opcoes.count("remidos")) {
        const auto t = LerRemidos(a.opcoes["remidos"]);
        if (!t) return ErroDeUso("--remidos: " + t.erro);
        caso.Dados.Remidos = t.valor;
    }
    if (a.opcoes.count("remir")) {
        const auto t = LerRemir(a.opcoes["remir"]);
        if (!t) return ErroDeUso("--remir: " + t.erro);
        caso.Dados.RemirAntes = t.valor;
    }
    if (a.opcoes.count("fracao")) {
        const auto t = LerFracao(a.opcoes["fracao"]);
        if (!t) return ErroDeUso("--fracao: " + t.erro);
        caso.Livre = t.valor;
    }
    const std::string formato = a.opcoes.count("formato") ? a.opcoes["formato"] : "texto";
    if (formato != "texto" && formato != "csv" && formato != "json")
        return ErroDeUso("--formato: \"" + formato + "\" não vale; escreva texto, csv ou json");
    int folha = 2;
    if (a.opcoes.count("folha")) {
        folha = FolhaPeloNome(a.opcoes["folha"]);
        if (folha < 0) return ErroDeUso("--folha: \"" + a.opcoes["folha"] + "\" não vale; escreva " + NOMES_DAS_FOLHAS);
    }

    if (a.opcoes.count("pdf") && a.opcoes["pdf"].empty()) return ErroDeUso("--pdf precisa de um nome de arquivo");

    Resultado r;
    cli::Calcular(caso, r);
    const std::string mensagem = MensagemSemData(r, caso.Livre);
    const std::string saida = formato == "json"  ? Json(caso, r, mensagem)
                              : formato == "csv" ? Csv(caso, r, mensagem)
                                                 : Texto(caso, r);
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    if (!mensagem.empty()) {
        std::fprintf(stderr, "cronoprazometrizador: %s\n", mensagem.c_str());
        if (a.opcoes.count("pdf")) std::fprintf(stderr, "cronoprazometrizador: o PDF não foi gravado\n");
        return SAIDA_COM_ERROS;
    }
    if (a.opcoes.count("pdf")) {
        const auto qt = IniciarQt(argc, argv);
        if (!EscreverPdf(a.opcoes["pdf"], folha, caso, r, erro)) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", erro.c_str());
            return SAIDA_USO;
        }
    }
    return std::fflush(stdout) == 0 ? SAIDA_OK : SAIDA_USO;
}

// One conviction as "PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]": the
// description is all after the third colon, colons and all. An empty
// LIVRAMENTO is parole not chosen, as the window leaves it.
bool LerCondenacao(const std::string& texto, std::size_t posicao, TCondenacao& c, std::string& erro) {
    const std::string onde = "--pena " + std::to_string(posicao);
    const std::string como = "; escreva PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]], por exemplo 5a4m:2/5:1/2:roubo";
    std::string partes[4];
    std::size_t n = 0, inicio = 0;
    for (; n < 3; ++n) {
        const std::size_t fim = texto.find(':', inicio);
        if (fim == std::string::npos) break;
        partes[n] = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
    }
    partes[n++] = texto.substr(inicio);
    if (n < 2) {
        erro = onde + ": falta a progressão em \"" + texto + "\"" + como;
        return false;
    }
    const auto pena = LerPena(partes[0]);
    if (!pena) {
        erro = onde + ", pena: " + pena.erro;
        return false;
    }
    c.Pena = pena.valor;
    if (Aparar(partes[1]).empty()) {
        erro = onde + ": falta a progressão" + como;
        return false;
    }
    const auto progressao = LerFracaoDoPlano(partes[1]);
    if (!progressao) {
        erro = onde + ", progressão: " + progressao.erro;
        return false;
    }
    c.Progressao = progressao.valor;
    if (n > 2 && !Aparar(partes[2]).empty()) {
        const auto livramento = LerLivramento(partes[2]);
        if (!livramento) {
            erro = onde + ", livramento: " + livramento.erro;
            return false;
        }
        c.Livramento = livramento.valor;
    }
    if (n > 3) {
        c.Descricao = std::string(Aparar(partes[3]));
        if (!EhUtf8Valido(c.Descricao)) {
            erro = onde + ", descrição: o texto não está em UTF-8";
            return false;
        }
    }
    return true;
}

// The labels of the results whose date falls outside the calendar, or
// empty when there is none.
std::string ForaDoCalendario(const TResultadoDoPlano& r) {
    std::string rotulos;
    for (const TLinhaDoResultado& l : LinhasDoResultado(r))
        if (l.Valor == TEXTO_FORA_DO_CALENDARIO) rotulos += (rotulos.empty() ? "" : ", ") + std::string(l.Rotulo);
    return rotulos.empty() ? rotulos : std::string(TEXTO_FORA_DO_CALENDARIO) + ": " + rotulos;
}

std::string CsvDoPlano(const TPlano& p, const TResultadoDoPlano& r, const std::string& nome,
                       const std::string& processo, const std::string& mensagem) {
    std::string s;
    EscritorCsv e(';', [&](std::string_view b) { s += b; });
    e.CampoNosso("nome");
    e.CampoNosso("processo");
    for (const char* c : COLUNAS_DO_PLANO) e.CampoNosso(c);
    e.FimDoRegistro();
    e.CampoDeFora(nome);
    e.CampoDeFora(processo);
    for (const std::string& t : TextosDoPlano(p, r)) e.CampoNosso(t);
    e.CampoNosso(mensagem);
    e.FimDoRegistro();
    e.Descarregar();
    return s;
}

// nome and processo: null when neither given nor in the case.
std::string JsonDoPlano(const TPlano& p, const TResultadoDoPlano& r, const std::optional<std::string>& nome,
                        const std::optional<std::string>& processo, const std::string& mensagem) {
    std::string s = "{\n";
    for (const auto& [chave, valor] : {std::pair{"nome", &nome}, std::pair{"processo", &processo}}) {
        s += "  \"";
        s += chave;
        s += "\": ";
        if (!*valor)
            s += "null";
        else
            AcrescentarJson(s, **valor);
        s += ",\n";
    }
    MembrosJsonDoPlano(s, p, r, mensagem, "  ");
    s += "}\n";
    return s;
}

int Condenacoes(int argc, char* argv[]) {
    Argumentos a;
    std::string erro;
    if (!Separar(
            argc, argv,
            {"pena", "inicio", "detracao", "detracao-periodo", "interrupcao", "interrupcao-periodo", "remidos",
             "desconto", "data-base", "cumprida", "nome", "processo", "formato", "pdf", "folha", "caso", "salvar-caso"},
            a, erro, {"pena", "detracao-periodo", "interrupcao-periodo"}))
        return ErroDeUso(erro);
    if (!a.posicionais.empty())
        return ErroDeUso("\"" + a.posicionais[0] +
                         "\" sobra; cada condenação vem em --pena PENA:PROGRESSAO, por exemplo --pena 5a4m:2/5");
    auto dada = [&](const char* nome) { return a.opcoes.count(nome) > 0; };

    // A saved case first; every option given beside it replaces what the
    // case holds of its kind, a repeated one all of its kind at once.
    TCaso caso;
    const bool comCaso = dada("caso");
    if (comCaso) {
        if (a.opcoes["caso"].empty()) return ErroDeUso("--caso precisa de um nome de arquivo");
        const TCasoLido lido = LerCaso(QString::fromLocal8Bit(a.opcoes["caso"]));
        if (!lido.Caso) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", lido.Erro.toStdString().c_str());
            return SAIDA_USO;
        }
        caso = *lido.Caso;
    }
    if (dada("salvar-caso") && a.opcoes["salvar-caso"].empty())
        return ErroDeUso("--salvar-caso precisa de um nome de arquivo");
    TPlano& plano = caso.Plano;
    const std::vector<std::string>& penas = a.repetidas["pena"];
    if (penas.empty() && !comCaso)
        return ErroDeUso(
            "falta --pena PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]], uma para cada condenação, "
            "por exemplo --pena 5a4m:2/5:1/2:roubo");
    if (!penas.empty()) plano.Condenacoes.clear();
    for (std::size_t i = 0; i < penas.size(); ++i) {
        TCondenacao c;
        if (!LerCondenacao(penas[i], i + 1, c, erro)) return ErroDeUso(erro);
        plano.Condenacoes.push_back(std::move(c));
    }
    if (!dada("inicio") && !comCaso) return ErroDeUso("falta --inicio DATA, o início do cumprimento");
    if (dada("inicio")) {
        const auto inicio = LerData(a.opcoes["inicio"]);
        if (!inicio) return ErroDeUso("--inicio: " + inicio.erro);
        plano.DataInicio = inicio.valor;
    }
    if (dada("detracao")) {
        const auto t = LerDetracao(a.opcoes["detracao"]);
        if (!t) return ErroDeUso("--detracao: " + t.erro);
        plano.Detracao = t.valor;
    }
    // Each period named by its place among its kind, as the convictions are.
    auto periodos = [&](const char* nome, std::vector<TPeriodoDeDatas>& destino) {
        const std::vector<std::string>& textos = a.repetidas[nome];
        if (!textos.empty()) destino.clear();
        for (std::size_t i = 0; i < textos.size(); ++i) {
            const auto t = LerPeriodo(textos[i]);
            if (!t) {
                erro = "--" + std::string(nome) + " " + std::to_string(i + 1) + ": " + t.erro;
                return false;
            }
            destino.push_back(t.valor);
        }
        return true;
    };
    if (!periodos("detracao-periodo", plano.PeriodosDeDetracao)) return ErroDeUso(erro);
    if (dada("interrupcao")) {
        const auto t = LerTempo(a.opcoes["interrupcao"], LIMITES_INTERRUPCAO);
        if (!t) return ErroDeUso("--interrupcao: " + t.erro);
        plano.Interrupcao = t.valor;
    }
    if (!periodos("interrupcao-periodo", plano.PeriodosDeInterrupcao)) return ErroDeUso(erro);
    if (dada("remidos")) {
        const auto t = LerRemidos(a.opcoes["remidos"]);
        if (!t) return ErroDeUso("--remidos: " + t.erro);
        plano.Remidos = t.valor;
    }
    if (dada("desconto")) {
        const std::string ordem = NormalizarNome(a.opcoes["desconto"]);
        if (ordem == "mais-alta")
            plano.Ordem = TOrdemDeDesconto::FracaoMaisAlta;
        else if (ordem == "proporcional")
            plano.Ordem = TOrdemDeDesconto::Proporcional;
        else
            return ErroDeUso("--desconto: \"" + a.opcoes["desconto"] +
                             "\" não vale; escreva mais-alta (primeiro da condenação de fração mais alta) ou "
                             "proporcional (em proporção em todas)");
    }
    if (dada("data-base")) {
        const auto t = LerData(a.opcoes["data-base"]);
        if (!t) return ErroDeUso("--data-base: " + t.erro);
        plano.DataBase = t.valor;
    }
    if (dada("cumprida")) {
        const auto t = LerTempo(a.opcoes["cumprida"], LIMITES_PENA);
        if (!t) return ErroDeUso("--cumprida: " + t.erro);
        plano.CumpridaNaDataBase = t.valor;
    }
    // The texts go out as they came into a JSON or a page, which take UTF-8
    // only: a terminal in another encoding is told, not written around.
    for (const char* texto : {"nome", "processo"})
        if (dada(texto) && !EhUtf8Valido(a.opcoes[texto]))
            return ErroDeUso("--" + std::string(texto) + ": o texto não está em UTF-8");
    auto texto = [&](const char* opcao, std::string& doCaso) -> std::optional<std::string> {
        if (dada(opcao)) doCaso = a.opcoes[opcao];
        if (dada(opcao) || !doCaso.empty()) return doCaso;
        return std::nullopt;
    };
    const std::optional<std::string> nomeDado = texto("nome", caso.Nome),
                                     processoDado = texto("processo", caso.Processo);
    const std::string& nome = caso.Nome;
    const std::string& processo = caso.Processo;
    const std::string formato = dada("formato") ? a.opcoes["formato"] : "texto";
    if (formato != "texto" && formato != "csv" && formato != "json")
        return ErroDeUso("--formato: \"" + formato + "\" não vale; escreva texto, csv ou json");
    int folha = 2;
    if (dada("folha")) {
        folha = FolhaPeloNome(a.opcoes["folha"]);
        if (folha < 0) return ErroDeUso("--folha: \"" + a.opcoes["folha"] + "\" não vale; escreva " + NOMES_DAS_FOLHAS);
    }
    if (dada("pdf") && a.opcoes["pdf"].empty()) return ErroDeUso("--pdf precisa de um nome de arquivo");

    if (dada("salvar-caso")) {
        const QString falha = SalvarCaso(QString::fromLocal8Bit(a.opcoes["salvar-caso"]), caso);
        if (!falha.isEmpty()) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", falha.toStdString().c_str());
            return SAIDA_USO;
        }
    }

    const TResultadoDoPlano r = CalcularPlano(plano);
    const std::string mensagem = !r.Erro.empty() ? r.Erro : ForaDoCalendario(r);
    const std::string saida = formato == "json"  ? JsonDoPlano(plano, r, nomeDado, processoDado, mensagem)
                              : formato == "csv" ? CsvDoPlano(plano, r, nome, processo, mensagem)
                                                 : TextoDoPlano(plano, r, nome, processo);
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    if (!mensagem.empty()) {
        std::fprintf(stderr, "cronoprazometrizador: %s\n", mensagem.c_str());
        if (dada("pdf")) std::fprintf(stderr, "cronoprazometrizador: o PDF não foi gravado\n");
        return SAIDA_COM_ERROS;
    }
    if (dada("pdf")) {
        const auto qt = IniciarQt(argc, argv);
        const DadosDoPlano dados{plano, r, QString::fromStdString(nome), QString::fromStdString(processo)};
        if (!EscreverPdfDoPlano(a.opcoes["pdf"], folha, dados, erro)) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", erro.c_str());
            return SAIDA_USO;
        }
    }
    return std::fflush(stdout) == 0 ? SAIDA_OK : SAIDA_USO;
}

int Lote(int argc, char* argv[]) {
    Argumentos a;
    std::string erro;
    if (!Separar(argc, argv, {"saida", "formato", "pdf", "folha", "agrupar", "planilha"}, a, erro))
        return ErroDeUso(erro);
    if (a.posicionais.size() != 1)
        return ErroDeUso(a.posicionais.empty() ? "falta o arquivo da planilha" : "dê um só arquivo de planilha");
    auto valor = [&](const char* nome) {
        const auto i = a.opcoes.find(nome);
        return i == a.opcoes.end() ? std::string() : i->second;
    };
    OpcoesDoLote op;
    op.Entrada = a.posicionais[0];
    op.Saida = valor("saida");
    op.PastaPdf = valor("pdf");
    op.Planilha = valor("planilha");
    op.Agrupar = valor("agrupar");
    if (a.opcoes.count("agrupar") && Aparar(op.Agrupar).empty())
        return ErroDeUso("--agrupar precisa do nome de uma coluna, como processo");
    // The format follows the output's extension unless it is named.
    std::string formato = valor("formato");
    if (!a.opcoes.count("formato")) {
        const std::string extensao = NormalizarNome(std::filesystem::path(op.Saida).extension().string());
        formato = extensao == ".json" ? "json" : extensao == ".xlsx" ? "xlsx" : "csv";
    }
    if (formato == "csv")
        op.Formato = FormatoDoLote::Csv;
    else if (formato == "json")
        op.Formato = FormatoDoLote::Json;
    else if (formato == "xlsx")
        op.Formato = FormatoDoLote::Xlsx;
    else
        return ErroDeUso("--formato: \"" + formato + "\" não vale; escreva csv, json ou xlsx");
    if (op.Formato == FormatoDoLote::Xlsx && op.Saida.empty())
        return ErroDeUso("--formato xlsx precisa de --saida ARQUIVO.xlsx: uma pasta de trabalho não vai para a tela");
    if (a.opcoes.count("folha")) {
        op.Folha = FolhaPeloNome(valor("folha"));
        if (op.Folha < 0) return ErroDeUso("--folha: \"" + valor("folha") + "\" não vale; escreva " + NOMES_DAS_FOLHAS);
    }
    if (a.opcoes.count("saida") && op.Saida.empty()) return ErroDeUso("--saida precisa de um nome de arquivo");
    if (a.opcoes.count("pdf") && op.PastaPdf.empty()) return ErroDeUso("--pdf precisa de uma pasta");
    std::unique_ptr<QGuiApplication> qt;
    if (!op.PastaPdf.empty()) qt = IniciarQt(argc, argv);
    return ExecutarLote(op, stdout, stderr);
}

// Whether the command's own arguments ask for its usage: "--help" or "-h"
// anywhere an option may stand (not as the value of the option before it).
bool PedeAjuda(int argc, char* argv[]) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
        if (arg.rfind("--", 0) == 0 && arg.size() > 2 && arg.find('=') == std::string::npos) ++i;
    }
    return false;
}

// A command's part of the usage: from its heading to the blank line after
// it, and the exit statuses.
void UsoDoComando(const std::string& comando) {
    const std::string uso = kUso;
    std::size_t inicio = uso.find("\n" + comando + ":\n");
    if (inicio == std::string::npos) inicio = uso.find("\n" + comando + " (");
    const std::size_t fim = uso.find("\n\n", inicio + 1);
    const std::size_t saida = uso.find("Situação de saída");
    std::printf("Uso: cronoprazometrizador %s [opções]\n\n", comando.c_str());
    std::fputs((uso.substr(inicio + 1, fim + 2 - inicio - 1) + uso.substr(saida)).c_str(), stdout);
}

}  // namespace

bool EhLinhaDeComando(int argc, char* argv[]) {
    if (argc < 2) return false;
    const std::string primeiro = argv[1];
    return primeiro.empty() || primeiro[0] != '-' || primeiro == "-h" || primeiro.rfind("--", 0) == 0;
}

int Executar(int argc, char* argv[]) {
    const std::string comando = argc > 1 ? argv[1] : "";
    if (comando == "--help" || comando == "-h") {
        std::fputs(kUso, stdout);
        return SAIDA_OK;
    }
    if ((comando == "calcular" || comando == "condenacoes" || comando == "lote") && PedeAjuda(argc, argv)) {
        UsoDoComando(comando);
        return SAIDA_OK;
    }
    if (comando == "--version") {
        std::puts("cronoprazometrizador " CRONO_VERSAO);
        return SAIDA_OK;
    }
    if (comando == "calcular") return Calcular(argc, argv);
    if (comando == "condenacoes") return Condenacoes(argc, argv);
    if (comando == "lote") return Lote(argc, argv);
    return ErroDeUso("comando desconhecido: " + comando);
}

}  // namespace crono::cli
