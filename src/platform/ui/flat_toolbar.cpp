/*
 * Builds the flat button row and the context menus that drive those buttons. The toolbar's layout
 * ends in a stretch, and each button or divider is inserted before it, so items pack to the left
 * in the order they are added. ContextMenu puts each item both into its QMenu and onto widgets as
 * actions, so shortcuts fire while the menu is closed.
 */
#include "flat_toolbar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>

namespace pcp::ui {

FlatToolBar::FlatToolBar(const QString& name, QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this))
{
    setObjectName(name);
    layout_->setContentsMargins(2, 0, 2, 0);
    layout_->setSpacing(1);
    // The stretch must stay last; addButton and addDivider insert at count() - 1 to keep it there.
    layout_->addStretch();
}

QToolButton* FlatToolBar::addButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumHeight(26);
    button->setFocusPolicy(Qt::NoFocus);  // clicking keeps the edit being typed in focused
    layout_->insertWidget(layout_->count() - 1, button);
    return button;
}

void FlatToolBar::addDivider()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout_->insertWidget(layout_->count() - 1, line);
}

ContextMenu::ContextMenu(const QString& name, QWidget* owner, bool popupOnOwner)
    : QObject(owner), owner_(owner), menu_(new QMenu(owner)), onOwner_(popupOnOwner)
{
    setObjectName(name);
    menu_->setObjectName(name);
    if (onOwner_)
        attachTo(owner);
}

QAction* ContextMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                              QAbstractButton* button)
{
    auto* action = new QAction(caption, owner_);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // With popup on the owner, the actions sit on the owner with window scope. Otherwise they only
    // fire once attachTo has added them to a control and the focus is inside that control.
    action->setShortcutContext(onOwner_ ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    if (button)
        connect(action, &QAction::triggered, button, &QAbstractButton::click);
    menu_->addAction(action);
    if (onOwner_)
        owner_->addAction(action);
    return action;
}

void ContextMenu::addSeparator() { menu_->addSeparator(); }

void ContextMenu::attachTo(QWidget* control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right-click position is local to the control and is mapped to global coordinates for the
    // popup.
    connect(control, &QWidget::customContextMenuRequested, menu_,
            [this, control](const QPoint& at) { menu_->popup(control->mapToGlobal(at)); });
    // The owner already holds the actions from addItem. Only items added before this call are
    // copied to the control.
    if (control != owner_)
        control->addActions(menu_->actions());
}

} // namespace pcp::ui
