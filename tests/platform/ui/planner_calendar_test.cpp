/*
 * Tests PlannerCalendar and DatasetPlannerSource. The planner places PlannerItems by day column,
 * resource lane and time-of-day row, and supports an overview mode, dragging and selection. The
 * source fills the planner from a Query's rows and keeps its highlight on the dataset's current
 * row. The fixture shows a 1200×700 planner set to twelve weeks from kWednesday. Geometry is
 * checked against laneWidth and rowHeight rather than pixel constants, and mouse input goes to the
 * viewport as synthetic events. The dataset tests create their own tables on the shared test
 * database and hand the connection to a Database through adoptHandle.
 */
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/planner/dataset_planner_source.h"
#include "platform/ui/planner/planner_calendar.h"
#include "support/test_database.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using pcp::ui::PlannerCalendar;
using pcp::ui::PlannerItem;

namespace {

// Not a Monday, so the rounding setRange does is visible.
const QDate kWednesday(2026, 12, 16);

// Builds an item with text "OP: <key>", in lane 0 unless a resource is given.
PlannerItem item(int key, const QDateTime& start, int resource = 0)
{
    PlannerItem i;
    i.key = key;
    i.start = start;
    i.resource = resource;
    i.text = QStringLiteral("OP: %1").arg(key);
    return i;
}

// The button that changed is always LeftButton, while `buttons` is the state after the event, so a
// release passes NoButton.
void mouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        planner.resize(1200, 700);
        planner.setRange(kWednesday, 12);
        planner.show();
    }
    PlannerCalendar planner;
};

TEST_F(PlannerTest, RangeStartsOnAMondayAndSpansTwelveWeeks)
{
    // setRange moves kWednesday back two days to that week's Monday. Twelve weeks are 12 × 7 = 84
    // days.
    EXPECT_EQ(planner.firstDay(), QDate(2026, 12, 14));
    EXPECT_EQ(planner.dayCount(), 84);
}

TEST_F(PlannerTest, ItemsSitInTheCellOfTheirTimeAndLane)
{
    const QDate day(2026, 12, 17);
    // Items 1 to 3 share a day, with item 3 in lane 1. Item 4 falls on the next day. Using lane 1
    // makes every day two lanes wide.
    planner.setItems({item(1, pcp::db::wallClock(day, QTime(0, 0))), item(2, pcp::db::wallClock(day, QTime(10, 0))),
                      item(3, pcp::db::wallClock(day, QTime(0, 0)), 1), item(4, pcp::db::wallClock(day.addDays(1), QTime(0, 0)))});
    const QRect first = planner.itemRect(1), second = planner.itemRect(2), lane = planner.itemRect(3);
    EXPECT_FALSE(first.intersects(second));
    EXPECT_EQ(first.x(), second.x()) << "same day, same lane";
    EXPECT_GT(second.y(), first.y()) << "10:00 sits below 00:00";
    EXPECT_EQ(lane.y(), first.y());
    EXPECT_EQ(lane.x() - first.x(), planner.laneWidth()) << "resource 1 is the next lane";
    EXPECT_EQ(planner.itemRect(4).x() - first.x(), 2 * planner.laneWidth()) << "a day is as wide as its lanes";
}

TEST_F(PlannerTest, ItemsOfOneCellShareIt)
{
    const QDateTime at(QDate(2026, 12, 15), QTime(8, 0));
    // Two starts half an hour apart fall in one cell, so they stack in the same column without
    // overlapping.
    planner.setItems({item(1, at), item(2, at.addSecs(1800))});
    EXPECT_FALSE(planner.itemRect(1).intersects(planner.itemRect(2)));
    EXPECT_EQ(planner.itemRect(1).x(), planner.itemRect(2).x());
}

TEST_F(PlannerTest, ItemsOutsideTheRangeAreNotPlaced)
{
    // A day before firstDay and an invalid QDateTime both get a null rect.
    planner.setItems({item(1, pcp::db::wallClock(QDate(2026, 12, 13), QTime(0, 0))), item(2, QDateTime())});
    EXPECT_TRUE(planner.itemRect(1).isNull());
    EXPECT_TRUE(planner.itemRect(2).isNull());
}

TEST_F(PlannerTest, FirstVisibleColumnIsTheLeftmostDay)
{
    planner.setFirstVisibleColumn(10);
    EXPECT_EQ(planner.firstVisibleColumn(), 10);
    const QRect rect = planner.viewport()->rect();
    // A point near the viewport's left edge. On failure, the viewport width is printed with the
    // message.
    const QDateTime leftmost = planner.cellStartAt(QPoint(60, 50));
    EXPECT_EQ(leftmost.date(), planner.firstDay().addDays(10)) << rect.width();
}

