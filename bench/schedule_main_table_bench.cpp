// The schedule browser's main query on the large plant, for a deboning line
// and an industrialised line: its reload through the data layer against the
// same statement in a bare libpq loop, and that statement against a plain
// fetch of the same orders' rows, both also at the transfer floor (COPY to
// the client, nothing decoded), apart and interleaved.
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "schedule/main_table_sql.h"

#include <benchmark/benchmark.h>
#include <QDate>
#include <chrono>
#include <vector>
#include <libpq-fe.h>
#include <stdexcept>

namespace {

constexpr int kDesossa = 1;           // a deboning line of the demo plant
constexpr int kIndustrializados = 5;  // an industrialised line

PGconn* session()
{
    static PGconn* conn = pcp::bench::connectBenchDatabase();
    return conn;
}

QDate hoje() { return QDate::currentDate(); }

pcp::db::Params mainTableParams(int linha)
{
    return {{"TIPO", "P"},          {"SITUACAO", "A"},
            {"ID_LINHA_PRODUCAO", linha}, {"DATA_BASE", hoje()},
            {"DATA_INICIO", hoje()}, {"DATA_FINAL", hoje()}};
}

// The orders the statement lists, as they are stored.
QString plainFetchSql()
{
    return "select * from norta_pcp.tabela_pcp where id_linha_producao = :ID_LINHA_PRODUCAO"
           " and ((origem <> 'I' and data_programacao between CAST(:DATA_BASE AS timestamp) - interval '1 month'"
           " and CAST(:DATA_BASE AS timestamp) + interval '1 month')"
           " or (origem = 'I' and data_programacao >= CAST(:DATA_INICIO AS timestamp)"
           " and data_programacao < CAST(:DATA_FINAL AS timestamp) + interval '1 day'))";
}

std::vector<QByteArray> encodedParams(const pcp::db::ParsedSql& sql, const pcp::db::Params& params)
{
    std::vector<QByteArray> encoded;
    for (const QString& name : sql.names)
        encoded.push_back(pcp::db::encodeParameter(params.value(name)).value_or(QByteArray()));
    return encoded;
}

// COPY takes no parameters: the values go in as quoted literals, as untyped
// as bound parameters are.
QByteArray withLiterals(const pcp::db::ParsedSql& sql, const pcp::db::Params& params)
{
    QString text = sql.text;
    const std::vector<QByteArray> encoded = encodedParams(sql, params);
    for (int i = int(encoded.size()); i >= 1; --i) {
        char* literal = PQescapeLiteral(session(), encoded[size_t(i - 1)].constData(),
                                        size_t(encoded[size_t(i - 1)].size()));
        text.replace(u'$' + QString::number(i), QString::fromUtf8(literal));
        PQfreemem(literal);
    }
    return text.toUtf8();
}

// The statement with its parameters, sent the way any libpq program would.
void runBare(benchmark::State& state, const pcp::db::ParsedSql& sql, const pcp::db::Params& params)
{
    const std::vector<QByteArray> encoded = encodedParams(sql, params);
    std::vector<const char*> values;
    for (const QByteArray& e : encoded)
        values.push_back(e.constData());
    const QByteArray text = sql.text.toUtf8();
    int rows = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        PGresult* r = PQexecParams(session(), text.constData(), int(values.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        rows = PQntuples(r);
        bytes = PQresultMemorySize(r);
        benchmark::DoNotOptimize(pcp::bench::sumResult(r, true));
        PQclear(r);
    }
    state.counters["rows"] = rows;
    state.counters["result_KiB_per_row"] = rows ? double(bytes) / 1024.0 / rows : 0;
}

// The statement's rows sent to the client as COPY text and thrown away;
// answers how many lines came.
long copyOnce(const QByteArray& copy)
{
    PGresult* r = PQexec(session(), copy.constData());
    if (PQresultStatus(r) != PGRES_COPY_OUT)
        throw std::runtime_error(PQresultErrorMessage(r));
    PQclear(r);
    long rows = 0;
    char* line = nullptr;
    while (PQgetCopyData(session(), &line, 0) > 0) {
        ++rows;
        PQfreemem(line);
    }
    PQclear(PQgetResult(session()));
    return rows;
}

QByteArray copyText(const QString& sql, const pcp::db::Params& params)
{
    return "COPY (" + withLiterals(pcp::db::parseNamedParameters(sql), params) + ") TO STDOUT";
}

void runCopy(benchmark::State& state, const QString& sql, const pcp::db::Params& params)
{
    const QByteArray copy = copyText(sql, params);
    long rows = 0;
    for (auto _ : state)
        rows = copyOnce(copy);
    state.counters["lines"] = double(rows);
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
    const pcp::db::Params params = mainTableParams(int(state.range(0)));
    for (const QString& name : params.names())
        q.setParam(name, params.value(name));
    for (auto _ : state) {
        q.close();
        q.open();
        benchmark::DoNotOptimize(pcp::bench::sumQueryValues(q));
    }
    state.counters["rows"] = q.recordCount();
}

void BM_MainTableBareLibpq(benchmark::State& state)
{
    runBare(state, pcp::db::parseNamedParameters(pcp::schedule::mainTableSql()),
            mainTableParams(int(state.range(0))));
}

void BM_PlainOrderFetch(benchmark::State& state)
{
    runBare(state, pcp::db::parseNamedParameters(plainFetchSql()), mainTableParams(int(state.range(0))));
}

void BM_MainTableCopy(benchmark::State& state)
{
    runCopy(state, pcp::schedule::mainTableSql(), mainTableParams(int(state.range(0))));
}

void BM_PlainOrderCopy(benchmark::State& state)
{
    runCopy(state, plainFetchSql(), mainTableParams(int(state.range(0))));
}

// Both at the transfer floor, one after the other in every iteration, so
// that both see the same machine: on a shared host the load drifts between
// cases run minutes apart. The ratio is of their summed times.
void BM_MainTableVsPlainCopy(benchmark::State& state)
{
    const pcp::db::Params params = mainTableParams(int(state.range(0)));
    const QByteArray statement = copyText(pcp::schedule::mainTableSql(), params);
    const QByteArray plain = copyText(plainFetchSql(), params);
    using Clock = std::chrono::steady_clock;
    Clock::duration statementTime{}, plainTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        copyOnce(statement);
        const Clock::time_point middle = Clock::now();
        copyOnce(plain);
        statementTime += middle - start;
        plainTime += Clock::now() - middle;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["statement_ms"] = ms(statementTime);
    state.counters["plain_ms"] = ms(plainTime);
    state.counters["ratio"] = ms(statementTime) / ms(plainTime);
}

void lines(benchmark::internal::Benchmark* b)
{
    pcp::bench::applyRange(b);
    b->ArgName("linha")->Arg(kDesossa)->Arg(kIndustrializados);
}

BENCHMARK(BM_MainTableDataLayer)->Apply(lines);
BENCHMARK(BM_MainTableBareLibpq)->Apply(lines);
BENCHMARK(BM_PlainOrderFetch)->Apply(lines);
BENCHMARK(BM_MainTableCopy)->Apply(lines);
BENCHMARK(BM_PlainOrderCopy)->Apply(lines);
BENCHMARK(BM_MainTableVsPlainCopy)->Apply(lines);

} // namespace

BENCHMARK_MAIN();
