/*
 * Draws a scrollable week planner: days run left to right from a Monday, 24 hour rows run down,
 * and each day column is split into lanes by item resource. setItems works out once where each
 * item sits, meaning its day, hour and lane and its share of a crowded cell, and stores this in
 * placements_. Every paint, hit test and tooltip reads those placements through cellRect, which
 * subtracts the scroll bar values. An overview mode shows the whole range without scrolling,
 * squeezing every day and hour into the viewport from the same placements. A press selects an item
 * or starts a drag, and a drop onto another cell is handed to onItemMove.
 */
#include "planner_calendar.h"

#include "platform/db/wall_clock.h"
#include "platform/ui/event_guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <tuple>

namespace pcp::ui {

namespace {
constexpr int kHours = 24;
// Resources beyond the last lane share it rather than widening the days.
constexpr int kMaxLanes = 100;
// Fill for items with no colour of their own; kSelection outlines the selected item and the drag
// target.
const QColor kDefaultItem(230, 236, 245);
const QColor kGridLine(220, 220, 220);
const QColor kWeekend(248, 246, 240);
const QColor kHeader(236, 233, 216);
const QColor kSelection(0, 120, 215);
} // namespace

PlannerCalendar::PlannerCalendar(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Day names are listed from Sunday, the order in which paintHeader indexes them with
    // dayOfWeek() % 7.
    dayNames_ = {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                 QStringLiteral("Quarta"), QStringLiteral("Quinta"), QStringLiteral("Sexta"),
                 QStringLiteral("Sábado")};
    setRange(QDate::currentDate(), weeks_);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PlannerCalendar::setRange(const QDate& first, int weeks)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days and a
    // Sunday moves back 6.
    firstDay_ = first.addDays(1 - first.dayOfWeek());  // its Monday
    weeks_ = std::max(weeks, 1);
    // Items are placed against firstDay_, so they are placed again for the new range.
    setItems(std::move(items_));
}

void PlannerCalendar::setDayNames(const QStringList& namesFromSunday)
{
    // Lists of any other size are ignored.
    if (namesFromSunday.size() == 7)
        dayNames_ = namesFromSunday;
    viewport()->update();
}

void PlannerCalendar::setItems(std::vector<PlannerItem> items)
{
    // New items may change the lanes, so the width of a day: keep the same
    // day in the leftmost column.
    const int firstColumn = firstVisibleColumn();
    items_ = std::move(items);
    itemsByDay_.clear();
    indexByKey_.clear();
    // Every item starts from a default placement. Only items inside the range get a real placement
    // below, while all items are indexed by key.
    placements_.assign(items_.size(), Placement{});
    lanes_ = 1;
    // Items sharing a day, hour and lane split that cell between them.
    std::map<std::tuple<int, int, int>, std::vector<int>> cells;
    for (int i = 0; i < int(items_.size()); ++i) {
        const PlannerItem& item = items_[size_t(i)];
        // Keys are compared as text, so the keys 7 and "7" name the same item.
        indexByKey_.insert(item.key.toString(), i);
        const qint64 day = firstDay_.daysTo(item.start.date());
        if (!item.start.isValid() || day < 0 || day >= dayCount())
            continue;
        itemsByDay_[int(day)].push_back(i);
        // Resources below 0 use lane 0 and those above 99 use lane 99, so resource 250 shares the
        // last lane.
        const int lane = std::clamp(item.resource, 0, kMaxLanes - 1);
        lanes_ = std::max(lanes_, lane + 1);
        cells[{int(day), item.start.time().hour(), lane}].push_back(i);
    }
    // Items in one cell take shares in item order: three items on the same day, hour and lane get
    // shares 0, 1 and 2 of 3.
    for (const auto& [cell, indexes] : cells)
        for (size_t n = 0; n < indexes.size(); ++n)
            placements_[size_t(indexes[n])] = Placement{std::get<0>(cell), std::get<1>(cell),
                                                         std::get<2>(cell), int(n), int(indexes.size())};
    updateScrollBars();
    // The scroll bar clamps this value to its new range.
    horizontalScrollBar()->setValue(firstColumn * dayWidth());
    viewport()->update();
}

void PlannerCalendar::updateScrollBars()
{
    // The overview fits everything into the viewport, so both scroll bars get an empty range.
    if (overview_) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    const int gridWidth = std::max(viewport()->width() - sidebarWidth_, 1);
    const int gridHeight = std::max(viewport()->height() - headerHeight_, 1);
    // Scrolling stops when the last day meets the right edge. For example, 14 days of 120 pixels
    // in an 800 pixel grid give a maximum of 880.
    horizontalScrollBar()->setRange(0, std::max(dayCount() * dayWidth() - gridWidth, 0));
    horizontalScrollBar()->setPageStep(gridWidth);
    horizontalScrollBar()->setSingleStep(dayWidth());
    verticalScrollBar()->setRange(0, std::max(kHours * rowHeight_ - gridHeight, 0));
    verticalScrollBar()->setPageStep(gridHeight);
    verticalScrollBar()->setSingleStep(rowHeight_);
}

void PlannerCalendar::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PlannerCalendar::setFirstVisibleColumn(int column)
{
    // Raising the maximum first keeps setValue from clamping when the wanted day lies past the
    // normal scroll end.
    horizontalScrollBar()->setMaximum(std::max(horizontalScrollBar()->maximum(), column * dayWidth()));
    horizontalScrollBar()->setValue(column * dayWidth());
    viewport()->update();
}

int PlannerCalendar::firstVisibleColumn() const
{
    // A day that is partly scrolled off still counts as the first visible one.
    return horizontalScrollBar()->value() / dayWidth();
}

QRect PlannerCalendar::cellRect(int day, int hour, int lane) const
{
    // Content coordinates less the scroll offsets; lane n sits n lane widths into its day.
    const int x = sidebarWidth_ + day * dayWidth() + lane * laneWidth_ - horizontalScrollBar()->value();
    const int y = headerHeight_ + hour * rowHeight_ - verticalScrollBar()->value();
    return QRect(x, y, laneWidth_, rowHeight_);
}

QRect PlannerCalendar::cellRectOf(const QDateTime& start, int lane) const
{
    const qint64 day = firstDay_.daysTo(start.date());
    if (!start.isValid() || day < 0 || day >= dayCount() || lane < 0 || lane >= lanes_)
        return {};
    return cellRect(int(day), start.time().hour(), lane);
}

QRect PlannerCalendar::itemRect(const QVariant& key) const
{
    const auto it = indexByKey_.constFind(key.toString());
    return it == indexByKey_.constEnd() ? QRect() : placedRect(*it);
}

QRect PlannerCalendar::placedRect(int index) const
{
    const Placement& at = placements_[size_t(index)];
    if (at.day < 0)
        return {};
    // The cell is inset 2 pixels on each side, then cut into equal horizontal slices. A 40 pixel
    // row leaves 36, so three shares get 12 pixels each at offsets 0, 12 and 24.
    const QRect cell = cellRect(at.day, at.hour, at.lane).adjusted(2, 2, -2, -2);
    const int slice = cell.height() / at.shares;
    return QRect(cell.x(), cell.y() + at.share * slice, cell.width(), slice);
}

QDateTime PlannerCalendar::cellStartAt(const QPoint& pos) const
{
    // Points over the header or the hour sidebar have no cell.
    if (pos.x() < sidebarWidth_ || pos.y() < headerHeight_)
        return {};
    const int x = pos.x() - sidebarWidth_ + horizontalScrollBar()->value();
    const int y = pos.y() - headerHeight_ + verticalScrollBar()->value();
    // Integer division maps a content pixel to its day and hour; y 250 with 40 pixel rows is hour
    // 6.
    const int day = x / dayWidth();
    const int hour = y / rowHeight_;
    if (day < 0 || day >= dayCount() || hour < 0 || hour >= kHours)
        return {};
    return db::wallClock(firstDay_.addDays(day), QTime(hour, 0));
}

const PlannerItem* PlannerCalendar::itemAt(const QPoint& pos) const
{
    const QDateTime cell = cellStartAt(pos);
    if (!cell.isValid())
        return nullptr;
    // Only the items of the pressed day are searched, each against its own slice.
    const auto it = itemsByDay_.constFind(int(firstDay_.daysTo(cell.date())));
    if (it == itemsByDay_.constEnd())
        return nullptr;
    for (int index : it.value())
        if (placedRect(index).contains(pos))
            return &items_[size_t(index)];
    return nullptr;
}

void PlannerCalendar::selectKey(const QVariant& key)
{
    // The highlight is matched by key in paintItem, so the key is stored even when no loaded item
    // has it.
    selected_ = key;
    viewport()->update();
}

// ---- painting ---------------------------------------------------------------

void PlannerCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    if (overview_)
        return paintOverview(p);
    p.fillRect(viewport()->rect(), Qt::white);
    // Only days that overlap the viewport are drawn; the +1 takes in a partly shown column at the
    // right edge.
    const int firstDay = std::max(horizontalScrollBar()->value() / dayWidth(), 0);
    const int lastDay =
        std::min((horizontalScrollBar()->value() + viewport()->width()) / dayWidth() + 1, dayCount() - 1);
    const QRect grid(sidebarWidth_, headerHeight_, viewport()->width() - sidebarWidth_,
                     viewport()->height() - headerHeight_);
    p.save();
    // Clipping to the grid keeps scrolled cells off the header and sidebar, which are painted
    // afterwards on top.
    p.setClipRect(grid);
    for (int day = firstDay; day <= lastDay; ++day) {
        // The first lane's cell, widened by the other lanes, gives the whole day column.
        const QRect column = cellRect(day, 0, 0).adjusted(0, 0, dayWidth() - laneWidth_, kHours * rowHeight_);
        if (firstDay_.addDays(day).dayOfWeek() >= 6)
            p.fillRect(column, kWeekend);
        p.setPen(kGridLine);
        for (int hour = 0; hour < kHours; ++hour)
            p.drawLine(column.left(), cellRect(day, hour, 0).bottom(), column.right(), cellRect(day, hour, 0).bottom());
        p.setPen(Qt::gray);
        p.drawLine(column.topRight(), column.bottomRight());
    }
    for (int day = firstDay; day <= lastDay; ++day) {
        const auto it = itemsByDay_.constFind(day);
        if (it == itemsByDay_.constEnd())
            continue;
        for (int index : it.value())
            paintItem(p, items_[size_t(index)], placedRect(index));
    }
    if (dragging_) {
        const QDateTime target = cellStartAt(dragPos_);
        if (target.isValid()) {
            const int day = int(firstDay_.daysTo(target.date()));
            // The drop target is outlined in lane 0 of the hour under the cursor, whatever lane
            // the dragged item is in.
            p.setPen(QPen(kSelection, 2, Qt::DashLine));
            p.drawRect(cellRect(day, target.time().hour(), 0).adjusted(1, 1, -1, -1));
        }
    }
    p.restore();
    paintHeader(p, firstDay, lastDay);
    paintSidebar(p);
}

