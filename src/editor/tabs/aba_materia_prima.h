#pragma once

#include "aba_ordem.h"

#include <QVariant>

class QGroupBox;

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// "&Matéria-Prima" ("Origem" on reclassification orders): what the order
// consumes. Its dataset also lists the leftovers, reopened with SOBRA 1
// while the leftovers tab is active.
class AbaMateriaPrima : public AbaOrdem {
    Q_OBJECT
public:
    AbaMateriaPrima(db::Database& database, QWidget* parent);

    void abre(const QVariant& idTabelaPcp, int sobra);
    void fecha();
    void releia();
    void habilitaEdicao(bool habilitar) override;
    // The raw material's product code and description.
    void mostraColunasProduto(bool visiveis);
    bool colunasProdutoVisiveis() const;

    db::Query* Q_MateriaPrima;
    ui::DataGrid* cxGrid2DBTableView1;
    QToolButton* b_addMateria;
    QToolButton* b_modificaMateria;
    QToolButton* b_excluiMateria;
    QToolButton* B_AtualizaMateriaPrima;
    QGroupBox* gbMateriaPrimaManual;
    QToolButton* btnAdicionaMateriaPrimaManual;
    QToolButton* btnExcluiMateriaPrimaManual;
};

} // namespace pcp::editor
