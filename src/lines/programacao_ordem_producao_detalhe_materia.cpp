#include "programacao_ordem_producao_detalhe_materia.h"

namespace pcp::lines {

TF_ProgramacaoOrdemProducaoDetalheMateria::TF_ProgramacaoOrdemProducaoDetalheMateria(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheMateria"));
    setWindowTitle(QStringLiteral("Detalhes Matéria-Prima"));
}

} // namespace pcp::lines
