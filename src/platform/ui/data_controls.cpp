/*
 * Connects editing widgets to one field of a db::Query. Each control owns a FieldLink that follows
 * the query's reset, move, update and state signals to call the control's refresh. The link also
 * calls its flush when the query is about to post, so a typed but unwritten entry reaches the
 * field first. Controls that write only on focus loss keep a pending_ flag, which stops a refresh
 * from overwriting the entry while the row is still in edit or insert. The combo and check box
 * write at once when the user acts.
 */
#include "data_controls.h"

#include "date_format.h"
#include "display_format.h"
#include "event_guard.h"

#include "platform/db/query.h"

#include <QLocale>
#include <QScopedValueRollback>

namespace pcp::ui {

// ---- FieldLink ----------------------------------------------------------------

FieldLink::FieldLink(QWidget* control, std::function<void()> refresh, std::function<void()> flush)
    : QObject(control), refresh_(std::move(refresh)), flush_(std::move(flush))
{
}

void FieldLink::bind(db::Query* query, const QString& field)
{
    // Rebinding drops the previous query's connections first, so the control never follows two
    // datasets.
    for (auto& c : connections_)
        disconnect(c);
    query_ = query;
    field_ = field;
    if (query_) {
        auto follow = [this] { refreshUnlessWriting(); };
        connections_[0] = connect(query_, &db::Query::dataReset, this, follow);
        connections_[1] = connect(query_, &db::Query::currentChanged, this, follow);
        connections_[2] = connect(query_, &db::Query::rowUpdated, this, follow);
        connections_[3] = connect(query_, &db::Query::stateChanged, this, follow);
        // If the query is destroyed, the link falls back to unbound instead of keeping a dangling
        // pointer.
        connections_[4] = connect(query_, &QObject::destroyed, this, [this] { query_ = nullptr; });
        if (flush_)
            connections_[5] = connect(query_, &db::Query::aboutToPost, this, flush_);
    }
    // Shows the field's value right away, or the unbound state when the query is null.
    refresh_();
}

// A closed query or a missing field counts as unbound, and value() then gives an invalid QVariant.
bool FieldLink::isBound() const { return query_ && query_->isActive() && query_->hasField(field_); }

QVariant FieldLink::value() const { return isBound() ? query_->value(field_) : QVariant(); }

void FieldLink::beginEdit()
{
    if (isBound())
        query_->edit();
}

bool FieldLink::isEditing() const
{
    return query_ && (query_->state() == db::DatasetState::Edit ||
                      query_->state() == db::DatasetState::Insert);
}

void FieldLink::write(const QVariant& value)
{
    if (!isBound())
        return;
    // While writing, the query's own change signals do not refresh the control; the flag is
    // restored even if setValue throws.
    QScopedValueRollback<bool> rollback(writing_, true);
    query_->edit();
    query_->setValue(field_, value);
}

void FieldLink::refreshUnlessWriting()
{
    if (!writing_)
        refresh_();
}

// ---- DBEdit ---------------------------------------------------------------------

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), link_(this, [this] { refresh(); }, [this] { updateRecord(); })
{
    // textEdited fires only for user typing, not for setText in refresh, so showing a value never
    // marks an entry pending.
    connect(this, &QLineEdit::textEdited, this, guard([this](const QString&) {
                pending_ = true;
                link_.beginEdit();
            }));
}

DBEdit::DBEdit(const QString& name, QWidget* parent) : DBEdit(parent) { setObjectName(name); }

void DBEdit::refresh()
{
    // An entry not yet written survives until the row leaves edit mode.
    if (pending_ && link_.isEditing())
        return;
    // A pending entry is dropped once the row has left edit or insert, for example after a cancel.
    pending_ = false;
    setText(textOf(link_.value()));
}

void DBEdit::updateRecord()
{
    if (!pending_)
        return;
    // Cleared before writing, so a write that raises does not leave the entry pending.
    pending_ = false;
    link_.write(valueOf(text()));
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Runs after the base handling; the field is written before onExit, so the handler sees the
    // new value.
    guarded([this] {
        updateRecord();
        if (onExit)
            onExit();
    });
}

