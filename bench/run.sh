#!/usr/bin/env bash
# Runs the benchmarks against a private PostgreSQL and prints the results.
set -euo pipefail
source "$(dirname "$0")/../tools/setup/common.sh"
cd "$PCP_ROOT"
pcp_install_packages
pcp_build
work=$(mktemp -d /tmp/pcp-bench.XXXXXX)
chmod 755 "$work"
trap 'pcp_stop_cluster "$work/data"; rm -rf "$work"' EXIT
pcp_start_cluster "$work/data" "$work/run"
createdb pcp_bench
export PCP_BENCH_CONNINFO="dbname=pcp_bench"
# The large plant: the demo plus 10,000 orders per active line (with their
# order-hours history and gross requirements) and a year of stock movements
# and working intervals, built once.
db/install --db "$PCP_BENCH_CONNINFO" --demo >/dev/null
tools/demo-data --db "$PCP_BENCH_CONNINFO" --orders "${PCP_BENCH_ORDERS:-10000}" --year >/dev/null
psql -X -q -d "$PCP_BENCH_CONNINFO" -c "VACUUM ANALYZE"
# The demo plant alone, for the routines whose cost must not grow with the plant.
createdb pcp_bench_demo
export PCP_BENCH_DEMO_CONNINFO="dbname=pcp_bench_demo"
db/install --db "$PCP_BENCH_DEMO_CONNINFO" --demo >/dev/null
psql -X -q -d "$PCP_BENCH_DEMO_CONNINFO" -c "VACUUM ANALYZE"
bench_dir="${PCP_BUILD_DIR:-$PCP_ROOT/build}/bench"
# Each case in a process of its own, so every peak-memory figure is that
# case's; several repetitions, reported as mean, median, deviation, min, max.
repetitions=(--benchmark_repetitions="${PCP_BENCH_REPETITIONS:-3}" --benchmark_report_aggregates_only=true)
run_cases() {
  local binary=$1
  shift
  for case in $("$bench_dir/$binary" --benchmark_list_tests); do
    QT_QPA_PLATFORM=offscreen "$bench_dir/$binary" --benchmark_filter="^${case}\$" "${repetitions[@]}" "$@"
  done
}
for binary in bench_data_layer bench_schedule_main_table bench_schedule_screen bench_order_routines \
              bench_schedule_planner_paint; do
  run_cases "$binary" "$@"
done
# The order contents (a 500-item order, a 200-item order of 2,000 inputs,
# partial closings), added after the cases above so that their plant stays
# as it was.
psql -X -q -v ON_ERROR_STOP=1 --single-transaction -d "$PCP_BENCH_CONNINFO" -f bench/order_contents.sql
run_cases bench_order_contents "$@"
