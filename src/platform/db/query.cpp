/*
 * Implements a dataset over one server result. `rows_` holds a Slot per visible row, pointing
 * either at a row of the result (`source`) or, once the row has been edited, inserted or deleted,
 * at an in-memory RowData (`data`); each Slot carries a bookmark id. Edits go into `buffer_`, and
 * `post` copies them into the RowData. Without cached updates, `post` writes through the update
 * object at once. With them, it logs the RowData index in `changeLog_`; `applyUpdates` writes the
 * log inside a transaction, and `commitUpdates` makes the written values the new originals. Modify
 * and delete statements are rewritten to touch only changed columns and to match only rows that
 * still hold the loaded values, and zero affected rows is raised as a conflict. Detail queries are
 * closed and reopened whenever their master opens, closes, scrolls or deletes.
 */
#include "query.h"

#include "database.h"
#include "db_error.h"
#include "optimistic_sql.h"
#include "transaction_scope.h"
#include "wall_clock.h"

#include <QLocale>
#include <QPointer>
#include <cmath>

#include <algorithm>

namespace pcp::db {

namespace {

// Invalid, null and empty text all count as null, so "" and a null read from the server compare
// equal everywhere below.
bool isNullValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// A value as the field holds it: numbers as double, dates as QDateTime,
// empty text as null.
QVariant coerce(const QVariant& v, FieldKind kind)
{
    // Null input, including empty text, becomes a typed null of the field's kind rather than
    // failing to parse, so clearing a number field stores null.
    if (isNullValue(v))
        return QVariant(metaTypeFor(kind));
    switch (kind) {
    case FieldKind::Number: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A text that does not parse as a number, such as "abc", raises an error meant for the
        // user instead of storing 0.
        if (!ok)
            throw DbError::forUser(QStringLiteral("'%1' não é um número válido.").arg(v.toString()));
        return d;
    }
    case FieldKind::DateTime:
        // Date values go through toWallClock. Any other value is trimmed and read as
        // day/month/four-digit-year text; anything else gives an invalid QDateTime and an error.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return toWallClock(v);
        {
            const QDateTime dt =
                wallClock(QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy")));
            if (!dt.isValid())
                throw DbError(QStringLiteral("'%1' não é uma data válida.").arg(v.toString()));
            return dt;
        }
    case FieldKind::Boolean: return v.toBool();
    case FieldKind::Bytes: return v.toByteArray();
    // Text falls through to the plain string conversion after the switch.
    case FieldKind::Text: break;
    }
    return v.toString();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Once either side is null-like, the two are equal only if both are, so null versus "" is
    // equal and null versus 0 is not.
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn;
    return a == b;
}

// Nulls match only nulls. For any other kind the wanted value is first coerced, so "5" matches a
// stored 5.0 on a Number field, while an unparsable wanted value throws. For text, partialKey is a
// prefix test, so stored "Parafuso" matches wanted "par" when caseInsensitive is set.
bool matches(const QVariant& stored, const QVariant& wanted, FieldKind kind, LocateOptions options)
{
    if (isNullValue(wanted) || isNullValue(stored))
        return isNullValue(wanted) && isNullValue(stored);
    if (kind != FieldKind::Text)
        return sameValue(stored, coerce(wanted, kind));
    QString s = stored.toString(), w = wanted.toString();
    const auto cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.partialKey ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
}

} // namespace

Query::Query(Database* database, QObject* parent) : QObject(parent), db_(database)
{
    // Registered with the database, and unregistered in the destructor unless detachDatabase has
    // cleared `db_` first.
    if (db_)
        db_->registerDataset(this);
}

Query::Query(Database* database, const QString& name, QObject* parent) : Query(database, parent)
{
    setObjectName(name);
}

Query::~Query()
{
    // Unlinks this query from its master's list and clears each detail's back pointer, so neither
    // side is left holding a dangling pointer.
    if (master_)
        std::erase(master_->details_, this);
    for (Query* d : details_)
        d->master_ = nullptr;
    if (db_)
        db_->unregisterDataset(this);
}

void Query::detachDatabase() { db_ = nullptr; }

void Query::detachHandlers(const QObject* owner)
{
    // onFieldChange has a different signature from the other events, so it cannot join this list
    // and is detached on its own.
    for (Event* e : {&beforeOpen, &afterOpen, &beforeClose, &afterClose, &beforeInsert, &afterInsert,
                     &beforeEdit, &afterEdit, &beforePost, &afterPost, &beforeCancel, &afterCancel,
                     &beforeDelete, &afterDelete, &beforeScroll, &afterScroll, &onNewRecord})
        e->detach(owner);
    onFieldChange.detach(owner);
}

// ---- SQL text and parameters ----------------------------------------------

void Query::setSql(const QString& text) { setSqlLines(text.split(u'\n')); }

void Query::setSqlLines(const QStringList& lines)
{
    // Any change to the text closes the dataset first, so fields and rows never describe SQL other
    // than the current one. Parameter values in `params_` are kept.
    close();
    sql_ = lines;
}

void Query::sqlAdd(const QString& line)
{
    close();
    sql_.append(line);
}

void Query::sqlInsert(int index, const QString& line)
{
    close();
    sql_.insert(index, line);
}

void Query::sqlRemoveAt(int index)
{
    close();
    sql_.removeAt(index);
}

int Query::sqlIndexOf(const QString& line) const
{
    // Both sides are trimmed, so indentation differences do not hide a line.
    const QString wanted = line.trimmed();
    for (int i = 0; i < sql_.size(); ++i)
        if (sql_[i].trimmed() == wanted)
            return i;
    return -1;
}

QStringList Query::paramNames() const { return parseNamedParameters(sqlText()).names; }

void Query::setParam(const QString& name, const QVariant& value)
{
    // The name is checked in upper case against the names parsed from the current SQL. Setting a
    // parameter before the SQL that names it therefore throws.
    if (!paramNames().contains(name.toUpper()))
        throw DbError(QStringLiteral("Parâmetro '%1' não encontrado em %2.").arg(name, objectName()));
    params_.set(name, value);
}

QVariant Query::param(const QString& name) const { return params_.value(name); }

void Query::setMaster(Query* master)
{
    // The query leaves the old master's detail list first, so it is never listed under two
    // masters. Nothing is reopened here.
    if (master_)
        std::erase(master_->details_, this);
    master_ = master;
    if (master_)
        master_->details_.push_back(this);
}

// The order is: the query's own value, then the active master's field of the same name, then an
// untyped null. For example, ":ORDER_ID" with no own value takes the master's current ORDER_ID.
Params Query::bindingParams() const
{
    Params bound;
    for (const QString& name : paramNames()) {
        if (params_.contains(name))
            bound.set(name, params_.value(name));
        else if (master_ && master_->isActive() && master_->hasField(name))
            bound.set(name, master_->value(name));
        else
            bound.set(name, QVariant());
    }
    return bound;
}

// ---- opening and closing --------------------------------------------------

void Query::open()
{
    // An open dataset is not re-queried; use reopen for that.
    if (isActive())
        return;
    if (!db_)
        throw DbError(QStringLiteral("%1 não tem banco de dados.").arg(objectName()));
    if (beforeOpen)
        beforeOpen(*this);
    // beforeOpen runs before the statement, so a handler that throws stops the open before
    // anything is executed.
    Result result = db_->exec(sqlText(), bindingParams());
    resetStorage();
    result_ = result;
    fields_.clear();
    fieldIndex_.clear();
    for (int c = 0; c < result_.columnCount(); ++c) {
        // The key is the upper-case name, which makes fieldIndex lookups case-insensitive.
        FieldInfo info{result_.columnName(c), result_.columnName(c).toUpper(), result_.columnKind(c),
                       result_.columnIsIntegral(c)};
        fieldIndex_.insert(info.key, c);
        fields_.push_back(info);
    }
    const int n = result_.rowCount();
    rows_.resize(size_t(n));
    // Every row starts as a pointer into the result with no RowData. Ids come from `nextId_`,
    // which resetStorage never resets, so a bookmark taken before a reopen never matches a row
    // after it.
    for (int r = 0; r < n; ++r)
        rows_[size_t(r)] = Slot{r, -1, nextId_++};
    // The cursor lands on the first row, or -1 when empty; eof is true only when there are no
    // rows.
    cur_ = n > 0 ? 0 : -1;
    bof_ = true;
    eof_ = n == 0;
    state_ = DatasetState::Browse;
    notifyReset();
    if (afterOpen)
        afterOpen(*this);
    // afterScroll fires only when there is a current row to scroll to.
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
    refreshDetails();
}

void Query::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    // resetStorage bumps the generation, which voids any pending rollback restore. The field
    // settings in `settings_` are kept.
    resetStorage();
    fields_.clear();
    fieldIndex_.clear();
    state_ = DatasetState::Inactive;
    notifyReset();
    if (afterClose)
        afterClose(*this);
    refreshDetails();
}

