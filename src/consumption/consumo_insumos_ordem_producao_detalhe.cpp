/*
 * Edits the input consumption of one production order and closing, and finalises or reopens that
 * entry. The caller sets vIdTabelaPCP and vIdTabelaPCPEncerramento before showing the dialog.
 * FormShow then reads the order with leOrdem and opens Q_Insumos with cached updates. A grid edit
 * or a search result reaches Q_InsumosFieldChange, which validates the warehouse or cost object
 * and posts. Posting records the new codes in beforePost, and afterPost saves the cached changes
 * and writes traced consumption. The b_finalizar caption doubles as the entry's state:
 * finalizado(), celulaEditavel and b_finalizarClick all read it, and mostraSituacao sets it.
 */
#include "consumo_insumos_ordem_producao_detalhe.h"

#include "consumo_sql.h"

#include "framework/cached_save.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/blank.h"
#include "platform/db/query.h"
#include "platform/ui/coloured_label.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/flat_toolbar.h"
#include "platform/ui/grid_footer.h"
#include "platform/ui/grid_group_box.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::consumption {

namespace {

// While the caption reads kFechar the entry counts as open; finalizado() reports any other caption
// as finalised.
const QString kFechar = QStringLiteral("&Fechar");
const QString kReabrir = QStringLiteral("&Reabrir");
const QString kAlmoxarifado = QStringLiteral("CODIGO_ALMOXARIFADO");
const QString kObjetoCusto = QStringLiteral("CODIGO_OBJETO_CUSTO");
const QString kConsumoReal = QStringLiteral("CONSUMO_REAL");
// Consumption values show five decimals with digit grouping.
const QString kFormatoConsumo = QStringLiteral(",0.00000");

// Two values are the same when both are blank, or both are non-blank, and they are numerically
// equal. Blank and 0 differ even though both convert to 0.0, while 2 and 2.0 match.
bool mesmo(const QVariant& a, const QVariant& b) { return db::isBlank(a) == db::isBlank(b) && a.toDouble() == b.toDouble(); }

// A blank value shows as an empty string, not as a converted date.
QString dataCurta(const QVariant& v) { return db::isBlank(v) ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// The update SQL is owned here and lent to Q_Insumos by pointer.
TF_ConsumoInsumosOrdemProducaoDetalhe::TF_ConsumoInsumosOrdemProducaoDetalhe(QWidget* parent)
    : TF_Single_Form5(parent),
      Q_Insumos(new db::Query(&session::Database1(), QStringLiteral("Q_Insumos"), this)),
      upd_Insumos(std::make_unique<db::UpdateSql>())
{
    setObjectName(QStringLiteral("F_ConsumoInsumosOrdemProducaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Consumo dos Insumos da Ordem de Produção"));
    Q_Insumos->setSql(insumosSql());
    // With cached updates, posts stay local until Q_InsumosAfterPost saves them.
    Q_Insumos->setCachedUpdates(true);
    preencheUpdInsumos(*upd_Insumos);
    Q_Insumos->setUpdateObject(upd_Insumos.get());
    b_finalizar = ToolBar1->addButton(QStringLiteral("b_finalizar"), kFechar);

    auto* layout = new QVBoxLayout(body());
    lblCabecalho = new QLabel(body());
    lblCabecalho->setObjectName(QStringLiteral("pnlTopo"));
    layout->addWidget(lblCabecalho);
    auto* pesquisas = new QHBoxLayout;
    btnAlmoxarifado = new QToolButton(body());
    btnAlmoxarifado->setObjectName(QStringLiteral("btnAlmoxarifado"));
    btnAlmoxarifado->setText(QStringLiteral("Almoxarifado..."));
    btnObjetoCusto = new QToolButton(body());
    btnObjetoCusto->setObjectName(QStringLiteral("btnObjetoCusto"));
    btnObjetoCusto->setText(QStringLiteral("Objeto Custo..."));
    pesquisas->addWidget(btnAlmoxarifado);
    pesquisas->addWidget(btnObjetoCusto);
    pesquisas->addStretch();
    layout->addLayout(pesquisas);

    grdInsumos = new ui::DataGrid(QStringLiteral("grdInsumos"), body());
    // Format follows the field's prefix. CONSUMO fields get five decimals, and every CODIGO field,
    // CODIGO_UNIDADE_MEDIDA included, shows as a whole number.
    const auto coluna = [](const QString& field, const char* title, bool readOnly) {
        ui::GridColumn c(field);
        c.title = QString::fromUtf8(title);
        c.readOnly = readOnly;
        if (field.startsWith(u"CONSUMO"))
            c.displayFormat = kFormatoConsumo;
        else if (field.startsWith(u"CODIGO"))
            c.displayFormat = QStringLiteral("0");
        return c;
    };
    grdInsumos->setDataset(Q_Insumos, {coluna(QStringLiteral("DESCRICAO_PRODUTO"), "Produto", true),
                                       coluna(QStringLiteral("CODIGO_MATERIAL"), "Código", true),
                                       coluna(QStringLiteral("DESCRICAO_MATERIAL"), "Descrição", true),
                                       coluna(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), "Und", true),
                                       coluna(QStringLiteral("CONSUMO_TEORICO"), "Consumo Teórico", true),
                                       coluna(kConsumoReal, "Consumo Real", false),
                                       coluna(kAlmoxarifado, "Almoxarifado", false),
                                       coluna(QStringLiteral("CONTA"), "Conta Contábil", true),
                                       coluna(kObjetoCusto, "Objeto Custo", false)});
    // Each cell asks celulaEditavel, so the rule is checked per row and field at the moment of
    // editing.
    grdInsumos->datasetModel()->setCellEditable(
        [this](const db::Query& q, int row, const QString& field) { return celulaEditavel(q, row, field); });
    // Discarded rows are grey. Otherwise ORIGEM "M" is blue and anything else black, matching the
    // legend built below.
    grdInsumos->datasetModel()->setCellStyle([](const db::Query& q, int row, const QString&) {
        const db::RowRef r(q, row);
        if (r.value(QStringLiteral("DESCARTAR")).toDouble() == 1)
            return ui::CellStyle{QColor(), QColor(Qt::gray)};
        return ui::CellStyle{QColor(), r.asString(QStringLiteral("ORIGEM")) == u"M" ? QColor(Qt::blue)
                                                                                    : QColor(Qt::black)};
    });
    QPalette selecao = grdInsumos->palette();
    selecao.setColor(QPalette::Highlight, QColor(10, 36, 106));
    selecao.setColor(QPalette::HighlightedText, Qt::white);
    grdInsumos->setPalette(selecao);
    // The theoretical and real consumption are summed both per group and in the footer.
    const QStringList consumos = {QStringLiteral("CONSUMO_TEORICO"), kConsumoReal};
    grdInsumos->setGroupFooterFields(consumos);
    grdInsumosAgrupamento = new ui::GridGroupBox(QStringLiteral("grdInsumosAgrupamento"), grdInsumos, body());
    layout->addWidget(grdInsumosAgrupamento);
    layout->addWidget(grdInsumos, 1);
    grdInsumosRodape = new ui::GridFooter(QStringLiteral("grdInsumosRodape"), grdInsumos, body());
    grdInsumosRodape->setSumFields(consumos);
    layout->addWidget(grdInsumosRodape);
    auto* linhaLegenda = new QHBoxLayout;
    linhaLegenda->addWidget(new QLabel(QStringLiteral("Legenda"), body()));
    linhaLegenda->addWidget(ui::colouredLabel(QStringLiteral("Inseridos Manualmente"), Qt::blue, body()));
    linhaLegenda->addWidget(ui::colouredLabel(QStringLiteral("Inserido Através de Ficha Técnica"), Qt::black, body()));
    linhaLegenda->addStretch();
    layout->addLayout(linhaLegenda);
    resize(980, 560);

    Q_Insumos->onFieldChange.attach(this, [this](db::Query&, const QString& f) { Q_InsumosFieldChange(f); });
    Q_Insumos->beforePost.attach(this, [this](db::Query&) { Q_InsumosBeforePost(); });
    Q_Insumos->afterPost.attach(this, [this](db::Query&) { Q_InsumosAfterPost(); });
    connect(b_finalizar, &QToolButton::clicked, this, ui::guard([this] { b_finalizarClick(); }));
    connect(btnAlmoxarifado, &QToolButton::clicked, this, ui::guard([this] { pesquisaAlmoxarifado(); }));
    connect(btnObjetoCusto, &QToolButton::clicked, this, ui::guard([this] { pesquisaObjetoCusto(); }));
    // F3 works only with focus inside the grid. It opens the search that matches the selected
    // column, and any other column does nothing.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), grdInsumos, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, ui::guard([this] {
                const QString campo = grdInsumos->fieldOf(grdInsumos->selectedColumn());
                if (campo == kAlmoxarifado)
                    pesquisaAlmoxarifado();
                else if (campo == kObjetoCusto)
                    pesquisaObjetoCusto();
            }));
}

