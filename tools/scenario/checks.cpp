/*
 * Checks one `expect` line of a scenario script against the running application and its database.
 * runCheck dispatches on the word after `expect` and validates the argument count. It then looks
 * up the named control, grid, dataset, tab set or calendar, renders the state it shows as text,
 * and compares that with the script's text through expectEqual. Misuse or a mismatch ends through
 * failWith. Message checks walk the scripted dialogs' shown list in order, advancing the context's
 * checkedMessages, so each box is checked once and `caption` reads the last one checked.
 */
#include "checks.h"

#include "gestures.h"
#include "lookup.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/item_roles.h"
#include "platform/ui/planner/planner_calendar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

namespace pcp::scenario {

namespace {

// Order matters: QCheckBox is tried before QAbstractButton, so a checkbox reads "checked" or
// "unchecked" rather than its caption. A window that matches no other type gives its title.
QString shownText(QObject* o)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(o))
        return m->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(o))
        return c->currentText();
    if (auto* c = qobject_cast<QCheckBox*>(o))
        return c->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
        return w->windowTitle();
    // Nothing follows failWith in these helpers, so it must not return.
    failWith(QStringLiteral("'%1' não mostra texto").arg(o->objectName()));
}

QString toolTipOf(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->toolTip();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->toolTip();
    failWith(QStringLiteral("'%1' não é um controle").arg(o->objectName()));
}

// `#rrggbb`, empty for the grid's or the planner's own colour.
QString colourName(const QVariant& value)
{
    // A colour role may hold a QColor or a QBrush; anything else, such as an unset role, gives an
    // empty text.
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>().name();
    if (value.typeId() == QMetaType::QBrush)
        return value.value<QBrush>().color().name();
    return {};
}

QString cellText(const QString& reference, const QString& row, const QString& field)
{
    const QModelIndex index = cellIndex(reference, row, field);
    // A checkable cell is reported by its check state, not by its display text.
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    return index.data().toString();
}

// `expect color|fontcolor W TEXT` (a label or another control: the colour
// of its palette) or `expect color|fontcolor GRID ROW FIELD TEXT` (a cell).
void expectColour(const QStringList& a, Qt::ItemDataRole cellRole, QPalette::ColorRole paletteRole)
{
    // Six words name a grid cell: in `expect color GRID ROW FIELD #rrggbb`, a[2] to a[4] locate
    // the cell and a[5] is the colour. Otherwise the four-word control form applies.
    if (a.size() == 6) {
        expectEqual(QStringLiteral("%1 de %2 linha %3 coluna %4").arg(a[1], a[2], a[3], a[4]),
                    colourName(cellIndex(a[2], a[3], a[4]).data(cellRole)), a[5]);
        return;
    }
    auto* w = findAs<QWidget>(a[2], "um controle");
    expectEqual(QStringLiteral("%1 de %2").arg(a[1], a[2]), w->palette().color(paletteRole).name(), a[3]);
}

QString stateName(db::DatasetState state)
{
    switch (state) {
    case db::DatasetState::Inactive: return QStringLiteral("inactive");
    case db::DatasetState::Browse: return QStringLiteral("browse");
    case db::DatasetState::Edit: return QStringLiteral("edit");
    case db::DatasetState::Insert: return QStringLiteral("insert");
    }
    // Reached only for a value outside the listed states.
    return {};
}

bool isOpen(const QString& form)
{
    // Only visible top-level widgets count, so a hidden form of that name reads as closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form && w->isVisible())
            return true;
    return false;
}

// The captions of the tabs the user can see, in order, joined by ", ".
QString visibleTabs(QTabWidget* tabs)
{
    QStringList captions;
    // Hidden tabs are skipped: tabs A, hidden B and C give "A, C".
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            captions << tabs->tabText(i);
    return captions.join(QStringLiteral(", "));
}

