#pragma once

#include "planner_item.h"

#include <QObject>
#include <functional>

namespace pcp::db {
class Query;
class RowRef;
}

namespace pcp::ui {

class PlannerCalendar;

// Feeds a planner from a dataset: one item per row, re-read whenever the
// dataset reopens or a row changes. `fieldsToItem` lets the screen decide
// colours and fonts from the row being mapped. The highlighted item is
// always the dataset's current row (none without one): a click on an item
// only reports it, and the screen moves the dataset there.
class DatasetPlannerSource : public QObject {
    Q_OBJECT
public:
    struct Mapping {
        QString keyField;
        QString startField;
        QString resourceField;
        QString textField;
    };

    DatasetPlannerSource(PlannerCalendar* planner, db::Query* dataset, Mapping mapping,
                         QObject* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }
    // Re-reads every row into the planner.
    void reload();
    // Highlights the item of the dataset's current row.
    void selectCurrent();

    std::function<void(const db::RowRef& row, PlannerItem& item)> fieldsToItem;

private:
    PlannerCalendar* planner_;
    db::Query* dataset_;
    Mapping mapping_;
    bool active_ = false;
};

} // namespace pcp::ui
