/*
 * Rules for the raw-material rows (norta_pcp.ordem_producao) of a production order in the order
 * editor: defaults for a new row, an ordered chain of checks before a post, checks before a
 * delete, links to slaughter lots and terminals, and checks for manual weighings. Each check
 * returns an optional Recusa, where an empty value lets the step pass and a filled one carries the
 * message kind, text, title and focus target. Validacao binds the database, the row being edited
 * and a ContextoMateria, and runs its steps in a fixed order. Some steps write to the row or
 * update item_tabela_pcp directly, so a run has side effects even when a later step refuses. Some
 * steps also depend on values that earlier steps wrote.
 */
#include "materia_rules.h"

#include "data/order_codes.h"
#include "data/order_routines.h"
#include "session/norta_services.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction_scope.h"

namespace pcp::editor {

namespace {

using ui::MessageKind;

// Values count as equal when they agree on blankness and their text matches, so 1 and "1" are
// equal, while a blank and a non-blank value never are, even when their text agrees.
bool mesmo(const QVariant& a, const QVariant& b) { return db::isBlank(a) == db::isBlank(b) && a.toString() == b.toString(); }
// Wraps a term in double quotes for the user messages.
QString aspas(const QString& s) { return u'"' + s + u'"'; }
// Renders an id as integer text; fractional values are truncated (12.7 gives "12"), and a blank or
// non-numeric value gives "0", so comparing two such ids through this helper ignores their type.
QString codigo(const QVariant& v) { return QString::number(v.toLongLong()); }
// Returns the given column of the first row, or an invalid QVariant when the result is empty;
// callers rely on this to clear a field when a lookup finds nothing.
QVariant primeiro(const db::Result& r, int coluna = 0) { return r.rowCount() > 0 ? r.value(0, coluna) : QVariant(); }
// Keeps only the calendar day, so time parts never affect comparisons; a blank value gives a null
// QDate.
QDate dia(const QVariant& v) { return db::isBlank(v) ? QDate() : v.toDateTime().date(); }

// Shared by the post check and the delete check, so both refuse with the same text.
const QString kControleProducao = QStringLiteral("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção.");

// Warning and error refusals leave the title empty; only informacao sets a fixed title. The final
// flag is false in every refusal built in this file.
Recusa aviso(const QString& texto, const QString& foco = {}) { return {MessageKind::Warning, texto, {}, foco, false}; }
Recusa erro(const QString& texto, const QString& foco = {}) { return {MessageKind::Error, texto, {}, foco, false}; }
Recusa informacao(const QString& texto, const QString& foco = {})
{
    return {MessageKind::Information, texto, QStringLiteral(".:: Informação ::."), foco, false};
}

} // namespace

// Zero-pads the SIF to four digits, appends the day as ddMMyy and then four 'Ø' characters; SIF 12
// gives "0012", then six date digits, then "ØØØØ". Longer SIFs are not cut, and a null date adds
// no digits. trimmed() removes only whitespace, so the trailing 'Ø' characters stay.
QString rastreabilidadeAbate(const QVariant& sif, const QDate& dataAbate)
{
    const QString texto = QStringLiteral("%1").arg(sif.toLongLong(), 4, 10, QLatin1Char('0')) +
                          dataAbate.toString(QStringLiteral("ddMMyy")) + QString(4, QChar(0x00D8));
    return texto.trimmed();
}

// Maps a cost-method code to its description; an unknown code is returned unchanged.
// Validacao::valorizacao compares the context value against two of these descriptions, so the two
// must stay in step.
QString descricaoValorizacao(const QString& metodoCusto)
{
    static const QHash<QString, QString> textos = {{"NF", "NOTA FISCAL DE COMPRA"},
                                                   {"AB", "ABATE DO DIA SELECIONADO"},
                                                   {"ANT", "ABATE DO DIA ANTERIOR"},
                                                   {"MAN", "VALORIZAÇÃO MANUAL"},
                                                   {"CMP", "CUSTO MÉDIO PONDERADO"}};
    return textos.value(metodoCusto, metodoCusto);
}

// A blank id is bound as NULL, which matches no row, so the result is false.
bool existePesagemDesossa(db::Database& db, const QVariant& idOrdemProducao)
{
    return db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 entrada_desossa FROM norta_pec.pesagem_desossa"
                                  " WHERE id_ordem_producao = CAST(:id AS bigint) LIMIT 1"),
                   {{"id", db::isBlank(idOrdemProducao) ? QVariant() : idOrdemProducao}})
               .rowCount() > 0;
}

// An order counts as in production while it has an active ('A') hours record that has started and
// not yet ended.
bool ordemEmProducao(db::Database& db, const QVariant& idTabelaPcp)
{
    return db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.historico_horas_tabela_pcp h"
                                  " WHERE h.id_tabela_pcp = :ordem AND h.situacao = 'A'"
                                  "   AND h.data_inicio IS NOT NULL AND h.data_fim IS NULL LIMIT 1"),
                   {{"ordem", idTabelaPcp}})
               .rowCount() > 0;
}

