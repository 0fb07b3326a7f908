#pragma once

#include "template_form.h"

class QAction;
class QToolButton;

namespace pcp::ui {
class ContextMenu;
}

namespace pcp::framework {

// A plain window with the template's empty toolbar area.
class TF_Global_Form5 : public TemplateForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

protected:
    TF_Global_Form5(QWidget* parent, EnterInMemo memo);
};

// The simple dialogs' template: "&Sair" (also Esc) closes the screen,
// Enter moves to the next control (a grid moves its column, a memo keeps
// its new line).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    ui::ContextMenu* PopupMenu3;
    QAction* Sair1;

protected:
    virtual void B_SairClick();
};

} // namespace pcp::framework
