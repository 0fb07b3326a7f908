#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

namespace pcp::ui {

// Types text into a widget as key presses, for tests and scripted runs.
// QTest only knows the keys of plain ASCII; any other character (the
// accents of Portuguese words) is sent as a key event carrying its text.
inline void typeText(QWidget* target, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(target, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &release);
    }
}

// Types into a control as a user would after clicking it: its window
// active, the control focused and its old text selected, so replaced (an
// empty text clears it).
inline void typeInto(QWidget* control, const QString& text)
{
    control->window()->activateWindow();
    QTest::qWaitForWindowActive(control->window(), 1000);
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

} // namespace pcp::ui
