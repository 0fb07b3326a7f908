/*
 * Turns database result rows into JSON for the integration service: rowObject maps one row to an
 * object keyed by lower-cased column names, using field to convert each value by its column's
 * kind, and rowArray collects every row into an array, empty when there are none.
 */
#include "json_rows.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace pcp::integration {

namespace {

nlohmann::ordered_json number(double value)
{
    // Whole values travel as integers ("7", not "7.0").
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        return qint64(value);
    return value;
}

nlohmann::ordered_json dateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

nlohmann::ordered_json field(const db::Result& result, int row, int column)
{
    const bool null = result.isNullAt(row, column);
    const QVariant value = result.value(row, column);
    switch (result.columnKind(column)) {
    case db::FieldKind::Number:
        // A null exact-decimal column stays JSON null; any other null numeric column becomes 0.
        if (null)  // the service reads a missing integer or float as 0
            return result.columnIsExactDecimal(column) ? nlohmann::ordered_json() : number(0);
        return number(value.toDouble());
    case db::FieldKind::DateTime:
        return null ? nlohmann::ordered_json() : dateTime(value);
    case db::FieldKind::Boolean:
        return value.toBool();
    case db::FieldKind::Text:
    case db::FieldKind::Bytes:
        break;
    }
    return value.toString().toStdString();
}

} // namespace

nlohmann::ordered_json rowObject(const db::Result& result, int row, const QStringList& skip)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (int column = 0; column < result.columnCount(); ++column) {
        const QString name = result.columnName(column).toLower();
        // Skipped names are compared after lower-casing, so callers pass them in lower case.
        if (!skip.contains(name))
            object[name.toStdString()] = field(result, row, column);
    }
    return object;
}

nlohmann::ordered_json rowArray(const db::Result& result)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int row = 0; row < result.rowCount(); ++row)
        rows.push_back(rowObject(result, row));
    return rows;
}

} // namespace pcp::integration
