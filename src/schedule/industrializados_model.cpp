/*
 * Serves a three-level tree to a view: a mother-order caption, then a process caption, then one
 * leaf for each dataset row. rebuild walks the dataset once and stores the tree in the flat nodes_
 * vector, where each node keeps its parent's node index, its row under that parent, and either a
 * dataset row or a caption. Each QModelIndex carries its node index as internalId, so index,
 * parent and rowCount just follow nodes_. Cells are never copied: data reads the dataset through
 * valueAt on every request, using field indices cached by rebuild. refreshRow repaints one order
 * without a reset for as long as its captions still match its groups.
 */
#include "industrializados_model.h"

#include "platform/db/query.h"
#include "platform/ui/item_roles.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>

namespace pcp::schedule {

namespace {

// Text colour of rows whose TABELA_MAE is non-zero; cellData checks it before the gray of
// unreleased rows, so a mother row is never gray.
const QColor kMotherColour(255, 143, 32);

// Dates show as day/month/year with hours and minutes, and doubles are rounded to whole numbers,
// e.g. 12.6 shows "13". Every other type uses QVariant's own string conversion, so a null value
// gives an empty string.
QString texto(const QVariant& value, bool dateTime)
{
    if (dateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 0);
    return value.toString();
}

} // namespace

// Nothing is read here, and nodes_ starts empty, so the view sees no rows until rebuild(true)
// runs.
IndustrializadosModel::IndustrializadosModel(const db::Query* dataset, std::vector<Column> columns,
                                             QObject* parent)
    : QAbstractItemModel(parent), dataset_(dataset), columns_(std::move(columns))
{
}

void IndustrializadosModel::rebuild(bool load)
{
    // Clearing happens between beginResetModel and endResetModel, so views drop every index, and
    // with it every internalId that pointed into the old nodes_.
    beginResetModel();
    nodes_.clear();
    top_.clear();
    nodeOfRow_.clear();
    columnFields_.clear();
    // With load false or the dataset closed, the model stays empty and columnFields_ stays
    // cleared; no leaf exists, so cellData never indexes it.
    if (load && dataset_->isActive()) {
        // Field indices are resolved once for each rebuild; a missing field keeps -1, and field()
        // then yields a null value for every row.
        for (const Column& c : columns_)
            columnFields_.push_back(dataset_->fieldIndex(c.field));
        motherField_ = dataset_->fieldIndex(QStringLiteral("ID_TABELA_PCP_MAE"));
        processField_ = dataset_->fieldIndex(QStringLiteral("PROCESSO"));
        isMotherField_ = dataset_->fieldIndex(QStringLiteral("TABELA_MAE"));
        releasedField_ = dataset_->fieldIndex(QStringLiteral("LIBERADO"));
        // Groups are found by caption, so rows need not arrive sorted: with mothers A, B, A, the
        // third row joins the group the first row made. Process keys include the mother's node, so
        // one process under two mothers forms two groups.
        QHash<QString, int> mothers;
        QHash<QPair<int, QString>, int> processes;
        const int rows = dataset_->recordCount();
        // Every row gets a leaf in the loop below, so none of these -1 entries survives a loaded
        // rebuild.
        nodeOfRow_.assign(size_t(rows), -1);
        for (int row = 0; row < rows; ++row) {
            const QString mother = motherCaption(row);
            int m = mothers.value(mother, -1);
            if (m < 0)
                mothers.insert(mother, m = groupOf(-1, mother));
            const QPair<int, QString> key(m, processCaption(row));
            int p = processes.value(key, -1);
            if (p < 0)
                processes.insert(key, p = groupOf(m, key.second));
            Node order;
            order.parent = p;
            // Taken before the push, this count is the slot the leaf will occupy in its process's
            // children.
            order.position = int(nodes_[size_t(p)].children.size());
            order.datasetRow = row;
            nodes_.push_back(std::move(order));
            nodes_[size_t(p)].children.push_back(int(nodes_.size()) - 1);
            nodeOfRow_[size_t(row)] = int(nodes_.size()) - 1;
        }
    }
    endResetModel();
}

// Appends a group node under `parent` (-1 for the top level) and returns its node index; the
// caption is stored only on groups.
int IndustrializadosModel::groupOf(int parent, const QString& caption)
{
    Node group;
    group.parent = parent;
    group.caption = caption;
    std::vector<int>& siblings = parent < 0 ? top_ : nodes_[size_t(parent)].children;
    // The position is read before nodes_ grows.
    group.position = int(siblings.size());
    nodes_.push_back(std::move(group));
    // `siblings` may point into nodes_, which just grew.
    (parent < 0 ? top_ : nodes_[size_t(parent)].children).push_back(int(nodes_.size()) - 1);
    return int(nodes_.size()) - 1;
}

bool IndustrializadosModel::refreshRow(int datasetRow)
{
    // An unknown row returns false so that the caller groups the rows again.
    if (datasetRow < 0 || size_t(datasetRow) >= nodeOfRow_.size())
        return false;
    const Node& order = nodes_[size_t(nodeOfRow_[size_t(datasetRow)])];
    const Node& process = nodes_[size_t(order.parent)];
    // Both captions are rebuilt from the row's current values. A changed PROCESSO or
    // ID_TABELA_PCP_MAE makes them differ from the stored group captions, so the order belongs
    // elsewhere and needs a rebuild.
    if (process.caption != processCaption(datasetRow) ||
        nodes_[size_t(process.parent)].caption != motherCaption(datasetRow))
        return false;
    // The leaf's column-0 index is widened to the last column, so every cell of the order
    // repaints.
    const QModelIndex first = indexOfRow(datasetRow);
    emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    return true;
}

QVariant IndustrializadosModel::field(int datasetRow, int fieldIndex) const
{
    // Columns or keys whose field the dataset lacks read as null, never from a -1 field index.
    return fieldIndex < 0 ? QVariant() : dataset_->valueAt(datasetRow, fieldIndex);
}

QString IndustrializadosModel::motherCaption(int datasetRow) const
{
    // Rows without a mother give an empty number and share one "OP Mãe : " group.
    return QStringLiteral("OP Mãe : ") + texto(field(datasetRow, motherField_), false);
}

QString IndustrializadosModel::processCaption(int datasetRow) const
{
    return QStringLiteral("Processo : ") + field(datasetRow, processField_).toString();
}

bool IndustrializadosModel::isGroup(const QModelIndex& index) const
{
    // Groups are the nodes that have no dataset row; an invalid index is not a group.
    const int node = nodeOf(index);
    return node >= 0 && nodes_[size_t(node)].datasetRow < 0;
}

QModelIndex IndustrializadosModel::indexOfRow(int datasetRow) const
{
    if (datasetRow < 0 || size_t(datasetRow) >= nodeOfRow_.size())
        return {};
    const int node = nodeOfRow_[size_t(datasetRow)];
    return createIndex(nodes_[size_t(node)].position, 0, quintptr(node));
}

int IndustrializadosModel::nodeOf(const QModelIndex& index) const
{
    // The root is -1, which childrenOf maps to the top level.
    return index.isValid() ? int(index.internalId()) : -1;
}

const std::vector<int>& IndustrializadosModel::childrenOf(int node) const
{
    return node < 0 ? top_ : nodes_[size_t(node)].children;
}

QModelIndex IndustrializadosModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<int>& children = childrenOf(nodeOf(parent));
    // Every column of a node shares the node's internalId; only the row chooses the node.
    if (row < 0 || size_t(row) >= children.size() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, quintptr(children[size_t(row)]));
}