// The balance is the weight of entries tied to a receiving item, minus the weight consumed by an
// order that has no receiving item and no return lot. Receptions marked to be ignored drop out
// through the join. For example, entries of 100 and 50 with 30 consumed give 120. With no rows,
// both coalesce calls give 0.
double saldoItemRastreado(db::Database& db, const QVariant& idRecepcaoItemRastreado)
{
    const db::Result r = db.exec(
        QStringLiteral("SELECT /*PRG# 7174*/"
                       "       coalesce(sum(CASE WHEN l.id_item_recepcao_produto IS NOT NULL THEN l.peso END), 0)"
                       "     - coalesce(sum(CASE WHEN l.id_item_recepcao_produto IS NULL AND l.id_tabela_pcp IS NOT NULL"
                       "                          AND l.id_item_lote_devolucao IS NULL THEN l.peso END), 0)"
                       "  FROM norta_pcp.lote_entrada l"
                       "  JOIN norta_pcp.recepcao_item_rastreado r ON r.id_recepcao_item_rastreado = l.id_rastreio_origem"
                       " WHERE l.id_rastreio_origem = :id AND coalesce(r.ignorar_recepcao, 0) = 0"),
        {{"id", idRecepcaoItemRastreado}});
    return primeiro(r).toDouble();
}

// ---- new rows -----------------------------------------------------------------------

std::optional<Recusa> origemUnica(db::Database& db, const QVariant& idTabelaPcp, const QString& operacao)
{
    // Only operation "C" limits the order to one source product; every other operation passes.
    if (operacao != u"C")
        return std::nullopt;
    // Any stored raw-material row for the order refuses the new one. Only rows already in the
    // database are seen by this query.
    const db::Result r = db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.ordem_producao"
                                                " WHERE id_tabela_pcp = :ordem LIMIT 1"),
                                 {{"ordem", idTabelaPcp}});
    if (r.rowCount() == 0)
        return std::nullopt;
    return erro(QStringLiteral("Atenção! Para reclassificação de Produtos só é permitido um produto de origem para "
                               "cada Ordem de Produção!"));
}

// Fills a row being inserted. The id comes from the next value of the order-production sequence,
// and the row starts as situation "P", not a leftover, with both ignore flags off unless set
// below.
void preencheNovaMateriaPrima(db::Database& db, db::Query& materia, const PadroesMateriaPrima& p)
{
    const auto poe = [&materia](const char* campo, const QVariant& v) { materia.setValue(QLatin1String(campo), v); };
    poe("ID_ORDEM_PRODUCAO", session::ProximoSequencial(QStringLiteral("norta_pcp.sq_ordem_producao"), db));
    poe("CODIGO_EMPRESA", p.codigoEmpresa);
    poe("ID_TABELA_PCP", p.idTabelaPcp);
    poe("DATA", p.dataProgramacao);
    poe("SITUACAO", QStringLiteral("P"));
    poe("SOBRA", 0);
    poe("IGNORA_PESAGEM_CONFERENCIA", 0);
    // The label read is skipped only for a Tendal-origin row under the Reprocesso operation.
    poe("IGNORA_LEITURA_ETIQUETA", p.origem == data::origem::Tendal && p.operacao == data::operacao::Reprocesso ? 1 : 0);
    // The item's SIF takes priority; the production line's company SIF is the fallback.
    QVariant sif = db::isBlank(p.sifItem) ? p.sifEmpresaLinha : p.sifItem;
    // A leftover row that still has no SIF, or has SIF zero, borrows the SIF of the earliest
    // non-leftover row of the same order. If there is none, it keeps what it had.
    if (p.sobra && (db::isBlank(sif) || sif.toDouble() == 0)) {
        const QVariant primeiraSif = primeiro(db.exec(QStringLiteral("SELECT /*PRG# 7174*/ o.sif"
                                                                     "  FROM norta_pcp.ordem_producao o"
                                                                     " WHERE o.id_tabela_pcp = :id_tabela_pcp"
                                                                     "   AND coalesce(o.sobra, 0) = 0"
                                                                     " ORDER BY o.id_ordem_producao LIMIT 1"),
                                                      {{"id_tabela_pcp", p.idTabelaPcp}}));
        if (!db::isBlank(primeiraSif))
            sif = primeiraSif;
    }
    poe("SIF", sif);
    // Fills TURNO1 to TURNO4 from p.turnos[0] to p.turnos[3]; any value other than 1 is stored as
    // 0.
    for (int t = 0; t < 4; ++t)
        materia.setValue(QStringLiteral("TURNO%1").arg(t + 1), p.turnos[t] == 1 ? 1 : 0);
    poe("ID_RECEPCAO_PRODUTO", p.idRecepcaoProduto);
    poe("NUMERO_CERTIFICADO", p.certificadoSanitario);
}

// ---- checks before a post -------------------------------------------------------------

namespace {

// One run of the checks over one raw-material row.
class Validacao {
public:
    // Holds references only; validaMateriaPrima builds and runs it in one expression, so it never
    // outlives its arguments.
    Validacao(db::Database& db, db::Query& materia, const ContextoMateria& c) : db_(db), row_(materia), c_(c) {}

