// Opening a large query through the data layer and reading every field,
// against a bare libpq loop doing the same in the same run.
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libpq-fe.h>
#include <stdexcept>

namespace {

constexpr int kRows = 100000;
const char* const kSelect = "select * from bench_rows order by id";

// 100,000 rows of 20 columns: keys, quantities, texts and dates.
void ensureTable(PGconn* conn)
{
    PGresult* r = PQexec(conn, "select count(*) from bench_rows");
    const bool ready = PQresultStatus(r) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(r, 0, 0)) == kRows;
    PQclear(r);
    if (ready)
        return;
    PQclear(PQexec(conn, "drop table if exists bench_rows"));
    r = PQexec(conn,
               "create table bench_rows as select g as id, g % 97 as id_linha, g % 13 as id_familia,"
               " g % 7 as prioridade, g % 2 as liberado,"
               " (g * 1.25)::numeric(14,3) as quantidade, (g % 1000) / 3.0 as peso,"
               " (g % 50) * 0.5 as tolerancia, g * 0.001 as percentual, (g % 9)::numeric as turno,"
               " 'ORDEM ' || g as descricao, md5(g::text) as observacao, chr(65 + g % 5) as situacao,"
               " 'usuario' || (g % 20) as usuario, repeat('x', g % 40) as justificativa,"
               " timestamp '2026-01-01' + g * interval '1 minute' as data_programacao,"
               " timestamp '2026-01-01 06:00' + g * interval '1 second' as data_abertura,"
               " case when g % 3 = 0 then null else timestamp '2026-02-01' end as data_encerramento,"
               " date '2026-01-01' + (g % 365) as data_producao,"
               " timestamp '2026-03-01' + (g % 100) * interval '1 hour' as data_liberado"
               " from generate_series(1, 100000) g");
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(r));
    PQclear(r);
}

struct Session {
    PGconn* conn = pcp::bench::connectBenchDatabase();
    Session() { ensureTable(conn); }
    ~Session() { PQfinish(conn); }
};

Session& session()
{
    static Session s;
    return s;
}

// What a hand-written program does: fetch, then read every value, parsing
// the bytes by hand (numbers to double, dates to their fields, texts as bytes).
void BM_BareLibpq(benchmark::State& state)
{
    PGconn* conn = session().conn;
    const long before = pcp::bench::resetPeakRssKb();
    for (auto _ : state) {
        PGresult* r = PQexec(conn, kSelect);
        benchmark::DoNotOptimize(pcp::bench::sumResult(r, false));
        PQclear(r);
    }
    state.counters["peak_rss_MB"] = double(pcp::bench::peakRssKb() - before) / 1024.0;
}

// The same loop also building the values the data layer hands out (double,
// QString, wall-clock QDateTime).
void BM_BareLibpqTyped(benchmark::State& state)
{
    PGconn* conn = session().conn;
    const long before = pcp::bench::resetPeakRssKb();
    for (auto _ : state) {
        PGresult* r = PQexec(conn, kSelect);
        benchmark::DoNotOptimize(pcp::bench::sumResult(r, true));
        PQclear(r);
    }
    state.counters["peak_rss_MB"] = double(pcp::bench::peakRssKb() - before) / 1024.0;
}

void BM_DataLayerQuery(benchmark::State& state)
{
    pcp::db::Database db;
    db.adoptHandle(session().conn);
    const long before = pcp::bench::resetPeakRssKb();
    for (auto _ : state) {
        pcp::db::Query q(&db);
        q.setSql(kSelect);
        q.open();
        benchmark::DoNotOptimize(pcp::bench::sumQueryValues(q));
    }
    state.counters["peak_rss_MB"] = double(pcp::bench::peakRssKb() - before) / 1024.0;
}

BENCHMARK(BM_BareLibpq)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_BareLibpqTyped)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_DataLayerQuery)->Apply(pcp::bench::applyRange);

} // namespace

BENCHMARK_MAIN();
