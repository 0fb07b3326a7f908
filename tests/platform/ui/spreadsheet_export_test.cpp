// The spreadsheet writers, checked by reading the files back cell by cell.
#include "platform/ui/compound_file.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/spreadsheet_export.h"
#include "sheet_readers.h"
#include "support/qt_printers.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace pcp::ui;

namespace {

// The value goes into Qt::EditRole only, so it keeps its QVariant type (double, QDateTime, bool or
// QString).
QStandardItem* item(const QVariant& value)
{
    auto* i = new QStandardItem;
    i->setData(value, Qt::EditRole);
    return i;
}

// Two groups with their rows; every kind of cell.
void fillGroupedModel(QStandardItemModel& model)
{
    model.setHorizontalHeaderLabels({"Grupo / OP", "Peso", "Data", "Liberado"});
    auto* group = item("Linha Desossa");
    group->appendRow({item("OP 10"), item(1234.5), item(pcp::db::wallClock(QDate(2026, 3, 1), QTime(0, 0))),
                      item(true)});
    // A negative fraction, non-ASCII text, and a time of day with seconds that must survive the
    // round trip.
    group->appendRow({item("OP 11 – maçã"), item(-0.125),
                      item(pcp::db::wallClock(QDate(2026, 3, 2), QTime(14, 30, 15))), item(false)});
    model.appendRow({group, item({}), item({}), item({})});
    auto* second = item("Linha Miúdos");
    // A QDate and an empty QString: the first must come back as midnight on that date, the second
    // as no cell at all.
    second->appendRow({item("OP 12"), item(7), item(QDate(1999, 12, 31)), item(QString())});
    model.appendRow({second, item({}), item({}), item({})});
}

// Builds what a faithful round trip should give: the headers on row 0, each table row r on sheet
// row r + 1, and no entry for blank values. Numbers are compared as double, so the int 7 expects
// 7.0.
SheetCells expectedCells(const SheetTable& table)
{
    SheetCells cells;
    for (int c = 0; c < table.headers.size(); ++c)
        cells[{0, c}] = table.headers[c];
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            const QVariant& v = table.rows[r][c];
            QVariant cell;
            switch (cellKind(v)) {
            case CellKind::Blank: continue;
            case CellKind::Number: cell = v.toDouble(); break;
            case CellKind::Date:
            case CellKind::DateTime: cell = v.toDateTime(); break;
            case CellKind::Boolean: cell = v.toBool(); break;
            case CellKind::Text: cell = v.toString(); break;
            }
            cells[{int(r) + 1, int(c)}] = cell;
        }
    return cells;
}

// One file format under test. The extension names both the temporary file and the generated test
// case.
struct Format {
    const char* extension;
    std::function<void(const QString&, const SheetTable&)> write;
    std::function<SheetCells(const QString&)> read;
};

class SpreadsheetTest : public ::testing::TestWithParam<Format> {
protected:
    // Writes into the fixture's temporary directory and reads the file back with the independent
    // reader of the same format.
    SheetCells roundTrip(const SheetTable& table)
    {
        const QString path = dir.filePath(QStringLiteral("grade.") + GetParam().extension);
        GetParam().write(path, table);
        return GetParam().read(path);
    }
    QTemporaryDir dir;
};

TEST_P(SpreadsheetTest, EveryRowGroupsExpandedCellsInTheirNativeTypes)
{
    QStandardItemModel model;
    fillGroupedModel(model);
    // The model has two groups and three orders, so five table rows, which become sheet rows 1 to
    // 5 under the header.
    const SheetTable table = sheetTable(model, {0, 1, 2, 3});
    ASSERT_EQ(table.rows.size(), 5u);
    const SheetCells cells = roundTrip(table);
    EXPECT_EQ(cells, expectedCells(table));
    EXPECT_EQ(cells.at({2, 0}), QVariant("OP 10"));
    EXPECT_EQ(cells.at({2, 1}), QVariant(1234.5));
    EXPECT_EQ(cells.at({3, 2}), QVariant(pcp::db::wallClock(QDate(2026, 3, 2), QTime(14, 30, 15))));
    EXPECT_EQ(cells.at({5, 2}), QVariant(pcp::db::wallClock(QDate(1999, 12, 31), QTime(0, 0))));
    EXPECT_EQ(cells.at({2, 3}), QVariant(true));
    EXPECT_EQ(cells.count({5, 3}), 0u) << "an empty text is an empty cell";
}

