#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;

namespace pcp::ui {

// A grid's content as it is exported: column captions and rows of typed
// values (numbers, texts, QDate/QDateTime, bools; null for empty cells).
struct SheetTable {
    QStringList headers;
    std::vector<std::vector<QVariant>> rows;
};

// Every row of the model, depth first (groups expanded, children right
// after their group row), for the given columns in that order.
SheetTable sheetTable(const QAbstractItemModel& model, const std::vector<int>& columns);
// The columns the view shows, in the order it shows them, and every row.
SheetTable sheetTableFromView(const QAbstractItemView& view);

// Spreadsheet files with one sheet: the captions in the first row, then
// the rows, each cell in its native type (dates as dates). They raise
// std::runtime_error when the file cannot be written and
// std::length_error when the table does not fit the format.
void writeXlsx(const QString& path, const SheetTable& table);
void writeXls(const QString& path, const SheetTable& table);

// How a value is written.
enum class CellKind { Blank, Number, Text, Date, DateTime, Boolean };
CellKind cellKind(const QVariant& value);
// Days since 1899-12-30, with the time as the fraction: the spreadsheet
// programs' date serial.
double dateSerial(const QDateTime& value);
// A date format with day, month and four-digit year, as the screens show.
extern const char* const kSheetDateFormat;
extern const char* const kSheetDateTimeFormat;

} // namespace pcp::ui
