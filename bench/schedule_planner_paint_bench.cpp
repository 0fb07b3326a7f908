// The schedule calendar on the large plant: painting the planner's 12-week
// view bound to MainTable against painting a plain QTableView over the same
// rows, at the same window size: one frame as the planner opens on the base
// date, the overview's one frame of all 12 weeks, and every item (every row)
// painted once, page by page.
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/planner/dataset_planner_source.h"
#include "platform/ui/planner/planner_calendar.h"
#include "schedule/calendar_rules.h"
#include "schedule/main_table_sql.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace {

// Passed as ID_LINHA_PRODUCAO, so every loaded row belongs to this one line.
constexpr int kLinha = 1;  // a deboning line of the demo plant
// Number of weeks in the planner's range. The overview benchmark paints all of them in one frame.
constexpr int kSemanas = 12;
// Both widgets are resized to this, and every frame renders into an image of this size, so the
// planner and the table paint the same area.
const QSize kJanela(1920, 1080);

// The rows of one reload, the planner fed from them as the browser feeds it,
// and a table over the same rows with the generic list's columns.
struct Fixture {
    // Raw libpq handle that db adopts. The destructor closes db first and calls PQfinish on this
    // handle last.
    PGconn* conn = nullptr;
    pcp::db::Database db;
    // Cached-update object handed to mainTable by address. It is declared before mainTable, so it
    // is destroyed after the query.
    pcp::db::UpdateSql update = pcp::schedule::mainTableUpdateSql();
    std::unique_ptr<pcp::db::Query> mainTable;
    std::unique_ptr<pcp::ui::PlannerCalendar> planner;
    std::unique_ptr<pcp::ui::DatasetPlannerSource> source;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> table;
    // Calendar column of today's date. BM_PlannerFrame scrolls back to it because
    // BM_PlannerEveryItem leaves the scroll bars moved.
    int firstColumn = 0;

    Fixture()
    {
        conn = pcp::bench::connectBenchDatabase();
        db.adoptHandle(conn);
        // Every date parameter takes this value, so DATA_INICIO equals DATA_FINAL and the loaded
        // rows depend on the day the bench runs.
        const QDate hoje = QDate::currentDate();
        mainTable = std::make_unique<pcp::db::Query>(&db);
        mainTable->setSql(pcp::schedule::mainTableSql());
        mainTable->setCachedUpdates(true);
        mainTable->setUpdateObject(&update);
        const pcp::db::Params params{{"TIPO", "P"},          {"SITUACAO", "A"},    {"ID_LINHA_PRODUCAO", kLinha},
                                     {"DATA_BASE", hoje},    {"DATA_INICIO", hoje}, {"DATA_FINAL", hoje}};
        // Each named parameter is copied onto the query before open(), so the first fetch already
        // uses all six.
        for (const QString& name : params.names())
            mainTable->setParam(name, params.value(name));
        mainTable->open();

        planner = std::make_unique<pcp::ui::PlannerCalendar>();
        planner->resize(kJanela);
        // Gives the first day of the visible range and the column of today. The planner's range
        // starts on that day and spans kSemanas weeks.
        const pcp::schedule::CalendarPosition posicao = pcp::schedule::posicaoCalendario(db, hoje);
        planner->setRange(posicao.primeiroDia(), kSemanas);
        // The source reads these four field names from each MainTable record to build planner
        // items.
        source = std::make_unique<pcp::ui::DatasetPlannerSource>(
            planner.get(), mainTable.get(),
            pcp::ui::DatasetPlannerSource::Mapping{"ID_TABELA_PCP", "DATA_PROGRAMACAO", "CAMPO_RESOURCE",
                                                   "NUMERO_DESCRICAO_OP"});
        // The appearance hook is set before setActive(true), so it is already in place when the
        // source becomes active.
        source->fieldsToItem = pcp::schedule::aparenciaItemCalendario;
        source->setActive(true);
        planner->show();
        firstColumn = posicao.primeiraColuna;
        planner->setFirstVisibleColumn(firstColumn);

        const char* const columns[] = {"ID_TABELA_PCP", "DATA_ABERTURA",    "DESCRICAO",        "DESCRICAO_FAMILIA",
                                       "QUANTIDADE",    "PRIORIDADE",       "DESCRICAO_ORIGEM", "DATA_ENCERRAMENTO"};
        // One row per loaded record and one column per name below. Every cell holds the field's
        // value as text.
        model = std::make_unique<QStandardItemModel>(mainTable->recordCount(), int(std::size(columns)));
        for (int c = 0; c < int(std::size(columns)); ++c) {
            // The field index is looked up once per column and reused for every row of that
            // column.
            const int field = mainTable->fieldIndex(QLatin1String(columns[c]));
            model->setHeaderData(c, Qt::Horizontal, QLatin1String(columns[c]));
            for (int row = 0; row < mainTable->recordCount(); ++row)
                model->setData(model->index(row, c), mainTable->valueAt(row, field).toString());
        }
        table = std::make_unique<QTableView>();
        table->setModel(model.get());
        table->resize(kJanela);
        table->show();
        // Lets pending show and layout events run, so the first timed frame does not also pay for
        // them.
        QApplication::processEvents();
    }
    // The table and the source go before the planner they are bound to, and the query goes before
    // its database is closed.
    ~Fixture()
    {
        table.reset();
        source.reset();
        planner.reset();
        mainTable.reset();
        db.close();
        PQfinish(conn);
    }
};

