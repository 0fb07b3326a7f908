/*
 * Builds the raw-material tab: a read-only grid over Q_MateriaPrima with its buttons and context
 * menu, and below it a group box with a second read-only grid over Q_MateriaPrimaManual and its
 * own buttons and menu. Both queries use cached updates through UpdateSql objects that the tab
 * owns and detaches in its destructor. abre and abreManual each bind parameters and open their own
 * query, and releia and releiaManual reopen them on the current key. mostraColunasMateriaPrima
 * hides columns by field name, so it works on any DataGrid whatever the column order.
 */
#include "aba_materia_prima.h"

#include "editor/materia_sql.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flat_toolbar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

namespace {

// Creates an auto-raised tool button inside grupo and adds it to grupo's layout, which must
// already exist; both callers set a QHBoxLayout first.
QToolButton* botaoDoGrupo(QWidget* grupo, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(grupo);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    grupo->layout()->addWidget(b);
    return b;
}

void releiaNaLinha(db::Query& q, const QString& chave)
{
    // An inactive query stays closed; it is not opened here.
    if (!q.isActive())
        return;
    // The current row's key is read before reopen, and afterwards locate moves back to that row if
    // it still exists. An empty result keeps no key, so nothing is located.
    const QVariant atual = q.isEmpty() ? QVariant() : q.value(chave);
    q.reopen();
    if (atual.isValid())
        q.locate({chave}, {atual});
}

} // namespace

void mostraColunasMateriaPrima(ui::DataGrid* grade, const ColunasMateriaPrima& colunas)
{
    // Columns are matched by field name, so their order does not matter; columns with any other
    // field keep their visibility.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const QString campo = grade->fieldOf(c);
        if (campo == u"DESCRICAO_PROCESSO")
            grade->setColumnHidden(c, !colunas.processo);
        else if (campo == u"CODIGO_PRODUTO" || campo == u"DESCRICAO_PRODUTO")
            grade->setColumnHidden(c, !colunas.produto);
        else if (campo == u"CODIGO_UNIDADE_MEDIDA")
            grade->setColumnHidden(c, !colunas.unidade);
    }
}

QList<ui::GridColumn> AbaMateriaPrima::colunasGrade()
{
    ui::GridColumn quantidade = coluna("QUANTIDADE", "Quantidade");
    // Quantities are shown without decimals, with thousands grouping.
    quantidade.displayFormat = QStringLiteral(",0");
    return {coluna("DESCRICAO_PROCESSO", "Processo"),
            codigo("CODIGO_PRODUTO", "Código"),
            coluna("DESCRICAO_PRODUTO", "Descrição Produto"),
            quantidade,
            coluna("CODIGO_UNIDADE_MEDIDA", "Und."),
            coluna("IGNORA_PESAGEM_CONFERENCIA", "Ignorar Pesagem", true),
            coluna("IGNORA_LEITURA_ETIQUETA", "Ignorar Leitura", true),
            coluna("DESCRICAO_LOTE", "Descrição Lote"),
            coluna("DESCRICAO_PROCEDENCIA", "Procedência"),
            coluna("DATA_ABATE", "Data Abate"),
            coluna("PLACA", "Placa"),
            coluna("OBSERVACAO_REDUZIDA", "Observação"),
            codigo("ID_RECEPCAO_PRODUTO", "Código Recepção"),
            coluna("NOME_FORNECEDOR", "Fornecedor"),
            coluna("PECUARISTA_GRID", "Pecuarista")};
}

