/*
 * Presents a dataset model's rows as a flat list of lines with no parents: for each group a title
 * line, then its source rows unless the group is collapsed, then a footer line when footer columns
 * are set. regroup buckets source rows by their display text in the group column and orders the
 * buckets. layOut turns the buckets into lines and builds the tables that map source rows to
 * lines, groups and titles. Structural source changes and every expand, collapse or footer change
 * rebuild these tables inside a model reset, while plain data changes are translated line by line.
 */
#include "grouped_rows.h"

#include "dataset_model.h"
#include "display_format.h"

#include <QFont>
#include <algorithm>

namespace pcp::ui {

namespace {

// Empty values first, then by value; text when values do not compare.
bool groupsBefore(const QVariant& a, const QVariant& b)
{
    // Two nulls compare equal, so neither comes first, and a null always sorts before a non-null.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const QPartialOrdering order = QVariant::compare(a, b);
    // Values that do not compare fall back to their text, so the texts "10" and "9" order "10"
    // first.
    if (order == QPartialOrdering::Unordered)
        return a.toString() < b.toString();
    return order == QPartialOrdering::Less;
}

} // namespace

GroupedRowsModel::GroupedRowsModel(DatasetModel* source, int groupColumn, QObject* parent)
    : QAbstractProxyModel(parent), source_(source), groupColumn_(groupColumn)
{
    QAbstractProxyModel::setSourceModel(source);
    // Every change of the source's rows regroups them: the view is told
    // before the source changes, so it never reads a stale mapping.
    const auto begin = [this] { beginResetModel(); };
    const auto end = [this] {
        regroup();
        endResetModel();
    };
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(source, &QAbstractItemModel::modelReset, this, end);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(source, &QAbstractItemModel::rowsInserted, this, end);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(source, &QAbstractItemModel::rowsRemoved, this, end);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(source, &QAbstractItemModel::layoutChanged, this, end);
    // A data change is not a reset; sourceDataChanged decides whether the rows must be regrouped.
    connect(source, &QAbstractItemModel::dataChanged, this, &GroupedRowsModel::sourceDataChanged);
    // Column titles are the source's own, so header changes pass straight through.
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    regroup();
}

void GroupedRowsModel::setFooterColumns(const QList<int>& columns)
{
    // Footers add or remove a line in each expanded group, so the whole layout is rebuilt inside a
    // reset.
    beginResetModel();
    footerColumns_ = columns;
    layOut();
    endResetModel();
}

QString GroupedRowsModel::groupText(int sourceRow) const
{
    return source_->index(sourceRow, groupColumn_).data(Qt::DisplayRole).toString();
}

void GroupedRowsModel::regroup()
{
    groups_.clear();
    for (int row = 0; row < source_->rowCount(); ++row) {
        const QString text = groupText(row);
        // Groups are matched by display text, so distinct values that display alike share one
        // group. The search is linear over the groups found so far.
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.text == text; });
        if (group == groups_.end())
            group = groups_.insert(groups_.end(), Group{source_->index(row, groupColumn_).data(Qt::EditRole), text, {}});
        group->rows.push_back(row);
    }
    // The stable sort keeps groups whose values compare equal, such as two nulls, in the order
    // their first rows appear.
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const Group& a, const Group& b) { return groupsBefore(a.value, b.value); });
    layOut();
}

void GroupedRowsModel::layOut()
{
    lines_.clear();
    // -1 stays for source rows in collapsed groups, which have no line.
    lineOfSource_.assign(source_->rowCount(), -1);
    groupOfSource_.assign(source_->rowCount(), -1);
    titleOfGroup_.clear();
    // For example, take group A with rows 0 and 2 and group B with row 1, with B collapsed and
    // footers on. The lines are A title, row 0, row 2, A footer, B title, so lineOfSource_ is {1,
    // -1, 2} and titleOfGroup_ is {0, 4}.
    for (int g = 0; g < groupCount(); ++g) {
        const Group& group = groups_[g];
        for (int row : group.rows)
            groupOfSource_[row] = g;
        titleOfGroup_.push_back(static_cast<int>(lines_.size()));
        lines_.push_back({g, kTitle});
        // Collapse state is kept by group text, so it survives a regroup as long as that text
        // still exists.
        if (collapsed_.contains(group.text))
            continue;
        for (int row : group.rows) {
            lineOfSource_[row] = static_cast<int>(lines_.size());
            lines_.push_back({g, row});
        }
        if (!footerColumns_.isEmpty())
            lines_.push_back({g, kFooter});
    }
}

bool GroupedRowsModel::isGroupRow(int row) const
{
    return row >= 0 && row < rowCount() && lines_[row].sourceRow == kTitle;
}

bool GroupedRowsModel::isFooterRow(int row) const
{
    return row >= 0 && row < rowCount() && lines_[row].sourceRow == kFooter;
}

