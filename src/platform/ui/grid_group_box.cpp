/*
 * Shows, as a framed label, the header title of the column that a grid's rows are grouped by. The
 * text is read again whenever the grid reports a grouping change, and it is empty when there is no
 * model or no group field.
 */
#include "grid_group_box.h"

#include "data_grid.h"

namespace pcp::ui {

GridGroupBox::GridGroupBox(const QString& name, DataGrid* grid, QWidget* parent) : QLabel(parent), grid_(grid)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    connect(grid, &DataGrid::groupingChanged, this, &GridGroupBox::follow);
    follow();
}

void GridGroupBox::follow()
{
    const DatasetModel* model = grid_->datasetModel();
    const QString field = grid_->groupField();
    setText(model && !field.isEmpty()
                ? model->headerData(model->columnOfField(field), Qt::Horizontal).toString()
                : QString());
}

} // namespace pcp::ui