TEST_F(PlannerTest, ItemsThatWidenTheDaysKeepTheLeftmostDay)
{
    // Three lanes on day 31 widen every day. Both the widening and the later narrowing must keep
    // day 30 as the leftmost column.
    planner.setFirstVisibleColumn(30);
    const QDateTime at(planner.firstDay().addDays(31), QTime(8, 0));
    planner.setItems({item(1, at, 0), item(2, at, 1), item(3, at, 2)});
    EXPECT_EQ(planner.firstVisibleColumn(), 30);
    planner.setItems({});
    EXPECT_EQ(planner.firstVisibleColumn(), 30);
}

// The whole twelve weeks in one frame; a click on an item goes back to the
// day view on its day, with the item selected.
TEST_F(PlannerTest, TheOverviewHoldsTheWholeRangeAndAClickGoesBackToThatDay)
{
    // The range's last day, index 83.
    const QDate last = planner.firstDay().addDays(planner.dayCount() - 1);
    planner.setItems({item(1, pcp::db::wallClock(planner.firstDay(), QTime(8, 0))),
                      item(2, pcp::db::wallClock(last, QTime(20, 0))),
                      item(3, pcp::db::wallClock(last, QTime(20, 0)), 1)});
    planner.setFirstVisibleColumn(10);
    bool shown = false;
    QObject::connect(&planner, &PlannerCalendar::overviewChanged, [&](bool on) { shown = on; });

    planner.setOverview(true);
    EXPECT_TRUE(shown);
    const QRectF frame = planner.viewport()->rect();
    // All three items fit in the viewport. Items 2 and 3 share a time but sit in different lanes,
    // so they do not overlap. A scroll maximum of 0 means the overview never scrolls sideways.
    for (int key : {1, 2, 3})
        EXPECT_TRUE(frame.contains(planner.overviewRect(key))) << key;
    EXPECT_FALSE(planner.overviewRect(2).intersects(planner.overviewRect(3)));
    EXPECT_EQ(planner.horizontalScrollBar()->maximum(), 0);

    // Pressing item 3 leaves the overview, emits overviewChanged(false), selects the item and
    // scrolls to its day, index 83.
    mouse(planner.viewport(), QEvent::MouseButtonPress, planner.overviewRect(3).center().toPoint(),
          Qt::LeftButton);
    EXPECT_FALSE(planner.isOverview());
    EXPECT_FALSE(shown);
    EXPECT_EQ(planner.selectedKey().toInt(), 3);
    EXPECT_EQ(planner.firstVisibleColumn(), planner.dayCount() - 1);

    // Entering and leaving the overview without a click keeps column 83.
    planner.setOverview(true);
    planner.setOverview(false);
    EXPECT_EQ(planner.firstVisibleColumn(), planner.dayCount() - 1) << "leaving keeps the day view's column";
}

