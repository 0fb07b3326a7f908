/*
 * Wraps stored routines of the order packages as calls on a db::Database, each with its arguments
 * bound by name instead of written into the statement text. The three technical-sheet calculations
 * and the item deletion run through exec, while clearing an item's produced quantity and the
 * theoretical consumption run through execWithCommit.
 */
#include "order_routines.h"

#include "platform/db/database.h"

namespace pcp::data {

void calcFichaTecnicaConsumido(db::Database& db, const QVariant& idTabelaPcp, int encerrando)
{
    // The order id is cast to bigint inside the statement, so the routine receives that type
    // whatever the QVariant holds.
    db.exec(QStringLiteral("CALL /*PRG# 7994*/ pkg_tabela_pcp.calc_ficha_tecnica_consumido("
                           "CAST(:id_tabela_pcp AS bigint), :encerrando)"),
            {{"id_tabela_pcp", idTabelaPcp}, {"encerrando", encerrando}});
}

void calcFichaTecnicaConsumParc(db::Database& db, const QVariant& idTabelaPcp, int encerrando,
                                const QVariant& idEncerramento)
{
    // Both ids get the same bigint cast as in the full calculation.
    db.exec(QStringLiteral("CALL /*PRG# 7994*/ pkg_tabela_pcp.calc_ficha_tecnica_consum_parc("
                           "CAST(:id_tabela_pcp AS bigint), :encerrando, CAST(:id_encerramento AS bigint))"),
            {{"id_tabela_pcp", idTabelaPcp}, {"encerrando", encerrando}, {"id_encerramento", idEncerramento}});
}

void calcFichaTecnicaMatPrima(db::Database& db, const QVariant& idTabelaPcp)
{
    db.exec(QStringLiteral("CALL /*PRG# 7994*/ pkg_tabela_pcp.calc_ficha_tecnica_mat_prima(:id_tabela_pcp)"),
            {{"id_tabela_pcp", idTabelaPcp}});
}

void excluiItens(db::Database& db, int chave)
{
    db.exec(QStringLiteral("CALL pkg_item_tabela_pcp.exclui_itens(:chave)"), {{"chave", chave}});
}

void limpaQuantidadeProduzida(db::Database& db, const QVariant& idItemTabelaPcp)
{
    db.execWithCommit(QStringLiteral("CALL pkg_item_tabela_pcp.limpa_quantidade_produzida(:id_item_tabela_pcp)"),
                      {{"id_item_tabela_pcp", idItemTabelaPcp}});
}

void consumoTeorico(db::Database& db, const QVariant& codigoEmpresa, const QDate& dataBase)
{
    db.execWithCommit(QStringLiteral("CALL pkg_ficha_tecnica.consumo_teorico(:P_CODIGO_EMPRESA, :P_DATA_BASE)"),
                      {{"P_CODIGO_EMPRESA", codigoEmpresa}, {"P_DATA_BASE", dataBase}});
}

} // namespace pcp::data
