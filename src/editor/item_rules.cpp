/*
 * Applies the rules for an order's items (its products to produce) apart from the widgets: the
 * next production priority, the sales-order allocation and contract balance, and the defaults a
 * new item copies from the order's latest item. It also covers the raw-material and slaughter-lot
 * prerequisites, the deletion of selected items through the IN-clause key 99, and the checks
 * before an item posts. validaItem builds a Validacao that loads the sales order and the product
 * once, runs its steps in a fixed order and returns the first refusal. Some steps also write to
 * the row: the allocation, the deboning quantity, the traceability code and cleared process
 * fields.
 */
#include "item_rules.h"

#include "data/order_codes.h"
#include "data/order_routines.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "session/norta_services.h"

#include <QLocale>
#include <cmath>

namespace pcp::editor {

namespace {

using ui::MessageKind;

// Caption of the boxes built by caixa; kAdvertencia is the caption used by advertencia.
const QString kAtencao = QStringLiteral("Atenção");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
// Written into QUANTIDADE_PRODUZIR and, when pieces are informed, into QTD_MAXIMA_PECAS of new
// items.
constexpr double kIlimitado = 999999999;

// Two values are equal only when both or neither are blank and their text matches. alterado and
// the process-group comparison rely on this.
bool mesmo(const QVariant& a, const QVariant& b) { return db::isBlank(a) == db::isBlank(b) && a.toString() == b.toString(); }
QString aspas(const QString& s) { return u'"' + s + u'"'; }
// A blank or zero id becomes an invalid QVariant, so a sales order of 0 counts as none.
QVariant nulo(const QVariant& v) { return db::isBlank(v) || v.toDouble() == 0 ? QVariant() : v; }

// A number as the plant's screens write it: decimal comma, no grouping.
QString numero(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }
// Uses Brazilian grouping and two decimals, so 1234.5 becomes "1.234,50".
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Returns an invalid QVariant when there are no rows, so callers can compare the result without
// checking the count first.
QVariant primeiro(const db::Result& r, int coluna = 0) { return r.rowCount() > 0 ? r.value(0, coluna) : QVariant(); }

// The helpers differ only in kind and caption. Each passes false in the last place, which only the
// expedited sales-order refusal sets to true.
Recusa caixa(const QString& texto, const QString& foco = {})
{
    return {MessageKind::Warning, texto, kAtencao, foco, false};
}
Recusa advertencia(const QString& texto) { return {MessageKind::Warning, texto, kAdvertencia, {}, false}; }
Recusa aviso(const QString& texto, const QString& foco = {}) { return {MessageKind::Warning, texto, {}, foco, false}; }
Recusa erro(const QString& texto, const QString& foco = {}) { return {MessageKind::Error, texto, {}, foco, false}; }
Recusa informacao(const QString& texto, const QString& foco = {})
{
    return {MessageKind::Information, texto, {}, foco, false};
}

// The layout id is written through numero, so 12 shows as "12" with no decimals.
QString mensagemLayoutInativo(const QVariant& id)
{
    return "O Layout (" + numero(id.toDouble()) + ") encontra-se inativo! Por favor, verifique! ";
}

} // namespace

// ---- priorities and allocation ---------------------------------------------------------

int geraPrioridadeProducao(db::Database& db, const QVariant& idTabelaPcp, const QVariant& idItemTabelaPcp,
                           const QVariant& sequencialProduto)
{
    // Takes the highest priority among the order's other items of the same product and adds 1. A
    // blank item id is coalesced to 0, so a new item excludes nothing. For example, existing
    // priorities 1 and 3 give 4, and no priorities give 1.
    const db::Result r = db.exec(
        QStringLiteral("SELECT /*PRG# 7174*/ (coalesce(MAX(i.prioridade_producao), 0) + 1) proximo"
                       "  FROM norta_pcp.item_tabela_pcp i"
                       " WHERE i.id_tabela_pcp = :id_tabela_pcp"
                       "   AND i.id_item_tabela_pcp <> coalesce(CAST(:id_item_tabela_pcp AS bigint), 0)"
                       "   AND i.sequencial_produto = :sequencial_produto"
                       "   AND i.prioridade_producao IS NOT NULL"),
        {{"id_tabela_pcp", idTabelaPcp}, {"id_item_tabela_pcp", idItemTabelaPcp},
         {"sequencial_produto", sequencialProduto}});
    const QVariant proximo = primeiro(r);
    // The aggregate always returns one row; the blank test covers a null that could still come
    // back.
    return db::isBlank(proximo) ? 1 : proximo.toInt();
}

OrdemVendaItem ordemVendaDoItem(db::Database& db, const QVariant& idOrdemVendaCabecalho,
                                const QVariant& idOrdemVendaItem)
{
    // The header's sales order wins over the item's. nulo makes a 0 on either side count as none.
    OrdemVendaItem ov;
    ov.idOrdemVenda = nulo(idOrdemVendaCabecalho).isValid() ? idOrdemVendaCabecalho : nulo(idOrdemVendaItem);
    // Without a sales order, the result keeps distribui false and an empty company, and
    // calculaAlocacao then returns a default Alocacao.
    if (!ov.idOrdemVenda.isValid())
        return ov;
    const db::Result r = db.exec(
        QStringLiteral("SELECT /*PRG# 7174*/ o.codigo_empresa, coalesce(pe.distribui_producao_encomendada, 0)"
                       "  FROM norta_ven.ordem_venda o"
                       "  LEFT JOIN norta_ven.parametro_exportacao pe ON pe.codigo_empresa = o.codigo_empresa"
                       " WHERE o.id_ordem_venda = :id_ordem_venda"),
        {{"id_ordem_venda", ov.idOrdemVenda}});
    // distribui is true only when the export parameter of the order's company has
    // distribui_producao_encomendada 1; a missing parameter gives 0 through coalesce.
    if (r.rowCount() > 0) {
        ov.codigoEmpresa = r.value(0, 0);
        ov.distribui = r.value(0, 1).toDouble() == 1;
    }
    return ov;
}

Alocacao calculaAlocacao(db::Database& db, const OrdemVendaItem& ov, const QVariant& codigoEmpresaLinha,
                         const QVariant& sequencialProduto, double quantidadeProduzir, bool substitui,
                         double quantidadeAnterior)
{
    if (!ov.idOrdemVenda.isValid())
        return {};
    // The first column is what pkg_ordem_venda.total_alocado reports, given the line's company
    // only when distributing and 0 otherwise. The second is the quantity to allocate: the quantity
    // distributed to the line's company when distributing, else the sum of the sales order's items
    // of the product.
    const db::Result r = db.exec(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ coalesce(pkg_ordem_venda.total_alocado(CAST(:id_ordem_venda AS bigint), CAST(:sequencial_produto AS bigint),"
            "                                CAST(:empresa_alocado AS bigint)), 0),"
            "       CASE WHEN CAST(:distribui AS integer) = 1 THEN"
            "         (SELECT coalesce(sum(d.quantidade), 0) FROM norta_ven.item_distribuicao_producao d"
            "           WHERE d.id_ordem_venda = :id_ordem_venda AND d.codigo_empresa = :codigo_empresa_linha"
            "             AND d.sequencial_produto = :sequencial_produto)"
            "       ELSE (SELECT coalesce(sum(i.quantidade), 0) FROM norta_ven.ordem_venda_item i"
            "              WHERE i.id_ordem_venda = :id_ordem_venda AND i.sequencial_produto = :sequencial_produto)"
            "       END"),
        {{"id_ordem_venda", ov.idOrdemVenda},
         {"sequencial_produto", sequencialProduto},
         {"empresa_alocado", ov.distribui ? codigoEmpresaLinha : QVariant(0)},
         {"distribui", ov.distribui ? 1 : 0},
         {"codigo_empresa_linha", codigoEmpresaLinha}});
    const double banco = r.value(0, 0).toDouble();
    const double alocar = r.value(0, 1).toDouble();
    Alocacao a;
    // substitui takes the item's previous quantity out so it is not counted twice. Example: stored
    // 500, previous 100, new 150 gives total 550; with 600 to allocate the balance is 50. Without
    // substitui the total is 650 and the balance is -50.
    a.totalAlocado = substitui ? banco - quantidadeAnterior + quantidadeProduzir : banco + quantidadeProduzir;
    a.saldoContrato = alocar - a.totalAlocado;
    return a;
}

void AtualizaValoresItem(db::Database& db, db::Query& item, const QVariant& idOrdemVendaCabecalho,
                         const QVariant& codigoEmpresaLinha, bool inserindo, double quantidadeAnterior)
{
    const OrdemVendaItem ov = ordemVendaDoItem(db, idOrdemVendaCabecalho, item.value("ID_ORDEM_VENDA"));
    // A new item, or one moved to this sales order or product, counts in full.
    const bool substitui = !inserindo && mesmo(item.value("ID_ORDEM_VENDA"), item.oldValue("ID_ORDEM_VENDA")) &&
                           mesmo(item.value("SEQUENCIAL_PRODUTO"), item.oldValue("SEQUENCIAL_PRODUTO"));
    const Alocacao a = calculaAlocacao(db, ov, codigoEmpresaLinha, item.value("SEQUENCIAL_PRODUTO"),
                                       item.asFloat("QUANTIDADE_PRODUZIR"), substitui, quantidadeAnterior);
    item.setValue("TOTAL_ALOCADO", a.totalAlocado);
    item.setValue("SALDO_CONTRATO", a.saldoContrato);
}

// Both percentages are taken on 100. For example, 1000 kg, yield 80 and deboning 25 give 1000 × 80
// / 100 × 25 / 100 = 200.
double quantidadeDesossa(double pesoTotal, double rendimentoProduto, double percentualDesossa)
{
    return pesoTotal * rendimentoProduto / 100 * percentualDesossa / 100;
}

// ---- new items ---------------------------------------------------------------------------

void preencheNovoItem(db::Database& db, db::Query& item, const PadroesItem& p)
{
    // Skips fields the dataset lacks, so the same defaults fit datasets with fewer columns.
    const auto poe = [&item](const char* campo, const QVariant& v) {
        if (item.hasField(QLatin1String(campo)))
            item.setValue(QLatin1String(campo), v);
    };
    // The key is set first because the priority query below excludes the new item by this key.
    poe("ID_ITEM_TABELA_PCP", session::ProximoSequencial(QStringLiteral("NORTA_PCP.SQ_ITEM_TABELA_PCP"), db));
    poe("ID_TABELA_PCP", p.idTabelaPcp);
    poe("CODIGO_EMPRESA", p.codigoEmpresa);
    poe("SITUACAO", data::situacao::Ativa);
    for (const char* zero : {"LIMITE_MINIMO_PESO", "LIMITE_MAXIMO_PESO", "PERCENTUAL_VARIACAO_EMBALAGEM",
                             "PALLET_DISTINTO", "TOLERANCIA", "PERCENTUAL_DESOSSA", "IMPRIMIR_DATA_ABATE_REPROCESSO",
                             "GERA_CONSUMO_AUTO_OP_DESTINO", "IMPRIME_ETIQUETA_PALLET", "ENDERECAR_AUTOMATICAMENTE"})
        poe(zero, 0);
    poe("QUANTIDADE_PRODUZIR", kIlimitado);
    poe("TIPO_UNIDADE_MEDIDA", QStringLiteral("P"));
    poe("UNIDADE_PRODUZIDA_PALLET", QStringLiteral("C"));
    poe("FORMATO_DATA_ETIQUETA", QStringLiteral("DD/MM/YYYY"));
    for (const char* um : {"IMPRIME_VALIDADE", "IMPRIME_DATA_PRODUCAO", "IMPRIME_RASTREABILIDADE"})
        poe(um, 1);
    // When pieces are informed, the range opens from 0 to kIlimitado; otherwise both limits are 1.
    poe("QTD_MINIMA_PECAS", p.informarQtdePecas ? 0 : 1);
    poe("QTD_MAXIMA_PECAS", p.informarQtdePecas ? kIlimitado : 1);

    // Q_Verifica_Item: the order's most recent item.
    const db::Result r = db.exec(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ pl.numero_lote, i.id_parametro_lote, i.id_idioma, i.id_layout_exp,"
            "       p.codigo_produto, i.sequencial_produto, i.id_processo,"
            "       CASE WHEN i.id_processo IS NOT NULL THEN coalesce(lpp.sequencia, 0) || ' - ' || pr.descricao END,"
            "       pl.descricao, idi.descricao, p.descricao, lay.descricao, p.fator_rastreabilidade_desossa,"
            "       i.id_layout_etq_interna, i.id_layout_exp_secundario, i.id_layout_etiqueta_pallet"
            "  FROM norta_pcp.item_tabela_pcp i"
            "  JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp"
            "  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
            "  LEFT JOIN norta_pcp.parametro_lote pl ON pl.id_parametro_lote = i.id_parametro_lote"
            "  LEFT JOIN norta_pcp.idioma idi ON idi.id_idioma = i.id_idioma"
            "  LEFT JOIN norta_ven.layout_exp lay ON lay.id_layout_exp = i.id_layout_exp"
            "  LEFT JOIN norta_pcp.processo pr ON pr.id_processo = i.id_processo"
            "  LEFT JOIN norta_pcp.linha_producao_processo lpp"
            "         ON lpp.id_linha_producao = t.id_linha_producao AND lpp.id_processo = i.id_processo"
            " WHERE i.id_tabela_pcp = :id_tabela_pcp"
            " ORDER BY i.id_item_tabela_pcp DESC LIMIT 1"),
        {{"id_tabela_pcp", p.idTabelaPcp}});
    // Copying happens only when the order already has an item, and it takes the one with the
    // highest id.
    const bool copiou = r.rowCount() > 0;
    if (copiou) {
        // The names follow the order of the select's first 13 columns, so index i reads column i.
        // The two must be reordered together.
        const char* const campos[] = {"NUMERO_LOTE", "ID_PARAMETRO_LOTE", "ID_IDIOMA", "ID_LAYOUT_EXP",
                                      "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "ID_PROCESSO", "DESCRICAO_PROCESSO",
                                      "DESCRICAO_LOTE", "DESCRICAO_IDIOMA", "NOME_PRODUTO", "DESCRICAO_LAYOUT",
                                      "FATOR_RASTREABILIDADE_DESOSSA"};
        for (int i = 0; i < int(std::size(campos)); ++i)
            poe(campos[i], r.value(0, i));
        // Columns 13 to 15 are copied only when non-zero, so a 0 there leaves the dataset's own
        // value in place.
        const char* const seNaoZero[] = {"ID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_EXP_SECUNDARIO",
                                         "ID_LAYOUT_ETIQUETA_PALLET"};
        for (int i = 0; i < 3; ++i)
            if (r.value(0, 13 + i).toDouble() != 0)
                poe(seNaoZero[i], r.value(0, 13 + i));
    }
    // With habilitadoUE, the raw material's SIF is preferred and the line company's SIF is the
    // fallback. Otherwise the company's SIF is written only when it is not blank.
    if (p.habilitadoUE)
        poe("SIF", db::isBlank(p.sifMateriaPrima) ? p.sifEmpresaLinha : p.sifMateriaPrima);
    else if (!db::isBlank(p.sifEmpresaLinha))
        poe("SIF", p.sifEmpresaLinha);
    // Computed only when an item was copied, for the product in column 5 (its sequencial_produto),
    // excluding the key given to this item above.
    if (copiou)
        poe("PRIORIDADE_PRODUCAO",
            geraPrioridadeProducao(db, p.idTabelaPcp, item.value("ID_ITEM_TABELA_PCP"), r.value(0, 5)));
    if (p.dataProducaoIgualProgramacao)
        poe("DATA_PRODUCAO", p.dataProgramacao);
    // Fills TURNO1 to TURNO4; only a shift value of exactly 1 becomes 1, and anything else becomes
    // 0.
    for (int t = 0; t < 4; ++t)
        poe(QStringLiteral("TURNO%1").arg(t + 1).toLatin1().constData(), p.turnos[t] == 1 ? 1 : 0);
}

// Refuses only when all of these hold: habilitadoUE, a line without production steps, the
// production operation, no raw material yet, and a process type of Tendal or Desossa.
std::optional<Recusa> exigeMateriaPrimaPrimeiro(bool habilitadoUE, bool possuiEtapas, const QString& operacao,
                                                bool temMateriaPrima, const QString& tipoProcesso)
{
    if (!habilitadoUE || possuiEtapas || operacao != data::operacao::Producao || temMateriaPrima)
        return std::nullopt;
    if (tipoProcesso != data::tipo_processo::Tendal && tipoProcesso != data::tipo_processo::Desossa)
        return std::nullopt;
    return Recusa{MessageKind::Warning,
                  QStringLiteral("Para esta linha  de Produção é Necessário Primeiro informar a Matéria-Prima"),
                  QStringLiteral(" "), {}, false};
}

// There are three outcomes. If no production order of the order has a lot (zero orders included),
// the result is nenhum set to true. Otherwise, the first order in id order that lacks a lot is
// returned with its code and description. When every order has a lot, nothing is returned.
std::optional<LoteAbatePendente> loteAbatePendente(db::Database& db, const QVariant& idTabelaPcp)
{
    const db::Result r = db.exec(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ o.id_ordem_producao, p.codigo_produto, p.descricao,"
            "       EXISTS (SELECT 1 FROM norta_pcp.ordem_producao_lote l WHERE l.id_ordem_producao = o.id_ordem_producao)"
            "  FROM norta_pcp.ordem_producao o"
            "  LEFT JOIN norta_ven.produto p ON p.sequencial_produto = o.sequencial_produto"
            " WHERE o.id_tabela_pcp = :id_tabela_pcp"
            " ORDER BY o.id_ordem_producao"),
        {{"id_tabela_pcp", idTabelaPcp}});
    bool algum = false;
    for (int i = 0; i < r.rowCount(); ++i)
        algum = algum || r.value(i, 3).toBool();
    if (!algum)
        return LoteAbatePendente{true, {}, {}, {}};
    for (int i = 0; i < r.rowCount(); ++i)
        if (!r.value(i, 3).toBool())
            return LoteAbatePendente{false, r.value(i, 0), numero(r.value(i, 1).toDouble()), r.value(i, 2).toString()};
    return std::nullopt;
}

