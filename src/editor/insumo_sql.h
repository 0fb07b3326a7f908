#pragma once

// The inputs dataset of the order editor: its statement, its update
// statements, the closing selector and the species list.

#include <QString>

namespace pcp::db {
class Query;
struct UpdateSql;
}

namespace pcp::editor {

// Q_Insumos: the order's inputs, parameters :id_tabela_pcp and
// :id_tabela_pcp_encerramento (0: every closing). Inputs bound to a closing
// come summed per product and material, keyed 0.
QString insumosSql();

// upd_Insumos: insert and modify; deletion has its own statement.
void preencheUpdInsumos(db::UpdateSql& update);

// Display formats set when the dataset opens.
void formataInsumos(db::Query& query);

// Q_TabelaPcpEncerramento: "<Todos>" (0) and the order's partial closings.
QString tabelaPcpEncerramentoSql();

// Q_EspecieEmbalagem: E "Embalagem", I "Insumo".
QString especieEmbalagemSql();

} // namespace pcp::editor
