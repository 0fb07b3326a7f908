#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace pcp::ui {

// A label whose text has its own colour, as legends of row colours use.
inline QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace pcp::ui
