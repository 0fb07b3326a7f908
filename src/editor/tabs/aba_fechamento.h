#pragma once

#include "aba_ordem.h"

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// "Fe&chamento": the order's production closing, automatic and manual.
class AbaFechamento : public AbaOrdem {
    Q_OBJECT
public:
    AbaFechamento(db::Database& database, QWidget* parent);

    // Reads the closing data again; filled in with the closing work.
    void carrega() {}
    // The manual closing stays editable on orders neither closed nor cancelled.
    void habilitaFechamentoManual(bool editavel);

    QToolButton* SpeedButton2;  // "Consumo Insumos"
    db::Query* Q_FechamentoAutomatico;
    db::Query* Q_FechamentoManual;
    ui::DataGrid* cxTableViewFechamentoAutomatico;
    ui::DataGrid* cxTableViewFechamentoManual;
};

} // namespace pcp::editor
