#pragma once

// Fixture for the database routine tests: one session per test, all work
// inside a transaction that is rolled back, so tests never see each other's
// rows and the shared test database stays as the template left it.

#include "support/test_database.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <optional>
#include <vector>

namespace pcp::test {

class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = TestDatabase::shared().connect();
        run("BEGIN");
    }
    void TearDown() override
    {
        if (conn_) {
            PQclear(PQexec(conn_, "ROLLBACK"));
            PQfinish(conn_);
        }
    }

    // Runs a statement with text parameters ($1, $2 ...; std::nullopt = NULL);
    // fails the test on a server error. Returns the first column of the first
    // row, std::nullopt when it is NULL or there is no row.
    std::optional<QString> value(const QString& sql, const std::vector<std::optional<QString>>& params = {})
    {
        QString error;
        auto r = execute(sql, params, &error);
        EXPECT_TRUE(error.isEmpty()) << sql.toStdString() << "\n" << error.toStdString();
        return r;
    }
    QString text(const QString& sql, const std::vector<std::optional<QString>>& params = {})
    {
        return value(sql, params).value_or(QStringLiteral("<null>"));
    }
    void run(const QString& sql, const std::vector<std::optional<QString>>& params = {}) { value(sql, params); }

    // Runs a statement that must fail; returns the server's primary message
    // (empty when it did not fail). The transaction goes on.
    QString error(const QString& sql, const std::vector<std::optional<QString>>& params = {})
    {
        PQclear(PQexec(conn_, "SAVEPOINT expect_error"));
        QString message;
        execute(sql, params, &message);
        PQclear(PQexec(conn_, message.isEmpty() ? "RELEASE SAVEPOINT expect_error"
                                                : "ROLLBACK TO SAVEPOINT expect_error"));
        return message;
    }
    QString sqlstate_ = {};

    PGconn* conn_ = nullptr;

private:
    std::optional<QString> execute(const QString& sql, const std::vector<std::optional<QString>>& params,
                                   QString* error)
    {
        std::vector<QByteArray> storage;
        std::vector<const char*> values;
        storage.reserve(params.size());
        for (const auto& p : params) {
            if (p) {
                storage.push_back(p->toUtf8());
                values.push_back(storage.back().constData());
            } else {
                values.push_back(nullptr);
            }
        }
        PGresult* r = PQexecParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        std::optional<QString> out;
        const auto status = PQresultStatus(r);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0))
                out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        } else {
            const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            *error = QString::fromUtf8(primary ? primary : PQresultErrorMessage(r));
            sqlstate_ = QString::fromUtf8(state ? state : "");
        }
        PQclear(r);
        return out;
    }
};

} // namespace pcp::test
