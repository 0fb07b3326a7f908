#!/usr/bin/env bash
# db/install on a database of its own: --replace drops only the schemas the
# installation creates, refuses (naming them) when outside objects depend on
# them, and a missing --db value is one line.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
install="$root/db/install"
db="t_install_$$"
failures=0

check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [[ "$2" == "$3" ]]; then
    echo "ok: $1"
  else
    echo "FALHOU: $1"; echo "  esperado: $2"; echo "  obtido:   $3"
    failures=$((failures + 1))
  fi
}
sql() { psql -X -q -At -d "$db" -c "$1"; }

psql -X -q -d postgres -c "CREATE DATABASE $db"
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT

out=$("$install" --db 2>&1); rc=$?
check "--db sem valor: código 64" 64 "$rc"
check "--db sem valor: uma linha" 1 "$(printf '%s\n' "$out" | wc -l)"
check "--db sem valor: a frase" 'db/install: --db precisa de uma cadeia de conexão, por exemplo --db "dbname=plant".' "$out"

"$install" --db "dbname=$db" >/dev/null 2>&1
check "instalação nova" 1 "$(sql "select count(*) from pg_namespace where nspname = 'norta_pcp'")"

out=$("$install" --db "dbname=$db" 2>&1); rc=$?
check "instalação existente sem --replace é recusada" 1 "$rc"

# What a DBA keeps beside the plant: a backup schema whose name looks like
# ours, a table of their own, and a view in public that reads an order table.
sql "CREATE SCHEMA norta_backup; CREATE TABLE norta_backup.op AS SELECT * FROM norta_pcp.tabela_pcp;
     CREATE TABLE public.anotacao (texto text);
     CREATE VIEW public.relatorio_op AS SELECT id_tabela_pcp FROM norta_pcp.tabela_pcp;"
sql "INSERT INTO norta_pcp.processo (id_processo, descricao) VALUES (99, 'marca')"

out=$("$install" --db "dbname=$db" --replace 2>&1); rc=$?
check "--replace com dependente de fora: recusado" 1 "$rc"
check "--replace com dependente de fora: nomeia a view e o que ela usa" \
  "db/install: a instalação não foi substituída, pois objetos de fora dela dependem dela: public.relatorio_op (usa norta_pcp.tabela_pcp)" \
  "$out"
check "--replace recusado não muda nada" "marca|1" \
  "$(sql "select (select descricao from norta_pcp.processo where id_processo = 99) || '|' || (select count(*) from pg_views where viewname = 'relatorio_op')")"

sql "DROP VIEW public.relatorio_op"
out=$("$install" --db "dbname=$db" --replace 2>&1); rc=$?
check "--replace sem dependentes" 0 "$rc"
check "--replace substitui a instalação" 0 "$(sql "select count(*) from norta_pcp.processo where id_processo = 99")"
check "--replace preserva o que não é seu" "norta_backup|anotacao" \
  "$(sql "select (select nspname from pg_namespace where nspname = 'norta_backup') || '|' || (select relname from pg_class where relname = 'anotacao')")"

[[ $failures -eq 0 ]]
