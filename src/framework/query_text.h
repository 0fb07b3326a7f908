#pragma once

#include <QStringList>

namespace pcp::framework {

// Browse queries are an outer select ("SELECT tmp.*" ... ")tmp") to which a
// filter part and an ordering part are appended; each part runs from its
// marker line to the end of the text.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Appended to a LIKE on a typed value: "%" and "_" stay wild cards, but no
// character escapes (PostgreSQL would take a backslash as an escape, which
// the plant's users never meant and which fails at the pattern's end).
inline const QString kNoLikeEscape = QStringLiteral(" ESCAPE ''");

// Index of the last line containing `text`, or -1.
int lastLineContaining(const QStringList& lines, const QString& text);

// A column name as appended parts write it: in double quotes, with a
// double quote inside doubled.
QString quotedColumn(const QString& name);

// The text ordered by one column, replacing an earlier ordering part and
// adding an empty filter part when there is none. `direction` is "ASC",
// "DESC" or empty.
QStringList withOrdering(QStringList lines, const QString& column, const QString& direction = {});

// The text without its filter part and, separately, its ordering part.
struct FilterSplit {
    QStringList base;
    QStringList ordering;
};
FilterSplit splitForFilter(QStringList lines);

} // namespace pcp::framework
