/*
 * These tests exercise pcp::db::Database against a live PostgreSQL test database. Each one drives
 * the session that adopts the fixture's host connection, then checks what is really stored through
 * the separate observer connection. Together they cover autocommit outside a transaction, explicit
 * transactions, statements that fail and undo only themselves, blocks that commit on their own,
 * the state and message carried by DbError, how typed and empty parameters are bound, connections
 * the Database opens itself, and case-insensitive lookup of the parameter list.
 */
#include "db_fixture.h"

#include "platform/db/db_error.h"

#include <QDateTime>

using pcp::db::Database;
using pcp::db::DbError;
using pcp::db::Params;

TEST_F(DbFixture, AdoptedHandleIsNeverClosedByTheDatabase)
{
    // Closing and then destroying a Database that adopted a handle must leave that handle open and
    // usable, so the fixture can still PQfinish it later.
    db->close();
    db.reset();
    EXPECT_EQ(PQstatus(hostConn), CONNECTION_OK);
    EXPECT_EQ(pcp::test::scalar(hostConn, "select 41 + 1"), "42");
}

TEST_F(DbFixture, StatementsOutsideATransactionCommitAtOnce)
{
    // No transaction has been started, so the insert must be visible to the observer's separate
    // session right away.
    db->exec("insert into item (id, nome) values (:id, :nome)", {{"id", 10}, {"nome", "Fraldinha"}});
    EXPECT_EQ(observe("select nome from item where id = 10"), "Fraldinha");
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DbFixture, RollbackUndoesTheTransaction)
{
    db->startTransaction();
    EXPECT_TRUE(db->inTransaction());
    db->exec("delete from item where id = 1");
    db->rollback();
    EXPECT_FALSE(db->inTransaction());
    // The fixture seeds three rows, so a count of 3 shows that the delete of id 1 was undone.
    EXPECT_EQ(observe("select count(*) from item"), "3");
}

TEST_F(DbFixture, StartingASecondTransactionIsRefused)
{
    db->startTransaction();
    EXPECT_THROW(db->startTransaction(), DbError);
    db->rollback();
}

TEST_F(DbFixture, AFailedStatementInsideATransactionUndoesOnlyItself)
{
    db->startTransaction();
    db->exec("update item set nome = 'Picanha Especial' where id = 1");
    // Id 1 already exists, so this insert fails. The transaction must stay open, and the update of
    // id 1 before the failure must survive.
    EXPECT_THROW(db->exec("insert into item (id, nome) values (1, 'duplicado')"), DbError);
    EXPECT_TRUE(db->inTransaction());
    db->exec("update item set peso = 9 where id = 2");
    db->commit();
    EXPECT_EQ(observe("select nome from item where id = 1"), "Picanha Especial");
    EXPECT_EQ(observe("select peso from item where id = 2"), "9");
}

TEST_F(DbFixture, BlockWithItsOwnCommitMakesPendingWorkPermanentAndTheTransactionGoesOn)
{
    db->startTransaction();
    db->exec("update item set nome = 'antes do bloco' where id = 1");
    // execWithCommit makes both the pending update of id 1 and its own insert permanent. The
    // observer can see the update at once, while the transaction stays open for the later work.
    db->execWithCommit("insert into item (id, nome) values (20, 'log')");
    EXPECT_TRUE(db->inTransaction());
    EXPECT_EQ(observe("select nome from item where id = 1"), "antes do bloco");
    db->exec("update item set nome = 'depois do bloco' where id = 2");
    // Only the update of id 2, made after the block, is undone. That is why 'Alcatra' comes back
    // while row 20 stays.
    db->rollback();
    EXPECT_EQ(observe("select count(*) from item where id = 20"), "1");
    EXPECT_EQ(observe("select nome from item where id = 2"), "Alcatra");
}

TEST_F(DbFixture, BlockWithItsOwnCommitOutsideATransactionStaysOutside)
{
    db->execWithCommit("insert into item (id, nome) values (21, 'log')");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(observe("select count(*) from item where id = 21"), "1");
}

