/*
 * Builds the SQL of an order's item rows from one list of stored columns, which drives the SELECT,
 * the INSERT and the UPDATE, so a column added there is read and written at once. The SELECT reads
 * those columns from the item and adds derived ones over one order: the effective sales order, the
 * produced quantity, the allocation and contract balance, tares and descriptions from joined
 * tables. An optional company filter narrows the rows. preencheUpdItemTabelaPcp fills the insert,
 * modify and delete statements of an update object, binding each column to an upper-case parameter
 * of its own name. formataItemTabelaPcp sets display masks on the opened query's fields.
 */
#include "item_sql.h"

#include "platform/db/query.h"

namespace pcp::editor {

// The INSERT column list and its VALUES list are both built from this one list in the same order,
// so a column and its parameter always line up. The key id_item_tabela_pcp is not in the list;
// each statement names the key itself.
const QStringList& colunasItemGravadas()
{
    // Built once, on the first call; every later caller gets the same list.
    static const QStringList colunas = {
        "id_tabela_pcp", "id_parametro_lote", "codigo_empresa", "id_idioma", "id_layout_exp",
        "sequencial_produto", "contra_marca", "situacao", "data_producao", "dias_congelamento",
        "limite_minimo_peso", "limite_maximo_peso", "tara_embalagem", "percentual_variacao_embalagem",
        "tara_ordem_producao", "qtd_minima_pecas", "qtd_maxima_pecas", "quantidade_caixas_pa",
        "quantidade_produzir", "tipo_unidade_medida", "valor_unitario_dolar", "especificacao_produto",
        "inicio_producao", "tolerancia", "rastreabilidade", "data_etiqueta", "formato_data_etiqueta",
        "imprime_validade", "imprime_data_producao", "id_layout_exp_reprocesso", "data_abate", "sexo",
        "id_ordem_venda", "percentual_desossa", "observacao", "imprime_rastreabilidade", "sif",
        "registro_rotulo", "fator_rastreabilidade_desossa", "codigo_logistica",
        "imprimir_data_abate_reprocesso", "id_layout_etq_interna", "prioridade_producao",
        "id_layout_exp_secundario", "id_layout_etq_interna_sec", "imprime_etiqueta_pallet",
        "quantidade_produzida_pallet", "unidade_produzida_pallet", "enderecar_automaticamente",
        "id_endereco_almoxarifado", "id_processo", "id_layout_etiqueta_pallet", "gera_consumo_auto_op_destino",
        "id_linha_producao_destino", "id_processo_destino", "turno1", "turno2", "turno3", "turno4",
        "pallet_distinto", "dias_validade", "id_ov_contra_marca_item"};
    return colunas;
}

namespace {

// Stored columns read straight from the item; the sales order is derived.
QString colunasLidas()
{
    QStringList lidas;
    // id_ordem_venda is left out because the derived part selects a column of the same name: the
    // item's own sales order or, when that is null or 0, the header's.
    for (const QString& c : colunasItemGravadas())
        if (c != u"id_ordem_venda")
            lidas << "t." + c;
    return lidas.join(", ");
}

// The derived columns, over the item t, its order tp, its line lp, its
// effective sales order ov and its product p.
const char* const kDerivadas = R"SQL(
       coalesce(nullif(t.id_ordem_venda, 0), nullif(tp.id_ordem_venda, 0)) AS id_ordem_venda,
       p.codigo_produto, p.descricao AS nome_produto, p.codigo_material,
       coalesce(lpp.sequencia, 0) AS sequencia_processo,
       CASE WHEN t.id_processo IS NOT NULL THEN coalesce(lpp.sequencia, 0) || ' - ' || pr.descricao END AS descricao_processo,
       prod.quantidade_produzida_u, prod.quantidade_produzida_p,
       prod.quantidade_produzida_u + prod.quantidade_produzida_p AS quantidade_produzida,
       aloc.total_alocado, aloc.total_alocar, aloc.total_alocar - aloc.total_alocado AS saldo_contrato,
       CASE t.tipo_unidade_medida WHEN 'U' THEN 'CX' WHEN 'P' THEN 'KG' END AS unidade_medida,
       CASE t.situacao WHEN 'A' THEN 'Ativo' WHEN 'C' THEN 'Concluído' WHEN 'P' THEN 'Pausa' END AS descricao_situacao,
       CAST(coalesce(t.data_producao, t.data_etiqueta) AS date) AS data_producao_etiqueta,
       coalesce(p.rendimento_padrao, 0) AS rendimento_produto,
       coalesce(p.embalagem_individual, 0) * coalesce(p.quantidade_embalagem, 0) + coalesce(p.embalagem_coletiva, 0) AS tara_primaria,
       emb.peso AS tara_secundaria,
       coalesce(p.tara_gancheira, 0) + coalesce(p.tara_carretilha, 0) + coalesce(p.tara_vara, 0) AS tara_terciaria,
       (SELECT coalesce(sum(e.quantidade), 0) FROM norta_pcp.impressao_etiqueta_interna e
         WHERE e.id_item_tabela_pcp = t.id_item_tabela_pcp) AS qtde_etiqueta_interna,
       coalesce(p.calcula_validade_sobre, 'E') AS calcula_validade_sobre,
       p.forma_movimentacao, p.movimentacao_producao,
       coalesce(da.exige_controle_contra_marca, 0) AS exige_controle_contra_marca,
       ov.descricao AS descricao_ordem_venda,
       pl.numero_lote, pl.descricao AS descricao_lote,
       idi.descricao AS descricao_idioma,
       lay.descricao AS descricao_layout, lrp.descricao AS descricao_layout_reprocesso,
       lsec.descricao AS descricao_layout_secundario, lint.descricao AS descricao_layout_interna,
       lis.descricao AS descricao_layout_interna_sec, lpal.descricao AS descricao_layout_pallet,
       ldest.descricao AS descricao_linha_producao_destino, pdest.descricao AS descricao_processo_destino,
       ende.busca AS codigo_endereco, ende.descricao AS descricao_endereco,
       cam.codigo_camara, cam.descricao AS descricao_camara,
       CAST(:tipo_ordem AS text) AS tipo_ordem
  FROM norta_pcp.item_tabela_pcp t
  JOIN norta_pcp.tabela_pcp tp ON tp.id_tabela_pcp = t.id_tabela_pcp
  JOIN norta_pcp.linha_producao lp ON lp.id_linha_producao = tp.id_linha_producao
  JOIN norta_ven.produto p ON p.sequencial_produto = t.sequencial_produto
  LEFT JOIN norta_ven.ordem_venda ov ON ov.id_ordem_venda = coalesce(nullif(t.id_ordem_venda, 0), nullif(tp.id_ordem_venda, 0))
  LEFT JOIN norta_ven.parametro_exportacao pe ON pe.codigo_empresa = ov.codigo_empresa
  LEFT JOIN norta_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate
  LEFT JOIN norta_pcp.linha_producao_processo lpp
         ON lpp.id_linha_producao = tp.id_linha_producao AND lpp.id_processo = t.id_processo
  LEFT JOIN norta_pcp.processo pr ON pr.id_processo = t.id_processo
  LEFT JOIN norta_ven.embalagem emb ON emb.id_embalagem = p.id_embalagem
  LEFT JOIN norta_pcp.parametro_lote pl ON pl.id_parametro_lote = t.id_parametro_lote
  LEFT JOIN norta_pcp.idioma idi ON idi.id_idioma = t.id_idioma
  LEFT JOIN norta_ven.layout_exp lay ON lay.id_layout_exp = t.id_layout_exp
  LEFT JOIN norta_ven.layout_exp lrp ON lrp.id_layout_exp = t.id_layout_exp_reprocesso
  LEFT JOIN norta_ven.layout_exp lsec ON lsec.id_layout_exp = t.id_layout_exp_secundario
  LEFT JOIN norta_ven.layout_exp lint ON lint.id_layout_exp = t.id_layout_etq_interna
  LEFT JOIN norta_ven.layout_exp lis ON lis.id_layout_exp = t.id_layout_etq_interna_sec
  LEFT JOIN norta_ven.layout_exp lpal ON lpal.id_layout_exp = t.id_layout_etiqueta_pallet
  LEFT JOIN norta_pcp.linha_producao ldest ON ldest.id_linha_producao = t.id_linha_producao_destino
  LEFT JOIN norta_pcp.processo pdest ON pdest.id_processo = t.id_processo_destino
  LEFT JOIN norta_mat.endereco_almoxarifado ende ON ende.id_endereco_almoxarifado = t.id_endereco_almoxarifado
  LEFT JOIN norta_mat.camara cam ON cam.id_camara = coalesce(ende.id_camara, p.id_camara)
  CROSS JOIN LATERAL (
    SELECT CASE WHEN t.tipo_unidade_medida = 'U' AND CAST(:tipo_ordem AS text) IS DISTINCT FROM 'G'
                THEN count(le.id_lote_entrada) ELSE 0 END AS quantidade_produzida_u,
           CASE WHEN t.tipo_unidade_medida = 'P' AND CAST(:tipo_ordem AS text) IS DISTINCT FROM 'G'
                THEN coalesce(sum(le.peso), 0) ELSE 0 END AS quantidade_produzida_p
      FROM norta_pcp.lote_entrada le
     WHERE le.id_item_tabela_pcp = t.id_item_tabela_pcp AND le.producao = 1) prod
  CROSS JOIN LATERAL (
    -- Items without a sales order have nothing allocated: no call for them.
    SELECT CASE WHEN ov.id_ordem_venda IS NULL THEN 0
                ELSE coalesce(pkg_ordem_venda.total_alocado(ov.id_ordem_venda, t.sequencial_produto,
                       CASE WHEN coalesce(pe.distribui_producao_encomendada, 0) = 1 THEN lp.codigo_empresa ELSE 0 END), 0)
           END AS total_alocado,
           CASE WHEN ov.id_ordem_venda IS NULL THEN 0
                WHEN coalesce(pe.distribui_producao_encomendada, 0) = 1 THEN
                  coalesce((SELECT sum(d.quantidade) FROM norta_ven.item_distribuicao_producao d
                             WHERE d.id_ordem_venda = ov.id_ordem_venda AND d.codigo_empresa = lp.codigo_empresa
                               AND d.sequencial_produto = t.sequencial_produto), 0)
                ELSE coalesce((SELECT sum(i.quantidade) FROM norta_ven.ordem_venda_item i
                                WHERE i.id_ordem_venda = ov.id_ordem_venda
                                  AND i.sequencial_produto = t.sequencial_produto), 0)
           END AS total_alocar) aloc
 WHERE t.id_tabela_pcp = :id_tabela_pcp
   AND (coalesce(CAST(:codigo_empresa AS bigint), 0) = 0 OR t.id_ordem_venda IS NULL
        OR EXISTS (SELECT 1 FROM norta_ven.ordem_venda o
                    WHERE o.id_ordem_venda = t.id_ordem_venda AND o.codigo_empresa = CAST(:codigo_empresa AS bigint)))
 ORDER BY sequencia_processo, t.id_item_tabela_pcp)SQL";

} // namespace

