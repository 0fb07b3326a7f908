#pragma once

// The raw-material, manual-weighing and slaughter-schedule datasets of the
// order editor: their statements, update statements and display formats.

#include <QString>

namespace pcp::db {
class Query;
struct UpdateSql;
}

namespace pcp::editor {

// Q_MateriaPrima: the order's raw materials (:sobra 0) or leftovers (1) with
// their derived columns, ordered by process sequence. Parameters
// :id_tabela_pcp and :sobra.
QString materiaPrimaSql();
// Upd_MateriaPrima.
void preencheUpdMateriaPrima(db::UpdateSql& update);
void formataMateriaPrima(db::Query& query);

// Q_MateriaPrimaManual: the order's weighings entered by hand, by product
// code and piece number. Parameter :id_tabela_pcp.
QString materiaPrimaManualSql();
// Upd_MateriaPrimaManual: a change writes the weight alone.
void preencheUpdMateriaPrimaManual(db::UpdateSql& update);
void formataMateriaPrimaManual(db::Query& query);

// Q_EscalaAbate: the slaughter lots of a day for the company and family.
// Parameters :data_abate, :codigo_empresa, :id_familia.
QString escalaAbateSql();

} // namespace pcp::editor
