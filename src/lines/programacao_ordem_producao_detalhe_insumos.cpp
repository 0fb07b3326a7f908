#include "programacao_ordem_producao_detalhe_insumos.h"

namespace pcp::lines {

TF_ProgramacaoOrdemProducaoDetalheInsumos::TF_ProgramacaoOrdemProducaoDetalheInsumos(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheInsumos"));
    setWindowTitle(QStringLiteral("Programação Ordem Produção Detalhe Insumos"));
}

} // namespace pcp::lines
