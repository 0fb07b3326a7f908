#pragma once

#include <QString>
#include <QVariant>

namespace pcp::ui {

// Text of a field value as grids and edits show it. Numbers follow a
// display format of the classic desktop kind: up to three sections
// "positive;negative;zero", each with an optional literal prefix and suffix
// around a number pattern ("0" a required digit, "#" an optional one, ","
// thousands separators, "." the decimal point), e.g. ",0.000", "0000",
// "#,0;-#,0", "Total:,0" or ";; " (zero shown blank). Dates use the short
// date format, with the time when it is not midnight, or the Qt date-time
// format given. Separators are those of the default locale.
QString formatValue(const QVariant& value, const QString& displayFormat = {});

} // namespace pcp::ui
