#include "module.h"

#include "data_module.h"
#include "error_presenter.h"
#include "server_clock.h"

#include "platform/db/query.h"
#include "platform/ui/date_format.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "schedule/programacao_ordem_producao.h"

#include <QCoreApplication>
#include <QPointer>
#include <array>

namespace pcp::module {

const QString kClockWarning =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

namespace {

constexpr std::array kSearchDialogClasses = {"TF_PesquisaGlobal", "TF_PesquisaGlobal2",
                                             "TF_PesquisaGlobal5", "TF_PesquisaGlobal5Report"};

struct ModuleObjects {
    QPointer<QObject> root;  // the module's application object
    std::array<ui::Form*, kSearchDialogClasses.size()> searchDialogs{};
    TF_Erro* errorPresenter = nullptr;
    TDataModule_Library* dataModule = nullptr;
    QPointer<schedule::TF_ProgramacaoOrdemProducao> lastBrowser;
    std::function<QDateTime()> localClock = [] { return QDateTime::currentDateTime(); };
};

ModuleObjects& objects()
{
    static ModuleObjects instance;
    return instance;
}

void destroyRoot()
{
    delete objects().root.data();
}

ui::Form* createHiddenForm(const char* className, QObject* owner)
{
    auto* form = new ui::Form();
    form->setObjectName(QString::fromLatin1(className).replace(0, 2, QStringLiteral("F_")));
    form->setProperty("formClass", QString::fromLatin1(className));
    QObject::connect(owner, &QObject::destroyed, form, [form] { delete form; });
    return form;
}

template <typename T>
void freeAndClear(T*& slot)
{
    T* object = slot;
    slot = nullptr;
    delete object;
}

QDateTime serverClock()
{
    db::Query clock(&Database1());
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
        qAddPostRoutine(destroyRoot);
    }
    for (size_t i = 0; i < kSearchDialogClasses.size(); ++i)
        if (!o.searchDialogs[i])
            o.searchDialogs[i] = createHiddenForm(kSearchDialogClasses[i], o.root);
    if (!o.errorPresenter) {
        o.errorPresenter = new TF_Erro();
        QObject::connect(o.root, &QObject::destroyed, o.errorPresenter,
                         [p = o.errorPresenter] { delete p; });
    }
    if (!o.dataModule) {
        o.dataModule = new TDataModule_Library(QCoreApplication::applicationDirPath(), o.root);
        // Message boxes show their captions in the active language.
        QObject::connect(o.dataModule->siLangDispatcher_Main, &lang::LangDispatcher::languageChanged,
                         [](int language) { ui::setDialogLanguage(language); });
        ui::setDialogLanguage(o.dataModule->siLangDispatcher_Main->activeLanguage());
    }
    // Dates are day/month/four-digit year whatever the workstation says;
    // the other regional settings stay the system's.
    ui::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void dbSync(pg_conn* hostHandle)
{
    ModuleObjects& o = objects();
    TF_Erro* presenter = o.errorPresenter;
    ui::setUnhandledExceptionHandler(
        [presenter](const std::exception& e) { presenter->Translate(e); });
    db::Database& database = Database1();
    database.closeDatasets();
    database.close();
    database.adoptHandle(hostHandle);
    const QStringList parameters = o.dataModule->transferSessionParameters();
    database.close();
    database.setParams(parameters);
    database.adoptHandle(hostHandle);
    o.dataModule->siLangDispatcher_Main->setActiveLanguage(
        lang::LangDispatcher::languageFromText(database.param(QStringLiteral("LANGUAGE"))));
}

void openSchedule(bool modal)
{
    ModuleObjects& o = objects();
    auto* browser = new schedule::TF_ProgramacaoOrdemProducao();
    QObject::connect(o.root, &QObject::destroyed, browser, [browser] { delete browser; });
    o.lastBrowser = browser;
    if (!modal) {
        browser->show();
        return;
    }
    ui::guarded([&] {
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
    for (ui::Form*& dialog : o.searchDialogs)
        freeAndClear(dialog);
    ui::resetUnhandledExceptionHandler();
    freeAndClear(o.errorPresenter);
    freeAndClear(o.dataModule);
}

void shutdown()
{
    libExit();
    if (objects().root) {
        qRemovePostRoutine(destroyRoot);
        destroyRoot();
    }
}

QObject* applicationObject() { return objects().root; }
TDataModule_Library* DataModule_Library() { return objects().dataModule; }
TF_Erro* errorPresenter() { return objects().errorPresenter; }

ui::Form* sharedSearchDialog(const char* className)
{
    for (size_t i = 0; i < kSearchDialogClasses.size(); ++i)
        if (qstrcmp(kSearchDialogClasses[i], className) == 0)
            return objects().searchDialogs[i];
    return nullptr;
}

schedule::TF_ProgramacaoOrdemProducao* F_ProgramacaoOrdemProducao()
{
    return objects().lastBrowser;
}

db::Database& Database1() { return *objects().dataModule->Database1; }

void setLocalClock(std::function<QDateTime()> clock) { objects().localClock = std::move(clock); }

} // namespace pcp::module
