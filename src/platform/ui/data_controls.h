#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

namespace pcp::db {
class Query;
}

namespace pcp::ui {

// Binds one control to one field of a dataset: it shows the current row's
// value whenever the dataset moves or changes, and writes what the user
// enters into the field, putting the dataset in edit first.
class FieldLink : public QObject {
    Q_OBJECT
public:
    // `flush` writes the control's pending entry when the dataset posts.
    FieldLink(QWidget* control, std::function<void()> refresh, std::function<void()> flush = {});

    void bind(db::Query* query, const QString& field);
    db::Query* query() const { return query_; }
    const QString& field() const { return field_; }
    bool isBound() const;
    // The field's value on the current row; invalid when there is none.
    QVariant value() const;
    // Puts the dataset in edit (a row being inserted stays so).
    void beginEdit();
    bool isEditing() const;
    void write(const QVariant& value);

private:
    void refreshUnlessWriting();

    std::function<void()> refresh_;
    std::function<void()> flush_;
    db::Query* query_ = nullptr;
    QString field_;
    bool writing_ = false;
    QMetaObject::Connection connections_[6];
};

// What the screens need from every data-aware control: a pending entry
// written to its field before a save.
class DataControl {
public:
    virtual ~DataControl() = default;
    virtual FieldLink& link() = 0;
    // Writes a pending entry; raises when the field refuses it.
    virtual void updateRecord() = 0;
};

// A one-line edit: typing puts the dataset in edit; the text reaches the
// field when the edit loses the focus (or updateRecord is called), and then
// `onExit` runs.
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(const QString& name, QWidget* parent);

    void bind(db::Query* query, const QString& field) { link_.bind(query, field); }
    FieldLink& link() override { return link_; }
    void updateRecord() override;
    bool hasPendingEntry() const { return pending_; }

    // The exit handler, run (guarded) after the entry reached the field.
    std::function<void()> onExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // Text shown for a field value, and the value for a text typed.
    virtual QString textOf(const QVariant& value) const;
    virtual QVariant valueOf(const QString& text) const;

private:
    void refresh();

    FieldLink link_;
    bool pending_ = false;
};

// A date typed and shown dd/mm/yyyy.
class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    using DBEdit::DBEdit;

protected:
    QString textOf(const QVariant& value) const override;
    QVariant valueOf(const QString& text) const override;
};

// A multi-line text; Enter makes a new line.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    DBMemo(const QString& name, QWidget* parent);

    void bind(db::Query* query, const QString& field) { link_.bind(query, field); }
    FieldLink& link() override { return link_; }
    void updateRecord() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();

    FieldLink link_;
    bool pending_ = false;
    bool refreshing_ = false;
};

// A drop-down list: choosing an item writes its value (the item's data
// when it has one, else its text) at once.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    DBComboBox(const QString& name, QWidget* parent);

    void bind(db::Query* query, const QString& field) { link_.bind(query, field); }
    FieldLink& link() override { return link_; }
    void updateRecord() override {}

private:
    void refresh();

    FieldLink link_;
};

// A check box writing one of two values (1/0 unless told otherwise).
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& name, QWidget* parent);

    void bind(db::Query* query, const QString& field) { link_.bind(query, field); }
    void setValues(const QVariant& checked, const QVariant& unchecked);
    FieldLink& link() override { return link_; }
    void updateRecord() override {}

private:
    void refresh();

    FieldLink link_;
    QVariant checked_ = 1.0;
    QVariant unchecked_ = 0.0;
};

} // namespace pcp::ui
