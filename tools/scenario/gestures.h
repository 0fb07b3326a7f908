#pragma once

#include <QString>

class QAbstractItemView;
class QKeySequence;
class QModelIndex;
class QWidget;

namespace pcp::ui {
class DataGrid;
class PlannerCalendar;
struct PlannerItem;
}

namespace pcp::scenario {

// The first cell of the ROW-th row as shown from the top (from 1): a
// table's model row, or in a tree the rows of open groups counted in
// place. Invalid when there is no such row.
QModelIndex rowAsShown(QAbstractItemView* view, int row);

// The cell of row ROW (from 1, as shown from the top: on a grouped board
// the group rows count too) in the column showing FIELD, of a grid or a
// board named REFERENCE; fails when there is no such cell.
QModelIndex cellIndex(const QString& reference, const QString& row, const QString& field);

// The calendar item whose key reads `key`, or nothing.
const ui::PlannerItem* findItem(const ui::PlannerCalendar* planner, const QString& key);

// The mouse as a user uses it, on exactly the row or item named, scrolled
// into view first; each fails saying why when it cannot be reached.

// Press, release and double-click on the row's rectangle (ROW from 1, as
// the rows are shown from the top, those of open groups included).
void doubleClickRow(QAbstractItemView* view, int row);

void clickItem(ui::PlannerCalendar* planner, const QString& key);
void doubleClickItem(ui::PlannerCalendar* planner, const QString& key);
// Press on the item, move past the drag distance, release over the cell of
// the new start: DAYS on, at HOUR (its own hour when negative). A target out
// of view is scrolled into view with the button held.
void dragItem(ui::PlannerCalendar* planner, const QString& key, int days, int hour);

// Selects the cell, opens its editor with F2, replaces its text by typing
// TEXT key by key (empty: cleared) and presses Enter, which ends the cell's
// edit. Fails when the cell does not open for editing.
void editCell(ui::DataGrid* grid, const QModelIndex& cell, const QString& text);

// Opens the cell's editor with F2 and clicks its "…" button. Fails when
// the cell does not open or has no such button.
void clickEllipsis(ui::DataGrid* grid, const QModelIndex& cell);

// Presses a key sequence in `w`, its window made active first.
void pressKeys(QWidget* w, const QKeySequence& keys);

} // namespace pcp::scenario
