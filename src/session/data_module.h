#pragma once

#include "platform/db/database.h"
#include "platform/lang/grid_localizer.h"
#include "platform/lang/lang_dispatcher.h"

#include <QObject>

namespace pcp::session {

// What every screen of the module shares: the one database session
// `Database1`, the language dispatcher and the grid texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kGridTranslationFile = "traducaodevexpress.ini";

    // `hostFolder` is where the host's executable lives; the grid
    // translation file is looked for there.
    TDataModule_Library(const QString& hostFolder, QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Database* Database1;
    lang::LangDispatcher* siLangDispatcher_Main;
    lang::GridLocalizer cxLocalizer;

    // Reads the "*BDE*" rows of norta.norta_session in N_VALUE order as
    // "NAME=VALUE" lines (with "*BDE*" taken out of the names) and deletes
    // them. Errors reach the caller.
    QStringList transferSessionParameters();
    // Makes the company current for the shared session.
    void SetEmpresa(double empresa);
    // Session set-up of a connection the module opened itself.
    void Database1AfterConnect(db::Database& database);

private:
    void DataModuleCreate(const QString& hostFolder);
};

// Sets kPlannerSettings (planner_settings.h) on the session.
void applyPlannerSettings(db::Database& database);

// DEFAULT COMPANY as a number under the regional settings; 1 when missing
// or not a number.
double defaultCompany(const QString& parameter);

} // namespace pcp::session
