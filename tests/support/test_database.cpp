/*
 * Creates a throwaway PostgreSQL database for each test binary by cloning a template, and hands
 * out libpq sessions on it. The constructor works through an admin session on the postgres
 * database: it drops any database left under the same name, then creates the clone. The destructor
 * drops it with FORCE and ignores any error. shared() builds the single instance on first use, and
 * scalar and exec run statements on a given session, failing the test on a server error.
 */
#include "test_database.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace pcp::test {

namespace {

QString templateName()
{
    // PCP_TEST_TEMPLATE overrides the template; unset or empty gives pcp_template.
    const QString name = qEnvironmentVariable("PCP_TEST_TEMPLATE");
    return name.isEmpty() ? QStringLiteral("pcp_template") : name;
}

PGconn* connectTo(const QString& database)
{
    const QByteArray info = ("dbname=" + database).toUtf8();
    PGconn* conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test database: " + message);
    }
    // Server notices are discarded so they do not clutter the test output.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return conn;
}

void runOrThrow(PGconn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    // A statement that returns rows also counts as success.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(sql.toStdString() + ": " + message);
}

} // namespace

TestDatabase::TestDatabase()
{
    const QString binary = QCoreApplication::instance()
        ? QCoreApplication::applicationName()
        : QStringLiteral("test");
    // For example, binary "services-test" with pid 4211 gives t_services_test_4211; the pid keeps
    // concurrent runs apart.
    name_ = QStringLiteral("t_%1_%2").arg(binary.toLower().replace(u'-', u'_')).arg(getpid());
    PGconn* admin = connectTo(QStringLiteral("postgres"));
    try {
        runOrThrow(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name_));
        runOrThrow(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, templateName()));
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
}

TestDatabase::~TestDatabase()
{
    try {
        PGconn* admin = connectTo(QStringLiteral("postgres"));
        // FORCE ends sessions still connected, such as ones a test never finished.
        runOrThrow(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        PQfinish(admin);
    } catch (...) {
    }
}

QString TestDatabase::conninfo() const { return QStringLiteral("dbname=") + name_; }

PGconn* TestDatabase::connect() const { return connectTo(name_); }

TestDatabase& TestDatabase::shared()
{
    static TestDatabase instance;
    return instance;
}

QString scalar(PGconn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const auto status = PQresultStatus(r);
    EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
        << sql.toStdString() << ": " << PQresultErrorMessage(r);
    QString value;
    if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
        value = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return value;
}

void exec(PGconn* conn, const QString& sql) { scalar(conn, sql); }

} // namespace pcp::test