// Returns the item rows of one order, sorted by the line's process sequence (0 for an item whose
// process is not on that line) and then by key. With :codigo_empresa null or 0 every item shows.
// Otherwise an item shows when its own id_ordem_venda is null or that sales order belongs to the
// company; the header's order is not looked at.
QString itemTabelaPcpSql()
{
    // The fragment supplies the rest of the select list and the FROM clause, so :tipo_ordem,
    // :id_tabela_pcp and :codigo_empresa must be bound. Produced quantity counts entry lots with
    // producao = 1 for 'U' items and sums their weight for 'P' items; with tipo_ordem 'G' both are
    // 0, and a null tipo_ordem counts as not 'G'. saldo_contrato is what the sales order asks of
    // the product minus what is allocated: 100 asked and 30 allocated give 70. When the order's
    // company distributes production, both figures are taken for the line's company.
    return "SELECT /*PRG# 7174*/ t.id_item_tabela_pcp, " + colunasLidas() + "," + QString::fromUtf8(kDerivadas);
}

// Parameters are the upper-cased column names, so tara_embalagem binds :TARA_EMBALAGEM; the update
// and the delete find the row by :OLD_ID_ITEM_TABELA_PCP.
void preencheUpdItemTabelaPcp(db::UpdateSql& update)
{
    update.name = QStringLiteral("Upd_ItemTabelaPCP");
    QStringList valores, atribuicoes;
    for (const QString& c : colunasItemGravadas()) {
        const QString parametro = ":" + c.toUpper();
        // Only the insert turns a null fator_rastreabilidade_desossa into 0; the update writes the
        // parameter as it is.
        valores << (c == u"fator_rastreabilidade_desossa" ? "coalesce(" + parametro + ", 0)" : parametro);
        atribuicoes << c + " = " + parametro;
    }
    // The key comes first and is bound from :ID_ITEM_TABELA_PCP, so the row must hold its key
    // before it is posted.
    update.insertSql = "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, " +
                       colunasItemGravadas().join(", ") + ")\nVALUES (:ID_ITEM_TABELA_PCP, " +
                       valores.join(", ") + ")";
    // Every stored column is rewritten on each update, id_ordem_venda included. The row's field of
    // that name holds what the select derived: the item's own order or the header's.
    update.modifySql = "UPDATE norta_pcp.item_tabela_pcp SET " + atribuicoes.join(", ") +
                       "\n WHERE id_item_tabela_pcp = :OLD_ID_ITEM_TABELA_PCP";
    update.deleteSql =
        QStringLiteral("DELETE FROM norta_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = :OLD_ID_ITEM_TABELA_PCP");
}

