#!/usr/bin/env bash
# Builds the module and opens the schedule screen on a local demo plant kept
# in .local/ (created once). Without a display it runs under Xvfb and saves a
# screenshot of the screen.
set -euo pipefail
source "$(dirname "$0")/tools/setup/common.sh"
cd "$PCP_ROOT"

pcp_install_packages
pcp_build

local_dir="$PCP_ROOT/.local"
mkdir -p "$local_dir"
# The server runs as postgres when we are root; it must reach its folders.
if [[ $(id -u) -eq 0 ]] && ! runuser -u postgres -- test -x "$local_dir"; then
  local_dir="/var/lib/pcp-local/$(echo "$PCP_ROOT" | md5sum | cut -c1-12)"
  mkdir -p "$local_dir"
fi
pcp_start_cluster "$local_dir/pgdata" "$local_dir/run" durable
trap 'pcp_stop_cluster "$local_dir/pgdata"' EXIT

if ! psql -X -At -d postgres -c "select 1 from pg_database where datname = 'plant'" | grep -q 1; then
  log "criando o banco de demonstração 'plant'"
  createdb plant
  db/install --db dbname=plant --demo
fi
# A demo plant made before the schedule list's current form (its index in
# list order) gets the current list once.
if [[ $(psql -X -At -d plant -c "select to_regclass('norta_pcp.schedule_list_row_in_list_order') is null") == t ]]; then
  log "atualizando a lista da programação do banco 'plant'"
  psql -X -q -v ON_ERROR_STOP=1 --single-transaction -d plant -f db/routines/schedule_list.sql -f db/grants.sql
fi

user=postgres
if psql -X -At -d plant -c "select 1 from pg_roles where rolname = 'planejador'" | grep -q 1; then
  user=planejador
fi
host_args=(--db "host=$PGHOST port=$PGPORT dbname=plant user=$user" "$@")
bin="${PCP_BUILD_DIR:-$PCP_ROOT/build}/bin"

if [[ -z "${DISPLAY:-}" ]]; then
  shot="$local_dir/screenshot.png"
  log "sem tela: executando em Xvfb"
  xvfb-run -a -s "-screen 0 1280x800x24" "$bin/pcp-host" "${host_args[@]}" --screenshot "$shot"
  log "captura da tela em $shot"
else
  "$bin/pcp-host" "${host_args[@]}"
fi
