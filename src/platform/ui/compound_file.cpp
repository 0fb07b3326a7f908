/*
 * Builds in memory a compound document with a single stream, laid out in order: header sector,
 * stream sectors, one directory sector, FAT sectors, then any DIFAT sectors. layoutFor fixes the
 * sector numbers first; header, directoryEntry and the FAT and DIFAT writers all derive their
 * sector ids from that Layout. All integers are written little-endian through one QDataStream.
 * writeCompoundFile saves the result through QSaveFile.
 */
#include "compound_file.h"

#include <QDataStream>
#include <QSaveFile>
#include <stdexcept>

namespace pcp::ui {

namespace {

constexpr int kSector = 512;
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFree = 0xFFFFFFFF;  // also "no stream" in directory links
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;

// Rounds up: 4096 bytes give 8 sectors and 4097 give 9.
int sectorsFor(qsizetype bytes) { return int((bytes + kSector - 1) / kSector); }

struct Layout {
    int streamSectors;
    int directorySector;
    int fatSectors = 1;
    int difatSectors = 0;
    int firstFat() const { return directorySector + 1; }
    int firstDifat() const { return firstFat() + fatSectors; }
    int total() const { return firstDifat() + difatSectors; }
};

// The FAT must also map the sectors that hold it (and the DIFAT that lists
// it), so its size is found by iterating to a fixed point.
Layout layoutFor(qsizetype streamBytes)
{
    // The directory sector follows the stream directly, so its sector id equals the stream's
    // sector count.
    Layout l{sectorsFor(streamBytes), sectorsFor(streamBytes)};
    for (;;) {
        // Example: a 4096-byte stream uses 8 sectors, directory at 8 and one FAT sector at 9, 10
        // in all, so one FAT sector of 128 ids suffices and the loop stops on its first pass.
        const int fat = (l.total() + kIdsPerSector - 1) / kIdsPerSector;
        // Each DIFAT sector lists 127 FAT sectors, so this is the ceiling of the FAT sectors
        // beyond the header's 109 divided by 127.
        const int difat = fat > kHeaderDifat
            ? (fat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
            : 0;
        if (fat == l.fatSectors && difat == l.difatSectors)
            return l;
        l.fatSectors = fat;
        l.difatSectors = difat;
    }
}

void directoryEntry(QDataStream& out, const QString& name, quint8 type, quint32 child,
                    quint32 start, quint32 size)
{
    // The name is written as UTF-16 little-endian into a fixed 64-byte, zero-filled field.
    QByteArray utf16(64, '\0');
    if (!name.isEmpty())
        for (int i = 0; i < name.size(); ++i) {
            utf16[2 * i] = char(name[i].unicode() & 0xFF);
            utf16[2 * i + 1] = char(name[i].unicode() >> 8);
        }
    out.writeRawData(utf16.constData(), 64);
    // The length counts the terminating zero: "Workbook" gives 18. Both sibling links are "no
    // stream".
    out << quint16(name.isEmpty() ? 0 : 2 * (name.size() + 1)) << type
        << quint8(type ? 1 : 0)  // black: a tree of one node per level is valid
        << kFree << kFree << child;
    // Together with the fields above and below, this makes each entry 128 bytes, so the four
    // entries written fill exactly one sector.
    out.writeRawData(QByteArray(16 + 4 + 16, '\0').constData(), 36);  // class, state, times
    out << start << size << quint32(0);
}

void header(QDataStream& out, const Layout& l)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    out.writeRawData(signature, 8);
    out.writeRawData(QByteArray(16, '\0').constData(), 16);
    out << quint16(0x003E) << quint16(0x0003) << quint16(0xFFFE) << quint16(9) << quint16(6);
    out.writeRawData(QByteArray(6, '\0').constData(), 6);
    out << quint32(0) << quint32(l.fatSectors) << quint32(l.directorySector) << quint32(0)
        << quint32(kMiniStreamCutoff) << kEndOfChain << quint32(0)
        << (l.difatSectors ? quint32(l.firstDifat()) : kEndOfChain) << quint32(l.difatSectors);
    // The header is exactly one sector: 76 bytes of fields plus 109 FAT sector ids, unused ones
    // free. Sector n therefore starts at byte (n + 1) * 512.
    for (int i = 0; i < kHeaderDifat; ++i)
        out << (i < l.fatSectors ? quint32(l.firstFat() + i) : kFree);
}

} // namespace

QByteArray compoundFile(const QString& streamName, const QByteArray& stream)
{
    QByteArray data = stream;
    // Streams below the cutoff would belong in a mini stream, which this writer never produces.
    if (data.size() < kMiniStreamCutoff)
        data.append(kMiniStreamCutoff - data.size(), '\0');
    const Layout l = layoutFor(data.size());

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    header(out, l);
    out.writeRawData(data.constData(), int(data.size()));
    // Pads the stream to whole sectors so the directory starts on its own sector boundary.
    out.writeRawData(QByteArray(l.streamSectors * kSector - data.size(), '\0').constData(),
                     int(l.streamSectors * kSector - data.size()));

    // The root entry has no mini stream (end of chain, size 0); its child link 1 points at the
    // stream entry written next.
    directoryEntry(out, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directoryEntry(out, streamName, 2, kFree, 0, quint32(data.size()));
    // Two empty entries complete the directory sector.
    directoryEntry(out, {}, 0, kFree, 0, 0);
    directoryEntry(out, {}, 0, kFree, 0, 0);

    // The table fills exactly the FAT sectors; any id not set below stays free.
    std::vector<quint32> fat(size_t(l.fatSectors) * kIdsPerSector, kFree);
    for (int s = 0; s < l.streamSectors; ++s)
        fat[size_t(s)] = s + 1 < l.streamSectors ? quint32(s + 1) : kEndOfChain;
    fat[size_t(l.directorySector)] = kEndOfChain;
    for (int s = 0; s < l.fatSectors; ++s)
        fat[size_t(l.firstFat() + s)] = kFatSector;
    for (int s = 0; s < l.difatSectors; ++s)
        fat[size_t(l.firstDifat() + s)] = kDifatSector;
    for (quint32 id : fat)
        out << id;

    // FAT sectors beyond the header's 109 are listed in DIFAT sectors of 127
    // entries each, chained through their last entry.
    for (int d = 0; d < l.difatSectors; ++d) {
        for (int i = 0; i < kIdsPerSector - 1; ++i) {
            const int fatIndex = kHeaderDifat + d * (kIdsPerSector - 1) + i;
            out << (fatIndex < l.fatSectors ? quint32(l.firstFat() + fatIndex) : kFree);
        }
        // The last id of each DIFAT sector links to the next one, or ends the chain.
        out << (d + 1 < l.difatSectors ? quint32(l.firstDifat() + d + 1) : kEndOfChain);
    }
    return file;
}

void writeCompoundFile(const QString& path, const QString& streamName, const QByteArray& stream)
{
    // QSaveFile writes to a temporary file and replaces the target only when commit succeeds, so a
    // failed write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(compoundFile(streamName, stream)) < 0
        || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": "
                                 + file.errorString().toStdString());
}

} // namespace pcp::ui
