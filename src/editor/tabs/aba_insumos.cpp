/*
 * Builds an inputs tab from a Nomes set of object names, so one class serves both the plain inputs
 * tab and the joint-production one (insumos() and conjunto()). The constructor lays out the button
 * panel, the closing selector, an optional message label, the grid and, on per-product tabs, a
 * colour legend. setDatasets then binds the grid to the inputs query and keeps the closings query
 * for the selector. The mostra methods switch the visibility of each part afterwards, and
 * escolheTodos refills the selector from the kept query.
 */
#include "aba_insumos.h"

#include "platform/db/query.h"
#include "platform/ui/coloured_label.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flat_toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

namespace {

// Code and caption pairs for the species column, used both as the column's pick list and as the
// delegate's combo items.
const QList<std::pair<QVariant, QString>> kEspecies = {{QStringLiteral("E"), QStringLiteral("Embalagem")},
                                                       {QStringLiteral("I"), QStringLiteral("Insumo")}};

// The species column picks from Q_EspecieEmbalagem's two rows.
class EspecieDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each caption goes in with its code as item data, so the value written back is the code and
    // not the caption.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        for (const auto& [codigo, descricao] : kEspecies)
            combo->addItem(descricao, codigo);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // Finds the item whose data equals the cell's code; a code not in kEspecies gives -1 and
        // leaves the combo with no current item.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QVariant codigo = static_cast<QComboBox*>(editor)->currentData();
        // Writes only when the chosen code differs from the cell's, so confirming the same species
        // makes no setData call.
        if (codigo.toString() != index.data(Qt::EditRole).toString())
            model->setData(index, codigo, Qt::EditRole);
    }
};

} // namespace

AbaInsumos::Nomes AbaInsumos::insumos()
{
    // The plain inputs tab: it has a message label and the product and process columns.
    return {QStringLiteral("tbInsumos"), QStringLiteral("b_adicionarInsumo"), QStringLiteral("b_AtualizaInsumos"),
            QStringLiteral("b_excluirInsumo"), QStringLiteral("pnlFechamentoParcial"),
            QStringLiteral("cmbSituacaoParcial"), QStringLiteral("cxGridDBTableView1"), QStringLiteral("lblMensagem"),
            true};
}

AbaInsumos::Nomes AbaInsumos::conjunto()
{
    // The joint-production tab. The empty message name means no label is built and mostraMensagem
    // does nothing. With porProduto false there is no legend and no two leading columns.
    return {QStringLiteral("tbOutrosInsumosConjunto"), QStringLiteral("btnAddInsumosProdConjunta"),
            QStringLiteral("btnAtualizarInsumosProdConjunta"), QStringLiteral("btnExcluirInsumosProdConjunta"),
            QStringLiteral("pnlFechamentoParcialConjunta"), QStringLiteral("cmbEncerramentoProdConjunta"),
            QStringLiteral("grdOutrosInsumosProdConjunto"), QString(), false};
}