TEST_F(PlannerTest, DraggingAnItemReportsTheTargetCellStart)
{
    const QDateTime start(QDate(2026, 12, 15), QTime(0, 0));
    planner.setItems({item(7, start)});
    QVariant movedKey;
    QDateTime movedTo;
    planner.onItemMove = [&](const QVariant& key, const QDateTime& to) {
        movedKey = key;
        movedTo = to;
    };
    const QPoint from = planner.itemRect(7).center();
    // One lane to the right and three rows down. With a single lane per day, this moves an item
    // starting at 00:00 to 03:00 on the next day, which is the start of the target cell.
    const QPoint to = from + QPoint(planner.laneWidth(), 3 * planner.rowHeight());
    QWidget* viewport = planner.viewport();
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A first move away from the press point, before the move to the target.
    mouse(viewport, QEvent::MouseMove, from + QPoint(20, 20), Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(movedKey.toInt(), 7);
    EXPECT_EQ(movedTo, pcp::db::wallClock(QDate(2026, 12, 16), QTime(3, 0)));
    EXPECT_EQ(planner.selectedKey().toInt(), 7);
}

// The calendar scrolled with the button held (the mouse wheel): the move
// starts from the cell pressed, not from what lies under the press point
// once scrolled.
TEST_F(PlannerTest, ADragScrolledWithTheButtonHeldStartsFromTheCellPressed)
{
    // The item starts at 03:00. In the first case, scrolling three days and releasing at the press
    // point moves it three days. In the second, releasing three lanes to the left lands back on
    // its own cell, so nothing moves. In the third, with no scroll, releasing two lanes to the
    // right moves it two days.
    const QDateTime start = pcp::db::wallClock(QDate(2026, 12, 15), QTime(3, 0));
    struct Case {
        const char* name;
        int daysScrolled;
        int daysFromPressPoint;  // the release, from the press point, in the view scrolled
        QDateTime movedTo;       // invalid: no move
    };
    const Case cases[] = {
        {"released_where_pressed", 3, 0, start.addDays(3)},
        {"back_on_its_own_cell", 3, -3, {}},
        {"no_scroll", 0, 2, start.addDays(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items, scroll position and callback are reset for every case, so cases do not affect
        // each other.
        planner.setItems({item(9, start)});
        planner.setFirstVisibleColumn(0);
        QDateTime movedTo;
        planner.onItemMove = [&](const QVariant&, const QDateTime& to) { movedTo = to; };
        QWidget* viewport = planner.viewport();
        const QPoint from = planner.itemRect(9).center();
        const QPoint to = from + QPoint(c.daysFromPressPoint * planner.laneWidth(), 0);
        mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, from + QPoint(0, 20), Qt::LeftButton);
        // The scroll bar moves by daysScrolled × laneWidth, which is that many days here because
        // each day has one lane.
        planner.horizontalScrollBar()->setValue(planner.horizontalScrollBar()->value() +
                                                c.daysScrolled * planner.laneWidth());
        mouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
        EXPECT_EQ(movedTo, c.movedTo);
    }
}

TEST_F(PlannerTest, AClickWithoutMovingIsNoMoveAndADoubleClickIsReported)
{
    planner.setItems({item(5, pcp::db::wallClock(QDate(2026, 12, 15), QTime(9, 0)))});
    bool moved = false;
    planner.onItemMove = [&](const QVariant&, const QDateTime&) { moved = true; };
    QVariant doubleClicked;
    QObject::connect(&planner, &PlannerCalendar::itemDoubleClicked, [&](const QVariant& k) { doubleClicked = k; });
    const QPoint at = planner.itemRect(5).center();
    // A press and release at the same point is a click, not a move. The double click then emits
    // itemDoubleClicked with the item's key.
    mouse(planner.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(planner.viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouse(planner.viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    EXPECT_FALSE(moved);
    EXPECT_EQ(doubleClicked.toInt(), 5);
}

TEST_F(PlannerTest, AThousandItemsPaint)
{
    std::vector<PlannerItem> items;
    // Days cycle through all 84, hours through 24 and lanes through 3. grab forces a full paint,
    // and the last item must still be placed.
    for (int i = 0; i < 1000; ++i)
        items.push_back(item(i, pcp::db::wallClock(planner.firstDay().addDays(i % 84), QTime(i % 24, 0)), i % 3));
    planner.setItems(std::move(items));
    EXPECT_FALSE(planner.grab().isNull());
    EXPECT_FALSE(planner.itemRect(999).isNull());
}

TEST(DatasetPlannerSource, MapsRowsAndFollowsTheDataset)
{
    PGconn* conn = pcp::test::TestDatabase::shared().connect();
    // Each column is read as one of the four mapped fields, and `liberado` is read by fieldsToItem
    // below.
    pcp::test::exec(conn, "create table public.plano (id integer primary key, quando timestamp(0),"
                          " faixa integer, texto text, liberado integer)");
    pcp::test::exec(conn, "insert into public.plano values (1, '2026-12-15 00:00', 0, 'OP: 1', 1),"
                          " (2, '2026-12-15 00:00', 1, 'OP: 2', 0)");
    pcp::db::Database db;
    db.adoptHandle(conn);
    pcp::db::Query rows(&db, "MainTable", nullptr);
    rows.setSql("select * from plano order by id");
    rows.setCachedUpdates(true);
    PlannerCalendar planner;
    planner.setRange(kWednesday, 12);
    // The field list names the key, start, resource and text columns, which set items()[1] to text
    // "OP: 2" in lane 1. fieldsToItem then adjusts each item from its row: a nonzero LIBERADO
    // gives blue, and anything else gives gray.
    pcp::ui::DatasetPlannerSource source(&planner, &rows, {"ID", "QUANDO", "FAIXA", "TEXTO"});
    source.fieldsToItem = [](const pcp::db::RowRef& row, PlannerItem& item) {
        item.fontColor = row.asFloat("LIBERADO") != 0 ? QColor(Qt::blue) : QColor(Qt::gray);
    };
    // The source is active before open, so opening fills the planner.
    source.setActive(true);
    rows.open();
    ASSERT_EQ(planner.items().size(), 2u);
    EXPECT_EQ(planner.items()[1].text, "OP: 2");
    EXPECT_EQ(planner.items()[1].resource, 1);
    EXPECT_EQ(planner.items()[0].fontColor, QColor(Qt::blue));
    EXPECT_EQ(planner.items()[1].fontColor, QColor(Qt::gray));

    // A posted change to QUANDO updates the matching item's start.
    rows.edit();
    rows.setValue("QUANDO", pcp::db::wallClock(QDate(2026, 12, 18), QTime(6, 0)));
    rows.post();
    EXPECT_EQ(planner.items()[0].start, pcp::db::wallClock(QDate(2026, 12, 18), QTime(6, 0)));
    // Deactivating empties the planner.
    source.setActive(false);
    EXPECT_TRUE(planner.items().empty());
    // The Database is closed first, then the test finishes the adopted connection itself.
    db.close();
    PQfinish(conn);
}

// What the planner highlights is the dataset's current row, whatever moved
// it; a click only reports the item, also a second click on the same one.
TEST(DatasetPlannerSource, HighlightsTheCurrentRowOnly)
{
    PGconn* conn = pcp::test::TestDatabase::shared().connect();
    pcp::test::exec(conn, "create table public.plano_atual (id integer primary key, quando timestamp(0))");
    pcp::test::exec(conn, "insert into public.plano_atual values (1, '2026-12-15 08:00'), (2, '2026-12-16 08:00'),"
                          " (3, '2026-12-17 08:00')");
    pcp::db::Database db;
    db.adoptHandle(conn);
    pcp::db::Query rows(&db, "MainTable", nullptr);
    rows.setSql("select * from plano_atual order by id");
    rows.setCachedUpdates(true);
    // Only a delete statement is given, which is what deleteRecord needs here.
    pcp::db::UpdateSql update{"UPD", {}, {}, "delete from plano_atual where id = :OLD_ID", {}};
    rows.setUpdateObject(&update);
    PlannerCalendar planner;
    planner.resize(1200, 700);
    planner.setRange(kWednesday, 12);
    planner.show();
    // No resource or text column is mapped, so items take only key and start from the rows.
    pcp::ui::DatasetPlannerSource source(&planner, &rows, {"ID", "QUANDO", "", ""});
    source.setActive(true);
    QList<int> clicked;
    QObject::connect(&planner, &PlannerCalendar::itemSelected, [&](const QVariant& key) { clicked << key.toInt(); });
    const auto highlighted = [&] { return planner.selectedKey().toInt(); };
    // Presses and releases at an item's centre, which is a click without a move.
    const auto click = [&](int key) {
        const QPoint at = planner.itemRect(key).center();
        mouse(planner.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(planner.viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    };

    rows.open();
    // Opening makes the first row current, and the highlight follows it, as it does after moveTo.
    EXPECT_EQ(highlighted(), 1);
    rows.moveTo(2);
    EXPECT_EQ(highlighted(), 3);

    click(2);  // nobody moves the dataset: the highlight stays on its row
    EXPECT_EQ(highlighted(), 3);
    // Moving the dataset by locate moves the highlight.
    rows.locate({"ID"}, {2});
    EXPECT_EQ(highlighted(), 2);
    click(2);
    click(2);
    // Every click reports its key, including the one made while the highlight was elsewhere and
    // repeated clicks on the same item.
    EXPECT_EQ(clicked, (QList<int>{2, 2, 2}));

    rows.reopen();
    // Reopening makes the first row current again.
    EXPECT_EQ(highlighted(), 1);
    rows.next();
    rows.deleteRecord();
    EXPECT_EQ(highlighted(), 3) << "the row after the deleted one";
    rows.cancelUpdates();
    EXPECT_EQ(rows.value("ID").toInt(), 2);
    EXPECT_EQ(highlighted(), 2) << "the undone row is current again";

    rows.close();
    // Closing the dataset clears the selection.
    EXPECT_FALSE(planner.selectedKey().isValid());
    rows.open();
    // Deactivating an open source clears the selection too.
    source.setActive(false);
    EXPECT_FALSE(planner.selectedKey().isValid());
    db.close();
    PQfinish(conn);
}

} // namespace
