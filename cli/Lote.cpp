// The batch: the input opened, then its rows taken one of two ways (each
// row a case, LotePorLinha.cpp; the rows of each case together,
// LotePorCaso.cpp), through what both share (RodadaDoLote.cpp).
#include "cli/Lote.h"

#include "cli/RodadaDoLote.h"

namespace crono::cli {

int ExecutarLote(const OpcoesDoLote& op, std::FILE* saidaPadrao, std::FILE* erros) {
    lote::RodadaDoLote x{op, saidaPadrao, erros, nullptr, {}, true, 0, {}};
    std::string erro;
    x.leitor = planilhas::AbrirPlanilha(op.Entrada, op.Planilha, erro);
    if (!x.leitor) return x.Falhar(erro);
    x.cabecalho = x.leitor->Cabecalho();
    x.csv = !lote::EhPastaDeTrabalho(op.Entrada);
    return op.Agrupar.empty() ? lote::PorLinha(x) : lote::PorCaso(x);
}

}  // namespace crono::cli
