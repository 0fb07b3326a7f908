#pragma once

#include "platform/ui/form.h"

#include <exception>

namespace pcp::module {

// The window through which every error that escapes an event handler is
// shown (caption "Mensagem").
class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application-wide handler of unhandled exceptions.
    void Translate(const std::exception& error);
};

} // namespace pcp::module