    // Steps run in this order and the first refusal ends the run. Writes made by earlier steps,
    // including the item update in propagaDataAbate, are not undone here. loteAbate must run
    // before produto, because produto reads the ID_LOTE_ABATE that loteAbate writes.
    std::optional<Recusa> executa()
    {
        using Passo = std::optional<Recusa> (Validacao::*)();
        for (Passo passo : {&Validacao::dataAbateTravada, &Validacao::dataAbateDosItens, &Validacao::propagaDataAbate,
                            &Validacao::procedencia, &Validacao::valorizacao, &Validacao::loteAbate, &Validacao::produto,
                            &Validacao::loteProducao, &Validacao::ignora, &Validacao::controleProducao,
                            &Validacao::processo, &Validacao::janelaDataAbate, &Validacao::recepcao,
                            &Validacao::itemRastreado})
            if (auto r = (this->*passo)())
                return r;
        return std::nullopt;
    }

private:
    QVariant v(const char* campo) const { return row_.value(QLatin1String(campo)); }
    QVariant antigo(const char* campo) const { return row_.oldValue(QLatin1String(campo)); }
    double n(const char* campo) const { return v(campo).toDouble(); }
    // Always false while inserting, so a step that must also cover new rows tests c_.inserindo
    // alongside it.
    bool alterado(const char* campo) const { return !c_.inserindo && !mesmo(v(campo), antigo(campo)); }
    // Writes only when the new value differs by mesmo, so an equal value leaves the field
    // untouched.
    void escreve(const char* campo, const QVariant& valor)
    {
        if (!mesmo(v(campo), valor))
            row_.setValue(QLatin1String(campo), valor);
    }
    db::Result sql(const QString& texto, const db::Params& params = {}) const { return db_.exec(texto, params); }

    std::optional<Recusa> dataAbateTravada();
    std::optional<Recusa> dataAbateDosItens();
    std::optional<Recusa> propagaDataAbate();
    std::optional<Recusa> procedencia();
    std::optional<Recusa> valorizacao();
    std::optional<Recusa> loteAbate();
    std::optional<Recusa> produto();
    std::optional<Recusa> loteProducao();
    std::optional<Recusa> ignora();
    std::optional<Recusa> controleProducao();
    std::optional<Recusa> processo();
    std::optional<Recusa> janelaDataAbate();
    std::optional<Recusa> recepcao();
    std::optional<Recusa> itemRastreado();

    db::Database& db_;
    db::Query& row_;
    const ContextoMateria& c_;
};

// Only an edited slaughter date on an existing row is checked. The edit is refused when desossa
// weighings exist or slaughter lots are already linked to the row.
std::optional<Recusa> Validacao::dataAbateTravada()
{
    if (!alterado("DATA_ABATE"))
        return std::nullopt;
    if (existePesagemDesossa(db_, v("ID_ORDEM_PRODUCAO")))
        return aviso(QStringLiteral("Atenção! A Data de Abate da Pesagem Matéria-Prima não pode ser alterada, existe "
                                    "pesagem da Desossa!"));
    const db::Result lotes = sql(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.ordem_producao_lote"
                                                " WHERE id_ordem_producao = :id LIMIT 1"),
                                 {{"id", v("ID_ORDEM_PRODUCAO")}});
    if (lotes.rowCount() > 0)
        return aviso(QStringLiteral("Não é permitido alterar a Data de Abate, existem lotes de abate informados!"));
    return std::nullopt;
}

std::optional<Recusa> Validacao::dataAbateDosItens()
{
    // Skipped when the row has no slaughter date or the context flag producaoItemAtual is off.
    if (db::isBlank(v("DATA_ABATE")) || !c_.producaoItemAtual)
        return std::nullopt;
    // Q_DataAbateItem.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ CAST(i.data_abate AS date)"
                                            "  FROM norta_pcp.item_tabela_pcp i"
                                            " WHERE i.id_tabela_pcp = :ordem AND i.data_abate IS NOT NULL"
                                            " GROUP BY CAST(i.data_abate AS date)"),
                             {{"ordem", c_.idTabelaPcp}});
    const QString titulo = QStringLiteral(".:: Advertência ::.");
    // The items are grouped by day, so more than one row means the items to produce disagree among
    // themselves.
    if (r.rowCount() > 1)
        return Recusa{MessageKind::Error,
                      "Existem itens à produzir com " + aspas("data de abate") + " diferentes.\r" +
                          "Acerte os itens para deixar com uma data de abate única!",
                      titulo, {}, false};
    // With a single item day, the row must match it by day; the message shows the items' day as
    // dd/MM/yyyy.
    if (r.rowCount() == 1 && dia(r.value(0, 0)) != dia(v("DATA_ABATE")))
        return Recusa{MessageKind::Error,
                      "A " + aspas("data de abate") + " informada é diferente da cadastrada nos itens à serem produzidos.\r" +
                          "Todos os itens possuem data de abate " +
                          aspas(dia(r.value(0, 0)).toString(QStringLiteral("dd/MM/yyyy"))) + "!",
                      titulo, {}, false};
    return std::nullopt;
}

std::optional<Recusa> Validacao::propagaDataAbate()
{
    // Refreshed on every run: the first 250 characters of OBSERVACAO, or null when OBSERVACAO is
    // blank.
    escreve("OBSERVACAO_REDUZIDA", db::isBlank(v("OBSERVACAO")) ? QVariant() : QVariant(v("OBSERVACAO").toString().left(250)));
    // With no date, or in leftover mode, no items are updated. The step refuses only when some
    // item's sales order has a slaughter destination that requires a date.
    if (db::isBlank(v("DATA_ABATE")) || c_.modoSobra) {
        const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.item_tabela_pcp i"
                                                "  JOIN norta_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda"
                                                "  JOIN norta_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate"
                                                " WHERE i.id_tabela_pcp = :ordem AND coalesce(da.data_abate, 0) = 1 LIMIT 1"),
                                 {{"ordem", c_.idTabelaPcp}});
        if (r.rowCount() > 0)
            return Recusa{MessageKind::Information,
                          QStringLiteral("Operação não realizada! Data Abate não foi informada. Por favor Verifique!"),
                          QStringLiteral(".:: Advertência  ::."), {}, false};
        return std::nullopt;
    }
    // Writes the day at midnight UTC, the SIF and the traceability text into every item of the
    // order at once, through the database rather than the row, so a refusal from a later step in
    // this run does not reverse it.
    sql(QStringLiteral("UPDATE /*PRG# 7174*/ norta_pcp.item_tabela_pcp"
                       "   SET data_abate = :data_abate, sif = :sif, rastreabilidade = :rastreabilidade"
                       " WHERE id_tabela_pcp = :ordem"),
        {{"data_abate", QDateTime(dia(v("DATA_ABATE")), QTime(0, 0), Qt::UTC)},
         {"sif", v("SIF")},
         {"rastreabilidade", rastreabilidadeAbate(v("SIF"), dia(v("DATA_ABATE")))},
         {"ordem", c_.idTabelaPcp}});
    return std::nullopt;
}

