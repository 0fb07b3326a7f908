#pragma once

// What the benchmarks share: the bench database, the loops that read every
// value of a result (one through the data layer, one by hand), peak memory,
// the min/max statistics beside Google Benchmark's mean and median, and the
// main() of the benchmarks that show widgets.
#include "platform/db/query.h"
#include "platform/db/wall_clock.h"
#include "session/planner_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <libpq-fe.h>
#include <malloc.h>
#include <stdexcept>
#include <vector>

namespace pcp::bench {

// Runs one set-up statement on a bare connection; a failure names it.
inline void run(PGconn* conn, const char* sql)
{
    PGresult* r = PQexec(conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(std::string(sql) + ": " + message);
}

// Plans as the module's sessions do, so that bare loops and references run
// the plans the screens get.
inline void applyPlannerSettings(PGconn* conn)
{
    for (const char* setting : pcp::session::kPlannerSettings)
        run(conn, setting);
}

inline PGconn* connect(const QString& conninfo)
{
    PGconn* conn = PQconnectdb(conninfo.toUtf8());
    if (PQstatus(conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    applyPlannerSettings(conn);
    return conn;
}

inline PGconn* connectBenchDatabase()
{
    return connect(qEnvironmentVariable("PCP_BENCH_CONNINFO", "dbname=pcp_bench"));
}

// Picks `line` in a schedule browser's line selector, as a planner does.
inline void chooseLine(QWidget* browser, int line)
{
    auto* combo = browser->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
    const int index = combo->findData(double(line));
    if (index < 0)
        throw std::runtime_error("line not listed");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QApplication::processEvents();
}

inline int digits(const char* p, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// Reads every value from a libpq result by hand: numbers parsed to double,
// dates to their fields ("YYYY-MM-DD[ HH:MM:SS]"), texts as bytes. With
// `typed`, the values the data layer hands out are built too (QString,
// wall-clock QDateTime), so the difference is the layer's own overhead.
inline double sumResult(PGresult* r, bool typed)
{
    double sum = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::vector<Oid> types(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c)
        types[size_t(c)] = PQftype(r, c);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, i, c))
                continue;
            const char* v = PQgetvalue(r, i, c);
            const int len = PQgetlength(r, i, c);
            const Oid type = types[size_t(c)];
            if (type == 1114 || type == 1082) {
                const int y = digits(v, 4), m = digits(v + 5, 2), d = digits(v + 8, 2);
                const bool hasTime = len >= 19;
                const int hh = hasTime ? digits(v + 11, 2) : 0, mi = hasTime ? digits(v + 14, 2) : 0,
                          ss = hasTime ? digits(v + 17, 2) : 0;
                sum += typed ? db::wallClock(QDate(y, m, d), QTime(hh, mi, ss)).date().day()
                             : d + hh + mi + ss;
            } else if (type == 25 || type == 1043) {
                sum += typed ? QString::fromUtf8(v, len).size() : len;
            } else {
                double x = 0;
                std::from_chars(v, v + len, x);
                sum += x;
            }
        }
    return sum;
}

// The same values read through an open query, from its current row on.
inline double sumQueryValues(db::Query& q)
{
    double sum = 0;
    const int cols = q.fieldCount();
    for (; !q.eof(); q.next())
        for (int c = 0; c < cols; ++c) {
            const QVariant v = q.value(c);
            if (v.isNull())
                continue;
            switch (q.field(c).kind) {
            case db::FieldKind::DateTime: sum += v.toDateTime().date().day(); break;
            case db::FieldKind::Text: sum += v.toString().size(); break;
            default: sum += v.toDouble(); break;
            }
        }
    return sum;
}

// A figure of /proc/self/status ("VmHWM:", "VmRSS:"), in KiB.
inline long statusKb(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    const size_t length = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kb = std::atol(line + length);
    if (status)
        std::fclose(status);
    return kb;
}

// Peak resident memory of this process (VmHWM), in KiB.
inline long peakRssKb() { return statusKb("VmHWM:"); }

// Gives the freed heap back, makes the memory in use now the peak and
// returns it (KiB): what a case adds is then its own, whatever the
// repetitions or cases before it held. run.sh also runs every case in a
// process of its own.
inline long resetPeakRssKb()
{
    malloc_trim(0);
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
    return statusKb("VmRSS:");
}

// Min and max of the repetitions, beside the mean, median and deviation.
// Wall time drives the iterations; the CPU column is the whole process's.
inline void applyRange(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics("min",
                            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max",
                            [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

// The main() of a benchmark of screens: offscreen unless a platform was
// chosen, the benchmarks run inside a QApplication, and `release` drops
// what they kept (widgets, sessions) while the application still exists.
inline int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& release)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    return 0;
}

} // namespace pcp::bench
