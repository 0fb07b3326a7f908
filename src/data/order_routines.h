#pragma once

#include <QDate>
#include <QVariant>

namespace pcp::db {
class Database;
}

// The C++ face of the database routines the order's screens call; each runs
// on the given session and lets the server's errors through.
namespace pcp::data {

// pkg_tabela_pcp.calc_ficha_tecnica_consumido: rebuilds the inputs of the
// order's technical sheets with their consumption; `encerrando` is 1 when
// production is being ended.
void calcFichaTecnicaConsumido(db::Database& db, const QVariant& idTabelaPcp, int encerrando);

// pkg_tabela_pcp.calc_ficha_tecnica_consum_parc: the same for one partial
// closing of the order.
void calcFichaTecnicaConsumParc(db::Database& db, const QVariant& idTabelaPcp, int encerrando,
                                const QVariant& idEncerramento);

// pkg_tabela_pcp.calc_ficha_tecnica_mat_prima: rebuilds the order's raw
// materials from its items' technical sheets.
void calcFichaTecnicaMatPrima(db::Database& db, const QVariant& idTabelaPcp);

// pkg_item_tabela_pcp.exclui_itens: deletes the items listed in the
// session's scratch IN-list `chave`, with what hangs on them.
void excluiItens(db::Database& db, int chave);

// pkg_item_tabela_pcp.limpa_quantidade_produzida, committed at once with
// what is pending on the session.
void limpaQuantidadeProduzida(db::Database& db, const QVariant& idItemTabelaPcp);

// pkg_ficha_tecnica.consumo_teorico: the theoretical consumption of the
// company's orders around the base date, committed at once.
void consumoTeorico(db::Database& db, const QVariant& codigoEmpresa, const QDate& dataBase);

} // namespace pcp::data
