#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>

namespace pcp::lines {

// One product to produce of an order, on the order editor's item dataset.
// Its fields come with the item work.
class TF_ProgramacaoOrdemProducaoDetalheItem : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheItem(QWidget* parent = nullptr);
};

} // namespace pcp::lines
