/*
 * Draws a row of totals under a DataGrid, with one header-styled cell beneath each summed column,
 * kept in line with that column as the grid scrolls and resizes. Each sum is read from the grid's
 * dataset model through Qt::EditRole and shown in the column's display format. Header, scroll bar
 * and model signals only schedule a repaint, and every paint works the totals out again, so the
 * chosen fields are the only state kept.
 */
#include "grid_footer.h"

#include "data_grid.h"
#include "display_format.h"
#include "grid_bands.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace pcp::ui {

GridFooter::GridFooter(const QString& name, DataGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid)
{
    setObjectName(name);
    QHeaderView* header = grid->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, repaint);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The model is looked up only here, at construction, so the grid must already have its dataset
    // set.
    follow();
}

void GridFooter::follow()
{
    DatasetModel* model = grid_->datasetModel();
    if (!model)
        return;
    const auto repaint = [this] { update(); };
    connect(model, &QAbstractItemModel::dataChanged, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
    connect(model, &QAbstractItemModel::rowsInserted, this, repaint);
    connect(model, &QAbstractItemModel::rowsRemoved, this, repaint);
}

void GridFooter::setSumFields(const QStringList& fields)
{
    fields_ = fields;
    update();
}

double GridFooter::total(const QString& field) const
{
    const DatasetModel* model = grid_->datasetModel();
    // With no model the column is -1, and the loop condition stops before the model is ever used,
    // so a missing field sums to 0.
    const int column = model ? model->columnOfField(field) : -1;
    double sum = 0;
    for (int row = 0; column >= 0 && row < model->rowCount(); ++row)
        sum += model->index(row, column).data(Qt::EditRole).toDouble();
    return sum;
}

QString GridFooter::text(const QString& field) const
{
    const DatasetModel* model = grid_->datasetModel();
    // Fields not chosen for summing, or not present in the model, get empty text rather than a
    // formatted 0.
    if (!model || !fields_.contains(field) || model->columnOfField(field) < 0)
        return {};
    return formatValue(total(field), model->columns().value(model->columnOfField(field)).displayFormat);
}

QSize GridFooter::sizeHint() const { return {0, fontMetrics().height() + 8}; }

void GridFooter::paintEvent(QPaintEvent*)
{
    const DatasetModel* model = grid_->datasetModel();
    if (!model)
        return;
    QPainter painter(this);
    for (const QString& field : fields_) {
        const int column = model->columnOfField(field);
        const QRect rect = columnsRect(*grid_, column, column, *this, height());
        // Columns scrolled out of view give an empty rect and are skipped.
        if (column < 0 || rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = text(field);
        option.textAlignment = Qt::AlignRight | Qt::AlignVCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace pcp::ui
