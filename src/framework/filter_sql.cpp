/*
 * Turns the filter dialog's criteria into SQL text. Each operator word maps through the operator
 * table, each typed value becomes a literal of its column's kind, and filterPart joins the results
 * into WHERE lines. Every failure is thrown as InvalidFilterDate or InvalidFilterCriterion, so a
 * caller gets either all the lines or none of them.
 */
#include "filter_sql.h"

#include "query_text.h"

#include "platform/ui/date_format.h"

#include <QLocale>
#include <QRegularExpression>

namespace pcp::framework {

namespace {

struct Operator {
    const char* word;
    const char* sql;
};

// The value forms: plain, LIKE patterns, a range, a list, none.
const Operator kOperators[] = {
    {"CONTENDO", "LIKE"}, {"DENTRO", "IN"},     {"DIFERENTE", "<>"}, {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="},     {"INICIADO", "LIKE"}, {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="}, {"MENOR", "<"},      {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

QString sqlOperator(const QString& word)
{
    for (const Operator& op : kOperators)
        if (word == QLatin1String(op.word))
            return QString::fromLatin1(op.sql);
    throw InvalidFilterCriterion("unknown operator " + word.toStdString());
}

QString textLiteral(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\'', QStringLiteral("''"));
    // Example: O'Brien becomes 'O''Brien', and a\b becomes E'a\\b'.
    if (!escaped.contains(u'\\'))
        return u'\'' + escaped + u'\'';
    // The escape-string form reads backslashes the same way whatever the
    // server's standard_conforming_strings says.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    return QStringLiteral("E'") + escaped + u'\'';
}

QString numberLiteral(const QString& value)
{
    static const QRegularExpression plain(
        QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    // Plain forms such as 12, -3.5, .5 or 1e3 pass through unchanged.
    if (plain.match(value).hasMatch())
        return value;
    bool ok = false;
    const double number = QLocale().toDouble(value, &ok);  // "1.234,5" typed the local way
    if (!ok)
        throw InvalidFilterCriterion("not a number: " + value.toStdString());
    // The number is written back with up to fifteen significant digits in the C form, so 1234.5
    // stays 1234.5 whatever the locale.
    return QString::number(number, 'g', 15);
}

QString dateLiteral(const QString& value)
{
    const QDateTime date = ui::parseShortDate(value);
    if (!date.isValid())
        throw InvalidFilterDate();
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')")
        .arg(date.date().toString(QStringLiteral("dd/MM/yyyy")));
}

QString valueFor(const ui::Criterion& c, db::FieldKind kind)
{
    // NULO takes no value, so the condition ends at IS NULL.
    if (c.op == QLatin1String("NULO"))
        return {};
    if (c.op == QLatin1String("DENTRO")) {
        QStringList items;
        // Example: "1, 2" on a number column gives (1, 2), while "1,,2" throws on its empty item.
        for (const QString& item : c.value1.split(u',')) {
            if (item.trimmed().isEmpty())
                throw InvalidFilterCriterion("empty item in list");
            items << sqlLiteral(item.trimmed(), kind);
        }
        return u'(' + items.join(QStringLiteral(", ")) + u')';
    }
    QString first = c.value1.trimmed();
    // Example: CONTENDO with abc on a text column gives '%abc%'. The wildcards are added before
    // quoting, so the literal step never doubles them.
    if (c.op == QLatin1String("INICIADO"))
        first += u'%';
    else if (c.op == QLatin1String("FINALIZADO"))
        first.prepend(u'%');
    else if (c.op == QLatin1String("CONTENDO"))
        first = u'%' + first + u'%';
    QString value = sqlLiteral(first, kind);
    // Every LIKE form gets kNoLikeEscape after its pattern. ENTRE takes its second value from
    // value2, so 1 and 5 give 1 AND 5.
    if (sqlOperator(c.op) == QLatin1String("LIKE"))
        value += kNoLikeEscape;
    else if (c.op == QLatin1String("ENTRE"))
        value += QStringLiteral(" AND ") + sqlLiteral(c.value2.trimmed(), kind);
    return value;
}

} // namespace

QStringList filterOperators()
{
    QStringList words;
    for (const Operator& op : kOperators)
        words << QString::fromLatin1(op.word);
    return words;
}

QStringList filterConnectors() { return {QStringLiteral("E"), QStringLiteral("OU")}; }

QString sqlLiteral(const QString& value, db::FieldKind kind)
{
    switch (kind) {
    case db::FieldKind::Text: return textLiteral(value);
    case db::FieldKind::DateTime: return dateLiteral(value);
    default: return numberLiteral(value);
    }
}

QStringList filterPart(const QList<ui::Criterion>& criteria, const ColumnKinds& kindOf)
{
    QStringList lines;
    for (const ui::Criterion& c : criteria) {
        const QString column = c.field.trimmed();
        const std::optional<db::FieldKind> kind = kindOf(column);
        // A column the query lacks stops the whole filter before any line is added.
        if (!kind)
            throw InvalidFilterCriterion("unknown column " + column.toStdString());
        // The first criterion's connector is ignored because nothing comes before it. Later ones
        // give OR for "OU" and AND for anything else.
        const QString connector = lines.isEmpty() ? QString()
                                  : c.connector == QLatin1String("OU") ? QStringLiteral("OR")
                                                                        : QStringLiteral("AND");
        // Example with two criteria: the marker, "WHERE ", "  <column> = 1", then "OR  <column>
        // LIKE ...". With no criteria the list stays empty.
        if (lines.isEmpty())
            lines << kWhereMarker << QStringLiteral("WHERE ");
        lines << connector + QStringLiteral("  ") + quotedColumn(column) + u' ' + sqlOperator(c.op) +
                     u' ' + valueFor(c, *kind);
    }
    return lines;
}

} // namespace pcp::framework
