#pragma once

#include "test_screens.h"

#include "framework/pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"
#include "support/simulated_typing.h"
#include "support/test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

// The templates on the shared session, synchronised with a host session
// on the test database, without the module: the shared searches exist,
// an unhandled error is an error box, the scratch table is fresh, every
// permission granted, message boxes answered from a script. `observer`
// sees only what was committed.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pcp::session::openSession(QCoreApplication::applicationDirPath(), qApp);
        pcp::framework::createSharedSearches(qApp);
        pcp::ui::setUnhandledExceptionHandler([](const std::exception& e) {
            pcp::ui::dialogs().error(QString::fromUtf8(e.what()));
        });
        host = pcp::test::TestDatabase::shared().connect();
        observer = pcp::test::TestDatabase::shared().connect();
        pcp::session::synchronise(host);
        pcp::framework_test::createScratchTable(pcp::session::Database1());
        setPermissions(0, 0, 0);
    }

    void TearDown() override
    {
        QApplication::closeAllWindows();
        pcp::ui::resetUnhandledExceptionHandler();
        pcp::session::Database1().close();
        PQfinish(observer);
        PQfinish(host);
    }

    void setPermissions(int noInsert, int noUpdate, int noDelete)
    {
        pcp::session::Database1().exec(QStringLiteral("CALL pkg_norta.set_permissoes(%1, %2, %3)")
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

    static void typeInto(QWidget* control, const QString& text) { pcp::test::typeInto(control, text); }

    QObject watchdogs;
    pg_conn* host = nullptr;
    pg_conn* observer = nullptr;
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped{&dialogs};
};
