/*
 * Holds one process-wide data module and its database session. openSession creates the module
 * once, synchronise points its database at the host's connection, and closeSession deletes it.
 * Database1 and synchronise dereference the module without a check, so openSession must come
 * first.
 */
#include "session.h"

#include "data_module.h"

#include "platform/ui/date_format.h"
#include "platform/ui/dialogs.h"

#include <utility>

namespace pcp::session {

namespace {
TDataModule_Library* dataModule = nullptr;
}

TDataModule_Library& openSession(const QString& hostFolder, QObject* owner)
{
    // Dates are day/month/four-digit year whatever the workstation says;
    // the other regional settings stay the system's.
    ui::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    if (dataModule)
        return *dataModule;
    dataModule = new TDataModule_Library(hostFolder, owner);
    // Clears the pointer when the owner destroys the module, so DataModule_Library reports null
    // and a later openSession builds a new module.
    QObject::connect(dataModule, &QObject::destroyed, [] { dataModule = nullptr; });
    // Message boxes show their captions in the active language.
    QObject::connect(dataModule->siLangDispatcher_Main, &lang::LangDispatcher::languageChanged,
                     [](int language) { ui::setDialogLanguage(language); });
    ui::setDialogLanguage(dataModule->siLangDispatcher_Main->activeLanguage());
    return *dataModule;
}

void synchronise(pg_conn* hostHandle)
{
    db::Database& database = Database1();
    database.closeDatasets();
    database.close();
    // The first adoption lets the module read the host's session parameters over the host's
    // connection. The module then closes, installs those parameters and adopts the handle again so
    // they take effect, and only after that applies the planner settings.
    database.adoptHandle(hostHandle);
    const QStringList parameters = dataModule->transferSessionParameters();
    database.close();
    database.setParams(parameters);
    database.adoptHandle(hostHandle);
    applyPlannerSettings(database);
    dataModule->siLangDispatcher_Main->setActiveLanguage(
        lang::LangDispatcher::languageFromText(database.param(QStringLiteral("LANGUAGE"))));
}

// exchange nulls the pointer before the delete, so the destroyed handler assigns a value that is
// already null.
void closeSession() { delete std::exchange(dataModule, nullptr); }

TDataModule_Library* DataModule_Library() { return dataModule; }

db::Database& Database1() { return *dataModule->Database1; }

} // namespace pcp::session
