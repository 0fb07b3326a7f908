#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace pcp::test {

// The window a control (or a dataset or action, through its owner) sits in.
inline const QWidget* windowOf(const QObject* object)
{
    for (; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<const QWidget*>(object)->window();
    return nullptr;
}

// The control of that object name on the form itself, not on a window the
// form owns, found as the scenario runner finds it; its absence fails the
// test.
template <typename T>
T* control(const QWidget* form, const QString& name)
{
    for (T* found : form->findChildren<T*>(name))
        if (windowOf(found) == form)
            return found;
    ADD_FAILURE() << "no " << name.toStdString() << " on " << form->objectName().toStdString();
    return nullptr;
}

} // namespace pcp::test
