#pragma once

#include <QDate>

namespace pcp::db {
class Database;
}

// Browser actions that ask, write and report without any widget of their own.
namespace pcp::schedule {

// "&Gerar Consumo": asks, runs the theoretical consumption of the company
// for the base date (the routine commits) and reports. True when it ran, so
// that the screen reloads.
bool GerarConsumoTeorico(db::Database& database, double codigoEmpresa, const QDate& dataBase);

// Deleting a mother order: asks, then detaches its orders (they are kept)
// and deletes it, in one transaction. True when deleted.
bool ExcluiOpMae(db::Database& database, double idTabelaPcpMae);

} // namespace pcp::schedule
