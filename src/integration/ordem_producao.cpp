/*
 * Builds the "OP" document that reports what a production order consumed and produced, and posts
 * it to the integration service. Post_Ordem_Producao opens a TConexao and answers "OK" when the
 * resource is disabled; otherwise it asks documentoOrdemProducao for the document and hands it to
 * postDocumento. documentoOrdemProducao reads the order's header first, and the line's
 * tipo_processo from that header becomes a query parameter that switches branches of the
 * raw-material and product queries on or off. Each list comes from its own query on the shared
 * session, and an empty list leaves its member out of "dados". Failures come back as a returned
 * message, not as an exception.
 */
#include "ordem_producao.h"

#include "integration/json_rows.h"

namespace pcp::integration {

namespace {

// The same name is used for the enablement check and is passed to postDocumento, which resolves
// the service path from it.
const QString kRecurso = QStringLiteral("OrdemProducao");

// The order with its line, unless it is a reclassification order or on a
// sausage line.
const QString kCabecalho = QStringLiteral(
    "select t.codigo_empresa, \n"
    "       t.id_linha_producao, \n"
    "       t.id_tabela_pcp as numero_op, \n"
    "       t.data_programacao, \n"
    "       t.data_encerramento as data_producao, \n"
    "       case l.tipo_processo when 'M' then 'A' when 'T' then 'Q' else l.tipo_processo end as origem, \n"
    "       t.operacao, \n"
    "       l.tipo_processo \n"
    "  from norta_pcp.tabela_pcp t \n"
    "  join norta_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao \n"
    " where t.id_tabela_pcp = :id_tabela_pcp \n"
    "   and t.operacao <> 'C' \n"
    "   and l.tipo_processo <> 'E'");

// Raw material per material, warehouse and process: deboning weighings,
// the day's slaughter (head per species), quartered carcasses and what went
// out for external processing.
const QString kMateriaPrima = QStringLiteral(
    "select codigo, sum(quantidade) as quantidade, sum(peso) as peso, \n"
    "       coalesce(almoxarifado, 0) as almoxarifado, 'M'::text as tipo, id_processo \n"
    "  from ( \n"
    "        select p.codigo_material as codigo, count(*) as quantidade, sum(pd.peso) as peso, \n"
    "               coalesce(le.codigo_almoxarifado, p.codigo_almoxarifado) as almoxarifado, \n"
    "               lpp.sequencia::numeric as id_processo \n"
    "          from norta_pcp.tabela_pcp t \n"
    "          join norta_pcp.ordem_producao op on op.id_tabela_pcp = t.id_tabela_pcp \n"
    "          join norta_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao \n"
    "          join norta_ven.produto p on p.sequencial_produto = pd.sequencial_produto \n"
    "          left join norta_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada \n"
    "          left join norta_pcp.linha_producao_processo lpp \n"
    "                 on lpp.id_linha_producao = t.id_linha_producao and lpp.id_processo = op.id_processo \n"
    "         where t.id_tabela_pcp = :id_tabela_pcp \n"
    "           and pd.peso > 0 \n"
    "           and (:tipo_processo <> 'M' or t.operacao = 'R') \n"
    "         group by 1, 4, 5 \n"
    "        union all \n"
    "        select e.codigo_material, sum(oce.quantidade_cabecas), 0, \n"
    "               l.codigo_almoxarifado_producao, null::numeric \n"
    "          from norta_pcp.tabela_pcp t \n"
    "          join norta_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao \n"
    "          join norta_pec.lote_abate la \n"
    "                 on la.codigo_empresa = t.codigo_empresa \n"
    "                and la.data::date = t.data_programacao::date \n"
    "          join norta_pec.ordem_compra_gado_especie oce on oce.id_ordem_compra_gado = la.id_ordem_compra_gado \n"
    "          join norta_pec.especie_gado e on e.id_especie_gado = oce.id_especie_gado \n"
    "         where t.id_tabela_pcp = :id_tabela_pcp \n"
    "           and :tipo_processo = 'M' \n"
    "           and t.operacao = 'P' \n"
    "           and t.origem = 'M' \n"
    "         group by 1, 4 \n"
    "        union all \n"
    "        select p.codigo_produto, count(*), sum(coalesce(pc.peso_banda_a, 0) + coalesce(pc.peso_banda_b, 0)), \n"
    "               pc.codigo_almoxarifado, null::numeric \n"
    "          from norta_pec.pesagem_carcaca pc \n"
    "          join norta_ven.produto p on p.sequencial_produto = pc.sequencial_produto \n"
    "         where pc.estornado = 0 \n"
    "           and (pc.id_tabela_pcp = :id_tabela_pcp \n"
    "                or pc.id_lote_entrada in (select le.id_lote_entrada from norta_pcp.lote_entrada le \n"
    "                                           where le.id_tabela_pcp = :id_tabela_pcp)) \n"
    "         group by 1, 4 \n"
    "        union all \n"
    "        select i.codigo_material, count(*), sum(i.quantidade), \n"
    "               l.codigo_almoxarifado_insumo, null::numeric \n"
    "          from norta_pcp.tabela_pcp t \n"
    "          join norta_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao \n"
    "          join norta_pcp.tabela_pcp_rem_beneficiamento r on r.id_tabela_pcp = t.id_tabela_pcp \n"
    "          join norta_nfe.item_nota i on i.sequencial_nota_saida = r.sequencial_nota_saida \n"
    "         where t.id_tabela_pcp = :id_tabela_pcp \n"
    "           and :tipo_processo = 'B' \n"
    "         group by 1, 4 \n"
    "       ) fontes \n"
    " group by codigo, almoxarifado, id_processo");

// Material drawn from the stores for the order.
const QString kInsumosGerais = QStringLiteral(
    "select r.codigo_material as codigo, sum(r.quantidade) as quantidade, \n"
    "       coalesce(r.codigo_almoxarifado, 0) as almoxarifado, 'I'::text as tipo, null::numeric as id_processo \n"
    "  from norta_mat.requisicao_material r \n"
    " where r.id_tabela_pcp = :id_tabela_pcp \n"
    "   and r.tipo = 'M' \n"
    " group by r.codigo_material, r.codigo_almoxarifado");

// What the order produced: its input lots (or, for external processing, the
// items' produced quantities) and, on deboning lines, the theoretical
// yield of the family's groups. The yield's input is the weighings of the
// family's raw materials, a product in several groups counted once; its
// output already produced: the lots that count for yield (production and
// the day's leftovers) less the earlier leftovers the weighings consumed
// (each lot once), plus what was entered by hand.
const QString kProdutos = QStringLiteral(
    "with ordem as ( \n"
    "  select t.*, \n"
    "         (select coalesce(sum(pd.peso), 0) \n"
    "            from norta_pcp.ordem_producao op \n"
    "            join norta_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao \n"
    "           where op.id_tabela_pcp = t.id_tabela_pcp and pd.peso > 0 \n"
    "             and pd.sequencial_produto in ( \n"
    "                   select gmp.sequencial_produto \n"
    "                     from norta_pcp.grupo_materia_prima gmp \n"
    "                     join norta_pcp.grupo g on g.id_grupo = gmp.id_grupo \n"
    "                    where g.id_familia = t.id_familia)) as peso_materia_prima, \n"
    "         (select coalesce(sum(le.peso), 0) \n"
    "            from norta_pcp.lote_entrada le \n"
    "            join norta_pcp.parametro_lote pl on pl.id_parametro_lote = le.id_parametro_lote \n"
    "           where le.id_tabela_pcp = t.id_tabela_pcp and le.cancelado = 0 and le.producao = 1 \n"
    "             and pl.rendimento = 1) \n"
    "       - (select coalesce(sum(le.peso), 0) \n"
    "            from norta_pcp.lote_entrada le \n"
    "            join norta_pcp.parametro_lote pl on pl.id_parametro_lote = le.id_parametro_lote \n"
    "           where le.cancelado = 0 and pl.rendimento = 1 and pl.sobra_producao = 1 \n"
    "             and exists (select 1 \n"
    "                           from norta_pcp.ordem_producao op \n"
    "                           join norta_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao \n"
    "                          where op.id_tabela_pcp = t.id_tabela_pcp \n"
    "                            and pd.id_lote_entrada = le.id_lote_entrada)) \n"
    "       + (select coalesce(sum(i.quantidade_produzida), 0) \n"
    "            from norta_pcp.item_tabela_pcp i \n"
    "            join norta_ven.produto p on p.sequencial_produto = i.sequencial_produto \n"
    "           where i.id_tabela_pcp = t.id_tabela_pcp and p.movimentacao_producao = 'M' \n"
    "             and i.quantidade_produzida > 0) as peso_produzido \n"
    "    from norta_pcp.tabela_pcp t \n"
    "   where t.id_tabela_pcp = :id_tabela_pcp), \n"
    "grupos as ( \n"
    "  select g.sequencial_produto, g.apuracao_rendimento, \n"
    "         round(o.peso_materia_prima * g.rendimento_padrao / 100, 4) as padrao, \n"
    "         o.peso_materia_prima, o.peso_produzido \n"
    "    from ordem o \n"
    "    join norta_pcp.grupo g on g.id_familia = o.id_familia \n"
    "   where :tipo_processo = 'D' \n"
    "     and g.sequencial_produto is not null \n"
    "     and g.apuracao_rendimento in ('R', 'D')), \n"
    "rendimento as ( \n"
    "  select sequencial_produto, \n"
    "         case apuracao_rendimento \n"
    "           when 'R' then padrao \n"
    "           else (peso_materia_prima - peso_produzido \n"
    "                 - (select coalesce(sum(padrao), 0) from grupos where apuracao_rendimento = 'R')) \n"
    "                / (select count(*) from grupos where apuracao_rendimento = 'D') \n"
    "         end as peso \n"
    "    from grupos) \n"
    "select p.codigo_produto as produto, x.quantidade, x.peso, coalesce(x.almoxarifado, 0) as almoxarifado, \n"
    "       x.id_processo, x.sequencial_produto \n"
    "  from ( \n"
    "        select le.sequencial_produto, count(*)::numeric as quantidade, sum(le.peso) as peso, \n"
    "               le.codigo_almoxarifado as almoxarifado, lpp.sequencia::numeric as id_processo \n"
    "          from ordem o \n"
    "          join norta_pcp.item_tabela_pcp i on i.id_tabela_pcp = o.id_tabela_pcp \n"
    "          join norta_pcp.lote_entrada le on le.id_item_tabela_pcp = i.id_item_tabela_pcp \n"
    "          left join norta_pcp.linha_producao_processo lpp \n"
    "                 on lpp.id_linha_producao = o.id_linha_producao and lpp.id_processo = i.id_processo \n"
    "         where :tipo_processo <> 'B' \n"
    "           and le.cancelado = 0 \n"
    "         group by 1, 4, 5 \n"
    "        union all \n"
    "        select i.sequencial_produto, count(*), sum(coalesce(i.quantidade_produzida, 0)), \n"
    "               p.codigo_almoxarifado, lpp.sequencia::numeric \n"
    "          from ordem o \n"
    "          join norta_pcp.item_tabela_pcp i on i.id_tabela_pcp = o.id_tabela_pcp \n"
    "          join norta_ven.produto p on p.sequencial_produto = i.sequencial_produto \n"
    "          left join norta_pcp.linha_producao_processo lpp \n"
    "                 on lpp.id_linha_producao = o.id_linha_producao and lpp.id_processo = i.id_processo \n"
    "         where :tipo_processo = 'B' \n"
    "         group by 1, 4, 5 \n"
    "        union all \n"
    "        select r.sequencial_produto, 0, r.peso, p.codigo_almoxarifado, null::numeric \n"
    "          from rendimento r \n"
    "          join norta_ven.produto p on p.sequencial_produto = r.sequencial_produto \n"
    "         where r.peso > 0 \n"
    "       ) x \n"
    "  join norta_ven.produto p on p.sequencial_produto = x.sequencial_produto \n"
    " where coalesce(x.quantidade, 0) + coalesce(x.peso, 0) <> 0 \n"
    " order by x.almoxarifado, p.codigo_produto, x.id_processo");

// The inputs one product consumed, discarded ones left out.
const QString kInsumosProduto = QStringLiteral(
    "select ins.codigo_material as codigo, sum(ins.consumo_real) as quantidade, \n"
    "       coalesce(ins.codigo_almoxarifado, 0) as almoxarifado, ins.especie as tipo \n"
    "  from norta_pcp.item_tabela_pcp_insumo ins \n"
    " where ins.id_tabela_pcp = :id_tabela_pcp \n"
    "   and ins.sequencial_produto = :sequencial_produto \n"
    "   and ins.especie <> 'M' \n"
    "   and ins.descartar = 0 \n"
    " group by ins.codigo_material, ins.codigo_almoxarifado, ins.especie \n"
    "having sum(ins.consumo_real) > 0 \n"
    " order by ins.codigo_material");

// Raw material, every input with real consumption (discarded ones too) and
// the store requisitions, summed per code, warehouse, process and kind.
const QString kConsumoConsolidado = QStringLiteral(
    "select codigo, sum(quantidade) as quantidade, sum(peso) as peso, \n"
    "       coalesce(almoxarifado, 0) as almoxarifado, tipo, id_processo \n"
    "  from ( \n"
    "        select codigo, quantidade, peso, almoxarifado, tipo, id_processo from (%1) mp \n"
    "        union all \n"
    "        select ins.codigo_material, ins.consumo_real, 0, ins.codigo_almoxarifado, ins.especie, null::numeric \n"
    "          from norta_pcp.item_tabela_pcp_insumo ins \n"
    "         where ins.id_tabela_pcp = :id_tabela_pcp \n"
    "           and ins.consumo_real > 0 \n"
    "        union all \n"
    "        select codigo, quantidade, 0, almoxarifado, tipo, id_processo from (%2) ig \n"
    "       ) consumo \n"
    " group by codigo, almoxarifado, id_processo, tipo \n"
    " order by tipo desc, codigo")
                                         .arg(kMateriaPrima, kInsumosGerais);

// Leaves the member out when the query returned no rows, so the service sees no key rather than an
// empty array; rowArray always yields an array, so emptiness is the only test needed.
void addList(Json& dados, const char* name, const Json& rows)
{
    if (!rows.empty())
        dados[name] = rows;
}

// Runs kProdutos once, then one kInsumosProduto query per product row, nesting each product's
// inputs under "insumos_produto". Product rows come from the items' input lots on lines other than
// 'B', from the items' produced quantities on 'B' lines, and on 'D' lines also from the
// theoretical yield. Rows whose quantity and weight add up to zero are dropped, and the list is
// ordered by warehouse, product code and process.
Json produtos(db::Database& database, const db::Params& params)
{
    // Yield rows carry quantity 0. An 'R' group's weight is the raw-material weight ×
    // rendimento_padrao / 100, rounded to 4 places, and the 'D' groups share what is left equally.
    // With 1000 kg of raw material, 700 kg already produced and two 'R' groups at 10% and 5% (100
    // and 50 kg), each of two 'D' groups gets (1000 − 700 − 150) / 2 = 75 kg; only positive
    // weights are sent.
    const db::Result rows = database.exec(kProdutos, params);
    Json list = Json::array();
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Column 5 is sequencial_produto: it is kept out of the object sent, but the next steps
        // read it as the key for the product's inputs.
        Json produto = rowObject(rows, row, {QStringLiteral("sequencial_produto")});
        // The copy keeps :id_tabela_pcp, which kInsumosProduto also filters on, and then the
        // product's key is added; the :tipo_processo carried along is not referenced by that
        // query.
        db::Params inputs = params;
        inputs.set(QStringLiteral("sequencial_produto"), rows.value(row, 5));
        // Inputs of kind 'M', discarded inputs and materials whose summed consumption is not above
        // zero are left out, and a product with none gets no "insumos_produto" member.
        const Json insumos = rowArray(database.exec(kInsumosProduto, inputs));
        addList(produto, "insumos_produto", insumos);
        list.push_back(std::move(produto));
    }
    return list;
}

} // namespace