void Query::reopen()
{
    close();
    open();
}

void Query::resetStorage()
{
    // Read by keepCacheForRollback's closure to tell whether the cache it saved still exists.
    ++generation_;
    result_ = Result();
    rows_.clear();
    data_.clear();
    changeLog_.clear();
    deleted_.clear();
    buffer_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
}

int Query::execSql()
{
    if (!db_)
        throw DbError(QStringLiteral("%1 não tem banco de dados.").arg(objectName()));
    // Closing first means a statement that changes data never runs under an open, now stale
    // result. Parameters bind exactly as for open.
    close();
    return db_->exec(sqlText(), bindingParams()).rowsAffected();
}

void Query::refreshDetails()
{
    if (details_.empty())
        return;
    // Iterates a copy, so an event handler run by a detail's close or open that calls setMaster
    // does not invalidate the loop. Details are reopened only while this query is active, so
    // closing the master leaves them closed.
    for (Query* detail : std::vector<Query*>(details_)) {
        detail->close();
        if (isActive())
            detail->open();
    }
}

// ---- fields -----------------------------------------------------------------

int Query::fieldIndex(const QString& name) const { return fieldIndex_.value(name.toUpper(), -1); }

int Query::requireField(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("%1: campo '%2' não encontrado.").arg(objectName(), name));
    return index;
}

