/*
 * Turns a Qt item model's content into a SheetTable and writes it as an .xlsx workbook through
 * libxlsxwriter. sheetTableFromView picks the view's visible columns in display order and hands
 * them to sheetTable, which reads the captions and walks the rows depth first. writeXlsx checks
 * the table's size, creates the workbook with a bold header format and two date formats, writes
 * the captions in row 0 and then each cell according to its kind. cellKind and dateSerial are
 * public so the .xls writer types its cells the same way. Failures surface as exceptions, raised
 * only after the workbook has been closed.
 */
#include "spreadsheet_export.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <memory>
#include <stdexcept>
#include <xlsxwriter.h>

namespace pcp::ui {

// The date formats are shared by the .xlsx number formats and the .xls FORMAT records.
const char* const kSheetDateFormat = "dd/mm/yyyy";
const char* const kSheetDateTimeFormat = "dd/mm/yyyy hh:mm:ss";

namespace {

QVariant cellValue(const QAbstractItemModel& model, const QModelIndex& index)
{
    // The edit role usually carries the typed value (number, date) rather than formatted text. The
    // display role is the fallback when a model gives no edit data.
    const QVariant edit = model.data(index, Qt::EditRole);
    return edit.isValid() ? edit : model.data(index, Qt::DisplayRole);
}

void appendRows(const QAbstractItemModel& model, const QModelIndex& parent,
                const std::vector<int>& columns, SheetTable& table)
{
    // Lazily loading models report only the rows fetched so far, so every row is fetched before
    // rowCount is read. fetchMore is not const, hence the const_cast.
    while (model.canFetchMore(parent))
        const_cast<QAbstractItemModel&>(model).fetchMore(parent);
    for (int r = 0; r < model.rowCount(parent); ++r) {
        std::vector<QVariant> row;
        row.reserve(columns.size());
        for (int c : columns)
            row.push_back(cellValue(model, model.index(r, c, parent)));
        table.rows.push_back(std::move(row));
        // Children hang off column 0 of their group row. They are appended right after that row,
        // so groups come out expanded, depth first.
        const QModelIndex group = model.index(r, 0, parent);
        if (model.hasChildren(group))
            appendRows(model, group, columns, table);
    }
}

const QHeaderView* columnHeader(const QAbstractItemView& view)
{
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    // Other views have no column header to consult, so sheetTableFromView then takes every model
    // column in model order.
    return nullptr;
}

// ---- .xlsx through libxlsxwriter ----------------------------------------------

struct WorkbookCloser {
    // The deleter closes the workbook if an exception leaves writeXlsx before the explicit close.
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

struct XlsxFormats {
    lxw_format* header;
    lxw_format* date;
    lxw_format* dateTime;
};

lxw_error writeXlsxCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col,
                        const QVariant& value, const XlsxFormats& formats)
{
    switch (cellKind(value)) {
    case CellKind::Blank: return LXW_NO_ERROR;
    case CellKind::Number: return worksheet_write_number(sheet, row, col, value.toDouble(), nullptr);
    case CellKind::Boolean: return worksheet_write_boolean(sheet, row, col, value.toBool(), nullptr);
    case CellKind::Date:
        // Dates are written as serial numbers with a date format, so the spreadsheet sorts and
        // computes with them as dates, not as text.
        return worksheet_write_number(sheet, row, col, dateSerial(value.toDateTime()), formats.date);
    case CellKind::DateTime:
        return worksheet_write_number(sheet, row, col, dateSerial(value.toDateTime()),
                                      formats.dateTime);
    case CellKind::Text: break;
    }
    return worksheet_write_string(sheet, row, col, value.toString().toUtf8().constData(), nullptr);
}

void requireFits(const SheetTable& table, std::size_t maxRows, std::size_t maxColumns)
{
    // The +1 counts the caption row written above the data rows.
    if (table.rows.size() + 1 > maxRows || std::size_t(table.headers.size()) > maxColumns)
        throw std::length_error("the grid has more rows or columns than the file format holds");
}

} // namespace

CellKind cellKind(const QVariant& value)
{
    // Invalid and null values, and texts that convert to empty strings, produce no cell at all.
    if (!value.isValid() || value.isNull())
        return CellKind::Blank;
    switch (value.typeId()) {
    case QMetaType::Bool: return CellKind::Boolean;
    case QMetaType::QDate: return CellKind::Date;
    case QMetaType::QDateTime:
        // A QDateTime at exactly midnight is written as a plain date; any other time keeps the
        // date-time format.
        return value.toDateTime().time() == QTime(0, 0) ? CellKind::Date : CellKind::DateTime;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return CellKind::Number;
    default:
        return value.toString().isEmpty() ? CellKind::Blank : CellKind::Text;
    }
}

double dateSerial(const QDateTime& value)
{
    static const QDate epoch(1899, 12, 30);
    // Whole days come from daysTo, which is negative before the epoch. The time adds a fraction: a
    // date two days after the epoch at 06:00 gives 2 + 21600000 / 86400000 = 2.25.
    return double(epoch.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

SheetTable sheetTable(const QAbstractItemModel& model, const std::vector<int>& columns)
{
    SheetTable table;
    for (int c : columns)
        table.headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    appendRows(model, QModelIndex(), columns, table);
    return table;
}

SheetTable sheetTableFromView(const QAbstractItemView& view)
{
    // The view must have a model, since it is dereferenced here.
    const QAbstractItemModel& model = *view.model();
    std::vector<int> columns;
    if (const QHeaderView* header = columnHeader(view)) {
        // Visual positions are mapped to logical columns, so moved columns keep their on-screen
        // order. Hidden ones are skipped.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                columns.push_back(logical);
        }
    } else {
        for (int c = 0; c < model.columnCount(); ++c)
            columns.push_back(c);
    }
    return sheetTable(model, columns);
}

void writeXlsx(const QString& path, const SheetTable& table)
{
    requireFits(table, LXW_ROW_MAX, LXW_COL_MAX);
    // The path goes through QFile::encodeName so the library receives it in the file system's
    // encoding.
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new(QFile::encodeName(path).constData()));
    if (!workbook)
        throw std::runtime_error("cannot create " + path.toStdString());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    XlsxFormats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get()),
                        workbook_add_format(workbook.get())};
    format_set_bold(formats.header);
    format_set_num_format(formats.date, kSheetDateFormat);
    format_set_num_format(formats.dateTime, kSheetDateTimeFormat);

    lxw_error error = LXW_NO_ERROR;
    for (lxw_col_t c = 0; c < lxw_col_t(table.headers.size()); ++c)
        worksheet_write_string(sheet, 0, c, table.headers[c].toUtf8().constData(), formats.header);
    // Only the first failing cell's error is kept; later cells are still written.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            if (const lxw_error e = writeXlsxCell(sheet, lxw_row_t(r + 1), lxw_col_t(c),
                                                  table.rows[r][c], formats);
                error == LXW_NO_ERROR)
                error = e;
    // release hands the workbook to the explicit close so the deleter does not close it a second
    // time. The close's error counts only if no cell failed.
    const lxw_error closed = workbook_close(workbook.release());
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string("cannot write ") + path.toStdString() + ": "
                                 + lxw_strerror(error));
}

} // namespace pcp::ui
