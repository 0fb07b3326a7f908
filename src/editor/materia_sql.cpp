/*
 * Builds the SQL text, the generated insert, update and delete statements and the display masks of
 * three order-editor datasets: the order's raw-material rows, its hand-entered deboning weighings
 * and the slaughter schedule of a day. The raw-material insert and update are generated from one
 * shared column list, so both always name the same columns and bind upper-cased parameters, with
 * an :OLD_ prefix for the key as it was read. The format functions work on a query the caller
 * already holds, setting one mask per field looked up by its upper-cased name.
 */
#include "materia_sql.h"

#include "platform/db/query.h"

#include <QStringList>

namespace pcp::editor {

namespace {

// Columns of norta_pcp.ordem_producao the raw-material dataset writes
// besides the key; id_tabela_pcp and usuario only on insert.
const QStringList& colunasMateriaPrima()
{
    // Built once, on the first call, and shared by both generated statements; a column added here
    // is written by the INSERT and the UPDATE alike, so it must exist in the table and be a field
    // of the dataset under the same name.
    static const QStringList colunas = {
        "id_procedencia", "codigo_empresa", "quantidade", "placa", "data", "situacao", "observacao",
        "numero_certificado", "data_abate", "sif", "id_recepcao_produto", "id_lote_abate",
        "id_linha_producao_abate", "sequencial_produto", "sobra", "ignora_pesagem_conferencia",
        "ignora_leitura_etiqueta", "id_parametro_lote", "id_processo", "codigo_unidade_medida",
        "turno1", "turno2", "turno3", "turno4", "id_recepcao_item_rastreado"};
    return colunas;
}

// Raw materials and leftovers are the same table split by :sobra; coalesce makes a null flag count
// as 0, so such rows are listed as raw materials. The window sum gives every row the total of the
// filtered set, e.g. rows of 100 and 250 both carry qtde_total 350. Rows without a process sort
// with sequence 0, ahead of the others. The slaughter-lot text is built only when a lot is linked,
// its supplier taken from the purchase order's entity, else from its cattle raiser's.
const char* const kMateriaPrima = R"SQL(SELECT /*PRG# 7174*/ o.*,
       pr.descricao AS descricao_procedencia, pr.metodo_custo_mp,
       substr(o.observacao, 1, 250) AS observacao_reduzida,
       ef.nome AS nome_fornecedor,
       la.numero_lote,
       CASE WHEN la.id_lote_abate IS NOT NULL THEN
         ' Fornecedor: ' || coalesce(eo.codigo_entidade || '-' || eo.nome, '') || 'Procedência: ' || coalesce(da.sigla, '')
       END AS descricao_lote_abate,
       lab.descricao AS descricao_linha_producao_abate,
       p.codigo_produto, p.descricao AS descricao_produto,
       pl.descricao AS descricao_lote, pl.numero_lote AS numero_lote_producao,
       epe.codigo_entidade || ' - ' || epe.nome AS pecuarista, epe.nome AS pecuarista_grid,
       CASE WHEN o.id_processo IS NOT NULL THEN coalesce(lpp.sequencia, 0) || ' - ' || proc.descricao END AS descricao_processo,
       coalesce(lpp.sequencia, 0) AS sequencia_processo,
       um.descricao AS descricao_unidade_medida,
       sum(o.quantidade) OVER () AS qtde_total,
       prr.codigo_produto AS codigo_produto_rastreado, prr.descricao AS descricao_produto_rastreado,
       rir.sif AS sif_rastreado, coalesce(rir.documento, rp.certificado_sanitario) AS documento_rastreado,
       rir.data_producao AS data_producao_rastreado, rir.data_validade AS data_validade_rastreado,
       rir.lote AS lote_rastreado
  FROM norta_pcp.ordem_producao o
  JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  LEFT JOIN norta_pcp.procedencia pr ON pr.id_procedencia = o.id_procedencia
  LEFT JOIN norta_ven.recepcao_produto rp ON rp.id_recepcao_produto = o.id_recepcao_produto
  LEFT JOIN norta_ven.entidade ef ON ef.id_entidade = rp.id_entidade
  LEFT JOIN norta_pec.pecuarista pe ON pe.id_pecuarista = rp.id_pecuarista
  LEFT JOIN norta_ven.entidade epe ON epe.id_entidade = pe.id_entidade
  LEFT JOIN norta_pec.lote_abate la ON la.id_lote_abate = o.id_lote_abate
  LEFT JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN norta_pec.pecuarista pec ON pec.id_pecuarista = oc.id_pecuarista
  LEFT JOIN norta_ven.entidade eo ON eo.id_entidade = coalesce(oc.id_entidade, pec.id_entidade)
  LEFT JOIN norta_pec.destino_abate da ON da.id_destino_abate = la.id_destino_abate
  LEFT JOIN norta_pcp.linha_producao lab ON lab.id_linha_producao = o.id_linha_producao_abate
  LEFT JOIN norta_ven.produto p ON p.sequencial_produto = o.sequencial_produto
  LEFT JOIN norta_pcp.parametro_lote pl ON pl.id_parametro_lote = o.id_parametro_lote
  LEFT JOIN norta_pcp.linha_producao_processo lpp
         ON lpp.id_linha_producao = t.id_linha_producao AND lpp.id_processo = o.id_processo
  LEFT JOIN norta_pcp.processo proc ON proc.id_processo = o.id_processo
  LEFT JOIN norta_mat.unidade_medida um ON um.codigo_unidade_medida = o.codigo_unidade_medida
  LEFT JOIN norta_pcp.recepcao_item_rastreado rir ON rir.id_recepcao_item_rastreado = o.id_recepcao_item_rastreado
  LEFT JOIN norta_ven.produto prr ON prr.sequencial_produto = rir.sequencial_produto
 WHERE o.id_tabela_pcp = :id_tabela_pcp
   AND coalesce(o.sobra, 0) = :sobra
 ORDER BY sequencia_processo, o.id_ordem_producao)SQL";

// Only weighings with forma_entrada 'M' are read, and the order is reached through each weighing's
// raw-material row. The window count gives every row the number of weighings of its product, e.g.
// three pieces of one product each show 3.
const char* const kMateriaPrimaManual = R"SQL(SELECT /*PRG# 7174*/ pd.id_pesagem_desossa, pd.id_tipificacao_gado,
       pd.id_especie_gado, pd.id_qualidade_carcaca, pd.id_ordem_producao, pd.numero, pd.peso, pd.usuario,
       pd.sequencial_produto, pd.id_parametro_lote, pd.data_movimento, pd.id_local_producao, pd.forma_entrada,
       pd.id_endereco_almoxarifado, pd.id_lote_entrada, pd.id_registro_abate, pd.etiqueta_rastreabilidade, pd.banda,
       pd.tara_gancheira, pd.tara_carretilha, pd.tara_gancheira_produto, pd.tara_carretilha_produto,
       p.codigo_produto, p.descricao AS descricao_produto, pl.numero_lote, pl.descricao AS descricao_lote,
       o.id_lote_abate, o.data, o.id_tabela_pcp,
       count(*) OVER (PARTITION BY pd.sequencial_produto) AS qtde_total_pesadas
  FROM norta_pec.pesagem_desossa pd
  JOIN norta_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao
  LEFT JOIN norta_ven.produto p ON p.sequencial_produto = pd.sequencial_produto
  LEFT JOIN norta_pcp.parametro_lote pl ON pl.id_parametro_lote = pd.id_parametro_lote
 WHERE pd.forma_entrada = 'M'
   AND o.id_tabela_pcp = :id_tabela_pcp
 ORDER BY p.codigo_produto, pd.numero)SQL";