TEST_F(DbFixture, ServerErrorsCarryStateAndMessage)
{
    try {
        db->exec("insert into item (id, nome) values (1, 'x')");
        FAIL() << "expected a unique violation";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.message().contains("item_pkey")) << e.message().toStdString();
        EXPECT_EQ(e.constraint(), "item_pkey");
        // what() is expected to start with the state followed by ": ", so the text of a logged
        // exception begins with the state.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("23505: ")) << e.what();
    }
    try {
        // The table's CHECK allows ativo only 0 or 1, so 7 is refused with its own state.
        db->exec("insert into item (id, nome, ativo) values (5, 'x', 7)");
        FAIL() << "expected a check violation";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "23514");
    }
}

TEST_F(DbFixture, TypedParametersReachTheServerAsTheirKind)
{
    // Every value is bound as its own type. The id 30.0 is a double going into an integer column,
    // true lands in the smallint as 1, and the QDateTime arrives as 2026-12-16 14:05:09.
    db->exec("insert into item values (:id, :nome, :peso, :data, :ativo)",
             {{"id", 30.0}, {"nome", "Maminha"}, {"peso", 0.1},
              {"data", QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))}, {"ativo", true}});
    EXPECT_EQ(observe("select peso || '|' || data || '|' || ativo from item where id = 30"),
              "0.1|2026-12-16 14:05:09|1");
    // A null QVariant writes NULL. A QDate with no time lands in the timestamp column as midnight,
    // as in 2027-01-02 00:00:00.
    db->exec("update item set peso = :p, data = :d where id = 30", {{"p", QVariant()}, {"d", QDate(2027, 1, 2)}});
    EXPECT_EQ(observe("select coalesce(peso::text, 'nulo') || '|' || data from item where id = 30"),
              "nulo|2027-01-02 00:00:00");
}

TEST_F(DbFixture, EmptyTextIsWrittenAsNull)
{
    // The empty string is sent as NULL, so the NOT NULL on nome rejects the insert.
    EXPECT_THROW(db->exec("insert into item (id, nome) values (31, :nome)", {{"nome", ""}}), DbError);
    // A null QString is also NULL, so coalesce picks its fallback.
    db->exec("update item set nome = coalesce(:nome, 'era nulo') where id = 1", {{"nome", QString()}});
    EXPECT_EQ(observe("select nome from item where id = 1"), "era nulo");
}

TEST_F(DbFixture, AParameterWithoutValueIsAnError)
{
    // :id has no bound value, so the statement is refused instead of being sent.
    EXPECT_THROW(db->exec("select * from item where id = :id"), DbError);
}

TEST_F(DbFixture, SelfMadeConnectionRunsItsSetUp)
{
    Database own;
    // The SERVER NAME value carries the test database's conninfo string.
    own.setParams({"SERVER NAME=" + pcp::test::TestDatabase::shared().conninfo(), "DEFAULT COMPANY=2"});
    int setUps = 0;
    own.afterConnect = [&](Database& d) {
        ++setUps;
        d.exec("select set_config('pcp.teste', 'sim', false)");
    };
    // No explicit open() is called. The exec connects this Database itself and runs afterConnect
    // exactly once before the statement, which is why the session setting is already visible.
    const auto result = own.exec("select current_setting('pcp.teste')");
    EXPECT_EQ(setUps, 1);
    EXPECT_FALSE(own.isAdopted());
    EXPECT_EQ(result.value(0, 0).toString(), "sim");
}

TEST_F(DbFixture, SelfMadeConnectionToAMissingDatabaseFailsClearly)
{
    Database own;
    own.setParams({"SERVER NAME=dbname=nao_existe_pcp"});
    try {
        own.open();
        FAIL() << "expected a connection error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "08001");
        EXPECT_TRUE(e.message().contains("nao_existe_pcp")) << e.message().toStdString();
    }
    // A failed open must leave the Database disconnected rather than half open.
    EXPECT_FALSE(own.isConnected());
}

TEST_F(DbFixture, ParameterListIsReadByNameWithoutRegardToCase)
{
    // "EMPTY=" has a name but no value. It must read back the same as a name that is not in the
    // list at all.
    db->setParams({"SERVER NAME=planta", "language=3", "EMPTY="});
    EXPECT_EQ(db->param("LANGUAGE"), "3");
    EXPECT_EQ(db->param("server name"), "planta");
    EXPECT_EQ(db->param("EMPTY"), "");
    EXPECT_EQ(db->param("MISSING"), "");
}
