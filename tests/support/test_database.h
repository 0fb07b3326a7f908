#pragma once

#include "qt_printers.h"

#include <QString>

struct pg_conn;

namespace pcp::test {

// A database of its own for one test binary, cloned from the template that
// test.sh loaded with the plant schema, routines and demo plant, and dropped
// again at the end. The server is found through the PG* variables.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    QString conninfo() const;
    // A new session on the test database; the caller finishes it.
    pg_conn* connect() const;

    // The binary-wide instance, created on first use.
    static TestDatabase& shared();

private:
    QString name_;
};

// Runs a statement on a session and returns the first column of the first
// row as text (empty for none); fails the test on a server error.
QString scalar(pg_conn* conn, const QString& sql);
void exec(pg_conn* conn, const QString& sql);

} // namespace pcp::test