AbaInsumos::AbaInsumos(const Nomes& nomes, QWidget* parent) : AbaOrdem(nomes.aba, parent)
{
    atualizar = botao(nomes.atualizar, QStringLiteral("&Atualizar Insumos"));
    adicionar = botao(nomes.adicionar, QStringLiteral("Inclui Item"));
    excluir = botao(nomes.excluir, QStringLiteral("Exclui Item"));
    for (QWidget* b : {adicionar, atualizar, excluir})
        governa(b);
    Panel8 = new QWidget(this);
    // The tab without a message names its panel after itself, e.g.
    // "tbOutrosInsumosConjuntoBotoes", so its name differs from the other tab's "Panel8".
    Panel8->setObjectName(nomes.mensagem.isEmpty() ? nomes.aba + "Botoes" : QStringLiteral("Panel8"));
    auto* linhaBotoes = new QHBoxLayout(Panel8);
    linhaBotoes->setContentsMargins(0, 0, 0, 0);
    for (QWidget* b : {atualizar, adicionar, excluir})
        linhaBotoes->addWidget(b);
    botoes()->insertWidget(0, Panel8);

    pnlFechamentoParcial = new QWidget(this);
    pnlFechamentoParcial->setObjectName(nomes.painelFechamentoParcial);
    auto* row = new QHBoxLayout(pnlFechamentoParcial);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Encerramento"), pnlFechamentoParcial));
    cmbEncerramento = new QComboBox(pnlFechamentoParcial);
    cmbEncerramento->setObjectName(nomes.encerramento);
    cmbEncerramento->setMinimumContentsLength(32);
    row->addWidget(cmbEncerramento);
    row->addStretch();
    corpo()->addWidget(pnlFechamentoParcial);
    // activated is emitted only on user interaction, so the selection that escolheTodos makes in
    // code does not emit encerramentoEscolhidoPeloUsuario.
    connect(cmbEncerramento, &QComboBox::activated, this, &AbaInsumos::encerramentoEscolhidoPeloUsuario);

    // Only a Nomes with a message name gets the label; otherwise lblMensagem stays null, and
    // mostraMensagem checks for that.
    if (!nomes.mensagem.isEmpty()) {
        lblMensagem = new QLabel(this);
        lblMensagem->setObjectName(nomes.mensagem);
        QFont fonte = lblMensagem->font();
        fonte.setBold(true);
        fonte.setPointSize(fonte.pointSize() + 4);
        lblMensagem->setFont(fonte);
        QPalette p = lblMensagem->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 0));
        lblMensagem->setPalette(p);
        lblMensagem->setWordWrap(true);
        lblMensagem->hide();
        corpo()->addWidget(lblMensagem);
    }

    grade = new ui::DataGrid(nomes.grade, this);
    QPalette selecao = grade->palette();
    selecao.setColor(QPalette::Highlight, QColor(10, 36, 106));
    selecao.setColor(QPalette::HighlightedText, Qt::white);
    grade->setPalette(selecao);
    governaGrade(grade);
    corpo()->addWidget(grade, 1);
    if (nomes.porProduto) {
        auto* linhaLegenda = new QHBoxLayout;
        linhaLegenda->addWidget(new QLabel(QStringLiteral("Legenda"), this));
        linhaLegenda->addWidget(ui::colouredLabel(QStringLiteral("Descartado"), Qt::gray, this));
        linhaLegenda->addWidget(ui::colouredLabel(QStringLiteral("Inseridos Manualmente"), Qt::blue, this));
        linhaLegenda->addWidget(ui::colouredLabel(QStringLiteral("Permite Alteração"), Qt::darkGreen, this));
        linhaLegenda->addStretch();
        corpo()->addLayout(linhaLegenda);
    }
    porProduto_ = nomes.porProduto;

    // The menu items come with the matching buttons: Insert with adicionar and Ctrl+Delete with
    // excluir.
    PopupMenu = new ui::ContextMenu(nomes.grade + "Menu", this, false);
    Adiciona = PopupMenu->addItem(QStringLiteral("Adiciona"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert),
                                  adicionar);
    Exclui = PopupMenu->addItem(QStringLiteral("Exclui"), QStringLiteral("Exclui"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete), excluir);
    PopupMenu->attachTo(grade);
}

