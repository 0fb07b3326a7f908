#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct pg_conn;
class QObject;

namespace pcp::db {
class Database;
}
namespace pcp::ui {
class Form;
}
namespace pcp::schedule {
class TF_ProgramacaoOrdemProducao;
}

namespace pcp::module {

class TDataModule_Library;
class TF_Erro;

// The module's lifetime as the host drives it: start-up when loaded,
// DBSync, any number of schedule openings, LibExit before unloading.
void startup();
void dbSync(pg_conn* hostHandle);
void openSchedule(bool modal);
void libExit();
// Frees what is left (modeless screens) while the GUI still exists.
void shutdown();

// Module-wide objects; null when not created or after LibExit.
QObject* applicationObject();
TDataModule_Library* DataModule_Library();
TF_Erro* errorPresenter();
ui::Form* sharedSearchDialog(const char* className);
schedule::TF_ProgramacaoOrdemProducao* F_ProgramacaoOrdemProducao();
// The shared session; valid between start-up and LibExit.
db::Database& Database1();

extern const QString kClockWarning;

// The workstation clock used by the modal clock check.
void setLocalClock(std::function<QDateTime()> clock);

} // namespace pcp::module