// Each parameter is cast, so the function receives a timestamp and two bigints whatever type the
// bound value carries.
const char* const kEscalaAbate = R"SQL(SELECT /*PRG# 7174*/ e.sequencia, e.numero_lote, e.curral, e.ordem_compra,
       e.pecuarista, e.observacao, e.especie, e.quantidade, e.rastreado, e.destino, e.previsao_inicio
  FROM pkg_lote_abate.escala_abate(CAST(:data_abate AS timestamp), CAST(:codigo_empresa AS bigint),
                                   CAST(:id_familia AS bigint)) e
 ORDER BY e.sequencia, e.numero_lote)SQL";

// The mask goes into the field settings looked up by the upper-cased name, the same case the
// generated parameters use.
void formato(db::Query& query, const QString& mascara, std::initializer_list<const char*> campos)
{
    for (const char* campo : campos)
        query.fieldSettings(QString::fromLatin1(campo).toUpper()).displayFormat = mascara;
}

} // namespace

QString materiaPrimaSql() { return QString::fromUtf8(kMateriaPrima); }

void preencheUpdMateriaPrima(db::UpdateSql& update)
{
    update.name = QStringLiteral("Upd_MateriaPrima");
    // Both lists follow colunasMateriaPrima in one pass, so the values of the INSERT and the
    // assignments of the UPDATE stay in the same column order.
    QStringList valores, atribuicoes;
    for (const QString& c : colunasMateriaPrima()) {
        valores << ":" + c.toUpper();
        atribuicoes << c + " = :" + c.toUpper();
    }
    // The key and id_tabela_pcp are bound only here, and usuario comes from the server's
    // current_user instead of a parameter; an update never rewrites any of the three.
    update.insertSql = "INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, usuario, " +
                       colunasMateriaPrima().join(", ") + ")\nVALUES (:ID_ORDEM_PRODUCAO, :ID_TABELA_PCP, current_user, " +
                       valores.join(", ") + ")";
    // The row is found by :OLD_ID_ORDEM_PRODUCAO, the key as it was read, not by its current field
    // value.
    update.modifySql = "UPDATE norta_pcp.ordem_producao SET " + atribuicoes.join(", ") +
                       "\n WHERE id_ordem_producao = :OLD_ID_ORDEM_PRODUCAO";
    update.deleteSql =
        QStringLiteral("DELETE FROM norta_pcp.ordem_producao WHERE id_ordem_producao = :OLD_ID_ORDEM_PRODUCAO");
}

