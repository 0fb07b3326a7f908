/*
 * Shows a dataset in a table view and keeps the view's current row and the dataset's cursor in
 * step, either directly or through a grouping model that adds group and footer rows. setDataset
 * builds a DatasetModel, and showModel installs it or the grouping over it. The model's cursor
 * signal drives followCursor, and the selection model's current-row signal drives
 * moveDatasetCursor. The two directions share the syncing_ flag so that one side's update does not
 * echo back into the other. datasetRow and viewRow translate between view rows and dataset rows,
 * giving -1 for group and footer rows, and keyboard moves, clicks and editing all go through them.
 */
#include "data_grid.h"

#include "event_guard.h"
#include "grouped_rows.h"

#include "platform/db/query.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace pcp::ui {

namespace {

// Only these three storage types count as numbers for editing; any other variant, an invalid one
// included, gets the default editor.
bool isNumber(const QVariant& v)
{
    const int type = v.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

// Number cells are typed as plain text, like any other: spin boxes would
// round to two decimals and could not be emptied to clear the value.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A line edit is made for a number cell or for any cell of a column with an ellipsis button,
    // so a text column with a button also gets a plain line edit; every other cell gets Qt's
    // default editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool button = hasEllipsisButton(index.column());
        if (!button && !isNumber(index.data(Qt::EditRole)))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (button)
            addEllipsisButton(edit, index);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant value = index.data(Qt::EditRole);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && isNumber(value)) {
            QLocale workstation;
            workstation.setNumberOptions(QLocale::OmitGroupSeparator);
            edit->setText(workstation.toString(value.toDouble(), 'g', 15));
        }
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Every line edit writes its raw text, including the ones made for number cells;
        // DatasetModel::setData converts text for number and date fields.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    bool hasEllipsisButton(int column) const
    {
        const DatasetModel* model = grid_->datasetModel();
        // False when there is no dataset model or the column is out of range of its columns.
        return model && column >= 0 && column < model->columns().size() && model->columns()[column].ellipsisButton;
    }

    // What was typed is written and the editor closed before the grid
    // reports the click, so the handler sees the cell's new value.
    void addEllipsisButton(QLineEdit* edit, const QModelIndex& index) const
    {
        QAction* button = edit->addAction(ellipsisIcon(edit->fontMetrics().height()), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("ellipsis"));
        // The dataset row and field are captured when the editor is built, so the signal reports
        // the cell that was being edited.
        const int row = grid_->datasetRow(index.row());
        const QString field = grid_->fieldOf(index.column());
        connect(button, &QAction::triggered, grid_, [this, edit, row, field] {
            // commitData and closeEditor are non-const signals, so the lambda, made in a const
            // method, casts the constness away to emit them.
            auto* self = const_cast<CellDelegate*>(this);
            emit self->commitData(edit);
            emit self->closeEditor(edit);
            emit grid_->cellButtonClicked(row, field);
        });
    }

    // Draws an ellipsis centered on a transparent square as tall as the editor's font, so the
    // button scales with the text.
    static QIcon ellipsisIcon(int size)
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("…"));
        return QIcon(pixmap);
    }

    DataGrid* grid_;
};

} // namespace

// Rows are selected whole and one at a time. Editing starts off, and only setReadOnly(false) turns
// on edit triggers. Row height is the font height plus 6 pixels.
DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Header clicks are only relayed as titleClicked; the grid does not sort by itself, and
    // showSortOrder shows an order chosen elsewhere.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
}

DataGrid::DataGrid(const QString& name, QWidget* parent) : DataGrid(parent) { setObjectName(name); }

DatasetModel* DataGrid::setDataset(db::Query* query, const QList<GridColumn>& columns)
{
    // The old grouping and model are detached, and the new model is shown, before either is
    // deleted, so the view is never left on a deleted model. A new dataset drops any grouping,
    // while groupFooterFields_ is kept for the next groupBy.
    GroupedRowsModel* grouped = std::exchange(grouping_, nullptr);
    DatasetModel* old = std::exchange(model_, new DatasetModel(query, this));
    model_->setColumns(columns);
    connect(model_, &DatasetModel::currentRowChanged, this, &DataGrid::followCursor);
    showModel(model_);
    delete grouped;
    delete old;
    return model_;
}

