#pragma once

#include <QList>
#include <QWidget>

class QTreeView;

namespace pcp::db {
class Query;
}

namespace pcp::schedule {

class IndustrializadosModel;

// The industrialised orders of the browser's MainTable as a banded board:
// band captions over the column headers, rows grouped by mother order and
// then by process, check boxes for the flags. Selecting a row moves the
// dataset's cursor and the other way round. The rows are grouped only while
// the board is shown (only industrialised lines show it).
class IndustrializadosGrid : public QWidget {
    Q_OBJECT
public:
    IndustrializadosGrid(db::Query* dataset, QWidget* parent);

    enum Band { Principal, Ativacao, Situacao, Turno, Insumos, ControleProducao };
    void setBandVisible(Band band, bool visible);
    bool isBandVisible(Band band) const;
    // The shift columns ("1o." .. "4o.") of the shifts that exist.
    void setShiftsShown(const QList<int>& shifts);
    bool isFieldShown(const QString& field) const;
    // The row of the dataset's order `id`, as the grid shows it.
    QModelIndex indexOfOrder(const QVariant& id) const;
    // The view itself (cxGrid2DBBandedTableView1).
    QTreeView* view() const { return view_; }
    void expandAll();

signals:
    void rowDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void datasetChanged();
    void rowChanged(int row);
    void rebuild();
    void spanGroups();
    void applyColumnVisibility();
    void followCursor(int row);
    void moveCursor(const QModelIndex& current);

    void paintBands();

    db::Query* dataset_;
    QTreeView* view_;
    IndustrializadosModel* model_;
    bool stale_ = true;
    QWidget* bands_;
    QList<bool> bandVisible_;
    QList<int> shifts_{1, 2, 3, 4};
    bool syncing_ = false;
};

} // namespace pcp::schedule
