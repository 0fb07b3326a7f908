#pragma once

namespace pcp::db {

class Database;

// Every multi-statement save or delete runs in one of these. With no
// transaction open it owns a new one; inside a caller's transaction it joins
// it under a savepoint of its own. Unless commit() is reached, the work is
// undone (rollback, or back to the savepoint) and the caches marked applied
// meanwhile are put back. A joined scope's commit only keeps its work; the
// caller's COMMIT makes it permanent.
class TransactionScope {
public:
    explicit TransactionScope(Database& database);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit();
    bool ownsTransaction() const { return level_ == 0; }

private:
    Database& db_;
    int level_ = 0;  // 0: owns the transaction; n: the n-th savepoint inside it
    bool done_ = false;
};

} // namespace pcp::db