// The question about one raw material is added only when a specific order is pending, that is,
// when nenhum is false.
QString mensagemLoteAbate(const LoteAbatePendente& p)
{
    QString texto = "Atenção! Para esta OP é obrigatório informar Lote Abate na Aba " + aspas("Matéria Prima");
    if (!p.nenhum)
        texto += "\rDeseja informar Lote Abate para a Matéria-Prima " + p.codigo + "-" + p.descricao + " ?";
    return texto;
}

// ---- deletion ------------------------------------------------------------------------------

Exclusao preparaExclusao(db::Database& db, const std::vector<ItemSelecionado>& selecionados)
{
    Exclusao e;
    // A single selected item that is already produced is refused outright. With several items,
    // produced ones are only counted in ignorados and skipped.
    if (selecionados.size() == 1 && selecionados.front().quantidadeProduzida > 0) {
        e.recusa = informacao(QStringLiteral(" Exclusão não permitida, item já produzido!"));
        return e;
    }
    for (const ItemSelecionado& s : selecionados) {
        if (s.quantidadeProduzida > 0) {
            ++e.ignorados;
            continue;
        }
        // Each deletable id is stored under IN-clause key 99. The label check below and
        // excluiItens read the same key, so all three must use 99.
        session::InsereClausulaIn(99, s.idItemTabelaPcp, db);
        e.ids.push_back(s.idItemTabelaPcp);
    }
    const db::Result r = db.exec(QStringLiteral(
        "SELECT /*PRG# 7174*/ 1 FROM norta_pcp.impressao_etiqueta_interna e"
        " WHERE e.id_item_tabela_pcp IN (SELECT c.numero FROM norta.clausula_in c WHERE c.chave = 99) LIMIT 1"));
    // The refusal leaves ids and the clause rows filled; recusa alone marks that the deletion must
    // not go ahead.
    if (r.rowCount() > 0)
        e.recusa = informacao(QStringLiteral(" Exclusão não permitida, existem etiquetas internas impressas!"));
    return e;
}

