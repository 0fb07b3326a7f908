#include "error_presenter.h"

#include "platform/db/db_error.h"
#include "platform/ui/dialogs.h"

namespace pcp::module {

TF_Erro::TF_Erro(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
}

void TF_Erro::Translate(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    const QString text = dbError ? dbError->message() : QString::fromUtf8(error.what());
    ui::dialogs().message(ui::MessageKind::Error, text, ui::Button::Ok, windowTitle());
}

} // namespace pcp::module
