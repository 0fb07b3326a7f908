/*
 * Checks that timestamps keep their wall-clock reading along the whole data path: decoding from
 * the server, binding as a parameter, showing and typing in a date edit, and posting back. Each
 * case stores a timestamp, expects a shown date, types a new date and expects that date saved at
 * midnight. The remaining tests pin down the time-zone premise and toWallClock on its own.
 */
#include "platform/db/db_fixture.h"

#include "platform/db/query.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/display_format.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Dates and times as the plant stores them must come back exactly, whatever the
// workstation's time zone. CTest runs these under an unset TZ and again under
// TZ=America/Sao_Paulo, whose daylight-saving time started at midnight.
struct WallCase {
    const char* name;
    const char* stored;    // timestamp text on the server
    const char* shown;     // what the date edit shows
    const char* typed;     // what the planner types over it
    const char* saved;     // timestamp text on the server afterwards
};

class WallClockTest : public DbFixture, public ::testing::WithParamInterface<WallCase> {};

TEST(WallClockZone, TheGapZoneReallyHasNoLocalMidnight)
{
    // In other zones this midnight exists, so the check is skipped there.
    if (qgetenv("TZ") != "America/Sao_Paulo")
        GTEST_SKIP() << "only meaningful under TZ=America/Sao_Paulo";
    EXPECT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid());
}

TEST_P(WallClockTest, DecodeShowEditAndSaveKeepTheWallClockReading)
{
    const WallCase& c = GetParam();
    // The case's timestamp is written to row 1 before the Query opens it.
    pcp::test::exec(observer, QStringLiteral("UPDATE item SET data = '%1' WHERE id = 1").arg(c.stored));
    pcp::db::Query items(db.get(), "Q_Item", nullptr);
    items.setSql("select * from item where id = 1");
    pcp::db::UpdateSql update;
    update.modifySql = "update item set data = :DATA where id = :OLD_ID";
    items.setUpdateObject(&update);
    items.open();

    const QDateTime decoded = items.asDateTime("DATA");
    ASSERT_TRUE(decoded.isValid());
    // The decoded value must print exactly as the stored text, such as 2018-11-04 00:00:00, even
    // where that local time does not exist.
    EXPECT_EQ(decoded.toString("yyyy-MM-dd HH:mm:ss"), QString(c.stored));

    pcp::db::Query echo(db.get());
    // Sends the decoded value back as a bound parameter, so the server must receive the same
    // reading it gave.
    echo.setSql("select :valor::timestamp::text as texto");
    echo.setParam("valor", decoded);
    echo.open();
    EXPECT_EQ(echo.value("texto").toString(), QString(c.stored));

    QWidget window;
    auto* data = new pcp::ui::DBDateEdit("Edit_Data", &window);
    data->bind(&items, "DATA");
    EXPECT_EQ(data->text(), QString(c.shown));
    // The first ten characters of formatValue are the date part, which must agree with the edit.
    EXPECT_EQ(pcp::ui::formatValue(items.value("DATA")).left(10), QString(c.shown));

    // Replaces the whole text with the typed date, then writes the edit into the record and posts
    // it.
    data->selectAll();
    QKeyEvent typing(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c.typed));
    QCoreApplication::sendEvent(data, &typing);
    data->updateRecord();
    items.post();

    // Typing a date drops the stored time of day: inside_the_gap stores 00:30 and saves 2018-11-05
    // 00:00:00.
    EXPECT_EQ(observe("select data::text from item where id = 1"), QString(c.saved));
    EXPECT_EQ(data->text(), QString(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    DaylightSaving, WallClockTest,
    ::testing::Values(
        WallCase{"gap_start_midnight_2018", "2018-11-04 00:00:00", "04/11/2018", "15/10/2017",
                 "2017-10-15 00:00:00"},
        WallCase{"inside_the_gap", "2018-11-04 00:30:00", "04/11/2018", "05/11/2018",
                 "2018-11-05 00:00:00"},
        WallCase{"repeated_hour_at_the_end", "2019-02-16 23:30:00", "16/02/2019", "16/10/2016",
                 "2016-10-16 00:00:00"},
        WallCase{"ordinary_day", "2026-12-01 08:30:00", "01/12/2026", "04/11/2018",
                 "2018-11-04 00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WallClockValues, AnyDateOrLocalDateTimeKeepsItsWallReading)
{
    const QDateTime expected(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(pcp::db::toWallClock(QDate(2018, 11, 4)), expected);
    EXPECT_EQ(pcp::db::toWallClock(QDateTime(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC)), expected);
    // A local midnight one day later must come out exactly one day after the expected UTC value,
    // whatever the offset of the local zone.
    EXPECT_EQ(pcp::db::toWallClock(QDateTime(QDate(2018, 11, 5), QTime(0, 0))),
              expected.addDays(1));
    // A null QVariant has no reading and gives an invalid QDateTime.
    EXPECT_FALSE(pcp::db::toWallClock(QVariant()).isValid());
}

} // namespace