QString DBEdit::textOf(const QVariant& value) const
{
    const db::FieldSettings* s =
        link_.query() ? link_.query()->findFieldSettings(link_.field()) : nullptr;
    // Uses the field's display format when the query has settings for it, else an empty format.
    return formatValue(value, s ? s->displayFormat : QString());
}

QVariant DBEdit::valueOf(const QString& text) const
{
    if (link_.isBound() && link_.query()->field(link_.query()->fieldIndex(link_.field())).kind ==
                               db::FieldKind::Number) {
        // Typed the workstation's way ("1.234,5"); anything else is left for
        // the field to refuse with its own message.
        bool ok = false;
        // Uses the default locale; text that does not parse is passed on as text.
        const double number = QLocale().toDouble(text.trimmed(), &ok);
        if (ok)
            return number;
    }
    return text;
}

// ---- DBDateEdit --------------------------------------------------------------------

QString DBDateEdit::textOf(const QVariant& value) const { return formatShortDate(value.toDateTime()); }

QVariant DBDateEdit::valueOf(const QString& text) const
{
    const QDateTime date = parseShortDate(text);
    // An unparsable date is passed on as trimmed text, so the field can refuse it with its own
    // message.
    return date.isValid() ? QVariant(date) : QVariant(text.trimmed());
}

// ---- DBMemo ------------------------------------------------------------------------

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_(this, [this] { refresh(); }, [this] { updateRecord(); })
{
    connect(this, &QPlainTextEdit::textChanged, this, guard([this] {
                // textChanged also fires for setPlainText, hence the refreshing_ flag set in
                // refresh.
                if (refreshing_)
                    return;
                pending_ = true;
                link_.beginEdit();
            }));
}

DBMemo::DBMemo(const QString& name, QWidget* parent) : DBMemo(parent) { setObjectName(name); }

void DBMemo::refresh()
{
    if (pending_ && link_.isEditing())
        return;
    pending_ = false;
    // Holds refreshing_ only while the text is replaced, so the resulting textChanged is not taken
    // as typing.
    QScopedValueRollback<bool> rollback(refreshing_, true);
    setPlainText(link_.value().toString());
}

void DBMemo::updateRecord()
{
    if (!pending_)
        return;
    pending_ = false;
    link_.write(toPlainText());
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    guarded([this] { updateRecord(); });
}

// ---- DBComboBox --------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_(this, [this] { refresh(); })
{
    // activated fires only on a user choice; refresh's setCurrentIndex writes nothing.
    connect(this, &QComboBox::activated, this, guard([this](int index) {
                const QVariant data = itemData(index);
                link_.write(data.isValid() ? data : QVariant(itemText(index)));
            }));
}

DBComboBox::DBComboBox(const QString& name, QWidget* parent) : DBComboBox(parent)
{
    setObjectName(name);
}

void DBComboBox::refresh()
{
    const QVariant value = link_.value();
    // Matches item data first, then item text. A null value, or one matching neither, shows no
    // selection.
    int index = value.isNull() ? -1 : findData(value);
    if (index < 0 && !value.isNull())
        index = findText(value.toString());
    setCurrentIndex(index);
}

// ---- DBCheckBox --------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), link_(this, [this] { refresh(); })
{
    connect(this, &QCheckBox::clicked, this,
            guard([this](bool checked) { link_.write(checked ? checked_ : unchecked_); }));
}

DBCheckBox::DBCheckBox(const QString& name, QWidget* parent) : DBCheckBox(parent)
{
    setObjectName(name);
}

void DBCheckBox::setValues(const QVariant& checked, const QVariant& unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
    // Re-shows the current value under the new pair of values.
    refresh();
}

void DBCheckBox::refresh()
{
    const QVariant value = link_.value();
    // Compared as text, so a field holding 1 matches the default checked value 1.0. A null value
    // shows unchecked.
    setChecked(!value.isNull() && value.toString() == checked_.toString());
}

} // namespace pcp::ui
