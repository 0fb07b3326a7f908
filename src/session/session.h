#pragma once

#include <QString>

struct pg_conn;
class QObject;

namespace pcp::db {
class Database;
}

namespace pcp::session {

class TDataModule_Library;

// Creates the shared data module once, freed with `owner` unless
// closeSession frees it first. The grid texts are looked for in
// `hostFolder`; message boxes follow the session's language; dates are
// shown dd/MM/yyyy.
TDataModule_Library& openSession(const QString& hostFolder, QObject* owner);
// Points the shared session at the host's connection and takes over the
// session parameters the host wrote for it, the language among them.
void synchronise(pg_conn* hostHandle);
void closeSession();

// The shared data module; null before openSession and after closeSession.
TDataModule_Library* DataModule_Library();
// The shared session; valid between openSession and closeSession.
db::Database& Database1();

} // namespace pcp::session
