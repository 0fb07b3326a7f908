// Month arithmetic with the month-end rule (norta.add_months), which the
// schedule's calendar window relies on.

#include "routines_fixture.h"

namespace pcp::test {
namespace {

using NortaAddMonths = RoutinesTest;

TEST_F(NortaAddMonths, MapsMonthEndsToMonthEnds)
{
    struct Case {
        const char* from;
        int months;
        const char* expected;
    } cases[] = {
        {"2027-02-28", 1, "2027-03-31 00:00:00"},  {"2027-02-28", -1, "2027-01-31 00:00:00"},
        {"2027-04-30", 1, "2027-05-31 00:00:00"},  {"2027-04-30", -1, "2027-03-31 00:00:00"},
        {"2027-06-30", 1, "2027-07-31 00:00:00"},  {"2027-06-30", -1, "2027-05-31 00:00:00"},
        {"2027-09-30", 1, "2027-10-31 00:00:00"},  {"2027-09-30", -1, "2027-08-31 00:00:00"},
        {"2027-11-30", 1, "2027-12-31 00:00:00"},  {"2027-11-30", -1, "2027-10-31 00:00:00"},
        // A day the target month lacks becomes its last day.
        {"2027-03-31", -1, "2027-02-28 00:00:00"}, {"2028-03-31", -1, "2028-02-29 00:00:00"},
        {"2027-12-31", 2, "2028-02-29 00:00:00"},  {"2027-01-30", 1, "2027-02-28 00:00:00"},
        // Whole years, leap days and month ends alike.
        {"2028-02-29", 12, "2029-02-28 00:00:00"}, {"2027-02-28", 12, "2028-02-29 00:00:00"},
        // Other days keep their number; the time of day stays.
        {"2027-01-15 10:30", 1, "2027-02-15 10:30:00"}, {"2027-02-28 17:45", 1, "2027-03-31 17:45:00"},
        {"2027-03-30", -1, "2027-02-28 00:00:00"},   {"2027-05-30", 1, "2027-06-30 00:00:00"},
        {"2027-02-28", 0, "2027-02-28 00:00:00"},   {"2027-01-31", -13, "2025-12-31 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text("SELECT norta.add_months(CAST($1 AS timestamp), CAST($2 AS integer))::text",
                       {QString::fromLatin1(c.from), QString::number(c.months)}),
                  c.expected)
            << c.from << " " << c.months;
}

TEST_F(NortaAddMonths, TakesDatesAndNulls)
{
    EXPECT_EQ(text("SELECT norta.add_months(date '2027-02-28', 1)::text"), "2027-03-31 00:00:00");
    EXPECT_EQ(text("SELECT norta.add_months(NULL, 1)"), "<null>");
    EXPECT_EQ(text("SELECT norta.add_months(timestamp '2027-02-28', NULL)"), "<null>");
}

} // namespace
} // namespace pcp::test
