// condenacoes: a plan of several convictions, its progression, parole and
// end, in text, CSV or JSON, and its pages as a PDF.
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "caso/ArquivoDeCaso.h"
#include "cli/Argumentos.h"
#include "cli/Comandos.h"
#include "cli/LeitoresDaExecucao.h"
#include "cli/Pdf.h"
#include "cli/Valores.h"
#include "core/entrada.h"
#include "core/eventos.h"
#include "core/plano.h"
#include "planilhas/Csv.h"
#include "plataforma/Sistema.h"
#include "print/DadosDoPlano.h"

namespace crono::cli {

using planilhas::AcrescentarJson;
using planilhas::EhUtf8Valido;
using planilhas::EscritorCsv;

namespace {

// The options, declared once: the usage and the check of the arguments
// come from here.
constexpr TOpcao kOpcoes[] = {
    {"pena", "PENA:PROGRESSAO[:LIVRAMENTO[:DESCRICAO]]",
     "uma condenação; repita para cada uma. PROGRESSAO e\n"
     "LIVRAMENTO: N/D com N menor que D e D até 100 (2/5, 1/6)\n"
     "ou uma porcentagem inteira (40%); LIVRAMENTO também\n"
     "vedado, ou vazio quando não escolhido; DESCRICAO é o\n"
     "resto, com ':' e tudo. Ex.: --pena 5a4m:2/5:1/2:roubo",
     true},
    {"caso", "CASO.crono",
     "um caso salvo pela janela de várias condenações (ou por\n"
     "--salvar-caso); cada opção dada junto substitui o que o\n"
     "caso tem desse tipo: qualquer --pena, todas as\n"
     "condenações; qualquer --detracao-periodo, todos os\n"
     "períodos de detração; --inicio, o início; e assim por diante"},
    {"salvar-caso", "CASO.crono",
     "grava o caso (condenações, dados da execução, nome e\n"
     "processo), para abrir na janela ou com --caso"},
    {"inicio", "DATA", "início do cumprimento (obrigatório sem --caso)"},
    {"detracao", "DIAS", "dias de detração, de 0 a 99999 (padrão: 0)"},
    {"detracao-periodo", "DATA..DATA",
     "um período de detração, as duas datas contadas; repita\n"
     "para cada um",
     true},
    {"interrupcao", "TEMPO", "tempo total de interrupção, como em calcular"},
    {"interrupcao-periodo", "DATA..DATA", "um período de interrupção; repita para cada um", true},
    {"remidos", TTipoDoEvento<TRemicao>::Opcoes[4].Forma,
     "dias remidos: sem data, o total que conta desde o início,\n"
     "de 0 a 9999 (padrão: 0); com a data em que foram\n"
     "declarados, contam dessa data em diante; repita para cada\n"
     "declaração (uma só sem data)",
     true},
    {"trabalho", TTipoDoEvento<TRemicao>::Opcoes[0].Forma,
     "dias trabalhados, declarados na data: 1 dia remido por 3\n"
     "(LEP, art. 126); repita para cada declaração",
     true},
    {"estudo", TTipoDoEvento<TRemicao>::Opcoes[1].Forma,
     "horas de estudo, declaradas na data: 1 dia por 12, e um\n"
     "terço a mais quando o curso concluiu o nível dado\n"
     "(art. 126, § 5º); repita para cada uma",
     true},
    {"exame", TTipoDoEvento<TRemicao>::Opcoes[2].Forma,
     "aprovação no ENCCEJA ou no ENEM no nível dado: as horas\n"
     "que a Resolução CNJ 391/2021 conta (1.600 ou 1.200), com o\n"
     "terço a mais; repita para cada uma",
     true},
    {"leitura", TTipoDoEvento<TRemicao>::Opcoes[3].Forma,
     "obras lidas: 4 dias cada, no máximo 12 obras em 12\n"
     "meses; repita para cada declaração",
     true},
    {"falta", TTipoDoEvento<TFalta>::Opcoes[0].Forma,
     "uma falta grave (numa fuga, a data da recaptura), os dias\n"
     "remidos que ela revogou (até um terço dos remidos antes\n"
     "dela) e o regime a que regrediu, se regrediu; repita\n"
     "para cada uma",
     true},
    {"regime", "fechado|semiaberto|aberto",
     "regime inicial (padrão: fechado): do fechado, duas\n"
     "progressões; do semiaberto, uma; do aberto, nenhuma"},
    {"limite", "30|40|nenhum",
     "limite do art. 75 do Código Penal: 30 anos para fatos\n"
     "antes de 23/01/2020, 40 depois, ou nenhum; obrigatório\n"
     "quando a pena total passa de 30 anos"},
    {"desconto", "mais-alta|proporcional",
     "de que condenação sai a pena cumprida na data-base:\n"
     "primeiro da de fração mais alta (padrão) ou em\n"
     "proporção em todas"},
    {"data-base", "DATA",
     "data-base da próxima progressão (padrão: o dia seguinte\n"
     "ao da progressão); sem efeito quando há falta grave"},
    {"cumprida", "TEMPO",
     "pena cumprida na data-base (padrão: o tempo cumprido\n"
     "até o dia anterior a ela, com a detração e os remidos)"},
    {"nome", "TEXTO", nullptr},
    {"processo", "TEXTO", "nome e processo, para o cabeçalho"},
    {"formato", "texto|csv|json",
     "formato do resultado (padrão: texto, o mesmo que o\n"
     "botão copiar da janela dá)"},
    {"pdf", "ARQUIVO", nullptr},
    {"folha", "F", "a página impressa, em PDF, como em calcular"},
    {"help", nullptr, "mostra só este uso de condenacoes"},
};

// Each option of a kind of event (core/eventos.h) is one of the command's,
// and may be repeated: a kind added there is refused here until it is.
constexpr bool OpcoesDosEventosDeclaradas() {
    bool todas = true;
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T>) {
        for (const TOpcaoDoEvento& e : TTipoDoEvento<T>::Opcoes) {
            bool declarada = false;
            for (const TOpcao& o : kOpcoes)
                declarada = declarada ||
                            (std::string_view(o.Nome) == e.Nome && o.Repetivel && std::string_view(o.Valor) == e.Forma);
            todas = todas && declarada;
        }
    });
    return todas;
}
static_assert(OpcoesDosEventosDeclaradas(), "uma opção de um tipo de evento falta em kOpcoes de condenacoes");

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
    MembrosJsonDoPlano(s, p, r, mensagem, "  ", true);
    s += "}\n";
    return s;
}

