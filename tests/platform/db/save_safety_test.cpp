/*
 * These tests cover the save path that screens use, a TransactionScope wrapping checkBrowseMode,
 * applyUpdates, commitUpdates and commit, under failures another session can cause. In SetUp a
 * deferred constraint trigger refuses any insert or update on item at COMMIT time while
 * public.bloqueio holds a row. The tests show what a failed save must leave behind: the cache is
 * back as it was before the scope, the values typed are kept, and pending changes stay pending.
 * They also check that rows changed meanwhile become a conflict, that lock timeouts and lost
 * connections give a single user message, and that a commit lost together with the connection is
 * not retried.
 */
#include "db_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction_scope.h"

#include <QDeadlineTimer>

using pcp::db::DbError;
using pcp::db::Query;
using pcp::db::TransactionScope;
using pcp::db::UpdateSql;
using pcp::db::UpdateStatus;
namespace messages = pcp::db::messages;

namespace {

// A second planner's session: its own Database on its own connection, as
// another workstation would have.
class SaveSafetyTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        update.name = "UPD_Item";
        update.insertSql = "insert into item (id, nome, peso, data, ativo) values (:ID, :NOME, :PESO, :DATA, :ATIVO)";
        // coalesce turns a NULL weight into 0.0. A test below checks that a row loaded with a null
        // weight can still be saved.
        update.modifySql = "update item set nome = :NOME, peso = coalesce(:PESO, 0.0), data = :DATA, ativo = :ATIVO"
                           " where id = :OLD_ID";
        update.deleteSql = "delete from item where id = :OLD_ID";
        items = openItems(*db);
        // Refuses at COMMIT while public.bloqueio holds a row: a failure
        // that only the COMMIT itself reports.
        pcp::test::exec(observer, "DROP TABLE IF EXISTS public.bloqueio");
        pcp::test::exec(observer, "CREATE TABLE public.bloqueio (motivo text)");
        pcp::test::exec(observer,
                        "CREATE OR REPLACE FUNCTION public.recusa_no_commit() RETURNS trigger LANGUAGE plpgsql AS $$"
                        " BEGIN IF EXISTS (SELECT 1 FROM public.bloqueio) THEN"
                        " RAISE EXCEPTION 'Gravação bloqueada.'; END IF; RETURN NULL; END $$");
        // Being DEFERRABLE INITIALLY DEFERRED, the trigger runs only at COMMIT, after every
        // statement of the save has already succeeded.
        pcp::test::exec(observer, "CREATE CONSTRAINT TRIGGER recusa AFTER INSERT OR UPDATE ON public.item"
                                  " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.recusa_no_commit()");
    }
    void TearDown() override
    {
        items.reset();
        DbFixture::TearDown();
    }

    std::unique_ptr<Query> openItems(pcp::db::Database& database)
    {
        auto query = std::make_unique<Query>(&database, "Q_Item", nullptr);
        // The query is cached, so every change waits for save() to write it.
        query->setSql("select * from item order by id");
        query->setCachedUpdates(true);
        query->setUpdateObject(&update);
        query->open();
        return query;
    }

    // The save path of the screens: post, write, mark applied, commit.
    static void save(Query& query)
    {
        // The scope starts a transaction, or joins one that is already open, as a later test
        // shows.
        TransactionScope scope(*query.database());
        query.checkBrowseMode();
        query.applyUpdates();
        // commitUpdates runs before the COMMIT. These tests depend on the scope, when not
        // committed, putting the cache back as it was when the scope began, so a refused COMMIT
        // leaves the changes pending.
        query.commitUpdates();
        scope.commit();
    }

    static QString userMessage(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const DbError& e) {
            // An error meant for the user yields its message. Any other error yields its full text
            // under a prefix, so a wrong kind of error shows up clearly in the failing assertion.
            return e.isForUser() ? e.message() : QStringLiteral("not for the user: ") + e.fullText();
        }
        return QStringLiteral("no error");
    }

    std::unique_ptr<Query> items;
    UpdateSql update;
};