void formataMateriaPrima(db::Query& query)
{
    // ",0" groups thousands with no decimals, e.g. 12500 shows as 12,500 under an English locale.
    formato(query, QStringLiteral(",0"), {"quantidade", "qtde_total"});
    formato(query, QStringLiteral("dd/MM/yyyy"), {"data_abate", "data_producao_rastreado", "data_validade_rastreado"});
    // Codes read without thousands separators.
    formato(query, QStringLiteral("0"),
            {"codigo_produto", "id_procedencia", "id_recepcao_produto", "numero_lote", "numero_lote_producao", "sif",
             "id_linha_producao_abate", "id_processo", "id_recepcao_item_rastreado", "codigo_produto_rastreado",
             "sif_rastreado"});
}

QString materiaPrimaManualSql() { return QString::fromUtf8(kMateriaPrimaManual); }

void preencheUpdMateriaPrimaManual(db::UpdateSql& update)
{
    // Unlike the raw-material statements, usuario here is an ordinary parameter taken from the
    // dataset field, and the key is written as one more column.
    static const QStringList colunas = {
        "id_pesagem_desossa", "id_tipificacao_gado", "id_especie_gado", "id_qualidade_carcaca", "id_ordem_producao",
        "numero", "peso", "usuario", "sequencial_produto", "id_parametro_lote", "data_movimento", "id_local_producao",
        "forma_entrada", "id_endereco_almoxarifado", "id_lote_entrada", "id_registro_abate",
        "etiqueta_rastreabilidade", "banda", "tara_gancheira", "tara_carretilha", "tara_gancheira_produto",
        "tara_carretilha_produto"};
    // One upper-cased placeholder per column, in the order of the list above, so the VALUES line
    // up with the column names.
    QStringList valores;
    for (const QString& c : colunas)
        valores << ":" + c.toUpper();
    update.name = QStringLiteral("Upd_MateriaPrimaManual");
    update.insertSql = "INSERT INTO norta_pec.pesagem_desossa (" + colunas.join(", ") + ")\nVALUES (" +
                       valores.join(", ") + ")";
    // A change writes peso alone; edits to any other field of a stored weighing are not saved.
    update.modifySql = QStringLiteral(
        "UPDATE norta_pec.pesagem_desossa SET peso = :PESO WHERE id_pesagem_desossa = :OLD_ID_PESAGEM_DESOSSA");
    update.deleteSql =
        QStringLiteral("DELETE FROM norta_pec.pesagem_desossa WHERE id_pesagem_desossa = :OLD_ID_PESAGEM_DESOSSA");
}

void formataMateriaPrimaManual(db::Query& query)
{
    // Weights show three decimals and piece numbers four digits, so piece 7 shows as 0007.
    formato(query, QStringLiteral(",0.000"), {"peso"});
    formato(query, QStringLiteral("0000"), {"numero"});
    formato(query, QStringLiteral("0"), {"codigo_produto", "numero_lote", "id_tabela_pcp"});
}

QString escalaAbateSql() { return QString::fromUtf8(kEscalaAbate); }

} // namespace pcp::editor
