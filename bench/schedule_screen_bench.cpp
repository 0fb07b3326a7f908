// The schedule screen on the large plant: the reload (B_Localiza) with every
// listener the screen attaches (calendar, grids, industrialised board), for a
// deboning line and an industrialised line, and the peak memory the loaded
// rows add to the process, per row, beside the libpq result's size per row
// of the same statement. run.sh runs each case in a process of its own.
#include "bench_support.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/session.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDateEdit>
#include <QToolButton>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kDesossa = 1;
constexpr int kIndustrializados = 5;

// The module synchronised with a host session, as pcp-host runs it.
struct Screen {
    PGconn* host = pcp::bench::connectBenchDatabase();
    std::unique_ptr<pcp::schedule::TF_ProgramacaoOrdemProducao> browser;

    Screen()
    {
        pcp::module::startup();
        pcp::bench::run(host, "CALL pkg_norta.set_empresa(1)");
        pcp::module::dbSync(host);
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

    void chooseLine(int line) { pcp::bench::chooseLine(browser.get(), line); }

    // The dates both kinds of line list their orders around.
    std::vector<QDateEdit*> dates() const
    {
        std::vector<QDateEdit*> edits;
        for (const char* name : {"cxDatePeriodo", "edtDataInicio", "edtDataFinal"})
            edits.push_back(browser->findChild<QDateEdit*>(QLatin1String(name)));
        return edits;
    }

    void setDates(const QDate& date)
    {
        for (QDateEdit* edit : dates())
            edit->setDate(date);
    }

    void reload()
    {
        browser->B_Localiza->click();
        QApplication::processEvents();
    }

    // Bytes of the libpq result of the list's statement as it stands.
    size_t resultBytes() const
    {
        const pcp::db::Query& list = *browser->MainTable;
        const pcp::db::ParsedSql sql = pcp::db::parseNamedParameters(list.sqlText());
        std::vector<QByteArray> encoded;
        std::vector<const char*> values;
        for (const QString& name : sql.names)
            encoded.push_back(pcp::db::encodeParameter(list.param(name)).value_or(QByteArray()));
        for (const QByteArray& e : encoded)
            values.push_back(e.isNull() ? nullptr : e.constData());
        PGresult* r = PQexecParams(host, sql.text.toUtf8().constData(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const size_t bytes = PQresultStatus(r) == PGRES_TUPLES_OK ? PQresultMemorySize(r) : 0;
        PQclear(r);
        return bytes;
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
    // The screen open on the line with nothing listed is the baseline: the
    // peak after that is what the rows add (both lists live during a reload).
    const QDate hoje = screen.dates().front()->date();
    screen.setDates(QDate(2000, 1, 1));
    screen.reload();
    screen.setDates(hoje);
    const long before = pcp::bench::resetPeakRssKb();
    for (auto _ : state)
        screen.reload();
    const int rows = screen.browser->MainTable->recordCount();
    state.counters["rows"] = rows;
    state.counters["peak_KiB_per_row"] = rows ? double(pcp::bench::peakRssKb() - before) / rows : 0;
    state.counters["result_KiB_per_row"] = rows ? double(screen.resultBytes()) / 1024.0 / rows : 0;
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