// --desconto: which conviction the time served at the base date comes from.
Lido<TOrdemDeDesconto> LerDesconto(const std::string& texto) {
    Lido<TOrdemDeDesconto> r;
    const std::string ordem = NormalizarNome(texto);
    if (ordem == "mais-alta")
        r.valor = TOrdemDeDesconto::FracaoMaisAlta;
    else if (ordem == "proporcional")
        r.valor = TOrdemDeDesconto::Proporcional;
    else
        r.erro = "\"" + texto +
                 "\" não vale; escreva mais-alta (primeiro da condenação de fração mais alta) ou proporcional (em "
                 "proporção em todas)";
    return r;
}

// The most parts an option of the execution over time has ("HORAS:DATA:NIVEL"),
// and one more slot for what is left over, so that a value with one part too
// many is named in the message rather than written past the array.
constexpr std::size_t MAX_PARTES = 3;
using TPartes = std::string_view[MAX_PARTES + 1];

// The parts of "A:B[:C]": at most n (n <= MAX_PARTES + 1), the last one keeping any colon left.
std::size_t Partes(std::string_view t, TPartes& partes, std::size_t n) {
    std::size_t k = 0;
    for (; k + 1 < n; ++k) {
        const std::size_t fim = t.find(':');
        if (fim == std::string_view::npos) break;
        partes[k] = t.substr(0, fim);
        t.remove_prefix(fim + 1);
    }
    partes[k++] = t;
    return k;
}

// Each value of a repeated option of the execution over time, read by
// ler(partes, quantas, onde, erro), named by its place among its kind
// ("--falta 2"). "" or the message.
template <class Ler>
std::string LerCadaUm(const std::vector<std::string>& textos, const char* nome, std::size_t maximo, Ler ler) {
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const std::string onde = "--" + std::string(nome) + " " + std::to_string(i + 1);
        TPartes partes;
        const std::size_t n = Partes(textos[i], partes, std::min(maximo, MAX_PARTES) + 1);
        if (n > maximo) return onde + ": \"" + std::string(partes[maximo]) + "\" sobra em \"" + textos[i] + "\"";
        std::string erro;
        if (!ler(partes, n, onde, erro)) return erro;
    }
    return {};
}