// Whether W offers the choice TEXT: an item of a list, or a radio button
// the user can see among W's children.
bool offers(QObject* o, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(o))
        return combo->findText(text, Qt::MatchExactly) >= 0;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        failWith(QStringLiteral("'%1' não é uma lista nem um grupo de opções").arg(o->objectName()));
    const QList<QRadioButton*> radios = w->findChildren<QRadioButton*>();
    // Any visible radio button among all of W's descendants whose caption is exactly the text.
    return std::any_of(radios.begin(), radios.end(),
                       [&](const QRadioButton* r) { return r->isVisible() && r->text() == text; });
}

const ui::PlannerItem& plannerItem(ui::PlannerCalendar* planner, const QString& key)
{
    if (const ui::PlannerItem* item = findItem(planner, key))
        return *item;
    failWith(QStringLiteral("'%1' não tem o item %2").arg(planner->objectName(), key));
}

QString itemProperty(const ui::PlannerCalendar* planner, const ui::PlannerItem& item, const QString& property)
{
    if (property == QLatin1String("text"))
        return item.text;
    // An invalid colour, meaning the planner's own, gives empty.
    if (property == QLatin1String("color"))
        return item.color.isValid() ? item.color.name() : QString();
    if (property == QLatin1String("fontcolor"))
        return item.fontColor.isValid() ? item.fontColor.name() : QString();
    if (property == QLatin1String("bold"))
        return item.bold ? QStringLiteral("yes") : QStringLiteral("no");
    if (property == QLatin1String("size"))
        return QString::number(item.fontSize);
    if (property == QLatin1String("start"))
        return item.start.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (property == QLatin1String("selected"))
        return planner->selectedKey().isValid() && planner->selectedKey() == item.key ? QStringLiteral("yes")
                                                                                      : QStringLiteral("no");
    failWith(QStringLiteral("propriedade de item desconhecida: %1 (text, color, fontcolor, bold, size, start, "
                            "selected)")
                 .arg(property));
}

// A field's value as the scripts write it: numbers plainly, dates dd/MM/yyyy
// (with HH:mm when the time is not midnight).
QString fieldText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        // A midnight time drops the time part, matching how scripts write plain dates.
        return at.toString(at.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    // Other types use QVariant's own text conversion; a double 1.5 gives "1.5".
    return value.toString();
}

ui::MessageKind messageKindOf(const QString& word)
{
    // Built once on the first call.
    static const QHash<QString, ui::MessageKind> kinds = {
        {QStringLiteral("information"), ui::MessageKind::Information},
        {QStringLiteral("warning"), ui::MessageKind::Warning},
        {QStringLiteral("error"), ui::MessageKind::Error},
        {QStringLiteral("confirmation"), ui::MessageKind::Confirmation}};
    if (!kinds.contains(word))
        failWith(QStringLiteral("tipo de mensagem desconhecido: %1 (information, warning, error, confirmation)").arg(word));
    return kinds.value(word);
}

// The oldest message box not yet checked, now checked.
const ui::ScriptedDialogs::Shown& nextMessage(Context& cx, const QString& expected)
{
    const auto& shown = cx.dialogs.shown();
    // checkedMessages counts the boxes already checked; once it reaches the shown count, none is
    // left to check.
    if (cx.checkedMessages >= shown.size())
        failWith(expected.isEmpty() ? QStringLiteral("nenhuma mensagem foi mostrada")
                                    : QStringLiteral("nenhuma mensagem foi mostrada; esperada \"%1\"").arg(expected));
    // The post-increment returns the current box and marks it checked in one step.
    return shown[cx.checkedMessages++];
}

void expectNegative(const QStringList& a)
{
    // Both negative forms take five words; any other shape is a script error.
    if (a.value(2) == QLatin1String("item") && a.size() == 5) {
        auto* planner = findAs<ui::PlannerCalendar>(a[3], "um calendário");
        if (findItem(planner, a[4]))
            failWith(QStringLiteral("'%1' tem o item %2").arg(a[3], a[4]));
    } else if (a.value(2) == QLatin1String("choice") && a.size() == 5) {
        if (offers(find(a[3]), a[4]))
            failWith(QStringLiteral("'%1' oferece \"%2\"").arg(a[3], a[4]));
    } else {
        failWith(QStringLiteral("'expect no' pede item CALENDÁRIO CHAVE ou choice LISTA TEXTO"));
    }
}

} // namespace

