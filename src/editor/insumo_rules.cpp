/*
 * Applies the rules for an order's other inputs apart from the widgets. recalculaInsumos picks
 * which database routine rebuilds the technical-sheet inputs. preencheNovoInsumo fills defaults on
 * a row the grid has just inserted, and validaInsumo checks that row before it posts, writing the
 * ledger account it looks up. The remaining functions decide about one field, cell or row: whether
 * a sheet field may change, whether a cell edits, its colour and whether a row may be deleted.
 * Refusals come back as Recusa values built by one helper, and none of these functions shows a
 * message itself.
 */
#include "insumo_rules.h"

#include "data/order_codes.h"
#include "data/order_routines.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "session/norta_services.h"

#include <QColor>

namespace pcp::editor {

// Kept outside the anonymous namespace because the header declares it extern. recusaExclusaoInsumo
// returns it for the summed closing rows, which the inputs statement keys 0.
const QString kInsumoSomado = QStringLiteral(
    "Operação não permitida! Esta linha soma os insumos dos encerramentos e não pode ser alterada nem excluída.");

namespace {

const QString kInformeProduto = QStringLiteral("ATENÇÃO! É necessário informar um produto.");
const QString kInformeMaterial = QStringLiteral("ATENÇÃO! É necessário informar um material.");
const QString kProdutoForaDaOrdem =
    QStringLiteral("ATENÇÃO! Este produto não está relacionado na lista de \"Produtos a Produzir\".");
const QString kMaterialRepetido = QStringLiteral("ATENÇÃO! Material já relacionado como insumo para o produto ");
const QString kSemConta =
    QStringLiteral("Conta Contábil não Cadastrada! Verifique o Cadastro de Linha de Produção.");
const QString kJaPesado = QStringLiteral(
    "\"Operação não permitida! Já existe pesagem registrada para este produto nesta Ordem de Produção!");
const QString kInformeEncerramento = QStringLiteral("Operação não permitida! Informe o Encerramento!");
const QString kSemPermissao = QStringLiteral(
    "Operação não permitida! Este item não possui permissão para sofrer alteração na produção no seu cadastro da "
    "ficha técnica.");
const QString kExcluiFicha = QStringLiteral("Não é permitido excluir um insumo inserido pela Ficha Técnica!");

// Only kind, text and the cancel flag are set; every other member of Recusa keeps its default.
Recusa recusa(ui::MessageKind tipo, const QString& texto, bool cancela = false)
{
    Recusa r;
    r.tipo = tipo;
    r.texto = texto;
    r.cancelaEdicao = cancela;
    return r;
}

// Whole-number codes are shown without decimals.
QString codigo(const QVariant& v) { return db::isBlank(v) ? QString() : QString::number(qint64(v.toDouble())); }

// True when a non-cancelled entry lot of the order holds a product whose material is the given
// one. LIMIT 1 is enough because only the existence of a row is read.
bool producaoPesada(db::Database& db, const QVariant& idTabelaPcp, const QVariant& codigoMaterial)
{
    return db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.lote_entrada le"
                                  "  JOIN norta_ven.produto p ON p.sequencial_produto = le.sequencial_produto"
                                  " WHERE le.id_tabela_pcp = :id_tabela_pcp AND le.cancelado = 0"
                                  "   AND p.codigo_material = :codigo_material LIMIT 1"),
                   {{"id_tabela_pcp", idTabelaPcp}, {"codigo_material", codigoMaterial}})
               .rowCount() > 0;
}

} // namespace

// The order of the tests decides the result. Reclassification wins over everything. A line without
// partial closing recomputes the whole order. A partial line with a blank closing recomputes
// nothing. For example, a production order on a partial line whose latest closing is 12 calls
// calcFichaTecnicaConsumParc with 12 and returns Parcial.
Recalculo recalculaInsumos(db::Database& db, const QVariant& idTabelaPcp, int encerrando, const QString& operacao,
                           bool fechaParcial, const QVariant& idEncerramento)
{
    if (operacao == data::operacao::Reclassificacao)
        return Recalculo::Nenhum;
    if (!fechaParcial) {
        data::calcFichaTecnicaConsumido(db, idTabelaPcp, encerrando);
        return Recalculo::Ordem;
    }
    if (db::isBlank(idEncerramento))
        return Recalculo::Nenhum;
    data::calcFichaTecnicaConsumParc(db, idTabelaPcp, encerrando, idEncerramento);
    return Recalculo::Parcial;
}

// The codes are joined with ", " and wrapped in carriage returns, so {"101", "205"} puts "101,
// 205" on its own line between the two sentences.
QString mensagemInsumosSemFicha(const QStringList& codigos)
{
    return "Não foi Possível gerar os Insumos pois o(s) Produto(s) \r" + codigos.join(QStringLiteral(", ")) +
           "\r não possuem Ficha Técnica.";
}

