#pragma once

namespace pcp::ui {
class DataGrid;
}

namespace pcp::framework {

// Orders the grid's dataset by a column through the ordering part of its
// text and opens it again (with the hourglass shown). A failing open leaves
// the dataset closed with the new text and raises.
void CliqueTitulo(ui::DataGrid* grid, int column);
// The same, toggling the direction: descending when the column is sorted
// ascending, else ascending; the header shows the direction.
void CliqueTituloCxGrid(ui::DataGrid* grid, int column);

} // namespace pcp::framework