void AbaInsumos::setDatasets(db::Query* insumos, db::Query* encerramentos)
{
    encerramentos_ = encerramentos;
    const auto somenteLeitura = [](ui::GridColumn c) {
        c.readOnly = true;
        return c;
    };
    const auto consumo = [&](const char* field, const char* title) {
        ui::GridColumn c = somenteLeitura(coluna(QLatin1String(field), QString::fromUtf8(title)));
        c.displayFormat = QStringLiteral(",0.00000");
        return c;
    };
    ui::GridColumn especie = coluna(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"));
    especie.pickList = kEspecies;
    QList<ui::GridColumn> colunas;
    // Per-product tabs start with Processo and Produto; the remaining columns follow in the same
    // order on both tabs.
    if (porProduto_)
        colunas << somenteLeitura(coluna(QStringLiteral("PROCESSO"), QStringLiteral("Processo")))
                << somenteLeitura(coluna(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Produto")));
    colunas << somenteLeitura(coluna(QStringLiteral("DESCRICAO_MATERIAL"), QStringLiteral("Descrição")))
            << somenteLeitura(coluna(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und")))
            << especie
            << coluna(QStringLiteral("DESCARTAR"), QStringLiteral("Descartar"), true)
            << coluna(QStringLiteral("REQUISICAO"), QStringLiteral("Requisição"), true)
            << somenteLeitura(coluna(QStringLiteral("INSUMO_RASTREADO"), QStringLiteral("Rastreado"), true))
            << consumo("CONSUMO_PREVISTO", "Consumo Previsto") << consumo("CONSUMO_TEORICO", "Consumo Teórico")
            << consumo("CONSUMO_REAL", "Consumo Real");
    grade->setDataset(insumos, colunas);
    // This has to come after setDataset, because the ESPECIE column index is looked up in the
    // model that setDataset installs.
    grade->setItemDelegateForColumn(grade->datasetModel()->columnOfField(QStringLiteral("ESPECIE")),
                                    new EspecieDelegate(grade));
    // setDataset builds the columns anew, so the traced-column visibility stored by earlier
    // mostraRastreado calls is applied again here.
    mostraRastreado(rastreado_);
}

void AbaInsumos::mostraFechamentoParcial(bool visivel) { pnlFechamentoParcial->setVisible(visivel); }

// isHidden rather than isVisible: the answer follows mostraFechamentoParcial even while the tab
// itself is not on screen.
bool AbaInsumos::fechamentoParcialVisivel() const { return !pnlFechamentoParcial->isHidden(); }

void AbaInsumos::mostraRastreado(bool visivel)
{
    rastreado_ = visivel;
    // Before setDatasets there is no model yet, so the flag is only stored and setDatasets applies
    // it later.
    if (grade->datasetModel())
        grade->setColumnHidden(grade->datasetModel()->columnOfField(QStringLiteral("INSUMO_RASTREADO")), !visivel);
}

void AbaInsumos::mostraMensagem(const QString& mensagem)
{
    if (!lblMensagem)
        return;
    // A non-empty message hides the grid and the button panel and shows the label; an empty one
    // restores both and hides the label.
    const bool semFicha = !mensagem.isEmpty();
    grade->setVisible(!semFicha);
    Panel8->setVisible(!semFicha);
    lblMensagem->setText(mensagem);
    lblMensagem->setVisible(semFicha);
}

QVariant AbaInsumos::encerramentoEscolhido() const
{
    const QVariant v = cmbEncerramento->currentData();
    // With no current item, as after an empty refill or a missing 0 entry, the answer is 0 rather
    // than an invalid QVariant.
    return v.isValid() ? v : QVariant(0);
}

void AbaInsumos::escolheTodos()
{
    preencheEncerramentos();
    // Selects the row whose id is 0. If the closings query has no such row, findData gives -1 and
    // the selector has no current item, which encerramentoEscolhido still reports as 0.
    cmbEncerramento->setCurrentIndex(cmbEncerramento->findData(0.0));
}

void AbaInsumos::preencheEncerramentos()
{
    cmbEncerramento->clear();
    // A missing or closed query leaves the selector empty.
    if (!encerramentos_ || !encerramentos_->isActive())
        return;
    for (int row = 0; row < encerramentos_->recordCount(); ++row) {
        const db::RowRef r(*encerramentos_, row);
        // Ids are stored as double, the same type escolheTodos searches for with 0.0.
        cmbEncerramento->addItem(r.asString(QStringLiteral("DESCRICAO")),
                                 r.value(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).toDouble());
    }
}

} // namespace pcp::editor
