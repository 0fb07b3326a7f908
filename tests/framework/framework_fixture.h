#pragma once

#include "test_screens.h"

#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/simulated_typing.h"
#include "support/test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

// The module started and synchronised with a host session on the test
// database, the scratch table fresh, every permission granted, message
// boxes answered from a script. `observer` sees only what was committed.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pcp::module::startup();
        host = pcp::test::TestDatabase::shared().connect();
        observer = pcp::test::TestDatabase::shared().connect();
        pcp::module::dbSync(host);
        pcp::framework_test::createScratchTable(pcp::module::Database1());
        setPermissions(0, 0, 0);
    }

    void TearDown() override
    {
        QApplication::closeAllWindows();
        pcp::module::Database1().close();
        PQfinish(observer);
        PQfinish(host);
    }

    void setPermissions(int noInsert, int noUpdate, int noDelete)
    {
        pcp::module::Database1().exec(QStringLiteral("CALL pkg_norta.set_permissoes(%1, %2, %3)")
                                          .arg(noInsert)
                                          .arg(noUpdate)
                                          .arg(noDelete));
    }

    QString observe(const QString& sql) { return pcp::test::scalar(observer, sql); }

    // Runs `steps` once the modal screen about to be shown is up; a screen
    // the steps leave open is closed by force after a while, as a failure.
    // The watchdog belongs to this test: it must not fire in a later one.
    void whenShown(std::function<void()> steps)
    {
        QTimer::singleShot(0, &watchdogs, [this, steps] {
            steps();
            QTimer::singleShot(3000, &watchdogs, [] {
                if (QApplication::activeModalWidget()) {
                    ADD_FAILURE() << "a modal screen was left open";
                    QCoreApplication::exit();
                }
            });
        });
    }

    static void typeInto(QWidget* control, const QString& text) { pcp::ui::typeInto(control, text); }

    QObject watchdogs;
    pg_conn* host = nullptr;
    pg_conn* observer = nullptr;
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped{&dialogs};
};