void excluiItens(db::Database& db)
{
    // Deletes the items stored under key 99 by preparaExclusao.
    data::excluiItens(db, 99);
}

// ---- checks before a post ---------------------------------------------------------------------

namespace {

// One run of the checks over one item row.
class Validacao {
public:
    // Holds references to the database, the row and the context for one executa call. ov_ and
    // produto_ are loaded by executa before any step reads them.
    Validacao(db::Database& db, db::Query& item, const ContextoItem& c) : db_(db), item_(item), c_(c) {}

    std::optional<Recusa> executa();

private:
    QVariant v(const char* campo) const { return item_.value(QLatin1String(campo)); }
    // A blank field reads as 0, which is how most steps treat an empty value.
    double n(const char* campo) const { return v(campo).toDouble(); }
    QString s(const char* campo) const { return v(campo).toString(); }
    bool alterado(const char* campo) const
    {
        // Compares the current value with the dataset's old value through mesmo, so blank to blank
        // is not a change.
        return !mesmo(v(campo), item_.oldValue(QLatin1String(campo)));
    }
    // True when an existing row is being edited rather than a new one inserted.
    bool alterando() const { return !c_.inserindo; }
    db::Result sql(const QString& texto, const db::Params& params = {}) const { return db_.exec(texto, params); }

    std::optional<Recusa> contraMarcaObrigatoria();
    std::optional<Recusa> prioridade();
    std::optional<Recusa> limites();
    std::optional<Recusa> datasAbate();
    std::optional<Recusa> pallet();
    std::optional<Recusa> endereco();
    std::optional<Recusa> horizonteEtiqueta();
    std::optional<Recusa> idioma();
    std::optional<Recusa> ordemVenda();
    std::optional<Recusa> saldo();
    std::optional<Recusa> produto();
    std::optional<Recusa> quantidadeProduzida();
    std::optional<Recusa> ordemVendaDoItem();
    void rastreabilidade();
    std::optional<Recusa> editor();
    std::optional<Recusa> layoutSecundario();
    std::optional<Recusa> processo();
    std::optional<Recusa> consumoAutomatico();
    std::optional<Recusa> controleProducao();
    std::optional<Recusa> exportacao();

    // Writes TOTAL_ALOCADO and SALDO_CONTRATO into the row. saldo and editor call it again so they
    // read the current quantity.
    void atualizaAlocacao()
    {
        AtualizaValoresItem(db_, item_, c_.idOrdemVendaCabecalho, c_.codigoEmpresaLinha, c_.inserindo,
                            c_.quantidadeAnterior);
    }
    // Datasets without QUANTIDADE_PRODUZIDA count as nothing produced.
    double produzido() const { return item_.hasField("QUANTIDADE_PRODUZIDA") ? n("QUANTIDADE_PRODUZIDA") : 0; }