// Uses operator[], so asking for a field's settings creates a default entry. Entries are keyed by
// upper-case name and survive close and reopen.
FieldSettings& Query::fieldSettings(const QString& name) { return settings_[name.toUpper()]; }

const FieldSettings* Query::findFieldSettings(const QString& name) const
{
    auto it = settings_.constFind(name.toUpper());
    return it == settings_.constEnd() ? nullptr : &*it;
}

void Query::requireActive() const
{
    if (!isActive())
        throw DbError(QStringLiteral("%1: o conjunto de dados está fechado.").arg(objectName()));
}

void Query::requireEditing() const
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DbError(QStringLiteral("%1: o conjunto de dados não está em edição nem em inclusão.")
                          .arg(objectName()));
}

QVariant Query::valueAt(int row, int index) const
{
    // While editing or inserting, the current row reads from the edit buffer; every other row
    // reads its stored values.
    if (row == cur_ && (state_ == DatasetState::Edit || state_ == DatasetState::Insert))
        return buffer_[size_t(index)];
    return storedValueAt(row, index);
}

QVariant Query::storedValueAt(int row, int index) const
{
    const Slot& slot = rows_[size_t(row)];
    // A row held in memory reads from its RowData; any other row reads straight from the server
    // result.
    if (slot.data >= 0)
        return data_[size_t(slot.data)].values[size_t(index)];
    return result_.value(slot.source, index);
}

UpdateStatus Query::updateStatusAt(int row) const
{
    const Slot& slot = rows_[size_t(row)];
    return slot.data >= 0 ? data_[size_t(slot.data)].status : UpdateStatus::Unmodified;
}

QVariant Query::value(int index) const
{
    requireActive();
    // With no current row (empty dataset), a typed null of the field's kind is returned instead of
    // indexing `rows_`.
    if (cur_ < 0)
        return QVariant(metaTypeFor(fields_[size_t(index)].kind));
    return valueAt(cur_, index);
}

QVariant Query::value(const QString& name) const
{
    requireActive();
    return value(requireField(name));
}

QVariant Query::oldValue(const QString& name) const
{
    requireActive();
    const int index = requireField(name);
    if (cur_ < 0)
        return QVariant(metaTypeFor(fields_[size_t(index)].kind));
    const Slot& slot = rows_[size_t(cur_)];
    // The original of a held row. Without cached updates, post sets the original to the new
    // values, so after a post this equals value(). With cached updates it stays the loaded value
    // until commitUpdates.
    if (slot.data >= 0)
        return data_[size_t(slot.data)].original[size_t(index)];
    return result_.value(slot.source, index);
}

bool Query::isNull(const QString& name) const { return isNullValue(value(name)); }
QString Query::asString(const QString& name) const { return value(name).toString(); }
double Query::asFloat(const QString& name) const { return value(name).toDouble(); }
// Rounds rather than truncates: 2.5 gives 3 and 2.4 gives 2.
int Query::asInteger(const QString& name) const { return qRound(value(name).toDouble()); }
QDateTime Query::asDateTime(const QString& name) const { return toWallClock(value(name)); }

