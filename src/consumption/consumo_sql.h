#pragma once

// Statements of the input-consumption screens.

#include <QString>

namespace pcp::db {
class Query;
struct UpdateSql;
}

namespace pcp::consumption {

// Q_OrdemProducao: ended orders and their closings, one row per closing.
// Parameters :linha_producao (0: every line), :data_inicial, :data_final
// and :situacao (P pending, F finalised, T both).
QString ordensSql();
// The same row for one order and closing (0: the order without closing),
// whatever the filters: what the detail acts on. Parameters
// :id_tabela_pcp and :id_tabela_pcp_encerramento.
QString ordemSql();

// Q_Linha: the user's active lines that control inputs, then "< Todas > ".
QString linhasSql();

// The detail's Q_Insumos, parameters :id_tabela_pcp and
// :id_tabela_pcp_encerramento (0: every closing).
QString insumosSql();
void preencheUpdInsumos(db::UpdateSql& update);

// Searches, with the numbers written into the text.
QString pesquisaAlmoxarifadoSql(qint64 codigoEmpresa);
// The user's active cost objects; with `contaRestrita` only those linked to it.
QString pesquisaObjetoCustoSql(bool comConta, qint64 contaRestrita);

} // namespace pcp::consumption
