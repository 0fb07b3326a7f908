/*
 * Checks two calendar rules against the fixture database. posicaoCalendario turns a base date into
 * the first visible month and the column of that date, counted from a Monday.
 * aparenciaItemCalendario sets a PlannerItem's background, font colour, weight and size from one
 * query row.
 */
#include "schedule_fixture.h"

#include "platform/ui/planner/planner_item.h"
#include "schedule/calendar_rules.h"

namespace pcp::test {
namespace {

using CalendarRulesTest = ScheduleTest;

TEST_F(CalendarRulesTest, BaseDateOpensTheVisibleWeeks)
{
    struct Case {
        QDate base;
        int mes, coluna;
    };
    // The expected column is the Monday offset of the previous month's first day, plus that
    // month's length, plus the base day minus one. For 2023-03-15, February 1st is a Wednesday
    // (offset 2), so 2 + 28 + 14 = 44, which lands back on Monday, January 30th.
    const std::vector<Case> cases{
        {QDate(2023, 3, 15), 2, 28 + 15 + 1},   // February starting on a Wednesday
        {QDate(2024, 3, 15), 2, 29 + 15 + 2},   // leap February starting on a Thursday
        {QDate(2024, 10, 20), 9, 30 + 20 + 5},  // September starting on a Sunday
        {QDate(2024, 8, 5), 7, 31 + 5 - 1},     // July starting on a Monday
        {QDate(2025, 3, 31), 2, 28 + 31 + 4},   // February starting on a Saturday, lacking day 31
    };
    for (const Case& c : cases) {
        const schedule::CalendarPosition p = schedule::posicaoCalendario(db_, c.base);
        EXPECT_EQ(p.mesInicial, c.mes) << c.base.toString().toStdString();
        EXPECT_EQ(p.primeiraColuna, c.coluna) << c.base.toString().toStdString();
        EXPECT_EQ(p.primeiroDia().dayOfWeek(), Qt::Monday);
        // With the Monday check above, this fixes primeiroDia at exactly primeiraColuna days
        // before the base date.
        EXPECT_EQ(p.primeiroDia().addDays(p.primeiraColuna), c.base) << c.base.toString().toStdString();
    }
}

TEST_F(CalendarRulesTest, ItemLooksFollowMotherReleaseAndStatus)
{
    struct Look {
        QColor color, font;
        bool bold;
    };
    const QColor amarelo(255, 255, 128), verdeClaro(207, 251, 200);
    // tabela_mae, liberado, processado, fechada, situacao
    const std::vector<std::pair<QString, Look>> cases{
        {"1, 0, 0, false, NULL", {{}, QColor(255, 143, 32), true}},
        {"0, 1, 0, false, 'A'", {amarelo, QColor(0, 0, 255), true}},
        {"0, 1, 1, false, 'C'", {verdeClaro, QColor(0, 0, 0), false}},
        {"0, 1, 0, false, 'P'", {amarelo, QColor(255, 0, 0), true}},
        {"0, 1, 1, true, 'C'", {verdeClaro, QColor(0, 128, 0), false}},
        {"0, 1, 0, false, 'W'", {amarelo, {}, true}},
        {"0, 0, 1, true, 'A'", {{}, QColor(128, 128, 128), true}},
    };
    for (const auto& [row, look] : cases) {
        db::Query q(&db_);
        // The boolean fechada becomes a data_fechamento column that holds now() or NULL, so a row
        // carries a closing date only in closed cases. In the cases, that date turns a processed
        // 'C' font from black to green.
        q.setSql("select tabela_mae, liberado, processado, case when fechada then now() end data_fechamento, situacao"
                 " from (values (" + row + ")) v(tabela_mae, liberado, processado, fechada, situacao)");
        q.open();
        ui::PlannerItem item;
        schedule::aparenciaItemCalendario(db::RowRef(q, 0), item);
        EXPECT_EQ(item.color, look.color) << row.toStdString();
        EXPECT_EQ(item.fontColor, look.font) << row.toStdString();
        EXPECT_EQ(item.bold, look.bold) << row.toStdString();
        // Every case expects font size 7, whatever the row holds.
        EXPECT_EQ(item.fontSize, 7);
    }
}

} // namespace
} // namespace pcp::test
