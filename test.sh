#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL 15, loads the
# plant database into a template and runs every test with CTest.
set -euo pipefail
source "$(dirname "$0")/tools/setup/common.sh"
cd "$PCP_ROOT"

pcp_install_packages
pcp_build

pcp_stop_orphan_test_clusters
work=$(mktemp -d /tmp/pcp-test.XXXXXX)
chmod 755 "$work"
echo $$ >"$work/owner"
cleanup() {
  pcp_stop_cluster "$work/data"
  rm -rf "$work"
}
trap cleanup EXIT

log "iniciando PostgreSQL privado em $work"
pcp_start_cluster "$work/data" "$work/run"
export PCP_TEST_TEMPLATE=pcp_template
createdb "$PCP_TEST_TEMPLATE"
log "carregando o banco da planta no modelo $PCP_TEST_TEMPLATE"
db/install --db "dbname=$PCP_TEST_TEMPLATE" --demo

log "executando os testes"
ctest --test-dir "${PCP_BUILD_DIR:-$PCP_ROOT/build}" --output-on-failure -j2 "$@"
