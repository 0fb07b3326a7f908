#pragma once

#include <QString>
#include <stdexcept>

namespace pcp::db {

// Every failure of the data layer. Server errors carry the SQLSTATE and the
// server's own text, which the error presenter hands to the database for a
// sentence the user can read.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = {},
                     const QString& detail = {}, const QString& constraint = {});

    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& detail() const { return detail_; }
    const QString& constraint() const { return constraint_; }
    // "SQLSTATE: message" plus detail lines: the raw technical text.
    QString fullText() const;

private:
    QString message_;
    QString sqlState_;
    QString detail_;
    QString constraint_;
};

} // namespace pcp::db
