#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

namespace pcp::test {

// Types text into a widget as key presses, for tests and scripted runs.
// QTest only knows the keys of printable ASCII; a tab or a line break is
// sent as its own key, any other character (accents, emoji beyond 16 bits)
// as a key event carrying its text. Like a user's keys, a tab or a line
// break may move the focus on: the keys after it go to the control that has
// the focus then.
inline void typeText(QWidget* target, const QString& text)
{
    QWidget* receiver = target;
    for (const char32_t ch : text.toUcs4()) {
        if (ch >= 0x20 && ch < 0x7f) {
            QTest::keyClick(receiver, char(ch));
            continue;
        }
        const Qt::Key key = ch == U'\t' ? Qt::Key_Tab : ch == U'\n' ? Qt::Key_Return : Qt::Key_unknown;
        const QString symbol = QString::fromUcs4(&ch, 1);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, symbol);
        QCoreApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, symbol);
        QCoreApplication::sendEvent(receiver, &release);
        if (QWidget* focused = QApplication::focusWidget(); key != Qt::Key_unknown && focused)
            receiver = focused;
    }
}

// Types into a control as a user would after clicking it: its window
// active, the control focused and its old text selected, so replaced (an
// empty text clears it).
inline void typeInto(QWidget* control, const QString& text)
{
    QWidget* window = control->window();
    window->activateWindow();
    // The window counts as active while a screen it opened, even a hidden
    // one, has the focus: wait for it to be the active window itself. The
    // keys reach the control either way; callers that need the window active
    // (shortcuts, exit checks) check it themselves.
    static_cast<void>(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000));
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->selectAll();
    if (text.isEmpty())
        QTest::keyClick(control, Qt::Key_Delete);
    else
        typeText(control, text);
}

} // namespace pcp::test
