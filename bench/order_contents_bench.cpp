// The order's contents on the large plant (bench/order_contents.sql), each
// screen against the bare statements it runs, parsed by hand in a libpq loop:
// - the order editor's items (500 items): opening Q_ItemTabelaPCP and
//   filling the items grid;
// - "&Atualizar Insumos" on an order of 200 items whose sheets explode into
//   2,000 inputs: the sheet check, the routine and the inputs read again;
// - the input-consumption list of every line over the ended orders of the
//   last 45 days, with their partial closings.
// run.sh runs each case in a process of its own.
#include "bench_support.h"
#include "consumption/consumo_insumos_ordem_producao.h"
#include "consumption/consumo_sql.h"
#include "editor/insumo_sql.h"
#include "editor/item_sql.h"
#include "editor/programacao_ordem_producao_detalhe.h"
#include "editor/tabs/aba_insumos.h"
#include "editor/tabs/aba_itens_produzir.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "platform/ui/dialogs.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/session.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kIndustrializados = 5;
constexpr int kDesossa = 1;
constexpr qint64 kOrdemItens = 990101;    // 500 items
constexpr qint64 kOrdemInsumos = 990201;  // 200 items, 2,000 inputs
constexpr int kDiasConsumo = 45;

// ---- the bare side: one connection, statements sent as any libpq program would ----

PGconn* bare()
{
    static PGconn* conn = pcp::bench::connectBenchDatabase();
    return conn;
}

// A statement of the screens with its named parameters bound, read whole.
class BareStatement {
public:
    BareStatement(const QString& sql, const pcp::db::Params& params)
        : parsed_(pcp::db::parseNamedParameters(sql)), text_(parsed_.text.toUtf8())
    {
        for (const QString& name : parsed_.names)
            encoded_.push_back(pcp::db::encodeParameter(params.value(name)).value_or(QByteArray()));
        for (const QByteArray& e : encoded_)
            values_.push_back(e.isNull() ? nullptr : e.constData());
    }

    // Runs it and reads every value, numbers and dates parsed by hand, texts
    // as bytes; returns the rows.
    int read()
    {
        PGresult* r = PQexecParams(bare(), text_.constData(), int(values_.size()), nullptr, values_.data(), nullptr,
                                   nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const std::string message = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(message);
        }
        const int rows = PQntuples(r);
        benchmark::DoNotOptimize(pcp::bench::sumResult(r, false));
        PQclear(r);
        return rows;
    }

private:
    pcp::db::ParsedSql parsed_;
    QByteArray text_;
    std::vector<QByteArray> encoded_;
    std::vector<const char*> values_;
};

pcp::db::Params itemParams()
{
    return {{"id_tabela_pcp", kOrdemItens}, {"tipo_ordem", "P"}, {"codigo_empresa", 1}};
}

pcp::db::Params insumoParams() { return {{"id_tabela_pcp", kOrdemInsumos}, {"id_tabela_pcp_encerramento", 0}}; }

pcp::db::Params consumoParams()
{
    const QDate hoje = QDate::currentDate();
    return {{"linha_producao", 0},
            {"data_inicial", hoje.addDays(-kDiasConsumo).toString(Qt::ISODate)},
            {"data_final", hoje.toString(Qt::ISODate)},
            {"situacao", "T"}};
}

// ---- the screens: the module synchronised with a host session, as pcp-host runs it ----

struct Module {
    PGconn* host = pcp::bench::connectBenchDatabase();
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped{&dialogs};
    std::unique_ptr<pcp::schedule::TF_ProgramacaoOrdemProducao> browser;
    std::unique_ptr<pcp::consumption::TF_ConsumoInsumosOrdemProducao> consumo;

    Module()
    {
        pcp::module::startup();
        pcp::bench::run(host, "CALL pkg_norta.set_empresa(1)");
        pcp::module::dbSync(host);
    }
    ~Module()
    {
        consumo.reset();
        browser.reset();
        pcp::session::Database1().close();
        PQfinish(host);
    }

    // The browser on the line, its current row on the order.
    void chooseOrder(int line, qint64 order)
    {
        if (!browser) {
            browser = std::make_unique<pcp::schedule::TF_ProgramacaoOrdemProducao>();
            browser->show();
        }
        pcp::bench::chooseLine(browser.get(), line);
        if (!browser->MainTable->locate({QStringLiteral("ID_TABELA_PCP")}, {double(order)}))
            throw std::runtime_error("order not listed");
    }

    // Opens the editor on the order by "Alterar" and runs `body` while it is
    // shown (it is modal), then leaves it.
    void inEditor(int line, qint64 order, const std::function<void(pcp::editor::TF_ProgramacaoOrdemProducaoDetalhe&)>& body)
    {
        chooseOrder(line, order);
        std::exception_ptr failure;
        QTimer::singleShot(0, [&] {
            auto* editor = browser->findChild<pcp::editor::TF_ProgramacaoOrdemProducaoDetalhe*>();
            try {
                body(*editor);
            } catch (...) {
                failure = std::current_exception();
            }
            editor->B_Sair->click();
        });
        browser->B_Altera->click();
        if (failure)
            std::rethrow_exception(failure);
    }
};

std::unique_ptr<Module> g_module;

Module& module()
{
    if (!g_module)
        g_module = std::make_unique<Module>();
    return *g_module;
}

