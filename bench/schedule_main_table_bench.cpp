// The schedule browser's main query on the large plant: its reload through
// the data layer against the same statement in a bare libpq loop, and that
// statement against a plain fetch of the same orders' rows.
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "schedule/main_table_sql.h"

#include <benchmark/benchmark.h>
#include <QDate>
#include <charconv>
#include <libpq-fe.h>
#include <stdexcept>

namespace {

constexpr int kLinha = 1;  // a deboning line of the demo plant

PGconn* connect()
{
    PGconn* conn = pcp::bench::connectBenchDatabase();
    // As the plant database is installed: compiling this statement to machine
    // code costs more than it saves.
    PQclear(PQexec(conn, "SET jit = off"));
    return conn;
}

PGconn* session()
{
    static PGconn* conn = connect();
    return conn;
}

QDate hoje() { return QDate::currentDate(); }

pcp::db::Params mainTableParams()
{
    return {{"TIPO", "P"},          {"SITUACAO", "A"},
            {"ID_LINHA_PRODUCAO", kLinha}, {"DATA_BASE", hoje()},
            {"DATA_INICIO", hoje()}, {"DATA_FINAL", hoje()}};
}

// The statement with its parameters, sent the way any libpq program would.
void runBare(benchmark::State& state, const pcp::db::ParsedSql& sql, const pcp::db::Params& params)
{
    std::vector<QByteArray> encoded;
    for (const QString& name : sql.names)
        encoded.push_back(pcp::db::encodeParameter(params.value(name)).value_or(QByteArray()));
    std::vector<const char*> values;
    for (const QByteArray& e : encoded)
        values.push_back(e.constData());
    const QByteArray text = sql.text.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        PGresult* r = PQexecParams(session(), text.constData(), int(values.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        rows = PQntuples(r);
        benchmark::DoNotOptimize(pcp::bench::sumTypedValues(r));
        PQclear(r);
    }
    state.counters["rows"] = rows;
}

void BM_MainTableDataLayer(benchmark::State& state)
{
    pcp::db::Database db;
    db.adoptHandle(session());
    pcp::db::UpdateSql update = pcp::schedule::mainTableUpdateSql();
    pcp::db::Query q(&db);
    q.setSql(pcp::schedule::mainTableSql());
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    const pcp::db::Params params = mainTableParams();
    for (const QString& name : params.names())
        q.setParam(name, params.value(name));
    for (auto _ : state) {
        q.close();
        q.open();
        const double sum = pcp::bench::sumQueryValues(q);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = q.recordCount();
}

void BM_MainTableBareLibpq(benchmark::State& state)
{
    runBare(state, pcp::db::parseNamedParameters(pcp::schedule::mainTableSql()), mainTableParams());
}

void BM_PlainOrderFetch(benchmark::State& state)
{
    runBare(state,
            pcp::db::parseNamedParameters(
                "select * from norta_pcp.tabela_pcp where id_linha_producao = :LINHA"
                " and data_programacao between CAST(:BASE AS timestamp) - interval '1 month'"
                " and CAST(:BASE AS timestamp) + interval '1 month'"),
            {{"LINHA", kLinha}, {"BASE", hoje()}});
}

BENCHMARK(BM_MainTableDataLayer)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_MainTableBareLibpq)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PlainOrderFetch)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
