// The three functions the host calls. Nothing else is exported.
#include "module.h"

#include "platform/ui/event_guard.h"

#include <QApplication>

#define PCP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The module's own application, for a host without one: every event it
// delivers runs inside the same guard as the module's handlers.
class ModuleApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        bool handled = false;
        pcp::ui::guarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "programacao_producao";
    static char* argv[] = {name, nullptr};
    new ModuleApplication(argc, argv);
}

struct ModuleLoad {
    ModuleLoad()
    {
        ensureApplication();
        pcp::module::startup();
    }
    ~ModuleLoad()
    {
        if (QCoreApplication::instance())
            pcp::module::shutdown();
    }
};

ModuleLoad moduleLoad;

} // namespace

PCP_EXPORT void DBSync(void* /*unused*/, void* hostHandle, void* /*unused*/)
{
    pcp::module::dbSync(static_cast<pg_conn*>(hostHandle));
}

PCP_EXPORT void Ex_F_ProgramacaoOrdemProducao(void* /*unused*/, unsigned char modal)
{
    pcp::module::openSchedule(modal != 0);
}

PCP_EXPORT void LibExit()
{
    pcp::module::libExit();
}