void runCheck(Context& cx, const QStringList& a)
{
    const QString& what = a.value(1);
    // The count covers the whole word list, including `expect` and the check name. So need(4)
    // means two arguments, as in `expect text Nome Picanha`.
    auto need = [&](int count) {
        if (a.size() != count)
            failWith(QStringLiteral("'expect %1' pede %2 argumentos").arg(what).arg(count - 2));
    };
    if (what == QLatin1String("message")) {
        if (a.size() != 3 && a.size() != 4)
            failWith(QStringLiteral("'expect message' pede o texto e, se quiser, o tipo"));
        // The expected text is passed along so that an empty shown list names it in the failure.
        const auto& box = nextMessage(cx, a[2]);
        expectEqual(QStringLiteral("mensagem"), box.text, a[2]);
        if (a.size() == 4 && box.kind != messageKindOf(a[3]))
            failWith(QStringLiteral("a mensagem \"%1\" não é do tipo %2").arg(a[2], a[3]));
    } else if (what == QLatin1String("error")) {
        need(2);  // any error box, whatever its text (the database words it)
        if (nextMessage(cx, {}).kind != ui::MessageKind::Error)
            failWith(QStringLiteral("a mensagem mostrada não é de erro"));
    } else if (what == QLatin1String("caption")) {
        need(3);  // of the message box checked last
        // With no box checked yet there is no last box to read.
        if (cx.checkedMessages == 0)
            failWith(QStringLiteral("'expect caption' vem depois de 'expect message'"));
        expectEqual(QStringLiteral("título da mensagem"), cx.dialogs.shown()[cx.checkedMessages - 1].title, a[2]);
    } else if (what == QLatin1String("field")) {
        need(5);
        // datasetWithField finds the dataset that holds the field, and fieldText renders its value
        // the way scripts write it.
        expectEqual(QStringLiteral("%1.%2").arg(a[2], a[3]), fieldText(datasetWithField(a[2], a[3])->value(a[3])), a[4]);
    } else if (what == QLatin1String("text")) {
        need(4);
        expectEqual(a[2], shownText(find(a[2])), a[3]);
    } else if (what == QLatin1String("tooltip")) {
        need(4);
        expectEqual(QStringLiteral("dica de %1").arg(a[2]), toolTipOf(find(a[2])), a[3]);
    } else if (what == QLatin1String("color") || what == QLatin1String("fontcolor")) {
        if (a.size() != 4 && a.size() != 6)
            failWith(QStringLiteral("'expect %1' pede CONTROLE COR ou GRADE LINHA CAMPO COR").arg(what));
        if (what == QLatin1String("color"))
            expectColour(a, Qt::BackgroundRole, QPalette::Window);
        else
            expectColour(a, Qt::ForegroundRole, QPalette::WindowText);
    } else if (what == QLatin1String("enabled") || what == QLatin1String("disabled")) {
        need(3);
        // The paired words share a branch; the word itself gives the expected state.
        if (isEnabled(find(a[2])) != (what == QLatin1String("enabled")))
            failWith(QStringLiteral("'%1' não está %2").arg(a[2], what));
    } else if (what == QLatin1String("visible") || what == QLatin1String("hidden")) {
        need(3);
        auto* w = findAs<QWidget>(a[2], "um controle");
        if (w->isVisible() != (what == QLatin1String("visible")))
            failWith(QStringLiteral("'%1' não está %2").arg(a[2], what));
    } else if (what == QLatin1String("open") || what == QLatin1String("closed")) {
        need(3);
        if (isOpen(a[2]) != (what == QLatin1String("open")))
            failWith(QStringLiteral("a tela '%1' não está %2").arg(a[2], what));
    } else if (what == QLatin1String("readonly") || what == QLatin1String("editable")) {
        need(3);
        QObject* o = find(a[2]);
        bool readOnly = false;
        // Only grids and line edits are read for a read-only flag here; anything else fails the
        // script.
        if (auto* grid = qobject_cast<ui::DataGrid*>(o))
            readOnly = grid->isReadOnly();
        else if (auto* edit = qobject_cast<QLineEdit*>(o))
            readOnly = edit->isReadOnly();
        else
            failWith(QStringLiteral("'%1' não é uma grade nem uma caixa de texto").arg(a[2]));
        if (readOnly != (what == QLatin1String("readonly")))
            failWith(QStringLiteral("'%1' não está %2").arg(a[2], what));
    } else if (what == QLatin1String("choice")) {
        need(4);
        if (!offers(find(a[2]), a[3]))
            failWith(QStringLiteral("'%1' não oferece \"%2\"").arg(a[2], a[3]));
    } else if (what == QLatin1String("no")) {
        expectNegative(a);
    } else if (what == QLatin1String("rows")) {
        need(4);
        auto* grid = findAs<ui::DataGrid>(a[2], "uma grade");
        // A grid with no model counts as zero rows.
        expectEqual(QStringLiteral("linhas de %1").arg(a[2]),
                    QString::number(grid->model() ? grid->model()->rowCount() : 0), a[3]);
    } else if (what == QLatin1String("cell")) {
        need(6);
        expectEqual(QStringLiteral("%1 linha %2 coluna %3").arg(a[2], a[3], a[4]),
                    cellText(a[2], a[3], a[4]), a[5]);
    } else if (what == QLatin1String("column")) {
        need(4);
        auto* grid = findAs<ui::DataGrid>(a[2], "uma grade");
        // Compares the field name under the grid's selected column.
        expectEqual(QStringLiteral("coluna selecionada de %1").arg(a[2]), grid->fieldOf(grid->selectedColumn()), a[3]);
    } else if (what == QLatin1String("state")) {
        need(4);
        auto* query = findAs<db::Query>(a[2], "um conjunto de dados");
        expectEqual(QStringLiteral("estado de %1").arg(a[2]), stateName(query->state()), a[3]);
    } else if (what == QLatin1String("sql")) {
        need(4);
        // Read through cx.observer rather than the application's own session.
        expectEqual(a[2], sqlScalar(cx.observer, a[2]), a[3]);
    } else if (what == QLatin1String("tab")) {
        need(4);
        auto* tabs = findAs<QTabWidget>(a[2], "um conjunto de abas");
        expectEqual(QStringLiteral("aba de %1").arg(a[2]), tabs->tabText(tabs->currentIndex()), a[3]);
    } else if (what == QLatin1String("tabs")) {
        need(4);
        auto* tabs = findAs<QTabWidget>(a[2], "um conjunto de abas");
        expectEqual(QStringLiteral("abas de %1").arg(a[2]), visibleTabs(tabs), a[3]);
    } else if (what == QLatin1String("items")) {
        need(4);
        auto* planner = findAs<ui::PlannerCalendar>(a[2], "um calendário");
        expectEqual(QStringLiteral("itens de %1").arg(a[2]), QString::number(planner->items().size()), a[3]);
    } else if (what == QLatin1String("item")) {
        need(6);
        auto* planner = findAs<ui::PlannerCalendar>(a[2], "um calendário");
        expectEqual(QStringLiteral("%1 item %2 %3").arg(a[2], a[3], a[4]),
                    itemProperty(planner, plannerItem(planner, a[3]), a[4]), a[5]);
    } else {
        // Any check word not listed above is a script error.
        failWith(QStringLiteral("'expect %1' não existe").arg(what));
    }
}

} // namespace pcp::scenario
