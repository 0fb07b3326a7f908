/*
 * Two window templates on TemplateForm. TF_Global_Form5 is a plain window without a maximize
 * button, whose Enter in a memo moves focus. TF_Single_Form5 builds on it: Enter in a memo keeps
 * its new line, it has a Sair button, and an Esc menu item closes the window.
 */
#include "single_form5.h"

#include "platform/ui/event_guard.h"

#include <QAction>
#include <QToolButton>

namespace pcp::framework {

// The public constructor fixes the memo behaviour to moving focus; subclasses pick their own
// through the protected one.
TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_Global_Form5(parent, EnterInMemo::MovesFocus) {}

TF_Global_Form5::TF_Global_Form5(QWidget* parent, EnterInMemo memo) : TemplateForm(parent, memo)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

// Members are set up in declaration order: the Sair menu item needs PopupMenu3 and B_Sair to exist
// first.
TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent, EnterInMemo::NewLine),
      B_Sair(ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a tela"))),
      PopupMenu3(new ui::ContextMenu(QStringLiteral("PopupMenu3"), this)),
      Sair1(PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QKeySequence(Qt::Key_Escape), B_Sair))
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // Key preview lets the form see keys before its controls do.
    setKeyPreview(true);
    connect(B_Sair, &QToolButton::clicked, this, ui::guard([this](bool) { B_SairClick(); }));
    processPendingEvents();
}

// Virtual, so a screen can run its own steps before or instead of closing.
void TF_Single_Form5::B_SairClick() { close(); }

} // namespace pcp::framework
