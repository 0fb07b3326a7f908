#pragma once

#include "aba_ordem.h"

namespace pcp::db {
class Query;
}

namespace pcp::editor {

// "Sobras": leftovers of the order, rows of the raw-material dataset with
// SOBRA 1 (the editor reopens it when this tab becomes active).
class AbaSobra : public AbaOrdem {
    Q_OBJECT
public:
    AbaSobra(db::Query* Q_MateriaPrima, QWidget* parent);

    ui::DataGrid* grdSobras;
    QToolButton* btnAdicionaSobra;
    QToolButton* btnAlteraSobra;
    QToolButton* btnExcluiSobra;
};

} // namespace pcp::editor
