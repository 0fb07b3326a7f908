#include "module.h"

#include "data_module.h"
#include "error_presenter.h"
#include "processar_contabilizacao_inconsistencia.h"
#include "server_clock.h"

#include "framework/pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/date_format.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "schedule/programacao_ordem_producao.h"

#include <QCoreApplication>
#include <QPointer>

namespace pcp::module {

const QString kClockWarning =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

namespace {

struct SearchDialogs {
    framework::TF_PesquisaGlobal* global = nullptr;
    framework::TF_PesquisaGlobal2* global2 = nullptr;
    framework::TF_PesquisaGlobal5* global5 = nullptr;
    framework::TF_PesquisaGlobal5Report* global5Report = nullptr;
};

struct ModuleObjects {
    QPointer<QObject> root;  // the module's application object
    SearchDialogs search;
    TF_Erro* errorPresenter = nullptr;
    TDataModule_Library* dataModule = nullptr;
    QPointer<schedule::TF_ProgramacaoOrdemProducao> lastBrowser;
    std::function<QDateTime()> localClock = [] { return db::wallClockNow(); };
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

// A top-level window the module owns: freed with the application object
// unless LibExit freed it first.
template <typename T>
void createOwned(T*& slot, QObject* owner)
{
    if (slot)
        return;
    slot = new T();
    QObject::connect(owner, &QObject::destroyed, slot, [form = slot] { delete form; });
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
    createOwned(o.search.global, o.root);
    createOwned(o.search.global2, o.root);
    createOwned(o.search.global5, o.root);
    createOwned(o.search.global5Report, o.root);
    createOwned(o.errorPresenter, o.root);
    o.errorPresenter->onAccountingError = ProcessarInconsistenciasContabeis;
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
    freeAndClear(o.search.global);
    freeAndClear(o.search.global2);
    freeAndClear(o.search.global5);
    freeAndClear(o.search.global5Report);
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

framework::TF_PesquisaGlobal* F_PesquisaGlobal() { return objects().search.global; }
framework::TF_PesquisaGlobal2* F_PesquisaGlobal2() { return objects().search.global2; }
framework::TF_PesquisaGlobal5* F_PesquisaGlobal5() { return objects().search.global5; }
framework::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() { return objects().search.global5Report; }

schedule::TF_ProgramacaoOrdemProducao* F_ProgramacaoOrdemProducao()
{
    return objects().lastBrowser;
}

db::Database& Database1() { return *objects().dataModule->Database1; }

void setLocalClock(std::function<QDateTime()> clock) { objects().localClock = std::move(clock); }

} // namespace pcp::module
