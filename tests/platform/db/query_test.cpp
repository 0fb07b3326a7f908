/*
 * These tests exercise pcp::db::Query on the fixture's item table. They cover typed fields, cursor
 * navigation, locate and bookmarks, parameters and editing of marker lines in the SQL, the order
 * in which events fire, and handlers owned by QObjects that can be detached or destroyed. Edits
 * are either held in a cache or written at once through an UpdateSql. Cached changes follow a
 * fixed order: post into the cache, applyUpdates inside a database transaction, commit, then
 * commitUpdates. The tests also check the rules that refuse input, master-detail reopening, and
 * how text typed by a user is coerced.
 */
#include "db_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/wall_clock.h"

using pcp::db::DatasetState;
using pcp::db::DbError;
using pcp::db::Query;
using pcp::db::UpdateSql;
using pcp::db::UpdateStatus;

namespace {

class QueryTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The query wraps the table in a derived table tmp. The SQL keeps the comment lines as
        // anchors where clauses can be spliced in by line.
        items = std::make_unique<Query>(db.get(), "Q_Item", nullptr);
        items->setSql("SELECT tmp.*\nFROM (select * from item) tmp\n/* Clausula WHERE */\n"
                      "/* Clausula ORDER BY */\nORDER BY id");
        update.name = "UPD_Item";
        update.insertSql = "insert into item (id, nome, peso, data, ativo) values (:ID, :NOME, :PESO, :DATA, :ATIVO)";
        // OLD_ID is the key as loaded, so the row can still be found after the ID field itself has
        // been changed.
        update.modifySql = "update item set id = :ID, nome = :NOME, peso = :PESO, data = :DATA, ativo = :ATIVO"
                           " where id = :OLD_ID";
        update.deleteSql = "delete from item where id = :OLD_ID";
    }
    void TearDown() override
    {
        items.reset();
        DbFixture::TearDown();
    }

    QStringList names()
    {
        QStringList result;
        for (items->first(); !items->eof(); items->next())
            result << items->asString("NOME");
        return result;
    }

    std::unique_ptr<Query> items;
    UpdateSql update;
};

TEST_F(QueryTest, OpensWithTypedFieldsFoundWithoutRegardToCase)
{
    items->open();
    ASSERT_EQ(items->recordCount(), 3);
    // The integer id column is expected to come back as a double, so integer comparisons in the
    // tests go through asInteger.
    EXPECT_EQ(items->value("Id").typeId(), QMetaType::Double);
    EXPECT_EQ(items->asFloat("PESO"), 1.5);
    EXPECT_EQ(items->asDateTime("data"), pcp::db::wallClock(QDate(2026, 12, 1), QTime(8, 30)));
    EXPECT_EQ(items->value("nome").typeId(), QMetaType::QString);
    items->next();
    EXPECT_TRUE(items->isNull("DATA"));
    // On the second row DATA is null, yet the value still reports QDateTime, the type of its
    // field.
    EXPECT_EQ(items->value("DATA").typeId(), QMetaType::QDateTime) << "a null keeps its field's type";
    EXPECT_THROW(items->value("NAO_EXISTE"), DbError);
}

TEST_F(QueryTest, NavigationFollowsTheClassicEofAndBofRules)
{
    items->open();
    EXPECT_TRUE(items->bof());
    EXPECT_EQ(names(), QStringList({"Picanha", "Alcatra", "Cupim"}));
    EXPECT_TRUE(items->eof());
    // There are three rows, so recNo counts from zero and the last row is 2. Calling next past the
    // end sets eof without moving.
    EXPECT_EQ(items->recNo(), 2) << "next past the end stays on the last row";
    items->prior();
    EXPECT_FALSE(items->eof());
    EXPECT_EQ(items->asString("NOME"), "Alcatra");

    Query empty(db.get());
    empty.setSql("select * from item where id < 0");
    empty.open();
    // On an empty result eof and bof are both true. Reading a field gives null instead of an
    // error.
    EXPECT_TRUE(empty.eof() && empty.bof() && empty.isEmpty());
    EXPECT_TRUE(empty.isNull("NOME"));
}

