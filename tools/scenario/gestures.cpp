#include "gestures.h"

#include "lookup.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/item_roles.h"
#include "platform/ui/planner/planner_calendar.h"
#include "support/simulated_typing.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <functional>

namespace pcp::scenario {

namespace {

// What a user's double-click is to Qt: press, release, double-click,
// release. A view emits doubleClicked only after a press on the same index.
void mouseDoubleClick(QWidget* viewport, const QPoint& at)
{
    const QPointer<QWidget> target(viewport);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    // The double-click may have opened and closed a screen that removed it.
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

// ---- grids ----------------------------------------------------------------------

// The first cell of the row the user can see, scrolled into view.
QModelIndex shownCell(QAbstractItemView* view, const QModelIndex& row)
{
    for (int c = 0; c < view->model()->columnCount(row.parent()); ++c) {
        const QModelIndex cell = row.siblingAtColumn(c);
        view->scrollTo(cell);
        if (view->viewport()->rect().contains(view->visualRect(cell).center()))
            return cell;
    }
    return {};
}

// The column of a view showing FIELD, -1 when none does.
int columnOfField(const QAbstractItemView* view, const QString& field)
{
    const QAbstractItemModel* model = view->model();
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, ui::kFieldNameRole).toString() == field)
            return c;
    return -1;
}

// ---- calendar ---------------------------------------------------------------------

const ui::PlannerItem& itemOf(ui::PlannerCalendar* planner, const QString& key)
{
    if (const ui::PlannerItem* item = findItem(planner, key))
        return *item;
    failWith(QStringLiteral("'%1' não tem o item %2").arg(planner->objectName(), key));
}

// The part of the viewport showing cells, right of the hours and below the
// day titles.
QRect cellArea(ui::PlannerCalendar* planner)
{
    const QRect first = planner->cellRectOf(QDateTime(planner->firstDay(), QTime(0, 0)));
    const QPoint origin = first.topLeft() + QPoint(planner->horizontalScrollBar()->value(),
                                                   planner->verticalScrollBar()->value());
    return QRect(origin, planner->viewport()->rect().bottomRight());
}

// Scrolls the calendar, when needed, until every point `where` gives (in
// viewport coordinates, read again after scrolling) is in the cell area;
// false when they do not fit in it together.
bool scrollIntoView(ui::PlannerCalendar* planner, const std::function<QList<QPoint>()>& where)
{
    const auto inView = [planner](const QList<QPoint>& points) {
        const QRect area = cellArea(planner);
        return std::all_of(points.begin(), points.end(), [&](const QPoint& p) { return area.contains(p); });
    };
    const QList<QPoint> points = where();
    if (inView(points))
        return true;
    QRect span(points.first(), points.first());
    for (const QPoint& p : points)
        span |= QRect(p, p);
    const QPoint shift = span.center() - cellArea(planner).center();
    planner->horizontalScrollBar()->setValue(planner->horizontalScrollBar()->value() + shift.x());
    planner->verticalScrollBar()->setValue(planner->verticalScrollBar()->value() + shift.y());
    return inView(where());
}

// The point `where` gives, scrolled into view.
QPoint shownPoint(ui::PlannerCalendar* planner, const std::function<QPoint()>& where, const QString& what)
{
    if (!scrollIntoView(planner, [&] { return QList<QPoint>{where()}; }))
        failWith(QStringLiteral("%1 não cabe na parte visível de '%2'").arg(what, planner->objectName()));
    return where();
}

// The key of the item drawn at `at`, empty when none.
QString keyAt(ui::PlannerCalendar* planner, const QPoint& at)
{
    for (const ui::PlannerItem& item : planner->items())
        if (planner->itemRect(item.key).contains(at))
            return item.key.toString();
    return {};
}

// Where to press on the item `key`, scrolled into view; fails rather than
// press on another item.
QPoint pointOnItem(ui::PlannerCalendar* planner, const QString& key, const QPoint& at)
{
    const QString under = keyAt(planner, at);
    if (under != key)
        failWith(QStringLiteral("o item %1 de '%2' está encoberto por %3")
                     .arg(key, planner->objectName(), under.isEmpty() ? QStringLiteral("nada") : under));
    return at;
}

QPoint shownItem(ui::PlannerCalendar* planner, const QString& key)
{
    const QVariant itemKey = itemOf(planner, key).key;
    if (planner->itemRect(itemKey).isEmpty())
        failWith(QStringLiteral("o item %1 de '%2' não está desenhado no calendário").arg(key, planner->objectName()));
    const QPoint at = shownPoint(
        planner, [&] { return planner->itemRect(itemKey).center(); }, QStringLiteral("o item %1").arg(key));
    return pointOnItem(planner, key, at);
}

} // namespace

