/*
 * Keeps one process-wide short date format, dd/MM/yyyy until changed, and formats and parses dates
 * with it.
 */
#include "date_format.h"

#include "platform/db/wall_clock.h"

namespace pcp::ui {

namespace {
QString& format()
{
    static QString value = QStringLiteral("dd/MM/yyyy");
    return value;
}
} // namespace

QString shortDateFormat() { return format(); }
void setShortDateFormat(const QString& value) { format() = value; }

QString formatShortDate(const QDateTime& value)
{
    // An invalid date-time gives empty text, and only the date part is shown.
    return value.isValid() ? value.date().toString(format()) : QString();
}

QDateTime parseShortDate(const QString& text)
{
    // Surrounding spaces are ignored; db::wallClock turns the parsed date into a date-time.
    const QDate date = QDate::fromString(text.trimmed(), format());
    return db::wallClock(date);
}

} // namespace pcp::ui
