/*
 * Writes the SQL text of a search. The caller's select is wrapped in an outer select followed by
 * filter and ordering markers. A column, an operator and the typed word become one WHERE line with
 * the word bound as a parameter. That line then replaces the previous filter part while the
 * ordering is kept.
 */
#include "search_sql.h"

#include "query_text.h"

#include <stdexcept>

namespace pcp::framework {

QStringList searchOperators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString asciiUpper(QString text)
{
    // Only ASCII letters change: "ção" becomes "çãO".
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

QString asciiLower(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    return text;
}

bool isRowIdColumn(const QString& name)
{
    // Compares the name in upper case, so rowid, RowId and ctid all match.
    const QString upper = name.toUpper();
    return upper == QLatin1String("ROWID") || upper == QLatin1String("CTID");
}

Predicate Predicado(const QString& op, const QString& value)
{
    // The word is trimmed before wild cards are added. Example: Iniciado with "ab " binds "ab%".
    const QString word = value.trimmed();
    const QString parameter = u':' + kSearchParameter;
    const QString like = QStringLiteral("LIKE ") + parameter + kNoLikeEscape;
    if (op == QLatin1String("Contendo"))
        return {like, u'%' + word + u'%'};
    if (op == QLatin1String("Iniciado"))
        return {like, word + u'%'};
    if (op == QLatin1String("Finalizado"))
        return {like, u'%' + word};
    // Comparison operators are written into the statement as given, so only the listed ones pass;
    // anything else throws.
    if (!searchOperators().contains(op))
        throw std::invalid_argument("unknown search operator");
    return {op + u' ' + parameter, word};
}

SearchCondition searchCondition(const QString& column, const QString& op, SearchCase caseOption,
                                const QString& word)
{
    // Oracle compared any column with a text; here the column is read as
    // text for the case functions and for pattern matches, while a plain
    // comparison lets the server read the bound value as the column's type.
    const bool pattern = op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") ||
                         op == QLatin1String("Finalizado");
    const QString quoted = quotedColumn(column);
    QString expression;
    QString typed = word;
    switch (caseOption) {
    case SearchCase::Upper:
        expression = QStringLiteral("upper(%1::text)").arg(quoted);
        typed = asciiUpper(word);
        break;
    case SearchCase::Lower:
        expression = QStringLiteral("lower(%1::text)").arg(quoted);
        typed = asciiLower(word);
        break;
    case SearchCase::Identical:
        // Identical keeps a plain comparison on the column's own type, but LIKE still needs text.
        expression = pattern ? quoted + QStringLiteral("::text") : quoted;
        break;
    }
    const Predicate predicate = Predicado(op, typed);
    // Example: column Nome, Contendo, Upper and the word "ab" give WHERE upper("Nome"::text) LIKE
    // :PESQUISA_PALAVRA ESCAPE '' with the value %AB%.
    return {QStringLiteral("WHERE ") + expression + u' ' + predicate.sql, predicate.value};
}

QStringList searchStatement(const QString& sql, const QString& orderField)
{
    // PostgreSQL 15 wants a name for a subquery in FROM.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") pesquisa"), kWhereMarker,
                      kOrderByMarker};
    // An order field that is blank after trimming adds no ORDER BY, only the empty marker lines.
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedColumn(orderField.trimmed());
    return lines;
}

QStringList withSearchLine(QStringList lines, const QString& whereLine)
{
    // Without a filter marker, the new lines go before the ordering marker, or at the end when
    // that is missing too. With one, the old filter lines up to the ordering marker are removed.
    int where = lastLineContaining(lines, kWhereMarker);
    const int order = lastLineContaining(lines, kOrderByMarker);
    if (where < 0)
        where = order < 0 ? int(lines.size()) : order;
    else if (order > where)
        lines.erase(lines.begin() + where, lines.begin() + order);
    lines.insert(where, whereLine);
    // Both lines are inserted at the same index, so the marker ends up first and the WHERE line
    // right after it.
    lines.insert(where, kWhereMarker);
    return lines;
}

} // namespace pcp::framework
