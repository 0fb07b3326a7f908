#pragma once

#include <QLabel>

namespace pcp::ui {

class DataGrid;

// The strip above a grid that names the column its rows are grouped by.
class GridGroupBox : public QLabel {
public:
    GridGroupBox(const QString& name, DataGrid* grid, QWidget* parent);

private:
    void follow();

    DataGrid* grid_;
};

} // namespace pcp::ui
