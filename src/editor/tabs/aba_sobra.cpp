/*
 * Builds the leftovers tab: three governed buttons above a read-only grid over the raw-material
 * query, shown with the raw-material tab's columns.
 */
#include "aba_sobra.h"

#include "aba_materia_prima.h"
#include "platform/ui/data_grid.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

AbaSobra::AbaSobra(db::Query* Q_MateriaPrima, QWidget* parent) : AbaOrdem(QStringLiteral("TabSobra"), parent)
{
    btnAdicionaSobra = botaoGovernado(QStringLiteral("btnAdicionaSobra"), QStringLiteral("&Adicionar"));
    btnAlteraSobra = botaoGovernado(QStringLiteral("btnAlteraSobra"), QStringLiteral("&Modificar"));
    btnExcluiSobra = botaoGovernado(QStringLiteral("btnExcluiSobra"), QStringLiteral("E&xcluir"));
    grdSobras = new ui::DataGrid(QStringLiteral("grdSobras"), this);
    // The grid shares the query passed in, so it lists whichever rows that query holds when it is
    // reopened for leftovers.
    grdSobras->setDataset(Q_MateriaPrima, AbaMateriaPrima::colunasGrade());
    grdSobras->setReadOnly(true);
    corpo()->addWidget(grdSobras, 1);
}

} // namespace pcp::editor