    db::Database& db_;
    db::Query& item_;
    const ContextoItem& c_;
    OrdemVendaItem ov_;
    // Empty when the code matched no product; the produto step refuses on that.
    QVariantMap produto_;  // lower-case columns of the item's product
};

std::optional<Recusa> Validacao::executa()
{
    ov_ = editor::ordemVendaDoItem(db_, c_.idOrdemVendaCabecalho, v("ID_ORDEM_VENDA"));
    // A missing field or a blank code binds null, which matches no product and leaves produto_
    // empty.
    const db::Result p = sql(
        QStringLiteral("SELECT /*PRG# 7174*/ p.sequencial_produto, p.codigo_produto, p.descricao, p.codigo_material,"
                       "       coalesce(p.rendimento_padrao, 0) rendimento_padrao, p.forma_movimentacao,"
                       "       p.movimentacao_producao, p.id_ficha_tecnica, coalesce(l.produto_exportacao, 0) exportacao,"
                       "       p.id_idioma_etiqueta"
                       "  FROM norta_ven.produto p LEFT JOIN norta_ven.linha l ON l.sequencial_linha = p.sequencial_linha"
                       " WHERE p.codigo_produto = CAST(:codigo_produto AS bigint)"),
        {{"codigo_produto", item_.hasField("CODIGO_PRODUTO") && !db::isBlank(v("CODIGO_PRODUTO"))
                                ? v("CODIGO_PRODUTO") : QVariant()}});
    // Keys are the column names the result reports, so the lower-case aliases of the select are
    // the names the steps look up.
    if (p.rowCount() > 0)
        for (int i = 0; i < p.columnCount(); ++i)
            produto_.insert(p.columnName(i), p.value(0, i));

    using Passo = std::optional<Recusa> (Validacao::*)();
    // This first group stops at the first refusal. saldo and quantidadeProduzida here still see
    // the quantity as typed.
    for (Passo passo : {&Validacao::contraMarcaObrigatoria, &Validacao::prioridade, &Validacao::limites,
                        &Validacao::datasAbate, &Validacao::pallet, &Validacao::endereco,
                        &Validacao::horizonteEtiqueta, &Validacao::idioma, &Validacao::ordemVenda,
                        &Validacao::saldo, &Validacao::produto, &Validacao::quantidadeProduzida,
                        &Validacao::ordemVendaDoItem})
        if (auto r = (this->*passo)())
            return r;
    // The deboning quantity replaces the typed one. For example, a total weight of 1000, yield 80
    // and deboning 25 write 200. The second group and validaDestinoOP then read the new value.
    if (n("PERCENTUAL_DESOSSA") != 0 && produto_.value("rendimento_padrao").toDouble() != 0)
        item_.setValue("QUANTIDADE_PRODUZIR", quantidadeDesossa(c_.pesoTotal, produto_.value("rendimento_padrao").toDouble(),
                                                                n("PERCENTUAL_DESOSSA")));
    // Runs between the groups, so a traceability code is set or cleared even if a later step
    // refuses.
    rastreabilidade();
    for (Passo passo : {&Validacao::editor, &Validacao::layoutSecundario, &Validacao::processo,
                        &Validacao::consumoAutomatico, &Validacao::controleProducao, &Validacao::exportacao})
        if (auto r = (this->*passo)())
            return r;
    // The destination check runs last and only when the item carries a sales order.
    if (!db::isBlank(v("ID_ORDEM_VENDA")))
        return validaDestinoOP(db_, v("ID_ORDEM_VENDA"), s("TIPO_UNIDADE_MEDIDA"), n("QUANTIDADE_PRODUZIR"));
    return std::nullopt;
}

std::optional<Recusa> Validacao::contraMarcaObrigatoria()
{
    // The counter mark is required only when there is a sales order and the item has no
    // counter-mark item yet.
    if (!ov_.idOrdemVenda.isValid() || !db::isBlank(v("ID_OV_CONTRA_MARCA_ITEM")))
        return std::nullopt;
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ coalesce(d.exige_controle_contra_marca, 0)"
                                            "  FROM norta_ven.ordem_venda o"
                                            "  JOIN norta_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate"
                                            " WHERE o.id_ordem_venda = :id_ordem_venda"),
                             {{"id_ordem_venda", ov_.idOrdemVenda}});
    if (primeiro(r).toDouble() == 1)
        return aviso(QStringLiteral("ATENÇÃO!  É necessário informar a Contra Marca. Por favor verifique."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::prioridade()
{
    // A zero priority is refused only with the editor visible; otherwise it passes without the
    // duplicate check.
    if (n("PRIORIDADE_PRODUCAO") == 0) {
        if (c_.editorVisivel)
            return aviso(QStringLiteral("ATENÇÃO!  É necessário informar a prioridade de produção. Por favor verifique."));
        return std::nullopt;
    }
    // Refuses when another item of the same product in the order already has this priority.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.item_tabela_pcp i"
                                            " WHERE i.id_tabela_pcp = :id_tabela_pcp"
                                            "   AND i.id_item_tabela_pcp <> :id_item_tabela_pcp"
                                            "   AND i.sequencial_produto = :sequencial_produto"
                                            "   AND i.prioridade_producao = :prioridade LIMIT 1"),
                             {{"id_tabela_pcp", c_.idTabelaPcp},
                              {"id_item_tabela_pcp", v("ID_ITEM_TABELA_PCP")},
                              {"sequencial_produto", v("SEQUENCIAL_PRODUTO")},
                              {"prioridade", v("PRIORIDADE_PRODUCAO")}});
    if (r.rowCount() == 0)
        return std::nullopt;
    return erro("ATENÇÃO! Já existe um produto " + aspas(numero(n("CODIGO_PRODUTO"))) + " com a prioridade " +
                aspas(numero(n("PRIORIDADE_PRODUCAO"))) +
                " cadastrado para está ordem de produção. Por favor verifique.");
}

std::optional<Recusa> Validacao::limites()
{
    const std::pair<const char*, const char*> campos[] = {
        {"QTD_MINIMA_PECAS", "Atenção! Quantidade mínima peças não informada na Aba Parâmetros Adicionais"},
        {"QTD_MAXIMA_PECAS", "Atenção! Quantidade máxima peças não informada na Aba Parâmetros Adicionais"},
        {"LIMITE_MINIMO_PESO", "Atenção! Limite Peso Mínimo não informado na Aba Parâmetros Adicionais."},
        {"LIMITE_MAXIMO_PESO", "Atenção! Limite Peso Máximo não informado na Aba Parâmetros Adicionais."}};
    // Returns on the first zero, in the listed order; a blank field counts as zero.
    for (const auto& [campo, texto] : campos)
        if (n(campo) == 0)
            return caixa(QString::fromUtf8(texto));
    return std::nullopt;
}

