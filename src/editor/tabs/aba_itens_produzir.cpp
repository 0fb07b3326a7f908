/*
 * Builds the items-to-produce tab: a banded, multi-select grid over Q_ItemTabelaPCP, with toolbar
 * buttons, a context menu and selection helpers. The query's cached updates go through an
 * UpdateSql that the tab owns. abre binds the order, type and company and opens the query, and
 * releia reopens it while keeping the current row. mostraTurnos and agrupaPorProcesso hide columns
 * by fixed index, so they depend on the column order built in the constructor. Each cell's colour
 * comes from corItem, given the row's SITUACAO and the column's field.
 */
#include "aba_itens_produzir.h"

#include "data/order_codes.h"
#include "data/order_columns.h"
#include "editor/item_sql.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flat_toolbar.h"
#include "platform/ui/grid_bands.h"
#include "platform/ui/grid_group_box.h"

#include <QAction>
#include <algorithm>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

namespace {

// The field whose cells turn red on active and concluded items; it is compared ignoring case.
const QString kSaldo = QStringLiteral("SALDO_CONTRATO");
// Grid column indexes taken from the constructor's list: DESCRICAO_PROCESSO comes first, and the
// nine fixed columns put TURNO1 at 9. Adding or moving a fixed column means changing these
// constants.
constexpr int kColunaProcesso = 0;
constexpr int kPrimeiroTurno = 9;

} // namespace

ui::CellStyle corItem(const QString& situacao, const QString& field)
{
    const bool saldo = field.compare(kSaldo, Qt::CaseInsensitive) == 0;
    // Example: an active item shows SALDO_CONTRATO in red and every other field in blue; a paused
    // item is red in every field; any other status gets the default style.
    if (situacao == data::situacao::Ativa)
        return {QColor(), saldo ? QColor(Qt::red) : QColor(Qt::blue)};
    if (situacao == data::situacao::Concluida)
        return {QColor(), saldo ? QColor(Qt::red) : QColor(Qt::black)};
    if (situacao == data::situacao::Pausa)
        return {QColor(), QColor(Qt::red)};
    return {};
}

