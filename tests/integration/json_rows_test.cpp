// How a database value travels in the integration's documents.
#include "integration/json_rows.h"
#include "integration_fixture.h"

using namespace pcp::integration;

namespace {

// One case: a SQL expression selected as column "Valor", and the exact JSON text its row must dump
// to.
struct Codificacao {
    const char* expressao;
    const char* json;
};

const Codificacao kCodificacoes[] = {
    {"7::integer", "7"},
    {"NULL::integer", "0"},
    {"NULL::bigint", "0"},
    {"NULL::double precision", "0"},
    {"2.5::double precision", "2.5"},
    {"NULL::numeric", "null"},
    {"NULL::numeric(15,0)", "null"},
    {"41.5::numeric(15,4)", "41.5"},
    {"200.0000::numeric(15,4)", "200"},
    {"'Q'::text", "\"Q\""},
    {"NULL::text", "\"\""},
    {"'2026-03-02 17:30:05'::timestamp(0)", "\"2026-03-02 17:30:05\""},
    {"NULL::timestamp(0)", "null"},
};

using JsonRowsTest = IntegrationTest;

TEST_F(JsonRowsTest, ValuesFollowTheServicesEncoding)
{
    // NULL becomes 0 for integer and double types and "" for text, but null for numeric and
    // timestamp. The key comes out lowercased, and 200.0000 loses its trailing zeros.
    for (const Codificacao& caso : kCodificacoes) {
        SCOPED_TRACE(caso.expressao);
        const Json row =
            rowObject(db->exec(QStringLiteral("SELECT %1 AS \"Valor\"").arg(caso.expressao)), 0);
        EXPECT_EQ(row.dump(), std::string("{\"valor\":") + caso.json + "}");
    }
}

TEST_F(JsonRowsTest, SkippedColumnsAndEmptyResults)
{
    // Binding :linhas to 1 keeps the one row, so skipping column b leaves a and c. A result with
    // no rows dumps as an empty array.
    const pcp::db::Result result =
        db->exec(QStringLiteral("SELECT 1 AS a, 2 AS b, 3 AS c WHERE :linhas > 0"), {{QStringLiteral("linhas"), 1}});
    EXPECT_EQ(rowObject(result, 0, {QStringLiteral("b")}).dump(), R"({"a":1,"c":3})");
    EXPECT_EQ(rowArray(db->exec(QStringLiteral("SELECT 1 AS a WHERE false"))).dump(), "[]");
}

} // namespace
