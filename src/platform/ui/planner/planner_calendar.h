#pragma once

#include "planner_item.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QHash>
#include <functional>
#include <vector>

namespace pcp::ui {

// A week planner: days as columns from a Monday on, each day split into
// resource lanes, the hours of the day as rows. Items sit in the cell of
// their start time and lane; the user selects, double-clicks and drags them
// to another day or hour. Only what is in view is painted, so thousands of
// items stay smooth.
class PlannerCalendar : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PlannerCalendar(QWidget* parent = nullptr);

    // The first day shown (moved back to its Monday) and how many weeks.
    void setRange(const QDate& first, int weeks);
    QDate firstDay() const { return firstDay_; }
    int dayCount() const { return weeks_ * 7; }
    void setDayNames(const QStringList& namesFromSunday);
    void setDateFormat(const QString& format) { dateFormat_ = format; }

    void setItems(std::vector<PlannerItem> items);
    const std::vector<PlannerItem>& items() const { return items_; }
    void clearItems() { setItems({}); }

    // Makes the given column (0 = the range's first day) the leftmost one.
    void setFirstVisibleColumn(int column);
    int firstVisibleColumn() const;
    QDate dateOfColumn(int column) const { return firstDay_.addDays(column); }

    QVariant selectedKey() const { return selected_; }
    void selectKey(const QVariant& key);
    // When an owner decides what is highlighted (a dataset's current row), a
    // click only reports the item; the owner then selects it, or not.
    void setSelectionFollowsOwner(bool follows) { selectionFollowsOwner_ = follows; }

    // Geometry, for tests and for placing things over the planner.
    QRect itemRect(const QVariant& key) const;    // in viewport coordinates
    QDateTime cellStartAt(const QPoint& viewportPos) const;  // invalid outside the grid
    // The cell (hour row, lane) holding `start`, in viewport coordinates
    // (possibly outside the viewport); empty outside the range.
    QRect cellRectOf(const QDateTime& start, int lane = 0) const;

    int laneWidth() const { return laneWidth_; }
    int rowHeight() const { return rowHeight_; }

    // The overview: the whole range in one frame, narrow day columns, items
    // as coloured boxes with their text only where it fits and as a tooltip;
    // a click goes back to the day view, that day leftmost.
    void setOverview(bool on);
    bool isOverview() const { return overview_; }
    // Where an item sits in the overview, in viewport coordinates.
    QRectF overviewRect(const QVariant& key) const;

    // A drop on another cell: the new start time. The handler decides
    // whether the item really moves (the items are re-read afterwards).
    std::function<void(const QVariant& key, const QDateTime& newStart)> onItemMove;

signals:
    // Every click on an item, also on the one already highlighted.
    void itemSelected(const QVariant& key);
    void itemDoubleClicked(const QVariant& key);
    void overviewChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int lanes() const { return lanes_; }
    int dayWidth() const { return lanes_ * laneWidth_; }
    struct Placement {
        int day = -1;  // outside the range when negative
        int hour = 0;
        int lane = 0;
        int share = 0;
        int shares = 1;
    };

    QRect cellRect(int day, int hour, int lane) const;
    QRect placedRect(int index) const;
    const PlannerItem* itemAt(const QPoint& pos) const;
    void updateScrollBars();
    void paintHeader(QPainter& p, int firstDay, int lastDay);
    void paintSidebar(QPainter& p);
    void paintItem(QPainter& p, const PlannerItem& item, const QRect& rect);
    // Overview geometry: one day column's width and one hour row's height.
    double overviewDayWidth() const;
    double overviewRowHeight() const;
    QRectF overviewPlacedRect(int index) const;
    int overviewDayAt(const QPoint& pos) const;
    const PlannerItem* overviewItemAt(const QPoint& pos) const;
    void paintOverview(QPainter& p);
    void leaveOverviewAt(const QPoint& pos);

    QDate firstDay_;
    int weeks_ = 12;
    QStringList dayNames_;
    QString dateFormat_ = QStringLiteral("dd/MM/yyyy");
    std::vector<PlannerItem> items_;
    QHash<int, std::vector<int>> itemsByDay_;  // day column -> item indexes
    QHash<QString, int> indexByKey_;
    std::vector<Placement> placements_;
    int lanes_ = 1;
    int laneWidth_ = 150;
    int rowHeight_ = 64;
    int headerHeight_ = 36;
    int sidebarWidth_ = 48;
    QVariant selected_;
    bool selectionFollowsOwner_ = false;
    QPoint pressPos_;
    // The cell pressed, read when pressed: the view may scroll before the
    // button is released.
    QDateTime pressCell_;
    QVariant dragKey_;
    QPoint dragPos_;
    bool dragging_ = false;
    bool overview_ = false;
    int dayViewColumn_ = 0;  // the leftmost column when the overview was entered
};

} // namespace pcp::ui
