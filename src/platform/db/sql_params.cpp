/*
 * Rewrites ":name" parameters in SQL into libpq's positional "$n" form, and encodes parameter
 * values as the text sent to the server. replaceParameters walks the statement and calls
 * skipNonCode at each position, which copies literals, quoted identifiers, comments and
 * dollar-quoted bodies unchanged. parseNamedParameters numbers each distinct upper-cased name as
 * it first appears, so ParsedSql::names[i] is the name to look up in Params for placeholder
 * $(i+1). Params keeps values in insertion order under upper-case keys, and encodeParameter turns
 * each value into text or into NULL.
 */
#include "sql_params.h"

#include "wall_clock.h"

#include <QDate>
#include <QDateTime>
#include <charconv>
#include <optional>

namespace pcp::db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// '$' counts as a name character, so a dollar sign inside an identifier is never taken as the
// start of a dollar quote.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Index just past a quoted run that starts at i with the quote character q;
// a doubled quote stands for itself.
qsizetype skipQuoted(const QString& s, qsizetype i, QChar q)
{
    const qsizetype n = s.size();
    // An unterminated quote runs to the end of the text; in 'it''s' the doubled quote is stepped
    // over and the run ends after the final quote.
    for (++i; i < n; ++i) {
        if (s[i] == q) {
            if (i + 1 < n && s[i + 1] == q) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return n;
}

// "$tag$ ... $tag$" bodies; returns i unchanged when no dollar quote starts here.
qsizetype skipDollarQuoted(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    // The tag stops at the first digit, so "$1" is not a tag and is returned as ordinary text.
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_') && !s[j].isDigit())
        ++j;
    if (j >= s.size() || s[j] != u'$')
        return i;
    // The tag includes both dollar signs, for example "$fn$"; "$$" gives the bare tag "$$".
    const QString tag = s.mid(i, j - i + 1);
    const qsizetype end = s.indexOf(tag, j + 1);
    return end < 0 ? s.size() : end + tag.size();
}

} // namespace

qsizetype skipNonCode(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"')
        return skipQuoted(sql, i, c);
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        // Returns the index of the newline, not the index after it, so the newline is copied as
        // ordinary text.
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    if (c == u'$' && (i == 0 || !isNameChar(sql[i - 1])))
        return skipDollarQuoted(sql, i);
    return i;
}

QString replaceParameters(const QString& sql, const std::function<QString(const QString&)>& replace)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype next = skipNonCode(sql, i);
        // Nothing was skipped, so the character is plain code and may start a parameter.
        if (next == i) {
            next = i + 1;
            // Both characters of "::" and ":=" are consumed together, so in "x::int" the second
            // colon cannot start a parameter named "int".
            if (c == u':' && i + 1 < n && (sql[i + 1] == u':' || sql[i + 1] == u'=')) {
                next = i + 2;  // a cast or an assignment
            } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                // The caller only ever sees the upper-cased name; ":id" passes "ID".
                out += replace(sql.mid(i + 1, j - i - 1).toUpper());
                i = j;
                continue;
            }
        }
        // Copies either a whole skipped run or the one or two plain characters just examined.
        out += QStringView(sql).mid(i, next - i);
        i = next;
    }
    return out;
}

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql out;
    out.text = replaceParameters(sql, [&out](const QString& name) {
        // "a = :x or b = :y or c = :X" becomes "$1", "$2", "$1" with names X and Y.
        qsizetype index = out.names.indexOf(name);
        if (index < 0) {
            out.names.append(name);
            index = out.names.size() - 1;
        }
        return u'$' + QString::number(index + 1);
    });
    return out;
}

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        set(name, value);
}

const Params::Item* Params::find(const QString& name) const
{
    // Lookup is a linear scan on the upper-cased name.
    const QString key = name.toUpper();
    for (const Item& item : items_)
        if (item.key == key)
            return &item;
    return nullptr;
}

void Params::set(const QString& name, const QVariant& value)
{
    // find works on items_, which set may change, so casting the constness away is allowed. A
    // repeated name keeps its first spelling and position and takes the new value.
    if (auto* item = const_cast<Item*>(find(name))) {
        item->value = value;
        return;
    }
    items_.push_back({name.toUpper(), name, value});
}

bool Params::contains(const QString& name) const { return find(name) != nullptr; }

QVariant Params::value(const QString& name) const
{
    const Item* item = find(name);
    return item ? item->value : QVariant();
}

QStringList Params::names() const
{
    QStringList result;
    for (const Item& item : items_)
        result << item.name;
    return result;
}

namespace {

QByteArray formatDouble(double v)
{
    char buffer[64];
    // std::to_chars writes the shortest text that reads back as the same double, so 0.1 becomes
    // "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QByteArray(buffer, int(end - buffer));
}

// The wall-clock reading, so the server stores exactly what the screen showed.
QByteArray formatDateTime(const QDateTime& dt)
{
    // Milliseconds are written only when they are non-zero.
    const QString format = dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return dt.toString(format).toLatin1();
}

} // namespace

std::optional<QByteArray> encodeParameter(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QByteArray(value.toBool() ? "1" : "0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // UInt values fit in a long long, so they share the signed path.
        return QByteArray::number(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QByteArray::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDouble(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        // toWallClock turns a local time into the matching UTC-labelled reading, so the fields
        // printed are the ones that were on the screen.
        return formatDateTime(toWallClock(value));
    case QMetaType::QByteArray:
        // The bytea hex input form, matching the hex path that decodeBytes reads.
        return QByteArray("\\x") + value.toByteArray().toHex();
    default: {
        const QString text = value.toString();
        if (text.isEmpty())
            return std::nullopt;
        // All other types are sent as UTF-8 from toString.
        return text.toUtf8();
    }
    }
}

} // namespace pcp::db
