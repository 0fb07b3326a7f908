#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct pg_result;

namespace pcp::db {

// How a column's values arrive: numbers as double, dates as QDateTime, text
// as QString (the classic desktop engine's view of an Oracle row).
enum class FieldKind { Number, Text, DateTime, Boolean, Bytes };

// One server result, shared by the datasets that read it. Values are
// converted on access, so a large result costs no more than the rows read.
class Result {
public:
    Result() = default;
    Result(pg_result* result, int clientEncoding);

    bool isNull() const { return !result_; }
    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    FieldKind columnKind(int column) const;
    // An integer column, or a numeric one without decimal places.
    bool columnIsIntegral(int column) const;
    // A numeric (exact decimal) column, whatever its scale.
    bool columnIsExactDecimal(int column) const;
    bool isNullAt(int row, int column) const;
    QVariant value(int row, int column) const;
    // Rows changed by an INSERT, UPDATE or DELETE; -1 for other statements.
    int rowsAffected() const;

private:
    std::shared_ptr<pg_result> result_;
    std::shared_ptr<const std::vector<FieldKind>> kinds_;
    int clientEncoding_ = 6;  // PG_UTF8
};

FieldKind fieldKindForType(unsigned typeOid);
// The value type of a field of that kind (also the type of its nulls).
QMetaType metaTypeFor(FieldKind kind);
QVariant decodeValue(const char* text, int length, FieldKind kind, int clientEncoding);

} // namespace pcp::db