void Query::setValue(int index, const QVariant& value)
{
    requireEditing();
    const FieldInfo& field = fields_[size_t(index)];
    // The value is coerced before the integral check, so "3" becomes 3.0 and passes, while 2.5 on
    // a whole-number column is refused. A typed null skips the check.
    const QVariant v = coerce(value, field.kind);
    // Refused here, in words, rather than by the server after the post.
    if (field.integral && !v.isNull() && v.toDouble() != std::trunc(v.toDouble()))
        throw DbError::forUser(QStringLiteral("'%1' não é um número inteiro válido para o campo %2.")
                                   .arg(QLocale().toString(v.toDouble()), field.name.toUpper()));
    // Only the buffer changes, so the stored row and other readers see the old value until post.
    buffer_[size_t(index)] = v;
    // Set even when the new value equals the old, which makes checkBrowseMode post rather than
    // cancel.
    modified_ = true;
    if (!controlsDisabled())
        emit rowUpdated(cur_);
    if (onFieldChange)
        onFieldChange(*this, fields_[size_t(index)].name);
}

void Query::setValue(const QString& name, const QVariant& value)
{
    requireActive();
    setValue(requireField(name), value);
}

bool Query::rowChanged() const
{
    requireActive();
    if (cur_ < 0)
        return false;
    for (int c = 0; c < fieldCount(); ++c) {
        const Slot& slot = rows_[size_t(cur_)];
        // The current value (the buffer while editing) is compared with the value as loaded. With
        // cached updates a posted row keeps its loaded original, so it still counts as changed
        // until commitUpdates.
        const QVariant loaded = slot.data >= 0 ? data_[size_t(slot.data)].original[size_t(c)]
                                               : result_.value(slot.source, c);
        if (!sameValue(valueAt(cur_, c), loaded))
            return true;
    }
    return false;
}

// ---- navigation ---------------------------------------------------------------

void Query::scrollTo(int row, bool fire)
{
    // `fire` only suppresses the scroll events; the current-row signal and the detail refresh
    // always happen.
    if (fire && beforeScroll)
        beforeScroll(*this);
    cur_ = row;
    notifyCurrent();
    if (fire && afterScroll)
        afterScroll(*this);
    refreshDetails();
}

void Query::first()
{
    requireActive();
    // Any pending edit is posted or cancelled before moving. Cancelling an insert removes a row,
    // so isEmpty is read only afterwards.
    checkBrowseMode();
    scrollTo(isEmpty() ? -1 : 0);
    bof_ = true;
    eof_ = isEmpty();
}

void Query::last()
{
    requireActive();
    checkBrowseMode();
    // On an empty dataset this scrolls to -1.
    scrollTo(recordCount() - 1);
    eof_ = true;
    bof_ = isEmpty();
}

