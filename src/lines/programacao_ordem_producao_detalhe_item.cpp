#include "programacao_ordem_producao_detalhe_item.h"

namespace pcp::lines {

TF_ProgramacaoOrdemProducaoDetalheItem::TF_ProgramacaoOrdemProducaoDetalheItem(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheItem"));
    setWindowTitle(QStringLiteral("Itens Ordem de Produção"));
}

} // namespace pcp::lines
