#pragma once

// Data-aware controls the order editor needs besides the shared ones: a
// read-only text bound to a field and a radio group writing its choice.

#include "platform/ui/data_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QValidator>
#include <optional>
#include <vector>

class QButtonGroup;
class QVBoxLayout;

namespace pcp::editor {

// Shows a field of the current row, formatted as the field is set up.
class DBText : public QLabel {
    Q_OBJECT
public:
    DBText(const QString& name, QWidget* parent);
    void bind(db::Query* query, const QString& field) { link_.bind(query, field); }
    // A format of its own instead of the field's ("0" for a number without separators).
    void setDisplayFormat(const QString& format);

private:
    void refresh();
    ui::FieldLink link_;
    std::optional<QString> format_;
};

// A group of radio buttons over the values of one field; choosing one
// writes its value into the field at once.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Item {
        QString value;
        QString caption;
    };

    DBRadioGroup(const QString& name, const QString& caption, QWidget* parent);
    void bind(db::Query* query, const QString& field) { link_.bind(query, field); }

    void setItems(const std::vector<Item>& items);
    int count() const { return int(items_.size()); }
    const Item& item(int index) const { return items_.at(size_t(index)); }
    int itemIndex() const;
    // Selects without writing the field.
    void setItemIndex(int index);

    // Runs after a choice reached the field.
    std::function<void()> onChange;

private:
    void refresh();
    void choose(int index);

    ui::FieldLink link_;
    QButtonGroup* group_;
    QVBoxLayout* layout_;
    std::vector<Item> items_;
};

// Keeps what is typed in upper case.
class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace pcp::editor