void PlannerCalendar::paintItem(QPainter& p, const PlannerItem& item, const QRect& rect)
{
    // Items lying wholly outside the viewport are skipped.
    if (rect.isEmpty() || !rect.intersects(viewport()->rect()))
        return;
    p.fillRect(rect, item.color.isValid() ? item.color : kDefaultItem);
    const bool selected = selected_.isValid() && item.key == selected_;
    p.setPen(selected ? QPen(kSelection, 2) : QPen(Qt::darkGray));
    p.drawRect(rect);
    QFont font = p.font();
    if (item.fontSize > 0)
        font.setPointSize(item.fontSize);
    font.setBold(item.bold);
    p.setFont(font);
    p.setPen(item.fontColor.isValid() ? item.fontColor : Qt::black);
    p.drawText(rect.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, item.text);
    // The widget font is put back so the next item starts from it.
    p.setFont(this->font());
}

void PlannerCalendar::paintHeader(QPainter& p, int firstDay, int lastDay)
{
    p.fillRect(QRect(0, 0, viewport()->width(), headerHeight_), kHeader);
    p.save();
    p.setClipRect(QRect(sidebarWidth_, 0, viewport()->width() - sidebarWidth_, headerHeight_));
    for (int day = firstDay; day <= lastDay; ++day) {
        const QDate date = firstDay_.addDays(day);
        const QRect r(cellRect(day, 0, 0).x(), 0, dayWidth(), headerHeight_);
        p.setPen(Qt::gray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        // dayOfWeek() % 7 turns Sunday's 7 into index 0, which matches the Sunday-first name list.
        p.drawText(r, Qt::AlignCenter,
                   dayNames_[date.dayOfWeek() % 7] + u'\n' + date.toString(dateFormat_));
    }
    p.restore();
}

void PlannerCalendar::paintSidebar(QPainter& p)
{
    p.fillRect(QRect(0, headerHeight_, sidebarWidth_, viewport()->height()), kHeader);
    p.save();
    p.setClipRect(QRect(0, headerHeight_, sidebarWidth_, viewport()->height() - headerHeight_));
    p.setPen(Qt::black);
    for (int hour = 0; hour < kHours; ++hour) {
        // Hour labels take their y from cellRect, so they scroll with the grid.
        const QRect r(0, cellRect(0, hour, 0).y(), sidebarWidth_, rowHeight_);
        p.drawText(r.adjusted(2, 2, -4, 0), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    }
    p.restore();
}

// ---- mouse --------------------------------------------------------------------

void PlannerCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // In the overview a click only returns to the day view, through leaveOverviewAt.
    if (overview_)
        return leaveOverviewAt(event->position().toPoint());
    pressPos_ = event->position().toPoint();
    pressCell_ = cellStartAt(pressPos_);
    const PlannerItem* item = itemAt(pressPos_);
    // A press on empty space clears dragKey_, so a later move starts no drag.
    if (!item) {
        dragKey_ = QVariant();
        return;
    }
    // A copy: the handlers may re-read the items.
    dragKey_ = item->key;
    const QVariant key = item->key;
    // When the owner drives selection, the press only reports the item, and the highlight waits
    // for selectKey.
    if (!selectionFollowsOwner_)
        selectKey(key);
    emit itemSelected(key);
}

void PlannerCalendar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragKey_.isValid() || !(event->buttons() & Qt::LeftButton))
        return;
    dragPos_ = event->position().toPoint();
    // Dragging starts once the pointer has moved the platform's drag distance, measured as the sum
    // of the x and y moves.
    if (!dragging_ && (dragPos_ - pressPos_).manhattanLength() >= QApplication::startDragDistance())
        dragging_ = true;
    if (dragging_)
        viewport()->update();
}

void PlannerCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasDragging = dragging_;
    const QVariant key = dragKey_;
    // Drag state is cleared and repainted before the handler runs, so a handler that reloads or
    // repaints sees no drag in progress.
    dragging_ = false;
    dragKey_ = QVariant();
    viewport()->update();
    if (!wasDragging || !onItemMove)
        return;
    const QDateTime target = cellStartAt(event->position().toPoint());
    // Dropping back on the pressed cell, or outside the grid, moves nothing.
    if (target.isValid() && target != pressCell_)
        guarded([&] { onItemMove(key, target); });
}

void PlannerCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const PlannerItem* item = itemAt(event->position().toPoint()))
        emit itemDoubleClicked(QVariant(item->key));
}

bool PlannerCalendar::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const PlannerItem* item = overview_ ? overviewItemAt(help->pos()) : itemAt(help->pos());
    // The tooltip is the item's full text; returning true stops the event here in both cases.
    if (item)
        QToolTip::showText(help->globalPos(), item->text, viewport());
    else
        QToolTip::hideText();
    return true;
}

// ---- overview -----------------------------------------------------------------

void PlannerCalendar::setOverview(bool on)
{
    if (on == overview_)
        return;
    // The day view's scroll position is saved on entry and restored on exit.
    if (on)
        dayViewColumn_ = firstVisibleColumn();
    overview_ = on;
    updateScrollBars();
    // Scroll ranges are rebuilt first, so restoring the column is not clamped to the overview's
    // empty range.
    if (!on)
        setFirstVisibleColumn(dayViewColumn_);
    viewport()->update();
    emit overviewChanged(on);
}