AbaItensProduzir::AbaItensProduzir(db::Database& database, QWidget* parent)
    : AbaOrdem(QStringLiteral("TabItensProduzir"), parent),
      Q_ItemTabelaPCP(new db::Query(&database, QStringLiteral("Q_ItemTabelaPCP"), this)),
      textoOriginal(itemTabelaPcpSql()),
      Upd_ItemTabelaPCP(std::make_unique<db::UpdateSql>())
{
    Q_ItemTabelaPCP->setSql(textoOriginal);
    // With cached updates on, the query gets the UpdateSql filled by preencheUpdItemTabelaPcp as
    // its update object.
    Q_ItemTabelaPCP->setCachedUpdates(true);
    preencheUpdItemTabelaPcp(*Upd_ItemTabelaPCP);
    Q_ItemTabelaPCP->setUpdateObject(Upd_ItemTabelaPCP.get());
    formataItemTabelaPcp(*Q_ItemTabelaPCP);

    b_addItem = botao(QStringLiteral("b_addItem"), QStringLiteral("Inclui Item"));
    b_modificaItem = botao(QStringLiteral("b_modificaItem"), QStringLiteral("Altera Item"));
    b_excluiItem = botao(QStringLiteral("b_excluiItem"), QStringLiteral("Exclui Item"));
    btnAlterarTara = botao(QStringLiteral("btnAlterarTara"), QStringLiteral("Alterar Tara da Caixa"));
    b_imprime_etiqueta = botao(QStringLiteral("b_imprime_etiqueta"), QStringLiteral("Imprimir Etiqueta"));
    b_SelecionarTodos = botao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    // b_modificaItem and the three selection buttons are not passed to governa.
    for (QWidget* b : {b_addItem, b_excluiItem, btnAlterarTara, b_imprime_etiqueta})
        governa(b);

    cxGrid1DBBandedTableView1 = new ui::DataGrid(QStringLiteral("cxGrid1DBBandedTableView1"), this);
    const auto somenteLeitura = [](ui::GridColumn c) {
        c.readOnly = true;
        return c;
    };
    const auto botaoReticencias = [](ui::GridColumn c) {
        c.ellipsisButton = true;
        return c;
    };
    const auto tresCasas = [](ui::GridColumn c) {
        c.displayFormat = QStringLiteral(",0.000");
        return c;
    };
    QList<ui::GridColumn> colunas = {
        somenteLeitura(coluna("DESCRICAO_PROCESSO", "Processo")),
        somenteLeitura(codigo("CODIGO_PRODUTO", "Produto")),
        somenteLeitura(coluna("NOME_PRODUTO", "Descrição")),
        somenteLeitura(coluna("UNIDADE_MEDIDA", "Und")),
        somenteLeitura(codigo("SIF", "SIF")),
        botaoReticencias(codigo("ID_ORDEM_VENDA", "Ordem Venda")),
        somenteLeitura(tresCasas(coluna("TOTAL_ALOCADO", "Programado"))),
        somenteLeitura(tresCasas(coluna("SALDO_CONTRATO", "A Programar"))),
        tresCasas(coluna("QUANTIDADE_PRODUZIR", "Quantidade"))};
    // Appends TURNO1 to TURNO4, captioned "1o." to "4o.", at indexes 9 to 12.
    for (int turno = 1; turno <= 4; ++turno)
        colunas << coluna(QStringLiteral("TURNO%1").arg(turno), QStringLiteral("%1o.").arg(turno), true);
    cxGrid1DBBandedTableView1->setDataset(Q_ItemTabelaPCP, colunas);
    // The style function runs for each cell and reads the row's SITUACAO from the query, so the
    // colours follow the data after any reopen.
    cxGrid1DBBandedTableView1->datasetModel()->setCellStyle(
        [](const db::Query& q, int row, const QString& field) {
            return corItem(db::RowRef(q, row).asString(data::item_tabela_pcp::SITUACAO), field);
        });
    // Extended selection lets the user pick several rows, which linhasSelecionadas and the
    // selection buttons work on.
    cxGrid1DBBandedTableView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette selecao = cxGrid1DBBandedTableView1->palette();
    selecao.setColor(QPalette::Highlight, QColor(10, 36, 106));
    selecao.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1DBBandedTableView1->setPalette(selecao);
    governaGrade(cxGrid1DBBandedTableView1);
    Bandas = new ui::GridBands(QStringLiteral("cxGrid1DBBandedTableView1Bandas"), cxGrid1DBBandedTableView1, this);
    // Each band spans from a first field to a last: the sales-order band from ID_ORDEM_VENDA to
    // SALDO_CONTRATO, and the shift band over the four TURNO columns.
    Bandas->setBands({{QStringLiteral("Ordem de Venda"), QStringLiteral("ID_ORDEM_VENDA"), QStringLiteral("SALDO_CONTRATO")},
                      {QStringLiteral("Turno"), QStringLiteral("TURNO1"), QStringLiteral("TURNO4")}});
    CaixaAgrupamento = new ui::GridGroupBox(QStringLiteral("cxGrid1DBBandedTableView1CaixaAgrupamento"),
                                            cxGrid1DBBandedTableView1, this);
    // Shown only while agrupaPorProcesso groups the rows.
    CaixaAgrupamento->hide();
    corpo()->addWidget(CaixaAgrupamento);
    corpo()->addWidget(Bandas);
    // With no spacing, the group box, the bands and the grid stack without gaps.
    corpo()->setSpacing(0);
    corpo()->addWidget(cxGrid1DBBandedTableView1, 1);

    PopupMenu5 = new ui::ContextMenu(QStringLiteral("PopupMenu5"), this, false);
    Adiciona = PopupMenu5->addItem(QStringLiteral("Adiciona"), QStringLiteral("Adiciona"),
                                   QKeySequence(Qt::Key_Insert), b_addItem);
    Modifica = PopupMenu5->addItem(QStringLiteral("Modifica"), QStringLiteral("Modifica"),
                                   QKeySequence(Qt::ALT | Qt::Key_Return), b_modificaItem);
    Exclui = PopupMenu5->addItem(QStringLiteral("Exclui"), QStringLiteral("Exclui"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete), b_excluiItem);
    Imprimir = PopupMenu5->addItem(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"),
                                   QKeySequence(Qt::CTRL | Qt::Key_I), b_imprime_etiqueta);
    PopupMenu5->attachTo(cxGrid1DBBandedTableView1);

    connect(b_SelecionarTodos, &QToolButton::clicked, this, &AbaItensProduzir::selecionarTodos);
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, &AbaItensProduzir::desmarcarTodos);
    connect(b_InverterSelecao, &QToolButton::clicked, this, &AbaItensProduzir::inverterSelecao);
}

