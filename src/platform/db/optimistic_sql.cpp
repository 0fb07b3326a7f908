/*
 * Splits an UPDATE by hand at its top-level SET and WHERE and builds conditions that a column
 * still holds the value it was loaded with. Scanning steps over whatever skipNonCode reports and
 * ignores everything inside parentheses, so a WHERE inside a subquery or function call does not
 * count.
 */
#include "optimistic_sql.h"

#include "sql_params.h"

namespace pcp::db {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Positions of the top-level code: outside literals, comments and brackets.
void scanTopLevel(const QString& sql, const std::function<bool(qsizetype)>& visit)
{
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype skipped = skipNonCode(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && !visit(i))
            return;
        ++i;
    }
}

// Start of each top-level occurrence of `word`.
std::vector<qsizetype> findWord(const QString& sql, const QString& word)
{
    std::vector<qsizetype> found;
    scanTopLevel(sql, [&](qsizetype i) {
        // Whole words only, in any case. "where" is not found inside "x_where" or "wherever", and
        // $ counts as part of a word.
        if ((i == 0 || !isWordChar(sql[i - 1])) && sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
            && (i + word.size() >= sql.size() || !isWordChar(sql[i + word.size()])))
            found.push_back(i);
        return true;
    });
    return found;
}

std::vector<QString> splitTopLevel(const QString& text, QChar separator)
{
    std::vector<QString> parts;
    qsizetype start = 0;
    scanTopLevel(text, [&](qsizetype i) {
        if (text[i] == separator) {
            parts.push_back(text.mid(start, i - start));
            start = i + 1;
        }
        return true;
    });
    // The part after the last separator is always added, so empty text gives one empty part.
    parts.push_back(text.mid(start));
    return parts;
}

} // namespace

std::optional<std::pair<QString, QString>> splitWhere(const QString& sql)
{
    const auto where = findWord(sql, QStringLiteral("where"));
    // Both a missing WHERE and more than one top-level WHERE give no split. The +5 steps over the
    // keyword itself.
    if (where.size() != 1)
        return std::nullopt;
    return std::pair{sql.left(where[0]), sql.mid(where[0] + 5).trimmed()};
}

std::optional<UpdateStatement> splitUpdate(const QString& sql)
{
    const auto set = findWord(sql, QStringLiteral("set"));
    const auto where = splitWhere(sql);
    // The statement must start with update and have exactly one top-level SET and one top-level
    // WHERE.
    if (set.size() != 1 || !where || !sql.trimmed().startsWith(QLatin1String("update"), Qt::CaseInsensitive))
        return std::nullopt;
    UpdateStatement statement;
    statement.head = sql.left(set[0]);
    statement.condition = where->second;
    // Only the text between SET and WHERE is split. For example, "a = :a, b = coalesce(:b, 0)"
    // gives (a, :a) and (b, coalesce(:b, 0)). A part without '=', or starting with one, rejects
    // the statement.
    const QString list = where->first.mid(set[0] + 3);
    for (const QString& part : splitTopLevel(list, u',')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq <= 0)
            return std::nullopt;
        statement.assignments.push_back({part.left(eq).trimmed(), part.mid(eq + 1).trimmed()});
    }
    return statement;
}

QString unchangedCondition(const UpdateStatement::Assignment& assignment, const QStringList& fields,
                           bool loadedNull)
{
    // Parameters listed in fields become their loaded values. For example, coalesce(:qtd, 0) with
    // fields {qtd} becomes coalesce(:OLD_qtd, 0), while other parameters keep their current names.
    const QString old = replaceParameters(assignment.expression, [&](const QString& name) {
        return (fields.contains(name) ? QStringLiteral(":OLD_") : QStringLiteral(":")) + name;
    });
    QStringList same{assignment.column + QStringLiteral(" IS NOT DISTINCT FROM ") + old};
    if (fields.size() == 1) {
        // An expression that is not the value itself (a coalesce, a suffix):
        // the column may hold the value as loaded. Compared as text, since
        // the parameter is typed by its first use.
        const bool bare = assignment.expression.trimmed().compare(u':' + fields.first(), Qt::CaseInsensitive) == 0;
        if (!bare)
            same << QStringLiteral("%1::text IS NOT DISTINCT FROM (:OLD_%2)::text").arg(assignment.column, fields.first());
        if (loadedNull)
            same << assignment.column + QStringLiteral(" IS NULL");
    }
    // For example, column qtd, expression :qtd and a loaded NULL give "(qtd IS NOT DISTINCT FROM
    // :OLD_qtd OR qtd IS NULL)".
    return u'(' + same.join(QStringLiteral(" OR ")) + u')';
}

} // namespace pcp::db
