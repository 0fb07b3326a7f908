#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace pcp::db {

// A statement with its ":name" parameters turned into "$n" placeholders.
// A name used twice maps to the same placeholder; names are matched without
// regard to case and kept in the order of their first use.
struct ParsedSql {
    QString text;
    QStringList names;  // upper case, index i is placeholder $(i+1)
};

// Skips "::" casts, string literals, quoted identifiers, dollar-quoted bodies
// and comments, so that only real parameters are replaced.
ParsedSql parseNamedParameters(const QString& sql);

// The text with every ":name" parameter replaced by what `replace` returns
// for its upper-case name, by the same rules.
QString replaceParameters(const QString& sql, const std::function<QString(const QString&)>& replace);

// Index just past the string literal, quoted identifier, dollar-quoted body
// or comment that starts at i; i itself when none starts there.
qsizetype skipNonCode(const QString& sql, qsizetype i);

// Ordered named values with case-insensitive names. Values are typed through
// QVariant: invalid/null, numbers, text, QDate/QDateTime, bool, QByteArray.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);

    void set(const QString& name, const QVariant& value);
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    void clear() { items_.clear(); }
    bool isEmpty() const { return items_.empty(); }
    QStringList names() const;

private:
    struct Item {
        QString key;   // upper case
        QString name;  // as given
        QVariant value;
    };
    std::vector<Item> items_;
    const Item* find(const QString& name) const;
};

// Text sent to the server for a value; std::nullopt for SQL NULL. An empty
// text is NULL: the plant's statements assume that.
std::optional<QByteArray> encodeParameter(const QVariant& value);

} // namespace pcp::db
