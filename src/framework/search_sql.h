#pragma once

#include <QStringList>

namespace pcp::framework {

// How the search dialogs compare the typed word with a column.
enum class SearchCase { Upper, Lower, Identical };

// The operator list of the search panels, in the order the callers count.
QStringList searchOperators();

// Case conversion of the typed word: only the letters A to Z change, as the
// plant's dialogs always did (accented letters keep the case typed).
QString asciiUpper(QString text);
QString asciiLower(QString text);

// PostgreSQL has no ROWID: statements select the row address as ctid or
// alias it ROWID. Neither is shown nor offered for searching.
bool isRowIdColumn(const QString& name);

// The name of the parameter that carries the searched word.
inline const QString kSearchParameter = QStringLiteral("PESQUISA_PALAVRA");

// A condition on a column expression with the value bound as a parameter.
struct Predicate {
    QString sql;    // e.g. "LIKE :PESQUISA_PALAVRA"
    QString value;  // the bound text, wild cards included
};
// The condition for one operator: the value is trimmed and always bound,
// never written into the statement.
Predicate Predicado(const QString& op, const QString& value);

// The WHERE line of a search and the value it binds.
struct SearchCondition {
    QString line;
    QString value;
};
SearchCondition searchCondition(const QString& column, const QString& op, SearchCase caseOption,
                                const QString& word);

// The dialog's statement: the caller's select wrapped so that a search
// condition and an ordering can follow their marker lines.
QStringList searchStatement(const QString& sql, const QString& orderField);
// The statement with the previous search condition replaced by `whereLine`;
// an ordering after it stays.
QStringList withSearchLine(QStringList lines, const QString& whereLine);

} // namespace pcp::framework
