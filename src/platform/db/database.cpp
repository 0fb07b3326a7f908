/*
 * A libpq-backed session that opens or adopts a connection, sets its lock wait limit, runs
 * statements with named parameters and manages transactions. Every statement goes through run,
 * which connects if needed, fills in the named parameters and, inside a transaction, wraps the
 * statement in a savepoint so a failure undoes only that statement. Queries register themselves so
 * that close can close them and the destructor can detach them. Callbacks given to onRollback are
 * tagged with the current scope depth. A failed commit or a rollback replays them newest first,
 * and restoreFrom and keepUpTo let nested scopes undo or merge their share.
 */
#include "database.h"

#include "db_error.h"
#include "query.h"

#include <algorithm>
#include <libpq-fe.h>

namespace pcp::db {

namespace {
// One fixed name is enough: each savepoint is released or rolled back before the next statement
// sets it again.
const char* const kStatementSavepoint = "SAVEPOINT pcp_statement";
const char* const kReleaseSavepoint = "RELEASE SAVEPOINT pcp_statement";
const char* const kRollbackSavepoint = "ROLLBACK TO SAVEPOINT pcp_statement";

QString fieldText(const PGresult* result, int code)
{
    return result ? QString::fromUtf8(PQresultErrorField(result, code)) : QString();
}
} // namespace

// Every field is read before PQclear, since the texts live inside the result. Without a primary
// message, the connection's error text is used. A dead connection is reported as 08006 whatever
// the server said, and 55P03 becomes the lock-wait sentence.
void raiseServerError(PGresult* result, PGconn* conn)
{
    QString message = fieldText(result, PG_DIAG_MESSAGE_PRIMARY);
    QString state = fieldText(result, PG_DIAG_SQLSTATE);
    const QString detail = fieldText(result, PG_DIAG_MESSAGE_DETAIL);
    const QString constraint = fieldText(result, PG_DIAG_CONSTRAINT_NAME);
    if (message.isEmpty())
        message = QString::fromUtf8(conn ? PQerrorMessage(conn) : "sem conexão").trimmed();
    if (result)
        PQclear(result);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw DbError::forUser(messages::kConnectionLost, QStringLiteral("08006"), message);
    if (state == QLatin1String("55P03"))
        throw DbError::forUser(messages::kLockTimeout, state, message);
    throw DbError(message, state, detail, constraint);
}

Database::Database(QObject* parent) : QObject(parent) {}

// Datasets are detached rather than closed, so none of them uses the session while it goes away.
// An adopted handle is never finished here.
Database::~Database()
{
    for (Query* q : datasets_)
        q->detachDatabase();
    if (conn_ && !adopted_)
        PQfinish(conn_);
}

// Case-insensitive prefix match, and the first line wins. For example, "server name=prod" answers
// "prod" for SERVER NAME; a name not listed gives an empty string.
QString Database::param(const QString& name) const
{
    const QString prefix = name.toUpper() + u'=';
    for (const QString& line : params_)
        if (line.toUpper().startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

// close runs first, closing the datasets and finishing any connection of its own. A null handle
// leaves the object unbound with adopted_ false. lock_timeout is still set on an adopted session.
void Database::adoptHandle(PGconn* handle)
{
    close();
    conn_ = handle;
    adopted_ = handle != nullptr;
    applySessionSettings();
}

int Database::lockTimeoutMs() const
{
    bool ok = false;
    const double seconds = param(QStringLiteral("LOCK TIMEOUT")).toDouble(&ok);
    // For example, "LOCK TIMEOUT=2.5" gives 2500 ms; zero, a negative number or text that is not a
    // number gives 5000.
    return ok && seconds > 0 ? int(seconds * 1000) : 5000;
}

// A row locked by another session must not freeze the screen.
void Database::applySessionSettings()
{
    // The false third argument makes the setting last for the whole session rather than one
    // transaction. The value is sent as text and read by the server as milliseconds.
    if (conn_ && PQstatus(conn_) == CONNECTION_OK)
        runParsed(parseNamedParameters(QStringLiteral("select set_config('lock_timeout', :ms, false)")),
                  {{"ms", QString::number(lockTimeoutMs())}});
}

void Database::open()
{
    if (conn_)
        return;
    const QByteArray server = param(QStringLiteral("SERVER NAME")).toUtf8();
    const QByteArray user = param(QStringLiteral("USER NAME")).toUtf8();
    const QByteArray password = param(QStringLiteral("PASSWORD")).toUtf8();
    std::vector<const char*> keys, values;
    // Empty values are left out so libpq falls back to its environment and defaults. The
    // QByteArrays outlive the connect call, so the stored pointers stay valid.
    auto add = [&](const char* key, const QByteArray& value) {
        if (!value.isEmpty()) {
            keys.push_back(key);
            values.push_back(value.constData());
        }
    };
    add("dbname", server);
    add("user", user);
    add("password", password);
    keys.push_back("application_name");
    values.push_back("programacao_producao");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The null pair ends both arrays, and expand_dbname = 1 lets dbname carry a whole conninfo
    // string.
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DbError(message, QStringLiteral("08001"));
    }
    conn_ = conn;
    adopted_ = false;
    applySessionSettings();
    // If afterConnect throws, the new connection is dropped, so the next ensureOpen starts over
    // from scratch.
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            PQfinish(conn_);
            conn_ = nullptr;
            throw;
        }
    }
}