AbaItensProduzir::~AbaItensProduzir()
{
    // Detaches the update object before the unique_ptr member deletes it. The query is a child of
    // this widget and is destroyed later with the QObject children, so otherwise it would keep a
    // pointer to a deleted UpdateSql.
    Q_ItemTabelaPCP->setUpdateObject(nullptr);
}

void AbaItensProduzir::abre(const QVariant& idTabelaPcp, const QVariant& tipoOrdem, const QVariant& codigoEmpresa)
{
    // Closed first so the new parameters take effect on open, even if the query was active.
    Q_ItemTabelaPCP->close();
    Q_ItemTabelaPCP->setParam(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_ItemTabelaPCP->setParam(QStringLiteral("tipo_ordem"), tipoOrdem);
    Q_ItemTabelaPCP->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    Q_ItemTabelaPCP->open();
}

void AbaItensProduzir::fecha() { Q_ItemTabelaPCP->close(); }

void AbaItensProduzir::releia()
{
    if (!Q_ItemTabelaPCP->isActive())
        return;
    // An empty result has no current row to return to, so no key is kept and the cursor stays
    // where reopen leaves it.
    const QVariant atual = Q_ItemTabelaPCP->isEmpty() ? QVariant()
                                                     : Q_ItemTabelaPCP->value(QStringLiteral("ID_ITEM_TABELA_PCP"));
    Q_ItemTabelaPCP->reopen();
    if (atual.isValid())
        Q_ItemTabelaPCP->locate({QStringLiteral("ID_ITEM_TABELA_PCP")}, {atual});
}

void AbaItensProduzir::mostraTurnos(const QList<int>& turnos, bool usaTurno)
{
    for (int turno = 1; turno <= 4; ++turno)
        cxGrid1DBBandedTableView1->setColumnHidden(kPrimeiroTurno + turno - 1, !(usaTurno && turnos.contains(turno)));
}

void AbaItensProduzir::agrupaPorProcesso(bool agrupar)
{
    // The Processo column is visible only while the rows are grouped by it; expandAll then opens
    // every group so no row stays folded away.
    cxGrid1DBBandedTableView1->setColumnHidden(kColunaProcesso, !agrupar);
    cxGrid1DBBandedTableView1->groupBy(agrupar ? QStringLiteral("DESCRICAO_PROCESSO") : QString());
    cxGrid1DBBandedTableView1->expandAll();
    CaixaAgrupamento->setVisible(agrupar);
}

void AbaItensProduzir::habilitaEdicao(bool habilitar) { AbaOrdem::habilitaEdicao(habilitar); }

std::vector<int> AbaItensProduzir::linhasSelecionadas() const
{
    return cxGrid1DBBandedTableView1->selectedDatasetRows();
}

void AbaItensProduzir::selecionarTodos() { cxGrid1DBBandedTableView1->selectAll(); }

void AbaItensProduzir::desmarcarTodos() { cxGrid1DBBandedTableView1->clearSelection(); }

void AbaItensProduzir::inverterSelecao()
{
    QAbstractItemModel* model = cxGrid1DBBandedTableView1->model();
    // There is nothing to invert with no model or no rows, and index(rowCount() - 1, ...) would
    // not be valid then.
    if (!model || model->rowCount() == 0)
        return;
    // One range from the first cell to the last covers the whole model, and Toggle with Rows flips
    // each row. For example, with rows 1 and 3 selected out of five, rows 0, 2 and 4 end up
    // selected.
    const QItemSelection tudo(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
    cxGrid1DBBandedTableView1->selectionModel()->select(tudo, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

} // namespace pcp::editor
