// The per-order routines on the demo plant and on the large plant with a
// year of history: closing and reopening one order, and the order-hours
// functions of one order. Each must cost the same whatever the plant's size.
#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

namespace {

// An ended order with two inputs and a day of working intervals, committed
// once per plant (the bench databases are thrown away after the run); each
// measured close and reopen is rolled back, so no iteration leaves rows behind.
PGconn* prepare(const QString& conninfo)
{
    PGconn* conn = pcp::bench::connect(conninfo);
    pcp::bench::run(conn, R"SQL(
BEGIN;
DELETE FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = 990001;
INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao, id_linha_producao,
                                  data_programacao, situacao, data_encerramento)
VALUES (990001, 1, 'P', 'OP BENCH', 1, current_date, 'C', current_date + time '18:00');
INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material,
                                              codigo_unidade_medida, consumo_teorico, codigo_almoxarifado, origem)
VALUES (990011, 990001, 3001, 'UN', 20, 3, 'A'), (990012, 990001, 3002, 'UN', 30, 3, 'A');
INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim) VALUES
  (990001, 'A', current_date + time '06:00', current_date + time '09:00'),
  (990001, 'E', current_date + time '10:00', current_date + time '12:00'),
  (990001, 'S', current_date + time '13:00', current_date + time '17:00');
COMMIT;
)SQL");
    return conn;
}

PGconn* demo()
{
    static PGconn* conn = prepare(qEnvironmentVariable("PCP_BENCH_DEMO_CONNINFO", "dbname=pcp_bench_demo"));
    return conn;
}

PGconn* large()
{
    static PGconn* conn = prepare(qEnvironmentVariable("PCP_BENCH_CONNINFO", "dbname=pcp_bench"));
    return conn;
}

void closeAndReopen(benchmark::State& state, PGconn* (*plant)())
{
    PGconn* conn = plant();
    for (auto _ : state) {
        pcp::bench::run(conn, "BEGIN");
        pcp::bench::run(conn, "CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 0)");
        pcp::bench::run(conn, "CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 0)");
        pcp::bench::run(conn, "ROLLBACK");
    }
}

void orderHours(benchmark::State& state, PGconn* (*plant)())
{
    PGconn* conn = plant();
    for (auto _ : state)
        pcp::bench::run(conn, "SELECT pkg_historico_horas_tabela_pcp.situacao_historico(990001),"
                   " pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(990001),"
                   " pkg_historico_horas_tabela_pcp.termino_producao(990001)");
}

BENCHMARK_CAPTURE(closeAndReopen, demo, demo)->Apply(pcp::bench::applyRange);
BENCHMARK_CAPTURE(closeAndReopen, large, large)->Apply(pcp::bench::applyRange);
BENCHMARK_CAPTURE(orderHours, demo, demo)->Apply(pcp::bench::applyRange);
BENCHMARK_CAPTURE(orderHours, large, large)->Apply(pcp::bench::applyRange);

} // namespace

BENCHMARK_MAIN();