int GroupedRowsModel::groupRowOf(int sourceRow) const
{
    if (sourceRow < 0 || sourceRow >= static_cast<int>(groupOfSource_.size()))
        return -1;
    return titleOfGroup_[groupOfSource_[sourceRow]];
}

bool GroupedRowsModel::isExpanded(int row) const
{
    // Any line of a group, its title and footer included, reports that group's state.
    return row >= 0 && row < rowCount() && !collapsed_.contains(groups_[lines_[row].group].text);
}

void GroupedRowsModel::setExpanded(int row, bool expanded)
{
    if (row < 0 || row >= rowCount() || isExpanded(row) == expanded)
        return;
    beginResetModel();
    const QString& text = groups_[lines_[row].group].text;
    if (expanded)
        collapsed_.remove(text);
    else
        collapsed_.insert(text);
    layOut();
    endResetModel();
}

void GroupedRowsModel::expandAll()
{
    beginResetModel();
    collapsed_.clear();
    layOut();
    endResetModel();
}

QModelIndex GroupedRowsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

int GroupedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int GroupedRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source_->columnCount();
}

QModelIndex GroupedRowsModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() >= rowCount())
        return {};
    // Title and footer lines hold negative markers and so map to no source index.
    const int row = lines_[proxyIndex.row()].sourceRow;
    return row < 0 ? QModelIndex() : source_->index(row, proxyIndex.column());
}

QModelIndex GroupedRowsModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    const int row = sourceIndex.row();
    // Rows of collapsed groups have line -1 and map to an invalid index.
    if (!sourceIndex.isValid() || row >= static_cast<int>(lineOfSource_.size()) || lineOfSource_[row] < 0)
        return {};
    return index(lineOfSource_[row], sourceIndex.column());
}

QVariant GroupedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Line& line = lines_[index.row()];
    if (line.sourceRow >= 0)
        return source_->data(source_->index(line.sourceRow, index.column()), role);
    return groupData(line, index.column(), role);
}

// Columns are the source's own; rows have no titles.
QVariant GroupedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal ? source_->headerData(section, orientation, role) : QVariant();
}

QVariant GroupedRowsModel::groupData(const Line& line, int column, int role) const
{
    const Group& group = groups_[line.group];
    // Title and footer lines are bold in every column.
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (line.sourceRow == kTitle) {
        // The title text appears only in column 0, for example "Status: Open" for a column titled
        // Status and a group whose text is Open.
        if (role != Qt::DisplayRole || column != 0)
            return {};
        return QStringLiteral("%1: %2").arg(source_->headerData(groupColumn_, Qt::Horizontal).toString(), group.text);
    }
    if (!footerColumns_.contains(column))
        return {};
    switch (role) {
    case Qt::DisplayRole: return formatValue(groupSum(group, column), source_->columns().value(column).displayFormat);
    case Qt::EditRole: return groupSum(group, column);
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

double GroupedRowsModel::groupSum(const Group& group, int column) const
{
    double sum = 0;
    // Values that do not convert to a number add 0.
    for (int row : group.rows)
        sum += source_->index(row, column).data(Qt::EditRole).toDouble();
    return sum;
}

Qt::ItemFlags GroupedRowsModel::flags(const QModelIndex& index) const
{
    const QModelIndex source = mapToSource(index);
    if (source.isValid())
        return source_->flags(source);
    // Title and footer lines are enabled but neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// A changed row that leaves its group regroups; otherwise the change is
// passed on, with the footers of the groups it touches.
void GroupedRowsModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles)
{
    std::vector<int> lines;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        // groupRowOf returns -1 for a source row beyond the current tables, such as one that
        // regroup has not yet seen.
        const int title = groupRowOf(row);
        // A row whose display text no longer matches its group must move, so the whole grouping is
        // rebuilt in a reset and nothing else is emitted.
        if (title < 0 || groups_[lines_[title].group].text != groupText(row)) {
            beginResetModel();
            regroup();
            endResetModel();
            return;
        }
        if (row < static_cast<int>(lineOfSource_.size()) && lineOfSource_[row] >= 0)
            lines.push_back(lineOfSource_[row]);
        // A group's footer is the first footer met after its title and before the next title. A
        // collapsed group, or one without footers, reaches a title or the end first.
        const auto footer = std::find_if(lines_.begin() + title + 1, lines_.end(),
                                         [](const Line& l) { return l.sourceRow == kTitle || l.sourceRow == kFooter; });
        if (footer != lines_.end() && footer->sourceRow == kFooter)
            lines.push_back(static_cast<int>(footer - lines_.begin()));
    }
    if (lines.empty())
        return;
    const auto [first, last] = std::minmax_element(lines.begin(), lines.end());
    emit dataChanged(index(*first, topLeft.column()), index(*last, bottomRight.column()), roles);
}

} // namespace pcp::ui
