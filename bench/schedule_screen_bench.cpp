// The schedule screen on the large plant: the reload (B_Localiza) with every
// listener the screen attaches (calendar, grids, industrialised board), for a
// deboning line and an industrialised line, and the process's peak memory
// per loaded row. run.sh runs each case in a process of its own.
#include "bench_support.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/session.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kDesossa = 1;
constexpr int kIndustrializados = 5;

void run(PGconn* conn, const char* sql)
{
    PGresult* r = PQexec(conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(message);
}

// The module synchronised with a host session, as pcp-host runs it.
struct Screen {
    PGconn* host = pcp::bench::connectBenchDatabase();
    long peakBefore = 0;
    std::unique_ptr<pcp::schedule::TF_ProgramacaoOrdemProducao> browser;

    Screen()
    {
        pcp::module::startup();
        run(host, "CALL pkg_norta.set_empresa(1)");
        pcp::module::dbSync(host);
        peakBefore = pcp::bench::peakRssKb();
        browser = std::make_unique<pcp::schedule::TF_ProgramacaoOrdemProducao>();
        browser->show();
        QApplication::processEvents();
    }
    ~Screen()
    {
        browser.reset();
        pcp::session::Database1().close();
        PQfinish(host);
    }

    void chooseLine(int line)
    {
        auto* combo = browser->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
        const int index = combo->findData(double(line));
        if (index < 0)
            throw std::runtime_error("line not listed");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QApplication::processEvents();
    }
};

// Built on first use, released before the application goes.
std::unique_ptr<Screen> g_screen;

void BM_ScreenReload(benchmark::State& state)
{
    if (!g_screen)
        g_screen = std::make_unique<Screen>();
    Screen& screen = *g_screen;
    screen.chooseLine(int(state.range(0)));
    for (auto _ : state) {
        screen.browser->B_Localiza->click();
        QApplication::processEvents();
    }
    const int rows = screen.browser->MainTable->recordCount();
    state.counters["rows"] = rows;
    state.counters["peak_KiB_per_row"] =
        rows ? double(pcp::bench::peakRssKb() - screen.peakBefore) / rows : 0;
}

BENCHMARK(BM_ScreenReload)
    ->Apply(pcp::bench::applyRange)
    ->ArgName("linha")
    ->Arg(kDesossa)
    ->Arg(kIndustrializados);

} // namespace

int main(int argc, char** argv)
{
    return pcp::bench::runScreenBenchmarks(argc, argv, [] { g_screen.reset(); });
}