// upd_Insumos is destroyed before the base destructor deletes the child Q_Insumos, so the query's
// pointer to it is cleared first.
TF_ConsumoInsumosOrdemProducaoDetalhe::~TF_ConsumoInsumosOrdemProducaoDetalhe()
{
    Q_Insumos->setUpdateObject(nullptr);
}

bool TF_ConsumoInsumosOrdemProducaoDetalhe::finalizado() const { return b_finalizar->text() != kFechar; }

void TF_ConsumoInsumosOrdemProducaoDetalhe::showEvent(QShowEvent* event)
{
    TF_Single_Form5::showEvent(event);
    ui::guarded([this] { FormShow(); });
}

// What is shown and stamped is always the order handed over and its closing,
// read again by their keys.
void TF_ConsumoInsumosOrdemProducaoDetalhe::FormShow()
{
    // An empty result disables b_finalizar and leaves the header text as it was.
    ordem_ = leOrdem(session::Database1(), vIdTabelaPCP, vIdTabelaPCPEncerramento);
    Q_Insumos->close();
    Q_Insumos->setParam(QStringLiteral("id_tabela_pcp"), vIdTabelaPCP);
    Q_Insumos->setParam(QStringLiteral("id_tabela_pcp_encerramento"), vIdTabelaPCPEncerramento);
    Q_Insumos->open();
    b_finalizar->setEnabled(ordem_.has_value());
    mostraSituacao(ordem_ && ordem_->finalizado);
    // Joint production shares its inputs between the products: no groups then.
    const bool porProduto = !(ordem_ && ordem_->conjunta);
    // The product column is hidden, and grouping is cleared with an empty field name, for joint
    // production.
    grdInsumos->setColumnHidden(grdInsumos->datasetModel()->columnOfField(QStringLiteral("DESCRICAO_PRODUTO")),
                                !porProduto);
    grdInsumos->groupBy(porProduto ? QStringLiteral("DESCRICAO_PRODUTO") : QString());
    grdInsumos->expandAll();
    grdInsumosAgrupamento->setVisible(porProduto);
    // The order number is printed as a 64-bit integer, dropping any fraction of the double.
    if (ordem_)
        lblCabecalho->setText(QStringLiteral("Linha Produção: %1   Ordem Produção: %2   Data Programação: %3   "
                                             "Data Encerramento: %4   Processo: %5   Descrição: %6   %7")
                                  .arg(ordem_->linhaProducao, QString::number(qint64(vIdTabelaPCP)),
                                       dataCurta(ordem_->dataProgramacao), dataCurta(ordem_->dataEncerramento),
                                       ordem_->processo, ordem_->descricao, ordem_->descricaoElaboracao));
}

