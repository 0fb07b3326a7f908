#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pcp::ui {

// One item of the planner: where it sits and how it looks.
struct PlannerItem {
    QVariant key;
    QDateTime start;
    int resource = 0;  // lane within the day
    QString text;
    QColor color;      // invalid: the planner's default item colour
    QColor fontColor;  // invalid: the planner's default text colour
    int fontSize = 0;  // 0: the planner's default size
    bool bold = false;
};

} // namespace pcp::ui
