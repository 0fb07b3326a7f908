/*
 * Two browser actions that confirm with the user before touching the database and return false
 * when the user declines, so the caller can skip reloading. One runs the theoretical-consumption
 * routine and reports success. The other clears the mother-order link from every order and deletes
 * the mother row inside one transaction scope.
 */
#include "browser_actions.h"

#include "data/order_routines.h"
#include "header_messages.h"
#include "platform/db/database.h"
#include "platform/db/transaction_scope.h"
#include "platform/ui/dialogs.h"

namespace pcp::schedule {

bool GerarConsumoTeorico(db::Database& database, double codigoEmpresa, const QDate& dataBase)
{
    if (!ui::dialogs().confirm(mensagens::kGerarConsumoTeorico))
        return false;
    data::consumoTeorico(database, codigoEmpresa, dataBase);
    ui::dialogs().information(mensagens::kConsumoTeoricoGerado);
    return true;
}

bool ExcluiOpMae(db::Database& database, double idTabelaPcpMae)
{
    if (!ui::dialogs().confirm(mensagens::excluirOpMae(qint64(idTabelaPcpMae))))
        return false;
    // One transaction: a refused delete must not leave the orders detached.
    db::TransactionScope scope(database);
    const db::Params key{{"ID_TABELA_PCP_MAE", idTabelaPcpMae}};
    // The update runs before the delete, so no order row still names the mother id when that row
    // is removed.
    database.exec(" UPDATE NORTA_PCP.TABELA_PCP SET ID_TABELA_PCP_MAE = null "
                  "  WHERE ID_TABELA_PCP_MAE     = :ID_TABELA_PCP_MAE ",
                  key);
    database.exec("delete from norta_pcp.tabela_pcp_mae where id_tabela_pcp_mae = :ID_TABELA_PCP_MAE", key);
    // Both statements run before this single commit, so the detach and the delete are committed
    // together.
    scope.commit();
    return true;
}

} // namespace pcp::schedule
