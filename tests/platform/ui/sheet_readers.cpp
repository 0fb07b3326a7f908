/*
 * Reads spreadsheet files back into a map of (row, column) cells, without going through the
 * writers. For .xls, compoundStream pulls the Workbook stream out of the compound document by
 * following its FAT. readXls then walks the BIFF records of that stream, collecting shared
 * strings, format codes and each XF's format id before the cell records that refer to them by
 * index. For .xlsx, readXlsx extracts three parts with the external unzip tool and reads shared
 * strings and styles before the first sheet, for the same reason. Both readers turn a number into
 * a QDateTime when its format is a built-in date id or a code holding both yy and dd.
 */
#include "sheet_readers.h"

#include "platform/db/wall_clock.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>
#include <stdexcept>
#include <vector>

namespace {

// Little-endian reads at a byte offset with no bounds check, so each caller must know that the
// offset plus the width lies inside the array.
quint16 u16(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint16>(d.constData() + at); }
quint32 u32(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }
double f64(const QByteArray& d, qsizetype at) { return qFromLittleEndian<double>(d.constData() + at); }

// Throws std::runtime_error naming the path when the file cannot be opened, so a missing file
// fails the test rather than reading as empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

// Serial days are counted from 1899-12-30, with the fraction as the time of day, rounded to whole
// milliseconds: 1.25 gives 1899-12-31 06:00:00 on the wall clock.
QDateTime fromSerial(double serial)
{
    const qint64 ms = qRound64(serial * 86400000.0);
    return pcp::db::wallClock(QDate(1899, 12, 30)).addMSecs(ms);
}

// Both a year and a day token, in either case, are needed: "dd/mm/yyyy hh:mm" matches, while
// "0.00" or "mm:ss" does not.
bool isDateFormat(const QString& code)
{
    return code.contains(u"yy", Qt::CaseInsensitive) && code.contains(u"dd", Qt::CaseInsensitive);
}

// Built-in date formats of both formats (14..22); others are read from the file.
bool isBuiltInDate(int id) { return id >= 14 && id <= 22; }

} // namespace

