/*
 * Tests the two SQL parameter helpers. parseNamedParameters rewrites `:name` placeholders into
 * positional `$n` markers and collects the names. encodeParameter turns a Qt value into the text
 * sent to the server. The parameterized suite runs each ParseCase through the parser and compares
 * both the rewritten text and the name list. The plain test checks encodings one value at a time,
 * including which inputs come back empty, that is, as NULL.
 */
#include "platform/db/sql_params.h"

#include <QDateTime>
#include <gtest/gtest.h>

using pcp::db::encodeParameter;
using pcp::db::parseNamedParameters;

namespace {

// One table row: the input SQL, the text expected after rewriting, and the expected parameter
// names, upper-cased and in order of first appearance.
struct ParseCase {
    const char* sql;
    const char* expected;
    QStringList names;
};

class ParseNamedParameters : public ::testing::TestWithParam<ParseCase> {};

// The rewritten text is compared as a std::string, so a failure prints both texts readably.
TEST_P(ParseNamedParameters, ReplacesOnlyRealParameters)
{
    const ParseCase& c = GetParam();
    const auto parsed = parseNamedParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text.toStdString(), c.expected);
    EXPECT_EQ(parsed.names, c.names);
}

// The cases cover several rules. A name that repeats in any letter case reuses its number, so
// `:Id` and `:ID` both become $1. A `::` cast, a literal string (with doubled quotes), a quoted
// identifier, line and block comments, a `$$` body, and a colon followed by a digit as in `[1:2]`
// are all left alone. Names may hold digits, underscores and accented letters, which are
// upper-cased too (é becomes É).
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNamedParameters,
    ::testing::Values(
        ParseCase{"select * from t where a = :a and b = :B", "select * from t where a = $1 and b = $2",
                  {"A", "B"}},
        ParseCase{"where x = :Id or y = :ID", "where x = $1 or y = $1", {"ID"}},
        ParseCase{"select :v::numeric, x::text", "select $1::numeric, x::text", {"V"}},
        ParseCase{"select 'a :b c', :c", "select 'a :b c', $1", {"C"}},
        ParseCase{"select 'it''s :x' || :y", "select 'it''s :x' || $1", {"Y"}},
        ParseCase{"select \"col:x\" from t where k = :k", "select \"col:x\" from t where k = $1", {"K"}},
        ParseCase{"select 1 -- :skip\n, :p", "select 1 -- :skip\n, $1", {"P"}},
        ParseCase{"select /*PRG# 7173*/ /* :no */ :yes", "select /*PRG# 7173*/ /* :no */ $1", {"YES"}},
        ParseCase{"do $$ begin x := :in; end $$ ; select :out", "do $$ begin x := :in; end $$ ; select $1",
                  {"OUT"}},
        ParseCase{"to_char(d, 'HH24:MI:SS') = :OLD_ID_TABELA_PCP",
                  "to_char(d, 'HH24:MI:SS') = $1", {"OLD_ID_TABELA_PCP"}},
        ParseCase{"arr[1:2], :a1_b", "arr[1:2], $1", {"A1_B"}},
        ParseCase{"select :é_data", "select $1", {"É_DATA"}}));

// An absent optional stands for NULL. Doubles print in shortest form without an exponent
// (12345678.0 becomes "12345678"). true becomes "1". Dates use year-month-day, and date-times add
// the time after a space with seconds.
TEST(EncodeParameter, TypedValuesBecomeServerText)
{
    EXPECT_FALSE(encodeParameter(QVariant()).has_value());
    EXPECT_FALSE(encodeParameter(QString()).has_value()) << "empty text is NULL";
    EXPECT_FALSE(encodeParameter(QStringLiteral("")).has_value());
    EXPECT_EQ(*encodeParameter(QStringLiteral("OP")), "OP");
    EXPECT_EQ(*encodeParameter(0.1), "0.1");
    EXPECT_EQ(*encodeParameter(12345678.0), "12345678");
    EXPECT_EQ(*encodeParameter(42), "42");
    EXPECT_EQ(*encodeParameter(true), "1");
    EXPECT_EQ(*encodeParameter(QDate(2026, 12, 31)), "2026-12-31");
    EXPECT_EQ(*encodeParameter(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "2026-01-02 03:04:05");
}

} // namespace
