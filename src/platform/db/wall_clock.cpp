#include "wall_clock.h"

namespace pcp::db {

QDateTime wallClock(QDate date, QTime time)
{
    if (!date.isValid())
        return {};
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime wallClockNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return wallClock(now.date(), now.time());
}

QDateTime toWallClock(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return wallClock(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.timeSpec() == Qt::UTC)
            return dt;
        // A local time in a daylight-saving gap is invalid but keeps its fields.
        return wallClock(dt.date(), dt.time());
    }
    default:
        return {};
    }
}

} // namespace pcp::db