// A part read by its reader into destino, or the message "onde, parte: ...".
template <class T, class U>
bool Parte(const Lido<T>& lido, U& destino, const std::string& onde, const char* parte, std::string& erro) {
    if (!lido) {
        erro = onde + ", " + parte + ": " + lido.erro;
        return false;
    }
    destino = lido.valor;
    return true;
}

// --trabalho, --estudo, --exame, --leitura, --remidos: the remission rows.
// A kind given replaces the case's rows of that kind.
bool LerRemicoes(Argumentos& a, TPlano& plano, std::string& erro) {
    // The options are named by the words of the types of remission.
    for (const TOpcaoDoEvento& t : TTipoDoEvento<TRemicao>::Opcoes) {
        const std::vector<std::string>& textos = a.repetidas[t.Nome];
        if (textos.empty()) continue;
        const TTipoDeRemicao tipo = LerTipoDeRemicao(t.Nome).valor;
        std::erase_if(plano.Remicoes, [&](const TRemicao& x) { return x.Tipo == tipo; });
        bool semData = false;
        if (tipo == TTipoDeRemicao::Remidos) plano.Remidos = 0;
        erro = LerCadaUm(textos, t.Nome, tipo == TTipoDeRemicao::Estudo ? 3 : 2,
                         [&](TPartes& p, std::size_t n, const std::string& onde, std::string& e) {
                             TRemicao x;
                             x.Tipo = tipo;
                             if (tipo == TTipoDeRemicao::Remidos && n == 1) {
                                 // Undated, as the total always was: from the start.
                                 if (semData) {
                                     e = onde + ": só um --remidos pode vir sem data (o total desde o início)";
                                     return false;
                                 }
                                 semData = true;
                                 return Parte(LerRemidos(p[0]), plano.Remidos, onde, "dias", e);
                             }
                             if (n < 2) {
                                 e = onde + ": falta a data em \"" + std::string(p[0]) + "\"; escreva " + t.Exemplo;
                                 return false;
                             }
                             if (tipo == TTipoDeRemicao::Exame) {
                                 if (!Parte(LerNivelDoExame(p[0]), x.Nivel, onde, "nível", e)) return false;
                             } else if (!Parte(LerQuantidade(p[0], tipo), x.Quantidade, onde, "quantidade", e)) {
                                 return false;
                             }
                             if (!Parte(LerData(p[1]), x.Data, onde, "data", e)) return false;
                             if (n > 2 && !Parte(LerNivelDoCurso(p[2]), x.Nivel, onde, "nível", e)) return false;
                             plano.Remicoes.push_back(x);
                             return true;
                         });
        if (!erro.empty()) return false;
    }
    return true;
}

// --falta DATA[:REVOGADOS[:REGIME]]: given, they replace the case's faults.
bool LerFaltas(Argumentos& a, TPlano& plano, std::string& erro) {
    const char* const opcao = TTipoDoEvento<TFalta>::Opcoes[0].Nome;
    const std::vector<std::string>& faltas = a.repetidas[opcao];
    if (!faltas.empty()) plano.Faltas.clear();
    erro = LerCadaUm(faltas, opcao, 3, [&](TPartes& p, std::size_t n, const std::string& onde, std::string& e) {
        TFalta f;
        if (!Parte(LerData(p[0]), f.Data, onde, "data", e)) return false;
        if (n > 1 && !Aparar(p[1]).empty() && !Parte(LerRevogados(p[1]), f.Revogados, onde, "revogados", e))
            return false;
        if (n > 2 && !Parte(LerRegressao(p[2]), f.Regressao, onde, "regressão", e)) return false;
        plano.Faltas.push_back(f);
        return true;
    });
    return erro.empty();
}