void Database::ensureOpen()
{
    if (!conn_)
        open();
}

void Database::close()
{
    closeDatasets();
    if (conn_ && !adopted_)
        PQfinish(conn_);
    conn_ = nullptr;
    adopted_ = false;
}

void Database::registerDataset(Query* query) { datasets_.push_back(query); }

void Database::unregisterDataset(Query* query)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), query), datasets_.end());
}

void Database::closeDatasets()
{
    // Iterates over a copy, so a query that unregisters itself while closing does not disturb the
    // loop.
    const auto datasets = datasets_;
    for (Query* q : datasets)
        q->close();
}

int Database::clientEncoding() const { return conn_ ? PQclientEncoding(conn_) : 6; }

bool Database::inTransaction() const
{
    if (!conn_)
        return false;
    const auto status = PQtransactionStatus(conn_);
    // A transaction that has failed still counts, because it must still end with COMMIT or
    // ROLLBACK.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void Database::failIfBad(PGresult* result)
{
    const auto status = PQresultStatus(result);
    // An empty query string is accepted. Any other status, including that of a null result, raises
    // an error.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        raiseServerError(result, conn_);
}

Result Database::runRaw(const char* sql)
{
    PGresult* result = PQexec(conn_, sql);
    failIfBad(result);
    return Result(result, clientEncoding());
}

Result Database::runParsed(const ParsedSql& parsed, const Params& params)
{
    // An empty optional is sent as SQL NULL. All values go as text with no declared types, so the
    // server infers them. A missing name throws before anything is sent.
    std::vector<std::optional<QByteArray>> encoded;
    encoded.reserve(parsed.names.size());
    std::vector<const char*> values;
    for (const QString& name : parsed.names) {
        if (!params.contains(name))
            throw DbError(QStringLiteral("Parâmetro sem valor: %1").arg(name));
        encoded.push_back(encodeParameter(params.value(name)));
    }
    for (const auto& e : encoded)
        values.push_back(e ? e->constData() : nullptr);
    const QByteArray text = parsed.text.toUtf8();
    PGresult* result = PQexecParams(conn_, text.constData(), int(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    failIfBad(result);
    return Result(result, clientEncoding());
}

Result Database::run(const QString& sql, const Params& params)
{
    ensureOpen();
    const ParsedSql parsed = parseNamedParameters(sql);
    if (!inTransaction())
        return runParsed(parsed, params);
    // Statement-level undo: a failure inside a transaction takes back only
    // this statement, like the database the plant's code was written for.
    runRaw(kStatementSavepoint);
    try {
        Result result = runParsed(parsed, params);
        runRaw(kReleaseSavepoint);
        return result;
    } catch (const DbError&) {
        // Only with a live connection: rolling back to the savepoint clears the failed state so
        // the transaction can go on, and releasing it leaves no savepoint behind. Errors from
        // these two steps are ignored so the original error is the one rethrown.
        if (PQstatus(conn_) == CONNECTION_OK) {
            PQclear(PQexec(conn_, kRollbackSavepoint));
            PQclear(PQexec(conn_, kReleaseSavepoint));
        }
        throw;
    }
}

Result Database::exec(const QString& sql, const Params& params) { return run(sql, params); }

// The transaction state is read before run, since the statement itself could change it. After
// COMMIT everything done so far is permanent, so no callback is left to undo it.
Result Database::execWithCommit(const QString& sql, const Params& params)
{
    const bool wasInTransaction = inTransaction();
    Result result = run(sql, params);
    if (wasInTransaction) {
        runRaw("COMMIT");
        restorers_.clear();
        runRaw("BEGIN");
    }
    return result;
}

// Starting also forgets any callbacks and scope depth left over from an earlier transaction.
void Database::startTransaction()
{
    ensureOpen();
    if (inTransaction())
        throw DbError(QStringLiteral("Já existe uma transação ativa."));
    runRaw("BEGIN");
    restorers_.clear();
    scopeDepth_ = 0;
}

void Database::commit()
{
    if (!inTransaction())
        throw DbError(QStringLiteral("Nenhuma transação ativa."));
    // COMMIT on a failed transaction ends as a rollback on the server, so it counts as failed even
    // when the status reads OK.
    const bool failed = PQtransactionStatus(conn_) == PQTRANS_INERROR;
    PGresult* result = PQexec(conn_, "COMMIT");
    const bool committed = !failed && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (committed) {
        PQclear(result);
        restorers_.clear();
        scopeDepth_ = 0;
        return;
    }
    // Nothing was written: the caches go back to what they held before.
    restoreFrom(0);
    // A connection lost during COMMIT gives 08007 because the outcome cannot be known. A server
    // error is raised as such. A COMMIT the server accepted on an already failed transaction ends
    // in 25P02.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString technical = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQclear(result);
        throw DbError::forUser(messages::kCommitOutcomeUnknown, QStringLiteral("08007"), technical);
    }
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        raiseServerError(result, conn_);
    PQclear(result);
    throw DbError(QStringLiteral("A transação falhou e foi desfeita."), QStringLiteral("25P02"));
}

void Database::rollback()
{
    if (!inTransaction())
        throw DbError(QStringLiteral("Nenhuma transação ativa."));
    // The callbacks run even when ROLLBACK itself fails, before the error is raised.
    PGresult* result = PQexec(conn_, "ROLLBACK");
    restoreFrom(0);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        raiseServerError(result, conn_);
    PQclear(result);
}

void Database::onRollback(std::function<void()> restore)
{
    restorers_.push_back({scopeDepth_, std::move(restore)});
}

// Newest first, so a cache marked applied twice ends as it was first.
void Database::restoreFrom(int depth)
{
    // For example, with callbacks at depths 0, 1 and 2, restoreFrom(1) runs the depth-2 and then
    // the depth-1 callbacks, keeps the depth-0 one and sets scopeDepth_ to 0. Each callback is
    // popped before it runs, so one that registers another cannot disturb the loop.
    while (!restorers_.empty() && restorers_.back().depth >= depth) {
        const auto restore = std::move(restorers_.back().restore);
        restorers_.pop_back();
        restore();
    }
    scopeDepth_ = std::max(depth - 1, 0);
}

void Database::keepUpTo(int depth)
{
    // For example, depths 0, 2 and 3 with keepUpTo(1) become 0, 1 and 1, so they will be undone
    // along with scope 1.
    for (Restorer& r : restorers_)
        r.depth = std::min(r.depth, depth);
    scopeDepth_ = depth;
}

} // namespace pcp::db
