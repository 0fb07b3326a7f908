/*
 * Keeps a list of criterion rows, each a panel of combo boxes and line edits, shown in a scrolling
 * column above a two-button navigator. current_ tracks the row last focused or clicked, through an
 * event filter on every control, and decides where insertRow places a row and which row
 * deleteCurrentRow removes. setChoices and setCriteria rebuild the combo contents, and criteria()
 * reads the controls back. The owner reacts through the three std::function hooks, each invoked
 * inside the guard helper.
 */
#include "criteria_panel.h"

#include "event_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::ui {

CriteriaPanel::CriteriaPanel(const QString& name, const Names& names, QWidget* parent)
    : QWidget(parent), names_(names)
{
    setObjectName(name);
    auto* inner = new QWidget;
    rowsLayout_ = new QVBoxLayout(inner);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last; rows are inserted at indexes below rows_.size(), so they always sit
    // above it.
    rowsLayout_->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);

    auto* navigator = new QWidget(this);
    navigator->setObjectName(names_.navigator);
    auto* insert = new QToolButton(navigator);
    insert->setObjectName(QStringLiteral("nbInsert"));
    insert->setText(QStringLiteral("+"));
    auto* remove = new QToolButton(navigator);
    remove->setObjectName(QStringLiteral("nbDelete"));
    remove->setText(QStringLiteral("−"));
    auto* navLayout = new QHBoxLayout(navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->addWidget(insert);
    navLayout->addWidget(remove);
    navLayout->addStretch();
    // guard wraps the handlers, so a failure in insertRow or deleteCurrentRow is handled there
    // instead of propagating out of the button signal.
    connect(insert, &QToolButton::clicked, this, guard([this](bool) { insertRow(); }));
    connect(remove, &QToolButton::clicked, this, guard([this](bool) { deleteCurrentRow(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);
    layout->addWidget(navigator);
}

void CriteriaPanel::setChoices(const QStringList& fields, const QStringList& operators,
                               const QStringList& connectors)
{
    fields_ = fields;
    operators_ = operators;
    connectors_ = connectors;
    // Keeps a row's choice when the new list still offers that text; otherwise findText gives -1
    // and the box shows no selection.
    auto refill = [](QComboBox* box, const QStringList& items) {
        // Blocking signals also stops the operator combo from firing onOperatorChanged during a
        // refill.
        const QSignalBlocker quiet(box);  // a refill changes no criterion
        const QString chosen = box->currentText();
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(box->findText(chosen));
    };
    for (const CriterionRow& r : rows_) {
        refill(r.field, fields_);
        refill(r.op, operators_);
        refill(r.connector, connectors_);
    }
}

CriterionRow CriteriaPanel::makeRow()
{
    CriterionRow r;
    r.panel = new QWidget;
    auto combo = [&](const QString& name, const QStringList& items) {
        auto* box = new QComboBox(r.panel);
        box->setObjectName(name);
        box->addItems(items);
        // Rows start with nothing chosen, not with the first item.
        box->setCurrentIndex(-1);
        return box;
    };
    auto edit = [&](const QString& name) {
        auto* line = new QLineEdit(r.panel);
        line->setObjectName(name);
        return line;
    };
    r.field = combo(names_.field, fields_);
    r.op = combo(names_.op, operators_);
    r.value1 = edit(names_.value1);
    r.value2 = edit(names_.value2);
    r.connector = combo(names_.connector, connectors_);
    auto* layout = new QHBoxLayout(r.panel);
    layout->setContentsMargins(2, 2, 2, 2);
    for (QWidget* w : {static_cast<QWidget*>(r.field), static_cast<QWidget*>(r.op),
                       static_cast<QWidget*>(r.value1), static_cast<QWidget*>(r.value2),
                       static_cast<QWidget*>(r.connector)}) {
        layout->addWidget(w);
        // Every control reports to eventFilter, which makes its row the current one.
        w->installEventFilter(this);
    }
    // The row index is looked up when the signal fires, because insertions and deletions shift
    // rows. A row not yet in rows_ (setCriteria choosing its operator before appending it) gives
    // -1, and the hook is skipped.
    connect(r.op, &QComboBox::currentIndexChanged, this, guard([this, op = r.op](int) {
                if (onOperatorChanged && rowOf(op) >= 0)
                    onOperatorChanged(rowOf(op));
            }));
    return r;
}

namespace {

// Selects `text`, adding it when the list lacks it: criteria may be set
// before the choices are known; choices set later keep it if they offer it.
void choose(QComboBox* box, const QString& text)
{
    // An empty text is never added as an item.
    if (!text.isEmpty() && box->findText(text) < 0)
        box->addItem(text);
    box->setCurrentIndex(box->findText(text));
}

} // namespace

void CriteriaPanel::setCriteria(const QList<Criterion>& criteria)
{
    // Removing from the end avoids shifting the remaining rows.
    while (!rows_.isEmpty())
        removeRow(int(rows_.size()) - 1);
    for (const Criterion& c : criteria) {
        CriterionRow r = makeRow();
        choose(r.connector, c.connector);
        choose(r.field, c.field);
        choose(r.op, c.op);
        r.value1->setText(c.value1);
        r.value2->setText(c.value2);
        rowsLayout_->insertWidget(int(rows_.size()), r.panel);
        rows_.append(r);
    }
    // The first row becomes current, or none when the list is empty.
    current_ = rows_.isEmpty() ? -1 : 0;
}

QList<Criterion> CriteriaPanel::criteria() const
{
    QList<Criterion> result;
    for (const CriterionRow& r : rows_)
        result.append({r.connector->currentText(), r.field->currentText(), r.op->currentText(),
                       r.value1->text(), r.value2->text()});
    return result;
}

void CriteriaPanel::setCurrentRow(int index)
{
    // Out-of-range indexes are ignored and keep the current row.
    if (index >= 0 && index < rows_.size())
        current_ = index;
}

void CriteriaPanel::insertRow()
{
    // Example: with row 2 current, the new row goes to 3 and becomes current; with no current row
    // it goes first.
    const int at = current_ < 0 ? 0 : current_ + 1;
    CriterionRow r = makeRow();
    rowsLayout_->insertWidget(at, r.panel);
    rows_.insert(at, r);
    current_ = at;
    // The hook runs after the row is listed and current, so the owner may address it by index.
    if (onRowInserted)
        onRowInserted(at);
    r.field->setFocus();
}

void CriteriaPanel::deleteCurrentRow()
{
    if (current_ < 0)
        return;
    removeRow(current_);
    // Example: with three rows and row 2 deleted, row 1 becomes current; deleting the only row
    // leaves -1.
    current_ = std::min(current_, int(rows_.size()) - 1);
}

void CriteriaPanel::removeRow(int index)
{
    // Deleting the panel also deletes its child controls.
    delete rows_.takeAt(index).panel;
}

int CriteriaPanel::rowOf(const QWidget* control) const
{
    // Linear search by ancestry, so any control nested in a row's panel maps to that row.
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].panel->isAncestorOf(control))
            return i;
    return -1;
}

bool CriteriaPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick)
        return false;
    // The static_cast holds because the filter is installed only on row controls, which are
    // widgets.
    auto* control = static_cast<QWidget*>(watched);
    const int index = rowOf(control);
    if (index < 0)
        return false;
    // The row becomes current before the hook runs, so the owner sees it through currentRow().
    current_ = index;
    if (auto* value = qobject_cast<QLineEdit*>(control); value && onValueEntered)
        guarded([&] { onValueEntered(index, value, type); });
    // The event always continues to the control, so focus and clicks behave normally.
    return false;
}

} // namespace pcp::ui
