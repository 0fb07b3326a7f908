#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>

namespace pcp::lines {

// One input added by hand to a product of an order, on the order editor's
// inputs dataset.
class TF_ProgramacaoOrdemProducaoDetalheInsumos : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheInsumos(QWidget* parent = nullptr);
};

} // namespace pcp::lines
