#pragma once

#include <QList>
#include <QWidget>

class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace pcp::db {
class Query;
}

namespace pcp::schedule {

// The industrialised orders of the browser's MainTable as a banded board:
// band captions over the column headers, rows grouped by mother order and
// then by process, check boxes for the flags. Selecting a row moves the
// dataset's cursor and the other way round.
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

private:
    void rebuild();
    QList<QStandardItem*> rowItems(int row) const;
    QStandardItem* groupOf(QStandardItem* parent, const QString& caption);
    void applyColumnVisibility();
    void followCursor(int row);
    void moveCursor(const QModelIndex& current);

    void paintBands();

    db::Query* dataset_;
    QTreeView* view_;
    QStandardItemModel* model_;
    QWidget* bands_;
    QList<bool> bandVisible_;
    QList<int> shifts_{1, 2, 3, 4};
    bool syncing_ = false;
};

} // namespace pcp::schedule
