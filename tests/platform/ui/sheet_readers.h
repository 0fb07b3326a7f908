#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>

// Reads back what the spreadsheet writers produced, independently of them:
// cells by (row, column) as double, QString, bool, or QDateTime for numbers
// whose format is a date format.
using SheetCells = std::map<std::pair<int, int>, QVariant>;

// The named stream of a compound document (follows the FAT and the DIFAT).
QByteArray compoundStream(const QByteArray& file, const QString& name);
// The first sheet of a BIFF8 workbook stream.
SheetCells readXls(const QString& path);
// The first sheet of an .xlsx file, through `unzip -p`.
SheetCells readXlsx(const QString& path);