TEST_F(SaveSafetyTest, AFailedCommitLeavesANewRowNewWithItsValuesAndARetrySavesIt)
{
    pcp::test::exec(observer, "insert into bloqueio values ('fechamento')");
    items->append();
    items->setValue("ID", 50);
    items->setValue("NOME", "Costela");
    items->post();
    // The COMMIT is refused by the deferred trigger. The scope must end the transaction and leave
    // the row pending as an insert.
    EXPECT_THROW(save(*items), DbError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(items->updateStatus(), UpdateStatus::Inserted) << "still new: the next save inserts it";
    EXPECT_EQ(items->asString("NOME"), "Costela");
    EXPECT_TRUE(items->updatesPending());
    EXPECT_EQ(observe("select count(*) from item where id = 50"), "0");

    pcp::test::exec(observer, "delete from bloqueio");
    save(*items);
    EXPECT_EQ(observe("select nome from item where id = 50"), "Costela");
    EXPECT_EQ(items->updateStatus(), UpdateStatus::Unmodified);
}

TEST_F(SaveSafetyTest, AFailedCommitKeepsAChangedRowChangedAgainstTheRowAsLoaded)
{
    pcp::test::exec(observer, "insert into bloqueio values ('fechamento')");
    items->edit();
    items->setValue("NOME", "Picanha Maturada");
    EXPECT_THROW(save(*items), DbError);
    EXPECT_EQ(items->updateStatus(), UpdateStatus::Modified);
    // oldValue still holds the name as loaded, which is what the retry compares against.
    EXPECT_EQ(items->oldValue("NOME").toString(), "Picanha");
    pcp::test::exec(observer, "delete from bloqueio");
    save(*items);
    EXPECT_EQ(observe("select nome from item where id = 1"), "Picanha Maturada");
}

TEST_F(SaveSafetyTest, AJoinedScopeIsUndoneToItsSavepointAndTheCallersWorkGoesOn)
{
    db->startTransaction();
    db->exec("update item set nome = 'do chamador' where id = 3");
    items->edit();
    items->setValue("NOME", "Picanha Nobre");
    items->post();
    {
        TransactionScope scope(*db);
        // A transaction is already open, so the scope joins it and works under a savepoint
        // instead.
        EXPECT_FALSE(scope.ownsTransaction());
        items->applyUpdates();
        items->commitUpdates();
    }  // not committed
    EXPECT_TRUE(db->inTransaction());
    // Leaving the scope without commit rolls back to its savepoint and restores the cache. The
    // caller's update of row 3 survives and is committed.
    EXPECT_EQ(items->updateStatus(), UpdateStatus::Modified) << "the cache is back as before the scope";
    db->commit();
    EXPECT_EQ(observe("select nome from item where id = 1"), "Picanha");
    EXPECT_EQ(observe("select nome from item where id = 3"), "do chamador");
}

TEST_F(SaveSafetyTest, AChangeOfARowChangedMeanwhileIsAConflictThatKeepsBothSidesData)
{
    pcp::test::exec(observer, "update item set peso = 7, nome = 'Picanha do outro' where id = 1");
    items->edit();
    items->setValue("NOME", "Picanha minha");
    // Both sessions changed nome on row 1, so the save is a conflict. Neither the value typed here
    // nor the other session's row is overwritten.
    EXPECT_EQ(userMessage([&] { save(*items); }), messages::kRecordChanged);
    EXPECT_EQ(items->asString("NOME"), "Picanha minha") << "the values typed stay";
    EXPECT_TRUE(items->updatesPending());
    EXPECT_EQ(observe("select nome || '/' || peso from item where id = 1"), "Picanha do outro/7");
}

TEST_F(SaveSafetyTest, OnlyTheColumnsThisSessionChangedAreWritten)
{
    pcp::test::exec(observer, "update item set peso = 7 where id = 1");
    items->edit();
    items->setValue("NOME", "Picanha minha");
    save(*items);
    // The other session changed only peso, and this one only nome, so no conflict arises and both
    // changes stay.
    EXPECT_EQ(observe("select nome || '/' || peso from item where id = 1"), "Picanha minha/7")
        << "the other session's weight is not reverted";
}

TEST_F(SaveSafetyTest, ALoadedNullSurvivesACoalesceInTheModifyStatement)
{
    // Row 3 was loaded with a null weight.
    items->locate({"ID"}, {3});  // peso is null
    items->edit();
    items->setValue("PESO", 4);
    save(*items);
    EXPECT_EQ(observe("select peso from item where id = 3"), "4");
}

TEST_F(SaveSafetyTest, ADeleteOfARowChangedOrDeletedMeanwhileIsAConflict)
{
    pcp::test::exec(observer, "update item set nome = 'Alcatra do outro' where id = 2");
    items->locate({"ID"}, {2});
    items->deleteRecord();
    // The observer renamed row 2, so deleting it is a conflict. cancelUpdates clears the pending
    // delete before the second case.
    EXPECT_EQ(userMessage([&] { save(*items); }), messages::kRecordChanged);
    EXPECT_EQ(observe("select nome from item where id = 2"), "Alcatra do outro");
    items->cancelUpdates();

    pcp::test::exec(observer, "delete from item where id = 3");
    items->locate({"ID"}, {3});
    items->deleteRecord();
    // A row the other session already deleted is also reported as a conflict, not as a silent
    // success.
    EXPECT_EQ(userMessage([&] { save(*items); }), messages::kRecordChanged);
}

TEST_F(SaveSafetyTest, TwoSessionsSavingTheSameColumnEndInTheConflictForTheSecond)
{
    PGconn* otherConn = pcp::test::TestDatabase::shared().connect();
    {
        pcp::db::Database other;
        // The second Database uses its own connection, as another workstation would.
        other.adoptHandle(otherConn);
        auto theirs = openItems(other);
        items->edit();
        items->setValue("DATA", QDateTime(QDate(2027, 1, 10), QTime(0, 0)));
        theirs->edit();
        theirs->setValue("DATA", QDateTime(QDate(2027, 2, 20), QTime(0, 0)));
        save(*theirs);
        // Both sides edited DATA from the same loaded row. The first save wins, and the second
        // gets the conflict while keeping its own date.
        EXPECT_EQ(userMessage([&] { save(*items); }), messages::kRecordChanged);
        EXPECT_EQ(items->asDateTime("DATA").date(), QDate(2027, 1, 10));
        EXPECT_EQ(observe("select data::date from item where id = 1"), "2027-02-20");
    }
    PQfinish(otherConn);
}

TEST_F(SaveSafetyTest, ARowLockedByAnotherSessionEndsAfterTheLockTimeoutWithAMessage)
{
    db->setParams({"LOCK TIMEOUT=1"});
    // After the parameter changes, the handle is adopted again and the query reopened, so the save
    // runs with the short lock timeout.
    db->adoptHandle(hostConn);
    items = openItems(*db);
    pcp::test::exec(observer, "begin");
    // The observer keeps row 1 locked inside an open transaction until its rollback.
    pcp::test::exec(observer, "select 1 from item where id = 1 for update");
    items->edit();
    items->setValue("NOME", "Picanha Nobre");
    QDeadlineTimer deadline(10000);
    // The save must fail with the lock-timeout message well before the 10-second deadline. Once
    // the lock is released, the same values save normally.
    EXPECT_EQ(userMessage([&] { save(*items); }), messages::kLockTimeout);
    EXPECT_FALSE(deadline.hasExpired());
    EXPECT_EQ(items->asString("NOME"), "Picanha Nobre");
    pcp::test::exec(observer, "rollback");
    save(*items);
    EXPECT_EQ(observe("select nome from item where id = 1"), "Picanha Nobre");
}

TEST_F(SaveSafetyTest, ALostConnectionIsOneSentenceForTheUser)
{
    items->edit();
    items->setValue("NOME", "Picanha Nobre");
    // The host session's backend is killed from the observer, so the next statement on hostConn
    // finds the connection gone.
    pcp::test::scalar(observer, QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(hostConn)));
    // The DbError is copied out of the catch, so it can be checked after the lambda returns.
    const auto lost = [&] {
        try {
            save(*items);
        } catch (const DbError& e) {
            return e;
        }
        return DbError("no error");
    }();
    EXPECT_TRUE(lost.isForUser());
    EXPECT_EQ(lost.message(), messages::kConnectionLost);
    EXPECT_EQ(lost.sqlState(), "08006");
    EXPECT_EQ(items->asString("NOME"), "Picanha Nobre");
    // Later actions on the same dead connection give the same single message.
    EXPECT_EQ(userMessage([&] { db->exec("select 1"); }), messages::kConnectionLost) << "and so on every action";
}

