#pragma once

// What the benchmarks share: the bench database and the two loops that read
// every value of a result, one through the data layer and one by hand.
#include "platform/db/query.h"

#include <QDateTime>
#include <QString>
#include <charconv>
#include <cstdio>
#include <libpq-fe.h>
#include <stdexcept>

namespace pcp::bench {

inline PGconn* connectBenchDatabase()
{
    PGconn* conn = PQconnectdb(qEnvironmentVariable("PCP_BENCH_CONNINFO", "dbname=pcp_bench").toUtf8());
    if (PQstatus(conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    return conn;
}

// Reads every value as the data layer hands it out (numbers as double, dates
// as QDateTime, text as QString), by hand from a libpq result.
inline double sumTypedValues(PGresult* r)
{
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
                int y = 0, m = 0, d = 0, hh = 0, mi = 0, ss = 0;
                std::sscanf(v, "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mi, &ss);
                sum += QDateTime(QDate(y, m, d), QTime(hh, mi, ss)).date().day();
            } else if (type == 25 || type == 1043) {
                sum += QString::fromUtf8(v, len).size();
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

} // namespace pcp::bench
