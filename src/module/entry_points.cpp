// The three functions the host calls. Nothing else is exported.
#include "module.h"

#include <QApplication>

#define PCP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The module runs on the host's GUI; a host without one gets the module's own.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "programacao_producao";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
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