TEST_F(SaveSafetyTest, ACommitLostWithTheConnectionIsAnUnknownOutcomeNotARetry)
{
    // The COMMIT's own deferred check ends the session.
    pcp::test::exec(observer,
                    "CREATE OR REPLACE FUNCTION public.recusa_no_commit() RETURNS trigger LANGUAGE plpgsql AS $$"
                    " BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(1); RETURN NULL; END $$");
    items->edit();
    items->setValue("NOME", "Picanha Nobre");
    try {
        save(*items);
        FAIL() << "the COMMIT cannot have succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "08007");
        EXPECT_EQ(e.message(), messages::kCommitOutcomeUnknown);
    }
    // The outcome is unknown, so the cache still holds the row as Modified rather than marking it
    // saved.
    EXPECT_EQ(items->updateStatus(), UpdateStatus::Modified) << "never counted as saved";
    EXPECT_EQ(items->asString("NOME"), "Picanha Nobre");
}

TEST_F(SaveSafetyTest, AFractionInAWholeNumberFieldIsRefusedBeforeThePost)
{
    items->edit();
    // ATIVO is a smallint, so 1.5 is refused at setValue with a message that names the field. Text
    // that is not a number gets a different message.
    EXPECT_EQ(userMessage([&] { items->setValue("ATIVO", 1.5); }),
              "'1.5' não é um número inteiro válido para o campo ATIVO.");
    EXPECT_EQ(userMessage([&] { items->setValue("ATIVO", "um"); }), "'um' não é um número válido.");
    // PESO is numeric, so 1.5 is accepted.
    items->setValue("PESO", 1.5);  // numeric with decimals
    items->setValue("ATIVO", 0);
    items->post();
    EXPECT_EQ(items->asFloat("ATIVO"), 0);
}

} // namespace
