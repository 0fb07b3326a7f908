/*
 * Sorts a grid's dataset by rewriting the ordering part of its SQL for the clicked column and
 * reopening it. The direction is either the one given or the opposite of the one shown in the
 * header.
 */
#include "grid_sort.h"

#include "query_text.h"
#include "template_form.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

namespace pcp::framework {

namespace {

void orderBy(ui::DataGrid* grid, int column, const QString& direction)
{
    WaitCursor wait;
    db::Query* query = grid->dataset();
    const int field = query->fieldIndex(grid->fieldOf(column));
    // A grid column with no matching dataset field leaves the query as it is.
    if (field < 0)
        return;
    // Written as the dataset returns the name (lower case from PostgreSQL).
    const QString name = query->field(field).name;
    query->setSqlLines(withOrdering(query->sql(), name, direction));
    query->open();
}

} // namespace

void CliqueTitulo(ui::DataGrid* grid, int column) { orderBy(grid, column, {}); }

void CliqueTituloCxGrid(ui::DataGrid* grid, int column)
{
    // Example: a column shown ascending gives DESC; one that is unsorted or descending gives ASC.
    const bool descending = grid->sortedOrder(column) == Qt::AscendingOrder;
    orderBy(grid, column, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    grid->showSortOrder(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace pcp::framework
