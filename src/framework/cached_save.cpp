#include "cached_save.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace pcp::framework {

namespace {

// Runs `apply` in the session's transaction and commits it; `undo` puts the
// dataset back after a rollback.
void inTransaction(db::Query& table, const std::function<void()>& apply,
                   const std::function<void()>& undo)
{
    db::Database& database = *table.database();
    if (!database.inTransaction())
        database.startTransaction();
    try {
        apply();
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        undo();
        throw;
    }
    table.commitUpdates();
}

bool isEditing(const db::Query& table)
{
    return table.state() == db::DatasetState::Edit || table.state() == db::DatasetState::Insert;
}

} // namespace

void saveCachedChanges(db::Query& table, const CommitHook& onCommit)
{
    inTransaction(
        table,
        [&] {
            if (isEditing(table))
                table.post();
            table.applyUpdates();
            onCommit(false);
        },
        [&] { table.edit(); });
}

void deleteCurrentRow(db::Query& table, const CommitHook& onCommit)
{
    inTransaction(
        table,
        [&] {
            table.deleteRecord();
            table.applyUpdates();
            onCommit(true);
        },
        [&] { table.cancelUpdates(); });
}

} // namespace pcp::framework
