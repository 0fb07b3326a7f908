#pragma once

#include "framework/single_form5.h"

#include <QDateTime>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace pcp::db {
class Query;
}
namespace pcp::ui {
class DataGrid;
}

namespace pcp::consumption {

// "Consumo Insumos da Ordem de Produção": ended orders and their closings of
// the lines that control inputs, filtered by line, end period and state.
class TF_ConsumoInsumosOrdemProducao : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsumoInsumosOrdemProducao(QWidget* parent = nullptr);

    // Positions the list on the order (and closing) and shows its detail;
    // returns once the detail has closed.
    void ExibeConsumoDentroOP(double vIdTabelaPCP, double vIdLinhaProducao, double vIdTabelaPCPEncerramento,
                              const QDateTime& vDataInicio, const QDateTime& vDataFinal);
    // The list refresh; false when a filter check refused it.
    bool ExecutaConsulta();

    db::Query* Q_OrdemProducao;
    db::Query* Q_Linha;
    QComboBox* cmbLinha;
    QDateEdit* edtPeriodoIni;
    QDateEdit* edtPeriodoFin;
    QCheckBox* cbxPendente;
    QCheckBox* cbxFinalizado;
    QToolButton* B_Executar;
    QToolButton* B_Detalhes;
    ui::DataGrid* grdOrdemProducao;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abreLinhas();
    void B_DetalhesClick();
    // Shows the detail of the order and closing, then refreshes the list.
    void mostraDetalhe(const QVariant& idTabelaPcp, const QVariant& idEncerramento);
};

} // namespace pcp::consumption
