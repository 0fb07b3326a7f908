#include "cached_save.h"

#include "platform/db/query.h"
#include "platform/db/transaction_scope.h"

namespace pcp::framework {

namespace {

// Runs `apply` in one transaction scope and commits it; `undo` puts the
// dataset back once the scope has undone the work (the cache is then as
// before the save).
void inTransaction(db::Query& table, const std::function<void()>& apply,
                   const std::function<void()>& undo)
{
    try {
        db::TransactionScope scope(*table.database());
        apply();
        table.commitUpdates();
        scope.commit();
    } catch (...) {
        undo();
        throw;
    }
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
