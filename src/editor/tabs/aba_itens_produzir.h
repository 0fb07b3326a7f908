#pragma once

#include "aba_ordem.h"

#include <QVariant>

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// "I&tens a Produzir": the products the order is to yield. The item
// dataset lives here; adding, changing and validating items comes with the
// item editor.
class AbaItensProduzir : public AbaOrdem {
    Q_OBJECT
public:
    AbaItensProduzir(db::Database& database, QWidget* parent);

    // Opens the order's items; `tipoOrdem` is the header's TIPO and
    // `codigoEmpresa` 0 or the company whose sales orders are listed.
    void abre(const QVariant& idTabelaPcp, const QVariant& tipoOrdem, const QVariant& codigoEmpresa);
    void fecha();
    // Reads the items again, back on the row that was current when it is still there.
    void releia();
    // The "Turno" columns: shown for the plant's shifts, when the line works in shifts.
    void mostraTurnos(const QList<int>& turnos, bool usaTurno);
    void habilitaEdicao(bool habilitar) override;

    db::Query* Q_ItemTabelaPCP;
    // The statement as designed, for queries that rebuild it.
    QString textoOriginal;
    ui::DataGrid* cxGrid1DBBandedTableView1;
    QToolButton* b_addItem;
    QToolButton* b_modificaItem;
    QToolButton* b_excluiItem;
    QToolButton* btnAlterarTara;
    QToolButton* b_imprime_etiqueta;
};

} // namespace pcp::editor
