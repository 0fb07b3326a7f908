#include "aba_fechamento.h"

#include "platform/ui/data_grid.h"

#include <QVBoxLayout>

namespace pcp::editor {

AbaFechamento::AbaFechamento(QWidget* parent) : AbaOrdem(QStringLiteral("tbFechamento"), parent)
{
    cxTableViewFechamentoAutomatico = new ui::DataGrid(QStringLiteral("cxTableViewFechamentoAutomatico"), this);
    cxTableViewFechamentoManual = new ui::DataGrid(QStringLiteral("cxTableViewFechamentoManual"), this);
    governaGrade(cxTableViewFechamentoAutomatico);
    corpo()->addWidget(cxTableViewFechamentoAutomatico, 1);
    corpo()->addWidget(cxTableViewFechamentoManual, 1);
}

void AbaFechamento::habilitaFechamentoManual(bool editavel) { cxTableViewFechamentoManual->setReadOnly(!editavel); }

} // namespace pcp::editor
