/*
 * Turns libpq text-format query results into QVariants, converting a value only when it is read.
 * Result takes over the pg_result with PQclear as its deleter and works out each column's
 * FieldKind once, in its constructor. Copies of a Result share both the server result and that
 * kind list. value() reports NULL as an empty QVariant typed by metaTypeFor, and passes every
 * other value to decodeValue. decodeValue picks the number, date-time, boolean, bytes or text
 * decoder by kind; text is read in the connection's client encoding.
 */
#include "result.h"

#include "wall_clock.h"

#include <charconv>
#include <libpq-fe.h>

namespace pcp::db {

namespace {

// Client encoding ids checked by decodeText; any other id is read as local 8-bit text.
constexpr int kUtf8 = 6;
constexpr int kLatin1 = 8;

// Does no digit checking, so the caller must have checked the layout first; for example "0314"
// with count 4 gives 314.
int digits(const char* p, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+TZ]" as printed with DateStyle ISO, read
// as the wall-clock reading it prints.
QVariant decodeDateTime(const char* p, int length)
{
    // Text too short for a date, or without dashes at positions 4 and 7, gives a typed null
    // QDateTime rather than an empty QVariant.
    if (length < 10 || p[4] != '-' || p[7] != '-')
        return QVariant(QMetaType(QMetaType::QDateTime));
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    QTime time(0, 0);
    // A time part is read only when the text reaches the seconds and has a colon after the hour;
    // otherwise the result is midnight.
    if (length >= 19 && p[13] == ':') {
        int msec = 0;
        if (length > 20 && p[19] == '.') {
            // Up to three fraction digits are weighted 100, 10 and 1 and any further digits are
            // dropped, so ".25" gives 250 ms and ".1234567" gives 123 ms.
            int scale = 100;
            for (int i = 20; i < length && i < 23 && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10)
                msec += (p[i] - '0') * scale;
        }
        time = QTime(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2), msec);
    }
    return wallClock(date, time);
}

QVariant decodeNumber(const char* p, int length)
{
    double v = 0;
    // Integer and decimal columns both become double; text that does not parse gives a typed null
    // double.
    auto [ptr, ec] = std::from_chars(p, p + length, v);
    if (ec != std::errc())
        return QVariant(QMetaType(QMetaType::Double));
    return v;
}

QVariant decodeBytes(const char* p, int length)
{
    // The hex output form "\x..." is decoded directly. fromRawData wraps the buffer without
    // copying it, and fromHex builds a new array. Any other text goes through PQunescapeBytea,
    // whose buffer is copied and then freed with PQfreemem.
    if (length >= 2 && p[0] == '\\' && p[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(p + 2, length - 2));
    size_t size = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &size);
    QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(size));
    PQfreemem(raw);
    return bytes;
}

QString decodeText(const char* p, int length, int encoding)
{
    if (encoding == kUtf8)
        return QString::fromUtf8(p, length);
    if (encoding == kLatin1)
        return QString::fromLatin1(p, length);
    return QString::fromLocal8Bit(p, length);
}


} // namespace

QMetaType metaTypeFor(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Number: return QMetaType(QMetaType::Double);
    case FieldKind::DateTime: return QMetaType(QMetaType::QDateTime);
    case FieldKind::Boolean: return QMetaType(QMetaType::Bool);
    case FieldKind::Bytes: return QMetaType(QMetaType::QByteArray);
    case FieldKind::Text: break;
    }
    return QMetaType(QMetaType::QString);
}

FieldKind fieldKindForType(unsigned oid)
{
    switch (oid) {
    case 16: return FieldKind::Boolean;
    case 17: return FieldKind::Bytes;
    case 20: case 21: case 23: case 26: case 700: case 701: case 1700:
        return FieldKind::Number;
    case 1082: case 1114: case 1184:
        return FieldKind::DateTime;
    default:
        return FieldKind::Text;
    }
}

QVariant decodeValue(const char* text, int length, FieldKind kind, int clientEncoding)
{
    switch (kind) {
    case FieldKind::Number: return decodeNumber(text, length);
    case FieldKind::DateTime: return decodeDateTime(text, length);
    // Booleans arrive as "t" or "f"; any text not starting with 't' reads as false.
    case FieldKind::Boolean: return length > 0 && text[0] == 't';
    case FieldKind::Bytes: return decodeBytes(text, length);
    case FieldKind::Text: break;
    }
    return decodeText(text, length, clientEncoding);
}

Result::Result(pg_result* result, int clientEncoding)
    : result_(result, PQclear), clientEncoding_(clientEncoding)
{
    // The vector is built once and held as shared const, so every copy of this Result uses the
    // same list.
    auto kinds = std::make_shared<std::vector<FieldKind>>();
    for (int c = 0; c < PQnfields(result); ++c)
        kinds->push_back(fieldKindForType(PQftype(result, c)));
    kinds_ = std::move(kinds);
}

// A default-constructed Result reports zero rows and columns. The per-cell accessors below
// dereference result_ without a check, so they need !isNull().
int Result::rowCount() const { return result_ ? PQntuples(result_.get()) : 0; }
int Result::columnCount() const { return result_ ? PQnfields(result_.get()) : 0; }

QString Result::columnName(int column) const
{
    return QString::fromUtf8(PQfname(result_.get(), column));
}

FieldKind Result::columnKind(int column) const { return (*kinds_)[size_t(column)]; }

bool Result::columnIsIntegral(int column) const
{
    constexpr Oid int8 = 20, int2 = 21, int4 = 23, numeric = 1700;
    const Oid type = PQftype(result_.get(), column);
    const int modifier = PQfmod(result_.get(), column);  // numeric: ((precision << 16) | scale) + 4
    // For numeric(10,0) the modifier is (10<<16)+4, the scale comes out 0 and the column counts as
    // integral. numeric(10,2) leaves scale 2. An unconstrained numeric has a modifier below 4 and
    // is not integral.
    return type == int2 || type == int4 || type == int8
           || (type == numeric && modifier >= 4 && ((modifier - 4) & 0xffff) == 0);
}

bool Result::columnIsExactDecimal(int column) const
{
    constexpr Oid numeric = 1700;
    return PQftype(result_.get(), column) == numeric;
}

bool Result::isNullAt(int row, int column) const
{
    return PQgetisnull(result_.get(), row, column);
}

QVariant Result::value(int row, int column) const
{
    PGresult* r = result_.get();
    const FieldKind kind = columnKind(column);
    // A NULL keeps its column's type, so callers can tell a NULL number from a NULL text.
    if (PQgetisnull(r, row, column))
        return QVariant(metaTypeFor(kind));
    return decodeValue(PQgetvalue(r, row, column), PQgetlength(r, row, column), kind,
                       clientEncoding_);
}

int Result::rowsAffected() const
{
    if (!result_)
        return -1;
    const QByteArray status = PQcmdStatus(result_.get());
    if (!status.startsWith("INSERT") && !status.startsWith("UPDATE") &&
        !status.startsWith("DELETE"))
        return -1;
    // The command tag "UPDATE 3" makes PQcmdTuples give "3", so the result is 3; a SELECT tag
    // returned -1 above.
    return QByteArray(PQcmdTuples(result_.get())).toInt();
}

} // namespace pcp::db
