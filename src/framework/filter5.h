#pragma once

#include "template_form.h"

class QToolButton;

namespace pcp::framework {

// The OK/cancel dialog template: both buttons first take the focus away
// (so that an entry being typed reaches its field), then close the dialog.
// A descendant checks its values in its own handler and then calls these.
class TFilter5 : public TemplateForm {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with OK.
    bool execute();
    bool accepted() const { return accepted_; }

    QToolButton* SpeedButton2;  // "&OK"
    QToolButton* SpeedButton1;  // "&Cancela"

protected:
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

private:
    void finish(bool accepted);

    bool accepted_ = false;
};

} // namespace pcp::framework
