/*
 * Two data-aware widgets and a validator. Each widget holds a ui::FieldLink whose callback is its
 * own refresh, so a change of the field redraws it. DBRadioGroup also writes back through that
 * link when a button is clicked. It has no buttons until setItems is called.
 */
#include "editor_controls.h"

#include "platform/db/query.h"
#include "platform/ui/display_format.h"
#include "platform/ui/event_guard.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pcp::editor {

// ---- DBText ------------------------------------------------------------------------

DBText::DBText(const QString& name, QWidget* parent) : QLabel(parent), link_(this, [this] { refresh(); })
{
    setObjectName(name);
}

void DBText::setDisplayFormat(const QString& format)
{
    format_ = format;
    refresh();
}

void DBText::refresh()
{
    const db::FieldSettings* s = link_.query() ? link_.query()->findFieldSettings(link_.field()) : nullptr;
    // A format set through setDisplayFormat wins, even an empty one; otherwise the field's display
    // format from the query's settings is used, or none when the query or its settings are
    // missing.
    const QString format = format_.value_or(s ? s->displayFormat : QString());
    setText(link_.isBound() ? ui::formatValue(link_.value(), format) : QString());
}

// ---- DBRadioGroup ------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent),
      link_(this, [this] { refresh(); }),
      group_(new QButtonGroup(this)),
      layout_(new QVBoxLayout(this))
{
    setObjectName(name);
    layout_->setContentsMargins(6, 2, 6, 2);
    layout_->setSpacing(0);
    connect(group_, &QButtonGroup::idClicked, this, ui::guard([this](int id) { choose(id); }));
}

void DBRadioGroup::setItems(const std::vector<Item>& items)
{
    // Old buttons are removed and deleted before rebuilding, so button ids always equal indices
    // into items_ and checkedId can serve as itemIndex.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    items_ = items;
    for (int i = 0; i < int(items_.size()); ++i) {
        auto* radio = new QRadioButton(items_[size_t(i)].caption, this);
        radio->setObjectName(objectName() + QStringLiteral("_") + items_[size_t(i)].value);
        group_->addButton(radio, i);
        layout_->addWidget(radio);
    }
    refresh();
}

int DBRadioGroup::itemIndex() const { return group_->checkedId(); }

void DBRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while
    // clearing; this path runs for any index without a button, such as -1.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

void DBRadioGroup::refresh()
{
    // A value matching no item leaves the current selection as it is.
    const QString value = link_.value().toString();
    for (int i = 0; i < int(items_.size()); ++i)
        if (items_[size_t(i)].value == value) {
            setItemIndex(i);
            return;
        }
}

void DBRadioGroup::choose(int index)
{
    // Ids outside items_ are ignored; the field is written before onChange runs, so the callback
    // already sees the new value.
    if (index < 0 || index >= int(items_.size()))
        return;
    link_.write(items_[size_t(index)].value);
    if (onChange)
        onChange();
}

// ---- UpperCaseValidator ------------------------------------------------------------------

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    input = input.toUpper();
    return Acceptable;
}

} // namespace pcp::editor
