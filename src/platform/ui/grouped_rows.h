#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QSet>
#include <QString>
#include <vector>

namespace pcp::ui {

class DatasetModel;

// The rows of a dataset model grouped by one of its columns: a group row
// "<title>: <value>" before each group, groups ordered by value, rows in
// dataset order inside; optionally a footer row after each group summing
// chosen columns. Group and footer rows are no dataset rows: they map to no
// source index and cannot be selected.
class GroupedRowsModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    GroupedRowsModel(DatasetModel* source, int groupColumn, QObject* parent = nullptr);

    int groupColumn() const { return groupColumn_; }
    // Columns summed in each group's footer row; none: no footer rows.
    void setFooterColumns(const QList<int>& columns);
    const QList<int>& footerColumns() const { return footerColumns_; }

    bool isGroupRow(int row) const;
    bool isFooterRow(int row) const;
    // The group row of the group that holds a source row, -1 for none.
    int groupRowOf(int sourceRow) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }
    bool isExpanded(int row) const;
    // Shows or hides the rows of the group of view row `row`.
    void setExpanded(int row, bool expanded);
    void expandAll();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Group {
        QVariant value;
        QString text;
        std::vector<int> rows;
    };
    // One shown row: a group's title, one of its source rows, or its footer.
    struct Line {
        int group;
        int sourceRow;  // kTitle, kFooter or a source row
    };
    static constexpr int kTitle = -1;
    static constexpr int kFooter = -2;

    void regroup();
    void layOut();
    QString groupText(int sourceRow) const;
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    QVariant groupData(const Line& line, int column, int role) const;
    double groupSum(const Group& group, int column) const;

    DatasetModel* source_;
    int groupColumn_;
    QList<int> footerColumns_;
    std::vector<Group> groups_;
    std::vector<Line> lines_;
    std::vector<int> lineOfSource_;
    std::vector<int> groupOfSource_;
    std::vector<int> titleOfGroup_;
    QSet<QString> collapsed_;
};

} // namespace pcp::ui
