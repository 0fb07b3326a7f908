/*
 * Builds the "Reclassificacao" document, which lists product-to-product movements taken from one
 * of four kinds of source document, and posts it to the integration service. consultas picks a
 * header query and an item query by type code, both bound only with the document's number as :id.
 * dadosReclassificacao runs the header query, turns its row into "dados" and adds the items under
 * "itens". Post_Reclassificacao checks that the resource is enabled, wraps the data with the
 * operation word and the numeric id, and posts it; failures come back as text.
 */
#include "reclassificacao.h"

#include "integration/json_rows.h"

namespace pcp::integration {

namespace {

// Used for the enablement check and, through postDocumento, for the service path.
const QString kRecurso = QStringLiteral("Reclassificacao");

// Only the first row of the header query is used, and both texts are bound with :id alone.
struct Consultas {
    QString cabecalho;
    QString itens;
};

// Item rows for a set of (origin, destination, warehouse, quantity, weight)
// movements: equal codes are never sent, rows go by origin code.
QString itens(const QString& movimentos)
{
    // Movements name products by sequencial_produto; here they are translated to product codes and
    // grouped by code pair and warehouse, so movements whose products share codes merge. For
    // example, 3 items of 30 kg and 2 items of 20 kg between the same two codes in one warehouse
    // become one row with quantity 5 and weight 50. Origin and destination share the movement's
    // warehouse, a null one sent as 0, and both address fields are a single space.
    return QStringLiteral(
               "select po.codigo_produto as codigo_produto_origem, \n"
               "       coalesce(m.almoxarifado, 0) as codigo_almoxarifado_origem, \n"
               "       ' '::text as id_endereco_origem, \n"
               "       pd.codigo_produto as codigo_produto_destino, \n"
               "       coalesce(m.almoxarifado, 0) as codigo_almoxarifado_destino, \n"
               "       ' '::text as id_endereco_destino, \n"
               "       sum(m.quantidade) as quantidade, \n"
               "       sum(m.peso) as peso \n"
               "  from (%1) m \n"
               "  join norta_ven.produto po on po.sequencial_produto = m.origem \n"
               "  join norta_ven.produto pd on pd.sequencial_produto = m.destino \n"
               " where po.codigo_produto <> pd.codigo_produto \n"
               " group by po.codigo_produto, pd.codigo_produto, m.almoxarifado \n"
               " order by po.codigo_produto, pd.codigo_produto, m.almoxarifado")
        .arg(movimentos);
}

// A reclassification order: what each raw-material line's product became
// in the order's items, by the items' input lots.
const QString kMovimentosOP = QStringLiteral(
    "select op.sequencial_produto as origem, i.sequencial_produto as destino, \n"
    "       le.codigo_almoxarifado as almoxarifado, count(*)::numeric as quantidade, \n"
    "       sum(le.peso) as peso \n"
    "  from norta_pcp.tabela_pcp t \n"
    "  join norta_pcp.ordem_producao op on op.id_tabela_pcp = t.id_tabela_pcp \n"
    "  join norta_pcp.item_tabela_pcp i on i.id_tabela_pcp = t.id_tabela_pcp \n"
    "  join norta_pcp.lote_entrada le on le.id_item_tabela_pcp = i.id_item_tabela_pcp and le.cancelado = 0 \n"
    "  join norta_ven.produto po on po.sequencial_produto = op.sequencial_produto \n"
    "  join norta_mat.material mo on mo.codigo_material = po.codigo_material \n"
    "  join norta_ven.produto pi on pi.sequencial_produto = i.sequencial_produto \n"
    "  join norta_mat.material mi on mi.codigo_material = pi.codigo_material \n"
    " where t.id_tabela_pcp = :id \n"
    "   and t.operacao = 'C' \n"
    "   and mo.tipo_item_fiscal is not null \n"
    "   and mi.tipo_item_fiscal is not null \n"
    " group by 1, 2, 3");

// An order whose weighed products are compositions: each reclassification
// output of a weighed product came from its composition's child material.
const QString kMovimentosEP = QStringLiteral(
    "select c.sequencial_produto_filho as origem, me.sequencial_produto as destino, \n"
    "       me.codigo_almoxarifado as almoxarifado, count(*)::numeric as quantidade, \n"
    "       sum(me.peso) as peso \n"
    "  from norta_pcp.movimento_estoque_produto me \n"
    "  join norta_ven.composicao c on c.sequencial_produto = me.sequencial_produto \n"
    " where me.id_tabela_pcp = :id \n"
    "   and me.especie = 'R' \n"
    "   and me.operacao = 'S' \n"
    "   and me.quantidade > 0 \n"
    " group by 1, 2, 3");

// An incoming invoice whose received products are compositions of the
// invoiced materials: each item went from the composition's child (the
// invoiced material's product) to the received product, in the received
// product's store; quantity = items, weight = their invoiced quantity.
const QString kMovimentosNF = QStringLiteral(
    "select c.sequencial_produto_filho as origem, i.sequencial_produto as destino, \n"
    "       pd.codigo_almoxarifado as almoxarifado, count(*)::numeric as quantidade, \n"
    "       sum(i.quantidade) as peso \n"
    "  from norta_nfe.item_nota i \n"
    "  join norta_ven.composicao c on c.sequencial_produto = i.sequencial_produto \n"
    "  join norta_ven.produto pf on pf.sequencial_produto = c.sequencial_produto_filho \n"
    "  join norta_ven.produto pd on pd.sequencial_produto = i.sequencial_produto \n"
    " where i.sequencial_nota_entrada = :id \n"
    "   and pf.codigo_material = i.codigo_material \n"
    " group by 1, 2, 3");

// A shipping list whose boxes shipped as another product than the one
// they entered the stock as.
const QString kMovimentosFAT = QStringLiteral(
    "select le.sequencial_produto as origem, ir.sequencial_produto as destino, \n"
    "       coalesce(ir.codigo_almoxarifado, le.codigo_almoxarifado) as almoxarifado, \n"
    "       count(*)::numeric as quantidade, sum(coalesce(ir.peso, le.peso)) as peso \n"
    "  from norta_ven.item_romaneio ir \n"
    "  join norta_pcp.lote_entrada le on le.id_lote_entrada = ir.id_lote_entrada \n"
    " where ir.sequencial_romaneio = :id \n"
    " group by 1, 2, 3");

// A header that exists only when its document has something to report.
Consultas comItens(const QString& cabecalho, const QString& movimentos)
{
    // The header must end in a where clause for the appended "and exists" to join it. When the
    // movements give no item, the header returns no row and nothing is sent. The item text is
    // built twice, once inside the header and once standalone.
    return Consultas{cabecalho + QStringLiteral("\n   and exists (%1)").arg(itens(movimentos)),
                     itens(movimentos)};
}

std::optional<Consultas> consultas(const QString& tipo)
{
    // Trimming and upper-casing let " op" or "fat" pick their queries.
    const QString t = tipo.trimmed().toUpper();
    // Only OP skips comItens: its header needs just operacao 'C', so an OP without items still has
    // a header and gets the "not found" message from Post_Reclassificacao, whereas EP, NF and FAT
    // without items return "OK".
    if (t == QStringLiteral("OP"))
        return Consultas{QStringLiteral("select t.codigo_empresa, t.data_abertura as data, \n"
                                        "       'OP' || t.id_tabela_pcp as documento \n"
                                        "  from norta_pcp.tabela_pcp t \n"
                                        " where t.id_tabela_pcp = :id \n"
                                        "   and t.operacao = 'C'"),
                         itens(kMovimentosOP)};
    if (t == QStringLiteral("EP"))
        return comItens(QStringLiteral("select t.codigo_empresa, t.data_abertura as data, \n"
                                       "       'EP' || t.id_tabela_pcp as documento \n"
                                       "  from norta_pcp.tabela_pcp t \n"
                                       " where t.id_tabela_pcp = :id"),
                        kMovimentosEP);
    // The document name uses "NE", so entry invoice 15 becomes "NE15".
    if (t == QStringLiteral("NF"))
        return comItens(QStringLiteral("select n.codigo_empresa, n.data_entrada as data, \n"
                                       "       'NE' || n.sequencial_nota_entrada as documento \n"
                                       "  from norta_mat.nota_entrada n \n"
                                       " where n.sequencial_nota_entrada = :id"),
                        kMovimentosNF);
    // The sales order is left-joined, so a shipping list without one still has a header, and its
    // null date goes out as JSON null.
    if (t == QStringLiteral("FAT"))
        return comItens(QStringLiteral("select r.codigo_empresa, ov.data_emissao as data, \n"
                                       "       'ROM' || r.sequencial_romaneio as documento \n"
                                       "  from norta_ven.romaneio r \n"
                                       "  left join norta_ven.ordem_venda ov on ov.id_ordem_venda = r.id_ordem_venda \n"
                                       " where r.sequencial_romaneio = :id"),
                        kMovimentosFAT);
    // An unknown type yields nothing, which Post_Reclassificacao answers with "OK".
    return std::nullopt;
}

// Any text that is not a whole number reads as 0, so "abc" queries document 0 and is sent with
// id_integracao 0.
qint64 numero(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// Returns nothing for an unknown type or when the header has no row. Otherwise "dados" is the
// header row plus "itens", which is set even when empty, and temItens tells whether any item came
// back.
std::optional<DocumentoReclassificacao> dadosReclassificacao(db::Database& database,
                                                             const QString& idReclassificacao,
                                                             const QString& tipo)
{
    const std::optional<Consultas> sql = consultas(tipo);
    if (!sql)
        return std::nullopt;
    const db::Params params{{QStringLiteral("id"), numero(idReclassificacao)}};
    const db::Result cabecalho = database.exec(sql->cabecalho, params);
    if (cabecalho.rowCount() == 0)
        return std::nullopt;
    DocumentoReclassificacao documento{rowObject(cabecalho, 0), false};
    const Json linhas = rowArray(database.exec(sql->itens, params));
    documento.temItens = !linhas.empty();
    documento.dados["itens"] = linhas;
    return documento;
}

TReclassificacao::TReclassificacao(db::Database& database) : database_(database) {}

// A disabled resource, an unknown type or a missing header give "OK"; a header without items gives
// a message naming the id; otherwise the document is posted and the service's answer returned.
QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao,
                                               const QString& AOperacao,
                                               const QString& AJsonRetorno,
                                               const QString& ATipoReclassificacao)
{
    try {
        TConexao conexao(database_);
        if (!conexao.RecursoHabilitado(kApiWebhooks, kRecurso))
            return QStringLiteral("OK");
        std::optional<DocumentoReclassificacao> dados =
            dadosReclassificacao(database_, AId_Reclassificacao, ATipoReclassificacao);
        if (!dados)
            return QStringLiteral("OK");
        if (!dados->temItens)
            return QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") +
                   AId_Reclassificacao;
        // "id_integracao" carries numero's value, while postDocumento below receives the id's
        // original text.
        const Json documento{{"documento", "Reclassificacao"},
                             {"operacao", RetornaOperacao(AOperacao).toStdString()},
                             {"id_integracao", numero(AId_Reclassificacao)},
                             {"dados", std::move(dados->dados)}};
        return conexao.postDocumento(kRecurso, AId_Reclassificacao, documento, AOperacao,
                                     AJsonRetorno);
    } catch (const std::exception& error) {
        return mensagemDe(error);
    }
}

} // namespace pcp::integration
