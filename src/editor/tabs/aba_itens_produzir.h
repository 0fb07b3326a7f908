#pragma once

#include "aba_ordem.h"

#include <QVariant>
#include <memory>
#include <vector>

class QAction;

namespace pcp::db {
class Database;
class Query;
struct UpdateSql;
}
namespace pcp::ui {
class ContextMenu;
class GridBands;
class GridGroupBox;
}

namespace pcp::editor {

// Colours of an items-grid cell from the item's status: active blue,
// concluded black, paused red; "A Programar" red on active and concluded.
ui::CellStyle corItem(const QString& situacao, const QString& field);

// "I&tens a Produzir" ("Destino" on reclassification orders): the products
// the order is to yield, grouped by process.
class AbaItensProduzir : public AbaOrdem {
    Q_OBJECT
public:
    AbaItensProduzir(db::Database& database, QWidget* parent);
    ~AbaItensProduzir() override;

    // Opens the order's items; `tipoOrdem` is the header's TIPO and
    // `codigoEmpresa` 0 or the company whose sales orders are listed.
    void abre(const QVariant& idTabelaPcp, const QVariant& tipoOrdem, const QVariant& codigoEmpresa);
    void fecha();
    // Reads the items again, back on the row that was current when it is still there.
    void releia();
    // The "Turno" columns: shown for the plant's shifts, when the line works in shifts.
    void mostraTurnos(const QList<int>& turnos, bool usaTurno);
    // Lines with stages: rows grouped by "Processo", all groups open, the group box shown.
    void agrupaPorProcesso(bool agrupar);
    void habilitaEdicao(bool habilitar) override;

    // The dataset rows the user selected, ascending.
    std::vector<int> linhasSelecionadas() const;
    void selecionarTodos();
    void desmarcarTodos();
    void inverterSelecao();

    db::Query* Q_ItemTabelaPCP;
    // The statement as designed, for queries that rebuild it.
    QString textoOriginal;
    ui::DataGrid* cxGrid1DBBandedTableView1;
    ui::GridBands* Bandas;  // "Ordem de Venda" and "Turno" over their columns
    ui::GridGroupBox* CaixaAgrupamento;
    QToolButton* b_addItem;
    QToolButton* b_modificaItem;
    QToolButton* b_excluiItem;
    QToolButton* btnAlterarTara;
    QToolButton* b_imprime_etiqueta;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    ui::ContextMenu* PopupMenu5;
    QAction* Adiciona;
    QAction* Modifica;
    QAction* Exclui;
    QAction* Imprimir;

private:
    std::unique_ptr<db::UpdateSql> Upd_ItemTabelaPCP;
};

} // namespace pcp::editor
