#pragma once

#include "platform/db/query.h"

#include <QString>

namespace pcp::schedule {

// The schedule browser's main query: the orders and mother orders of a
// line, as one browse text ("SELECT tmp.*" ... ")tmp" with the filter and
// ordering markers at the end). Parameters:
//   TIPO               'P' planned list (date window), 'G' generic list
//                      (the line's undated orders with status SITUACAO)
//   SITUACAO           status of the generic list
//   ID_LINHA_PRODUCAO  the line; 0 lists every line
//   DATA_BASE          centre of the one-month-either-side window of
//                      non-industrialised orders and of mother orders of
//                      other lines
//   DATA_INICIO, DATA_FINAL  day window of industrialised orders and of
//                      mother orders of industrialised lines
QString mainTableSql();

// UPD_MainTable: insert, modify and delete of norta_pcp.tabela_pcp from the
// row's fields. DATA_ENCERRAMENTO travels as text "DD/MM/YYYY HH24:MI:SS".
db::UpdateSql mainTableUpdateSql();

} // namespace pcp::schedule
