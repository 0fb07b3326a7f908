#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <functional>

namespace pcp::db {
class Query;
}

namespace pcp::ui {

struct GridColumn {
    GridColumn(const QString& field = {}) : field(field) {}

    QString field;
    QString title;          // empty: the field's display label, else its name
    QString displayFormat;  // see formatValue
    bool checkBox = false;  // shows and sets checkedValue / uncheckedValue
    QVariant checkedValue = 1.0;
    QVariant uncheckedValue = 0.0;
    bool readOnly = false;
    // The cell's editor has a "…" button (DataGrid::cellButtonClicked).
    bool ellipsisButton = false;
    // Stored value and the caption shown for it (a fixed list column).
    QList<std::pair<QVariant, QString>> pickList;
};

struct CellStyle {
    QColor background;  // invalid: the grid's own
    QColor foreground;
};
// Colours of one cell, from the row's values.
using CellStyleRule = std::function<CellStyle(const db::Query& query, int row, const QString& field)>;
// Whether one cell of an editable column may change, from the row's values.
using CellEditableRule = std::function<bool(const db::Query& query, int row, const QString& field)>;

// A table model over a dataset: one row per dataset row (the edit buffer
// for the row being edited), columns chosen by field name. It follows the
// dataset's own notifications and writes edits back through it.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(db::Query* query, QObject* parent = nullptr);

    db::Query* query() const { return query_; }
    // An empty list shows every visible field of the dataset, in order.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return shown_; }
    int columnOfField(const QString& field) const;  // -1 when not shown
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    void setCellStyle(CellStyleRule rule);
    void setCellEditable(CellEditableRule rule);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's cursor moved to `row` (-1 for none).
    void currentRowChanged(int row);

private:
    void reset();
    void resolveColumns();
    int fieldIndex(int column) const { return fieldIndexes_.value(column, -1); }
    bool isChecked(const QVariant& value, const GridColumn& column) const;

    db::Query* query_;
    QList<GridColumn> configured_;
    QList<GridColumn> shown_;
    QList<int> fieldIndexes_;
    int rows_ = 0;
    bool editable_ = false;
    CellStyleRule cellStyle_;
    CellEditableRule cellEditable_;
};

} // namespace pcp::ui