QModelIndex IndustrializadosModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    if (node < 0)
        return {};
    const int parent = nodes_[size_t(node)].parent;
    if (parent < 0)
        return {};
    // A parent index is always column 0, at the parent's own row under its parent.
    return createIndex(nodes_[size_t(parent)].position, 0, quintptr(parent));
}

int IndustrializadosModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, following the usual tree-model convention.
    if (parent.column() > 0)
        return 0;
    return int(childrenOf(nodeOf(parent)).size());
}

int IndustrializadosModel::columnCount(const QModelIndex&) const { return int(columns_.size()); }

QVariant IndustrializadosModel::data(const QModelIndex& index, int role) const
{
    const int node = nodeOf(index);
    if (node < 0)
        return {};
    const Node& n = nodes_[size_t(node)];
    // Orders take every cell from the dataset. Groups show only their caption, in bold, in column
    // 0, and leave the other columns empty.
    if (n.datasetRow >= 0)
        return cellData(n.datasetRow, index.column(), role);
    if (index.column() != 0)
        return {};
    if (role == Qt::DisplayRole)
        return n.caption;
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

QVariant IndustrializadosModel::cellData(int datasetRow, int column, int role) const
{
    const Column& c = columns_[size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns show no text, only the state set under CheckStateRole.
        if (c.checkBox)
            return {};
        return texto(field(datasetRow, columnFields_[size_t(column)]),
                     c.field == QStringLiteral("DATA_PROGRAMACAO"));
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        // Only the value 1 is checked; 0, null or a missing field are unchecked.
        return field(datasetRow, columnFields_[size_t(column)]).toDouble() == 1 ? Qt::Checked
                                                                                : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (field(datasetRow, isMotherField_).toDouble() != 0)
            return kMotherColour;
        // LIBERADO of 0, null or a missing field turns the row gray.
        if (field(datasetRow, releasedField_).toDouble() == 0)
            return QColor(Qt::gray);
        return {};
    case RowRole:
        // The dataset row is given only in column 0, where indexOfRow's index also points.
        return column == 0 ? QVariant(datasetRow) : QVariant();
    default:
        return {};
    }
}

QVariant IndustrializadosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const Column& column = columns_[size_t(section)];
    // ui::kFieldNameRole returns the column's dataset field name, so a header can be mapped to a
    // field.
    if (role == ui::kFieldNameRole)
        return column.field;
    return role == Qt::DisplayRole ? QVariant(column.title) : QVariant();
}

Qt::ItemFlags IndustrializadosModel::flags(const QModelIndex& index) const
{
    // No ItemIsUserCheckable flag is set, so the check boxes display state but the view does not
    // toggle them; groups are selectable like orders.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace pcp::schedule
