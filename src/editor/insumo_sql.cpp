/*
 * Holds the statements of the inputs dataset and builds its update statements. insumosSql returns
 * the select whose closing parameter takes the values listed by tabelaPcpEncerramentoSql, where 0
 * stands for every closing. preencheUpdInsumos derives the insert and the modify from a single
 * column list, so both stay in step with it. formataInsumos sets display formats once the query is
 * open. The species list is a fixed two-row select that reads no table.
 */
#include "insumo_sql.h"

#include "platform/db/query.h"

namespace pcp::editor {

namespace {

// Inputs of their own, then inputs bound to closings summed per product and
// material; each joined with its material, its order and, outside joint
// production, its product and the process of the order's first item of it
// (the order's items read once, not once per input).
const char* const kInsumos = R"SQL(SELECT /*PRG# 7174*/ x.id_item_tabela_pcp_insumo, x.id_tabela_pcp,
       CASE WHEN conjunta THEN NULL ELSE x.sequencial_produto END AS sequencial_produto,
       x.codigo_material, x.codigo_unidade_medida, x.consumo_previsto, x.consumo_teorico, x.consumo_real,
       x.descartar, x.requisicao, x.especie, x.origem, x.permite_alteracao, x.codigo_almoxarifado,
       x.codigo_objeto_custo, x.codigo_conta_contabil, x.codigo_almoxarifado_anterior,
       x.codigo_objeto_custo_anterior, x.usuario, x.data_criacao, x.insumo_rastreado,
       CAST(0 AS bigint) AS id_tabela_pcp_encerramento,
       CASE WHEN conjunta THEN NULL ELSE left(p.codigo_produto || ' - ' || p.descricao, 255) END AS descricao_produto,
       left(m.codigo_material || ' - ' || m.nome, 255) AS descricao_material,
       CASE WHEN conjunta THEN NULL ELSE p.codigo_produto END AS codigo_produto,
       CASE WHEN conjunta THEN NULL ELSE p.descricao END AS produto,
       m.nome AS material,
       it.id_processo, tp.id_linha_producao, pr.descricao AS descricao_processo,
       CASE WHEN it.id_processo IS NOT NULL THEN coalesce(lpp.sequencia, 0) || ' - ' || pr.descricao END AS processo
  FROM (SELECT i.id_item_tabela_pcp_insumo, i.id_tabela_pcp, i.sequencial_produto, i.codigo_material,
               i.codigo_unidade_medida, i.consumo_previsto, i.consumo_teorico, i.consumo_real, i.descartar,
               i.requisicao, i.especie, i.origem, i.permite_alteracao, i.codigo_almoxarifado, i.codigo_objeto_custo,
               i.codigo_conta_contabil, i.codigo_almoxarifado_anterior, i.codigo_objeto_custo_anterior, i.usuario,
               i.data_criacao, i.insumo_rastreado
          FROM norta_pcp.item_tabela_pcp_insumo i
         WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.id_tabela_pcp_encerramento IS NULL
        UNION ALL
        SELECT CAST(0 AS bigint), i.id_tabela_pcp, i.sequencial_produto, i.codigo_material, i.codigo_unidade_medida,
               sum(i.consumo_previsto), sum(i.consumo_teorico), sum(i.consumo_real), i.descartar, i.requisicao,
               i.especie, i.origem, i.permite_alteracao, i.codigo_almoxarifado, max(i.codigo_objeto_custo),
               max(i.codigo_conta_contabil), i.codigo_almoxarifado_anterior, i.codigo_objeto_custo_anterior,
               max(i.usuario), max(i.data_criacao), i.insumo_rastreado
          FROM norta_pcp.item_tabela_pcp_insumo i
         WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.id_tabela_pcp_encerramento IS NOT NULL
           AND (coalesce(CAST(:id_tabela_pcp_encerramento AS bigint), 0) = 0
                OR i.id_tabela_pcp_encerramento = CAST(:id_tabela_pcp_encerramento AS bigint))
         GROUP BY i.id_tabela_pcp, i.sequencial_produto, i.codigo_material, i.codigo_unidade_medida, i.descartar,
                  i.requisicao, i.especie, i.origem, i.permite_alteracao, i.codigo_almoxarifado,
                  i.codigo_almoxarifado_anterior, i.codigo_objeto_custo_anterior, i.insumo_rastreado) x
  JOIN norta_pcp.tabela_pcp tp ON tp.id_tabela_pcp = x.id_tabela_pcp
  CROSS JOIN LATERAL (SELECT coalesce(tp.producao_conjunta, 0) = 1 AS conjunta) j
  JOIN norta_mat.material m ON m.codigo_material = x.codigo_material
  LEFT JOIN norta_ven.produto p ON p.sequencial_produto = x.sequencial_produto
  LEFT JOIN (SELECT DISTINCT ON (t.sequencial_produto) t.sequencial_produto, t.id_processo
               FROM norta_pcp.item_tabela_pcp t
              WHERE t.id_tabela_pcp = :id_tabela_pcp
              ORDER BY t.sequencial_produto, t.id_item_tabela_pcp) it
         ON NOT j.conjunta AND it.sequencial_produto = x.sequencial_produto
  LEFT JOIN norta_pcp.processo pr ON pr.id_processo = it.id_processo
  LEFT JOIN norta_pcp.linha_producao_processo lpp
         ON lpp.id_linha_producao = tp.id_linha_producao AND lpp.id_processo = it.id_processo
 ORDER BY coalesce(lpp.sequencia, 0), descricao_produto, descricao_material, x.id_item_tabela_pcp_insumo)SQL";

// Stored by the insert; the modify leaves out the real consumption and the closing.
const char* const kColunas[] = {
    "id_tabela_pcp",       "sequencial_produto",  "codigo_material",       "codigo_unidade_medida",
    "consumo_previsto",    "consumo_teorico",     "consumo_real",          "descartar",
    "requisicao",          "especie",             "origem",                "permite_alteracao",
    "codigo_almoxarifado", "codigo_objeto_custo", "codigo_conta_contabil", "usuario",
    "data_criacao",        "id_tabela_pcp_encerramento"};

} // namespace

