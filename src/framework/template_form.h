#pragma once

#include "platform/ui/enter_key.h"
#include "platform/ui/flat_toolbar.h"
#include "platform/ui/form.h"

class QFrame;

namespace pcp::framework {

// What every template screen shares: the white toolbar area at the top
// (Panel_ToolBar with its top strip, bevel and ToolBar1), a body for the
// descendant's controls, and Enter handling when key preview is on.
class TemplateForm : public ui::Form {
    Q_OBJECT
public:
    enum class EnterInMemo { MovesFocus, NewLine };
    TemplateForm(QWidget* parent, EnterInMemo memo);

    QWidget* Template_Panel1;
    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QFrame* Bevel_Panel;
    ui::FlatToolBar* ToolBar1;

    // Where a descendant puts its controls.
    QWidget* body() const { return body_; }
    void setKeyPreview(bool on) { enterKey_->setActive(on); }
    bool keyPreview() const { return enterKey_->isActive(); }

    // Takes the focus away from the screen's focused control (the one that
    // has or last had the focus) so that an entry being typed reaches its
    // field; the control's exit handler runs when it really had the focus.
    void clearActiveControl();

protected:
    // Lets pending window events run, so that the screen is painted before
    // its queries run.
    static void processPendingEvents();

private:
    QWidget* body_;
    ui::EnterKeyPreview* enterKey_;
};

// Shows the hourglass while alive.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace pcp::framework
