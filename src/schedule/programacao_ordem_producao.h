#pragma once

#include "platform/ui/form.h"

namespace pcp::schedule {

// The module's main screen: the production schedule of a line.
class TF_ProgramacaoOrdemProducao : public ui::Form {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducao(QWidget* parent = nullptr);
};

} // namespace pcp::schedule