double PlannerCalendar::overviewDayWidth() const
{
    // All days share the grid width: 840 pixels over 28 days gives 30 per day.
    return std::max(viewport()->width() - sidebarWidth_, 1) / double(dayCount());
}

double PlannerCalendar::overviewRowHeight() const
{
    return std::max(viewport()->height() - headerHeight_, 1) / double(kHours);
}

QRectF PlannerCalendar::overviewRect(const QVariant& key) const
{
    const auto it = indexByKey_.constFind(key.toString());
    return it == indexByKey_.constEnd() ? QRectF() : overviewPlacedRect(*it);
}

// An item's lane share of its day column, its share of its hour row.
QRectF PlannerCalendar::overviewPlacedRect(int index) const
{
    const Placement& at = placements_[size_t(index)];
    if (at.day < 0)
        return {};
    // Unlike the day view, lanes split the day evenly by the number of lanes in use, and items are
    // not inset.
    const double laneWidth = overviewDayWidth() / lanes_;
    const double slice = overviewRowHeight() / at.shares;
    return QRectF(sidebarWidth_ + at.day * overviewDayWidth() + at.lane * laneWidth,
                  headerHeight_ + at.hour * overviewRowHeight() + at.share * slice, laneWidth, slice);
}

int PlannerCalendar::overviewDayAt(const QPoint& pos) const
{
    if (pos.x() < sidebarWidth_ || pos.y() < headerHeight_)
        return -1;
    // Truncation gives the day under the pointer, and a point beyond the last day gives -1.
    const int day = int((pos.x() - sidebarWidth_) / overviewDayWidth());
    return day < dayCount() ? day : -1;
}

