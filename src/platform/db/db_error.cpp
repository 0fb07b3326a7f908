/*
 * Builds the text of each data-layer error and marks the ones already worded for the user.
 */
#include "db_error.h"

namespace pcp::db {

namespace {
// For example, state 55P03, message "m" and detail "d" give "55P03: m\nDETAIL: d". An empty state
// leaves the message alone.
std::string composeWhat(const QString& message, const QString& sqlState, const QString& detail)
{
    QString text = sqlState.isEmpty() ? message : sqlState + QStringLiteral(": ") + message;
    if (!detail.isEmpty())
        text += QStringLiteral("\nDETAIL: ") + detail;
    return text.toStdString();
}
} // namespace

DbError::DbError(const QString& message, const QString& sqlState, const QString& detail,
                 const QString& constraint)
    : std::runtime_error(composeWhat(message, sqlState, detail)),
      message_(message), sqlState_(sqlState), detail_(detail), constraint_(constraint)
{
}

// The sentence becomes the message and the technical text becomes the detail, so fullText still
// shows it after "DETAIL:".
DbError DbError::forUser(const QString& sentence, const QString& sqlState, const QString& technical)
{
    DbError error(sentence, sqlState, technical);
    error.forUser_ = true;
    return error;
}

QString DbError::fullText() const { return QString::fromStdString(what()); }

} // namespace pcp::db
