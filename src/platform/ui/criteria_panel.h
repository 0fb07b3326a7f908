#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace pcp::ui {

// One condition of a filter: "E"/"OU" connector, column, operator word and
// one or two values.
struct Criterion {
    QString connector;
    QString field;
    QString op;
    QString value1;
    QString value2;
    bool operator==(const Criterion&) const = default;
};

// The editing controls of one criterion row. Every row names its controls
// alike (field, operator, first and second value, connector).
struct CriterionRow {
    QWidget* panel = nullptr;
    QComboBox* field = nullptr;
    QComboBox* op = nullptr;
    QLineEdit* value1 = nullptr;
    QLineEdit* value2 = nullptr;
    QComboBox* connector = nullptr;
};

// A repeating panel of criteria, one row of controls per criterion, with a
// navigator that inserts a row after the current one or deletes the current
// one (without asking).
class CriteriaPanel : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString field, op, value1, value2, connector, navigator;
    };
    CriteriaPanel(const QString& name, const Names& names, QWidget* parent = nullptr);

    // Items of the three drop-down lists (rows keep a choice still offered).
    void setChoices(const QStringList& fields, const QStringList& operators,
                    const QStringList& connectors);
    void setCriteria(const QList<Criterion>& criteria);
    QList<Criterion> criteria() const;
    int count() const { return int(rows_.size()); }
    const CriterionRow& row(int index) const { return rows_.at(index); }
    int currentRow() const { return current_; }
    void setCurrentRow(int index);

    void insertRow();
    void deleteCurrentRow();

    // Hooks of the owner: a row was inserted; a row's operator changed;
    // a value control was clicked, double-clicked or entered (the event type
    // says which).
    std::function<void(int row)> onRowInserted;
    std::function<void(int row)> onOperatorChanged;
    std::function<void(int row, QLineEdit* value, int eventType)> onValueEntered;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CriterionRow makeRow();
    int rowOf(const QWidget* control) const;
    void removeRow(int index);

    Names names_;
    QStringList fields_, operators_, connectors_;
    QVBoxLayout* rowsLayout_;
    QList<CriterionRow> rows_;
    int current_ = -1;
};

} // namespace pcp::ui
