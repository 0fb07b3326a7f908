/*
 * Builds the OK/Cancel dialog on the template form's toolbar and turns each button into a finish
 * call that records the answer and closes the dialog; execute shows the dialog modally and reads
 * that answer once it has closed.
 */
#include "filter5.h"

#include "platform/ui/event_guard.h"

#include <QToolButton>

namespace pcp::framework {

TFilter5::TFilter5(QWidget* parent)
    : TemplateForm(parent, EnterInMemo::MovesFocus),
      SpeedButton2(ToolBar1->addButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"))),
      SpeedButton1(ToolBar1->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela")))
{
    setObjectName(QStringLiteral("Filter5"));
    setKeyPreview(true);
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guard([this](bool) { SpeedButton2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guard([this](bool) { SpeedButton1Click(); }));
}

bool TFilter5::execute()
{
    // Reset before showing, so a dialog closed any way other than OK reports false.
    accepted_ = false;
    showModal();
    return accepted_;
}

void TFilter5::SpeedButton2Click() { finish(true); }
void TFilter5::SpeedButton1Click() { finish(false); }

void TFilter5::finish(bool accepted)
{
    clearActiveControl();
    accepted_ = accepted;
    close();
}

} // namespace pcp::framework
