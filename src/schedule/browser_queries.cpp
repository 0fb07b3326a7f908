/*
 * Returns the fixed SQL text of three side queries of the schedule browser; nothing runs here, and
 * callers open the text with their own parameters.
 */
#include "browser_queries.h"

namespace pcp::schedule {

QString linhasSql()
{
    // campo_ordem is 1 for lines of the company pkg_norta.get_empresa() returns and 2 for the
    // rest, so ordering by it and then by description lists those lines first; the join on
    // usuario_linha_producao drops lines not assigned to the trimmed current_user.
    return QStringLiteral(
        "SELECT /*PRG# 7173*/ l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_almoxarifado_producao,\n"
        "       CASE WHEN l.codigo_empresa = pkg_norta.get_empresa() THEN 1 ELSE 2 END AS campo_ordem,\n"
        "       e.uf, e.sif, l.utiliza_turno_producao, l.tipo_processo, l.operacao_producao,\n"
        "       l.operacao_reprocesso, l.operacao_reclassificacao, l.possui_etapas_producao,\n"
        "       l.dias_limite_data_abate, l.dias_futuro_data_etiqueta, l.permite_fechar_op_elaboracao\n"
        "  FROM norta_pcp.linha_producao l\n"
        "  JOIN norta_fis.empresa e ON e.codigo_empresa = l.codigo_empresa\n"
        "  JOIN norta_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao\n"
        " WHERE l.codigo_empresa IN (SELECT p.codigo_empresa FROM norta.empresas_permitidas p)\n"
        "   AND l.ativa = 1\n"
        "   AND u.usuario = trim(current_user)\n"
        " ORDER BY campo_ordem, l.descricao");
}

QString parametrosSql()
{
    // :CODIGO_EMPRESA is the only parameter and must be bound before the query is opened.
    return QStringLiteral(
        "SELECT /*PRG# 7173*/ finaliza_ordem_automatico, usa_ordem_producao_generica, filtrar_ordem_venda_linha,\n"
        "       localiza_materia_prima_desossa, dias_limite_prod_retroativa\n"
        "  FROM norta_pcp.parametros\n"
        " WHERE codigo_empresa = :CODIGO_EMPRESA");
}

QString funcionarioSql()
{
    // Matched on current_user alone, so this yields no row when the database user has no employee
    // record.
    return QStringLiteral("select /*PRG# 7173*/ encerrar_ordem_producao from norta_rh.funcionario "
                          " where username = current_user");
}

} // namespace pcp::schedule
