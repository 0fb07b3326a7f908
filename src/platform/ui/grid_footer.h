#pragma once

#include <QStringList>
#include <QWidget>

namespace pcp::ui {

class DataGrid;

// The total footer of a grid: under each chosen numeric column, the sum of
// that column over every dataset row, in the column's display format.
// Made after the grid's dataset is set, whose changes it follows.
class GridFooter : public QWidget {
public:
    GridFooter(const QString& name, DataGrid* grid, QWidget* parent);

    void setSumFields(const QStringList& fields);
    const QStringList& sumFields() const { return fields_; }
    double total(const QString& field) const;
    // The sum as the footer shows it; empty for a field not summed.
    QString text(const QString& field) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    DataGrid* grid_;
    QStringList fields_;
};

} // namespace pcp::ui