std::optional<Recusa> Validacao::procedencia()
{
    // A procedence of zero counts as missing; the second argument names the control that receives
    // focus.
    if (db::isBlank(v("ID_PROCEDENCIA")) || n("ID_PROCEDENCIA") == 0)
        return informacao(QStringLiteral("Operação não realizada! Procedência não foi informada."),
                          QStringLiteral("DBEdit2"));
    return std::nullopt;
}

std::optional<Recusa> Validacao::valorizacao()
{
    // A receiving order is required only for the invoice method, and a slaughter date only for the
    // selected-day method; the other methods pass.
    if (c_.valorizacao == u"NOTA FISCAL DE COMPRA" && (db::isBlank(v("ID_RECEPCAO_PRODUTO")) || n("ID_RECEPCAO_PRODUTO") == 0))
        return informacao(QStringLiteral("Operação não realizada! Ordem de Recebimento deve ser informada."),
                          QStringLiteral("DBEdit6"));
    if (c_.valorizacao == u"ABATE DO DIA SELECIONADO" && db::isBlank(v("DATA_ABATE")))
        return informacao(QStringLiteral("Operação não realizada! Data do Abate deve ser informada."),
                          QStringLiteral("AdrockDBDateTimeEdit4"));
    return std::nullopt;
}

std::optional<Recusa> Validacao::loteAbate()
{
    // Without a lot number, the link to a slaughter lot is cleared.
    if (db::isBlank(v("NUMERO_LOTE"))) {
        escreve("ID_LOTE_ABATE", QVariant());
        return std::nullopt;
    }
    if (db::isBlank(v("DATA_ABATE")))
        return aviso(QStringLiteral("Atenção, informe a data do Abate!"));
    // Looks up the lot by number, by day and by the line of its cattle purchase order. When
    // nothing matches, primeiro gives an invalid value, so ID_LOTE_ABATE is cleared rather than
    // left stale.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ l.id_lote_abate FROM norta_pec.lote_abate l"
                                            "  JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado"
                                            " WHERE l.numero_lote = CAST(:numero AS integer)"
                                            "   AND CAST(l.data AS date) = CAST(:data AS date)"
                                            "   AND oc.id_linha_producao = CAST(:linha AS bigint)"
                                            " ORDER BY l.data DESC LIMIT 1"),
                             {{"numero", v("NUMERO_LOTE")}, {"data", v("DATA_ABATE")}, {"linha", v("ID_LINHA_PRODUCAO_ABATE")}});
    escreve("ID_LOTE_ABATE", primeiro(r));
    return std::nullopt;
}

