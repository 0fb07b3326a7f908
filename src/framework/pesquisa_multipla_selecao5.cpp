/*
 * Implements a search dialog where the user picks several rows and gets one column of each. The
 * selection lives in selected_, a list of query row numbers kept in the order they were picked.
 * The grid's own selection model is not the source of truth. Mouse presses on the grid's viewport
 * and Shift+arrow keys on the grid reach eventFilter, which updates selected_ through clicked and
 * extendTo. showSelection then paints selected_ onto the grid. Open runs the shared prepare and
 * choose steps of SearchDialog; scripted runs fill selected_ through applyPick instead of user
 * input. Open then reads the result column of each selected row.
 */
#include "pesquisa_multipla_selecao5.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/flat_toolbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QToolButton>
#include <algorithm>

namespace pcp::framework {

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget* parent)
    : SearchDialog(QStringLiteral("F_PesquisaMultiplaSelecao5"), QStringLiteral("QueryConsulta"), parent),
      B_SelecionarTudo(toolBar()->addButton(QStringLiteral("B_SelecionarTudo"),
                                            QStringLiteral("Selecionar &Tudo")))
{
    // The selection is the dialog's own: moving the cursor selects nothing.
    DBGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse presses arrive at the viewport rather than the grid, so both objects are filtered: the
    // viewport for clicks, the grid for keys.
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(B_SelecionarTudo, &QToolButton::clicked, this, ui::guard([this] { B_SelecionarTudoClick(); }));
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString& SQL, int ResultField,
                                                             int DefaultField, int DefaultOperator,
                                                             pgStyleMultiplaSelecao Style,
                                                             const QString& OrderField)
{
    // Closes the query on every way out of Open, including a cancel and an exception from a
    // scripted pick. query() is null until the first prepare.
    const auto closeQuery = qScopeGuard([this] {
        if (query())
            query()->close();
    });
    // Only pgWordSearchMultiplaSelecao shows the search panel; any other style lists the statement
    // as it is.
    prepare(SQL, DefaultField, DefaultOperator, Style == pgWordSearchMultiplaSelecao, OrderField);
    if (!choose(ResultField))
        return std::nullopt;
    return chosenValues(ResultField);
}

QStringList TF_PesquisaMultiplaSelecao5::chosenValues(int resultField) const
{
    QStringList values;
    // A single selected row is read from the query's current record, so the cursor must stand on
    // it; applyPick moves it there for a scripted single pick.
    if (selected_.size() == 1) {
        values << query()->value(resultField - 1).toString();
        return values;
    }
    // With several rows, each is read by row number. The values come out in selection order, not
    // grid order.
    for (int row : selected_)
        values << query()->valueAt(row, resultField - 1).toString();
    return values;
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick()
{
    // Replaces any earlier order with rows 0 to recordCount()-1 in grid order; an empty result
    // selects nothing.
    selected_.clear();
    for (int row = 0; row < query()->recordCount(); ++row)
        selected_.push_back(row);
    showSelection();
}

void TF_PesquisaMultiplaSelecao5::reopened()
{
    // The grid selects the cursor's row on every move; this one-time hook reapplies selected_
    // after each such change. Connecting on every reopen would stack duplicate connections.
    if (!selectionKept_) {
        // The grid selects the cursor's row whenever the cursor moves; the
        // dialog's own selection is shown again over it.
        selectionKept_ = true;
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { showSelection(); });
    }
    // Row numbers refer to the previous result, so every opening starts with no selection and no
    // anchor.
    selected_.clear();
    anchor_ = -1;
    showSelection();
}

void TF_PesquisaMultiplaSelecao5::singleMatch()
{
    // A search that found one row leaves row 0 as the whole choice before the base class confirms.
    selected_ = {0};
    showSelection();
}

void TF_PesquisaMultiplaSelecao5::applyPick(int resultField, const QStringList& values)
{
    // Each scripted value becomes the first row whose result column reads it; rowOfValue throws
    // for an absent value. Repeated values give repeated rows.
    selected_.clear();
    for (const QString& value : values)
        selected_.push_back(rowOfValue(resultField, value));
    if (selected_.size() == 1)
        query()->moveTo(selected_.front());
}

void TF_PesquisaMultiplaSelecao5::clicked(int row, Qt::KeyboardModifiers modifiers)
{
    // Shift extends from the anchor, and the anchor itself is kept.
    if (modifiers & Qt::ShiftModifier) {
        extendTo(row);
        return;
    }
    anchor_ = row;
    // A plain click replaces the selection. Ctrl+click toggles the row, removing it or appending
    // it at the end.
    if (!(modifiers & Qt::ControlModifier)) {
        selected_ = {row};
    } else if (auto at = std::find(selected_.begin(), selected_.end(), row); at != selected_.end()) {
        selected_.erase(at);
    } else {
        selected_.push_back(row);
    }
    showSelection();
}

void TF_PesquisaMultiplaSelecao5::extendTo(int row)
{
    // Without an anchor, the range starts at the cursor's row, or at the target row itself when
    // the query has no current record.
    if (anchor_ < 0)
        anchor_ = query()->recNo() < 0 ? row : query()->recNo();
    selected_.clear();
    // The range runs from the anchor toward the target, both included, in that direction. Example:
    // anchor 5 and row 2 give step -1 and rows 5, 4, 3, 2; the loop stops at row+step, which is 1.
    const int step = row >= anchor_ ? 1 : -1;
    for (int r = anchor_; r != row + step; r += step)
        selected_.push_back(r);
    showSelection();
}

void TF_PesquisaMultiplaSelecao5::showSelection()
{
    // selectionModel()->select below emits selectionChanged, which is connected back here;
    // showing_ stops that re-entry. Before the grid has a model there is nothing to paint.
    if (showing_ || !DBGrid1->model())
        return;
    showing_ = true;
    QItemSelection selection;
    for (int row : selected_)
        selection.select(DBGrid1->model()->index(row, 0),
                         DBGrid1->model()->index(row, std::max(DBGrid1->model()->columnCount() - 1, 0)));
    // ClearAndSelect wipes the selection the grid made for the cursor and leaves exactly
    // selected_.
    DBGrid1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    showing_ = false;
}

bool TF_PesquisaMultiplaSelecao5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = DBGrid1->indexAt(mouse->position().toPoint()).row();
        // Only left-button presses on a row count; a press below the last row gives row -1 and is
        // ignored.
        if (mouse->button() == Qt::LeftButton && row >= 0)
            clicked(row, mouse->modifiers());
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Down from cursor row 3 targets row 4. The target must lie inside the result, so
        // the first and last rows stop the range.
        const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
        const int target = query() ? query()->recNo() + step : -1;
        if (step != 0 && (key->modifiers() & Qt::ShiftModifier) && target >= 0 &&
            target < query()->recordCount())
            extendTo(target);
    }
    // Events are passed on, never consumed, so the grid still moves its cursor; the
    // selectionChanged hook then repaints selected_.
    return SearchDialog::eventFilter(watched, event);
}

} // namespace pcp::framework
