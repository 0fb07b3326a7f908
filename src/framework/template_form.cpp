/*
 * Builds the shared template screen: a white toolbar area stacked from a 5-pixel top strip, the
 * toolbar and a sunken bevel line, placed above a body widget that takes all the remaining height.
 * It also creates an Enter key filter from the memo mode, which starts inactive until
 * setKeyPreview turns it on. The other methods are small helpers that descendant screens call to
 * clear focus and pump pending events.
 */
#include "template_form.h"

#include "platform/ui/data_controls.h"

#include <QApplication>
#include <QFrame>
#include <QVBoxLayout>

namespace pcp::framework {

TemplateForm::TemplateForm(QWidget* parent, EnterInMemo memo)
    : ui::Form(parent),
      Template_Panel1(new QWidget(this)),
      Panel_ToolBar(new QWidget(Template_Panel1)),
      Panel_TopToolBar(new QWidget(Panel_ToolBar)),
      Bevel_Panel(new QFrame(Panel_ToolBar)),
      ToolBar1(new ui::FlatToolBar(QStringLiteral("ToolBar1"), Panel_ToolBar)),
      body_(new QWidget(this)),
      enterKey_(new ui::EnterKeyPreview(this, memo == EnterInMemo::NewLine))
{
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    body_->setObjectName(QStringLiteral("body"));
    enterKey_->setActive(false);

    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    // The 37 pixels hold the 5-pixel strip, the toolbar stretched with factor 1, and the bevel
    // line, so the toolbar gets whatever height the strip and bevel leave.
    Panel_ToolBar->setFixedHeight(37);
    Panel_TopToolBar->setFixedHeight(5);
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    auto* bar = new QVBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(Panel_TopToolBar);
    bar->addWidget(ToolBar1, 1);
    bar->addWidget(Bevel_Panel);
    auto* top = new QVBoxLayout(Template_Panel1);
    // The 4-pixel bottom margin leaves a gap between the toolbar area and the body.
    top->setContentsMargins(0, 0, 0, 4);
    top->addWidget(Panel_ToolBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Template_Panel1);
    layout->addWidget(body_, 1);
}

void TemplateForm::clearActiveControl()
{
    QWidget* focused = focusWidget();
    if (!focused)
        return;
    // Only data-aware controls get updateRecord, which writes the typed entry into their field
    // before the focus leaves; any other widget just loses focus.
    if (auto* control = dynamic_cast<ui::DataControl*>(focused))
        control->updateRecord();
    focused->clearFocus();
}

void TemplateForm::processPendingEvents() { QCoreApplication::processEvents(); }

// Override cursors stack, so each WaitCursor pairs one set with exactly one restore in its
// destructor.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace pcp::framework