std::optional<Recusa> Validacao::produto()
{
    // A missing product is refused when the context requires one or stock control is version 2;
    // otherwise the product sequence is cleared.
    if (db::isBlank(v("CODIGO_PRODUTO"))) {
        if (c_.exigeProdutoMateriaPrima || c_.versaoControleEstoque == 2)
            return aviso(QStringLiteral("É Necessário Informar o Produto!"));
        escreve("SEQUENCIAL_PRODUTO", QVariant());
        return std::nullopt;
    }
    // An unknown code finds no row, so SEQUENCIAL_PRODUTO and the unit both become null.
    const db::Result p = sql(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA FROM NORTA_VEN.PRODUTO"
                                            " WHERE CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"),
                             {{"CODIGO_PRODUTO", v("CODIGO_PRODUTO")}});
    escreve("SEQUENCIAL_PRODUTO", primeiro(p));
    // Evaluated after SEQUENCIAL_PRODUTO is written, so it compares the looked-up sequence with
    // the stored one. The unit is overwritten only on a product change, so a unit chosen by hand
    // survives edits to other fields, unless the context does not use consumption units, in which
    // case it is always cleared.
    const bool produtoMudou = c_.inserindo || alterado("SEQUENCIAL_PRODUTO");
    if (produtoMudou)
        escreve("CODIGO_UNIDADE_MEDIDA", primeiro(p, 1));
    if (!c_.utilizaUnMedidaInsumoCons)
        escreve("CODIGO_UNIDADE_MEDIDA", QVariant());
    // A change of slaughter lot counts only when the per-lot flag imprimeLoteAbateTesteira is on.
    const bool loteMudou = c_.imprimeLoteAbateTesteira && alterado("ID_LOTE_ABATE");
    if (!produtoMudou && !loteMudou)
        return std::nullopt;
    // Looks for another row of the order with the same product. With the per-lot flag, the lot
    // must match too, and IS NOT DISTINCT FROM makes two null lots match. Product 5 with lots 10
    // and 11 passes with the flag and is refused without it.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.ordem_producao o"
                                            " WHERE o.id_tabela_pcp = :ordem AND o.sequencial_produto = :seq"
                                            "   AND o.id_ordem_producao <> :id"
                                            "   AND (CAST(:por_lote AS integer) = 0"
                                            "        OR o.id_lote_abate IS NOT DISTINCT FROM CAST(:lote AS bigint)) LIMIT 1"),
                             {{"ordem", c_.idTabelaPcp},
                              {"seq", v("SEQUENCIAL_PRODUTO")},
                              {"id", v("ID_ORDEM_PRODUCAO")},
                              {"por_lote", c_.imprimeLoteAbateTesteira ? 1 : 0},
                              {"lote", v("ID_LOTE_ABATE")}});
    if (r.rowCount() > 0)
        return aviso(QStringLiteral("Produto Informado já Cadastrado para Esta O.P."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::loteProducao()
{
    // Maps the operation to the code stored in parametro_lote.operacao; any operation other than
    // Producao and Reprocesso maps to "RC".
    const QString operacao = c_.operacao == data::operacao::Producao ? QStringLiteral("PR") : c_.operacao == data::operacao::Reprocesso ? QStringLiteral("RP")
                                                                                               : QStringLiteral("RC");
    // Q_Lote.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ pl.id_parametro_lote, pl.operacao,"
                                            "       EXISTS (SELECT 1 FROM norta_pcp.familia_lote fl"
                                            "                WHERE fl.id_parametro_lote = pl.id_parametro_lote"
                                            "                  AND fl.id_familia = CAST(:familia AS bigint))"
                                            "  FROM norta_pcp.parametro_lote pl"
                                            " WHERE pl.numero_lote = CAST(:numero AS integer) AND pl.codigo_empresa = :empresa"
                                            "   AND (CAST(:sobra AS integer) = 1 OR pl.sobra = 0)"),
                             {{"familia", c_.idFamilia},
                              {"numero", db::isBlank(v("NUMERO_LOTE_PRODUCAO")) ? QVariant() : v("NUMERO_LOTE_PRODUCAO")},
                              {"empresa", c_.codigoEmpresa},
                              {"sobra", c_.modoSobra ? 1 : 0}});
    // No lot with this number and company (leftover lots only count in leftover mode) clears
    // ID_PARAMETRO_LOTE; the lot is required only under stock-control version 2.
    if (r.rowCount() == 0) {
        escreve("ID_PARAMETRO_LOTE", QVariant());
        if (c_.versaoControleEstoque == 2)
            return aviso(QStringLiteral("É Necessário Informar o Lote!"));
        return std::nullopt;
    }
    escreve("ID_PARAMETRO_LOTE", r.value(0, 0));
    // Column 2 tells whether the lot is linked to the context family; this check applies only when
    // yield is used and the origin is not "T".
    if (c_.utilizaRendimento && c_.origem != u"T" && !r.value(0, 2).toBool())
        return erro("Este Lote não pertence à Família " + c_.descricaoFamilia.toString() + "!");
    // The lot's operation must match the code derived above; the message names the expected type.
    if (r.value(0, 1).toString() != operacao) {
        const QString tipo = operacao == u"PR" ? QStringLiteral("Produção")
                             : operacao == u"RP" ? QStringLiteral("Reprocesso") : QStringLiteral("Reclassificação");
        return aviso("Lote não permitido! Utilize lotes que sejam do tipo " + aspas(tipo) + ".");
    }
    return std::nullopt;
}

std::optional<Recusa> Validacao::ignora()
{
    // At most one of the two ignore flags may be 1.
    if (n("IGNORA_PESAGEM_CONFERENCIA") == 1 && n("IGNORA_LEITURA_ETIQUETA") == 1)
        return aviso("Operação não Permitida! É Necessário informar somente um dos campos " +
                     aspas("Ignorar Pesagem Conferência") + " ou " + aspas("Ignorar Leitura Etiqueta") + "!");
    return std::nullopt;
}

std::optional<Recusa> Validacao::controleProducao()
{
    // Runs only when the flag is on, the origin is "P", and the row is new or its product changed.
    if (!c_.localizaMateriaPrimaDesossa || c_.origem != u"P" || !(c_.inserindo || alterado("SEQUENCIAL_PRODUTO")))
        return std::nullopt;
    if (ordemEmProducao(db_, c_.idTabelaPcp))
        return erro(kControleProducao);
    return std::nullopt;
}

