#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pcp::db {

// An update object's modify statement cut at its top level:
// "<head> SET <column> = <expression>, ... WHERE <condition>".
struct UpdateStatement {
    struct Assignment {
        QString column;
        QString expression;
    };
    QString head;
    std::vector<Assignment> assignments;
    QString condition;
};

// std::nullopt when the text is not a single UPDATE ... SET ... WHERE.
std::optional<UpdateStatement> splitUpdate(const QString& sql);
// Text and condition of a statement that ends in its WHERE clause.
std::optional<std::pair<QString, QString>> splitWhere(const QString& sql);

// "column still holds what was read": equal to the assignment's expression
// over the values as loaded (each of `fields` as ":OLD_X"), or, for an
// expression of one field, to that field as loaded (as text). `loadedNull`
// says that field was loaded null, which a coalesce would hide.
QString unchangedCondition(const UpdateStatement::Assignment& assignment, const QStringList& fields,
                           bool loadedNull);

} // namespace pcp::db
