// The old binary spreadsheet format (BIFF8 workbook stream inside a compound
// document): the few records a one-sheet workbook of numbers, texts, dates
// and booleans needs, texts kept in the shared string table.
#include "compound_file.h"
#include "spreadsheet_export.h"

#include <QDataStream>
#include <QHash>
#include <QtEndian>
#include <stdexcept>

namespace pcp::ui {

namespace {

// Row and column numbers are written as quint16. writeXls checks the row count plus the caption
// row against these limits.
constexpr std::size_t kMaxRows = 65536;
constexpr std::size_t kMaxColumns = 256;
// The largest record body the shared string table fills before it continues in a CONTINUE record.
constexpr int kMaxRecordBody = 8224;
// Longer texts are cut to this many UTF-16 units before they enter the shared string table.
constexpr int kMaxCellText = 32767;

enum Record : quint16 {
    BOF = 0x0809,
    EOF_ = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    FORMAT = 0x041E,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    DIMENSIONS = 0x0200,
    WINDOW2 = 0x023E,
    NUMBER = 0x0203,
    LABELSST = 0x00FD,
    BOOLERR = 0x0205,
};

// Cell formats written after the 16 that every workbook starts with.
enum Xf : quint16 { XfGeneral = 15, XfDate, XfDateTime, XfHeader, XfCount };
constexpr quint16 kFormatDate = 164;  // first number of a user-defined format
constexpr quint16 kFormatDateTime = 165;
constexpr quint16 kBoldFont = 5;  // font number 4 does not exist in this format

QByteArray utf16(const QString& text)
{
    // Two bytes per UTF-16 code unit, little-endian whatever the host order. A character outside
    // the basic plane counts as two units.
    QByteArray bytes(text.size() * 2, '\0');
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

// Texts with an 8-bit or 16-bit length, always stored as UTF-16.
QByteArray shortString(const QString& text)
{
    return QByteArray(1, char(text.size())) + '\x01' + utf16(text);
}
QByteArray longString(const QString& text)
{
    // SharedStrings takes only the first 3 bytes of this (length and option byte) as a string
    // header and adds the characters itself.
    QByteArray out(2, '\0');
    qToLittleEndian<quint16>(quint16(text.size()), out.data());
    return out + '\x01' + utf16(text);
}

// Each value is streamed at its own type's width, so the callers' quint8/quint16/quint32 casts set
// the field sizes. Doubles take 8 bytes.
class Body {
public:
    Body() : out_(&bytes_, QIODevice::WriteOnly)
    {
        out_.setByteOrder(QDataStream::LittleEndian);
        out_.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }
    template <typename... T>
    Body& operator()(T... values)
    {
        (out_ << ... << values);
        return *this;
    }
    Body& raw(const QByteArray& data)
    {
        out_.writeRawData(data.constData(), int(data.size()));
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QDataStream out_;
};

class Stream {
public:
    // Every record is a 4-byte head (type, then body size, both 16-bit little-endian) followed by
    // the body.
    void record(quint16 type, const QByteArray& body)
    {
        QByteArray head(4, '\0');
        qToLittleEndian<quint16>(type, head.data());
        qToLittleEndian<quint16>(quint16(body.size()), head.data() + 2);
        data_ += head + body;
    }
    void record(quint16 type, const Body& body) { record(type, body.bytes()); }
    qsizetype position() const { return data_.size(); }
    // Overwrites 4 bytes at an earlier absolute position, for an offset known only after later
    // records are written.
    void patch32(qsizetype at, quint32 value) { qToLittleEndian<quint32>(value, data_.data() + at); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// The shared string table, split into CONTINUE records at the size limit; a
// text cut in two goes on after a repeated option byte. EXTSST indexes it.
class SharedStrings {
public:
    quint32 indexOf(const QString& text)
    {
        // Every reference is counted, repeats included, while each distinct text is stored once.
        // For "a", "b", "a" the indexes are 0, 1, 0, with 3 references and 2 strings.
        ++references_;
        const auto it = index_.constFind(text);
        if (it != index_.constEnd())
            return *it;
        strings_ << text;
        return index_[text] = quint32(strings_.size() - 1);
    }

    void write(Stream& stream) const
    {
        // Strings per EXTSST bucket, at least 8: 1000 strings give (1000 + 127) / 128 = 8, and
        // 2000 give 16.
        const int bucket = std::max(8, int((strings_.size() + 127) / 128));
        Body ext;
        ext(quint16(bucket));
        // The SST body starts with the reference count and the number of distinct strings.
        QByteArray current = Body()(references_, quint32(strings_.size())).bytes();
        quint16 type = SST;
        const auto flush = [&] {
            stream.record(type, current);
            type = CONTINUE;
            current.clear();
        };
        for (int i = 0; i < strings_.size(); ++i) {
            const QByteArray chars = utf16(strings_[i]);
            // A string starts in a new record unless its 3-byte header and its first character fit
            // in the current one.
            if (current.size() + 3 + std::min<qsizetype>(chars.size(), 2) > kMaxRecordBody)
                flush();
            // Every bucket-th string is indexed by its absolute stream position (the 4-byte head
            // of the record being filled plus the bytes already in it) and its offset within that
            // record, head included.
            if (i % bucket == 0)
                ext(quint32(stream.position() + 4 + current.size()), quint16(4 + current.size()),
                    quint16(0));
            current += longString(strings_[i]).left(3);
            for (qsizetype done = 0; done < chars.size();) {
                // Room is rounded down to an even count so a UTF-16 unit is never split across two
                // records.
                const qsizetype room = (kMaxRecordBody - current.size()) & ~qsizetype(1);
                if (room <= 0) {
                    flush();
                    // The rest of a cut string begins its CONTINUE record with the option byte
                    // again.
                    current += '\x01';
                    continue;
                }
                const qsizetype take = std::min(room, chars.size() - done);
                current += chars.mid(done, take);
                done += take;
            }
        }
        // With no strings, this writes an SST holding only the two counts.
        flush();
        stream.record(EXTSST, ext);
    }

private:
    QStringList strings_;
    QHash<QString, quint32> index_;
    quint32 references_ = 0;
};

QByteArray font(quint16 weight)
{
    // The weight is written as well; the flag repeats it as a single bit.
    const quint16 boldFlag = weight >= 700 ? 1 : 0;  // older readers look at this bit
    return Body()(quint16(200), boldFlag, quint16(0x7FFF), weight, quint16(0), quint8(0),
                  quint8(0), quint8(0), quint8(0))
        .raw(shortString(QStringLiteral("Arial")))
        .bytes();
}

// Style formats (the first 15) and cell formats; bottom-aligned, no borders,
// default pattern colours.
QByteArray xf(quint16 font, quint16 format, bool style, quint8 usedAttributes)
{
    return Body()(font, format, quint16(style ? 0xFFF5 : 0x0001), quint8(0x20), quint8(0),
                  quint8(0), usedAttributes, quint32(0), quint32(0), quint16(0x20C0))
        .bytes();
}

// The kind tells the workbook globals (0x0005 in writeGlobals) apart from the worksheet (0x0010 in
// writeXls).
QByteArray bof(quint16 kind)
{
    return Body()(quint16(0x0600), kind, quint16(0x0DBB), quint16(0x07CC), quint32(0),
                  quint32(0x06))
        .bytes();
}

// The sheet's offset is known only after the globals end. sheetOffsetAt returns where BOUNDSHEET's
// offset field sits so writeXls can patch it.
void writeGlobals(Stream& s, const SharedStrings& strings, qsizetype& sheetOffsetAt)
{
    s.record(BOF, bof(0x0005));
    s.record(CODEPAGE, Body()(quint16(1200)));
    s.record(WINDOW1, Body()(quint16(0), quint16(0), quint16(0x3000), quint16(0x2000),
                             quint16(0x0038), quint16(0), quint16(0), quint16(1), quint16(0x0258)));
    // Four regular fonts come first, then the bold font that kBoldFont refers to.
    for (int i = 0; i < 4; ++i)
        s.record(FONT, font(400));
    s.record(FONT, font(700));
    s.record(FORMAT, Body()(kFormatDate).raw(longString(QString::fromLatin1(kSheetDateFormat))));
    s.record(FORMAT,
             Body()(kFormatDateTime).raw(longString(QString::fromLatin1(kSheetDateTimeFormat))));
    // Cells refer to XF records by position, so these must follow the Xf enum's order: 15 style
    // XFs, then XfGeneral, XfDate, XfDateTime and XfHeader.
    for (int i = 0; i < XfGeneral; ++i)
        s.record(XF, xf(0, 0, true, 0));
    s.record(XF, xf(0, 0, false, 0));
    s.record(XF, xf(0, kFormatDate, false, 0x04));  // own number format
    s.record(XF, xf(0, kFormatDateTime, false, 0x04));
    s.record(XF, xf(kBoldFont, 0, false, 0x08));  // own font
    s.record(STYLE, Body()(quint16(0x8000), quint8(0), quint8(0xFF)));  // "Normal"
    // The +4 skips the record head, pointing at the 32-bit offset that comes first in the body.
    sheetOffsetAt = s.position() + 4;
    s.record(BOUNDSHEET,
             Body()(quint32(0), quint8(0), quint8(0)).raw(shortString(QStringLiteral("Sheet1"))));
    // The SST sits in the globals but is filled while the sheet is built, so writeXls builds the
    // sheet first.
    strings.write(s);
    s.record(EOF_, QByteArray());
}

void writeCell(Stream& s, quint16 row, quint16 col, const QVariant& value, SharedStrings& strings)
{
    switch (cellKind(value)) {
    // Blank cells get no record at all.
    case CellKind::Blank: return;
    case CellKind::Number:
        s.record(NUMBER, Body()(row, col, quint16(XfGeneral), value.toDouble()));
        return;
    case CellKind::Date:
    case CellKind::DateTime: {
        const quint16 format = cellKind(value) == CellKind::Date ? XfDate : XfDateTime;
        s.record(NUMBER, Body()(row, col, format, dateSerial(value.toDateTime())));
        return;
    }
    case CellKind::Boolean:
        s.record(BOOLERR,
                 Body()(row, col, quint16(XfGeneral), quint8(value.toBool()), quint8(0)));
        return;
    case CellKind::Text:
        s.record(LABELSST, Body()(row, col, quint16(XfGeneral),
                                  strings.indexOf(value.toString().left(kMaxCellText))));
        return;
    }
}

} // namespace

void writeXls(const QString& path, const SheetTable& table)
{
    if (table.rows.size() + 1 > kMaxRows || std::size_t(table.headers.size()) > kMaxColumns)
        throw std::length_error("the grid has more rows or columns than the .xls format holds");
    // The sheet goes into its own Stream before the globals, so that every text is already in the
    // shared strings when the SST is written.
    SharedStrings strings;
    Stream sheet;
    sheet.record(BOF, bof(0x0010));
    // The row bound counts the caption row; the column bound is the number of captions.
    sheet.record(DIMENSIONS, Body()(quint32(0), quint32(table.rows.size() + 1), quint16(0),
                                    quint16(table.headers.size()), quint16(0)));
    sheet.record(WINDOW2, Body()(quint16(0x06B6), quint16(0), quint16(0), quint32(0x40),
                                 quint16(0), quint16(0), quint32(0)));
    // Captions fill row 0 with the bold XfHeader format; data row r becomes sheet row r + 1.
    for (int c = 0; c < table.headers.size(); ++c)
        sheet.record(LABELSST, Body()(quint16(0), quint16(c), quint16(XfHeader),
                                      strings.indexOf(table.headers[c].left(kMaxCellText))));
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            writeCell(sheet, quint16(r + 1), quint16(c), table.rows[r][c], strings);
    sheet.record(EOF_, QByteArray());

    Stream workbook;
    qsizetype sheetOffsetAt = 0;
    writeGlobals(workbook, strings, sheetOffsetAt);
    // The sheet data is appended right after the globals, so the globals' length is the sheet's
    // offset in the combined stream.
    workbook.patch32(sheetOffsetAt, quint32(workbook.position()));
    // The workbook is stored as one compound file stream named "Workbook", holding the globals
    // followed by the sheet.
    writeCompoundFile(path, QStringLiteral("Workbook"), workbook.data() + sheet.data());
}

} // namespace pcp::ui