// Each step needs the one before it: the header gives the FAT sector list, that gives the FAT, the
// FAT gives the directory chain, and the directory gives the named stream's own chain.
QByteArray compoundStream(const QByteArray& file, const QString& name)
{
    if (!file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        throw std::runtime_error("not a compound document");
    // Sector size comes from the shift at offset 30: a shift of 9 gives 512 bytes and 12 gives
    // 4096.
    const int sector = 1 << u16(file, 30);
    // The header fills the first sector-sized block of the file, so sector s starts one block
    // later: with 512-byte sectors, sector 0 is at offset 512.
    const auto at = [&](quint32 s) { return qsizetype(sector) * (s + 1); };
    std::vector<quint32> fatSectors;
    // The FAT sector count is at offset 44, and the header itself lists at most 109 FAT sector
    // numbers, starting at offset 76.
    for (int i = 0; i < 109 && fatSectors.size() < u32(file, 44); ++i)
        fatSectors.push_back(u32(file, 76 + 4 * i));
    // The DIFAT chain starts at the sector named at offset 68. Each DIFAT sector holds sector/4 -
    // 1 FAT sector numbers (127 with 512-byte sectors), and its last four bytes name the next
    // DIFAT sector. The walk stops once the header's FAT count is reached.
    for (quint32 d = u32(file, 68); fatSectors.size() < u32(file, 44); d = u32(file, at(d) + sector - 4))
        for (int i = 0; i < sector / 4 - 1 && fatSectors.size() < u32(file, 44); ++i)
            fatSectors.push_back(u32(file, at(d) + 4 * i));
    // The concatenated FAT: entry s names the sector that follows s in its chain.
    std::vector<quint32> fat;
    for (quint32 s : fatSectors)
        for (int i = 0; i < sector / 4; ++i)
            fat.push_back(u32(file, at(s) + 4 * i));
    // Values from 0xFFFFFFFA upward are markers, end-of-chain among them, so the walk stops there.
    // fat.at throws std::out_of_range for a sector number past the FAT. The result is made of
    // whole sectors, so it is longer than the stream until the caller trims it.
    const auto chain = [&](quint32 start) {
        QByteArray data;
        for (quint32 s = start; s < 0xFFFFFFFA; s = fat.at(s))
            data += file.mid(at(s), sector);
        return data;
    };
    // The directory starts at the sector named at offset 48 and is a chain of 128-byte entries.
    const QByteArray directory = chain(u32(file, 48));
    for (qsizetype e = 0; e + 128 <= directory.size(); e += 128) {
        // The name length at offset 64 counts bytes including the terminating null: 18 bytes give
        // the 8 characters of "Workbook". Unused entries have 0 and are skipped.
        const int length = u16(directory, e + 64) / 2 - 1;
        if (length <= 0)
            continue;
        QString entry;
        for (int i = 0; i < length; ++i)
            entry += QChar(u16(directory, e + 2 * i));
        if (entry == name) {
            // The size is at offset 120 and the start sector at 116. Streams under 4096 bytes live
            // in the mini stream, which this reader does not follow, so they are refused rather
            // than read from the wrong sectors.
            const quint32 size = u32(directory, e + 120);
            if (size < 4096)
                throw std::runtime_error("stream in the mini stream: not expected here");
            return chain(u32(directory, e + 116)).left(size);
        }
    }
    throw std::runtime_error("no stream " + name.toStdString());
}

// Each record is a 2-byte type, a 2-byte size and a body. Stopping at the third BOF record
// (0x0809) reads the globals substream and the first worksheet only.
SheetCells readXls(const QString& path)
{
    const QByteArray book = compoundStream(readFile(path), QStringLiteral("Workbook"));
    QStringList sst;
    std::map<int, QString> formats;
    std::vector<int> xfFormat;
    SheetCells cells;
    int bofs = 0;
    for (qsizetype pos = 0; pos + 4 <= book.size();) {
        const quint16 type = u16(book, pos);
        const quint16 size = u16(book, pos + 2);
        QByteArray body = book.mid(pos + 4, size);
        pos += 4 + size;
        if (type == 0x0809 && ++bofs > 2)
            break;
        if (type == 0x00FC) {  // SST and its CONTINUE records
            std::vector<QByteArray> parts{body};
            // Every body that directly follows the string table is gathered in order, and pos
            // moves past them so the main loop does not see them again.
            while (pos + 4 <= book.size() && u16(book, pos) == 0x003C) {
                parts.push_back(book.mid(pos + 4, u16(book, pos + 2)));
                pos += 4 + u16(book, pos + 2);
            }
            // The string table's body holds the total count and the unique count; only the unique
            // count, at offset 4, drives the loop, and the strings start at offset 8.
            size_t part = 0;
            qsizetype at = 8;
            for (quint32 i = 0; i < u32(parts[0], 4); ++i) {
                // When the previous string ended exactly at the end of a part, the next string's
                // header is read from the start of the following part.
                if (at >= parts[part].size()) {
                    ++part;
                    at = 0;
                }
                // Each string has a 2-byte character count and an options byte whose bit 0 selects
                // 2-byte characters over 1-byte ones.
                int chars = u16(parts[part], at);
                bool wide = parts[part][at + 2] & 1;
                at += 3;
                QString text;
                while (chars > 0) {
                    // A string split across records resumes after a fresh options byte at the
                    // start of the continuation, which may switch the character width; hence at =
                    // 1.
                    if (at >= parts[part].size()) {
                        ++part;
                        wide = parts[part][0] & 1;
                        at = 1;
                    }
                    text += wide ? QChar(u16(parts[part], at)) : QChar(uchar(parts[part][at]));
                    at += wide ? 2 : 1;
                    --chars;
                }
                sst << text;
            }
        } else if (type == 0x041E) {
            QString code;
            const bool wide = body[4] & 1;
            for (int i = 0; i < u16(body, 2); ++i)
                code += wide ? QChar(u16(body, 5 + 2 * i)) : QChar(uchar(body[5 + i]));
            formats[u16(body, 0)] = code;
        } else if (type == 0x00E0) {
            xfFormat.push_back(u16(body, 2));
        } else if (type == 0x0203) {
            const int fmt = xfFormat.at(u16(body, 4));
            const double v = f64(body, 6);
            cells[{u16(body, 0), u16(body, 2)}] =
                isBuiltInDate(fmt) || isDateFormat(formats[fmt]) ? QVariant(fromSerial(v)) : QVariant(v);
        } else if (type == 0x00FD) {
            cells[{u16(body, 0), u16(body, 2)}] = sst.at(int(u32(body, 6)));
        } else if (type == 0x0205) {
            cells[{u16(body, 0), u16(body, 2)}] = bool(body[6]);
        }
    }
    return cells;
}

namespace {

// Runs the external unzip with -p, which writes the entry to standard output. A timeout, a failed
// start or a non-zero exit (as for a missing entry) throws with the entry's name.
QByteArray unzipEntry(const QString& path, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        throw std::runtime_error("unzip failed for " + entry.toStdString());
    return unzip.readAllStandardOutput();
}

// Reads the letters as base-26 digits with A=1 to Z=26, expecting uppercase: "AB12" gives column
// 1*26+2 = 28 and row 12, returned zero-based as (11, 27).
std::pair<int, int> cellReference(const QString& ref)
{
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
    return {ref.mid(i).toInt() - 1, col - 1};
}

} // namespace

// Shared strings and styles are read first because sheet cells refer to both by index.
SheetCells readXlsx(const QString& path)
{
    QStringList strings;
    // The text of each si includes its child runs, so rich text comes back as one plain string.
    QXmlStreamReader shared(unzipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"si")
            strings << shared.readElementText(QXmlStreamReader::IncludeChildElements);

    std::map<int, QString> formats;
    std::vector<int> xfFormat;
    QXmlStreamReader styles(unzipEntry(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        // Only custom codes are listed as numFmt; built-in ids are recognised through
        // isBuiltInDate instead.
        if (styles.isStartElement() && styles.name() == u"numFmt")
            formats[styles.attributes().value("numFmtId").toInt()] =
                styles.attributes().value("formatCode").toString();
        // This turns true at the cellXfs start tag and false at its end tag, so xf elements
        // elsewhere, such as those in cellStyleXfs, are not counted. Each counted xf's position is
        // the style index that cells use.
        if (styles.name() == u"cellXfs")
            inCellXfs = styles.isStartElement();
        if (inCellXfs && styles.isStartElement() && styles.name() == u"xf")
            xfFormat.push_back(styles.attributes().value("numFmtId").toInt());
    }

    SheetCells cells;
    QXmlStreamReader sheet(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != u"c")
            continue;
        const auto ref = cellReference(sheet.attributes().value("r").toString());
        const QString type = sheet.attributes().value("t").toString();
        // A missing s attribute reads as 0, the first cellXfs entry.
        const int style = sheet.attributes().value("s").toInt();
        QString value;
        // Every child of c is read (v, is for inline strings, or f), and the last child's text
        // wins; for a formula cell that is the cached value in v.
        while (sheet.readNextStartElement())
            value = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
        // Cells with no t attribute, or with t="n", fall to the last branch as numbers, where the
        // style's format decides between double and QDateTime.
        if (type == u"s")
            cells[ref] = strings.at(value.toInt());
        else if (type == u"b")
            cells[ref] = value == u"1";
        else if (type == u"str" || type == u"inlineStr")
            cells[ref] = value;
        else {
            const int fmt = xfFormat.at(size_t(style));
            cells[ref] = isBuiltInDate(fmt) || isDateFormat(formats[fmt])
                ? QVariant(fromSerial(value.toDouble()))
                : QVariant(value.toDouble());
        }
    }
    return cells;
}
