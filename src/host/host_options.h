#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace pcp::host {

struct HostOptions {
    QString conninfo;  // empty: libpq's PG* variables and service file
    bool modal = false;
    QString screenshotPath;
    QString modulePath;
    std::vector<std::pair<QString, QString>> sessionParameters;  // in order
};

// --db CONNINFO, --lang N, --param NAME=VALUE (repeatable), --modal,
// --screenshot FILE, --module PATH.
bool parseOptions(const QStringList& arguments, HostOptions& options, QString& error);

} // namespace pcp::host
