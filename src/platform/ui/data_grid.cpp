#include "data_grid.h"

#include "event_guard.h"

#include "platform/db/query.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace pcp::ui {

namespace {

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
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    bool hasEllipsisButton(int column) const
    {
        const DatasetModel* model = grid_->datasetModel();
        return model && column >= 0 && column < model->columns().size() && model->columns()[column].ellipsisButton;
    }

    // What was typed is written and the editor closed before the grid
    // reports the click, so the handler sees the cell's new value.
    void addEllipsisButton(QLineEdit* edit, const QModelIndex& index) const
    {
        QAction* button = edit->addAction(ellipsisIcon(edit->fontMetrics().height()), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("ellipsis"));
        const int row = index.row();
        const QString field = grid_->fieldOf(index.column());
        connect(button, &QAction::triggered, grid_, [this, edit, row, field] {
            auto* self = const_cast<CellDelegate*>(this);
            emit self->commitData(edit);
            emit self->closeEditor(edit);
            emit grid_->cellButtonClicked(row, field);
        });
    }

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

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
}

DataGrid::DataGrid(const QString& name, QWidget* parent) : DataGrid(parent) { setObjectName(name); }

DatasetModel* DataGrid::setDataset(db::Query* query, const QList<GridColumn>& columns)
{
    delete model_;
    model_ = new DatasetModel(query, this);
    model_->setColumns(columns);
    setModel(model_);
    connect(model_, &DatasetModel::currentRowChanged, this, &DataGrid::followCursor);
    connect(model_, &QAbstractItemModel::modelReset, this,
            [this] { followCursor(dataset()->isActive() ? dataset()->recNo() : -1); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveCursor(current.row()); });
    followCursor(query->isActive() ? query->recNo() : -1);
    return model_;
}

void DataGrid::setReadOnly(bool readOnly)
{
    if (!model_)
        return;
    model_->setEditable(!readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

bool DataGrid::isReadOnly() const { return !model_ || !model_->isEditable(); }

int DataGrid::selectedColumn() const { return std::max(currentIndex().column(), 0); }

void DataGrid::selectNextColumn()
{
    if (!model_ || model_->columnCount() == 0)
        return;
    const int next = (selectedColumn() + 1) % model_->columnCount();
    const int row = std::max(currentIndex().row(), 0);
    setCurrentIndex(model_->index(row, next));
}

QString DataGrid::fieldOf(int column) const
{
    return model_ && column >= 0 && column < model_->columns().size() ? model_->columns()[column].field
                                                                      : QString();
}

std::optional<Qt::SortOrder> DataGrid::sortedOrder(int column) const
{
    const QHeaderView* header = horizontalHeader();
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
    if (syncing_)
        return;
    QScopedValueRollback<bool> rollback(syncing_, true);
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex target = model_->index(row, selectedColumn());
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    scrollTo(target);
}

void DataGrid::moveCursor(int row)
{
    if (syncing_ || row < 0)
        return;
    db::Query* query = dataset();
    // While a removed row leaves the view, the view may step onto a row the
    // dataset no longer has; the dataset's own current row follows after.
    if (query->isActive() && row >= query->recordCount())
        return;
    guarded([&] {
        if (query->isActive() && query->recNo() != row)
            query->moveTo(row);
    });
    // A move the dataset refused (a post that failed) leaves the grid where the cursor is.
    if (query->isActive() && query->recNo() != row)
        followCursor(query->recNo());
}

} // namespace pcp::ui
