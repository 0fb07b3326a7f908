/*
 * Gives a unit of database work either a transaction of its own or a savepoint inside the caller's
 * transaction, depending on whether one is already open. Savepoint depth is read from and written
 * to the Database, so each joined scope takes the next number.
 */
#include "transaction_scope.h"

#include "database.h"

#include <QByteArray>
#include <libpq-fe.h>

namespace pcp::db {

namespace {
QByteArray savepoint(const char* command, int level)
{
    return QByteArray(command) + " pcp_scope_" + QByteArray::number(level);
}
} // namespace

TransactionScope::TransactionScope(Database& database) : db_(database)
{
    db_.ensureOpen();
    if (!db_.inTransaction()) {
        db_.startTransaction();
        return;
    }
    // Inside an owned transaction at depth 0, the first joined scope gets level 1 and savepoint
    // "pcp_scope_1".
    level_ = db_.scopeDepth_ + 1;
    db_.runRaw(savepoint("SAVEPOINT", level_).constData());
    db_.scopeDepth_ = level_;
}

TransactionScope::~TransactionScope()
{
    if (done_)
        return;
    if (level_ == 0) {
        if (db_.inTransaction()) {
            try {
                db_.rollback();
            } catch (...) {  // a lost connection has undone it already
            }
        }
        db_.restoreFrom(0);
        return;
    }
    // Raw calls, as the connection may be gone: nothing here may throw.
    PQclear(PQexec(db_.handle(), savepoint("ROLLBACK TO SAVEPOINT", level_).constData()));
    // The savepoint is released after the rollback so that it no longer stays open in the outer
    // transaction.
    PQclear(PQexec(db_.handle(), savepoint("RELEASE SAVEPOINT", level_).constData()));
    db_.restoreFrom(level_);
}

void TransactionScope::commit()
{
    if (level_ == 0) {
        db_.commit();
    } else {
        db_.runRaw(savepoint("RELEASE SAVEPOINT", level_).constData());
        db_.keepUpTo(level_ - 1);
    }
    done_ = true;
}

} // namespace pcp::db