// The view's model is the dataset model, or the grouping over it.
void DataGrid::showModel(QAbstractItemModel* model)
{
    // setModel gives the view a new selection model. The old one is deleted later only if this
    // view is its parent, and the row signal is connected to the new one.
    QItemSelectionModel* oldSelection = selectionModel();
    setModel(model);
    if (oldSelection && oldSelection->parent() == this)
        oldSelection->deleteLater();
    // UniqueConnection keeps a repeated showModel on the same model, as when ungrouping, from
    // connecting showCursor twice.
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::showCursor, Qt::UniqueConnection);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveDatasetCursor(current.row()); });
    showCursor();
}

void DataGrid::showCursor()
{
    // After every reset the group spans are redone and the selection is put back on the dataset's
    // cursor; -1 clears it when the dataset is not active.
    spanGroupRows();
    followCursor(dataset()->isActive() ? dataset()->recNo() : -1);
}

void DataGrid::groupBy(const QString& field)
{
    // Grouping by the current group field again does nothing, and so does a call with no dataset
    // model.
    if (!model_ || field == groupField())
        return;
    GroupedRowsModel* old = grouping_;
    const int column = model_->columnOfField(field);
    // A field that no shown column has leaves the grid ungrouped.
    grouping_ = column < 0 ? nullptr : new GroupedRowsModel(model_, column, this);
    if (grouping_) {
        grouping_->setFooterColumns(columnsOf(groupFooterFields_));
        showModel(grouping_);
    }
    else
        showModel(model_);
    // The old grouping is deleted only after the view shows its replacement. groupingChanged is
    // emitted even when an unknown field leaves an ungrouped grid ungrouped.
    delete old;
    emit groupingChanged();
}

QString DataGrid::groupField() const { return grouping_ ? fieldOf(grouping_->groupColumn()) : QString(); }

void DataGrid::expandAll()
{
    if (grouping_)
        grouping_->expandAll();
}

// The list is kept so that a later groupBy applies it too; fields that are not shown are dropped
// by columnsOf.
void DataGrid::setGroupFooterFields(const QStringList& fields)
{
    groupFooterFields_ = fields;
    if (grouping_)
        grouping_->setFooterColumns(columnsOf(fields));
}

// Called only while a grouping exists, which implies model_ is set. Fields are matched
// case-insensitively, and the result keeps the given order, duplicates included.
QList<int> DataGrid::columnsOf(const QStringList& fields) const
{
    QList<int> columns;
    for (const QString& field : fields)
        if (const int column = model_->columnOfField(field); column >= 0)
            columns << column;
    return columns;
}

// Without grouping, view rows and dataset rows are the same, and negative rows pass through
// unchanged. With grouping, a group or footer row maps to an invalid source index and so gives -1.
int DataGrid::datasetRow(int viewRow) const
{
    if (!grouping_ || viewRow < 0)
        return viewRow;
    const QModelIndex source = grouping_->mapToSource(grouping_->index(viewRow, 0));
    return source.isValid() ? source.row() : -1;
}

// Rows outside the dataset give -1. With grouping, a row whose mapping is invalid, such as one
// inside a closed group, also gives -1, and followCursor then falls back to its group row.
int DataGrid::viewRow(int datasetRow) const
{
    if (!model_ || datasetRow < 0 || datasetRow >= model_->rowCount())
        return -1;
    if (!grouping_)
        return datasetRow;
    const QModelIndex shown = grouping_->mapFromSource(model_->index(datasetRow, 0));
    return shown.isValid() ? shown.row() : -1;
}

// Group and footer rows are left out. Sorting puts the result in dataset order, since a grouped
// view can show rows in another order.
std::vector<int> DataGrid::selectedDatasetRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (const int row = datasetRow(index.row()); row >= 0)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Each group row becomes one cell spanning every column; with fewer than two columns there is
// nothing to span.
void DataGrid::spanGroupRows()
{
    clearSpans();
    if (!grouping_ || model()->columnCount() < 2)
        return;
    for (int row = 0; row < grouping_->rowCount(); ++row)
        if (grouping_->isGroupRow(row))
            setSpan(row, 0, 1, grouping_->columnCount());
}

