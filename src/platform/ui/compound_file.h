#pragma once

#include <QByteArray>
#include <QString>

namespace pcp::ui {

// A compound document (the OLE2 container of the old Office formats) holding
// one stream, as the old spreadsheet format needs ("Workbook"). Streams
// shorter than 4096 bytes are padded with zeros so that no mini stream is
// needed. Raises std::runtime_error when the file cannot be written.
QByteArray compoundFile(const QString& streamName, const QByteArray& stream);
void writeCompoundFile(const QString& path, const QString& streamName, const QByteArray& stream);

} // namespace pcp::ui
