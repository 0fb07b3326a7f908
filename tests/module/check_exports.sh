#!/usr/bin/env bash
# The module must export exactly DBSync, Ex_F_ProgramacaoOrdemProducao and LibExit.
set -euo pipefail
actual=$(nm -D --defined-only "$1" | awk '$2 ~ /^[A-Z]$/ {print $3}' | sort | tr '\n' ' ')
expected="DBSync Ex_F_ProgramacaoOrdemProducao LibExit "
if [[ "$actual" != "$expected" ]]; then
  echo "exported: $actual"
  echo "expected: $expected"
  exit 1
fi
echo "exports ok: $actual"
