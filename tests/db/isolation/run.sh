#!/usr/bin/env bash
# Runs the concurrency scenarios (specs/, expected output in expected/) with
# PostgreSQL's isolation tester on a database cloned from the test template.
#   run.sh OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:?usage: run.sh OUTPUT_DIR}
pg_lib=/usr/lib/postgresql/15/lib
db="t_isolation_$$"

mkdir -p "$out"
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE ${PCP_TEST_TEMPLATE:-pcp_template}"
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
"$pg_lib/pgxs/src/test/isolation/pg_isolation_regress" \
  --use-existing --dbname="$db" --bindir=/usr/lib/postgresql/15/bin \
  --inputdir="$here" --outputdir="$out" --schedule="$here/schedule"