// The CAST lets a key held as text or double compare with the bigint column. LIMIT 1 because only
// existence matters.
bool verificaProdutoExisteFicha(db::Database& db, const QVariant& sequencialProduto, const QVariant& idTabelaPcp)
{
    return db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.item_tabela_pcp"
                                  " WHERE id_tabela_pcp = :id_tabela_pcp"
                                  "   AND sequencial_produto = CAST(:sequencial_produto AS bigint) LIMIT 1"),
                   {{"id_tabela_pcp", idTabelaPcp}, {"sequencial_produto", sequencialProduto}})
               .rowCount() > 0;
}

// Both sides go through coalesce(..., 0), and a blank product is sent as 0. As a result, a
// joint-production input without product matches another input without product for the same
// material.
bool verificaMaterialExisteFicha(db::Database& db, const QVariant& sequencialProduto, const QVariant& idTabelaPcp,
                                 const QVariant& codigoMaterial)
{
    return db.exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.item_tabela_pcp_insumo"
                                  " WHERE id_tabela_pcp = :id_tabela_pcp"
                                  "   AND coalesce(sequencial_produto, 0) = coalesce(CAST(:sequencial_produto AS bigint), 0)"
                                  "   AND codigo_material = CAST(:codigo_material AS bigint) LIMIT 1"),
                   {{"id_tabela_pcp", idTabelaPcp},
                    {"sequencial_produto", db::isBlank(sequencialProduto) ? QVariant(0) : sequencialProduto},
                    {"codigo_material", codigoMaterial}})
               .rowCount() > 0;
}

// coalesce prefers the line's own consumption account. pkg_tabela_pcp.conta_contabil_insumo is
// asked only when that column is null, with the line's cost object and company.
QVariant contaContabilInsumo(db::Database& db, const QVariant& idLinhaProducao, const QVariant& codigoMaterial)
{
    const QVariant conta =
        db.exec(QStringLiteral("SELECT /*PRG# 7174*/ coalesce(l.codigo_conta_contabil_consumo,"
                               "         pkg_tabela_pcp.conta_contabil_insumo(CAST(:codigo_material AS bigint),"
                               "                                              l.codigo_objeto_custo, l.codigo_empresa))"
                               "  FROM norta_pcp.linha_producao l WHERE l.id_linha_producao = :id_linha_producao"),
                {{"id_linha_producao", idLinhaProducao}, {"codigo_material", codigoMaterial}})
            .value(0, 0);
    // A blank or zero account becomes an invalid QVariant, which validaInsumo reads as "no
    // account".
    return db::isBlank(conta) || conta.toDouble() == 0 ? QVariant() : conta;
}