void Query::next()
{
    requireActive();
    checkBrowseMode();
    if (eof_)
        return;
    // At the last row, next sets eof without moving or firing events. With 3 rows and the cursor
    // on row 2, next only sets eof, which ends a `while (!eof())` loop.
    if (cur_ + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    scrollTo(cur_ + 1);
    bof_ = false;
}

void Query::prior()
{
    requireActive();
    checkBrowseMode();
    if (bof_)
        return;
    // The mirror of next: at row 0, prior only sets bof.
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    scrollTo(cur_ - 1);
    eof_ = false;
}

void Query::moveTo(int row)
{
    requireActive();
    // The range is checked against the current rows; positioning clears both bof and eof.
    if (row < 0 || row >= recordCount())
        throw DbError(QStringLiteral("%1: registro %2 fora do intervalo.").arg(objectName()).arg(row));
    checkBrowseMode();
    scrollTo(row);
    bof_ = eof_ = false;
}

bool Query::locate(const QStringList& fields, const QVariantList& values, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    std::vector<int> indexes;
    // Every field name is resolved before the scan, so an unknown field throws even when no row
    // would match.
    for (const QString& f : fields)
        indexes.push_back(requireField(f));
    for (int r = 0; r < recordCount(); ++r) {
        bool all = true;
        for (size_t i = 0; i < indexes.size() && all; ++i)
            all = matches(valueAt(r, indexes[i]), values.value(int(i)),
                          fields_[size_t(indexes[i])].kind, options);
        if (all) {
            // The first matching row from the top wins, and the move goes through moveTo, so the
            // scroll events fire.
            moveTo(r);
            return true;
        }
    }
    return false;
}

Bookmark Query::bookmark() const
{
    return cur_ >= 0 ? rows_[size_t(cur_)].id : -1;
}

bool Query::bookmarkValid(Bookmark bookmark) const
{
    // Searches only the visible rows, so the bookmark of a cached delete is invalid until
    // cancelUpdates brings the row back.
    return std::any_of(rows_.begin(), rows_.end(), [&](const Slot& s) { return s.id == bookmark; });
}

bool Query::gotoBookmark(Bookmark bookmark)
{
    for (int r = 0; r < recordCount(); ++r)
        if (rows_[size_t(r)].id == bookmark) {
            moveTo(r);
            return true;
        }
    return false;
}

// ---- editing ------------------------------------------------------------------

std::vector<QVariant> Query::storedValues(int row) const
{
    // Reads stored values only, ignoring the edit buffer.
    std::vector<QVariant> values(fields_.size());
    for (int c = 0; c < fieldCount(); ++c)
        values[size_t(c)] = storedValueAt(row, c);
    return values;
}

std::vector<QVariant> Query::emptyValues() const
{
    std::vector<QVariant> values;
    for (const FieldInfo& f : fields_)
        values.emplace_back(metaTypeFor(f.kind));
    return values;
}

int Query::materialize(int row)
{
    Slot& slot = rows_[size_t(row)];
    // A row is copied into memory only once, with its original equal to its values. `data_` only
    // grows until the storage is reset, so indices held in `changeLog_` and in Slots stay valid
    // after rows are removed.
    if (slot.data < 0) {
        RowData data;
        data.values = storedValues(row);
        data.original = data.values;
        data_.push_back(std::move(data));
        slot.data = int(data_.size()) - 1;
    }
    return slot.data;
}

void Query::setState(DatasetState state)
{
    state_ = state;
    if (!controlsDisabled())
        emit stateChanged();
}

void Query::edit()
{
    requireActive();
    // Calling edit while already editing is a no-op. On an empty dataset edit becomes append, so
    // the state ends as Insert.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    if (isEmpty()) {
        append();
        return;
    }
    // Editing requires either cached updates or an update object to write through.
    if (!cached_ && !update_)
        throw DbError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura.")
                          .arg(objectName()));
    if (beforeEdit)
        beforeEdit(*this);
    // The buffer starts as the stored values; the row is materialized only when it is posted.
    buffer_ = storedValues(cur_);
    modified_ = false;
    setState(DatasetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void Query::beginInsert(int position)
{
    requireActive();
    checkBrowseMode();
    if (!cached_ && !update_)
        throw DbError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura.")
                          .arg(objectName()));
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    RowData data;
    data.values = emptyValues();
    data.original = data.values;
    data.status = UpdateStatus::Inserted;
    data_.push_back(std::move(data));
    // The new Slot has no source row and points at a RowData marked Inserted whose values are
    // typed nulls.
    rows_.insert(rows_.begin() + position, Slot{-1, int(data_.size()) - 1, nextId_++});
    cur_ = position;
    bof_ = eof_ = false;
    buffer_ = emptyValues();
    // The state is set directly rather than through setState, so the signals go out together
    // below, after rowInserted.
    state_ = DatasetState::Insert;
    if (!controlsDisabled()) {
        emit rowInserted(position);
        emit stateChanged();
        emit currentChanged(cur_);
    }
    if (onNewRecord)
        onNewRecord(*this);
    // Cleared after onNewRecord, so defaults set by that handler do not count as a change. A row
    // the user never touches is then cancelled, not posted, on leaving.
    modified_ = false;
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

// insert puts the new row before the current one (row 0 when empty); append puts it after the
// last.
void Query::insert() { beginInsert(std::max(cur_, 0)); }
void Query::append() { beginInsert(recordCount()); }

void Query::post()
{
    requireEditing();
    emit aboutToPost();
    if (beforePost)
        beforePost(*this);
    const bool inserting = state_ == DatasetState::Insert;
    const int dataIndex = rows_[size_t(cur_)].data;
    RowData row;
    row.values = buffer_;
    // The original comes from the RowData when the row is held, otherwise from the loaded values,
    // so the update's ":OLD_" parameters see what was read.
    row.original = dataIndex >= 0 ? data_[size_t(dataIndex)].original : storedValues(cur_);
    // The write happens before anything is stored. If it throws, the dataset stays in Edit or
    // Insert with the buffer intact.
    if (!cached_)
        writeThrough(row, inserting ? UpdateStatus::Inserted : UpdateStatus::Modified);
    const int index = materialize(cur_);
    RowData& stored = data_[size_t(index)];
    stored.values = buffer_;
    if (cached_) {
        // Only an unmodified row becomes Modified. A row that is still Inserted stays Inserted, so
        // applyUpdates inserts it rather than updating it.
        if (stored.status == UpdateStatus::Unmodified)
            stored.status = UpdateStatus::Modified;
        logChange(index);
    } else {
        // Once written, the values become the new originals, so later guards compare against what
        // the database now holds.
        stored.original = stored.values;
        stored.status = UpdateStatus::Unmodified;
    }
    modified_ = false;
    setState(DatasetState::Browse);
    if (!controlsDisabled())
        emit rowUpdated(cur_);
    if (afterPost)
        afterPost(*this);
}

void Query::cancel()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool inserting = state_ == DatasetState::Insert;
    buffer_.clear();
    modified_ = false;
    state_ = DatasetState::Browse;
    // Cancelling an insert drops its Slot. Its RowData stays unreferenced in `data_` and was never
    // logged. For example, appending to 3 rows puts the new row at position 3; cancelling leaves
    // the cursor at min(3, 2) = 2.
    if (inserting) {
        const int removed = cur_;
        rows_.erase(rows_.begin() + removed);
        cur_ = std::min(removed, recordCount() - 1);
        eof_ = bof_ = isEmpty();
        if (!controlsDisabled())
            emit rowRemoved(removed);
    }
    if (!controlsDisabled()) {
        emit stateChanged();
        emit rowUpdated(cur_);
        emit currentChanged(cur_);
    }
    if (afterCancel)
        afterCancel(*this);
    // Details are refreshed only after an insert is cancelled, because only then did the current
    // row change.
    if (inserting)
        refreshDetails();
}