AbaMateriaPrima::AbaMateriaPrima(db::Database& database, QWidget* parent)
    : AbaOrdem(QStringLiteral("TabMateriaPrima"), parent),
      Q_MateriaPrima(new db::Query(&database, QStringLiteral("Q_MateriaPrima"), this)),
      Q_MateriaPrimaManual(new db::Query(&database, QStringLiteral("Q_MateriaPrimaManual"), this)),
      Upd_MateriaPrima(std::make_unique<db::UpdateSql>()),
      Upd_MateriaPrimaManual(std::make_unique<db::UpdateSql>())
{
    Q_MateriaPrima->setSql(materiaPrimaSql());
    // Both queries keep edits in their cache and get, as update object, an UpdateSql filled by the
    // matching preenche function; the tab owns these through unique_ptr.
    Q_MateriaPrima->setCachedUpdates(true);
    preencheUpdMateriaPrima(*Upd_MateriaPrima);
    Q_MateriaPrima->setUpdateObject(Upd_MateriaPrima.get());
    formataMateriaPrima(*Q_MateriaPrima);
    Q_MateriaPrimaManual->setSql(materiaPrimaManualSql());
    Q_MateriaPrimaManual->setCachedUpdates(true);
    preencheUpdMateriaPrimaManual(*Upd_MateriaPrimaManual);
    Q_MateriaPrimaManual->setUpdateObject(Upd_MateriaPrimaManual.get());
    formataMateriaPrimaManual(*Q_MateriaPrimaManual);

    b_addMateria = botaoGovernado(QStringLiteral("b_addMateria"), QStringLiteral("Inclui Matéria-Prima"));
    b_modificaMateria = botaoGovernado(QStringLiteral("b_modificaMateria"), QStringLiteral("Altera Matéria-Prima"));
    b_excluiMateria = botaoGovernado(QStringLiteral("b_excluiMateria"), QStringLiteral("Exclui Matéria-Prima"));
    pnlAtualizaMateriaPrima = new QWidget(this);
    pnlAtualizaMateriaPrima->setObjectName(QStringLiteral("pnlAtualizaMateriaPrima"));
    pnlAtualizaMateriaPrima->setLayout(new QHBoxLayout);
    pnlAtualizaMateriaPrima->layout()->setContentsMargins(0, 0, 0, 0);
    B_AtualizaMateriaPrima = botaoDoGrupo(pnlAtualizaMateriaPrima, QStringLiteral("B_AtualizaMateriaPrima"),
                                          QStringLiteral("&Atualizar Matéria-Prima"));
    governa(B_AtualizaMateriaPrima);
    // Inserted before the bar's last item. On an empty bar count() - 1 is -1, which
    // QBoxLayout::insertWidget treats as appending.
    botoes()->insertWidget(botoes()->count() - 1, pnlAtualizaMateriaPrima);

    cxGrid3DBTableView1 = new ui::DataGrid(QStringLiteral("cxGrid3DBTableView1"), this);
    cxGrid3DBTableView1->setDataset(Q_MateriaPrima, colunasGrade());
    cxGrid3DBTableView1->setReadOnly(true);
    corpo()->addWidget(cxGrid3DBTableView1, 1);
    PopupMenu3 = new ui::ContextMenu(QStringLiteral("PopupMenu3"), this, false);
    PopupMenu3->addItem(QStringLiteral("Adiciona"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert), b_addMateria);
    PopupMenu3->addItem(QStringLiteral("Modifica"), QStringLiteral("Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return),
                        b_modificaMateria);
    PopupMenu3->addItem(QStringLiteral("Exclui"), QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        b_excluiMateria);
    PopupMenu3->attachTo(cxGrid3DBTableView1);

    gbMateriaPrimaManual = new QGroupBox(QStringLiteral("Matéria-Prima Manual"), this);
    gbMateriaPrimaManual->setObjectName(QStringLiteral("gbMateriaPrimaManual"));
    auto* manual = new QVBoxLayout(gbMateriaPrimaManual);
    auto* botoesManual = new QWidget(gbMateriaPrimaManual);
    botoesManual->setLayout(new QHBoxLayout);
    botoesManual->layout()->setContentsMargins(0, 0, 0, 0);
    btnAdicionaMateriaPrimaManual = botaoDoGrupo(botoesManual, QStringLiteral("btnAdicionaMateriaPrimaManual"),
                                                 QStringLiteral("Inclui Matéria-Prima"));
    btnExcluiMateriaPrimaManual = botaoDoGrupo(botoesManual, QStringLiteral("btnExcluiMateriaPrimaManual"),
                                               QStringLiteral("Exclui Matéria-Prima"));
    // The stretch after the two buttons keeps them at the left of the group box.
    static_cast<QHBoxLayout*>(botoesManual->layout())->addStretch();
    governa(btnAdicionaMateriaPrimaManual);
    governa(btnExcluiMateriaPrimaManual);
    manual->addWidget(botoesManual);
    cxGridMaterialPrimaManualDBTV = new ui::DataGrid(QStringLiteral("cxGridMaterialPrimaManualDBTV"), gbMateriaPrimaManual);
    ui::GridColumn numero = coluna("NUMERO", "Número");
    // Example: a NUMERO of 7 shows as 0007.
    numero.displayFormat = QStringLiteral("0000");
    ui::GridColumn peso = coluna("PESO", "Peso");
    peso.displayFormat = QStringLiteral(",0.000");
    cxGridMaterialPrimaManualDBTV->setDataset(
        Q_MateriaPrimaManual, {codigo("ID_TABELA_PCP", "OP"), codigo("NUMERO_LOTE", "Lote"),
                               codigo("CODIGO_PRODUTO", "Produto"), coluna("DESCRICAO_PRODUTO", "Descrição"), numero,
                               peso});
    cxGridMaterialPrimaManualDBTV->setReadOnly(true);
    manual->addWidget(cxGridMaterialPrimaManualDBTV);
    PopupMenu6 = new ui::ContextMenu(QStringLiteral("PopupMenu6"), this, false);
    // The object names differ from PopupMenu3's, though both menus use Insert and Ctrl+Delete;
    // each menu is attached to its own grid.
    PopupMenu6->addItem(QStringLiteral("AdicionaManual"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert),
                        btnAdicionaMateriaPrimaManual);
    PopupMenu6->addItem(QStringLiteral("ExcluiManual"), QStringLiteral("Exclui"),
                        QKeySequence(Qt::CTRL | Qt::Key_Delete), btnExcluiMateriaPrimaManual);
    PopupMenu6->attachTo(cxGridMaterialPrimaManualDBTV);
    // The manual group goes under the main grid, and only the main grid takes the stretch.
    corpo()->addWidget(gbMateriaPrimaManual);
}

AbaMateriaPrima::~AbaMateriaPrima()
{
    // The queries are children of this widget and outlive the unique_ptr members, so their update
    // objects are cleared before the UpdateSql objects are deleted.
    Q_MateriaPrima->setUpdateObject(nullptr);
    Q_MateriaPrimaManual->setUpdateObject(nullptr);
}

void AbaMateriaPrima::abre(const QVariant& idTabelaPcp, int sobra)
{
    // Closed first so the new order id and sobra are used on open, even when the query was active.
    Q_MateriaPrima->close();
    Q_MateriaPrima->setParam(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_MateriaPrima->setParam(QStringLiteral("sobra"), sobra);
    Q_MateriaPrima->open();
}

void AbaMateriaPrima::fecha() { Q_MateriaPrima->close(); }

// Returns to the same ID_ORDEM_PRODUCAO row after reopening.
void AbaMateriaPrima::releia() { releiaNaLinha(*Q_MateriaPrima, QStringLiteral("ID_ORDEM_PRODUCAO")); }

void AbaMateriaPrima::abreManual(const QVariant& idTabelaPcp)
{
    Q_MateriaPrimaManual->close();
    Q_MateriaPrimaManual->setParam(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_MateriaPrimaManual->open();
}

// The manual rows are found again by ID_PESAGEM_DESOSSA.
void AbaMateriaPrima::releiaManual() { releiaNaLinha(*Q_MateriaPrimaManual, QStringLiteral("ID_PESAGEM_DESOSSA")); }

void AbaMateriaPrima::habilitaEdicao(bool habilitar) { AbaOrdem::habilitaEdicao(habilitar); }

void AbaMateriaPrima::mostraColunas(const ColunasMateriaPrima& colunas)
{
    mostraColunasMateriaPrima(cxGrid3DBTableView1, colunas);
}

bool AbaMateriaPrima::colunasProdutoVisiveis() const
{
    // Reports the visibility of the CODIGO_PRODUTO column, which mostraColunas sets together with
    // DESCRICAO_PRODUTO; a grid without that field gives false.
    for (int c = 0; c < cxGrid3DBTableView1->model()->columnCount(); ++c)
        if (cxGrid3DBTableView1->fieldOf(c) == u"CODIGO_PRODUTO")
            return !cxGrid3DBTableView1->isColumnHidden(c);
    return false;
}

} // namespace pcp::editor
