/*
 * Gives every database test a fresh public.item table seeded with rows 1 to 3, with a
 * pcp::db::Database that adopts hostConn. The DDL runs on the observer, so the table is already
 * committed before any test touches db. TearDown destroys db before finishing hostConn, because an
 * adopted handle is never closed by the Database; the tests then release both raw connections
 * themselves.
 */
#pragma once

#include "platform/db/database.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

// A shared session on the test database with a fresh scratch table, plus a
// second, independent session to see what the first has really committed.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& testDb = pcp::test::TestDatabase::shared();
        hostConn = testDb.connect();
        observer = testDb.connect();
        db = std::make_unique<pcp::db::Database>();
        db->adoptHandle(hostConn);
        pcp::test::exec(observer, "DROP TABLE IF EXISTS public.item");
        pcp::test::exec(observer,
                        "CREATE TABLE public.item (id integer PRIMARY KEY, nome text NOT NULL,"
                        " peso numeric, data timestamp(0), ativo smallint CHECK (ativo IN (0, 1)))");
        pcp::test::exec(observer,
                        "INSERT INTO public.item VALUES (1, 'Picanha', 1.5, '2026-12-01 08:30:00', 1),"
                        " (2, 'Alcatra', 2.25, NULL, 0), (3, 'Cupim', NULL, '2026-12-03', 1)");
    }

    void TearDown() override
    {
        db.reset();
        PQfinish(hostConn);
        PQfinish(observer);
    }

    QString observe(const QString& sql) { return pcp::test::scalar(observer, sql); }

    PGconn* hostConn = nullptr;
    PGconn* observer = nullptr;
    std::unique_ptr<pcp::db::Database> db;
};