void Query::deleteRecord()
{
    requireActive();
    if (state_ == DatasetState::Insert) {
        // In Insert state, deleting just discards the unposted new row.
        cancel();
        return;
    }
    if (isEmpty())
        throw DbError(QStringLiteral("%1: não há registro para excluir.").arg(objectName()));
    if (!cached_ && !update_)
        throw DbError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura.")
                          .arg(objectName()));
    if (state_ == DatasetState::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const int index = materialize(cur_);
    RowData& row = data_[size_t(index)];
    if (!cached_) {
        // Without cached updates the delete is written first; if it throws, the row stays.
        writeThrough(row, UpdateStatus::Deleted);
    } else if (row.status == UpdateStatus::Inserted) {
        // A cached row that was inserted and then deleted leaves the log, so nothing is written
        // for it.
        std::erase(changeLog_, index);  // never reached the database
    } else {
        row.status = UpdateStatus::Deleted;
        logChange(index);
        // The Slot is kept so that cancelUpdates can put the row back.
        deleted_.push_back(rows_[size_t(cur_)]);
    }
    const int removed = cur_;
    rows_.erase(rows_.begin() + removed);
    // The cursor stays at the same position, which now holds the next row, or moves to the new
    // last row.
    cur_ = std::min(removed, recordCount() - 1);
    eof_ = bof_ = isEmpty();
    if (!controlsDisabled()) {
        emit rowRemoved(removed);
        emit currentChanged(cur_);
    }
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
    refreshDetails();
}

void Query::checkBrowseMode()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    // Controls handling aboutToPost push pending text through setValue, which sets `modified_`
    // before the check below.
    emit aboutToPost();  // a pending entry makes the row modified
    if (modified_)
        post();
    else
        cancel();
}

// ---- cached updates and update objects ---------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == cached_)
        return;
    // The mode can change only while the dataset is closed.
    if (isActive())
        throw DbError(QStringLiteral("%1: feche o conjunto de dados antes de mudar o cache.")
                          .arg(objectName()));
    cached_ = on;
}

UpdateStatus Query::updateStatus() const
{
    requireActive();
    return cur_ >= 0 ? updateStatusAt(cur_) : UpdateStatus::Unmodified;
}

void Query::logChange(int dataIndex)
{
    // Each row appears once, at the position of its first change, and is written once with its
    // latest values.
    if (std::find(changeLog_.begin(), changeLog_.end(), dataIndex) == changeLog_.end())
        changeLog_.push_back(dataIndex);
}

