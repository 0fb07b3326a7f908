#include "enter_key.h"

#include "data_grid.h"
#include "event_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pcp::ui {

namespace {

// The next control in tab order within the same window, as Tab would find it.
void focusNextControl(QWidget* from)
{
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

EnterKeyPreview::EnterKeyPreview(QWidget* window, bool memoKeepsEnter)
    : QObject(window), window_(window), memoKeepsEnter_(memoKeepsEnter)
{
    // Key events go straight to the focused control; previewing them means
    // looking at every key event of the application that lands in this window.
    qApp->installEventFilter(this);
}

bool EnterKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (!active_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!window_ || widget->window() != window_)
        return false;
    if (auto* grid = qobject_cast<DataGrid*>(widget)) {
        guarded([grid] { grid->selectNextColumn(); });
        return false;
    }
    if (memoKeepsEnter_ && (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)))
        return false;
    if (qobject_cast<DataGrid*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr))
        return false;  // a cell editor: Enter ends the cell's edit
    guarded([widget] { focusNextControl(widget); });
    return true;
}

} // namespace pcp::ui