TEST_P(SpreadsheetTest, ManyAndLongTextsSurviveTheRecordLimits)
{
    SheetTable table;
    table.headers << "Descrição";
    // 2500 texts of 1 to 7 copies each make a shared string table far larger than one record body,
    // so it must be read across continuation records.
    for (int r = 0; r < 2500; ++r)
        table.rows.push_back({QStringLiteral("Texto número %1 ").arg(r).repeated(1 + r % 7)});
    // A 9000-character string alone is longer than a BIFF8 record body of 8224 bytes, so it must
    // be split mid-string.
    table.rows.push_back({QString(9000, u'ç')});
    table.rows.push_back({QStringLiteral("Texto número 3 ")});  // repeated text
    EXPECT_EQ(roundTrip(table), expectedCells(table));
}

// Each parameterised test runs once per format, and the lambda names the cases xlsx and xls.
INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetTest,
                         ::testing::Values(Format{"xlsx", writeXlsx, readXlsx},
                                           Format{"xls", writeXls, readXls}),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST(Spreadsheet, ViewGivesItsShownColumnsInTheOrderShown)
{
    QStandardItemModel model;
    fillGroupedModel(model);
    // Neither view has a parent, so each is deleted at the end of its own iteration.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(new QTreeView),
                                    static_cast<QAbstractItemView*>(new QTableView)}) {
        view->setModel(&model);
        QHeaderView* header = qobject_cast<QTreeView*>(view)
            ? static_cast<QTreeView*>(view)->header()
            : static_cast<QTableView*>(view)->horizontalHeader();
        // Moves Liberado to the front and hides Data, so the shown order is Liberado, Grupo / OP,
        // Peso.
        header->moveSection(3, 0);
        header->hideSection(2);
        const SheetTable table = sheetTableFromView(*view);
        EXPECT_EQ(table.headers, QStringList({"Liberado", "Grupo / OP", "Peso"}));
        // The table view shows only top-level rows, yet five rows are expected, so the child rows
        // must come from the model.
        EXPECT_EQ(table.rows.size(), 5u);
        // Row 0 is the first group and row 1 its first order; in the shown order, column 1 is
        // Grupo / OP.
        EXPECT_EQ(table.rows[1][1], QVariant("OP 10"));
        delete view;
    }
}

TEST(Spreadsheet, OldFormatRefusesMoreRowsThanItHolds)
{
    QTemporaryDir dir;
    SheetTable table;
    table.headers << "N";
    // 65536 data rows plus the header row come to one more than the 65536 rows an .xls sheet
    // holds.
    table.rows.resize(65536, {QVariant(1)});
    EXPECT_THROW(writeXls(dir.filePath("grande.xls"), table), std::length_error);
}

TEST(CompoundFile, StreamsOfAnySizeAreFoundAgain)
{
    // Small (padded), one sector over a boundary, and big enough that the
    // FAT no longer fits in the header's list.
    for (const qsizetype size : {qsizetype(100), qsizetype(5 * 512 + 1), qsizetype(8 << 20)}) {
        // With 512-byte sectors, the 8 MiB stream takes 16384 sectors. Its FAT then needs 128
        // sectors of 128 entries each, more than the header's 109 slots.
        QByteArray stream(size, '\0');
        // The pattern has a period of 251, which does not divide 512, so a sector read from the
        // wrong place or in the wrong order shows up as a mismatch.
        for (qsizetype i = 0; i < size; ++i)
            stream[i] = char(i * 7 % 251);
        const QByteArray read = compoundStream(compoundFile("Workbook", stream), "Workbook");
        EXPECT_EQ(read.left(size), stream) << size;
        // compoundStream refuses streams under 4096 bytes, so the 100-byte stream must have been
        // padded to at least that size when it was written.
        EXPECT_GE(read.size(), 4096);
    }
}

} // namespace
