/*
 * Checks withOrdering and splitForFilter, which edit a query held as a list of lines, with marker
 * lines opening the filter part and the ordering part. Every case starts from kBase and compares
 * whole line lists, so the place of each marker matters as well as its text.
 */
#include "framework/query_text.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace pcp::framework;

namespace {

// A wrapped query with no markers yet: the form the helpers start from.
const QStringList kBase = {"SELECT tmp.*", "FROM (", "SELECT id, nome FROM t", ")tmp"};

struct OrderingCase {
    const char* name;
    QStringList before;
    QString column;
    QString direction;
    QStringList after;
};

class Ordering : public ::testing::TestWithParam<OrderingCase> {};

TEST_P(Ordering, RewritesTheOrderingPart)
{
    const OrderingCase& c = GetParam();
    EXPECT_EQ(withOrdering(c.before, c.column, c.direction), c.after);
}

// Cases: an empty direction adds no keyword; ordering a marker-free query also adds an empty
// filter part made of its marker alone; a later ordering replaces the earlier one and keeps the
// filter; a double quote in a column name is doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ordering,
    ::testing::Values(
        OrderingCase{"adds_an_empty_filter_part", kBase, "nome", "",
                     kBase + QStringList{kWhereMarker, kOrderByMarker, "ORDER BY \"nome\""}},
        OrderingCase{"keeps_the_filter_and_replaces_the_earlier_ordering",
                     kBase + QStringList{kWhereMarker, "WHERE ", "  \"id\" = 1", kOrderByMarker,
                                         "ORDER BY \"nome\""},
                     "id", "DESC",
                     kBase + QStringList{kWhereMarker, "WHERE ", "  \"id\" = 1", kOrderByMarker,
                                         "ORDER BY \"id\" DESC"}},
        OrderingCase{"doubles_a_quote_in_the_name", kBase, "a\"b", "ASC",
                     kBase + QStringList{kWhereMarker, kOrderByMarker, "ORDER BY \"a\"\"b\" ASC"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorting twice must not stack parts: one marker of each kind, with the latest ordering line last.
TEST(QueryText, SortingTwiceLeavesOneOrderingPartAtTheEnd)
{
    const QStringList twice = withOrdering(withOrdering(kBase, "id"), "nome");
    EXPECT_EQ(twice.count(kOrderByMarker), 1);
    EXPECT_EQ(twice.count(kWhereMarker), 1);
    EXPECT_EQ(twice.last(), "ORDER BY \"nome\"");
}

// The WHERE line and condition land in neither piece: base ends before the where marker, and
// ordering keeps its own marker.
TEST(QueryText, SplitForFilterSeparatesTheOrderingAndDropsTheFilter)
{
    const QStringList full = kBase + QStringList{kWhereMarker, "WHERE ", "  \"id\" = 1", kOrderByMarker,
                                                 "ORDER BY \"nome\""};
    const FilterSplit split = splitForFilter(full);
    EXPECT_EQ(split.base, kBase);
    EXPECT_EQ(split.ordering, (QStringList{kOrderByMarker, "ORDER BY \"nome\""}));
}

} // namespace