Params Query::updateParams(const QString& sql, const RowData& row) const
{
    Params bound;
    for (const QString& name : parseNamedParameters(sql).names) {
        // ":OLD_PRICE" binds PRICE as loaded and ":PRICE" binds its current value. Names that are
        // not fields come from `extra`; anything else throws.
        const bool old = name.startsWith(QStringLiteral("OLD_"));
        const int index = fieldIndex(old ? name.mid(4) : name);
        if (index >= 0)
            bound.set(name, old ? row.original[size_t(index)] : row.values[size_t(index)]);
        else if (update_->extra.contains(name))
            bound.set(name, update_->extra.value(name));
        else
            throw DbError(QStringLiteral("%1: parâmetro '%2' sem campo correspondente.")
                              .arg(update_->name, name));
    }
    return bound;
}

void Query::writeThrough(const RowData& row, UpdateStatus status)
{
    if (!update_)
        throw DbError(QStringLiteral("%1: não há objeto de atualização.").arg(objectName()));
    const QString& sql = status == UpdateStatus::Inserted ? update_->insertSql
                         : status == UpdateStatus::Deleted ? update_->deleteSql
                                                           : update_->modifySql;
    // A blank statement for this kind of change skips the write silently; the change is not an
    // error.
    if (sql.trimmed().isEmpty())
        return;
    const QString guarded = status == UpdateStatus::Modified  ? guardedModify(row)
                            : status == UpdateStatus::Deleted ? guardedDelete(row)
                                                              : sql;
    if (guarded.isEmpty())
        return;  // nothing this session changed
    const int affected = db_->exec(guarded, updateParams(guarded, row)).rowsAffected();
    // No row matched the key together with the guard: the row was deleted, or one of the guarded
    // columns no longer holds the loaded value.
    if (affected == 0)
        throw DbError::forUser(messages::kRecordChanged);
}

QStringList Query::fieldParameters(const QString& expression) const
{
    QStringList fields;
    for (const QString& name : parseNamedParameters(expression).names)
        if (!name.startsWith(QLatin1String("OLD_")) && hasField(name))
            fields << name;
    return fields;
}

QString Query::unchangedFor(const UpdateStatement::Assignment& assignment, const RowData& row) const
{
    const QStringList fields = fieldParameters(assignment.expression);
    // The loaded-null flag is computed only for a single-field expression; otherwise it is false.
    const bool loadedNull = fields.size() == 1 && isNullValue(row.original[size_t(fieldIndex(fields.first()))]);
    return unchangedCondition(assignment, fields, loadedNull);
}

// The modify statement cut down to the columns whose values changed, and
// only for a row whose those columns still hold what was loaded. Empty when
// nothing changed; the text as given when it is not a plain UPDATE.
QString Query::guardedModify(const RowData& row) const
{
    const auto statement = splitUpdate(update_->modifySql);
    // Text that does not split as one UPDATE ... SET ... WHERE runs as given, with no guard.
    if (!statement)
        return update_->modifySql;
    QStringList set, always, unchanged;
    for (const auto& assignment : statement->assignments) {
        const QStringList fields = fieldParameters(assignment.expression);
        const QString text = assignment.column + QStringLiteral(" = ") + assignment.expression;
        // An assignment fed by no field has an empty `fields`, so `changed` is false and it is
        // skipped below. It is added back only when some field column changed.
        if (fields.isEmpty())
            always << text;  // not the user's value (a stamp): goes with any change
        const bool changed = std::ranges::any_of(fields, [&](const QString& name) {
            const size_t index = size_t(fieldIndex(name));
            return !sameValue(row.values[index], row.original[index]);
        });
        if (!changed)
            continue;
        set << text;
        unchanged << unchangedFor(assignment, row);
    }
    if (set.isEmpty())
        return {};
    // For example, with "update T set A = :A, B = :B, STAMP = now() where ID = :OLD_ID" and only B
    // changed, the result is "update T set B = :B, STAMP = now()", then "where (ID = :OLD_ID)" and
    // B's unchanged condition.
    set << always;
    return statement->head + QStringLiteral("set ") + set.join(QStringLiteral(", ")) + QStringLiteral("\nwhere (")
           + statement->condition + QStringLiteral(")\n  and ") + unchanged.join(QStringLiteral("\n  and "));
}

// The delete statement, only for a row whose columns the modify statement
// writes still hold what was loaded.
QString Query::guardedDelete(const RowData& row) const
{
    const auto statement = splitUpdate(update_->modifySql);
    const auto where = splitWhere(update_->deleteSql);
    // Falls back to the plain delete text when either statement does not split.
    if (!statement || !where)
        return update_->deleteSql;
    QStringList conditions{u'(' + where->second + u')'};
    for (const auto& assignment : statement->assignments)
        if (!fieldParameters(assignment.expression).isEmpty())
            conditions << unchangedFor(assignment, row);
    return where->first + QStringLiteral("where ") + conditions.join(QStringLiteral("\n  and "));
}

