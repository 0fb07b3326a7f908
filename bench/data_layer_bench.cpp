// Opening a large query through the data layer and reading every field,
// against a bare libpq loop doing the same in the same run.
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <QDateTime>
#include <charconv>
#include <cstdio>
#include <cstring>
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

long peakRssKb()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    if (status)
        std::fclose(status);
    return kb;
}

void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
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

// What a hand-written program does: fetch, then read every value, numbers
// parsed to double, dates to their parts, text as bytes.
void BM_BareLibpq(benchmark::State& state)
{
    PGconn* conn = session().conn;
    resetPeak();
    const long before = peakRssKb();
    for (auto _ : state) {
        PGresult* r = PQexec(conn, kSelect);
        double sum = 0;
        const int rows = PQntuples(r), cols = PQnfields(r);
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(r, i, c))
                    continue;
                const char* v = PQgetvalue(r, i, c);
                const int len = PQgetlength(r, i, c);
                const Oid type = PQftype(r, c);
                if (type == 1114 || type == 1082) {
                    int y = 0, m = 0, d = 0;
                    std::sscanf(v, "%d-%d-%d", &y, &m, &d);
                    sum += d;
                } else if (type == 25 || type == 1043) {
                    sum += len;
                } else {
                    double x = 0;
                    std::from_chars(v, v + len, x);
                    sum += x;
                }
            }
        benchmark::DoNotOptimize(sum);
        PQclear(r);
    }
    state.counters["peak_rss_MB"] = double(peakRssKb() - before) / 1024.0;
}

// The same loop producing the values the data layer gives (double, QString,
// QDateTime): the fair reference for the layer's own overhead.
void BM_BareLibpqTyped(benchmark::State& state)
{
    PGconn* conn = session().conn;
    resetPeak();
    const long before = peakRssKb();
    for (auto _ : state) {
        PGresult* r = PQexec(conn, kSelect);
        const double sum = pcp::bench::sumTypedValues(r);
        benchmark::DoNotOptimize(sum);
        PQclear(r);
    }
    state.counters["peak_rss_MB"] = double(peakRssKb() - before) / 1024.0;
}

void BM_DataLayerQuery(benchmark::State& state)
{
    pcp::db::Database db;
    db.adoptHandle(session().conn);
    resetPeak();
    const long before = peakRssKb();
    for (auto _ : state) {
        pcp::db::Query q(&db);
        q.setSql(kSelect);
        q.open();
        const double sum = pcp::bench::sumQueryValues(q);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["peak_rss_MB"] = double(peakRssKb() - before) / 1024.0;
}

BENCHMARK(BM_BareLibpq)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BareLibpqTyped)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DataLayerQuery)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
