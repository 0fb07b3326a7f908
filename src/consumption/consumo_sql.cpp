/*
 * Builds the statement texts of the consumption screens. ordensSql and ordemSql share kOrdens and
 * fill its two slots. The list adds nothing to the closing join and filters by line, period and
 * situation. The detail narrows the join to one closing id and the order to one key. insumosSql
 * reads the rows the detail edits, and preencheUpdInsumos writes them back with a modify statement
 * only. The two pesquisa builders give the lookup dialogs their statements, with the values
 * formatted into the text.
 */
#include "consumo_sql.h"

#include "platform/db/query.h"

namespace pcp::consumption {

namespace {

// An order joined with its line, its company's parameters and its closings.
const char* const kOrdens = R"SQL(SELECT /*PRG# 9091*/ t.id_tabela_pcp, t.descricao, t.data_programacao, t.codigo_empresa,
       CASE l.tipo_processo WHEN 'D' THEN 'Desossa' WHEN 'M' THEN 'Miúdos' WHEN 'T' THEN 'Tendal'
                            WHEN 'E' THEN 'Embutidos' WHEN 'I' THEN 'Industrializado' END AS processo,
       l.descricao AS linha_producao,
       CASE WHEN t.data_finalizacao_consumo IS NULL THEN e.data_finalizacao_consumo
            ELSE t.data_finalizacao_consumo END AS data_finalizacao_consumo,
       t.usuario_finalizacao_consumo,
       l.tipo_movimentacao_requisicao AS codigo_tipo_movimentacao,
       coalesce(e.data_encerramento, t.data_encerramento) AS data_encerramento,
       CASE WHEN coalesce(l.permite_fechar_op_elaboracao, 0) = 1 THEN
            CASE e.tipo_encerramento WHEN 'E' THEN 'Produção em Elaboração' WHEN 'F' THEN 'Produçao Finalizada' END
       END AS descricao_elaboracao,
       e.id_tabela_pcp_encerramento, e.tipo_encerramento, coalesce(t.producao_conjunta, 0) AS producao_conjunta,
       t.id_linha_producao, l.codigo_empresa AS codigo_empresa_linha
  FROM norta_pcp.tabela_pcp t
  LEFT JOIN norta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
  JOIN norta_pcp.parametros pa ON pa.codigo_empresa = t.codigo_empresa
  LEFT JOIN norta_pcp.tabela_pcp_encerramento e ON e.id_tabela_pcp = t.id_tabela_pcp%1
 WHERE %2)SQL";

} // namespace

// Lists only lines that control inputs. A line of 0 or null means all lines, matching the '< Todas
// >' row of linhasSql. Adding 86399 seconds to the final day's midnight reaches that day's last
// second, so orders or closings closed on that day are included. The situation test looks only at
// the order's own stamp, and 'T' passes both states.
QString ordensSql()
{
    return QString::fromUtf8(kOrdens).arg(QString(), QStringLiteral(R"SQL(coalesce(l.controlar_insumo, 0) = 1
   AND (coalesce(CAST(:linha_producao AS bigint), 0) = 0 OR t.id_linha_producao = CAST(:linha_producao AS bigint))
   AND (t.data_encerramento BETWEEN CAST(:data_inicial AS timestamp)
                                AND CAST(:data_final AS timestamp) + interval '86399 seconds'
        OR EXISTS (SELECT 1 FROM norta_pcp.tabela_pcp_encerramento x
                    WHERE x.id_tabela_pcp = t.id_tabela_pcp
                      AND x.data_encerramento BETWEEN CAST(:data_inicial AS timestamp)
                                                  AND CAST(:data_final AS timestamp) + interval '86399 seconds'))
   AND ((t.data_finalizacao_consumo IS NULL AND CAST(:situacao AS text) IN ('P', 'T'))
        OR (t.data_finalizacao_consumo IS NOT NULL AND CAST(:situacao AS text) IN ('F', 'T')))
 ORDER BY t.data_programacao, t.id_tabela_pcp, e.id_tabela_pcp_encerramento)SQL"));
}

// Narrows the closing join to one id and the order to one key, so each key pair gives at most one
// row, which leOrdem reads.
QString ordemSql()
{
    return QString::fromUtf8(kOrdens).arg(
        QStringLiteral(" AND e.id_tabela_pcp_encerramento = CAST(:id_tabela_pcp_encerramento AS bigint)"),
        QStringLiteral("t.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)"));
}

// Returns the active lines that control inputs, belong to an allowed company and are assigned to
// the trimmed session user, plus a '< Todas >' row with id 0. grupo sorts the current company's
// lines first, then the other lines, then the all-lines row, each group by description.
QString linhasSql()
{
    return QStringLiteral(R"SQL(SELECT /*PRG# 9091*/ id_linha_producao, codigo_empresa, descricao FROM (
  SELECT l.id_linha_producao, l.codigo_empresa, l.descricao,
         CASE WHEN l.codigo_empresa = pkg_norta.get_empresa() THEN 0 ELSE 1 END AS grupo
    FROM norta_pcp.linha_producao l
   WHERE l.ativa = 1 AND coalesce(l.controlar_insumo, 0) = 1
     AND l.codigo_empresa IN (SELECT p.codigo_empresa FROM norta.empresas_permitidas p)
     AND EXISTS (SELECT 1 FROM norta_pcp.usuario_linha_producao u
                  WHERE u.id_linha_producao = l.id_linha_producao AND u.usuario = trim(current_user))
  UNION ALL
  SELECT 0, 0, '< Todas > ', 2) x
 ORDER BY grupo, descricao)SQL");
}

