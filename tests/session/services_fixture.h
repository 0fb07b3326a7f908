/*
 * Gives each test two libpq sessions on the binary's shared test database, plus scripted dialogs.
 * SetUp opens both sessions and hands the first to a Database that the services use. Tests write
 * and read through the observer with run and observe, so they see only what the services' session
 * has committed.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "session/norta_services.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

// The services' session on the test database, a second session that sees
// only what the first has committed, and scripted dialogs.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& testDb = pcp::test::TestDatabase::shared();
        session = testDb.connect();
        observer = testDb.connect();
        db = std::make_unique<pcp::db::Database>();
        db->adoptHandle(session);
    }

    void TearDown() override
    {
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join(u'\n').toStdString();
        // The Database is reset before PQfinish closes the session it was given, so it never
        // outlives its connection; any scripted-dialog failure is reported first.
        db.reset();
        PQfinish(session);
        PQfinish(observer);
    }

    QString observe(const QString& sql) { return pcp::test::scalar(observer, sql); }
    void run(const QString& sql) { pcp::test::exec(observer, sql); }

    PGconn* session = nullptr;
    PGconn* observer = nullptr;
    std::unique_ptr<pcp::db::Database> db;
    pcp::ui::ScriptedDialogs dialogs;
    // Declared after dialogs, so it is built after the ScriptedDialogs it points at and destroyed
    // before it.
    pcp::ui::ScopedDialogs scopedDialogs{&dialogs};
};
