#pragma once

#include <QString>

// SQL of the schedule browser's side queries, which other screens read
// while the browser is open.
namespace pcp::schedule {

// Q_Empresa: the active lines of the permitted companies assigned to the
// database user, the current company's lines first.
QString linhasSql();

// Q_Parametros: the planning parameters of :CODIGO_EMPRESA.
QString parametrosSql();

// Q_Funcionario: may the user end and reactivate orders.
QString funcionarioSql();

} // namespace pcp::schedule
