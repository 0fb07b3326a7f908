/*
 * Supplies the SQL that the schedule's main dataset uses to read and write its rows. mainTableSql
 * returns the select text. Its closing comment markers are where a filter or ordering part is
 * appended, and ranks and order come from inside tmp. mainTableUpdateSql fills a db::UpdateSql
 * with the insert, modify and delete statements that write tabela_pcp from the row's named
 * parameters. Modify and delete find the stored row by OLD_ID_TABELA_PCP, the key as it was before
 * the edit.
 */
#include "main_table_sql.h"

namespace pcp::schedule {

namespace {

// Each order's row and each mother order's is stored ready-made
// (norta_pcp.schedule_list_source defines them, triggers keep them current):
// only what depends on the list's own parameters is computed here. The
// generic list shows undated orders; the planned list shows rows by the
// month around the base date or, for industrialised orders and mother orders
// of industrialised lines, by the days chosen. Both windows lie in one span
// of dates, read from the list's index in list order: no sort precedes the
// ranks (planner_settings.h says why the planner takes that read). Ranks of
// one instant follow the list order, so the calendar lanes are stable between
// reloads. The ordering sits inside tmp so that an appended filter keeps it;
// an appended ordering part replaces it.
const char* const kSql = R"SQL(SELECT tmp.*
  FROM (
        SELECT /*PRG# 7173*/ CAST(:TIPO AS text) AS tipo, t.operacao, t.justificativa_reprocesso,
               t.descricao_situacao, t.id_tabela_pcp, t.codigo_empresa, t.id_ordem_venda,
               t.descricao_ordem_venda, t.situacao, t.data_abertura, t.data_encerramento, t.prioridade, t.origem,
               t.descricao, t.descricao_origem, t.finaliza_ordem_automatico, t.data_programacao, t.id_familia,
               t.quantidade, t.numero_descricao_op,
               CASE WHEN CAST(:TIPO AS text) = 'P' THEN t.data_programacao END AS campo_order1, t.campo_order2,
               t.codigo_familia, t.descricao_familia, t.peso_medio, t.rendimento_total, t.peso_total,
               t.peso_liquido, t.processado, t.id_linha_producao, t.descricao_linha, t.tipo_processo,
               t.desc_tipo_processo, t.codigo_empresa_linha, t.pesagem, t.gera_requisicao_automatica,
               t.data_fechamento, t.usuario_fechamento, t.dt_enc_exibicao, t.data_finalizacao_consumo,
               t.codigo_almoxarifado_insumo, t.codigo_objeto_custo, t.forma_entrada_padrao,
               t.lote_abate_etiqueta, t.d_situacao_tabela_pcp, t.situacao_historico,
               t.data_producao_igual_program, t.valida_data_encerramento_op, t.processo, 0 AS selecionado,
               t.turno1, t.turno2, t.turno3, t.turno4, t.situacao_encerrado, t.situacao_fechamento,
               t.situacao_insumos, t.possui_inusmos, t.ativa_entrada, t.ativa_saida, t.codigo_entidade_terc,
               t.nome_fantasia, t.id_entidade_terceira, t.liberado, t.data_liberado, t.usuario_liberado,
               t.id_recepcao_produto, t.nome_fornecedor, t.certificado_sanitario, t.dias_limite_data_abate,
               t.id_tabela_pcp_mae, t.producao_conjunta, t.obriga_ordem_recebimento_op, t.desc_possui_insumos,
               t.situacao_tabela_pcp, t.tabela_mae,
               (ROW_NUMBER() OVER (PARTITION BY t.data_programacao
                                   ORDER BY t.tabela_mae DESC, t.prioridade, t.processo, t.id_tabela_pcp) - 1)
               AS campo_resource
          FROM norta_pcp.schedule_list_row t
         WHERE (CAST(:ID_LINHA_PRODUCAO AS bigint) = 0 OR t.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS bigint))
           AND ((CAST(:TIPO AS text) = 'G' AND t.tabela_mae = 0 AND t.data_programacao IS NULL
                 AND t.situacao = CAST(:SITUACAO AS text))
             OR (CAST(:TIPO AS text) = 'P'
                 AND t.data_programacao
                     BETWEEN least(norta.add_months(CAST(:DATA_BASE AS timestamp), -1),
                                   date_trunc('day', CAST(:DATA_INICIO AS timestamp)))
                         AND greatest(norta.add_months(CAST(:DATA_BASE AS timestamp), 1),
                                      date_trunc('day', CAST(:DATA_FINAL AS timestamp)) + interval '1 day')
                 AND ((NOT t.day_window
                       AND t.data_programacao BETWEEN norta.add_months(CAST(:DATA_BASE AS timestamp), -1)
                                                  AND norta.add_months(CAST(:DATA_BASE AS timestamp), 1))
                   OR (t.day_window
                       AND t.data_programacao >= date_trunc('day', CAST(:DATA_INICIO AS timestamp))
                       AND t.data_programacao < date_trunc('day', CAST(:DATA_FINAL AS timestamp))
                                                + interval '1 day'))))
         ORDER BY CASE WHEN CAST(:TIPO AS text) = 'P' THEN t.data_programacao END,
                  t.tabela_mae DESC, t.prioridade, t.processo, t.id_tabela_pcp
       )tmp
/* Clausula WHERE */
/* Clausula ORDER BY */)SQL";

} // namespace

