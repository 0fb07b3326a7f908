#pragma once

#include "dataset_model.h"

#include <QStringList>
#include <QTableView>
#include <vector>

namespace pcp::ui {

class GroupedRowsModel;

// A plain data grid: shows a dataset through a DatasetModel, keeps its
// current row and the dataset's cursor together (selecting a row moves the
// cursor; moving the cursor selects the row), and reports title clicks.
// Its rows can be grouped by one column (GroupedRowsModel): group rows are
// never dataset rows, so view rows and dataset rows differ then.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    DataGrid(const QString& name, QWidget* parent);

    // Shows `query`; the grid owns the model it makes.
    DatasetModel* setDataset(db::Query* query, const QList<GridColumn>& columns = {});
    DatasetModel* datasetModel() const { return model_; }
    db::Query* dataset() const { return model_ ? model_->query() : nullptr; }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // The selected column moves one to the right, from the last to the first.
    void selectNextColumn();
    int selectedColumn() const;
    // The field shown in a column.
    QString fieldOf(int column) const;
    // The sort direction the header shows for a column, if any.
    std::optional<Qt::SortOrder> sortedOrder(int column) const;
    void showSortOrder(int column, Qt::SortOrder order);

    // Groups the rows by a shown field; an empty field shows them ungrouped.
    void groupBy(const QString& field);
    QString groupField() const;
    GroupedRowsModel* grouping() const { return grouping_; }
    void expandAll();
    // Fields summed in a footer row after each group.
    void setGroupFooterFields(const QStringList& fields);

    // The dataset row shown at a view row, -1 for a group or footer row.
    int datasetRow(int viewRow) const;
    // The view row of a dataset row, -1 when not shown.
    int viewRow(int datasetRow) const;
    // The dataset rows selected, ascending.
    std::vector<int> selectedDatasetRows() const;

signals:
    void groupingChanged();
    void titleClicked(int column);
    // The "…" button of a cell being edited was clicked; what was typed in
    // the cell is already written to the dataset.
    void cellButtonClicked(int row, const QString& field);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showModel(QAbstractItemModel* model);
    void showCursor();
    void spanGroupRows();
    void followCursor(int row);
    void moveDatasetCursor(int shownRow);
    QList<int> columnsOf(const QStringList& fields) const;

    DatasetModel* model_ = nullptr;
    GroupedRowsModel* grouping_ = nullptr;
    QStringList groupFooterFields_;
    bool syncing_ = false;
};

} // namespace pcp::ui
