#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>

namespace pcp::lines {

// One manual deboning weighing of an order. Lot and product carry over
// from one weighing to the next while the order editor is open.
class TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual(QWidget* parent = nullptr);

    QVariant vLoteAnterior;
    QVariant vProdutoAnterior;
};

} // namespace pcp::lines