// Nothing is editable once finalised or on a discarded row. CONSUMO_REAL is also locked on traced
// inputs, while the other editable columns of that row stay open.
bool TF_ConsumoInsumosOrdemProducaoDetalhe::celulaEditavel(const db::Query& q, int row, const QString& field) const
{
    const db::RowRef r(q, row);
    if (finalizado() || r.value(QStringLiteral("DESCARTAR")).toDouble() != 0)
        return false;
    return field != kConsumoReal || r.value(QStringLiteral("INSUMO_RASTREADO")).toDouble() == 0;
}

// Shows the warning, then calls ui::abortSilently.
void TF_ConsumoInsumosOrdemProducaoDetalhe::recusa(const Aviso& aviso)
{
    ui::dialogs().message(aviso.tipo, aviso.texto, ui::Button::Ok);
    ui::abortSilently();
}

// ---- cells ------------------------------------------------------------------------------------

// Typed warehouse and cost object are checked as soon as they are accepted;
// every accepted change is posted and written at once.
void TF_ConsumoInsumosOrdemProducaoDetalhe::Q_InsumosFieldChange(const QString& field)
{
    // cancel() and setValue() below can raise this hook again. The flag makes those nested calls
    // return, and the rollback resets it on every exit.
    if (validando_)
        return;
    const QScopedValueRollback<bool> reentrada(validando_, true);
    db::Query& q = *Q_Insumos;
    // The field name is compared in upper case, so hook names in any case match.
    const QString nome = field.toUpper();
    if (nome == kAlmoxarifado) {
        if (const auto aviso =
                validaAlmoxarifado(session::Database1(), q.value(kAlmoxarifado), ordem_ ? ordem_->codigoEmpresaLinha : QVariant())) {
            // The typed warehouse is discarded before the warning shows.
            q.cancel();
            recusa(*aviso);
        }
    } else if (nome == kObjetoCusto) {
        const ValidacaoObjeto v = validaObjetoCusto(session::Database1(), q.value(kObjetoCusto));
        if (v.aviso) {
            // When the validation asks for it, the cost object is cleared instead of cancelling
            // the whole edit.
            if (v.limpa)
                q.setValue(kObjetoCusto, QVariant());
            else
                q.cancel();
            recusa(*v.aviso);
        }
    } else if (nome != kConsumoReal) {
        return;
    }
    // Posting fires beforePost and afterPost, so each accepted change is written at once.
    q.post();
}

