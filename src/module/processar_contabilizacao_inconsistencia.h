#pragma once

#include "framework/single_form5.h"

class QLabel;
class QPrinter;
class QToolButton;

namespace pcp::db {
class Query;
}
namespace pcp::ui {
class DataGrid;
}

namespace pcp::module {

// The inconsistencies that made an on-line accounting posting fail, listed
// and printable ("Inconsistências Contábeis").
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    void B_ImprimeClick();
    // Draws the report "Relação Inconsistências Contabilização" on `printer`.
    void printReport(QPrinter& printer);
    // "Total:" and the row count with thousands separators.
    QString totalText() const;

    db::Query* Q_Inconsistencia;
    ui::DataGrid* cxGrid1;
    QLabel* cxGrid1Total;
    QToolButton* B_Imprime;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

private:
    QString reportHtml();
};

// The accounting path of the error presenter: records the inconsistencies
// of the failed posting (the raw error text when none is pending), lists
// them when there are any, and always empties the table afterwards.
void ProcessarInconsistenciasContabeis(const QString& rawText);

} // namespace pcp::module