std::optional<Recusa> Validacao::processo()
{
    // Without production stages, or in leftover mode, the process is cleared and not required.
    if (!c_.possuiEtapasProducao || c_.modoSobra) {
        escreve("ID_PROCESSO", QVariant());
        return std::nullopt;
    }
    if (db::isBlank(v("ID_PROCESSO")))
        return aviso(QStringLiteral("Operação não permitida! É obrigatório informar o Processo. Por favor verifique."));
    const db::Result r = sql(
        QStringLiteral("SELECT /*PRG# 7174*/ lpp.agrupar,"
                       "       (SELECT min(x.agrupar) FROM norta_pcp.item_tabela_pcp i"
                       "          JOIN norta_pcp.linha_producao_processo x ON x.id_linha_producao = lpp.id_linha_producao"
                       "                                                   AND x.id_processo = i.id_processo"
                       "         WHERE i.id_tabela_pcp = :ordem),"
                       "       (SELECT min(x.agrupar) FROM norta_pcp.ordem_producao o"
                       "          JOIN norta_pcp.linha_producao_processo x ON x.id_linha_producao = lpp.id_linha_producao"
                       "                                                   AND x.id_processo = o.id_processo"
                       "         WHERE o.id_tabela_pcp = :ordem AND o.id_ordem_producao <> :id)"
                       "  FROM norta_pcp.linha_producao_processo lpp"
                       " WHERE lpp.id_linha_producao = :linha AND lpp.id_processo = :processo"),
        {{"ordem", c_.idTabelaPcp}, {"id", v("ID_ORDEM_PRODUCAO")}, {"linha", c_.idLinhaProducao},
         {"processo", v("ID_PROCESSO")}});
    // The query returns the row's process group on the line (column 0), the smallest group among
    // the order's items (column 1) and among its other raw-material rows (column 2); no row means
    // the process is not set up on the line.
    if (r.rowCount() == 0)
        return aviso(QStringLiteral(
            "ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor verifique."));
    // True when that smallest group is set and differs from the row's group. With a row in group 2
    // and items in group 1, the step refuses and names group 1.
    const auto outroGrupo = [&](int coluna) { return !db::isBlank(r.value(0, coluna)) && !mesmo(r.value(0, coluna), r.value(0, 0)); };
    if (outroGrupo(1))
        return erro("OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) iten(s) a produzir para o Grupo de Processo " +
                    aspas(r.value(0, 1).toString()) +
                    ", somente é permitido incluír processos pertencentes a este grupo. Por favor verifique.");
    if (outroGrupo(2))
        return erro("OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) matéria(s)-prima(s) para o Grupo de Processo " +
                    aspas(r.value(0, 2).toString()) +
                    ", somente é permitido incluír processos pertencentes a este grupo. Por favor verifique.");
    return std::nullopt;
}

// Changed rows whose earlier slaughter date was set are not checked.
std::optional<Recusa> Validacao::janelaDataAbate()
{
    // Applies only to origin "T" with a date set, and only to new rows or rows whose stored date
    // was blank.
    if (c_.origem != u"T" || db::isBlank(v("DATA_ABATE")) || !(c_.inserindo || db::isBlank(antigo("DATA_ABATE"))))
        return std::nullopt;
    // With a limit of 3 days, the date may be no earlier than three days before c_.hoje; a blank
    // limit converts to 0, so the date must then be c_.hoje or later.
    const QDate limite = c_.hoje.addDays(-c_.diasLimiteDataAbate.toInt());
    if (dia(v("DATA_ABATE")) >= limite)
        return std::nullopt;
    return erro("OPERAÇÃO NÃO PERMITIDA! A Data do Abate tem que ser maior ou igual a " +
                limite.toString(QStringLiteral("dd/MM/yyyy")));
}