// The plan's data beside its convictions: start, detração and interrupção
// with their periods, the execution over time, the order of deduction and
// the next progression's data-base and time served. Each option given
// replaces what a case read before holds of its kind.
bool LerDadosDoPlano(Argumentos& a, TPlano& plano, std::string& erro) {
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
    return a.Ler("inicio", LerData, plano.DataInicio, erro) && a.Ler("detracao", LerDetracao, plano.Detracao, erro) &&
           periodos("detracao-periodo", plano.PeriodosDeDetracao) &&
           a.Ler(
               "interrupcao", [](const std::string& t) { return LerTempo(t, LIMITES_INTERRUPCAO); }, plano.Interrupcao,
               erro) &&
           periodos("interrupcao-periodo", plano.PeriodosDeInterrupcao) &&
           a.Ler("regime", LerRegime, plano.RegimeInicial, erro) && a.Ler("limite", LerLimite, plano.Limite, erro) &&
           LerRemicoes(a, plano, erro) && LerFaltas(a, plano, erro) &&
           a.Ler("desconto", LerDesconto, plano.Ordem, erro) && a.Ler("data-base", LerData, plano.DataBase, erro) &&
           a.Ler(
               "cumprida", [](const std::string& t) { return LerTempo(t, LIMITES_PENA); }, plano.CumpridaNaDataBase,
               erro);
}

// The case of the command: the one saved in --caso, if any, with every
// option given beside it replacing what the case holds of its kind (a
// repeated one all of its kind at once). SAIDA_OK or the status to end with.
int LerCasoDasOpcoes(Argumentos& a, TCaso& caso) {
    std::string erro;
    const bool comCaso = a.Tem("caso");
    if (comCaso) {
        if (a.Valor("caso").empty()) return ErroDeUso("--caso precisa de um nome de arquivo");
        const TCasoLido lido = LerCaso(QString::fromStdString(a.Valor("caso")));
        if (!lido.Caso) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", lido.Erro.toStdString().c_str());
            return SAIDA_USO;
        }
        caso = *lido.Caso;
    }
    if (a.Tem("salvar-caso") && a.Valor("salvar-caso").empty())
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
    if (!a.Tem("inicio") && !comCaso) return ErroDeUso("falta --inicio DATA, o início do cumprimento");
    if (!LerDadosDoPlano(a, plano, erro)) return ErroDeUso(erro);
    // Rows the window saved as typed (unfinished or wrong) are counted by
    // no one: an option that replaces their kind takes them away with it;
    // any left stop the command, named.
    const auto deu = [&](const std::string& o) {
        const auto r = a.repetidas.find(o);
        return a.Tem(o) || (r != a.repetidas.end() && !r->second.empty());
    };
    const auto dada = [&](std::initializer_list<const char*> opcoes) {
        return std::any_of(opcoes.begin(), opcoes.end(), deu);
    };
    std::erase_if(caso.Digitadas, [&](TLinhaDigitada& d) {
        switch (d.Lista) {
            case TListaDoCaso::Condenacoes:
                return dada({"pena"});
            case TListaDoCaso::Detracao:
                return dada({"detracao-periodo"});
            case TListaDoCaso::Interrupcao:
                return dada({"interrupcao-periodo"});
            case TListaDoCaso::Remicoes: {
                // A kind given replaces the rows of that kind (the options
                // are named by the words of the kinds).
                const std::string* tipo = d.Campo("tipo");
                return tipo && deu(*tipo);
            }
            case TListaDoCaso::Faltas:
                return dada({"falta"});
            case TListaDoCaso::Execucao:
                std::erase_if(d.Campos, [&](const auto& campo) {
                    const std::string& k = campo.first;
                    return (k == "detracao" && dada({"detracao"})) || (k == "interrupcao" && dada({"interrupcao"})) ||
                           (k == "remidos" && dada({"remidos"})) || (k == "data_base" && dada({"data-base"})) ||
                           (k == "cumprida_na_data_base" && dada({"cumprida"}));
                });
                return d.Campos.empty();
        }
        return false;
    });
    if (const std::string motivo = MotivoDoCasoIncompleto(caso); !motivo.empty()) {
        std::fprintf(stderr,
                     "cronoprazometrizador: O caso \"%s\" não pode ser calculado: %s. Ele foi salvo como estava "
                     "digitado; complete-o na janela de várias condenações.\n",
                     QFileInfo(QString::fromStdString(a.Valor("caso"))).fileName().toStdString().c_str(),
                     motivo.c_str());
        return SAIDA_USO;
    }
    // With a fault the chain computes its data-bases and the time served at
    // them: a value typed here would change nothing, and is refused rather
    // than dropped. One kept in the case from before the fault stays there.
    if (!plano.Faltas.empty()) {
        if (a.Tem("data-base"))
            return ErroDeUso("--data-base: com falta grave, a data-base é calculada; tire --data-base ou as faltas");
        if (a.Tem("cumprida"))
            return ErroDeUso(
                "--cumprida: com falta grave, a pena cumprida na data-base é calculada; tire --cumprida ou as faltas");
    }
    return SAIDA_OK;
}

}  // namespace

