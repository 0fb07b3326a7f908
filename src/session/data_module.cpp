/*
 * Implements the module's shared data module. The constructor creates the database and language
 * dispatcher as children and installs the after-connect hook. It then loads the grid translation
 * file if the host folder has one. Each connection the module opens runs the NLS procedure, the
 * planner settings and then the company set-up, in that order. The destructor closes the session
 * explicitly.
 */
#include "data_module.h"

#include "planner_settings.h"

#include "platform/db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace pcp::session {

namespace {
// Removed from each name before it is reported; QString::remove drops every occurrence, not just a
// leading one.
const QString kSessionPrefix = QStringLiteral("*BDE*");
}

TDataModule_Library::TDataModule_Library(const QString& hostFolder, QObject* parent)
    : QObject(parent),
      Database1(new db::Database(this)),
      siLangDispatcher_Main(new lang::LangDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // The lambda captures this, so the hook is valid only while the module lives.
    Database1->afterConnect = [this](db::Database& db) { Database1AfterConnect(db); };
    DataModuleCreate(hostFolder);
}

// Closes the session before the QObject base deletes the child database.
TDataModule_Library::~TDataModule_Library() { Database1->close(); }

void TDataModule_Library::DataModuleCreate(const QString& hostFolder)
{
    const QString path = QDir(hostFolder).filePath(QString::fromLatin1(kGridTranslationFile));
    // A missing file is not an error; the localizer simply stays unloaded.
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer.load(path, 1);
}

QStringList TDataModule_Library::transferSessionParameters()
{
    db::Query rows(Database1);
    rows.setSql(QStringLiteral(
        "select * from norta.norta_session where name like '*BDE*%' order by n_value"));
    rows.open();
    QStringList lines;
    for (; !rows.eof(); rows.next()) {
        QString name = rows.asString(QStringLiteral("NAME"));
        name.remove(kSessionPrefix);
        lines << name + u'=' + rows.asString(QStringLiteral("C_VALUE"));
    }
    rows.close();
    // Runs only after every row has been read and the query closed.
    Database1->exec(QStringLiteral("delete from norta.norta_session where name like '*BDE*%'"));
    return lines;
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    Database1->exec(QStringLiteral("CALL pkg_norta.set_empresa(:empresa)"),
                    {{QStringLiteral("empresa"), empresa}});
}

void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    // The login user holds the plant role by grant; no role secret exists.
    database.exec(QStringLiteral("CALL norta.set_nls_parameters()"));
    applyPlannerSettings(database);
    database.exec(QStringLiteral("CALL pkg_norta.set_empresa(:empresa)"),
                  {{QStringLiteral("empresa"),
                    defaultCompany(database.param(QStringLiteral("DEFAULT COMPANY")))}});
}

void applyPlannerSettings(db::Database& database)
{
    for (const char* setting : kPlannerSettings)
        database.exec(QString::fromLatin1(setting));
}

double defaultCompany(const QString& parameter)
{
    bool ok = false;
    // Uses the system locale, so "2,0" reads as 2 under a decimal-comma locale; " 3 " reads as 3
    // after trimming.
    const double value = QLocale::system().toDouble(parameter.trimmed(), &ok);
    // Any text that fails to parse, including an empty one, falls back to company 1.
    return ok ? value : 1.0;
}

} // namespace pcp::session