// Returns nothing for a non-numeric id and for an order the header query does not return: unknown,
// with operacao 'C', or on a line whose tipo_processo is 'E'. The id is trimmed first, so " 42 "
// reads as 42, but "42a" or "" fail.
std::optional<Json> documentoOrdemProducao(db::Database& database, const QString& idTabelaPcp,
                                           const QString& operacao)
{
    bool numeric = false;
    const qint64 id = idTabelaPcp.trimmed().toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;
    const db::Result cabecalho =
        database.exec(kCabecalho, {{QStringLiteral("id_tabela_pcp"), id}});
    // With no header row, none of the lists are queried.
    if (cabecalho.rowCount() == 0)
        return std::nullopt;
    const db::Params params{{QStringLiteral("id_tabela_pcp"), id},
                            {QStringLiteral("tipo_processo"), cabecalho.value(0, 7)}};
    // tipo_processo is dropped from the object; the service receives the line's process only as
    // "origem", where 'M' is sent as 'A', 'T' as 'Q' and any other value unchanged.
    Json dados = rowObject(cabecalho, 0, {QStringLiteral("tipo_processo")});
    // Deboning weighings count unless the line is 'M' and the operation is not 'R', and carcass
    // weighings count whenever they belong to the order or to one of its input lots. The ordering
    // is appended here, not in the constant, since kConsumoConsolidado also embeds that text as a
    // subquery.
    addList(dados, "materia_prima",
            rowArray(database.exec(kMateriaPrima + QStringLiteral("\n order by codigo"), params)));
    // One row per material and warehouse of the order's type-'M' requisitions, with kind 'I' and a
    // missing warehouse sent as 0.
    addList(dados, "insumos_gerais",
            rowArray(database.exec(kInsumosGerais + QStringLiteral("\n order by r.codigo_material"),
                                   params)));
    addList(dados, "produtos", produtos(database, params));
    // Unlike "insumos_produto", this list also keeps inputs of kind 'M' and merges all products'
    // inputs. Inputs and requisitions carry weight 0 and no process, and rows are ordered by kind
    // descending, then by code.
    addList(dados, "consumo_consolidado", rowArray(database.exec(kConsumoConsolidado, params)));
    // "id_integracao" is the parsed number, so " 42" is sent as 42, and "operacao" is the word
    // RetornaOperacao gives for the letter, e.g. "insert" for "I".
    return Json{{"documento", "OP"},
                {"operacao", RetornaOperacao(operacao).toStdString()},
                {"id_integracao", id},
                {"dados", std::move(dados)}};
}

