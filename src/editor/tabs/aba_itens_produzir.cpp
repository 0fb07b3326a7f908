#include "aba_itens_produzir.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

namespace {

const char* const kItens = R"SQL(SELECT /*PRG# 7174*/ t.*, p.codigo_produto, p.descricao AS descricao_produto,
       CAST(:tipo_ordem AS text) AS tipo_ordem
  FROM norta_pcp.item_tabela_pcp t
  JOIN norta_ven.produto p ON p.sequencial_produto = t.sequencial_produto
  LEFT JOIN norta_ven.ordem_venda ov ON ov.id_ordem_venda = t.id_ordem_venda
 WHERE t.id_tabela_pcp = :id_tabela_pcp
   AND (CAST(:codigo_empresa AS bigint) = 0 OR t.id_ordem_venda IS NULL
        OR ov.codigo_empresa = CAST(:codigo_empresa AS bigint))
 ORDER BY t.id_item_tabela_pcp)SQL";

} // namespace

AbaItensProduzir::AbaItensProduzir(db::Database& database, QWidget* parent)
    : AbaOrdem(QStringLiteral("TabItensProduzir"), parent),
      Q_ItemTabelaPCP(new db::Query(&database, QStringLiteral("Q_ItemTabelaPCP"), this)),
      textoOriginal(QString::fromUtf8(kItens))
{
    Q_ItemTabelaPCP->setSql(textoOriginal);
    Q_ItemTabelaPCP->setCachedUpdates(true);
    Q_ItemTabelaPCP->fieldSettings(QStringLiteral("QUANTIDADE_PRODUZIR")).displayFormat = QStringLiteral(",0.000");
    b_addItem = botao(QStringLiteral("b_addItem"), QStringLiteral("&Adicionar"));
    b_modificaItem = botao(QStringLiteral("b_modificaItem"), QStringLiteral("&Modificar"));
    b_excluiItem = botao(QStringLiteral("b_excluiItem"), QStringLiteral("E&xcluir"));
    btnAlterarTara = botao(QStringLiteral("btnAlterarTara"), QStringLiteral("Alterar Tara"));
    b_imprime_etiqueta = botao(QStringLiteral("b_imprime_etiqueta"), QStringLiteral("Imprimir Etiqueta"));
    for (QWidget* b : {b_addItem, b_excluiItem, btnAlterarTara, b_imprime_etiqueta})
        governa(b);

    cxGrid1DBBandedTableView1 = new ui::DataGrid(QStringLiteral("cxGrid1DBBandedTableView1"), this);
    cxGrid1DBBandedTableView1->setDataset(
        Q_ItemTabelaPCP, {codigo("CODIGO_PRODUTO", "Produto"), coluna("DESCRICAO_PRODUTO", "Descrição"),
                          coluna("QUANTIDADE_PRODUZIR", "Qtde. Produzir"), coluna("TURNO1", "Turno 1", true),
                          coluna("TURNO2", "Turno 2", true), coluna("TURNO3", "Turno 3", true),
                          coluna("TURNO4", "Turno 4", true)});
    governaGrade(cxGrid1DBBandedTableView1);
    corpo()->addWidget(cxGrid1DBBandedTableView1, 1);
}

void AbaItensProduzir::abre(const QVariant& idTabelaPcp, const QVariant& tipoOrdem, const QVariant& codigoEmpresa)
{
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
    const QVariant atual = Q_ItemTabelaPCP->isEmpty() ? QVariant()
                                                     : Q_ItemTabelaPCP->value(QStringLiteral("ID_ITEM_TABELA_PCP"));
    Q_ItemTabelaPCP->reopen();
    if (atual.isValid())
        Q_ItemTabelaPCP->locate({QStringLiteral("ID_ITEM_TABELA_PCP")}, {atual});
}

void AbaItensProduzir::mostraTurnos(const QList<int>& turnos, bool usaTurno)
{
    for (int turno = 1; turno <= 4; ++turno) {
        const int column = 2 + turno;
        cxGrid1DBBandedTableView1->setColumnHidden(column, !(usaTurno && turnos.contains(turno)));
    }
}

void AbaItensProduzir::habilitaEdicao(bool habilitar) { AbaOrdem::habilitaEdicao(habilitar); }

} // namespace pcp::editor