std::optional<Recusa> Validacao::datasAbate()
{
    if (db::isBlank(v("DATA_ABATE")))
        return std::nullopt;
    // Dates are compared by day only, and each later date is checked only when it is filled.
    const QDate abate = v("DATA_ABATE").toDateTime().date();
    if (!db::isBlank(v("DATA_ETIQUETA")) && v("DATA_ETIQUETA").toDateTime().date() < abate)
        return caixa(QStringLiteral("Atenção! Data Etiqueta inválida! A Data deve ser igual ou maior que a Data de Abate."));
    if (!db::isBlank(v("DATA_PRODUCAO")) && v("DATA_PRODUCAO").toDateTime().date() < abate)
        return caixa(
            QStringLiteral("Atenção! Data de Produção inválida! A Data deve ser igual ou maior que a Data de Abate."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::pallet()
{
    if (n("IMPRIME_ETIQUETA_PALLET") != 1)
        return std::nullopt;
    // The pallet label is refused outright on lines with slaughter-lot control, before the
    // quantity is looked at.
    if (c_.linhaLoteAbateEtiqueta)
        return caixa(QStringLiteral("Atenção! Não é possível utilizar impressão de etiqueta Pallet em uma Linha de "
                                    "Produção com o Controle de Lote Abate ativo!"));
    if (n("QUANTIDADE_PRODUZIDA_PALLET") == 0)
        return caixa(QStringLiteral(
            "Atenção! Foi marcado para gerar Etiqueta Pallet porém não foi informado a quantidade de produção!"));
    return std::nullopt;
}

std::optional<Recusa> Validacao::endereco()
{
    const bool temEndereco = n("ID_ENDERECO_ALMOXARIFADO") != 0;
    // The address and the automatic flag must agree both ways: a flag without address and an
    // address without flag are both refused.
    if (n("ENDERECAR_AUTOMATICAMENTE") == 1 && !temEndereco)
        return caixa(QStringLiteral("Atenção! Foi marcado para Endereçar Automaticamente porém não foi informado o Endereço!"));
    if (n("ENDERECAR_AUTOMATICAMENTE") != 1 && temEndereco)
        return caixa(QStringLiteral("Atenção! Foi informado o Endereço porém não foi marcado para Endereçar Automaticamente!"));
    if (!temEndereco)
        return std::nullopt;
    // Reads the latest history entry of an address marked blocked. The refusal happens only when
    // that entry's type is also "B".
    const db::Result r = sql(
        QStringLiteral("SELECT /*PRG# 7174*/ h.tipo, m.descricao"
                       "  FROM norta_mat.endereco_almoxarifado e"
                       "  JOIN norta_mat.historico_bloqueio_endereco h ON h.id_endereco_almoxarifado = e.id_endereco_almoxarifado"
                       "  LEFT JOIN norta_mat.motivo_bloqueio_endereco m ON m.id_motivo_bloqueio_endereco = h.id_motivo_bloqueio_endereco"
                       " WHERE e.id_endereco_almoxarifado = :id AND e.situacao = 'B'"
                       " ORDER BY h.data DESC, h.id_historico_bloqueio_endereco DESC LIMIT 1"),
        {{"id", v("ID_ENDERECO_ALMOXARIFADO")}});
    if (r.rowCount() > 0 && r.value(0, 0).toString() == u"B")
        return aviso("ATENÇÃO!  Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: " +
                     aspas(r.value(0, 1).toString()) + " !");
    return std::nullopt;
}

std::optional<Recusa> Validacao::horizonteEtiqueta()
{
    if (db::isBlank(v("DATA_ETIQUETA")) || db::isBlank(c_.diasFuturoDataEtiqueta))
        return std::nullopt;
    // The base is the production date or, when that is blank, the programming date. With a limit
    // of 5, a label date six days after the base is refused and five days passes.
    const QDate base = db::isBlank(v("DATA_PRODUCAO")) ? c_.dataProgramacao.date() : v("DATA_PRODUCAO").toDateTime().date();
    const int dias = c_.diasFuturoDataEtiqueta.toInt();
    if (!base.isValid() || base.daysTo(v("DATA_ETIQUETA").toDateTime().date()) <= dias)
        return std::nullopt;
    return caixa("Data Etiqueta não pode ser maior que ( " + QString::number(dias) +
                 ") dias da Data Produção, conforme parametrizado na Linha de Produção. Verifique! ");
}

std::optional<Recusa> Validacao::idioma()
{
    if (db::isBlank(v("ID_IDIOMA")))
        return aviso("Atenção! Informe o Idioma na aba " + aspas("Layout Etiquetas"));
    // The language must be registered for the product either in produto_pcp or as the product's
    // label language.
    const db::Result r = sql(
        QStringLiteral("SELECT /*PRG# 7174*/ i.descricao,"
                       "       EXISTS (SELECT 1 FROM norta_ven.produto_pcp pp WHERE pp.sequencial_produto = :seq"
                       "                  AND pp.id_idioma = i.id_idioma)"
                       "       OR EXISTS (SELECT 1 FROM norta_ven.produto p WHERE p.sequencial_produto = :seq"
                       "                  AND p.id_idioma_etiqueta = i.id_idioma)"
                       "  FROM norta_pcp.idioma i WHERE i.id_idioma = :id_idioma"),
        {{"seq", v("SEQUENCIAL_PRODUTO")}, {"id_idioma", v("ID_IDIOMA")}});
    if (r.rowCount() > 0 && r.value(0, 1).toBool())
        return std::nullopt;
    // When the language id itself is not found, the message shows the id instead of a description.
    const QString idioma = r.rowCount() > 0 ? r.value(0, 0).toString() : s("ID_IDIOMA");
    return advertencia(" Operação não permitida!\rÉ necessário cadastrar o idioma " + idioma +
                       " no cadastro de produtos.");
}

std::optional<Recusa> Validacao::ordemVenda()
{
    if (!ov_.idOrdemVenda.isValid())
        return std::nullopt;
    const QVariant ov = ov_.idOrdemVenda;
    const QString codigoOv = numero(ov.toDouble());
    if (ov_.distribui) {
        // HAVING count(*) > 0 returns no row when there is no distribution record at all, which is
        // told apart from a distributed sum of 0.
        const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ sum(d.quantidade)"
                                                "  FROM norta_ven.item_distribuicao_producao d"
                                                " WHERE d.id_ordem_venda = :ov AND d.codigo_empresa = :empresa"
                                                "   AND d.sequencial_produto = :seq HAVING count(*) > 0"),
                                 {{"ov", ov}, {"empresa", c_.codigoEmpresaLinha}, {"seq", v("SEQUENCIAL_PRODUTO")}});
        if (r.rowCount() == 0)
            return advertencia("Não existe Distribuição de Produção cadastrada para a empresa (" +
                               numero(c_.codigoEmpresaLinha.toDouble()) + ")\rAcesse os cadastros de " +
                               aspas("Ordem de Venda") + " e " + aspas("Distribuição de Produção de Venda") +
                               " para poder continuar.");
        const double distribuido = r.value(0, 0).toDouble();
        if (n("QUANTIDADE_PRODUZIR") > distribuido)
            return advertencia("A quantidade distribuida na Ordem de Venda (" + numero(distribuido) +
                               ") é menor do que a quantidade a produzir informada(" +
                               numero(n("QUANTIDADE_PRODUZIR")) + ")");
    }
    // Q_ValidaFormaPgtoOvDestino.
    const db::Result pgto = sql(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ o.id_ordem_venda"
            "  FROM norta_ven.ordem_venda o"
            "  LEFT JOIN norta_fin.ordem_pagamento_item opi ON opi.id_ordem_venda = o.id_ordem_venda"
            "  LEFT JOIN norta_fin.ordem_pagamento op ON op.id_ordem_pagamento = opi.id_ordem_pagamento"
            " WHERE o.id_ordem_venda = :ov"
            "   AND ((pkg_ordem_venda.valida_pre_pagto_faturamento(o.id_ordem_venda) = 1"
            "         AND coalesce(o.pre_pagamento, 'P') = 'P' AND op.id_ordem_pagamento IS NOT NULL"
            "         AND op.tipo_pagamento = 'A')"
            "        OR pkg_ordem_venda.valida_pre_pagto_faturamento(o.id_ordem_venda) = 0"
            "        OR coalesce(o.pre_pagamento, 'P') = 'F')"),
        {{"ov", ov}});
    if (pgto.rowCount() == 0)
        return advertencia("Ordem Venda (" + codigoOv + ") está utilizando o Pré-Pagamento como " + aspas("Produção") +
                           " e a mesma não possui uma ordem de pagamento de adiantamento vinculada!");
    // Q_ValidaValorAdiantamento and Q_ValidaValorAdPago.
    const db::Result adiant = sql(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ round(sum(q.quantidade * coalesce(q.valor_unitario, 0)) * fp.percentual_adiantamento / 100, 2),"
            "       fp.percentual_adiantamento,"
            "       (SELECT sum(opi.valor_vinculado) FROM norta_fin.ordem_pagamento_item opi"
            "         WHERE opi.id_ordem_venda = o.id_ordem_venda AND opi.tipo = 'A')"
            "  FROM norta_ven.ordem_venda o"
            "  JOIN norta_ven.forma_pagamento_exportacao fp ON fp.id_forma_pagamento_exportacao = o.id_forma_pagamento_exportacao"
            "  CROSS JOIN LATERAL ("
            "    SELECT CASE WHEN i.situacao = 'f' THEN coalesce(i.quantidade_produzida, 0) ELSE coalesce(i.quantidade_produzir, 0) END"
            "             AS quantidade, ovi.valor_unitario"
            "      FROM norta_pcp.item_tabela_pcp i"
            "      JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp AND t.situacao <> 'X'"
            "      JOIN LATERAL (SELECT x.valor_unitario FROM norta_ven.ordem_venda_item x"
            "                     WHERE x.id_ordem_venda = o.id_ordem_venda AND x.sequencial_produto = i.sequencial_produto"
            "                     ORDER BY x.id_ordem_venda_item LIMIT 1) ovi ON true"
            "     WHERE coalesce(nullif(i.id_ordem_venda, 0), t.id_ordem_venda) = o.id_ordem_venda"
            "       AND i.sequencial_produto = :seq AND i.id_item_tabela_pcp <> :id_item"
            "    UNION ALL"
            "    SELECT CAST(:quantidade AS numeric), (SELECT x.valor_unitario FROM norta_ven.ordem_venda_item x"
            "            WHERE x.id_ordem_venda = o.id_ordem_venda AND x.sequencial_produto = :seq"
            "            ORDER BY x.id_ordem_venda_item LIMIT 1)) q"
            " WHERE o.id_ordem_venda = :ov AND coalesce(o.pre_pagamento, 'P') = 'P'"
            "   AND coalesce(fp.percentual_adiantamento, 0) > 0"
            " GROUP BY o.id_ordem_venda, fp.percentual_adiantamento"),
        {{"ov", ov}, {"seq", v("SEQUENCIAL_PRODUTO")}, {"id_item", v("ID_ITEM_TABELA_PCP")},
         {"quantidade", n("QUANTIDADE_PRODUZIR")}});
    if (adiant.rowCount() > 0) {
        const double devido = adiant.value(0, 0).toDouble();
        const double pago = adiant.value(0, 2).toDouble();
        if (devido > pago)
            return advertencia("Ordem Venda de Destino, esta utilizando o Pré-Pagamento como " + aspas("Produção") +
                               " e o valor referente ao Adiantamento pago não corresponde aos " +
                               numero(adiant.value(0, 1).toDouble()) +
                               "% conforme condição de pagamento! Valor Adiantamento Calculado R$" + moeda(devido) +
                               (pago == 0 ? QStringLiteral(" Valor Adiantamento Pago R$0")
                                          : " Valor Adiantamento Pago R$" + moeda(pago)));
    }
    // The counter-mark checks below run only when the item names a counter-mark item.
    if (db::isBlank(v("ID_OV_CONTRA_MARCA_ITEM")))
        return std::nullopt;
    const db::Result cm = sql(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ c.quantidade, ovi.id_ordem_venda, p.codigo_produto,"
            "       (SELECT coalesce(sum(i.quantidade_produzir), 0) FROM norta_pcp.item_tabela_pcp i"
            "         WHERE i.id_ov_contra_marca_item = ci.id_ov_contra_marca_item"
            "           AND i.id_item_tabela_pcp <> :id_item)"
            "  FROM norta_ven.ordem_venda_contra_marca_item ci"
            "  JOIN norta_ven.ordem_venda_contra_marca c ON c.id_ov_contra_marca = ci.id_ov_contra_marca"
            "  JOIN norta_ven.ordem_venda_item ovi ON ovi.id_ordem_venda_item = ci.id_ordem_venda_item"
            "  JOIN norta_ven.produto p ON p.sequencial_produto = ovi.sequencial_produto"
            " WHERE ci.id_ov_contra_marca_item = :id_cm"),
        {{"id_cm", v("ID_OV_CONTRA_MARCA_ITEM")}, {"id_item", v("ID_ITEM_TABELA_PCP")}});
    if (cm.rowCount() == 0)
        return std::nullopt;
    const double quantidadeCm = cm.value(0, 0).toDouble();
    const double soma = cm.value(0, 3).toDouble();
    const QString unidade = s("TIPO_UNIDADE_MEDIDA") == u"P" ? QStringLiteral("Kg") : QStringLiteral("Caixas");
    // Uses Brazilian format with two decimals and removes the thousands dots, so 1234.5 shows as
    // "1234,50".
    const auto fmt = [](double x) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 2).remove(u'.'); };
    // Example: a counter mark of 1000, other items summing 800 and this item's 250 give 1050,
    // which is refused.
    if (quantidadeCm < soma + n("QUANTIDADE_PRODUZIR"))
        return erro("Atenção! A Soma dos Itens a Produzir " + fmt(soma) + " " + unidade + ", não pode ser maior que " +
                    fmt(quantidadeCm) + " " + unidade + " Informado na contra marca! ");
    if (cm.value(0, 2).toDouble() != n("CODIGO_PRODUTO"))
        return erro(QStringLiteral("Atenção! Produto informado no item é diferente do produto da contra marca! "));
    if (cm.value(0, 1).toDouble() != ov.toDouble())
        return erro(QStringLiteral("Atenção! Ordem de Venda informada no item é diferente do produto da contra marca! "));
    return std::nullopt;
}