const PlannerItem* PlannerCalendar::overviewItemAt(const QPoint& pos) const
{
    const auto it = itemsByDay_.constFind(overviewDayAt(pos));
    if (it == itemsByDay_.constEnd())
        return nullptr;
    for (int index : it.value())
        if (overviewPlacedRect(index).contains(pos))
            return &items_[size_t(index)];
    return nullptr;
}

// Back to the day view with the clicked day leftmost; an item under the
// click becomes the selected one.
void PlannerCalendar::leaveOverviewAt(const QPoint& pos)
{
    const int day = overviewDayAt(pos);
    if (const PlannerItem* item = overviewItemAt(pos)) {
        const QVariant key = item->key;  // a copy: the handlers may re-read the items
        if (!selectionFollowsOwner_)
            selectKey(key);
        emit itemSelected(key);
    }
    setOverview(false);
    // The clicked day replaces the column that setOverview restored, because it is set afterwards.
    if (day >= 0)
        setFirstVisibleColumn(day);
}

void PlannerCalendar::paintOverview(QPainter& p)
{
    p.fillRect(viewport()->rect(), Qt::white);
    const double dayWidth = overviewDayWidth(), rowHeight = overviewRowHeight();
    const double gridHeight = kHours * rowHeight;
    const QFontMetrics metrics(font());
    for (int day = 0; day < dayCount(); ++day) {
        const QDate date = firstDay_.addDays(day);
        const QRectF column(sidebarWidth_ + day * dayWidth, headerHeight_, dayWidth, gridHeight);
        if (date.dayOfWeek() >= 6)
            p.fillRect(column, kWeekend);
        // A gray line after each Sunday marks the end of a week.
        p.setPen(date.dayOfWeek() == 7 ? QColor(Qt::gray) : kGridLine);
        p.drawLine(column.topRight(), column.bottomRight());
    }
    p.setPen(kGridLine);
    for (int hour = 1; hour < kHours; ++hour)
        p.drawLine(QPointF(sidebarWidth_, headerHeight_ + hour * rowHeight),
                   QPointF(viewport()->width(), headerHeight_ + hour * rowHeight));
    for (int index = 0; index < int(items_.size()); ++index) {
        const QRectF rect = overviewPlacedRect(index);
        if (rect.isEmpty())
            continue;
        const PlannerItem& item = items_[size_t(index)];
        p.fillRect(rect, item.color.isValid() ? item.color : kDefaultItem);
        // Text is drawn only where the box is at least 24 pixels wide and one line tall. Only its
        // first line is shown, cut with an ellipsis to fit.
        if (rect.width() >= 24 && rect.height() >= metrics.height()) {
            p.setPen(item.fontColor.isValid() ? item.fontColor : Qt::black);
            p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                       metrics.elidedText(item.text.section(u'\n', 0, 0).trimmed(), Qt::ElideRight,
                                          int(rect.width()) - 4));
        }
    }
    const auto selected = indexByKey_.constFind(selected_.toString());
    // The outline is drawn after every item so that none covers it, and only for a valid selected
    // key.
    if (selected_.isValid() && selected != indexByKey_.constEnd()) {
        p.setPen(QPen(kSelection, 2));
        p.drawRect(overviewPlacedRect(*selected).adjusted(-1, -1, 1, 1));
    }
    // Header: the date of each week's Monday, and of every day that has room.
    p.fillRect(QRect(0, 0, viewport()->width(), headerHeight_), kHeader);
    p.setPen(Qt::black);
    const int dateWidth = metrics.horizontalAdvance(QStringLiteral("00/00"));
    for (int day = 0; day < dayCount(); ++day) {
        const QDate date = firstDay_.addDays(day);
        // When days are narrower than a date, only Mondays are labelled, and each gets room for
        // the full date.
        if (dayWidth < dateWidth + 4 && date.dayOfWeek() != 1)
            continue;
        p.drawText(QRectF(sidebarWidth_ + day * dayWidth, 0, std::max(dayWidth, double(dateWidth + 4)),
                          headerHeight_),
                   Qt::AlignLeft | Qt::AlignVCenter, date.toString(QStringLiteral("dd/MM")));
    }
    p.fillRect(QRectF(0, headerHeight_, sidebarWidth_, gridHeight), kHeader);
    // Every hour is labelled when rows fit a text line; otherwise only every 6 hours, at 0, 6, 12
    // and 18.
    for (int hour = 0; hour < kHours; ++hour)
        if (rowHeight >= metrics.height() || hour % 6 == 0)
            p.drawText(QRectF(0, headerHeight_ + hour * rowHeight, sidebarWidth_ - 4, metrics.height()),
                       Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
}

} // namespace pcp::ui
