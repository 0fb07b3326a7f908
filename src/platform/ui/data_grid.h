#pragma once

#include "dataset_model.h"

#include <QTableView>

namespace pcp::ui {

// A plain data grid: shows a dataset through a DatasetModel, keeps its
// current row and the dataset's cursor together (selecting a row moves the
// cursor; moving the cursor selects the row), and reports title clicks.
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

signals:
    void titleClicked(int column);
    // The "…" button of a cell being edited was clicked; what was typed in
    // the cell is already written to the dataset.
    void cellButtonClicked(int row, const QString& field);

private:
    void followCursor(int row);
    void moveCursor(int row);

    DatasetModel* model_ = nullptr;
    bool syncing_ = false;
};

} // namespace pcp::ui