// Keys step over group and footer rows, on in the direction they went.
QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // For example, pressing Down from view row 3 onto group row 4 gives step +1, and rows 4, 5 and
    // onward are tried until one maps to a dataset row. If none does, the search runs upward from
    // row 4, and if there is none at all the cursor stays where it was.
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (!grouping_ || !target.isValid() || datasetRow(target.row()) >= 0)
        return target;
    const int step = target.row() < currentIndex().row() ? -1 : 1;
    for (const int direction : {step, -step})
        for (int row = target.row(); row >= 0 && row < model()->rowCount(); row += direction)
            if (datasetRow(row) >= 0)
                return model()->index(row, target.column());
    return currentIndex();
}

// A click on a group row opens or closes the group; the cursor stays.
void DataGrid::mousePressEvent(QMouseEvent* event)
{
    // The group's expanded state flips and the event is consumed, so the base class never moves
    // the current index or the selection onto the group row.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (grouping_ && at.isValid() && grouping_->isGroupRow(at.row())) {
        grouping_->setExpanded(at.row(), !grouping_->isExpanded(at.row()));
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

// Without a dataset model the call does nothing. Otherwise the model's editable flag and the
// view's edit triggers change together: the triggers open editors, and the flag lets flags()
// decide each cell.
void DataGrid::setReadOnly(bool readOnly)
{
    if (!model_)
        return;
    model_->setEditable(!readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

// A grid with no model reports read-only.
bool DataGrid::isReadOnly() const { return !model_ || !model_->isEditable(); }

// With no current index, whose column is -1, this gives column 0.
int DataGrid::selectedColumn() const { return std::max(currentIndex().column(), 0); }

void DataGrid::selectNextColumn()
{
    if (!model_ || model_->columnCount() == 0)
        return;
    // For example, with 4 columns the column after 3 is (3 + 1) % 4 = 0. With no current row, row
    // 0 is used.
    const int next = (selectedColumn() + 1) % model_->columnCount();
    const int row = std::max(currentIndex().row(), 0);
    setCurrentIndex(model()->index(row, next));
}

QString DataGrid::fieldOf(int column) const
{
    return model_ && column >= 0 && column < model_->columns().size() ? model_->columns()[column].field
                                                                      : QString();
}

std::optional<Qt::SortOrder> DataGrid::sortedOrder(int column) const
{
    const QHeaderView* header = horizontalHeader();
    // Empty unless the header shows its indicator and that indicator is on this column.
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() != column)
        return std::nullopt;
    return header->sortIndicatorOrder();
}

void DataGrid::showSortOrder(int column, Qt::SortOrder order)
{
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}

void DataGrid::followCursor(int row)
{
    // syncing_ stops re-entry: setCurrentIndex below fires currentRowChanged, which would reach
    // moveDatasetCursor, which can itself call followCursor. The rollback restores the flag on
    // every return.
    if (syncing_)
        return;
    QScopedValueRollback<bool> rollback(syncing_, true);
    // A row inside a closed group is shown by its group's row.
    int shown = viewRow(row);
    if (shown < 0 && grouping_ && row >= 0)
        shown = grouping_->groupRowOf(row);
    if (shown < 0) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    // The current column is kept, so following the cursor changes only the row.
    const QModelIndex target = model()->index(shown, selectedColumn());
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    scrollTo(target);
}

void DataGrid::moveDatasetCursor(int shownRow)
{
    // Ignored while followCursor is moving the selection, and when no row is current.
    if (syncing_ || shownRow < 0)
        return;
    db::Query* query = dataset();
    const int row = datasetRow(shownRow);
    // A group or footer row is no dataset row: the grid stays on the cursor.
    if (row < 0) {
        followCursor(query->isActive() ? query->recNo() : -1);
        return;
    }
    // While a removed row leaves the view, the view may step onto a row the
    // dataset no longer has; the dataset's own current row follows after.
    if (query->isActive() && row >= query->recordCount())
        return;
    // moveTo is called only when the cursor is on another row, so selecting the cursor's own row
    // leaves the dataset alone.
    guarded([&] {
        if (query->isActive() && query->recNo() != row)
            query->moveTo(row);
    });
    // A move the dataset refused (a post that failed) leaves the grid where the cursor is.
    if (query->isActive() && query->recNo() != row)
        followCursor(query->recNo());
}

} // namespace pcp::ui
