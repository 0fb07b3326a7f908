/*
 * Checks searchCondition, which writes the search WHERE line with the word as the bound parameter
 * :PESQUISA_PALAVRA and gives back the value to bind, and searchStatement and withSearchLine,
 * which wrap a query and replace its search line. The cases show that the word never enters the
 * text. Case options wrap the column in upper or lower and change the value to match. Predicado
 * throws invalid_argument for "; drop".
 */
#include "framework/search_sql.h"

#include <gtest/gtest.h>

using namespace pcp::framework;

TEST(SearchSql, TheWordIsAlwaysBoundNeverWritten)
{
    struct Case {
        QString op;
        SearchCase option;
        QString word;
        QString line;
        QString value;
    };
    // Traces: " d'ouro " with Contendo and upper case is trimmed, set in upper case and wrapped as
    // "%D'OURO%"; "PIÇA" in lower case gives "piÇa%", since Ç is not among A to Z; a comparison
    // such as >= binds the word as typed and, with the identical option, leaves out the text cast.
    const Case cases[] = {
        {"Contendo", SearchCase::Upper, " d'ouro ", "WHERE upper(\"Nome\"::text) LIKE :PESQUISA_PALAVRA ESCAPE ''",
         "%D'OURO%"},
        {"Iniciado", SearchCase::Lower, "PIÇA", "WHERE lower(\"Nome\"::text) LIKE :PESQUISA_PALAVRA ESCAPE ''", "piÇa%"},
        {"Finalizado", SearchCase::Identical, "Aç", "WHERE \"Nome\"::text LIKE :PESQUISA_PALAVRA ESCAPE ''", "%Aç"},
        {">=", SearchCase::Identical, "10", "WHERE \"Nome\" >= :PESQUISA_PALAVRA", "10"},
        {"<>", SearchCase::Upper, "x", "WHERE upper(\"Nome\"::text) <> :PESQUISA_PALAVRA", "X"},
    };
    for (const Case& c : cases) {
        const SearchCondition condition = searchCondition("Nome", c.op, c.option, c.word);
        EXPECT_EQ(condition.line, c.line);
        EXPECT_EQ(condition.value, c.value);
    }
    // A double quote in a column name is doubled inside the quoted name.
    EXPECT_EQ(searchCondition("A\"B", "=", SearchCase::Identical, "1").line,
              "WHERE \"A\"\"B\" = :PESQUISA_PALAVRA");
    EXPECT_THROW(Predicado("; drop", "1"), std::invalid_argument);
}

TEST(SearchSql, ASearchReplacesTheLastConditionAndKeepsTheOrdering)
{
    // The query is wrapped as the subquery "pesquisa" with both markers, and the trimmed " Um "
    // becomes the ordering column.
    QStringList lines = searchStatement("select 1 as \"Um\"", " Um ");
    EXPECT_EQ(lines, QStringList({"SELECT * FROM (", "select 1 as \"Um\"", ") pesquisa", "/* Clausula WHERE */",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Um\""}));
    lines = withSearchLine(lines, "WHERE a");
    // The second search line replaces the first, so only "WHERE b" stands between the markers, and
    // the ordering stays last.
    lines = withSearchLine(lines, "WHERE b");
    EXPECT_EQ(lines.mid(3), QStringList({"/* Clausula WHERE */", "WHERE b", "/* Clausula ORDER BY */",
                                         "ORDER BY \"Um\""}));
}