void showTab(pcp::editor::TF_ProgramacaoOrdemProducaoDetalhe& editor, QWidget* tab)
{
    editor.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(tab);
    QApplication::processEvents();
}

// ---- 1. items ------------------------------------------------------------------------------

void BM_ItemsEditor(benchmark::State& state)
{
    int rows = 0;
    module().inEditor(kIndustrializados, kOrdemItens, [&](pcp::editor::TF_ProgramacaoOrdemProducaoDetalhe& editor) {
        auto* aba = editor.findChild<pcp::editor::AbaItensProduzir*>();
        showTab(editor, aba);
        pcp::db::Query& q = *aba->Q_ItemTabelaPCP;
        const QVariant tipo = q.param(QStringLiteral("tipo_ordem"));
        const QVariant empresa = q.param(QStringLiteral("codigo_empresa"));
        // The bare loop must run the statement the editor runs.
        const pcp::db::Params bare = itemParams();
        if (tipo.toString() != bare.value(QStringLiteral("tipo_ordem")).toString() ||
            empresa.toDouble() != bare.value(QStringLiteral("codigo_empresa")).toDouble())
            throw std::runtime_error("the editor opens the items with other parameters");
        for (auto _ : state) {
            aba->abre(double(kOrdemItens), tipo, empresa);
            QApplication::processEvents();
        }
        rows = q.recordCount();
    });
    state.counters["rows"] = rows;
}

void BM_ItemsBareLibpq(benchmark::State& state)
{
    BareStatement items(pcp::editor::itemTabelaPcpSql(), itemParams());
    int rows = 0;
    for (auto _ : state)
        rows = items.read();
    state.counters["rows"] = rows;
}

// ---- 2. "&Atualizar Insumos" ------------------------------------------------------------------

void BM_InputsRefreshEditor(benchmark::State& state)
{
    int rows = 0;
    module().inEditor(kDesossa, kOrdemInsumos, [&](pcp::editor::TF_ProgramacaoOrdemProducaoDetalhe& editor) {
        auto* aba = editor.findChild<pcp::editor::AbaInsumos*>(QStringLiteral("tbInsumos"));
        showTab(editor, aba);
        for (auto _ : state) {
            module().dialogs.answer(pcp::ui::Button::Yes);  // "Deseja Atualizar os Insumos?"
            aba->atualizar->click();
            QApplication::processEvents();
        }
        // Every click asked its question, so every click recomputed.
        if (module().dialogs.pendingAnswers() != 0)
            throw std::runtime_error("\"&Atualizar Insumos\" did not ask before recomputing");
        rows = aba->grade->model()->rowCount();
    });
    state.counters["rows"] = rows;
}

// The same three statements: the products without a sheet, the routine and
// the inputs read again.
void BM_InputsRefreshBareLibpq(benchmark::State& state)
{
    BareStatement semFicha(QStringLiteral("SELECT DISTINCT p.codigo_produto FROM norta_pcp.item_tabela_pcp i"
                                          " JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                                          " WHERE i.id_tabela_pcp = :ordem"
                                          " AND pkg_ficha_tecnica.ficha_item(i.id_item_tabela_pcp) IS NULL"
                                          " ORDER BY p.codigo_produto"),
                           {{"ordem", kOrdemInsumos}});
    BareStatement calcula(QStringLiteral("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(:ordem, 0)"),
                          {{"ordem", kOrdemInsumos}});
    BareStatement insumos(pcp::editor::insumosSql(), insumoParams());
    int rows = 0;
    for (auto _ : state) {
        semFicha.read();
        calcula.read();
        rows = insumos.read();
    }
    state.counters["rows"] = rows;
}

// ---- 3. the consumption list --------------------------------------------------------------------

void BM_ConsumptionListScreen(benchmark::State& state)
{
    Module& m = module();
    m.consumo = std::make_unique<pcp::consumption::TF_ConsumoInsumosOrdemProducao>();
    pcp::consumption::TF_ConsumoInsumosOrdemProducao& tela = *m.consumo;
    tela.show();
    QApplication::processEvents();
    tela.cmbLinha->setCurrentIndex(tela.cmbLinha->findData(0.0));  // "< Todas > "
    tela.edtPeriodoIni->setDate(QDate::currentDate().addDays(-kDiasConsumo));
    tela.edtPeriodoFin->setDate(QDate::currentDate());
    tela.cbxPendente->setChecked(true);
    tela.cbxFinalizado->setChecked(true);
    for (auto _ : state) {
        tela.B_Executar->click();
        QApplication::processEvents();
    }
    state.counters["rows"] = tela.Q_OrdemProducao->recordCount();
}

void BM_ConsumptionListBareLibpq(benchmark::State& state)
{
    BareStatement ordens(pcp::consumption::ordensSql(), consumoParams());
    int rows = 0;
    for (auto _ : state)
        rows = ordens.read();
    state.counters["rows"] = rows;
}

BENCHMARK(BM_ItemsEditor)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_ItemsBareLibpq)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_InputsRefreshEditor)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_InputsRefreshBareLibpq)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_ConsumptionListScreen)->Apply(pcp::bench::applyRange);
BENCHMARK(BM_ConsumptionListBareLibpq)->Apply(pcp::bench::applyRange);

} // namespace

int main(int argc, char** argv)
{
    return pcp::bench::runScreenBenchmarks(argc, argv, [] { g_module.reset(); });
}
