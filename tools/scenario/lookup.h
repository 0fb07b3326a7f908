#pragma once

#include "commands.h"

#include <QObject>
#include <QString>

class QWidget;
struct pg_conn;

namespace pcp::db {
class Query;
}

namespace pcp::scenario {

[[noreturn]] void failWith(const QString& message);
void expectEqual(const QString& what, const QString& actual, const QString& expected);

// The widget (or action, or dataset) a script names: "Name", "Name#n" (the
// n-th of that name, from 1) or "Outer/Inner", looked for in the modal
// window on top first, then in every visible window. Fails when absent.
QObject* find(const QString& reference);

template <typename T>
T* findAs(const QString& reference, const char* kind)
{
    if (auto* typed = qobject_cast<T*>(find(reference)))
        return typed;
    failWith(QStringLiteral("'%1' não é %2").arg(reference, QLatin1String(kind)));
}

// Whether the control or menu item can be used.
bool isEnabled(QObject* o);

// The dataset `dataset`, open and holding `field`.
db::Query* datasetWithField(const QString& dataset, const QString& field);

// The first column of the first row of `sql` (empty for a statement that
// returns no rows); fails with the server's message.
QString sqlScalar(pg_conn* conn, const QString& sql);

// Gives `w` the focus in its window, made active first: keys reach menu
// shortcuts, and focus moves run exit checks, only in the active window.
void focusOn(QWidget* w);

} // namespace pcp::scenario
