#include "programacao_ordem_producao_detalhe_materia_prima_manual.h"

namespace pcp::lines {

TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual"));
    setWindowTitle(QStringLiteral("Matéria-Prima"));
}

} // namespace pcp::lines
