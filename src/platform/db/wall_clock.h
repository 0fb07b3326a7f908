#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace pcp::db {

// `date` and `timestamp without time zone` values are wall-clock readings:
// they are held as QDateTime in Qt::UTC, read as wall time, so no time-zone
// rule shifts them or makes them invalid (a day whose daylight-saving time
// starts at midnight has no local midnight), and building one asks the C
// library nothing.
QDateTime wallClock(QDate date, QTime time = QTime(0, 0));
// The workstation's clock as a wall-clock reading.
QDateTime wallClockNow();
// A date or a date-time in any time zone setting (its wall reading is kept) as a
// wall-clock reading; invalid for anything else.
QDateTime toWallClock(const QVariant& value);

} // namespace pcp::db