// Sets display masks only; each field is looked up by its upper-case name, as with the parameters.
void formataItemTabelaPcp(db::Query& query)
{
    const auto formato = [&query](const QString& mascara, std::initializer_list<const char*> campos) {
        for (const char* campo : campos)
            query.fieldSettings(QString::fromLatin1(campo).toUpper()).displayFormat = mascara;
    };
    // Weights, tares, quantities and the allocation figures get three decimals; the percentages,
    // limits, price, tolerance and yield below get two.
    formato(QStringLiteral(",0.000"),
            {"tara_primaria", "tara_secundaria", "tara_terciaria", "tara_embalagem", "tara_ordem_producao",
             "quantidade_produzir", "quantidade_produzida", "total_alocado", "saldo_contrato"});
    formato(QStringLiteral(",0.00"),
            {"percentual_desossa", "percentual_variacao_embalagem", "limite_minimo_peso", "limite_maximo_peso",
             "valor_unitario_dolar", "tolerancia", "rendimento_produto"});
    // Both timestamps show to the second.
    formato(QStringLiteral("dd/MM/yyyy hh:mm:ss"), {"data_producao", "inicio_producao"});
    // Codes read without thousands separators.
    formato(QStringLiteral("0"), {"codigo_produto", "id_ordem_venda", "numero_lote", "prioridade_producao", "sif"});
}

} // namespace pcp::editor
