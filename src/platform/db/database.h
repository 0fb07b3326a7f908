#pragma once

#include "result.h"
#include "sql_params.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

struct pg_conn;

namespace pcp::db {

class Query;

// The one shared session of the module. It either adopts a handle opened by
// someone else (and never closes it) or opens a connection of its own from
// its parameter list. Outside an explicit transaction every statement
// commits at once; inside one, a failed statement is undone on its own and
// the transaction goes on, as the plant's statements were written to expect.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Binding to a foreign session: no login, no set-up, never closed here.
    void adoptHandle(pg_conn* handle);
    pg_conn* handle() const { return conn_; }
    bool isAdopted() const { return adopted_; }
    bool isConnected() const { return conn_ != nullptr; }

    // Parameter list as "NAME=VALUE" lines.
    void setParams(const QStringList& lines) { params_ = lines; }
    const QStringList& params() const { return params_; }
    QString param(const QString& name) const;

    // Opens a connection of its own from SERVER NAME (a database name or a
    // libpq conninfo), USER NAME and PASSWORD; empty ones fall back to
    // libpq's standard places. Runs afterConnect.
    void open();
    // Makes sure a session exists, connecting by itself when unbound.
    void ensureOpen();
    // Closes every dataset on this database, then drops the session (an
    // adopted handle is only released, never finished).
    void close();
    std::function<void(Database&)> afterConnect;

    Result exec(const QString& sql, const Params& params = {});
    // A block that ends with its own commit: the statement, COMMIT, and
    // BEGIN again when a transaction was open. Everything pending becomes
    // permanent; the caller's transaction goes on.
    Result execWithCommit(const QString& sql, const Params& params = {});

    // The classic calls; new code uses TransactionScope. A failed COMMIT
    // (or a rollback) puts back the caches marked applied inside the
    // transaction; a COMMIT lost with the connection raises 08007 ("outcome
    // unknown"), never retried here.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Registers how to put a dataset's cache back should the open
    // transaction, or the innermost scope, end without committing.
    void onRollback(std::function<void()> restore);

    // Lock waits of this session end after this long: the LOCK TIMEOUT
    // parameter in seconds, 5 s when absent.
    int lockTimeoutMs() const;

    void registerDataset(Query* query);
    void unregisterDataset(Query* query);
    void closeDatasets();

    int clientEncoding() const;

private:
    friend class TransactionScope;
    struct Restorer {
        int depth;
        std::function<void()> restore;
    };

    void applySessionSettings();
    void restoreFrom(int depth);
    void keepUpTo(int depth);
    Result run(const QString& sql, const Params& params);
    Result runRaw(const char* sql);
    Result runParsed(const ParsedSql& parsed, const Params& params);
    void failIfBad(pg_result* result);

    pg_conn* conn_ = nullptr;
    bool adopted_ = false;
    QStringList params_;
    std::vector<Query*> datasets_;
    std::vector<Restorer> restorers_;
    int scopeDepth_ = 0;  // savepoints of the transaction scopes inside the open transaction
};

// Raises the server's error of a failed result, or a connection error.
[[noreturn]] void raiseServerError(pg_result* result, pg_conn* conn);

} // namespace pcp::db