// The key comes from session::ProximoSequencial with the input sequence's name. The row is set as
// added by hand (ORIGEM "M"), changeable and of species "I", with all consumptions, the discard
// flag and the requisition at 0.
std::optional<Recusa> preencheNovoInsumo(db::Database& db, db::Query& insumo, const PadroesInsumo& p)
{
    insumo.setValue(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO"),
                    session::ProximoSequencial(QStringLiteral("NORTA_PCP.SQ_ITEM_TABELA_PCP_INSUMO"), db));
    for (const char* zero : {"DESCARTAR", "CONSUMO_PREVISTO", "CONSUMO_TEORICO", "CONSUMO_REAL", "REQUISICAO"})
        insumo.setValue(QLatin1String(zero), 0);
    insumo.setValue(QStringLiteral("ORIGEM"), QStringLiteral("M"));
    insumo.setValue(QStringLiteral("PERMITE_ALTERACAO"), 1);
    insumo.setValue(QStringLiteral("ID_TABELA_PCP"), p.idTabelaPcp);
    insumo.setValue(QStringLiteral("ESPECIE"), QStringLiteral("I"));
    insumo.setValue(QStringLiteral("CODIGO_OBJETO_CUSTO"), p.codigoObjetoCusto);
    insumo.setValue(QStringLiteral("CODIGO_ALMOXARIFADO"), p.codigoAlmoxarifadoInsumo);
    // With no partial closing known, the closing column is cleared and the row is accepted.
    if (!p.encerramentoParcial) {
        insumo.setValue(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"), QVariant());
        return std::nullopt;
    }
    // A closing that is present but numbers 0 is refused and cancels the edit. The fields set
    // above stay on the row.
    if (p.encerramentoParcial->toDouble() == 0)
        return recusa(ui::MessageKind::Warning, kInformeEncerramento, true);
    insumo.setValue(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"), *p.encerramentoParcial);
    return std::nullopt;
}

// The checks run in a fixed order, and the first one that fails is returned, so later checks and
// writes do not happen.
std::optional<Recusa> validaInsumo(db::Database& db, db::Query& insumo, const ContextoInsumo& c)
{
    const QVariant produto = insumo.value(QStringLiteral("CODIGO_PRODUTO"));
    const QVariant sequencial = insumo.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    const QVariant material = insumo.value(QStringLiteral("CODIGO_MATERIAL"));
    // Joint-production orders take inputs without product; every other order needs one.
    if (db::isBlank(produto) && !c.producaoConjunta)
        return recusa(ui::MessageKind::Information, kInformeProduto);
    // A blank material reads as 0 here and is refused like a negative one.
    if (material.toDouble() <= 0)
        return recusa(ui::MessageKind::Information, kInformeMaterial);
    if (!c.producaoConjunta && !verificaProdutoExisteFicha(db, sequencial, c.idTabelaPcp))
        return recusa(ui::MessageKind::Information, kProdutoForaDaOrdem);
    // The duplicate check only runs on insert, so an edited row does not find itself in the table.
    if (insumo.state() == db::DatasetState::Insert && verificaMaterialExisteFicha(db, sequencial, c.idTabelaPcp, material))
        return recusa(ui::MessageKind::Information,
                      kMaterialRepetido + codigo(produto) + "-" + insumo.asString(QStringLiteral("PRODUTO")));
    // The account is written into the row before the remaining checks, so it stays set even when
    // one of them refuses.
    const QVariant conta = contaContabilInsumo(db, c.idLinhaProducao, material);
    if (!conta.isValid())
        return recusa(ui::MessageKind::Warning, kSemConta, true);
    insumo.setValue(QStringLiteral("CODIGO_CONTA_CONTABIL"), conta);
    // Only rows added by hand that are not discarded are refused once the order has weighed a
    // product of that material.
    if (insumo.asString(QStringLiteral("ORIGEM")) == u"M" && insumo.value(QStringLiteral("DESCARTAR")).toDouble() == 0 &&
        producaoPesada(db, c.idTabelaPcp, material))
        return recusa(ui::MessageKind::Warning, kJaPesado, true);
    // A cost object of 0 is made null. One that is already null is left alone, so the row does not
    // change needlessly.
    if (insumo.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble() == 0 &&
        !insumo.isNull(QStringLiteral("CODIGO_OBJETO_CUSTO")))
        insumo.setValue(QStringLiteral("CODIGO_OBJETO_CUSTO"), QVariant());
    // An empty stock location is refused, and the message names the line's code and description so
    // the line's registration can be corrected.
    if (insumo.value(QStringLiteral("CODIGO_ALMOXARIFADO")).toDouble() == 0)
        return recusa(ui::MessageKind::Warning, "Almoxarifado de Insumos não preenchido na Linha Produção: " +
                                                    codigo(c.idLinhaProducao) + " - " + c.descricaoLinha +
                                                    ". Por favor Verifique!",
                      true);
    return std::nullopt;
}

// Only DESCARTAR and ESPECIE are governed, compared case-insensitively. For example, ("especie",
// 0) is refused and cancels the edit, while ("especie", 1) or ("CONSUMO_REAL", 0) pass.
std::optional<Recusa> recusaAlteracaoInsumo(const QString& field, double permiteAlteracao)
{
    const bool governado =
        field.compare(u"DESCARTAR", Qt::CaseInsensitive) == 0 || field.compare(u"ESPECIE", Qt::CaseInsensitive) == 0;
    if (!governado || permiteAlteracao != 0)
        return std::nullopt;
    return recusa(ui::MessageKind::Warning, kSemPermissao, true);
}

// Rows keyed 0 are the summed closing rows, and none of their cells edit. On other rows only
// REQUISICAO on species "E" is locked.
bool celulaInsumoEditavel(const QString& field, double idInsumo, const QString& especie)
{
    if (idInsumo == 0)
        return false;
    return field.compare(u"REQUISICAO", Qt::CaseInsensitive) != 0 || especie != u"E";
}

// The first match wins, so a discarded row added by hand is grey, not blue. The background is left
// as a default QColor.
ui::CellStyle corInsumo(double descartar, const QString& origem, double permiteAlteracao)
{
    if (descartar == 1)
        return {QColor(), QColor(Qt::gray)};
    if (origem == u"M")
        return {QColor(), QColor(Qt::blue)};
    if (permiteAlteracao == 1)
        return {QColor(), QColor(Qt::darkGreen)};
    return {QColor(), QColor(Qt::black)};
}

// The origin is tested first. A summed row (key 0) whose origin is not "M" therefore gets
// kExcluiFicha, not kInsumoSomado.
std::optional<Recusa> recusaExclusaoInsumo(double idInsumo, const QString& origem)
{
    if (origem != u"M")
        return recusa(ui::MessageKind::Warning, kExcluiFicha);
    if (idInsumo == 0)
        return recusa(ui::MessageKind::Warning, kInsumoSomado);
    return std::nullopt;
}

// Deletes by key without any test of its own; the refusals of recusaExclusaoInsumo are what stand
// before it.
void excluiInsumo(db::Database& db, const QVariant& idInsumo)
{
    db.exec(QStringLiteral("delete from norta_pcp.item_tabela_pcp_insumo"
                           " where id_item_tabela_pcp_insumo = :id_item_tabela_pcp_insumo"),
            {{"id_item_tabela_pcp_insumo", idInsumo}});
}

} // namespace pcp::editor
