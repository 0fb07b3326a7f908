#pragma once

#include "dataset_event.h"
#include "optimistic_sql.h"
#include "result.h"
#include "sql_params.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace pcp::db {

class Database;

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The update object of a dataset: one insert, one modify and one delete
// statement. ":COLUMN" binds the row's current value, ":OLD_COLUMN" the
// value as loaded; `extra` supplies parameters that are not fields.
struct UpdateSql {
    QString name;
    QString insertSql;
    QString modifySql;
    QString deleteSql;
    Params extra;
};

struct FieldInfo {
    QString name;  // as the server returned it
    QString key;   // upper case
    FieldKind kind = FieldKind::Text;
    bool integral = false;  // a whole-number column: fractions are refused
};

// Presentation settings kept per field name across reopenings.
struct FieldSettings {
    QString displayLabel;
    QString displayFormat;
    QString editMask;
    bool visible = true;
    bool readOnly = false;
    int displayWidth = 0;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

using Bookmark = qint64;

// A parameterised query and the dataset it opens: SQL kept as lines, named
// parameters, a cursor, edit/insert states with their events, and cached
// updates written through an update object.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database* database, QObject* parent = nullptr);
    Query(Database* database, const QString& name, QObject* parent);
    ~Query() override;

    Database* database() const { return db_; }
    void detachDatabase();

    // SQL text. Any change closes the dataset.
    const QStringList& sql() const { return sql_; }
    QString sqlText() const { return sql_.join(u'\n'); }
    void setSql(const QString& text);
    void setSqlLines(const QStringList& lines);
    void sqlAdd(const QString& line);
    void sqlInsert(int index, const QString& line);
    void sqlRemoveAt(int index);
    // Index of the first line equal to `line` after trimming both, or -1.
    int sqlIndexOf(const QString& line) const;

    // Parameters named in the SQL text; values survive text changes.
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { params_.clear(); }
    // Parameters without a value of their own take the master's field of
    // the same name; the dataset reopens whenever the master moves.
    void setMaster(Query* master);
    Query* master() const { return master_; }

    void open();
    void close();
    void reopen();
    bool isActive() const { return state_ != DatasetState::Inactive; }
    // Runs a statement that returns no dataset; returns the rows affected.
    int execSql();

    int fieldCount() const { return int(fields_.size()); }
    const FieldInfo& field(int index) const { return fields_.at(size_t(index)); }
    int fieldIndex(const QString& name) const;  // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    FieldSettings& fieldSettings(const QString& name);
    const FieldSettings* findFieldSettings(const QString& name) const;

    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    QVariant oldValue(const QString& name) const;
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;
    double asFloat(const QString& name) const;
    int asInteger(const QString& name) const;
    QDateTime asDateTime(const QString& name) const;
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);
    // Value of any row, as a grid shows it (the edit buffer for the current
    // row while editing).
    QVariant valueAt(int row, int index) const;
    UpdateStatus updateStatusAt(int row) const;

    int recordCount() const { return int(rows_.size()); }
    int recNo() const { return cur_; }
    bool isEmpty() const { return rows_.empty(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark bookmark);
    bool bookmarkValid(Bookmark bookmark) const;

    DatasetState state() const { return state_; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return modified_; }
    // Posts a pending edit that changed something, cancels one that did not.
    void checkBrowseMode();
    // True when some field of the current row differs from the row as loaded.
    bool rowChanged() const;

    void setCachedUpdates(bool on);
    bool cachedUpdates() const { return cached_; }
    void setUpdateObject(UpdateSql* update) { update_ = update; }
    UpdateSql* updateObject() const { return update_; }
    UpdateStatus updateStatus() const;
    bool updatesPending() const { return !changeLog_.empty(); }
    // Writes the cache through the update object, in the order of the
    // changes, all or nothing. On failure the cache stays as it was, for a
    // retry. A modify writes only the columns this session changed and a
    // modify or delete applies only to a row that still holds what this
    // session read; otherwise nothing is written and the conflict raised.
    void applyUpdates();
    // The applied cache becomes the loaded state. Inside a transaction that
    // holds only once it commits: a rollback or a failed COMMIT puts the
    // cache back as it was (a new row is still new, the values typed kept).
    void commitUpdates();
    // Takes every cached change back.
    void cancelUpdates();

    void disableControls() { ++controlsDisabled_; }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Events: each owner attaches its own handlers (`beforePost.attach(this,
    // ...)`); a handler that throws aborts the action.
    using Event = DatasetEvent<Query&>;
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;
    DatasetEvent<Query&, const QString&> onFieldChange;
    // Takes every handler of `owner` back from every event.
    void detachHandlers(const QObject* owner);

signals:
    // A post (or the check before leaving the row) is starting: controls
    // write what is still being typed.
    void aboutToPost();
    void dataReset();
    void currentChanged(int row);
    void stateChanged();
    void rowUpdated(int row);
    void rowInserted(int row);
    void rowRemoved(int row);

private:
    struct RowData {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
        UpdateStatus status = UpdateStatus::Unmodified;
    };
    struct Slot {
        int source = -1;  // row of the server result, or -1
        int data = -1;    // index into data_ once the row is held in memory
        Bookmark id = 0;
    };

    void requireActive() const;
    void requireEditing() const;
    int requireField(const QString& name) const;
    void resetStorage();
    Params bindingParams() const;
    int materialize(int row);
    QVariant storedValueAt(int row, int index) const;
    std::vector<QVariant> storedValues(int row) const;
    std::vector<QVariant> emptyValues() const;
    void beginInsert(int position);
    void writeThrough(const RowData& row, UpdateStatus status);
    QString guardedModify(const RowData& row) const;
    QString guardedDelete(const RowData& row) const;
    QStringList fieldParameters(const QString& expression) const;
    QString unchangedFor(const UpdateStatement::Assignment& assignment, const RowData& row) const;
    void keepCacheForRollback();
    Params updateParams(const QString& sql, const RowData& row) const;
    void logChange(int dataIndex);
    void setState(DatasetState state);
    void scrollTo(int row, bool fire = true);
    void refreshDetails();
    void notifyReset();
    void notifyCurrent();

    Database* db_;
    QStringList sql_;
    Params params_;
    Query* master_ = nullptr;
    std::vector<Query*> details_;

    Result result_;
    std::vector<FieldInfo> fields_;
    QHash<QString, int> fieldIndex_;
    QHash<QString, FieldSettings> settings_;
    std::vector<Slot> rows_;
    std::vector<RowData> data_;
    std::vector<int> changeLog_;
    std::vector<Slot> deleted_;
    std::vector<QVariant> buffer_;
    Bookmark nextId_ = 0;
    int generation_ = 0;  // a new one on every reset of the storage

    DatasetState state_ = DatasetState::Inactive;
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool cached_ = false;
    int controlsDisabled_ = 0;
    UpdateSql* update_ = nullptr;
};

// A read-only view of one row of a dataset, without moving its cursor: for
// rules that colour or map every row (grid cells, planner items).
class RowRef {
public:
    RowRef(const Query& query, int row) : query_(query), row_(row) {}
    int row() const { return row_; }
    QVariant value(const QString& name) const;
    QString asString(const QString& name) const { return value(name).toString(); }
    double asFloat(const QString& name) const { return value(name).toDouble(); }
    bool isNull(const QString& name) const;

private:
    const Query& query_;
    int row_;
};

} // namespace pcp::db
