#pragma once

#include "platform/db/result.h"
#include "platform/ui/criteria_panel.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace pcp::framework {

// The operator words of the filter, sorted as the list shows them.
QStringList filterOperators();
// "E" (and) and "OU" (or).
QStringList filterConnectors();

// A value typed for a date column that is not a dd/mm/yyyy date.
class InvalidFilterDate : public std::runtime_error {
public:
    InvalidFilterDate() : std::runtime_error("invalid date in filter") {}
};
// A criterion that cannot become a condition (a column the query lacks, an
// operator not in the list, a number that is not one, an empty list).
class InvalidFilterCriterion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A typed value as a literal of the column's kind: a text literal with its
// quotes doubled, a date through TO_DATE, or a number checked to be one.
// Nothing typed can end the literal.
QString sqlLiteral(const QString& value, db::FieldKind kind);

// The kind of a column of the main query by its name (nothing if absent).
using ColumnKinds = std::function<std::optional<db::FieldKind>(const QString& column)>;

// The filter part for the criteria: the WHERE marker, "WHERE ", and one
// line per criterion ("AND"/"OR", two blanks, the quoted column, the
// operator and the value); nothing when there are no criteria.
QStringList filterPart(const QList<ui::Criterion>& criteria, const ColumnKinds& kindOf);

} // namespace pcp::framework
