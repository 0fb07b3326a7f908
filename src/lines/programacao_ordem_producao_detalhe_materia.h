#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>

namespace pcp::lines {

// One raw-material (or leftover) line of an order, on the order editor's
// raw-material dataset. Its fields come with the raw-material work.
class TF_ProgramacaoOrdemProducaoDetalheMateria : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheMateria(QWidget* parent = nullptr);

    // 1 when opened from the leftovers tab.
    int vSobra = 0;
};

} // namespace pcp::lines
