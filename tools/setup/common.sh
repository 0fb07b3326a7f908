# Shared steps of run.sh and test.sh: packages, build, private PostgreSQL.
# Sourced, not run.

PCP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PG_BIN=/usr/lib/postgresql/15/bin

PCP_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config binutils
  qt6-base-dev libgl-dev libegl-dev
  libpq-dev postgresql-15 postgresql-client-15
  libcurl4-openssl-dev libssl-dev openssl ca-certificates nlohmann-json3-dev libxlsxwriter-dev libcpp-httplib-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth poppler-utils unzip
)

log() { echo "[$(date +%H:%M:%S)] $*"; }

# apt-get only for what is missing, so a ready machine pays nothing.
pcp_install_packages() {
  local missing=()
  for p in "${PCP_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [[ ${#missing[@]} -eq 0 ]]; then
    return 0
  fi
  log "instalando: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

pcp_build() {
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pcp-ccache}
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  # Paths relative to the checkout, so that every clone and worktree shares hits.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PCP_ROOT}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  local build_dir=${PCP_BUILD_DIR:-$PCP_ROOT/build}
  if [[ ! -f "$build_dir/build.ninja" ]]; then
    cmake -S "$PCP_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${PCP_BUILD_TYPE:-RelWithDebInfo} >/dev/null
  fi
  # PCP_WERROR=ON (the CI build) turns every warning into an error.
  if [[ -n ${PCP_WERROR:-} ]]; then
    cmake -S "$PCP_ROOT" -B "$build_dir" -DPCP_WERROR="$PCP_WERROR" >/dev/null
  fi
  log "compilando em $build_dir"
  cmake --build "$build_dir"
}

# Runs a command as the postgres user when we are root (the server refuses
# to run as root), as ourselves otherwise.
as_pg() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# pcp_start_cluster DATA_DIR SOCKET_DIR [durable|scratch]: a private server
# listening only on a Unix socket in SOCKET_DIR, which only its owner may
# reach (authentication is trust). Creates the cluster when DATA_DIR is
# empty. A durable cluster keeps what people type through a machine crash;
# a scratch one (the tests') trades that for speed. A server of this
# cluster left running by a killed run is restarted with these settings.
pcp_start_cluster() {
  local data=$1 sock=$2 kind=${3:-scratch}
  mkdir -p "$data" "$sock"
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres:postgres "$data" "$sock"
  fi
  chmod 700 "$data" "$sock"
  local initdb_opts=(-D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8)
  local server_opts="-k $sock -c listen_addresses='' -c port=5432 -c unix_socket_permissions=0700 -c max_connections=200"
  if [[ $kind == scratch ]]; then
    initdb_opts+=(--no-sync)
    server_opts+=" -c fsync=off -c full_page_writes=off -c synchronous_commit=off"
  fi
  if [[ ! -f "$data/PG_VERSION" ]]; then
    as_pg "$PG_BIN/initdb" "${initdb_opts[@]}" >/dev/null
  fi
  local action=start
  if as_pg "$PG_BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    log "reiniciando o PostgreSQL deixado em execução em $data"
    action=restart
  fi
  as_pg "$PG_BIN/pg_ctl" -D "$data" -w -l "$data/server.log" -o "$server_opts" "$action" >/dev/null
  export PGHOST=$sock PGPORT=5432 PGUSER=postgres
}

# Test runs killed before their cleanup leave a server behind in their own
# folder: stop those whose run is gone (the folder names the run's process).
pcp_stop_orphan_test_clusters() {
  local dir owner
  for dir in /tmp/pcp-test.*; do
    [[ -f "$dir/owner" && -f "$dir/data/postmaster.pid" ]] || continue
    owner=$(cat "$dir/owner")
    kill -0 "$owner" 2>/dev/null && continue
    log "parando o PostgreSQL órfão de $dir"
    pcp_stop_cluster "$dir/data"
    rm -rf "$dir"
  done
}

pcp_stop_cluster() {
  local data=$1
  as_pg "$PG_BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
}