std::optional<Recusa> Validacao::saldo()
{
    // The allocation is recomputed first, so the test reads the values just written. Only
    // distributing sales orders are refused.
    atualizaAlocacao();
    if (!ov_.distribui || n("SALDO_CONTRATO") >= 0)
        return std::nullopt;
    // The figure "A Programar" is the quantity plus the balance: to produce 150 with a balance of
    // -50 shows 100.
    return informacao("A quantidade a produzir ultrapassou a quantidade programada para esta Ordem de Venda!\rProgramado: " +
                      numero(n("TOTAL_ALOCADO")) + " A Programar: " +
                      numero(n("QUANTIDADE_PRODUZIR") + n("SALDO_CONTRATO")));
}

std::optional<Recusa> Validacao::produto()
{
    // A sales-order change on an already produced item is refused before the product is checked.
    if (alterando() && alterado("ID_ORDEM_VENDA") && produzido() > 0)
        return erro("Não é possível alterar a " + aspas("Ordem de Venda") + ", pois já existem itens Produzidos !!!");
    if (produto_.isEmpty())
        return erro(QStringLiteral("Produto não cadastrado. Informe um produto para inclusão da ordem de produção."),
                    QStringLiteral("DBEdit4"));
    // Reads the product material's latest block history entry; a type of "B" means the product is
    // blocked.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ h.tipo FROM norta_mat.historico_bloqueio_material h"
                                            " WHERE h.codigo_material = :codigo_material"
                                            " ORDER BY h.data DESC, h.id_historico_bloqueio_material DESC LIMIT 1"),
                             {{"codigo_material", produto_.value("codigo_material")}});
    if (primeiro(r).toString() == u"B")
        return erro(QStringLiteral("Operação não permitida. Este produto esta bloqueado: \r\nVerifique o cadastro de produtos."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::quantidadeProduzida()
{
    // Both quantities pass through ArredondaDecimais with 3 before the comparison, and only edited
    // rows are checked.
    if (alterando() &&
        session::ArredondaDecimais(3, produzido()) > session::ArredondaDecimais(3, n("QUANTIDADE_PRODUZIR")))
        return informacao(QStringLiteral(" Atenção: Quantidade à produzir menor que Quantidade produzida! "),
                          QStringLiteral("DBEdit12"));
    return std::nullopt;
}

std::optional<Recusa> Validacao::ordemVendaDoItem()
{
    if (db::isBlank(v("ID_ORDEM_VENDA")))
        return std::nullopt;
    // The product must be an item of the sales order.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ o.situacao_conclusao_expedicao"
                                            "  FROM norta_ven.ordem_venda_item i"
                                            "  JOIN norta_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda"
                                            " WHERE i.id_ordem_venda = :ov AND i.sequencial_produto = :seq LIMIT 1"),
                             {{"ov", v("ID_ORDEM_VENDA")}, {"seq", v("SEQUENCIAL_PRODUTO")}});
    if (r.rowCount() == 0)
        return erro(QStringLiteral("Produto inexistente nesta ordem de venda !"));
    // An expedited sales order (situacao_conclusao_expedicao 1) is refused only when the item's
    // sales order changed. This is the one refusal whose last member is true.
    if (r.value(0, 0).toDouble() == 1 && alterado("ID_ORDEM_VENDA"))
        return Recusa{MessageKind::Warning, QStringLiteral("Operação não Permitida!\r\nOrdem de Venda Expedida."), {}, {},
                      true};
    return std::nullopt;
}

void Validacao::rastreabilidade()
{
    // Without a slaughter date, any traceability code is cleared.
    if (db::isBlank(v("DATA_ABATE"))) {
        if (!db::isBlank(v("RASTREABILIDADE")))
            item_.setValue("RASTREABILIDADE", QVariant());
        return;
    }
    // An existing code is kept; only an empty one is computed, from the company, SIF, slaughter
    // date and lot through pkg_parametros.formata_cod_rastreabilidade.
    if (!db::isBlank(v("RASTREABILIDADE")))
        return;
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ pkg_parametros.formata_cod_rastreabilidade("
                                            "CAST(:empresa AS bigint), CAST(:sif AS numeric), CAST(:data_abate AS timestamp),"
                                            " CAST(:lote AS text))"),
                             {{"empresa", v("CODIGO_EMPRESA")}, {"sif", v("SIF")}, {"data_abate", v("DATA_ABATE")},
                              {"lote", item_.hasField("NUMERO_LOTE") ? v("NUMERO_LOTE") : QVariant()}});
    item_.setValue("RASTREABILIDADE", primeiro(r));
}

