#pragma once

#include <QString>
#include <QVariant>

namespace pcp::db {
class Database;
class Query;
} // namespace pcp::db

namespace pcp::schedule {

// Q_StatusEncerramentoParcial: the latest partial closing of :ID_TABELA_PCP.
QString statusEncerramentoParcialSql();

// Caption of a close/reopen button for an order (setarCaptionBotaoFechar).
// `linha` is Q_Empresa on the selected line; `statusParcial` is
// Q_StatusEncerramentoParcial, reopened for the order when the line closes
// orders partially, so that the closing routines read it afterwards.
QString legendaBotaoFechar(db::Database& database, const db::Query& linha, db::Query& statusParcial,
                           const QVariant& idTabelaPcp);

} // namespace pcp::schedule