QModelIndex rowAsShown(QAbstractItemView* view, int row)
{
    QAbstractItemModel* model = view->model();
    if (!model || row < 1 || model->rowCount() == 0)
        return {};
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        QModelIndex index = model->index(0, 0);
        for (int n = 1; n < row && index.isValid(); ++n)
            index = tree->indexBelow(index);
        return index;
    }
    return row <= model->rowCount() ? model->index(row - 1, 0) : QModelIndex();
}

QModelIndex cellIndex(const QString& reference, const QString& row, const QString& field)
{
    auto* view = findAs<QAbstractItemView>(reference, "uma grade");
    const int c = columnOfField(view, field);
    if (c < 0)
        failWith(QStringLiteral("a grade '%1' não mostra a coluna %2").arg(reference, field));
    const QModelIndex first = rowAsShown(view, row.toInt());
    if (!first.isValid())
        failWith(QStringLiteral("a grade '%1' não tem a linha %2").arg(reference, row));
    return first.siblingAtColumn(c);
}

namespace {

// Selects the cell and opens its editor with F2, as a user does.
QLineEdit* openCell(ui::DataGrid* grid, const QModelIndex& cell)
{
    focusOn(grid);
    grid->setCurrentIndex(cell);
    grid->scrollTo(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !grid->isAncestorOf(editor))
        failWith(QStringLiteral("a célula da linha %1 de '%2' não abriu para edição")
                     .arg(cell.row() + 1)
                     .arg(grid->objectName()));
    return editor;
}

} // namespace

void editCell(ui::DataGrid* grid, const QModelIndex& cell, const QString& text)
{
    QLineEdit* editor = openCell(grid, cell);
    test::typeInto(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void clickEllipsis(ui::DataGrid* grid, const QModelIndex& cell)
{
    QLineEdit* editor = openCell(grid, cell);
    for (auto* button : editor->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName() == u"ellipsis" && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    failWith(QStringLiteral("a célula da linha %1 de '%2' não tem botão \"…\"")
                 .arg(cell.row() + 1)
                 .arg(grid->objectName()));
}

const ui::PlannerItem* findItem(const ui::PlannerCalendar* planner, const QString& key)
{
    for (const ui::PlannerItem& item : planner->items())
        if (item.key.toString() == key)
            return &item;
    return nullptr;
}

void doubleClickRow(QAbstractItemView* view, int row)
{
    const QModelIndex index = rowAsShown(view, row);
    if (!index.isValid())
        failWith(QStringLiteral("'%1' não tem a linha %2").arg(view->objectName()).arg(row));
    const QModelIndex cell = shownCell(view, index);
    if (!cell.isValid())
        failWith(QStringLiteral("a linha %2 de '%1' não pode ser mostrada").arg(view->objectName()).arg(row));
    mouseDoubleClick(view->viewport(), view->visualRect(cell).center());
}

void clickItem(ui::PlannerCalendar* planner, const QString& key)
{
    const QPoint at = shownItem(planner, key);
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {}, at);
}

void doubleClickItem(ui::PlannerCalendar* planner, const QString& key)
{
    mouseDoubleClick(planner->viewport(), shownItem(planner, key));
}

void dragItem(ui::PlannerCalendar* planner, const QString& key, int days, int hour)
{
    const ui::PlannerItem item = itemOf(planner, key);
    const QDateTime target(item.start.date().addDays(days), hour < 0 ? item.start.time() : QTime(hour, 0));
    const QString when = target.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (planner->cellRectOf(target).isEmpty())
        failWith(QStringLiteral("%1 está fora do calendário").arg(when));
    const auto targetAt = [&] { return planner->cellRectOf(target).center(); };
    const bool together = !planner->itemRect(item.key).isEmpty() &&
                          scrollIntoView(planner, [&] {
                              return QList<QPoint>{planner->itemRect(item.key).center(), targetAt()};
                          });
    const QPoint from = shownItem(planner, key);
    QWidget* viewport = planner->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A target that does not fit in view with the item is scrolled to with
    // the button held, as with the mouse wheel.
    const QPoint to = together ? targetAt() : shownPoint(planner, targetAt, when);
    QTest::mouseMove(viewport, from + (to - from) / 2 + QPoint(QApplication::startDragDistance(), 0));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

void pressKeys(QWidget* w, const QKeySequence& keys)
{
    focusOn(w);
    QTest::keySequence(w, keys);
}

} // namespace pcp::scenario
