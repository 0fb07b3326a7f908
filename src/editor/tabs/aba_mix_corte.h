#pragma once

#include "aba_ordem.h"

namespace pcp::editor {

// "Mix Corte ": the cut mix from which cut-mix orders take their items and
// raw materials.
class AbaMixCorte : public AbaOrdem {
    Q_OBJECT
public:
    explicit AbaMixCorte(QWidget* parent);

    QToolButton* btnAdicionaMix;
    QToolButton* btnExcluiMix;
};

} // namespace pcp::editor
