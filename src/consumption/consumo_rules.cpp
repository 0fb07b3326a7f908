/*
 * Carries the rules of the consumption screens that don't involve widgets. Each public function
 * runs its own statements through the given db::Database and returns nothing when the input
 * passes, or an Aviso naming the message box to show. verificaFinalizacao checks the order first
 * and then calls verificaInsumo on each row, stopping at the first refusal, so one attempt shows
 * at most one message. finaliza and reabre set or clear data_finalizacao_consumo inside a
 * TransactionScope. Both go through carimba, which picks the order row, the closing row or both.
 * leOrdem reads the header fields by column name from the single row of ordemSql.
 */
#include "consumo_rules.h"

#include "consumo_sql.h"

#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/transaction_scope.h"

namespace pcp::consumption {

namespace {

using K = ui::MessageKind;

// Texts of the refusals. kPeriodo and kDataFinal are the only ones built with focaInicio set, both
// in validaFiltro, so the period's start date takes the focus only for date errors.
const QString kPeriodo = QStringLiteral("O período de encerramento deve ser informado corretamente!");
const QString kDataFinal = QStringLiteral("A data final deve ser maior que a data inicial!");
const QString kSituacao = QStringLiteral("É Necessário Informar uma Situação!");
const QString kInformeAlmoxarifado = QStringLiteral("Atenção! É necessário informar o almoxarifado.");
const QString kAlmoxarifadoInexistente = QStringLiteral("Atenção! Almoxarifado não cadastrado.");
const QString kAlmoxarifadoOutraEmpresa =
    QStringLiteral("Atenção! Almoxarifado não pertence a mesma Empresa da Linha de Produção.");
const QString kObjetoInexistente = QStringLiteral("Objeto de Custo não encontrado!!");
const QString kObjetoInativo = QStringLiteral("Objeto de Custo não esta Ativo!!");
const QString kNaoEncerrada = QStringLiteral("Operação não permitida! Ordem de Produção não esta Encerrada.");
const QString kSemMovimentacao = QStringLiteral(
    "Atenção Tipo de Movimentação não informado na Linha de Produção - Aba \"Matéria-Prima / Insumos\" - Grupo "
    "\"Insumos\". Por Favor, verifique!");
const QString kContaInexistente =
    QStringLiteral("ATENÇÃO: Conta contábil não cadastrada na Linha de Produção. Por favor, verifique !");
const QString kContaInvisivel = QStringLiteral(
    "ATENÇÃO: Conta contábil cadastrada na Linha de Produção não visível no módulo financeiro. Por favor, verifique !");
const QString kContaSintetica = QStringLiteral(
    "ATENÇÃO: Conta contábil cadastrada na Linha de Produção não é do último nível. Por favor, verifique !");
const QString kObjetoNaoPermitido = QStringLiteral(
    "Objeto custo não permitido para usuário OU objeto custo não permitido pra conta informada OU \r"
    "objeto custo não está ativo, por favor, verifique !");
const QString kJaFechada = QStringLiteral(
    "ATENÇÃO: a finalização da digitação dos consumos não poderá ser desfeita, pois a ordem de produção já foi "
    "fechada.");

// Codes arrive as QVariant doubles. The cast to qint64 truncates, so 1234.9 prints as 1234, and a
// value that can't convert prints as 0.
QString codigo(const QVariant& v) { return QString::number(qint64(v.toDouble())); }
// Every refusal built through this helper leaves focaInicio false.
Aviso aviso(K tipo, const QString& texto) { return {tipo, texto, false}; }

// Sums the real consumption already entered in this order for the materials listed as substitutes
// in any technical-sheet item of `material`. With coalesce, no matching rows yield 0 rather than
// null.
double somaSubstitutos(db::Database& db, const QVariant& idTabelaPcp, const QVariant& material)
{
    return db.exec(QStringLiteral("SELECT /*PRG# 9092*/ coalesce(sum(i.consumo_real), 0)"
                                  "  FROM norta_pcp.item_tabela_pcp_insumo i"
                                  " WHERE i.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)"
                                  "   AND i.codigo_material IN (SELECT s.codigo_material"
                                  "                               FROM norta_pcp.ficha_tecnica_item_sub s"
                                  "                               JOIN norta_pcp.ficha_tecnica_item f"
                                  "                                 ON f.id_ficha_tecnica_item = s.id_ficha_tecnica_item"
                                  "                              WHERE f.codigo_material = CAST(:material AS bigint))"),
                   {{"id_tabela_pcp", idTabelaPcp}, {"material", material}})
        .value(0, 0)
        .toDouble();
}

// Q_BuscaContaGrupo: an active account of the company or of its head office.
std::optional<Aviso> verificaConta(db::Database& db, const QVariant& conta, const QVariant& empresa)
{
    const db::Result r = db.exec(
        QStringLiteral("SELECT /*PRG# 9092*/ c.codigo_conta_contabil, c.conta,"
                       "       pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) AS ultimo_nivel,"
                       "       c.visivel_financeiro, c.ativa"
                       "  FROM norta_fis.conta_contabil c"
                       " WHERE c.codigo_conta_contabil = CAST(:conta AS bigint) AND c.ativa = 1"
                       "   AND (c.codigo_empresa = CAST(:empresa AS bigint)"
                       "        OR c.codigo_empresa IN (SELECT f.codigo_empresa_matriz FROM norta_fis.filial f"
                       "                                 WHERE f.codigo_empresa = CAST(:empresa AS bigint)))"),
        {{"conta", conta}, {"empresa", empresa}});
    // No active account of the order's company or of its head office (the filial's
    // codigo_empresa_matriz) has this code.
    if (r.rowCount() == 0)
        return aviso(K::Warning, kContaInexistente);
    // Column 3 is visivel_financeiro; 0 means the financial module can't see the account.
    if (r.value(0, 3).toDouble() == 0)
        return aviso(K::Warning, kContaInvisivel);
    // Column 2 holds possui_filhos despite its alias, so any nonzero value means the account has
    // children and is not of the last level. Because of the check order, a missing account is
    // reported before an invisible one, and an invisible one before a synthetic one.
    if (r.value(0, 2).toDouble() != 0)
        return aviso(K::Warning, kContaSintetica);
    return std::nullopt;
}

// The object must be active and linked to an employee whose username is the session user. When the
// account has more than one linked cost object, the object must also be one of them. For example,
// if objetosDaConta returns 1, the restriction is off and any active object of the user passes.
bool objetoPermitido(db::Database& db, const QVariant& objeto, const QVariant& conta, const QVariant& empresa)
{
    // The flag goes in as the text "true" or "false", and the statement casts it to boolean.
    const bool restrito = objetosDaConta(db, conta, empresa) > 1;
    return db.exec(QStringLiteral("SELECT /*PRG# 9092*/ 1 FROM norta_ger.objeto_custo o"
                                  " WHERE o.codigo_objeto_custo = CAST(:objeto AS bigint) AND o.ativo = 1"
                                  "   AND EXISTS (SELECT 1 FROM norta_ger.objeto_custo_funcionario f"
                                  "                 JOIN norta_rh.funcionario r ON r.id_funcionario = f.id_funcionario"
                                  "                WHERE f.codigo_objeto_custo = o.codigo_objeto_custo"
                                  "                  AND r.username = current_user)"
                                  "   AND (NOT CAST(:restrito AS boolean)"
                                  "        OR EXISTS (SELECT 1 FROM norta_fis.conta_contabil_objeto_custo co"
                                  "                    WHERE co.codigo_objeto_custo = o.codigo_objeto_custo"
                                  "                      AND co.codigo_conta_contabil = CAST(:conta AS bigint)))"),
                   {{"objeto", objeto}, {"restrito", restrito ? QStringLiteral("true") : QStringLiteral("false")},
                    {"conta", conta}})
               .rowCount() > 0;
}

// Checks one row in a fixed order: consumption, warehouse, required account, required cost object,
// then the account itself and the object's permission. The first failing check decides the
// message.
std::optional<Aviso> verificaInsumo(db::Database& db, const Ordem& ordem, const Insumo& i, bool contabilizar)
{
    const QString material = codigo(i.codigoMaterial);
    // A planned input with no real consumption passes only when it is discarded or when its
    // substitutes carry consumption in this order. For example, teórico 5, real 0 and a substitute
    // sum of 2 passes. Because of && short-circuiting, the substitute query runs only when the
    // first three terms hold.
    if (i.consumoTeorico > 0 && i.consumoReal <= 0 && !i.descartar &&
        somaSubstitutos(db, ordem.idTabelaPcp, i.codigoMaterial) <= 0)
        return aviso(K::Warning, "ATENÇÃO: O Consumo Real do Material " + material + " deve ser maior que zero!");
    // A warehouse that is null or not numeric converts to 0 and is refused as well.
    if (i.almoxarifado.toDouble() == 0)
        return aviso(K::Warning, "ATENÇÃO: É necessário informar o Almoxarifado do Material " + material);
    // These two refusals are Information boxes, not Warning. They apply only when the movement
    // type's contabilizar flag is set.
    if (contabilizar && db::isBlank(i.conta))
        return aviso(K::Information, "ATENÇÃO: O Tipo de Movimentação informado exige que o campo Conta Contábil seja "
                                     "informado para o Material " + material + ".");
    if (contabilizar && i.possuiCentroCusto && db::isBlank(i.objetoCusto))
        return aviso(K::Information,
                     "ATENÇÃO: A Conta Contábil informada necessita de Objeto de Custo para o Material " + material + ".");
    // A blank account reaches this point only when contabilizar is false, and nothing is left to
    // check.
    if (db::isBlank(i.conta))
        return std::nullopt;
    // An account that was typed is validated even when the movement type doesn't require one.
    if (const auto recusa = verificaConta(db, i.conta, ordem.codigoEmpresa))
        return recusa;
    // A blank cost object is not checked against the account.
    if (!db::isBlank(i.objetoCusto) && !objetoPermitido(db, i.objetoCusto, i.conta, ordem.codigoEmpresa))
        return aviso(K::Warning, kObjetoNaoPermitido);
    return std::nullopt;
}

// Formats the table and key column into the text. When marca is true it writes today's date cast
// to timestamp (midnight) and the session user; when false it writes NULL to both.
void carimbo(db::Database& db, const QString& tabela, const QString& chave, const QVariant& id, bool marca)
{
    db.exec(QStringLiteral("UPDATE norta_pcp.%1 SET data_finalizacao_consumo = %2, usuario_finalizacao_consumo = %3"
                           " WHERE %4 = CAST(:id AS bigint)")
                .arg(tabela, marca ? QStringLiteral("CAST(current_date AS timestamp)") : QStringLiteral("NULL"),
                     marca ? QStringLiteral("current_user") : QStringLiteral("NULL"), chave),
            {{"id", id}});
}

// Stamps (or clears) what the entry of `ordem` covers.
void carimba(db::Database& db, const Ordem& ordem, bool marca)
{
    // Reads idEncerramento 0 as "no closing", the value leOrdem stores for a blank one.
    const bool comEncerramento = ordem.idEncerramento.toDouble() != 0;
    // The order row is stamped when there is no closing or when the closing's type is F. A closing
    // of any other type stamps only its own row; for example, a closing of type E changes only
    // tabela_pcp_encerramento.
    if (!comEncerramento || ordem.tipoEncerramento == u"F")
        carimbo(db, QStringLiteral("tabela_pcp"), QStringLiteral("id_tabela_pcp"), ordem.idTabelaPcp, marca);
    if (comEncerramento)
        carimbo(db, QStringLiteral("tabela_pcp_encerramento"), QStringLiteral("id_tabela_pcp_encerramento"),
                ordem.idEncerramento, marca);
}

} // namespace

// Checks in order that both dates are valid, that the end is not before the start (equal dates
// pass), and that at least one situation is ticked.
std::optional<Aviso> validaFiltro(const QDate& inicio, const QDate& fim, bool pendente, bool finalizado)
{
    if (!inicio.isValid() || !fim.isValid())
        return Aviso{K::Warning, kPeriodo, true};
    if (fim < inicio)
        return Aviso{K::Warning, kDataFinal, true};
    if (!pendente && !finalizado)
        return aviso(K::Warning, kSituacao);
    return std::nullopt;
}

// Maps the two boxes to the code compared by :situacao in ordensSql: both ticked gives T, only
// pendente gives P, anything else gives F. "Neither ticked" also yields F, but validaFiltro
// refuses that case first.
QString situacao(bool pendente, bool finalizado)
{
    if (pendente && finalizado)
        return QStringLiteral("T");
    return pendente ? QStringLiteral("P") : QStringLiteral("F");
}

// A blank closing key is sent as 0. ordemSql adds the id to the LEFT JOIN condition, so an id
// matching no closing leaves the closing columns null while the order row still returns.
std::optional<Ordem> leOrdem(db::Database& db, const QVariant& idTabelaPcp, const QVariant& idEncerramento)
{
    const db::Result r = db.exec(ordemSql(), {{"id_tabela_pcp", idTabelaPcp},
                                              {"id_tabela_pcp_encerramento", db::isBlank(idEncerramento) ? QVariant(0)
                                                                                                  : idEncerramento}});
    // The caller gets nullopt when the order key matches no row.
    if (r.rowCount() == 0)
        return std::nullopt;
    // Looks columns up by name in row 0, so the order of ordemSql's select list doesn't matter. A
    // name that isn't found yields an invalid QVariant.
    const auto v = [&r](const char* campo) {
        for (int c = 0; c < r.columnCount(); ++c)
            if (r.columnName(c) == QLatin1String(campo))
                return r.value(0, c);
        return QVariant();
    };
    Ordem o;
    o.idTabelaPcp = v("id_tabela_pcp");
    // A null closing id, as for an order without closing, becomes 0, the value that carimba and
    // reabre test.
    o.idEncerramento = db::isBlank(v("id_tabela_pcp_encerramento")) ? QVariant(0) : v("id_tabela_pcp_encerramento");
    o.tipoEncerramento = v("tipo_encerramento").toString();
    o.codigoEmpresa = v("codigo_empresa");
    o.codigoEmpresaLinha = v("codigo_empresa_linha");
    o.tipoMovimentacao = v("codigo_tipo_movimentacao");
    // The stamp read here is the order's own, falling back to the closing's when the order has
    // none.
    o.finalizado = !db::isBlank(v("data_finalizacao_consumo"));
    // The coalesce in ordemSql turns a null producao_conjunta into 0, so only an explicit 1 marks
    // joint production.
    o.conjunta = v("producao_conjunta").toDouble() == 1;
    o.linhaProducao = v("linha_producao").toString();
    o.descricao = v("descricao").toString();
    o.processo = v("processo").toString();
    o.descricaoElaboracao = v("descricao_elaboracao").toString();
    o.dataProgramacao = v("data_programacao");
    o.dataEncerramento = v("data_encerramento");
    return o;
}

// A blank code is refused before any query runs. A typed code must exist in v_almoxarifado and
// belong to the line's company.
std::optional<Aviso> validaAlmoxarifado(db::Database& db, const QVariant& codigo, const QVariant& codigoEmpresaLinha)
{
    if (db::isBlank(codigo))
        return aviso(K::Warning, kInformeAlmoxarifado);
    const db::Result r = db.exec(QStringLiteral("SELECT /*PRG# 9092*/ codigo_empresa FROM norta_mat.v_almoxarifado"
                                                " WHERE codigo_almoxarifado = CAST(:codigo AS bigint)"),
                                 {{"codigo", codigo}});
    if (r.rowCount() == 0)
        return aviso(K::Warning, kAlmoxarifadoInexistente);
    // Companies are compared as doubles after conversion from QVariant.
    if (r.value(0, 0).toDouble() != codigoEmpresaLinha.toDouble())
        return aviso(K::Warning, kAlmoxarifadoOutraEmpresa);
    return std::nullopt;
}

// A blank code passes without a warning. limpa is true only for an unknown code, so the caller
// clears the field. An inactive object is refused but the code stays.
ValidacaoObjeto validaObjetoCusto(db::Database& db, const QVariant& codigo)
{
    if (db::isBlank(codigo))
        return {};
    const db::Result r = db.exec(QStringLiteral("SELECT /*PRG# 9092*/ ativo, descricao FROM norta_ger.objeto_custo"
                                                " WHERE codigo_objeto_custo = CAST(:codigo AS bigint)"),
                                 {{"codigo", codigo}});
    if (r.rowCount() == 0)
        return {aviso(K::Warning, kObjetoInexistente), true};
    if (r.value(0, 0).toDouble() == 0)
        return {aviso(K::Warning, kObjetoInativo), false};
    return {};
}

// Counts the cost objects linked to the account only when some empenho row carries the account's
// number (c.conta); otherwise the count is 0. The account must belong to the company or to its
// head office.
int objetosDaConta(db::Database& db, const QVariant& conta, const QVariant& codigoEmpresa)
{
    // Q_ContaContabil.
    return db.exec(QStringLiteral(
                       "SELECT /*PRG# 9092*/ CASE WHEN EXISTS (SELECT 1 FROM norta_ger.empenho e WHERE e.conta = c.conta)"
                       "       THEN (SELECT count(*) FROM norta_fis.conta_contabil_objeto_custo co"
                       "              WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) ELSE 0 END"
                       "  FROM norta_fis.conta_contabil c"
                       " WHERE c.codigo_conta_contabil = CAST(:conta AS bigint)"
                       "   AND (c.codigo_empresa = CAST(:empresa AS bigint)"
                       "        OR c.codigo_empresa IN (SELECT f.codigo_empresa_matriz FROM norta_fis.filial f"
                       "                                 WHERE f.codigo_empresa = CAST(:empresa AS bigint)))"),
                   {{"conta", conta}, {"empresa", codigoEmpresa}})
        .value(0, 0)
        .toInt();
}

// Checks the order before its rows, so an order that isn't closed, or a line without a movement
// type, is refused before any row is examined.
std::optional<Aviso> verificaFinalizacao(db::Database& db, const Ordem& ordem, const std::vector<Insumo>& insumos)
{
    // The order counts as closed when its own closing date is set or any of its closings has a
    // date.
    const bool encerrada =
        db.exec(QStringLiteral("SELECT /*PRG# 9092*/ 1 FROM norta_pcp.tabela_pcp t"
                               " WHERE t.id_tabela_pcp = CAST(:id AS bigint)"
                               "   AND (t.data_encerramento IS NOT NULL"
                               "        OR EXISTS (SELECT 1 FROM norta_pcp.tabela_pcp_encerramento e"
                               "                    WHERE e.id_tabela_pcp = t.id_tabela_pcp"
                               "                      AND e.data_encerramento IS NOT NULL))"),
                {{"id", ordem.idTabelaPcp}})
            .rowCount() > 0;
    if (!encerrada)
        return aviso(K::Warning, kNaoEncerrada);
    if (db::isBlank(ordem.tipoMovimentacao))
        return aviso(K::Warning, kSemMovimentacao);
    // contabilizar is true only when the movement type's flag equals 1, and it decides whether the
    // rows need an account and a cost object.
    const bool contabilizar =
        db.exec(QStringLiteral("SELECT contabilizar FROM norta_mat.tipo_movimentacao"
                               " WHERE codigo_tipo_movimentacao = CAST(:tipo AS bigint)"),
                {{"tipo", ordem.tipoMovimentacao}})
            .value(0, 0)
            .toDouble() == 1;
    // Rows are checked in vector order, and the first refused row stops the loop.
    for (const Insumo& i : insumos)
        if (const auto recusa = verificaInsumo(db, ordem, i, contabilizar))
            return recusa;
    return std::nullopt;
}

// Both stamps written by carimba commit together in one transaction.
void finaliza(db::Database& db, const Ordem& ordem)
{
    db::TransactionScope scope(db);
    carimba(db, ordem, true);
    scope.commit();
}

// Reads the closing date under FOR UPDATE within the same transaction that clears the stamp, so a
// closing committed by someone else in the meantime is seen before the clear.
std::optional<Aviso> reabre(db::Database& db, const Ordem& ordem)
{
    db::TransactionScope scope(db);
    const bool comEncerramento = ordem.idEncerramento.toDouble() != 0;
    // Locked, so that a closing committed meanwhile is seen.
    const QVariant fechamento =
        comEncerramento
            ? db.exec(QStringLiteral("SELECT data_fechamento FROM norta_pcp.tabela_pcp_encerramento"
                                     " WHERE id_tabela_pcp_encerramento = CAST(:id AS bigint) FOR UPDATE"),
                      {{"id", ordem.idEncerramento}})
                  .value(0, 0)
            : db.exec(QStringLiteral("SELECT data_fechamento FROM norta_pcp.tabela_pcp"
                                     " WHERE id_tabela_pcp = CAST(:id AS bigint) FOR UPDATE"),
                      {{"id", ordem.idTabelaPcp}})
                  .value(0, 0);
    // A closing date on the closing, when there is one, or else on the order, refuses the
    // reopening and returns before commit.
    if (!db::isBlank(fechamento))
        return aviso(K::Warning, kJaFechada);
    carimba(db, ordem, false);
    scope.commit();
    return std::nullopt;
}

// Only rows flagged insumo_rastreado = 1 change. With no traced entries the sum is 0, the same
// value the computed column in insumosSql shows.
void gravaConsumoRastreado(db::Database& db, const QVariant& idInsumo)
{
    db.exec(QStringLiteral("UPDATE norta_pcp.item_tabela_pcp_insumo i"
                           "   SET consumo_real = (SELECT coalesce(sum(r.quantidade), 0)"
                           "                         FROM norta_pcp.entrada_insumos_rastreados r"
                           "                        WHERE r.id_item_tabela_pcp_insumos = i.id_item_tabela_pcp_insumo)"
                           " WHERE i.id_item_tabela_pcp_insumo = CAST(:id AS bigint) AND i.insumo_rastreado = 1"),
            {{"id", idInsumo}});
}

} // namespace pcp::consumption
