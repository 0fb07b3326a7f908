/*
 * Line-based edits of a browse statement. Each appended part (filter, ordering) starts at its
 * marker line and runs to the end of the text, so the helpers cut and append whole line ranges.
 */
#include "query_text.h"

namespace pcp::framework {

int lastLineContaining(const QStringList& lines, const QString& text)
{
    // Searches backwards, so the last occurrence wins when the text repeats a marker.
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

QString quotedColumn(const QString& name)
{
    QString inner = name;
    // replace works on the copy. Example: a"b becomes "a""b", wrapped as "a""b" in outer quotes.
    return u'"' + inner.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QStringList withOrdering(QStringList lines, const QString& column, const QString& direction)
{
    const bool hasFilterPart = lines.join(u'\n').contains(kWhereMarker);
    const int order = lastLineContaining(lines, kOrderByMarker);
    // order > 0: a marker on the very first line is never cut.
    if (order > 0)
        lines.erase(lines.begin() + order, lines.end());
    // The empty filter part goes before the ordering part, which keeps the filter-then-ordering
    // order the other edits rely on.
    if (!hasFilterPart)
        lines << kWhereMarker;
    QString clause = QStringLiteral("ORDER BY ") + quotedColumn(column);
    if (!direction.isEmpty())
        clause += u' ' + direction;
    lines << kOrderByMarker << clause;
    return lines;
}

FilterSplit splitForFilter(QStringList lines)
{
    FilterSplit split;
    const int where = lastLineContaining(lines, kWhereMarker);
    const int order = lastLineContaining(lines, kOrderByMarker);
    // The ordering part is taken off first, so the filter cut below sees only the remaining lines.
    if (order > 0) {
        split.ordering = lines.mid(order);
        lines.erase(lines.begin() + order, lines.end());
    }
    // The bound check skips a filter marker that lay inside the ordering part already removed.
    if (where > 0 && where < lines.size())
        lines.erase(lines.begin() + where, lines.end());
    split.base = lines;
    return split;
}

} // namespace pcp::framework