std::optional<Recusa> Validacao::recepcao()
{
    // Both receiving-order checks apply only when the context requires a receiving order.
    if (!c_.obrigaOrdemRecebimento)
        return std::nullopt;
    if (db::isBlank(v("ID_RECEPCAO_PRODUTO")) || n("ID_RECEPCAO_PRODUTO") == 0)
        return erro(QStringLiteral("Necessário informar o campo Ordem Recebimento!"));
    // Any other row of the order with a different, non-null receiving order refuses this one, so
    // an order keeps a single receiving order.
    const db::Result outra = sql(QStringLiteral("SELECT /*PRG# 7174*/ o.id_recepcao_produto FROM norta_pcp.ordem_producao o"
                                                " WHERE o.id_tabela_pcp = :ordem AND o.id_ordem_producao <> :id"
                                                "   AND o.id_recepcao_produto IS NOT NULL AND o.id_recepcao_produto <> :recepcao"
                                                " ORDER BY o.id_ordem_producao LIMIT 1"),
                                 {{"ordem", c_.idTabelaPcp}, {"id", v("ID_ORDEM_PRODUCAO")},
                                  {"recepcao", v("ID_RECEPCAO_PRODUTO")}});
    if (outra.rowCount() > 0)
        return aviso("Operação não Permitida! Esta O.P já possui uma Matéria-Prima com a Ordem de Recebimento ( " +
                     codigo(outra.value(0, 0)) + " ), divergente da que esta inserindo!");
    // A receipt with slaughter traceability of type "P" requires a tracking id greater than zero.
    const db::Result rastreio = sql(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_ven.recepcao_produto r"
                                                   " WHERE r.id_recepcao_produto = :recepcao"
                                                   "   AND coalesce(r.utiliza_rastreabilidade_abate, 0) = 1"
                                                   "   AND r.tipo_rastreabilidade = 'P'"),
                                    {{"recepcao", v("ID_RECEPCAO_PRODUTO")}});
    if (rastreio.rowCount() > 0 && n("ID_RECEPCAO_ITEM_RASTREADO") <= 0)
        return erro(QStringLiteral("Atenção é Obrigatório informar o ID Rastreamento para Ordens de Recebimento com "
                                   "Rastreabilidade Produto Acabado! Verifique."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::itemRastreado()
{
    if (!c_.obrigaOrdemRecebimento || n("ID_RECEPCAO_ITEM_RASTREADO") <= 0)
        return std::nullopt;
    // The balance is checked only for a new row or a changed tracking id; a balance of zero or
    // less is refused.
    if ((c_.inserindo || alterado("ID_RECEPCAO_ITEM_RASTREADO")) &&
        saldoItemRastreado(db_, v("ID_RECEPCAO_ITEM_RASTREADO")) <= 0)
        return erro(QStringLiteral("Atenção! O ID Rastreamento não possui saldo a produzir"));
    // The first other row that has a tracking id fixes the order's tracking id; ids are compared
    // as integer text through codigo.
    const db::Result primeiroItem = sql(QStringLiteral("SELECT /*PRG# 7174*/ o.id_recepcao_item_rastreado"
                                                       "  FROM norta_pcp.ordem_producao o"
                                                       " WHERE o.id_tabela_pcp = :ordem AND o.id_ordem_producao <> :id"
                                                       "   AND coalesce(o.id_recepcao_item_rastreado, 0) > 0"
                                                       " ORDER BY o.id_ordem_producao LIMIT 1"),
                                        {{"ordem", c_.idTabelaPcp}, {"id", v("ID_ORDEM_PRODUCAO")}});
    if (primeiroItem.rowCount() > 0 && !mesmo(codigo(primeiroItem.value(0, 0)), codigo(v("ID_RECEPCAO_ITEM_RASTREADO"))))
        return erro("ID Rastreamento não pode ser diferente do Inserido Inicialmente ( " +
                    codigo(primeiroItem.value(0, 0)) + " ) ! Verifique.");
    // The tracked item must carry the same product sequence and the same receiving order as the
    // row.
    const db::Result item = sql(QStringLiteral("SELECT /*PRG# 7174*/ r.sequencial_produto, r.id_recepcao_produto"
                                               "  FROM norta_pcp.recepcao_item_rastreado r"
                                               " WHERE r.id_recepcao_item_rastreado = :item"),
                                {{"item", v("ID_RECEPCAO_ITEM_RASTREADO")}});
    if (!mesmo(codigo(primeiro(item, 0)), codigo(v("SEQUENCIAL_PRODUTO"))))
        return erro(QStringLiteral("Produto informado no Rastreamento divergênte do produto da Matéria-Prima! Verifique."));
    if (!mesmo(codigo(primeiro(item, 1)), codigo(v("ID_RECEPCAO_PRODUTO"))))
        return erro(QStringLiteral("ID Rastreamento não cadastrado para a Ordem Recebimento Informado! Verifique."));
    return std::nullopt;
}

} // namespace

// Runs every post check over the row in order and returns the first refusal, if any.
std::optional<Recusa> validaMateriaPrima(db::Database& db, db::Query& materia, const ContextoMateria& c)
{
    return Validacao(db, materia, c).executa();
}

// A delete is blocked by existing desossa weighings, and for Producao-origin orders by an active
// production-control record when the context flag is on.
std::optional<Recusa> validaExclusaoMateria(db::Database& db, const QVariant& idOrdemProducao,
                                            const ContextoMateria& c)
{
    if (existePesagemDesossa(db, idOrdemProducao))
        return aviso(QStringLiteral("Atenção! Pesagem Matéria-Prima não pode ser excluída, existe pesagem da Desossa!"));
    if (c.localizaMateriaPrimaDesossa && c.origem == data::origem::Producao && ordemEmProducao(db, c.idTabelaPcp))
        return erro(kControleProducao);
    return std::nullopt;
}

// ---- regeneration ------------------------------------------------------------------------

QStringList produtosSemFicha(db::Database& db, const QVariant& idTabelaPcp)
{
    // Q_VerificaFichaTecnica.
    const db::Result r = db.exec(QStringLiteral("SELECT DISTINCT /*PRG# 7174*/ p.codigo_produto"
                                                "  FROM norta_pcp.item_tabela_pcp i"
                                                "  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                                                " WHERE i.id_tabela_pcp = :ordem"
                                                "   AND pkg_ficha_tecnica.ficha_item(i.id_item_tabela_pcp) IS NULL"
                                                " ORDER BY p.codigo_produto"),
                                 {{"ordem", idTabelaPcp}});
    // Returns distinct product codes, in ascending order, of items whose technical sheet lookup is
    // null; an empty list means every item has one.
    QStringList codigos;
    for (int i = 0; i < r.rowCount(); ++i)
        codigos << codigo(r.value(i, 0));
    return codigos;
}

QString mensagemSemFicha(const QStringList& codigos)
{
    // Lists the codes comma-separated between carriage returns.
    return "Não foi Possível gerar as Matérias-Primas pois o(s) Produto(s) \r" + codigos.join(QStringLiteral(", ")) +
           "\r não possuem Ficha Técnica.";
}

void atualizaMateriaPrima(db::Database& db, const QVariant& idTabelaPcp)
{
    // Delegates the whole raw-material recalculation to the data layer.
    data::calcFichaTecnicaMatPrima(db, idTabelaPcp);
}

// ---- links -------------------------------------------------------------------------------------

void vinculaLotesAbate(db::Database& db, const QVariant& idOrdemProducao, const QVariant& idLinhaAbate,
                       const QStringList& lotes)
{
    // All links are inserted in one transaction scope, committed after the loop; an empty list
    // inserts nothing. Each lot string is cast to bigint by the database.
    db::TransactionScope scope(db);
    for (const QString& lote : lotes)
        db.exec(QStringLiteral("INSERT /*PRG# 7174*/ INTO norta_pcp.ordem_producao_lote"
                               " (id_ordem_producao_lote, id_ordem_producao, id_linha_producao_abate, id_lote_abate)"
                               " VALUES (nextval('norta_pcp.sq_ordem_producao_lote'), :id, :linha, CAST(:lote AS bigint))"),
                {{"id", idOrdemProducao}, {"linha", idLinhaAbate}, {"lote", lote}});
    scope.commit();
}

void vinculaTerminais(db::Database& db, const QVariant& idOrdemProducao, const QStringList& terminais)
{
    // Same pattern as the lot links: one row per terminal, committed once after the loop.
    db::TransactionScope scope(db);
    for (const QString& terminal : terminais)
        db.exec(QStringLiteral("INSERT /*PRG# 7174*/ INTO norta_pcp.ordem_producao_terminal"
                               " (id_ordem_producao_terminal, id_ordem_producao, id_parametro_balanca)"
                               " VALUES (nextval('norta_pcp.sq_ordem_producao_terminal'), :id, CAST(:terminal AS bigint))"),
                {{"id", idOrdemProducao}, {"terminal", terminal}});
    scope.commit();
}

bool loteAbateComEtiquetas(db::Database& db, const QVariant& idTabelaPcp, const QVariant& idLoteAbate)
{
    // True when any entry lot of the order is already tied to this slaughter lot.
    return db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.lote_entrada le"
                                  "  JOIN norta_pcp.lote_entrada_lote_abate la ON la.id_lote_entrada = le.id_lote_entrada"
                                  " WHERE le.id_tabela_pcp = :ordem AND la.id_lote_abate = :lote LIMIT 1"),
                   {{"ordem", idTabelaPcp}, {"lote", idLoteAbate}})
               .rowCount() > 0;
}

