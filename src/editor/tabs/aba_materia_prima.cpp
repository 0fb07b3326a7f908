#include "aba_materia_prima.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

namespace {

const char* const kMateriaPrima = R"SQL(SELECT /*PRG# 7174*/ o.*, p.codigo_produto, p.descricao AS descricao_produto
  FROM norta_pcp.ordem_producao o
  LEFT JOIN norta_ven.produto p ON p.sequencial_produto = o.sequencial_produto
 WHERE o.id_tabela_pcp = :id_tabela_pcp
   AND coalesce(o.sobra, 0) = :sobra
 ORDER BY o.id_ordem_producao)SQL";

QToolButton* botaoDoGrupo(QGroupBox* grupo, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(grupo);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    grupo->layout()->addWidget(b);
    return b;
}

} // namespace

AbaMateriaPrima::AbaMateriaPrima(db::Database& database, QWidget* parent)
    : AbaOrdem(QStringLiteral("TabMateriaPrima"), parent),
      Q_MateriaPrima(new db::Query(&database, QStringLiteral("Q_MateriaPrima"), this))
{
    Q_MateriaPrima->setSql(QString::fromUtf8(kMateriaPrima));
    Q_MateriaPrima->setCachedUpdates(true);
    Q_MateriaPrima->fieldSettings(QStringLiteral("QUANTIDADE")).displayFormat = QStringLiteral(",0");
    b_addMateria = botao(QStringLiteral("b_addMateria"), QStringLiteral("&Adicionar"));
    b_modificaMateria = botao(QStringLiteral("b_modificaMateria"), QStringLiteral("&Modificar"));
    b_excluiMateria = botao(QStringLiteral("b_excluiMateria"), QStringLiteral("E&xcluir"));
    B_AtualizaMateriaPrima = botao(QStringLiteral("B_AtualizaMateriaPrima"), QStringLiteral("Atualizar"));

    cxGrid2DBTableView1 = new ui::DataGrid(QStringLiteral("cxGrid2DBTableView1"), this);
    cxGrid2DBTableView1->setDataset(
        Q_MateriaPrima, {codigo("CODIGO_PRODUTO", "Produto"), coluna("DESCRICAO_PRODUTO", "Descrição"),
                         coluna("QUANTIDADE", "Quantidade")});
    cxGrid2DBTableView1->setReadOnly(true);
    corpo()->addWidget(cxGrid2DBTableView1, 1);

    gbMateriaPrimaManual = new QGroupBox(QStringLiteral("Matéria-Prima Manual"), this);
    gbMateriaPrimaManual->setObjectName(QStringLiteral("gbMateriaPrimaManual"));
    gbMateriaPrimaManual->setLayout(new QHBoxLayout);
    btnAdicionaMateriaPrimaManual =
        botaoDoGrupo(gbMateriaPrimaManual, QStringLiteral("btnAdicionaMateriaPrimaManual"), QStringLiteral("Inclui Matéria-Prima"));
    btnExcluiMateriaPrimaManual =
        botaoDoGrupo(gbMateriaPrimaManual, QStringLiteral("btnExcluiMateriaPrimaManual"), QStringLiteral("Exclui Matéria-Prima"));
    corpo()->addWidget(gbMateriaPrimaManual);

    for (QWidget* b : {static_cast<QWidget*>(b_addMateria), static_cast<QWidget*>(b_modificaMateria),
                       static_cast<QWidget*>(b_excluiMateria), static_cast<QWidget*>(B_AtualizaMateriaPrima),
                       static_cast<QWidget*>(btnAdicionaMateriaPrimaManual),
                       static_cast<QWidget*>(btnExcluiMateriaPrimaManual)})
        governa(b);
}

void AbaMateriaPrima::abre(const QVariant& idTabelaPcp, int sobra)
{
    Q_MateriaPrima->close();
    Q_MateriaPrima->setParam(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    Q_MateriaPrima->setParam(QStringLiteral("sobra"), sobra);
    Q_MateriaPrima->open();
}

void AbaMateriaPrima::fecha() { Q_MateriaPrima->close(); }

void AbaMateriaPrima::releia()
{
    if (!Q_MateriaPrima->isActive())
        return;
    const QVariant atual =
        Q_MateriaPrima->isEmpty() ? QVariant() : Q_MateriaPrima->value(QStringLiteral("ID_ORDEM_PRODUCAO"));
    Q_MateriaPrima->reopen();
    if (atual.isValid())
        Q_MateriaPrima->locate({QStringLiteral("ID_ORDEM_PRODUCAO")}, {atual});
}

void AbaMateriaPrima::habilitaEdicao(bool habilitar) { AbaOrdem::habilitaEdicao(habilitar); }

void AbaMateriaPrima::mostraColunasProduto(bool visiveis)
{
    for (int column : {0, 1})
        cxGrid2DBTableView1->setColumnHidden(column, !visiveis);
}

bool AbaMateriaPrima::colunasProdutoVisiveis() const { return !cxGrid2DBTableView1->isColumnHidden(0); }

} // namespace pcp::editor