// TIPO chooses the branch: 'G' lists undated rows that are not mother orders and have status
// SITUACAO, 'P' lists dated rows, and any other value lists nothing. For 'P', the outer BETWEEN
// spans both windows, and each row's day_window flag then picks one of them. The day window ends
// before midnight after DATA_FINAL: for a DATA_FINAL of 12/06 14:30, truncation plus one day gives
// 13/06 00:00, so the whole of 12/06 counts. campo_resource numbers the rows of one instant from
// 0, mother rows first. campo_order1 is null on the generic list.
QString mainTableSql() { return QString::fromUtf8(kSql); }

db::UpdateSql mainTableUpdateSql()
{
    // The name ties these statements to the UPD_MainTable update object the browser assigns them
    // to.
    db::UpdateSql update;
    update.name = QStringLiteral("UPD_MainTable");
    // Flags and shift columns that arrive null are stored as 0 through coalesce. DATA_ENCERRAMENTO
    // is parsed from its text form by to_timestamp, so the parameter must follow that
    // day/month/year pattern.
    update.insertSql = QStringLiteral(
        "insert into /*PRG# 7173*/ norta_pcp.tabela_pcp\n"
        "  (id_tabela_pcp, codigo_empresa, situacao, prioridade, origem, descricao, data_encerramento,\n"
        "   finaliza_ordem_automatico, data_programacao, id_familia, quantidade, id_linha_producao, operacao,\n"
        "   justificativa_reprocesso, lote_abate_etiqueta, turno1, turno2, turno3, turno4, ativa_entrada,\n"
        "   ativa_saida, id_entidade_terceira, liberado, id_recepcao_produto, producao_conjunta)\n"
        "values\n"
        "  (:ID_TABELA_PCP, :CODIGO_EMPRESA, :SITUACAO, :PRIORIDADE, :ORIGEM, :DESCRICAO,\n"
        "   CAST(to_timestamp(:DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') AS timestamp),\n"
        "   coalesce(:FINALIZA_ORDEM_AUTOMATICO, 0), :DATA_PROGRAMACAO, :ID_FAMILIA, :QUANTIDADE,\n"
        "   :ID_LINHA_PRODUCAO, :OPERACAO, :JUSTIFICATIVA_REPROCESSO, coalesce(:LOTE_ABATE_ETIQUETA, 0),\n"
        "   coalesce(:TURNO1, 0), coalesce(:TURNO2, 0), coalesce(:TURNO3, 0), coalesce(:TURNO4, 0),\n"
        "   coalesce(:ATIVA_ENTRADA, 0), coalesce(:ATIVA_SAIDA, 0), :ID_ENTIDADE_TERCEIRA, coalesce(:LIBERADO, 0),\n"
        "   :ID_RECEPCAO_PRODUTO, coalesce(:PRODUCAO_CONJUNTA, 0))");
    // The row is found by its key before the edit; id_tabela_pcp itself is not rewritten.
    // ativa_entrada, ativa_saida and liberado are set only on insert, so a modify leaves their
    // stored values as they are.
    update.modifySql = QStringLiteral(
        "update /*PRG# 7173*/ norta_pcp.tabela_pcp\n"
        "   set situacao = :SITUACAO, prioridade = :PRIORIDADE, origem = :ORIGEM, descricao = :DESCRICAO,\n"
        "       operacao = :OPERACAO, justificativa_reprocesso = :JUSTIFICATIVA_REPROCESSO,\n"
        "       data_encerramento = CAST(to_timestamp(:DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') AS timestamp),\n"
        "       finaliza_ordem_automatico = coalesce(:FINALIZA_ORDEM_AUTOMATICO, 0),\n"
        "       data_programacao = :DATA_PROGRAMACAO, id_familia = :ID_FAMILIA, quantidade = :QUANTIDADE,\n"
        "       id_linha_producao = :ID_LINHA_PRODUCAO, codigo_empresa = :CODIGO_EMPRESA,\n"
        "       lote_abate_etiqueta = coalesce(:LOTE_ABATE_ETIQUETA, 0),\n"
        "       turno1 = coalesce(:TURNO1, 0), turno2 = coalesce(:TURNO2, 0),\n"
        "       turno3 = coalesce(:TURNO3, 0), turno4 = coalesce(:TURNO4, 0),\n"
        "       id_entidade_terceira = :ID_ENTIDADE_TERCEIRA, id_recepcao_produto = :ID_RECEPCAO_PRODUTO,\n"
        "       producao_conjunta = coalesce(:PRODUCAO_CONJUNTA, 0)\n"
        "where\n"
        "  id_tabela_pcp = :OLD_ID_TABELA_PCP");
    // Deletes exactly one row of tabela_pcp, chosen by the key the row had when it was read.
    update.deleteSql = QStringLiteral(
        "delete from /*PRG# 7173*/ norta_pcp.tabela_pcp\n"
        "where\n"
        "  id_tabela_pcp = :OLD_ID_TABELA_PCP");
    return update;
}

} // namespace pcp::schedule