std::optional<Recusa> Validacao::editor()
{
    // Every check in this step needs the editor visible.
    if (!c_.editorVisivel)
        return std::nullopt;
    // Any operation other than Producao or Reprocesso maps to "RC". The lot must be a parameter of
    // the company with sobra 0 and the same operation code.
    const QString operacaoLote = c_.operacao == data::operacao::Producao ? QStringLiteral("PR")
                                 : c_.operacao == data::operacao::Reprocesso ? QStringLiteral("RP") : QStringLiteral("RC");
    const db::Result lote = sql(QStringLiteral("SELECT /*PRG# 7174*/ operacao FROM norta_pcp.parametro_lote"
                                               " WHERE codigo_empresa = :empresa AND numero_lote = CAST(:numero AS integer)"
                                               "   AND sobra = 0"),
                                {{"empresa", c_.codigoEmpresaLote}, {"numero", c_.numeroLote}});
    if (primeiro(lote).toString() != operacaoLote) {
        const QString tipo = operacaoLote == u"PR" ? QStringLiteral("Produção")
                             : operacaoLote == u"RP" ? QStringLiteral("Reprocesso") : QStringLiteral("Reclassificação");
        return aviso("Lote não permitido! Utilize lotes que sejam do tipo " + aspas(tipo) + ".", QStringLiteral("DBEdit1"));
    }
    if (!db::isBlank(v("CODIGO_LOGISTICA")) && (n("CODIGO_LOGISTICA") < 0 || n("CODIGO_LOGISTICA") > 9))
        return informacao(QStringLiteral("O valor do Campo Código Logística só pode assumir os valores de 0 à 9! "));
    // Recomputed here because the deboning step may have changed the quantity since saldo ran.
    atualizaAlocacao();
    if (produzido() > 0 && alterado("IMPRIMIR_DATA_ABATE_REPROCESSO"))
        return aviso("Não é permitido alterar o parâmetro " +
                     aspas("Imprime data abate na saída da produção para ordens de reprocesso") + " , pois existem  " +
                     numero(produzido()) + " peças produzidas.");
    // Example: with a limit of 3 days, a production date more than 3 days before the programming
    // date is refused when the item is active, new or has had its production date changed.
    if (c_.estoqueOnLine && !db::isBlank(v("DATA_PRODUCAO")) && c_.dataProgramacao.isValid()) {
        const int dias = c_.diasLimiteProdRetroativa.toInt();
        const QDate limite = c_.dataProgramacao.date().addDays(-dias);
        const bool recusa = v("DATA_PRODUCAO").toDateTime().date() < limite &&
                            (s("SITUACAO") == data::situacao::Ativa || c_.inserindo || alterado("DATA_PRODUCAO"));
        if (recusa)
            return aviso("Operação não permitida!\r\nInforme uma data de produção maior ou igual a " +
                         limite.toString(QStringLiteral("dd/MM/yyyy")) + " (data de programação menos " +
                         QString::number(dias) + " dias)");
    }
    // This database write happens here, before the remaining checks, so it has already run even if
    // one of them refuses.
    if (alterando() && alterado("SEQUENCIAL_PRODUTO"))
        data::limpaQuantidadeProduzida(db_, v("ID_ITEM_TABELA_PCP"));
    const QString forma = produto_.value("forma_movimentacao").toString();
    // Products with movement form "C" and production movement "A" need a primary label layout; 0
    // counts as none.
    if (forma == u"C" && produto_.value("movimentacao_producao").toString() == u"A" && db::isBlank(nulo(v("ID_LAYOUT_EXP"))))
        return erro(QStringLiteral("Atenção! Layout Etiqueta Testeita Padrão não informado! "));
    // session::LayoutAtivo returning 0 is read as an inactive layout.
    for (const char* campo : {"ID_LAYOUT_EXP", "ID_LAYOUT_EXP_REPROCESSO"})
        if (n(campo) != 0 && session::LayoutAtivo(n(campo), db_) == 0)
            return erro(mensagemLayoutInativo(v(campo)));
    if (n("ID_LAYOUT_ETIQUETA_PALLET") != 0 && session::LayoutAtivo(n("ID_LAYOUT_ETIQUETA_PALLET"), db_) == 0)
        return erro("O Layout Etiqueta Pallet (" + numero(n("ID_LAYOUT_ETIQUETA_PALLET")) +
                    ") encontra-se inativo! Por favor, verifique! ");
    // Products with movement form "L" require the pallet label flag.
    if (forma == u"L" && n("IMPRIME_ETIQUETA_PALLET") != 1)
        return aviso("Atenção! Este produto está configurado para gerar movimentação " + aspas("Agrupada por Lote") +
                     ". Obrigatório marcar para gerar etiqueta pallet nos parametros adicionais. Verifique!");
    return std::nullopt;
}

std::optional<Recusa> Validacao::layoutSecundario()
{
    // The secondary layout is checked only when filled: it must be active, it needs a primary
    // layout, and it must differ from the primary.
    if (n("ID_LAYOUT_EXP_SECUNDARIO") == 0)
        return std::nullopt;
    if (session::LayoutAtivo(n("ID_LAYOUT_EXP_SECUNDARIO"), db_) == 0)
        return erro(mensagemLayoutInativo(v("ID_LAYOUT_EXP_SECUNDARIO")));
    if (n("ID_LAYOUT_EXP") == 0)
        return erro(QStringLiteral("Não é permitido informar o Layout Testeira Secundário sem informar o Layout Testeira "
                                   "Padrão! Por favor, verifique! "));
    if (n("ID_LAYOUT_EXP") == n("ID_LAYOUT_EXP_SECUNDARIO"))
        return erro(QStringLiteral("Não é permitido informar o Layout Testeira Secundário igual ao Layout Testeira "
                                   "Padrão! Por favor, verifique! "));
    return std::nullopt;
}

std::optional<Recusa> Validacao::processo()
{
    // Lines without production steps, or leftover mode, clear any process and skip the checks.
    if (!c_.possuiEtapasProducao || c_.modoSobra) {
        if (!db::isBlank(v("ID_PROCESSO")))
            item_.setValue("ID_PROCESSO", QVariant());
        return std::nullopt;
    }
    if (db::isBlank(v("ID_PROCESSO")))
        return aviso(QStringLiteral("Operação não permitida! É obrigatório informar o Processo. Por favor verifique."));
    const db::Params params{{"linha", c_.idLinhaProducao}, {"processo", v("ID_PROCESSO")},
                            {"ordem", c_.idTabelaPcp}, {"id_item", v("ID_ITEM_TABELA_PCP")}};
    // Returns the process's group, its sequence, the lowest group among the processes of the
    // order's other items, the lowest group among its production orders' processes, and whether an
    // earlier process of the same group weighs its output automatically ("A").
    const db::Result r = sql(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ lpp.agrupar, lpp.sequencia,"
            "       (SELECT min(x.agrupar) FROM norta_pcp.item_tabela_pcp i"
            "          JOIN norta_pcp.linha_producao_processo x ON x.id_linha_producao = lpp.id_linha_producao"
            "                                                   AND x.id_processo = i.id_processo"
            "         WHERE i.id_tabela_pcp = :ordem AND i.id_item_tabela_pcp <> :id_item),"
            "       (SELECT min(x.agrupar) FROM norta_pcp.ordem_producao o"
            "          JOIN norta_pcp.linha_producao_processo x ON x.id_linha_producao = lpp.id_linha_producao"
            "                                                   AND x.id_processo = o.id_processo"
            "         WHERE o.id_tabela_pcp = :ordem),"
            "       EXISTS (SELECT 1 FROM norta_pcp.linha_producao_processo a"
            "                WHERE a.id_linha_producao = lpp.id_linha_producao"
            "                  AND a.agrupar IS NOT DISTINCT FROM lpp.agrupar"
            "                  AND a.sequencia < lpp.sequencia AND a.pesagem_saida = 'A')"
            "  FROM norta_pcp.linha_producao_processo lpp"
            " WHERE lpp.id_linha_producao = :linha AND lpp.id_processo = :processo"),
        params);
    // No row means the process is not set up on this line.
    if (r.rowCount() == 0)
        return aviso(QStringLiteral(
            "ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor verifique."));
    const QVariant grupo = r.value(0, 0);
    // A blank column means there are no other items or production orders yet, so any group is
    // accepted.
    const auto outroGrupo = [&](int coluna) { return !db::isBlank(r.value(0, coluna)) && !mesmo(r.value(0, coluna), grupo); };
    if (outroGrupo(2))
        return erro("OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) iten(s) a produzir para o Grupo de Processo " +
                    aspas(r.value(0, 2).toString()) +
                    ", somente é permitido incluír processos pertencentes a este grupo. Por favor verifique.");
    if (outroGrupo(3))
        return erro("OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) matéria(s)-prima(s) para o Grupo de Processo " +
                    aspas(r.value(0, 3).toString()) +
                    ", somente é permitido incluír processos pertencentes a este grupo. Por favor verifique.");
    // Only after an earlier automatic weighing must the product's technical sheet have exactly one
    // raw-material entry (species "M"); 0 and 2 or more are refused with their own wording.
    if (!r.value(0, 4).toBool())
        return std::nullopt;
    const db::Result mp = sql(QStringLiteral("SELECT /*PRG# 7174*/ count(*) FROM norta_pcp.ficha_tecnica_item f"
                                             " WHERE f.id_ficha_tecnica = :ficha AND f.especie = 'M'"),
                              {{"ficha", produto_.value("id_ficha_tecnica")}});
    const int quantas = primeiro(mp).toInt();
    if (quantas == 1)
        return std::nullopt;
    return erro("OPERAÇÃO NÃO PERMITIDA! O Produto " + numero(produto_.value("codigo_produto").toDouble()) + " - " +
                produto_.value("descricao").toString() +
                (quantas == 0 ? QStringLiteral(" não possui nenhum item configurado como ")
                              : QStringLiteral(" possui mais de um item configurado como ")) +
                aspas("Matéria-Prima") + " dentro da Ficha Técnica. Por favor verifique.");
}

