#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace pcp::ui {

class DataGrid;

// Where the visible columns `first`..`last` of a grid lie, in the
// coordinates of a widget beside the grid with the same parent, `height`
// high; empty when none of them is visible.
QRect columnsRect(const DataGrid& grid, int first, int last, const QWidget& beside, int height);

// Captions over runs of a grid's columns, as a banded table view shows
// them above its column titles. A band spans the visible columns from its
// first to its last field; a band with none visible is not drawn.
class GridBands : public QWidget {
public:
    struct Band {
        QString caption;
        QString firstField;
        QString lastField;
    };

    GridBands(const QString& name, DataGrid* grid, QWidget* parent);

    void setBands(const QList<Band>& bands);
    const QList<Band>& bands() const { return bands_; }
    // Where a band is drawn, in this widget's coordinates; empty when hidden.
    QRect bandRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DataGrid* grid_;
    QList<Band> bands_;
};

} // namespace pcp::ui
