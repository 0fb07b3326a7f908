#include "programacao_ordem_producao_detalhe.h"

namespace pcp::editor {

TF_ProgramacaoOrdemProducaoDetalhe::TF_ProgramacaoOrdemProducaoDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Programação de Produção"));
    resize(900, 640);
}

} // namespace pcp::editor
