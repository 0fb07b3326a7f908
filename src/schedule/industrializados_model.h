#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <vector>

namespace pcp::db {
class Query;
}

namespace pcp::schedule {

// The industrialised board's rows as a tree over the dataset: mother order,
// then process, then the orders. It holds only the grouping (captions and
// row numbers); every cell is read from the dataset when the view asks.
class IndustrializadosModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int band;
        bool checkBox = false;
    };
    // The dataset row of an order's first cell.
    static constexpr int RowRole = Qt::UserRole + 1;

    IndustrializadosModel(const db::Query* dataset, std::vector<Column> columns, QObject* parent);

    // Groups the dataset's rows again (or drops them all when `load` is false).
    void rebuild(bool load);
    // One order's cells changed: repainted in place while it stays in its
    // group; false when it left its group (or is unknown) and the rows must
    // be grouped again.
    bool refreshRow(int datasetRow);
    bool isGroup(const QModelIndex& index) const;
    const std::vector<Column>& columns() const { return columns_; }
    QModelIndex indexOfRow(int datasetRow) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node {
        int parent = -1;        // node index, -1 for the top level
        int position = 0;       // row under the parent
        int datasetRow = -1;    // -1 for a group
        QString caption;        // groups only
        std::vector<int> children;
    };

    int nodeOf(const QModelIndex& index) const;
    const std::vector<int>& childrenOf(int node) const;
    int groupOf(int parent, const QString& caption);
    QVariant field(int datasetRow, int fieldIndex) const;
    QString motherCaption(int datasetRow) const;
    QString processCaption(int datasetRow) const;
    QVariant cellData(int datasetRow, int column, int role) const;

    const db::Query* dataset_;
    std::vector<Column> columns_;
    std::vector<Node> nodes_;
    std::vector<int> top_;
    std::vector<int> nodeOfRow_;  // dataset row -> node
    std::vector<int> columnFields_;  // field index of each column, -1 when absent
    int motherField_ = -1, processField_ = -1, isMotherField_ = -1, releasedField_ = -1;
};

} // namespace pcp::schedule