// ---- manual weighings -------------------------------------------------------------------------

std::optional<LinhaMateriaPrima> materiaPrimaDoProduto(db::Database& db, const QVariant& idTabelaPcp,
                                                       const QVariant& codigoProduto, const QVariant& idFamilia)
{
    // The family filter applies only when a non-zero family is given. Non-leftover rows come first
    // (sobra ascending), then the lowest id; a null quantity reads as 0.
    const db::Result r = db.exec(
        QStringLiteral("SELECT /*PRG# 7174*/ o.id_ordem_producao, o.sequencial_produto, p.descricao, coalesce(o.quantidade, 0)"
                       "  FROM norta_pcp.ordem_producao o"
                       "  JOIN norta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"
                       " WHERE o.id_tabela_pcp = :ordem AND p.codigo_produto = CAST(:codigo AS bigint)"
                       "   AND (CAST(:familia AS bigint) IS NULL"
                       "        OR EXISTS (SELECT 1 FROM norta_pcp.familia_materia_prima fm"
                       "                    WHERE fm.id_familia = CAST(:familia AS bigint)"
                       "                      AND fm.codigo_material = p.codigo_material))"
                       " ORDER BY o.sobra, o.id_ordem_producao LIMIT 1"),
        {{"ordem", idTabelaPcp},
         {"codigo", db::isBlank(codigoProduto) ? QVariant() : codigoProduto},
         {"familia", db::isBlank(idFamilia) || idFamilia.toDouble() == 0 ? QVariant() : idFamilia}});
    if (r.rowCount() == 0)
        return std::nullopt;
    return LinhaMateriaPrima{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3).toDouble()};
}

std::optional<Recusa> validaPesagemManual(db::Database& db, const QVariant& idTabelaPcp, const QVariant& codigoEmpresa,
                                          const QVariant& codigoProduto, const QVariant& numeroLote, bool nova,
                                          PesagemManual& pesagem)
{
    // The order must already have a raw-material row for this product before any manual weighing.
    const auto linha = materiaPrimaDoProduto(db, idTabelaPcp, codigoProduto);
    if (!linha)
        return erro(QStringLiteral(
            "Este produto não está cadastrado como Matéria-Prima para esta Ordem de Produção! Verifique!"));
    if (nova) {
        const db::Result pesadas = db.exec(
            QStringLiteral("SELECT /*PRG# 7174*/ count(*) FROM norta_pec.pesagem_desossa pd"
                           "  JOIN norta_pcp.ordem_producao o ON o.id_ordem_producao = pd.id_ordem_producao"
                           " WHERE o.id_tabela_pcp = :ordem AND pd.forma_entrada = 'M'"
                           "   AND pd.sequencial_produto = :seq"),
            {{"ordem", idTabelaPcp}, {"seq", linha->sequencialProduto}});
        // Counts the manual weighings already made for the product in this order, plus the new
        // one. With quantity 10, a count of 10 gives 11 and is refused, while 9 gives 10 and
        // passes; a quantity of 0 refuses every new weighing.
        if (primeiro(pesadas).toDouble() + 1 > linha->quantidade)
            return erro("ATENÇÃO!  Já foi informado a quantidade total de peças para a Matéria-Prima " +
                        codigo(codigoProduto) + ".");
    }
    // The output is filled only on success. The lot parameter comes from the company and lot
    // number, and is null when none matches.
    pesagem.idOrdemProducao = linha->idOrdemProducao;
    pesagem.sequencialProduto = linha->sequencialProduto;
    pesagem.idParametroLote = primeiro(db.exec(QStringLiteral("SELECT /*PRG# 7174*/ id_parametro_lote"
                                                              "  FROM norta_pcp.parametro_lote"
                                                              " WHERE codigo_empresa = :empresa"
                                                              "   AND numero_lote = CAST(:numero AS integer)"),
                                               {{"empresa", codigoEmpresa},
                                                {"numero", db::isBlank(numeroLote) ? QVariant() : numeroLote}}));
    return std::nullopt;
}

int proximoNumeroPesagem(db::Database& db, const QVariant& idOrdemProducao)
{
    // Q_NumeroPesagem.
    const db::Result r = db.exec(QStringLiteral("SELECT /*PRG# 7174*/ max(numero) FROM norta_pec.pesagem_desossa"
                                                " WHERE id_ordem_producao = :id"),
                                 {{"id", idOrdemProducao}});
    // The first weighing gets 1, because max over no rows is null and converts to 0.
    return primeiro(r).toInt() + 1;
}

} // namespace pcp::editor
