/*
 * Checks filterPart, which turns filter criteria into the lines of a SQL filter part, and
 * sqlLiteral, which writes a typed value as a literal of a column's kind. A criterion holds a
 * connector, a column, an operator, a value and a second value, and the kindOf lookup tells
 * filterPart each column's kind. The tests compare whole condition lines: quotes are doubled,
 * backslashes go into E'' literals, LIKE patterns are written, and values that cannot become a
 * literal make it throw. One test changes the default QLocale and puts the C locale back.
 */
#include "framework/filter_sql.h"
#include "framework/query_text.h"

#include "support/qt_printers.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace pcp::framework;
using pcp::db::FieldKind;
using pcp::ui::Criterion;

namespace {

// Column lookup handed to filterPart: it knows three columns and returns nullopt for any other
// name, which is what makes the "nada" criterion below throw.
std::optional<FieldKind> kindOf(const QString& column)
{
    // Static, so the table is built once and shared by every call.
    static const QHash<QString, FieldKind> kinds = {
        {"id", FieldKind::Number}, {"nome", FieldKind::Text}, {"data", FieldKind::DateTime}};
    return kinds.contains(column) ? std::optional(kinds.value(column)) : std::nullopt;
}

// One parameterised case; name becomes the generated test's name through the lambda at the end of
// the instantiation.
struct CriterionCase {
    const char* name;
    Criterion criterion;
    QString line;  // the condition line, without a connector
};

class Condition : public ::testing::TestWithParam<CriterionCase> {};

TEST_P(Condition, IsWrittenWithALiteralOfTheColumnsKind)
{
    const CriterionCase& c = GetParam();
    const QStringList lines = filterPart({c.criterion}, kindOf);
    // A single criterion gives the where marker, "WHERE " and the condition, so the condition is
    // at index 2.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], c.line);
}

// Worked values: " 12 " is trimmed to the bare number 12, D'Ouro becomes 'D''Ouro', and a value
// holding a backslash becomes an E'' literal with the backslash doubled, so its meaning does not
// hang on the server's string settings. The NULO case ends in a space, and ENTRE turns both dates
// into TO_DATE calls.
INSTANTIATE_TEST_SUITE_P(
    Cases, Condition,
    ::testing::Values(
        CriterionCase{"number", {"E", "id", "MAIOR IGUAL", " 12 ", ""}, "  \"id\" >= 12"},
        CriterionCase{"text_with_a_quote", {"E", "nome", "IGUAL", "D'Ouro", ""},
                      "  \"nome\" = 'D''Ouro'"},
        CriterionCase{"text_that_tries_to_end_the_literal", {"E", "nome", "IGUAL", "x' OR 1=1 --", ""},
                      "  \"nome\" = 'x'' OR 1=1 --'"},
        CriterionCase{"backslash_read_the_same_on_any_server", {"E", "nome", "IGUAL", "a\\'", ""},
                      "  \"nome\" = E'a\\\\'''"},
        CriterionCase{"starting", {"E", "nome", "INICIADO", "Pic", ""}, "  \"nome\" LIKE 'Pic%' ESCAPE ''"},
        CriterionCase{"ending", {"E", "nome", "FINALIZADO", "nha", ""}, "  \"nome\" LIKE '%nha' ESCAPE ''"},
        CriterionCase{"containing", {"E", "nome", "CONTENDO", "can", ""}, "  \"nome\" LIKE '%can%' ESCAPE ''"},
        CriterionCase{"ending_with_a_backslash", {"E", "nome", "FINALIZADO", "a\\", ""},
                      "  \"nome\" LIKE E'%a\\\\' ESCAPE ''"},
        CriterionCase{"range_of_dates", {"E", "data", "ENTRE", "01/12/2026", "31/12/2026"},
                      "  \"data\" BETWEEN TO_DATE('01/12/2026', 'DD-MM-YYYY') AND "
                      "TO_DATE('31/12/2026', 'DD-MM-YYYY')"},
        CriterionCase{"list_of_numbers", {"E", "id", "DENTRO", "1, 2,3", ""}, "  \"id\" IN (1, 2, 3)"},
        CriterionCase{"list_of_texts", {"E", "nome", "DENTRO", "a,b'c", ""}, "  \"nome\" IN ('a', 'b''c')"},
        CriterionCase{"null", {"E", "data", "NULO", "", ""}, "  \"data\" IS NULL "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterPart, TwoCriteriaGiveFourLinesTheSecondWithOr)
{
    const QStringList lines = filterPart(
        {{"E", "id", "IGUAL", "1", ""}, {"OU", "nome", "CONTENDO", "ca", ""}}, kindOf);
    // The first criterion's "E" adds no text, while the second's "OU" puts "OR" before its
    // condition.
    EXPECT_EQ(lines, (QStringList{kWhereMarker, "WHERE ", "  \"id\" = 1", "OR  \"nome\" LIKE '%ca%' ESCAPE ''"}));
}

// No criteria give no lines at all, not even a marker or a bare WHERE.
TEST(FilterPart, NoCriteriaGiveNoFilterPart) { EXPECT_TRUE(filterPart({}, kindOf).isEmpty()); }

// Four refusals: 31/02 is not a real date, text with a semicolon is not a number, "1,,2" has an
// empty list item, and "nada" has no kind.
TEST(FilterPart, RefusesWhatCannotBecomeALiteral)
{
    EXPECT_THROW(filterPart({{"E", "data", "IGUAL", "31/02/2026", ""}}, kindOf), InvalidFilterDate);
    EXPECT_THROW(filterPart({{"E", "id", "IGUAL", "1; DROP TABLE t", ""}}, kindOf),
                 InvalidFilterCriterion);
    EXPECT_THROW(filterPart({{"E", "id", "DENTRO", "1,,2", ""}}, kindOf), InvalidFilterCriterion);
    EXPECT_THROW(filterPart({{"E", "nada", "IGUAL", "1", ""}}, kindOf), InvalidFilterCriterion);
}

TEST(FilterPart, NumbersTypedTheLocalWayAreWrittenTheSqlWay)
{
    // Brazilian Portuguese groups with "." and marks decimals with ",", so "1.234,5" is read as
    // 1234.5 and written with a dot.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(sqlLiteral("1.234,5", FieldKind::Number), "1234.5");
    // Puts the C locale back so later tests read numbers the default way.
    QLocale::setDefault(QLocale::c());
}

} // namespace