int ComandoCondenacoes(int argc, char* argv[]) {
    Argumentos a;
    std::string erro;
    if (!a.Separar(argc, argv, kOpcoes, erro)) return ErroDeUso(erro);
    if (!a.posicionais.empty())
        return ErroDeUso("\"" + a.posicionais[0] +
                         "\" sobra; cada condenação vem em --pena PENA:PROGRESSAO, por exemplo --pena 5a4m:2/5");

    if (const std::string sobreposta = SaidasSobrepostas(a, {"caso"}, {"salvar-caso", "pdf"}); !sobreposta.empty()) {
        std::fprintf(stderr, "cronoprazometrizador: %s\n", sobreposta.c_str());
        return SAIDA_USO;
    }

    TCaso caso;
    if (const int s = LerCasoDasOpcoes(a, caso); s != SAIDA_OK) return s;
    const TPlano& plano = caso.Plano;
    // The texts go out as they came into a JSON or a page, which take UTF-8
    // only: a terminal in another encoding is told, not written around.
    for (const char* texto : {"nome", "processo"})
        if (a.Tem(texto) && !EhUtf8Valido(a.Valor(texto)))
            return ErroDeUso("--" + std::string(texto) + ": o texto não está em UTF-8");
    auto texto = [&](const char* opcao, std::string& doCaso) -> std::optional<std::string> {
        if (a.Tem(opcao)) doCaso = a.Valor(opcao);
        if (a.Tem(opcao) || !doCaso.empty()) return doCaso;
        return std::nullopt;
    };
    const std::optional<std::string> nomeDado = texto("nome", caso.Nome),
                                     processoDado = texto("processo", caso.Processo);
    const std::string& nome = caso.Nome;
    const std::string& processo = caso.Processo;
    std::string formato;
    int folha = 2;
    if (!LerFormatoDeUmCaso(a, formato, erro) || !LerFolha(a, folha, erro)) return ErroDeUso(erro);
    if (a.Tem("pdf") && a.Valor("pdf").empty()) return ErroDeUso("--pdf precisa de um nome de arquivo");

    if (a.Tem("salvar-caso")) {
        // The name as given, in bytes.
        const QString falha = SalvarCaso(plat::Caminho(a.Valor("salvar-caso")), caso);
        if (!falha.isEmpty()) {
            std::fprintf(stderr, "cronoprazometrizador: %s\n", falha.toStdString().c_str());
            return SAIDA_USO;
        }
    }

    const TResultadoDoPlano r = CalcularPlano(plano);
    // Above 30 years the end waits for the limit, which is never assumed.
    std::string mensagem = !r.Erro.empty() ? r.Erro : ForaDoCalendario(r);
    if (mensagem.empty() && r.LimiteNaoEscolhido)
        mensagem = std::string(TEXTO_ESCOLHA_O_LIMITE) + " Dê --limite 30, --limite 40 ou --limite nenhum.";
    const std::string saida = formato == "json"  ? JsonDoPlano(plano, r, nomeDado, processoDado, mensagem)
                              : formato == "csv" ? CsvDoPlano(plano, r, nome, processo, mensagem)
                                                 : TextoDoPlano(plano, r, nome, processo);
    return Entregar(argc, argv, a, saida, mensagem, [&](const std::string& arquivo, std::string& erroDoPdf) {
        const DadosDoPlano dados{plano, r, QString::fromStdString(nome), QString::fromStdString(processo)};
        return EscreverPdfDoPlano(arquivo, folha, dados, erroDoPdf);
    });
}

const TComando kCondenacoes{"condenacoes", "condenacoes (várias condenações, com progressão e livramento):", kOpcoes,
                            ComandoCondenacoes};

}  // namespace crono::cli