TEST_F(QueryTest, LocateAndBookmarks)
{
    items->open();
    // With partialKey and caseInsensitive, "alc" matches the start of "Alcatra".
    EXPECT_TRUE(items->locate({"NOME"}, {"alc"}, {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(items->asInteger("ID"), 2);
    const auto mark = items->bookmark();
    // Locate compares values loosely. The string "1" matches the ATIVO value of row 3, so that row
    // is found by both fields.
    EXPECT_TRUE(items->locate({"ID", "ATIVO"}, {3, "1"}));
    EXPECT_FALSE(items->locate({"NOME"}, {"alc"}));
    EXPECT_EQ(items->asInteger("ID"), 3) << "a failed locate does not move";
    EXPECT_TRUE(items->gotoBookmark(mark));
    EXPECT_EQ(items->asInteger("ID"), 2);
}

TEST_F(QueryTest, ParametersAndMarkerLines)
{
    // The lines of the SQL are 0 SELECT, 1 FROM, 2 WHERE marker, 3 ORDER BY marker and 4 ORDER BY.
    // The marker sits at 2, so the clause is inserted at 3, between the two markers.
    items->sqlInsert(items->sqlIndexOf("/* Clausula WHERE */") + 1, "WHERE tmp.peso > :minimo");
    items->setParam("MINIMO", 2);
    items->open();
    // Of the weights 1.5, 2.25 and null, only Alcatra's 2.25 passes peso > 2.
    EXPECT_EQ(names(), QStringList({"Alcatra"}));
    items->sqlRemoveAt(items->sqlIndexOf("/* Clausula WHERE */") + 1);
    EXPECT_FALSE(items->isActive()) << "changing the text closes the dataset";
    // Once the WHERE line is gone, :minimo no longer exists, so setting it is refused.
    EXPECT_THROW(items->setParam("MINIMO", 1), DbError) << "no such parameter any more";
    items->open();
    EXPECT_EQ(items->recordCount(), 3);
}

TEST_F(QueryTest, EventsRunInTheClassicOrder)
{
    QStringList log;
    auto record = [&](const char* name) { return [&log, name](Query&) { log << name; }; };
    // Caching is switched on so the query allows edit and post without an update object.
    items->setCachedUpdates(true);
    items->beforeOpen.attach(items.get(), record("beforeOpen"));
    items->afterOpen.attach(items.get(), record("afterOpen"));
    items->beforeInsert.attach(items.get(), record("beforeInsert"));
    items->onNewRecord.attach(items.get(), [&](Query& q) {
        log << "onNewRecord";
        q.setValue("ATIVO", 1);
    });
    items->afterInsert.attach(items.get(), record("afterInsert"));
    items->beforePost.attach(items.get(), record("beforePost"));
    items->afterPost.attach(items.get(), record("afterPost"));
    items->beforeScroll.attach(items.get(), record("beforeScroll"));
    items->afterScroll.attach(items.get(), record("afterScroll"));
    items->beforeCancel.attach(items.get(), record("beforeCancel"));
    items->afterCancel.attach(items.get(), record("afterCancel"));
    items->open();
    items->append();
    items->setValue("ID", 4);
    items->setValue("NOME", "Costela");
    items->post();
    items->edit();
    items->cancel();
    // append fires beforeScroll before onNewRecord, and afterScroll after afterInsert. edit and
    // cancel fire no scroll events, and edit logs nothing here because no beforeEdit handler is
    // attached.
    EXPECT_EQ(log, QStringList({"beforeOpen", "afterOpen", "afterScroll", "beforeInsert", "beforeScroll",
                                "onNewRecord", "afterInsert", "afterScroll", "beforePost", "afterPost",
                                "beforeCancel", "afterCancel"}));
    // The value that onNewRecord set on ATIVO survives into the posted row.
    EXPECT_EQ(items->asFloat("ATIVO"), 1);
}

TEST_F(QueryTest, ARefusedPostKeepsTheRowInEdit)
{
    items->setCachedUpdates(true);
    items->beforePost.attach(items.get(), [](Query& q) {
        if (q.isNull("PESO"))
            throw std::runtime_error("Informe o peso.");
    });
    items->open();
    items->edit();
    items->setValue("PESO", QVariant());
    // An exception thrown from beforePost cancels the post, and the row stays in Edit with what
    // was typed.
    EXPECT_THROW(items->post(), std::runtime_error);
    EXPECT_EQ(items->state(), DatasetState::Edit);
    items->setValue("PESO", 3);
    items->post();
    EXPECT_EQ(items->state(), DatasetState::Browse);
    EXPECT_EQ(items->asFloat("PESO"), 3);
}

TEST_F(QueryTest, EventsTakeHandlersOfSeveralOwnersThatLeaveInAnyOrder)
{
    QStringList log;
    auto record = [&](const char* name) { return [&log, name](Query&) { log << name; }; };
    auto rules = std::make_unique<QObject>();
    auto screen = std::make_unique<QObject>();
    items->setCachedUpdates(true);
    items->beforePost.attach(rules.get(), record("rules"));
    items->beforePost.attach(screen.get(), record("screen"));
    items->afterPost.attach(screen.get(), [&](Query&) {
        log << "screen leaves";
        // This detaches the rules handlers halfway through afterPost. "rules after" is attached
        // later in the same event, so it is skipped during this very dispatch.
        items->detachHandlers(rules.get());
    });
    items->afterPost.attach(rules.get(), record("rules after"));
    items->open();
    items->edit();
    items->setValue("PESO", 2);
    items->post();
    EXPECT_EQ(log, QStringList({"rules", "screen", "screen leaves"}))
        << "handlers run in attach order; one detached meanwhile is skipped";

    log.clear();
    items->beforePost.attach(rules.get(), record("rules again"));
    // Destroying the owner QObject removes its handlers with no explicit detach.
    screen.reset();
    items->edit();
    items->setValue("PESO", 3);
    items->post();
    EXPECT_EQ(log, QStringList({"rules again"})) << "a destroyed owner's handlers never run";

    items.reset();
    // Here the Query is destroyed before the owner, and the owner then goes without touching the
    // dead dataset.
    rules.reset();  // the dataset went first: nothing dangles
}

TEST_F(QueryTest, AThrowingHandlerStopsTheOthersAndThePost)
{
    QObject first, second;
    bool secondRan = false;
    items->setCachedUpdates(true);
    items->beforePost.attach(&first, [](Query&) { throw std::runtime_error("Recusado."); });
    items->beforePost.attach(&second, [&](Query&) { secondRan = true; });
    items->open();
    items->edit();
    items->setValue("PESO", 5);
    // The first handler throws, so the second never runs in that pass.
    EXPECT_THROW(items->post(), std::runtime_error);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(items->state(), DatasetState::Edit);
    // After the throwing owner is detached, the same post succeeds and the remaining handler runs.
    items->detachHandlers(&first);
    items->post();
    EXPECT_TRUE(secondRan);
    items->detachHandlers(&second);
}

TEST_F(QueryTest, SettingAFieldOutsideEditIsRefused)
{
    items->setCachedUpdates(true);
    items->open();
    // The dataset is in Browse, so setValue needs a prior edit or append.
    EXPECT_THROW(items->setValue("NOME", "x"), DbError);
    Query readOnly(db.get());
    readOnly.setSql("select * from item");
    readOnly.open();
    EXPECT_THROW(readOnly.edit(), DbError) << "no cache and no update object";
}

TEST_F(QueryTest, CachedInsertModifyAndDeleteAreWrittenThroughTheUpdateObject)
{
    items->setCachedUpdates(true);
    items->setUpdateObject(&update);
    items->open();
    items->edit();
    // The key itself changes here, from 1 to 100. The modify statement finds the row through
    // OLD_ID, which still holds 1.
    items->setValue("ID", 100);  // the key itself changes: OLD_ID finds the row
    items->setValue("NOME", "Picanha Nobre");
    items->post();
    items->locate({"ID"}, {2});
    items->deleteRecord();
    items->append();
    items->setValue("ID", 7);
    items->setValue("NOME", "Acém");
    items->setValue("DATA", QDate(2026, 12, 24));
    items->post();
    // In a cached query, post only changes the cache, so the database still holds the seed rows.
    EXPECT_EQ(observe("select string_agg(id || nome, ',' order by id) from item"), "1Picanha,2Alcatra,3Cupim")
        << "nothing reaches the database before applying";
    EXPECT_TRUE(items->updatesPending());

    db->startTransaction();
    // applyUpdates writes through the current transaction. commitUpdates runs only after the
    // database commit, so the cache is not marked applied when the commit fails.
    items->applyUpdates();
    db->commit();
    items->commitUpdates();
    EXPECT_FALSE(items->updatesPending());
    EXPECT_EQ(observe("select string_agg(id || nome, ',' order by id) from item"),
              "3Cupim,7Acém,100Picanha Nobre");
    EXPECT_EQ(observe("select data from item where id = 7"), "2026-12-24 00:00:00");
}

TEST_F(QueryTest, RollbackLeavesTheCacheIntactForARetry)
{
    items->setCachedUpdates(true);
    items->setUpdateObject(&update);
    items->open();
    items->edit();
    items->setValue("NOME", "Picanha Maturada");
    items->post();
    items->append();
    items->setValue("ID", 2);  // collides with an existing key
    items->setValue("NOME", "Duplicada");
    items->post();

    db->startTransaction();
    // The insert of key 2 fails. The rollback also undoes the modify of row 1 that had already
    // been written, yet both changes stay pending in the cache.
    EXPECT_THROW(items->applyUpdates(), DbError);
    db->rollback();
    EXPECT_EQ(observe("select nome from item where id = 1"), "Picanha");
    EXPECT_TRUE(items->updatesPending());

    items->edit();
    // The failed insert is fixed in the cache, and the retry applies both the modify and the
    // insert.
    items->setValue("ID", 8);
    items->post();
    db->startTransaction();
    items->applyUpdates();
    db->commit();
    items->commitUpdates();
    EXPECT_EQ(observe("select string_agg(id || nome, ',' order by id) from item"),
              "1Picanha Maturada,2Alcatra,3Cupim,8Duplicada");
}

TEST_F(QueryTest, CancelUpdatesRestoresTheRowsAsLoaded)
{
    items->setCachedUpdates(true);
    items->open();
    items->edit();
    items->setValue("NOME", "mudado");
    items->post();
    items->locate({"ID"}, {2});
    items->deleteRecord();
    items->append();
    items->setValue("ID", 9);
    items->setValue("NOME", "novo");
    items->post();
    // cancelUpdates drops the edit, the delete and the insert, and brings back the rows as loaded.
    items->cancelUpdates();
    EXPECT_EQ(names(), QStringList({"Picanha", "Alcatra", "Cupim"}));
    EXPECT_FALSE(items->updatesPending());
}

TEST_F(QueryTest, DeletingAnUnappliedInsertForgetsIt)
{
    items->setCachedUpdates(true);
    items->setUpdateObject(&update);
    items->open();
    items->append();
    items->setValue("ID", 11);
    items->setValue("NOME", "temporário");
    items->post();
    // This insert was never applied, so deleting it leaves nothing to write.
    items->deleteRecord();
    EXPECT_FALSE(items->updatesPending());
}

TEST_F(QueryTest, WithoutCacheAPostIsWrittenAtOnce)
{
    items->setUpdateObject(&update);
    items->open();
    items->edit();
    items->setValue("PESO", 1.75);
    items->post();
    EXPECT_EQ(observe("select peso from item where id = 1"), "1.75");
    // With no cache, post writes straight through the update object, and the row goes back to
    // Unmodified.
    EXPECT_EQ(items->updateStatus(), UpdateStatus::Unmodified);

    pcp::test::exec(observer, "delete from item where id = 2");
    items->next();
    items->edit();
    items->setValue("NOME", "sumiu");
    // Row 2 was deleted by the observer, so the modify by OLD_ID finds no row. This counts as an
    // error, and the row stays in Edit.
    EXPECT_THROW(items->post(), DbError) << "the row is gone: a lost update is an error";
    EXPECT_EQ(items->state(), DatasetState::Edit);
    items->cancel();
}

TEST_F(QueryTest, UpdateParametersWithoutAFieldComeFromExtraOrFail)
{
    // :SUFIXO matches no field. It has to come from the update object's extra values, so the first
    // post fails.
    update.modifySql = "update item set nome = :NOME || :SUFIXO where id = :OLD_ID";
    items->setUpdateObject(&update);
    items->open();
    items->edit();
    items->setValue("NOME", "Maminha");
    EXPECT_THROW(items->post(), DbError);
    update.extra.set("SUFIXO", " Premium");
    items->post();
    // "Maminha" joined with " Premium" gives the stored name.
    EXPECT_EQ(observe("select nome from item where id = 1"), "Maminha Premium");
}

TEST_F(QueryTest, RowChangedComparesWithTheRowAsLoaded)
{
    items->setCachedUpdates(true);
    items->open();
    items->edit();
    items->setValue("NOME", "Outro");
    EXPECT_TRUE(items->rowChanged());
    items->setValue("NOME", "Picanha");
    EXPECT_FALSE(items->rowChanged()) << "changed and changed back";
    items->setValue("PESO", "1.5");
    // The text "1.5" is coerced to the number 1.5 and matches the loaded value, so rowChanged
    // stays false. modified() still records that setValue was called.
    EXPECT_FALSE(items->rowChanged()) << "same number typed as text";
    EXPECT_TRUE(items->modified());
}

TEST_F(QueryTest, CheckBrowseModePostsOnlyWhatChanged)
{
    items->setCachedUpdates(true);
    items->open();
    items->edit();
    // Moving away from an edit with no changes cancels it rather than posting it.
    items->next();  // nothing changed: the edit is cancelled
    EXPECT_FALSE(items->updatesPending());
    items->edit();
    items->setValue("NOME", "Alcatra Completa");
    items->first();  // changed: posted
    EXPECT_TRUE(items->updatesPending());
    items->locate({"ID"}, {2});
    EXPECT_EQ(items->asString("NOME"), "Alcatra Completa");
}

TEST_F(QueryTest, EditOnAnEmptyDatasetAppends)
{
    Query empty(db.get());
    empty.setSql("select * from item where id < 0");
    empty.setCachedUpdates(true);
    empty.open();
    empty.edit();
    // edit() on an empty dataset starts an insert.
    EXPECT_EQ(empty.state(), DatasetState::Insert);
    empty.cancel();
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(QueryTest, DetailReopensWhenTheMasterMoves)
{
    pcp::test::exec(observer, "create table public.item_lote (item_id integer, lote text)");
    pcp::test::exec(observer, "insert into public.item_lote values (1, 'L1'), (1, 'L2'), (2, 'L3')");
    Query lots(db.get(), "Q_Lote", nullptr);
    // :ID is filled from the master's current ID field each time the master moves.
    lots.setSql("select lote from item_lote where item_id = :ID order by lote");
    lots.setMaster(items.get());
    items->open();
    // Master row 1 has lots L1 and L2. Row 2 has only L3, and row 3 has none.
    EXPECT_EQ(lots.recordCount(), 2);
    items->next();
    EXPECT_EQ(lots.recordCount(), 1);
    EXPECT_EQ(lots.asString("LOTE"), "L3");
    items->next();
    EXPECT_TRUE(lots.isEmpty());
    // When the master closes, the detail closes with it.
    items->close();
    EXPECT_FALSE(lots.isActive());
}

TEST_F(QueryTest, ClosingTheDatabaseClosesItsDatasets)
{
    items->open();
    db->closeDatasets();
    EXPECT_FALSE(items->isActive());
}

TEST_F(QueryTest, ExecSqlReportsRowsAffected)
{
    Query statement(db.get());
    statement.setSql("update item set ativo = :ativo where ativo = 1");
    statement.setParam("ativo", 0);
    // The rows with ativo = 1 are ids 1 and 3, so two rows are affected.
    EXPECT_EQ(statement.execSql(), 2);
}

TEST_F(QueryTest, TextNumbersAndDatesTypedByAUserAreCoercedOrRefused)
{
    items->setCachedUpdates(true);
    items->open();
    items->edit();
    // The text is read as day/month/year, and a date without a time becomes midnight.
    items->setValue("DATA", "25/12/2026");
    EXPECT_EQ(items->asDateTime("DATA"), pcp::db::wallClock(QDate(2026, 12, 25), QTime(0, 0)));
    EXPECT_THROW(items->setValue("PESO", "abc"), DbError);
    // 31 February does not exist, so the text is refused instead of rolling over into March.
    EXPECT_THROW(items->setValue("DATA", "31/02/2026"), DbError);
    // Empty text typed by a user becomes null, as it does for statement parameters.
    items->setValue("NOME", "");
    EXPECT_TRUE(items->isNull("NOME"));
}

} // namespace
