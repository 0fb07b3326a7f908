#pragma once

#include <QDateTime>
#include <QString>

namespace pcp::ui {

// The short date format every screen shows and parses dates with.
QString shortDateFormat();
void setShortDateFormat(const QString& format);

QString formatShortDate(const QDateTime& value);
// A wall-clock midnight; invalid when the text is not a date in the short format.
QDateTime parseShortDate(const QString& text);

} // namespace pcp::ui
