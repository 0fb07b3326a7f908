#pragma once

#include "aba_ordem.h"

#include <QDateTime>
#include <QVariant>

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// "Esc&ala Abate": the slaughter schedule of the planned day, shown on
// offal production orders instead of raw materials.
class AbaEscalaAbate : public AbaOrdem {
    Q_OBJECT
public:
    AbaEscalaAbate(db::Database& database, QWidget* parent);

    // The schedule of the day for the company and family.
    void abre(const QDateTime& data, const QVariant& codigoEmpresa, const QVariant& idFamilia);
    void fecha();
    bool aberta() const;

    db::Query* Q_EscalaAbate;
    ui::DataGrid* cxGrid2DBTableView1;
};

} // namespace pcp::editor
