#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct pg_conn;
class QObject;

namespace pcp::db {
class Database;
}
namespace pcp::framework {
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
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
// The shared search dialogs, hidden between openings.
framework::TF_PesquisaGlobal* F_PesquisaGlobal();
framework::TF_PesquisaGlobal2* F_PesquisaGlobal2();
framework::TF_PesquisaGlobal5* F_PesquisaGlobal5();
framework::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();
schedule::TF_ProgramacaoOrdemProducao* F_ProgramacaoOrdemProducao();
// The shared session; valid between start-up and LibExit.
db::Database& Database1();

extern const QString kClockWarning;

// The workstation clock used by the modal clock check.
void setLocalClock(std::function<QDateTime()> clock);

} // namespace pcp::module
