#pragma once

#include "framework/detail_grid5.h"

namespace pcp::editor {

// The order editor: edits the browser's current MainTable row in place, so
// that the browser's header rules run for every save. Its tabs come later.
class TF_ProgramacaoOrdemProducaoDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalhe(QWidget* parent = nullptr);
};

} // namespace pcp::editor
