#pragma once

#include <functional>

namespace pcp::db {
class Query;
}

namespace pcp::framework {

// Called inside the transaction after the changes are applied and before
// the commit; the argument says whether a row is being deleted.
using CommitHook = std::function<void(bool deleting)>;

// Saves the dataset's current row and cached changes in one transaction
// scope (joining a caller's transaction, whose COMMIT then decides). On
// failure, a failed COMMIT included: nothing is written, the cache is as
// before the save and the row back in edit mode with the values typed; the
// error is raised again. The cache is clear once the COMMIT succeeded.
void saveCachedChanges(db::Query& table, const CommitHook& onCommit);

// Deletes the current row the same way. On failure the deleted row comes
// back (every cached change is discarded).
void deleteCurrentRow(db::Query& table, const CommitHook& onCommit);

} // namespace pcp::framework
