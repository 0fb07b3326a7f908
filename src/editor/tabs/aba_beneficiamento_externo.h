#pragma once

#include "aba_ordem.h"

namespace pcp::editor {

// "Beneficiamento Externo": remittance and return documents of orders
// processed by a third party.
class AbaBeneficiamentoExterno : public AbaOrdem {
    Q_OBJECT
public:
    explicit AbaBeneficiamentoExterno(QWidget* parent);

    QToolButton* SpeedButton1;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton7;
};

} // namespace pcp::editor