// Built on first use, released before the application goes.
std::unique_ptr<Fixture> g_fixture;

// One fixture is shared by every benchmark in the process, so view changes carry over. Each
// benchmark therefore sets the scroll position or mode it measures.
Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// Renders into the same image each time. DoNotOptimize on the pixel data keeps the render's result
// observed.
void paint(QWidget& widget, QImage& into)
{
    widget.render(&into);
    benchmark::DoNotOptimize(into.constBits());
}

// Every scroll position of a page size that together show the whole area.
std::vector<int> pages(const QScrollBar* bar)
{
    // The step is at least 1 even when pageStep is 0. With minimum 0, maximum 250 and pageStep 100
    // the positions are 0, 100, 200 and 250; with maximum 0 there is just 0.
    std::vector<int> at;
    for (int v = bar->minimum();; v += std::max(bar->pageStep(), 1)) {
        at.push_back(std::min(v, bar->maximum()));
        if (v >= bar->maximum())
            break;
    }
    return at;
}

void BM_PlannerFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage image(kJanela, QImage::Format_ARGB32_Premultiplied);
    // Only the horizontal position is restored here; the vertical position stays wherever an
    // earlier benchmark left it.
    f.planner->setFirstVisibleColumn(f.firstColumn);
    for (auto _ : state)
        paint(*f.planner, image);
    state.counters["items"] = double(f.planner->items().size());
}

// Every item of the 12 weeks in one frame.
void BM_PlannerOverviewFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage image(kJanela, QImage::Format_ARGB32_Premultiplied);
    // Overview is switched back off after timing, so later benchmarks see the normal view.
    f.planner->setOverview(true);
    for (auto _ : state)
        paint(*f.planner, image);
    f.planner->setOverview(false);
    state.counters["items"] = double(f.planner->items().size());
}

void BM_TableFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage image(kJanela, QImage::Format_ARGB32_Premultiplied);
    // The table starts at its top row.
    f.table->verticalScrollBar()->setValue(0);
    for (auto _ : state)
        paint(*f.table, image);
    state.counters["rows"] = f.model->rowCount();
}

void BM_PlannerEveryItem(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage image(kJanela, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* h = f.planner->horizontalScrollBar();
    QScrollBar* v = f.planner->verticalScrollBar();
    // Positions are computed once, outside the timed loop, from the planner's current size and
    // range.
    const std::vector<int> columns = pages(h), rows = pages(v);
    // One iteration is the whole sweep of columns times rows frames, so the timing is per full
    // pass.
    for (auto _ : state)
        for (int x : columns)
            for (int y : rows) {
                h->setValue(x);
                v->setValue(y);
                paint(*f.planner, image);
            }
    // Frames per iteration, so time per frame is the iteration time divided by this.
    state.counters["frames"] = double(columns.size() * rows.size());
    state.counters["items"] = double(f.planner->items().size());
}

void BM_TableEveryRow(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage image(kJanela, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* v = f.table->verticalScrollBar();
    const std::vector<int> rows = pages(v);
    for (auto _ : state)
        for (int y : rows) {
            v->setValue(y);
            paint(*f.table, image);
        }
    state.counters["frames"] = double(rows.size());
    state.counters["rows"] = f.model->rowCount();
}

BENCHMARK(BM_PlannerFrame)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_PlannerOverviewFrame)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_TableFrame)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_PlannerEveryItem)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_TableEveryRow)->Apply(pcp::bench::applyRange);

} // namespace

int main(int argc, char** argv)
{
    return pcp::bench::runScreenBenchmarks(argc, argv, [] { g_fixture.reset(); });
}
