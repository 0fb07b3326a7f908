/*
 * Turns each row of a db::Query into a PlannerItem and keeps a PlannerCalendar's highlight on the
 * query's current row. Any reopen, insert, update or removal reads every row again through reload,
 * while a change of current row only reselects. Item order equals row order, and selectCurrent
 * relies on that.
 */
#include "dataset_planner_source.h"

#include "planner_calendar.h"
#include "platform/db/query.h"

namespace pcp::ui {

DatasetPlannerSource::DatasetPlannerSource(PlannerCalendar* planner, db::Query* dataset, Mapping mapping,
                                           QObject* parent)
    : QObject(parent), planner_(planner), dataset_(dataset), mapping_(std::move(mapping))
{
    connect(dataset_, &db::Query::dataReset, this, &DatasetPlannerSource::reload);
    connect(dataset_, &db::Query::rowUpdated, this, &DatasetPlannerSource::reload);
    connect(dataset_, &db::Query::rowRemoved, this, &DatasetPlannerSource::reload);
    connect(dataset_, &db::Query::rowInserted, this, &DatasetPlannerSource::reload);
    connect(dataset_, &db::Query::currentChanged, this, &DatasetPlannerSource::selectCurrent);
    // The planner then leaves highlighting to selectCurrent, and a click on an item only emits
    // itemSelected.
    planner_->setSelectionFollowsOwner(true);
}

void DatasetPlannerSource::setActive(bool active)
{
    active_ = active;
    reload();
}

void DatasetPlannerSource::reload()
{
    // While this source is switched off or the query is closed, the planner is emptied.
    if (!active_ || !dataset_->isActive()) {
        planner_->clearItems();
        selectCurrent();
        return;
    }
    const int key = dataset_->fieldIndex(mapping_.keyField);
    const int start = dataset_->fieldIndex(mapping_.startField);
    const int resource = dataset_->fieldIndex(mapping_.resourceField);
    const int text = dataset_->fieldIndex(mapping_.textField);
    std::vector<PlannerItem> items;
    items.reserve(size_t(dataset_->recordCount()));
    for (int row = 0; row < dataset_->recordCount(); ++row) {
        PlannerItem item;
        item.key = dataset_->valueAt(row, key);
        item.start = dataset_->valueAt(row, start).toDateTime();
        // The resource and text fields are optional; without them every item sits in lane 0 with
        // no text.
        item.resource = resource >= 0 ? dataset_->valueAt(row, resource).toInt() : 0;
        item.text = text >= 0 ? dataset_->valueAt(row, text).toString() : QString();
        // The hook runs after the mapped fields are set, so it may override any of them.
        if (fieldsToItem)
            fieldsToItem(db::RowRef(*dataset_, row), item);
        items.push_back(std::move(item));
    }
    planner_->setItems(std::move(items));
    selectCurrent();
}

void DatasetPlannerSource::selectCurrent()
{
    // Items are the rows in order, so the current row's item is found by
    // position, whatever key the screen gave it.
    const int row = dataset_->isActive() ? dataset_->recNo() : -1;
    const auto& items = planner_->items();
    planner_->selectKey(row >= 0 && row < int(items.size()) ? items[size_t(row)].key : QVariant());
}

} // namespace pcp::ui
