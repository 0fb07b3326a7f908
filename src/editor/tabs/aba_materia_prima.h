#pragma once

#include "aba_ordem.h"

#include <QVariant>
#include <memory>

class QAction;
class QGroupBox;

namespace pcp::db {
class Database;
class Query;
struct UpdateSql;
}
namespace pcp::ui {
class ContextMenu;
}

namespace pcp::editor {

// The columns of the raw-material and leftover grids: the product columns,
// the unit and the process are shown as the order's line asks.
struct ColunasMateriaPrima {
    bool produto = true;
    bool unidade = false;
    bool processo = false;
};
void mostraColunasMateriaPrima(ui::DataGrid* grade, const ColunasMateriaPrima& colunas);

// "&Matéria-Prima" ("Origem" on reclassification orders): what the order
// consumes. Its dataset also lists the leftovers, reopened with SOBRA 1
// while the leftovers tab is active. Below it, on lines entered by hand,
// the weighings entered by hand.
class AbaMateriaPrima : public AbaOrdem {
    Q_OBJECT
public:
    AbaMateriaPrima(db::Database& database, QWidget* parent);
    ~AbaMateriaPrima() override;

    void abre(const QVariant& idTabelaPcp, int sobra);
    void fecha();
    // Reads the list again, back on the row that was current when it is still there.
    void releia();
    void abreManual(const QVariant& idTabelaPcp);
    void releiaManual();
    void habilitaEdicao(bool habilitar) override;
    void mostraColunas(const ColunasMateriaPrima& colunas);
    bool colunasProdutoVisiveis() const;
    // The grid's columns, shared with the leftovers tab.
    static QList<ui::GridColumn> colunasGrade();

    db::Query* Q_MateriaPrima;
    db::Query* Q_MateriaPrimaManual;
    ui::DataGrid* cxGrid3DBTableView1;
    QToolButton* b_addMateria;
    QToolButton* b_modificaMateria;
    QToolButton* b_excluiMateria;
    QWidget* pnlAtualizaMateriaPrima;
    QToolButton* B_AtualizaMateriaPrima;
    ui::ContextMenu* PopupMenu3;
    QGroupBox* gbMateriaPrimaManual;
    ui::DataGrid* cxGridMaterialPrimaManualDBTV;
    QToolButton* btnAdicionaMateriaPrimaManual;
    QToolButton* btnExcluiMateriaPrimaManual;
    ui::ContextMenu* PopupMenu6;

private:
    std::unique_ptr<db::UpdateSql> Upd_MateriaPrima;
    std::unique_ptr<db::UpdateSql> Upd_MateriaPrimaManual;
};

} // namespace pcp::editor
