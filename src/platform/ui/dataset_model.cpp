/*
 * Presents a db::Query as a flat table. rows_ mirrors the query's record count and follows its row
 * insert, remove and update signals, while shown_ and fieldIndexes_ map each column to a query
 * field. reset recounts the rows and re-resolves the columns inside a model reset; it runs again
 * whenever the columns or a cell rule change, and on the query's dataReset. data reads values
 * through the query for each role. flags combines the model-wide editable switch, the column and
 * field settings and the per-cell rule. setData converts typed text, then moves the query to the
 * row and writes the value.
 */
#include "dataset_model.h"

#include "date_format.h"
#include "display_format.h"
#include "event_guard.h"
#include "item_roles.h"

#include "platform/db/query.h"

#include <QBrush>
#include <QLocale>

namespace pcp::ui {

DatasetModel::DatasetModel(db::Query* query, QObject* parent)
    : QAbstractTableModel(parent), query_(query)
{
    connect(query_, &db::Query::dataReset, this, &DatasetModel::reset);
    // Updates for rows beyond the known count are ignored.
    connect(query_, &db::Query::rowUpdated, this, [this](int row) {
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(query_, &db::Query::rowInserted, this, [this](int row) {
        // rows_ changes between the begin and end calls, so attached views see a count that
        // matches the notification.
        beginInsertRows({}, row, row);
        ++rows_;
        endInsertRows();
    });
    connect(query_, &db::Query::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    });
    connect(query_, &db::Query::currentChanged, this, &DatasetModel::currentRowChanged);
    // A state change only alters the cursor row's indicator, so only the vertical header is
    // refreshed.
    connect(query_, &db::Query::stateChanged, this, [this] {
        if (rows_ > 0)
            emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    });
    reset();
}

void DatasetModel::setColumns(const QList<GridColumn>& columns)
{
    configured_ = columns;
    reset();
}

void DatasetModel::setEditable(bool editable)
{
    // Nothing is emitted when the flag does not change; otherwise every cell is reported changed
    // so views repaint under the new flags.
    if (editable_ == editable)
        return;
    editable_ = editable;
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void DatasetModel::setCellStyle(CellStyleRule rule)
{
    cellStyle_ = std::move(rule);
    reset();
}

void DatasetModel::setCellEditable(CellEditableRule rule)
{
    cellEditable_ = std::move(rule);
    reset();
}

int DatasetModel::columnOfField(const QString& field) const
{
    // Matching ignores case, and the first matching column wins.
    for (int c = 0; c < shown_.size(); ++c)
        if (shown_[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DatasetModel::reset()
{
    beginResetModel();
    // A query that is not active shows no rows.
    rows_ = query_->isActive() ? query_->recordCount() : 0;
    resolveColumns();
    endResetModel();
}

void DatasetModel::resolveColumns()
{
    // Configured columns are taken as given. Only when none are configured are the query's fields
    // listed, skipping those whose settings mark them not visible; a field with no settings is
    // shown.
    shown_ = configured_;
    if (shown_.isEmpty() && query_->isActive()) {
        for (int i = 0; i < query_->fieldCount(); ++i) {
            const QString& name = query_->field(i).name;
            const db::FieldSettings* s = query_->findFieldSettings(name);
            if (!s || s->visible)
                shown_.append(GridColumn(name));
        }
    }
    fieldIndexes_.clear();
    // Each column gets its field's position in the query, or -1 while the query is not active. A
    // -1 column returns no data and is never editable.
    for (const GridColumn& c : shown_)
        fieldIndexes_.append(query_->isActive() ? query_->fieldIndex(c.field) : -1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

bool DatasetModel::isChecked(const QVariant& value, const GridColumn& column) const
{
    // The comparison is on string forms, so a stored 1 matches the default checkedValue 1.0, both
    // reading "1". A null value is never checked.
    return !value.isNull() && value.toString() == column.checkedValue.toString();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const int field = fieldIndex(index.column());
    // Cells of a column with no resolved field, and rows beyond rows_, return no data in any role.
    if (!index.isValid() || field < 0 || index.row() >= rows_)
        return {};
    const GridColumn& column = shown_[index.column()];
    const QVariant value = query_->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        // A check-box column shows no text, only its check state. A pick-list value shows its
        // caption, and unmatched values fall through to formatValue.
        if (column.checkBox)
            return {};
        for (const auto& [stored, caption] : column.pickList)
            if (stored == value)
                return caption;
        return formatValue(value, column.displayFormat);
    case Qt::EditRole:
        // Date-times are edited as short-date text, which setData parses back.
        if (value.typeId() == QMetaType::QDateTime)
            return formatShortDate(value.toDateTime());
        return value;
    case Qt::CheckStateRole:
        if (!column.checkBox)
            return {};
        return isChecked(value, column) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Number fields are right-aligned; other fields take the view's default alignment.
        if (query_->field(field).kind == db::FieldKind::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The style rule runs once for each of the two roles. An invalid colour returns nothing,
        // leaving the view's own colour.
        if (!cellStyle_)
            return {};
        const CellStyle style = cellStyle_(*query_, index.row(), column.field);
        const QColor& colour = role == Qt::BackgroundRole ? style.background : style.foreground;
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // kFieldNameRole gives a column's raw field name, whatever its title.
    if (role == kFieldNameRole && orientation == Qt::Horizontal)
        return section >= 0 && section < shown_.size() ? QVariant(shown_[section].field) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical) {
        // The row indicator: where the cursor is and whether it is editing.
        if (section != query_->recNo())
            return QString();
        // Only the cursor's row gets a mark: "*" while inserting, "I" while editing, an arrow
        // otherwise.
        switch (query_->state()) {
        case db::DatasetState::Insert: return QStringLiteral("*");
        case db::DatasetState::Edit: return QStringLiteral("I");
        default: return QStringLiteral("▶");
        }
    }
    if (section < 0 || section >= shown_.size())
        return {};
    const GridColumn& column = shown_[section];
    // The title falls back to the field settings' display label, then to the field name.
    if (!column.title.isEmpty())
        return column.title;
    const db::FieldSettings* s = query_->findFieldSettings(column.field);
    return s && !s->displayLabel.isEmpty() ? s->displayLabel : column.field;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Each refusal returns the base flags unchanged: the model not editable, no field for the
    // column, a read-only column or field, or the cell rule saying no.
    if (!index.isValid() || !editable_ || fieldIndex(index.column()) < 0)
        return f;
    const GridColumn& column = shown_[index.column()];
    const db::FieldSettings* s = query_->findFieldSettings(column.field);
    if (column.readOnly || (s && s->readOnly))
        return f;
    if (cellEditable_ && !cellEditable_(*query_, index.row(), column.field))
        return f;
    // Check-box cells are toggled, never typed into.
    return f | (column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int field = fieldIndex(index.column());
    // flags() is reused, so any cell refused there is refused here too.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) || field < 0)
        return false;
    const GridColumn& column = shown_[index.column()];
    QVariant written = value;
    if (role == Qt::CheckStateRole)
        written = value.toInt() == Qt::Checked ? column.checkedValue : column.uncheckedValue;
    else if (role != Qt::EditRole)
        return false;
    else if (query_->field(field).kind == db::FieldKind::DateTime && value.typeId() == QMetaType::QString
             && !value.toString().trimmed().isEmpty()) {
        // Text that does not parse as a date is written as typed, and so is blank text.
        const QDateTime date = parseShortDate(value.toString());
        if (date.isValid())
            written = date;
    } else if (query_->field(field).kind == db::FieldKind::Number && value.typeId() == QMetaType::QString) {
        // Typed the workstation's way, as in the edits: empty clears the
        // value; what is not a number is refused.
        const QString text = value.toString().trimmed();
        bool number = true;
        // For example, where the decimal mark is a comma, "1,5" writes 1.5, empty text writes a
        // null, and "abc" refuses the edit.
        written = text.isEmpty() ? QVariant() : QVariant(QLocale().toDouble(text, &number));
        if (!number)
            return false;
    }
    bool ok = false;
    // The query is moved to the edited row, put in edit state, then given the value. ok is set
    // only when all three steps finish inside guarded.
    guarded([&] {
        if (query_->recNo() != index.row())
            query_->moveTo(index.row());
        query_->edit();
        query_->setValue(field, written);
        ok = true;
    });
    return ok;
}

} // namespace pcp::ui