std::optional<Recusa> Validacao::consumoAutomatico()
{
    // With automatic consumption off, the destination line and process are cleared.
    if (n("GERA_CONSUMO_AUTO_OP_DESTINO") != 1) {
        for (const char* campo : {"ID_LINHA_PRODUCAO_DESTINO", "ID_PROCESSO_DESTINO"})
            if (!db::isBlank(v(campo)))
                item_.setValue(QLatin1String(campo), QVariant());
        return std::nullopt;
    }
    if (db::isBlank(v("ID_LINHA_PRODUCAO_DESTINO")))
        return aviso(QStringLiteral("Operação não permitida! É obrigatório informar a Linha Produção Destino. Por favor verifique."));
    if (db::isBlank(v("ID_PROCESSO_DESTINO")))
        return aviso(QStringLiteral("Operação não permitida! É obrigatório informar o Processo Destino. Por favor verifique."));
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ pesagem_entrada FROM norta_pcp.linha_producao_processo"
                                            " WHERE id_linha_producao = :linha AND id_processo = :processo"),
                             {{"linha", v("ID_LINHA_PRODUCAO_DESTINO")}, {"processo", v("ID_PROCESSO_DESTINO")}});
    // The destination process must have automatic entry weighing ("A") on the destination line; a
    // missing setup reads as invalid and is refused too.
    if (primeiro(r).toString() != u"A")
        return aviso(QStringLiteral("Operação não permitida! O Processo Destino informado não está configurado como "
                                    "Entrada Automática. Por favor verifique."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::controleProducao()
{
    // Only edits that change the product, the automatic-consumption flag or the process are
    // checked.
    if (!alterando() ||
        !(alterado("SEQUENCIAL_PRODUTO") || alterado("GERA_CONSUMO_AUTO_OP_DESTINO") || alterado("ID_PROCESSO")))
        return std::nullopt;
    // Refuses when the order has an active hours record that has started and not ended.
    const db::Result r = sql(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.historico_horas_tabela_pcp h"
                                            " WHERE h.id_tabela_pcp = :ordem AND h.situacao = 'A'"
                                            "   AND h.data_inicio IS NOT NULL AND h.data_fim IS NULL LIMIT 1"),
                             {{"ordem", c_.idTabelaPcp}});
    if (r.rowCount() > 0)
        return erro(QStringLiteral("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."));
    return std::nullopt;
}

std::optional<Recusa> Validacao::exportacao()
{
    // Applies only with the editor visible and for products of an export line; a sales order of 0
    // counts as missing.
    if (!c_.editorVisivel || produto_.value("exportacao").toDouble() != 1 || !db::isBlank(nulo(v("ID_ORDEM_VENDA"))))
        return std::nullopt;
    return aviso("O Produto " + numero(produto_.value("codigo_produto").toDouble()) +
                     " pertence a uma linha de exportação, sendo obrigatório informar a Ordem de Venda para produção!",
                 QStringLiteral("DBEdit17"));
}

} // namespace

std::optional<Recusa> validaItem(db::Database& db, db::Query& item, const ContextoItem& c)
{
    // Each call builds a fresh Validacao, so no loaded sales order or product carries over between
    // rows.
    return Validacao(db, item, c).executa();
}

std::optional<Recusa> validaDestinoOP(db::Database& db, const QVariant& idOrdemVenda,
                                      const QString& tipoUnidadeMedida, double quantidadeProduzir)
{
    // Applies only when the sales order's destination controls lots per production order; with no
    // row there is nothing to check.
    const db::Result r = db.exec(QStringLiteral("SELECT /*PRG# 7174*/ d.qtde_maxima_kg_lote"
                                                "  FROM norta_ven.ordem_venda o"
                                                "  JOIN norta_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate"
                                                " WHERE o.id_ordem_venda = :ov AND d.controle_lote_por_op = 1"),
                                 {{"ov", idOrdemVenda}});
    if (r.rowCount() == 0)
        return std::nullopt;
    // Unit "U" is refused because this destination needs the quantity in kg.
    if (tipoUnidadeMedida == u"U")
        return erro(QStringLiteral("Para esse Destino da Ordem de Venda, é necessário informar a quantidade a produzir por KG"));
    // A null maximum sets no limit.
    if (!r.isNullAt(0, 0) && quantidadeProduzir > r.value(0, 0).toDouble())
        return erro(QStringLiteral(
            "Atenção! A Quantidade a Produzir não pode ser maior que a quantidade do Destino da Ordem de Venda!"));
    return std::nullopt;
}

std::optional<Recusa> validaDestinoOrdem(db::Database& db, const QVariant& idTabelaPcp)
{
    const db::Result r = db.exec(QStringLiteral("SELECT /*PRG# 7174*/ i.id_ordem_venda, i.tipo_unidade_medida,"
                                                "       coalesce(i.quantidade_produzir, 0)"
                                                "  FROM norta_pcp.item_tabela_pcp i"
                                                " WHERE i.id_tabela_pcp = :ordem AND coalesce(i.id_ordem_venda, 0) <> 0"
                                                " ORDER BY i.id_item_tabela_pcp"),
                                 {{"ordem", idTabelaPcp}});
    // The order's items with a sales order are checked in id order, and the first refusal is
    // returned.
    for (int i = 0; i < r.rowCount(); ++i)
        if (auto recusa = validaDestinoOP(db, r.value(i, 0), r.value(i, 1).toString(), r.value(i, 2).toDouble()))
            return recusa;
    return std::nullopt;
}

void gravaAuditoriaRegistroRotulo(db::Database& db, const QVariant& idTabelaPcp, const QVariant& codigoProduto,
                                  const QString& nomeProduto, const QVariant& anterior, const QVariant& atual)
{
    const QVariant ativa = session::ParametroSistema(QStringLiteral("ativa_log_auditoria"), db);
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    const QString observacao = "Ordem de Produção: " + numero(idTabelaPcp.toDouble()) + "; Produto: " +
                               numero(codigoProduto.toDouble()) + " - " + nomeProduto;
    // substr caps form and action at 50 characters and the note at 2000; execWithCommit commits
    // the log row on its own.
    db.execWithCommit(
        QStringLiteral("INSERT /*PRG# 7174*/ INTO norta.log_norta (usuario, data, form, action, observacao, campo,"
                       " valor_anterior, valor_atual)"
                       " VALUES (current_user, localtimestamp(0), substr(:form, 1, 50), substr(:action, 1, 50),"
                       " substr(:observacao, 1, 2000), 'REGISTRO_ROTULO', :anterior, :atual)"),
        {{"form", QStringLiteral("F_ProgramacaoOrdemProducaoDetalhe")},
         {"action", QStringLiteral("UPDATE")},
         {"observacao", observacao},
         {"anterior", anterior},
         {"atual", atual}});
}

QStringList alteraTaraItens(db::Database& db, const std::vector<QVariant>& idsItens, const QVariant& tara)
{
    QStringList falhas;
    // Each item is updated separately, and a failure does not stop the rest. The result has one
    // message per failed item and is empty when all succeed.
    for (const QVariant& id : idsItens) {
        try {
            db.exec(QStringLiteral("UPDATE norta_pcp.item_tabela_pcp SET tara_ordem_producao = :tara_ordem_producao"
                                   " WHERE id_item_tabela_pcp = :id_item_tabela_pcp"),
                    {{"tara_ordem_producao", tara}, {"id_item_tabela_pcp", id}});
        } catch (const db::DbError& e) {
            // Sentences of the data layer and of the plant's routines are
            // Portuguese; anything else the server says stays technical.
            const bool legivel = e.isForUser() || e.sqlState().startsWith(u"P0");
            // Server text is shown only for errors meant for the user or of SQLSTATE class P0.
            // Anything else gets a fixed sentence with the item's id.
            falhas << (legivel ? e.message() : QStringLiteral("o banco de dados recusou a alteração do item %1.")
                                                   .arg(qint64(id.toDouble())));
        }
    }
    return falhas;
}

} // namespace pcp::editor
