#pragma once

#include "host_options.h"

struct pg_conn;

namespace pcp::host {

// What the plant application does to its session before handing it over:
// formats and company set, and the session parameter rows written for the
// module ("*BDE*" + name, in order). No password goes into a row: the
// connection string loses its secrets and a PASSWORD parameter is dropped.
bool prepareSession(pg_conn* conn, const HostOptions& options, QString& error);

// The connection string without its secret key words (password,
// sslpassword), for the SERVER NAME row.
QString conninfoWithoutPassword(const QString& conninfo);

} // namespace pcp::host
