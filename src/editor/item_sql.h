#pragma once

// The items dataset of the order editor: its statement, its update
// statements and its display formats.

#include <QString>
#include <QStringList>

namespace pcp::db {
class Query;
struct UpdateSql;
}

namespace pcp::editor {

// Columns of norta_pcp.item_tabela_pcp the items dataset writes (the key
// apart), lower case.
const QStringList& colunasItemGravadas();

// Q_ItemTabelaPCP: the order's items with their derived columns, ordered
// by process sequence. Parameters :id_tabela_pcp, :tipo_ordem and
// :codigo_empresa (0 lists every item).
QString itemTabelaPcpSql();

// Upd_ItemTabelaPCP.
void preencheUpdItemTabelaPcp(db::UpdateSql& update);

// Display formats set when the dataset opens.
void formataItemTabelaPcp(db::Query& query);

} // namespace pcp::editor
