/*
 * Paints caption bands above groups of a data grid's columns. Each band names its first and last
 * field. bandRect turns these into columns through the grid's dataset model, and columnsRect
 * measures the visible sections in this widget's coordinates. Header resizes, section moves,
 * geometry changes and horizontal scrolling all trigger a repaint so the bands track the columns.
 */
#include "grid_bands.h"

#include "data_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

namespace pcp::ui {

GridBands::GridBands(const QString& name, DataGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid)
{
    setObjectName(name);
    QHeaderView* header = grid->horizontalHeader();
    const auto repinta = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repinta);
    connect(header, &QHeaderView::sectionMoved, this, repinta);
    connect(header, &QHeaderView::geometriesChanged, this, repinta);
    connect(grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, repinta);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GridBands::setBands(const QList<Band>& bands)
{
    bands_ = bands;
    update();
}

// The height is the font height plus 8 pixels. A width of 0 leaves the width to the layout.
QSize GridBands::sizeHint() const { return {0, fontMetrics().height() + 8}; }

// Spans only the non-hidden sections from first to last, taking the minimum left and maximum right
// edges because moved sections need not lie in order. If all are hidden, the rect is empty and
// paintEvent skips it.
QRect columnsRect(const DataGrid& grid, int first, int last, const QWidget& beside, int height)
{
    const QHeaderView* header = grid.horizontalHeader();
    int left = -1, right = -1;
    for (int column = std::max(first, 0); column <= last; ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int x = header->sectionViewportPosition(column);
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x + header->sectionSize(column));
    }
    if (left < 0)
        return {};
    // The grid's viewport starts after its row titles and frame.
    const int offset = grid.viewport()->mapTo(beside.parentWidget(), QPoint()).x() - beside.x();
    return {left + offset, 0, right - left, height};
}

QRect GridBands::bandRect(int index) const
{
    const DatasetModel* model = grid_->datasetModel();
    if (!model || index < 0 || index >= bands_.size())
        return {};
    const int first = model->columnOfField(bands_[index].firstField);
    const int last = model->columnOfField(bands_[index].lastField);
    // A field with no column gives -1, and a last column before the first gives no band.
    if (first < 0 || last < first)
        return {};
    return columnsRect(*grid_, first, last, *this, height());
}

void GridBands::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < bands_.size(); ++i) {
        const QRect rect = bandRect(i);
        if (rect.isEmpty())
            continue;
        // Drawn as a style header section, so a band looks like the grid's own column headers.
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = bands_[i].caption;
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace pcp::ui
