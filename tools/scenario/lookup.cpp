/*
 * Resolves the names a script uses to live objects in the open windows, and provides the failure,
 * comparison, SQL and focus helpers that script commands build on. find walks windows(), which
 * lists the active modal widget first and then the visible top-level widgets, and asks findIn to
 * resolve the reference inside each window's object tree, returning the first match. Every failure
 * goes through failWith, which throws StepFailed with a Portuguese message, so a command stops at
 * the first condition it cannot meet.
 */
#include "lookup.h"

#include "platform/db/query.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <libpq-fe.h>

namespace pcp::scenario {

namespace {

// The windows to search, the active modal one first.
QList<QWidget*> windows()
{
    QList<QWidget*> result;
    if (QWidget* modal = QApplication::activeModalWidget())
        result << modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !result.contains(w))
            result << w;
    return result;
}

QObject* findIn(QObject* root, const QString& reference)
{
    // The part before the first slash is resolved from root, and the rest is resolved recursively
    // inside it, so "A/B/C" finds A, then B within A, then C within B.
    const qsizetype slash = reference.indexOf(u'/');
    if (slash >= 0) {
        QObject* outer = findIn(root, reference.left(slash));
        return outer ? findIn(outer, reference.mid(slash + 1)) : nullptr;
    }
    QString name = reference;
    int nth = 1;
    // Requiring hash > 0 takes a name that starts with '#' whole; "Grid#2" asks for the second
    // Grid, and an index that does not parse gives 0, which matches nothing.
    if (const qsizetype hash = reference.indexOf(u'#'); hash > 0) {
        name = reference.left(hash);
        nth = reference.mid(hash + 1).toInt();
    }
    // Root answers only for nth 1; findChildren does not include root, so for nth 2 and up only
    // its descendants are counted.
    if (root->objectName() == name && nth == 1)
        return root;
    const QList<QObject*> all = root->findChildren<QObject*>(name);
    // The range check turns a zero, negative or too large index into nullptr.
    return nth >= 1 && nth <= all.size() ? all[nth - 1] : nullptr;
}

} // namespace

void failWith(const QString& message) { throw StepFailed(message); }

void expectEqual(const QString& what, const QString& actual, const QString& expected)
{
    if (actual != expected)
        failWith(QStringLiteral("%1: esperado \"%2\", obtido \"%3\"").arg(what, expected, actual));
}

QObject* find(const QString& reference)
{
    for (QWidget* w : windows())
        if (QObject* o = findIn(w, reference))
            return o;
    // Reached only when no window held the reference; failWith is noreturn, so no return value is
    // needed.
    failWith(QStringLiteral("'%1' não encontrado nas janelas abertas").arg(reference));
}

bool isEnabled(QObject* o)
{
    // An action is not a QWidget, so it is tried first; any other object, such as a dataset, is
    // not a control and fails.
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isEnabled();
    failWith(QStringLiteral("'%1' não é um controle").arg(o->objectName()));
}

db::Query* datasetWithField(const QString& dataset, const QString& field)
{
    auto* query = findAs<db::Query>(dataset, "um conjunto de dados");
    if (!query->isActive() || !query->hasField(field))
        failWith(QStringLiteral("'%1' não tem o campo %2").arg(dataset, field));
    return query;
}

QString sqlScalar(pg_conn* conn, const QString& sql)
{
    // The error text and the value are copied out before PQclear, and failWith is called only
    // after it, so the result is freed on every path.
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const auto status = PQresultStatus(r);
    const QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    QString value;
    // A statement without rows, such as an UPDATE ending in PGRES_COMMAND_OK, leaves value empty.
    if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
        value = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        failWith(QStringLiteral("SQL falhou: %1").arg(error));
    return value;
}

void focusOn(QWidget* w)
{
    QWidget* window = w->window();
    window->activateWindow();
    // A window counts as active while a screen it opened has the focus, even
    // a hidden one (the offscreen platform activates nothing when a modal
    // screen closes): wait until it really is the active window.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000))
        failWith(QStringLiteral("a janela de '%1' não ficou ativa").arg(w->objectName()));
    // Focus is set only after the wait, so it lands in a window that is now active.
    w->setFocus(Qt::OtherFocusReason);
}

} // namespace pcp::scenario