void Query::applyUpdates()
{
    requireActive();
    // Any pending edit enters the cache before writing.
    checkBrowseMode();
    if (changeLog_.empty())
        return;
    TransactionScope scope(*db_);
    // Rows are written in first-change order. A throw skips commit(), and the cache is left
    // untouched, so applyUpdates can be retried.
    for (int index : changeLog_) {
        const RowData& row = data_[size_t(index)];
        writeThrough(row, row.status);
    }
    scope.commit();
}

// What commitUpdates is about to forget, handed to the open transaction so
// that a rollback or a failed COMMIT brings it back.
void Query::keepCacheForRollback()
{
    std::vector<std::pair<int, RowData>> rows;
    for (int index : changeLog_)
        rows.emplace_back(index, data_[size_t(index)]);
    // The closure holds copies of the logged rows, the log and the deleted Slots. QPointer detects
    // a destroyed query and the generation detects a closed or reopened one.
    db_->onRollback([self = QPointer<Query>(this), generation = generation_, rows, log = changeLog_,
                     deleted = deleted_]() mutable {
        if (!self || self->generation_ != generation)
            return;  // closed or reopened since: nothing of that cache is left
        for (const auto& [index, row] : rows)
            self->data_[size_t(index)] = row;
        // The saved log comes first; indices logged after the commit are appended only if they are
        // not already in it.
        for (int index : self->changeLog_)
            if (std::find(log.begin(), log.end(), index) == log.end())
                log.push_back(index);
        self->changeLog_ = log;
        self->deleted_.insert(self->deleted_.begin(), deleted.begin(), deleted.end());
        self->notifyReset();
    });
}

void Query::commitUpdates()
{
    if (changeLog_.empty())
        return;
    // The cache is kept for restoring only inside a transaction; outside one the commit is final
    // at once.
    if (db_ && db_->inTransaction())
        keepCacheForRollback();
    for (int index : changeLog_) {
        RowData& row = data_[size_t(index)];
        // Deleted rows become Unmodified and `deleted_` is cleared, so cancelUpdates can no longer
        // bring them back. Inserted rows become Unmodified, so cancelUpdates keeps them.
        row.original = row.values;
        row.status = UpdateStatus::Unmodified;
    }
    changeLog_.clear();
    deleted_.clear();
}

void Query::cancelUpdates()
{
    if (!isActive())
        return;
    cancel();
    std::vector<Slot> kept;
    for (const Slot& slot : rows_) {
        // Rows inserted since the last commit are dropped. Their RowData stays in `data_`,
        // unreferenced.
        if (slot.data >= 0 && data_[size_t(slot.data)].status == UpdateStatus::Inserted)
            continue;
        kept.push_back(slot);
    }
    // Deleted rows come back where they were loaded.
    kept.insert(kept.end(), deleted_.begin(), deleted_.end());
    // Ids rise in load and insert order, so sorting by id puts the restored rows back at their
    // original positions.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Slot& a, const Slot& b) { return a.id < b.id; });
    deleted_.clear();
    for (RowData& row : data_) {
        if (row.status != UpdateStatus::Inserted) {
            // Reverts every held row that is not a new insert, including rows that were posted but
            // never logged.
            row.values = row.original;
            row.status = UpdateStatus::Unmodified;
        }
    }
    rows_ = std::move(kept);
    changeLog_.clear();
    // The cursor keeps its position when possible, clamped into the shrunken range.
    cur_ = isEmpty() ? -1 : std::clamp(cur_, 0, recordCount() - 1);
    bof_ = eof_ = isEmpty();
    notifyReset();
}

// ---- notifications --------------------------------------------------------------

void Query::enableControls()
{
    // Disabling nests: only the call that releases the last disable resets the views. A call made
    // while nothing is disabled does nothing.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0)
        notifyReset();
}

void Query::notifyReset()
{
    if (!controlsDisabled())
        emit dataReset();
}

void Query::notifyCurrent()
{
    if (!controlsDisabled())
        emit currentChanged(cur_);
}

QVariant RowRef::value(const QString& name) const
{
    // Reads through valueAt, so the current row shows the edit buffer while editing. The row
    // number is not range-checked.
    const int index = query_.fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("%1: campo '%2' não encontrado.").arg(query_.objectName(), name));
    return query_.valueAt(row_, index);
}

bool RowRef::isNull(const QString& name) const { return isNullValue(value(name)); }

} // namespace pcp::db