void TF_ConsumoInsumosOrdemProducaoDetalhe::Q_InsumosBeforePost()
{
    db::Query& q = *Q_Insumos;
    // Each _ANTERIOR field gets the field's current value whenever that value differs, by mesmo,
    // from the value before the edit.
    if (!mesmo(q.value(kAlmoxarifado), q.oldValue(kAlmoxarifado)))
        q.setValue(QStringLiteral("CODIGO_ALMOXARIFADO_ANTERIOR"), q.value(kAlmoxarifado));
    if (!mesmo(q.value(kObjetoCusto), q.oldValue(kObjetoCusto)))
        q.setValue(QStringLiteral("CODIGO_OBJETO_CUSTO_ANTERIOR"), q.value(kObjetoCusto));
}

void TF_ConsumoInsumosOrdemProducaoDetalhe::Q_InsumosAfterPost()
{
    // Both are read before saving and captured by value for the callback.
    const QVariant id = Q_Insumos->value(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO"));
    const bool rastreado = Q_Insumos->value(QStringLiteral("INSUMO_RASTREADO")).toDouble() == 1;
    // Traced consumption is written only for inputs flagged INSUMO_RASTREADO = 1, and the callback
    // ignores its bool.
    framework::saveCachedChanges(*Q_Insumos, [id, rastreado](bool) {
        if (rastreado)
            gravaConsumoRastreado(session::Database1(), id);
    });
}

// ---- searches ----------------------------------------------------------------------------------

bool TF_ConsumoInsumosOrdemProducaoDetalhe::preparaPesquisa(const QString& field)
{
    // A pending edit is posted first, so the search starts from a saved row. The result is the
    // editability of the current row's field.
    db::Query& q = *Q_Insumos;
    if (!q.isActive() || q.isEmpty())
        return false;
    if (q.state() != db::DatasetState::Browse)
        q.post();
    return celulaEditavel(q, q.recNo(), field);
}

void TF_ConsumoInsumosOrdemProducaoDetalhe::pesquisaAlmoxarifado()
{
    if (!preparaPesquisa(kAlmoxarifado) || !ordem_)
        return;
    // The warehouse search is limited by the company of the order's line.
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(
        pesquisaAlmoxarifadoSql(qint64(ordem_->codigoEmpresaLinha.toDouble())), 1, 2, 1, framework::pgWordSearch);
    // A blank choice leaves the row untouched. A value is set in edit mode, which runs the
    // field-change validation and post.
    if (db::isBlank(escolha))
        return;
    Q_Insumos->edit();
    Q_Insumos->setValue(kAlmoxarifado, escolha);
}

void TF_ConsumoInsumosOrdemProducaoDetalhe::pesquisaObjetoCusto()
{
    if (!preparaPesquisa(kObjetoCusto) || !ordem_)
        return;
    const QVariant conta = Q_Insumos->value(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    const bool comConta = !db::isBlank(conta);
    // The search is limited to the row's account only when that account has more than one cost
    // object. With three it passes the account code; with one it passes 0.
    const bool restrita = comConta && objetosDaConta(session::Database1(), conta, ordem_->codigoEmpresa) > 1;
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(
        pesquisaObjetoCustoSql(comConta, restrita ? qint64(conta.toDouble()) : 0), 2, 1, 1, framework::pgWordSearch);
    if (db::isBlank(escolha))
        return;
    Q_Insumos->edit();
    Q_Insumos->setValue(kObjetoCusto, escolha);
}

// ---- finalise and reopen ------------------------------------------------------------------------

void TF_ConsumoInsumosOrdemProducaoDetalhe::b_finalizarClick()
{
    if (!ordem_)
        return;
    // A pending cell edit is posted before the state changes.
    if (Q_Insumos->state() != db::DatasetState::Browse)
        Q_Insumos->post();
    if (finalizado())
        ReabreConsumo();
    else
        FinalizaConsumo();
    // Repaints, so cells show the new read-only state at once.
    grdInsumos->viewport()->update();
}

void TF_ConsumoInsumosOrdemProducaoDetalhe::FinalizaConsumo()
{
    // Collects every row, discarded ones included, for verificaFinalizacao.
    std::vector<Insumo> insumos;
    for (int row = 0; row < Q_Insumos->recordCount(); ++row) {
        const db::RowRef r(*Q_Insumos, row);
        Insumo i;
        i.codigoMaterial = r.value(QStringLiteral("CODIGO_MATERIAL"));
        i.consumoTeorico = r.value(QStringLiteral("CONSUMO_TEORICO")).toDouble();
        i.consumoReal = r.value(kConsumoReal).toDouble();
        i.descartar = r.value(QStringLiteral("DESCARTAR")).toDouble() != 0;
        i.almoxarifado = r.value(kAlmoxarifado);
        i.conta = r.value(QStringLiteral("CODIGO_CONTA_CONTABIL"));
        i.objetoCusto = r.value(kObjetoCusto);
        i.possuiCentroCusto = r.value(QStringLiteral("POSSUI_CENTRO_CUSTO")).toDouble() == 1;
        insumos.push_back(i);
    }
    if (const auto aviso = verificaFinalizacao(session::Database1(), *ordem_, insumos))
        recusa(*aviso);
    finaliza(session::Database1(), *ordem_);
    // The caption becomes kReabrir and the grid turns read-only.
    mostraSituacao(true);
}

void TF_ConsumoInsumosOrdemProducaoDetalhe::ReabreConsumo()
{
    // reabre returns a warning when the entry cannot be reopened; that warning goes through
    // recusa.
    if (const auto aviso = reabre(session::Database1(), *ordem_))
        recusa(*aviso);
    mostraSituacao(false);
}

// A finalised entry is shown only; an open one lets each row's rule decide
// which of its cells may change.
void TF_ConsumoInsumosOrdemProducaoDetalhe::mostraSituacao(bool finalizado)
{
    // The caption set here is the state that finalizado() reads.
    b_finalizar->setText(finalizado ? kReabrir : kFechar);
    // The grid as a whole turns read-only on top of the per-cell rule.
    grdInsumos->setReadOnly(finalizado);
}

} // namespace pcp::consumption
