#include "programacao_ordem_producao.h"

namespace pcp::schedule {

TF_ProgramacaoOrdemProducao::TF_ProgramacaoOrdemProducao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducao"));
    setWindowTitle(QStringLiteral("Programação de Produção"));
    resize(1024, 700);
}

} // namespace pcp::schedule