// consumo_real shows 0 for discarded rows and, for traced rows, the sum of their traced entries
// instead of the stored column. A closing id of 0 or null shows every requisition row of the
// order; a given id keeps only that closing's rows and skips the lot condition. Without a closing,
// a row also needs a lot entry, or a manufactured ('M') item, of its product, or of any product
// when the production is joint.
QString insumosSql()
{
    return QStringLiteral(R"SQL(SELECT /*PRG# 9092*/ i.id_tabela_pcp, i.id_item_tabela_pcp_insumo, i.codigo_material,
       m.nome AS descricao_material, i.codigo_unidade_medida, i.consumo_teorico,
       CASE WHEN coalesce(i.descartar, 0) <> 0 THEN 0
            WHEN coalesce(i.insumo_rastreado, 0) = 1 THEN
                 coalesce((SELECT sum(r.quantidade) FROM norta_pcp.entrada_insumos_rastreados r
                            WHERE r.id_item_tabela_pcp_insumos = i.id_item_tabela_pcp_insumo), 0)
            ELSE i.consumo_real END AS consumo_real,
       i.codigo_almoxarifado, i.codigo_conta_contabil, i.codigo_objeto_custo, i.origem, c.conta,
       coalesce(c.possui_centro_custo, 0) AS possui_centro_custo,
       p.codigo_produto || ' - ' || p.descricao AS descricao_produto,
       i.codigo_almoxarifado_anterior, i.codigo_objeto_custo_anterior,
       coalesce(i.descartar, 0) AS descartar, coalesce(i.insumo_rastreado, 0) AS insumo_rastreado
  FROM norta_pcp.item_tabela_pcp_insumo i
  JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
  JOIN norta_mat.material m ON m.codigo_material = i.codigo_material
  LEFT JOIN norta_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
  LEFT JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 WHERE i.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)
   AND coalesce(i.requisicao, 0) = 1
   AND (coalesce(CAST(:id_tabela_pcp_encerramento AS bigint), 0) = 0
        OR coalesce(i.id_tabela_pcp_encerramento, 0) = CAST(:id_tabela_pcp_encerramento AS bigint))
   AND (EXISTS (SELECT 1 FROM norta_pcp.lote_entrada le
                 WHERE le.id_tabela_pcp = i.id_tabela_pcp
                   AND (coalesce(t.producao_conjunta, 0) = 1 OR le.sequencial_produto = i.sequencial_produto))
        OR EXISTS (SELECT 1 FROM norta_pcp.item_tabela_pcp it
                     JOIN norta_ven.produto pp ON pp.sequencial_produto = it.sequencial_produto
                    WHERE it.id_tabela_pcp = i.id_tabela_pcp AND pp.movimentacao_producao = 'M'
                      AND (coalesce(t.producao_conjunta, 0) = 1 OR it.sequencial_produto = i.sequencial_produto))
        OR coalesce(CAST(:id_tabela_pcp_encerramento AS bigint), 0) <> 0)
 ORDER BY descricao_produto, m.nome, i.id_item_tabela_pcp_insumo)SQL");
}

// Only modifySql is filled, and the insert and delete texts are left empty. The update writes
// consumption, warehouse, account, cost object and their previous values, keyed by the row's old
// id.
void preencheUpdInsumos(db::UpdateSql& update)
{
    update.name = QStringLiteral("upd_Insumos");
    update.insertSql.clear();
    update.modifySql = QStringLiteral(
        "update NORTA_PCP.ITEM_TABELA_PCP_INSUMO set CONSUMO_REAL = :CONSUMO_REAL,"
        " CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL,"
        " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_ALMOXARIFADO_ANTERIOR = :CODIGO_ALMOXARIFADO_ANTERIOR,"
        " CODIGO_OBJETO_CUSTO_ANTERIOR = :CODIGO_OBJETO_CUSTO_ANTERIOR"
        " where ID_ITEM_TABELA_PCP_INSUMO = :OLD_ID_ITEM_TABELA_PCP_INSUMO");
    update.deleteSql.clear();
}

// The company code goes into the text as an integer, and the lookup lists that company's
// warehouses.
QString pesquisaAlmoxarifadoSql(qint64 codigoEmpresa)
{
    return QStringLiteral("SELECT /*PRG# 9092*/ a.codigo_almoxarifado AS \"Código\", a.nome AS \"Almoxarifado\"\n"
                          "  FROM norta_mat.v_almoxarifado a\n"
                          " WHERE a.codigo_empresa = %1")
        .arg(codigoEmpresa);
}

// comConta names the code column "Objeto de Custo" instead of "Código". A nonzero contaRestrita
// adds a filter keeping only objects linked to that account; 0 adds no filter. The objects always
// have to be active and linked to the session user.
QString pesquisaObjetoCustoSql(bool comConta, qint64 contaRestrita)
{
    const QString conta =
        contaRestrita == 0
            ? QString()
            : QStringLiteral("\n   AND EXISTS (SELECT 1 FROM norta_fis.conta_contabil_objeto_custo co"
                             " WHERE co.codigo_objeto_custo = o.codigo_objeto_custo AND co.codigo_conta_contabil = %1)")
                  .arg(contaRestrita);
    return QStringLiteral("SELECT /*PRG# 9092*/ o.descricao AS \"Descrição\", o.codigo_objeto_custo AS \"%1\"\n"
                          "  FROM norta_ger.objeto_custo o\n"
                          " WHERE o.ativo = 1\n"
                          "   AND EXISTS (SELECT 1 FROM norta_ger.objeto_custo_funcionario f\n"
                          "                 JOIN norta_rh.funcionario r ON r.id_funcionario = f.id_funcionario\n"
                          "                WHERE f.codigo_objeto_custo = o.codigo_objeto_custo"
                          " AND r.username = current_user)")
               .arg(comConta ? QStringLiteral("Objeto de Custo") : QStringLiteral("Código")) +
           conta;
}

} // namespace pcp::consumption
