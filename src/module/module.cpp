/*
 * Holds the module's process-wide objects and does the work behind the exported entry points.
 * startup creates a root QObject once and gives it the shared searches, the error window and the
 * session. dbSync then routes unhandled exceptions to that error window and syncs the session with
 * the host's connection, so it needs startup to have run first. openSchedule creates a new
 * schedule browser on each call and shows it either non-modally or modally after a server clock
 * check. libExit frees what startup set up, and shutdown also deletes the root.
 */
#include "module.h"

#include "error_presenter.h"
#include "processar_contabilizacao_inconsistencia.h"
#include "server_clock.h"

#include "framework/pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/owned_window.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QPointer>

namespace pcp::module {

const QString kClockWarning =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

namespace {

struct ModuleObjects {
    // A QPointer, so it reads null once the root is deleted and startup can then create it again.
    QPointer<QObject> root;  // the module's application object
    TF_Erro* errorPresenter = nullptr;
    QPointer<schedule::TF_ProgramacaoOrdemProducao> lastBrowser;
    // Can be replaced through setLocalClock; openSchedule compares it with the server's clock.
    std::function<QDateTime()> localClock = [] { return db::wallClockNow(); };
};

ModuleObjects& objects()
{
    static ModuleObjects instance;
    return instance;
}

void destroyRoot()
{
    // Deleting through a null pointer does nothing, so a second call is harmless.
    delete objects().root.data();
}

QDateTime serverClock()
{
    db::Query clock(&session::Database1());
    // localtimestamp(0) is the server's local time to whole seconds.
    clock.setSql(QStringLiteral("SELECT localtimestamp(0) AS \"Data\""));
    clock.open();
    return clock.asDateTime(QStringLiteral("Data"));
}

} // namespace

void startup()
{
    ModuleObjects& o = objects();
    if (!o.root) {
        o.root = new QObject();
        o.root->setObjectName(QStringLiteral("programacao_producao"));
        // Deletes the root when the QCoreApplication is destroyed, unless shutdown has already
        // removed this routine.
        qAddPostRoutine(destroyRoot);
    }
    framework::createSharedSearches(o.root);
    ui::createOwnedWindow(o.errorPresenter, o.root);
    o.errorPresenter->onAccountingError = ProcessarInconsistenciasContabeis;
    session::openSession(QCoreApplication::applicationDirPath(), o.root);
}

void dbSync(pg_conn* hostHandle)
{
    ModuleObjects& o = objects();
    TF_Erro* presenter = o.errorPresenter;
    ui::setUnhandledExceptionHandler(
        [presenter](const std::exception& e) { presenter->Translate(e); });
    session::synchronise(hostHandle);
}

void openSchedule(bool modal)
{
    ModuleObjects& o = objects();
    auto* browser = new schedule::TF_ProgramacaoOrdemProducao();
    // The browser is deleted along with the root; once the browser itself is deleted, this
    // connection goes with it.
    QObject::connect(o.root, &QObject::destroyed, browser, [browser] { delete browser; });
    o.lastBrowser = browser;
    // A non-modal browser is not deleted here.
    if (!modal) {
        browser->show();
        return;
    }
    ui::guarded([&] {
        // When the clocks disagree, only the warning appears and the browser is never shown.
        // Either way it is deleted below, which also sets lastBrowser to null.
        if (!clocksAgree(o.localClock(), serverClock())) {
            ui::dialogs().warning(kClockWarning);
            return;
        }
        browser->showModal();
    });
    delete browser;
}

void libExit()
{
    ModuleObjects& o = objects();
    framework::freeSharedSearches();
    ui::resetUnhandledExceptionHandler();
    ui::freeOwnedWindow(o.errorPresenter);
    session::closeSession();
}

void shutdown()
{
    libExit();
    if (objects().root) {
        // Removed before the delete, so the routine does not run again at application teardown.
        qRemovePostRoutine(destroyRoot);
        destroyRoot();
    }
}

QObject* applicationObject() { return objects().root; }
TF_Erro* errorPresenter() { return objects().errorPresenter; }

schedule::TF_ProgramacaoOrdemProducao* F_ProgramacaoOrdemProducao()
{
    return objects().lastBrowser;
}

void setLocalClock(std::function<QDateTime()> clock) { objects().localClock = std::move(clock); }

} // namespace pcp::module
