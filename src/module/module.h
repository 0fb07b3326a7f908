#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct pg_conn;
class QObject;

namespace pcp::schedule {
class TF_ProgramacaoOrdemProducao;
}

namespace pcp::module {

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
TF_Erro* errorPresenter();
schedule::TF_ProgramacaoOrdemProducao* F_ProgramacaoOrdemProducao();

extern const QString kClockWarning;

// The workstation clock used by the modal clock check.
void setLocalClock(std::function<QDateTime()> clock);

} // namespace pcp::module