TOrdem_Producao::TOrdem_Producao(db::Database& database) : database_(database) {}

// Because the enablement check comes first, a disabled resource costs no document queries. The
// document is read from database_, the shared session, while conexao logs the exchange on its own
// session.
QString TOrdem_Producao::Post_Ordem_Producao(const QString& AId_tabela_pcp,
                                             const QString& AOperacao,
                                             const QString& AJsonRetorno)
{
    try {
        TConexao conexao(database_);
        if (!conexao.RecursoHabilitado(kApiWebhooks, kRecurso))
            return QStringLiteral("OK");
        const std::optional<Json> documento =
            documentoOrdemProducao(database_, AId_tabela_pcp, AOperacao);
        // Reclassification orders, orders on 'E' lines and non-numeric ids also get this message,
        // since documentoOrdemProducao returns nothing for all of them.
        if (!documento)
            return QStringLiteral("Não foi localizado a Ordem de Produção ") + AId_tabela_pcp;
        // postDocumento's answer is returned as it stands; the failures it raises end in the catch
        // below.
        return conexao.postDocumento(kRecurso, AId_tabela_pcp, *documento, AOperacao,
                                     AJsonRetorno);
    } catch (const std::exception& error) {
        return mensagemDe(error);
    }
}

} // namespace pcp::integration
