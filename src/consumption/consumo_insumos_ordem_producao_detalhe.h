#pragma once

#include "consumo_rules.h"

#include "framework/single_form5.h"

#include <memory>
#include <optional>

class QLabel;

namespace pcp::db {
class Query;
struct UpdateSql;
}
namespace pcp::ui {
class DataGrid;
class GridFooter;
class GridGroupBox;
}

namespace pcp::consumption {

// "Detalhes do Consumo dos Insumos da Ordem de Produção": the inputs of one
// order or closing with their real consumption, warehouse and cost object,
// and the button that finalises or reopens their entry.
class TF_ConsumoInsumosOrdemProducaoDetalhe : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsumoInsumosOrdemProducaoDetalhe(QWidget* parent = nullptr);
    ~TF_ConsumoInsumosOrdemProducaoDetalhe() override;

    // The order whose inputs are shown and its closing (0: none).
    double vIdTabelaPCP = 0;
    double vIdTabelaPCPEncerramento = 0;

    db::Query* Q_Insumos;
    QToolButton* b_finalizar;
    QToolButton* btnAlmoxarifado;
    QToolButton* btnObjetoCusto;
    ui::DataGrid* grdInsumos;
    QLabel* lblCabecalho;
    // Totals of both consumptions under the grid; per product in the groups.
    ui::GridFooter* grdInsumosRodape;
    ui::GridGroupBox* grdInsumosAgrupamento;

    bool finalizado() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void b_finalizarClick();
    void FinalizaConsumo();
    void ReabreConsumo();
    void mostraSituacao(bool finalizado);
    void pesquisaAlmoxarifado();
    void pesquisaObjetoCusto();
    void Q_InsumosFieldChange(const QString& field);
    void Q_InsumosBeforePost();
    void Q_InsumosAfterPost();
    void recusa(const Aviso& aviso);
    bool celulaEditavel(const db::Query& q, int row, const QString& field) const;
    // The row of `field`, posted first when it is being edited; false when
    // the row rule keeps the cell read-only.
    bool preparaPesquisa(const QString& field);

    std::unique_ptr<db::UpdateSql> upd_Insumos;
    std::optional<Ordem> ordem_;
    bool validando_ = false;
};

} // namespace pcp::consumption
