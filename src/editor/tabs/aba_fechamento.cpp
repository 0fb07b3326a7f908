/*
 * Builds the closing tab: one button and two stacked grids that share the height equally, the
 * upper over Q_FechamentoAutomatico and the lower over Q_FechamentoManual. Only the automatic grid
 * goes through governaGrade; habilitaFechamentoManual makes the manual one editable or read-only.
 */
#include "aba_fechamento.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QVBoxLayout>

namespace pcp::editor {

AbaFechamento::AbaFechamento(db::Database& database, QWidget* parent)
    : AbaOrdem(QStringLiteral("tbFechamento"), parent),
      Q_FechamentoAutomatico(new db::Query(&database, QStringLiteral("Q_FechamentoAutomatico"), this)),
      Q_FechamentoManual(new db::Query(&database, QStringLiteral("Q_FechamentoManual"), this))
{
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), QStringLiteral("Consumo Insumos"),
                         QStringLiteral("Fechar/Reabri Consumo de Insumos"));
    cxTableViewFechamentoAutomatico = new ui::DataGrid(QStringLiteral("cxTableViewFechamentoAutomatico"), this);
    cxTableViewFechamentoManual = new ui::DataGrid(QStringLiteral("cxTableViewFechamentoManual"), this);
    cxTableViewFechamentoAutomatico->setDataset(Q_FechamentoAutomatico);
    cxTableViewFechamentoManual->setDataset(Q_FechamentoManual);
    governaGrade(cxTableViewFechamentoAutomatico);
    corpo()->addWidget(cxTableViewFechamentoAutomatico, 1);
    corpo()->addWidget(cxTableViewFechamentoManual, 1);
}

// The flag is inverted: true leaves the manual grid writable, false makes it read-only.
void AbaFechamento::habilitaFechamentoManual(bool editavel) { cxTableViewFechamentoManual->setReadOnly(!editavel); }

} // namespace pcp::editor
