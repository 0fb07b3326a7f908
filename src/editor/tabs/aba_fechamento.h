#pragma once

#include "aba_ordem.h"

namespace pcp::editor {

// "Fe&chamento": the order's production closing, automatic and manual.
class AbaFechamento : public AbaOrdem {
    Q_OBJECT
public:
    explicit AbaFechamento(QWidget* parent);

    // Reads the closing data again; filled in with the closing work.
    void carrega() {}
    // The manual closing stays editable on orders neither closed nor cancelled.
    void habilitaFechamentoManual(bool editavel);

    ui::DataGrid* cxTableViewFechamentoAutomatico;
    ui::DataGrid* cxTableViewFechamentoManual;
};

} // namespace pcp::editor