// Inputs of the order's own come with their own key, and their closing is reported as 0. Inputs
// bound to closings come summed and keyed 0, which is what celulaInsumoEditavel and
// recusaExclusaoInsumo test. With a closing parameter of 0 or null every closing is summed; with
// 7, only closing 7's inputs are. The closing parameter does not filter the first branch, so the
// order's own inputs always show. On joint-production orders the product columns come back null.
QString insumosSql() { return QString::fromUtf8(kInsumos); }

// Each column of kColunas becomes a parameter named in upper case, for example codigo_material
// becomes :CODIGO_MATERIAL. The insert lists the key first and then all 18 columns. The modify
// assigns 16 of them and finds the row by its old key.
void preencheUpdInsumos(db::UpdateSql& update)
{
    update.name = QStringLiteral("upd_Insumos");
    QStringList colunas, valores, atribuicoes;
    for (const char* c : kColunas) {
        const QString coluna = QString::fromLatin1(c);
        colunas << coluna;
        valores << ":" + coluna.toUpper();
        // consumo_real and id_tabela_pcp_encerramento are left out of the modify, so an edit never
        // overwrites the real consumption or moves the row to another closing.
        if (coluna != u"consumo_real" && coluna != u"id_tabela_pcp_encerramento")
            atribuicoes << coluna + " = :" + coluna.toUpper();
    }
    update.insertSql = "INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, " +
                       colunas.join(", ") + ")\nVALUES (:ID_ITEM_TABELA_PCP_INSUMO, " + valores.join(", ") + ")";
    update.modifySql = "UPDATE norta_pcp.item_tabela_pcp_insumo SET " + atribuicoes.join(", ") +
                       "\n WHERE id_item_tabela_pcp_insumo = :OLD_ID_ITEM_TABELA_PCP_INSUMO";
    // The delete text is emptied because excluiInsumo deletes rows with its own statement.
    update.deleteSql.clear();
}

void formataInsumos(db::Query& query)
{
    // Consumptions show five decimals with grouping.
    for (const char* c : {"CONSUMO_PREVISTO", "CONSUMO_TEORICO", "CONSUMO_REAL"})
        query.fieldSettings(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00000");
    // Codes read without thousands separators.
    for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL"})
        query.fieldSettings(QString::fromLatin1(c)).displayFormat = QStringLiteral("0");
}

QString tabelaPcpEncerramentoSql()
{
    return QStringLiteral(
        "SELECT /*PRG# 7174*/ e.id_tabela_pcp_encerramento, e.data_encerramento,\n"
        "       to_char(e.data_encerramento, 'DD/MM/YYYY') || ' - ' ||\n"
        "       CASE WHEN e.tipo_encerramento = 'F' THEN 'Produção Finalizada' ELSE 'Produção em Elaboração' END\n"
        "         AS descricao\n"
        "  FROM norta_pcp.tabela_pcp_encerramento e\n"
        " WHERE e.id_tabela_pcp = :id_tabela_pcp\n"
        "UNION ALL\n"
        "SELECT 0, NULL, '<Todos>'\n"
        " ORDER BY 1");
}

QString especieEmbalagemSql()
{
    // A constant two-row list; nothing is read from a table.
    return QStringLiteral("SELECT 'E' AS especie, 'Embalagem' AS descricao UNION ALL SELECT 'I', 'Insumo'");
}

} // namespace pcp::editor
