/*
 * Turns one parsed scenario step into the user gesture it names and fails the step when the screen
 * does not allow that gesture. runCommand takes the first word as the command and checks the word
 * count, which counts the command itself. It then hands the rest to a helper that finds the widget
 * by reference and acts through focus, clicks, keys or signals, as a user would. Wrong arity or an
 * unknown command throws ScriptError with the step's line; a screen that refuses the gesture goes
 * through failWith. `answer` and `choose` only queue replies ahead of the dialog they are meant
 * for.
 */
#include "commands.h"

#include "checks.h"
#include "gestures.h"
#include "lookup.h"

#include "framework/search_answers.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/planner/planner_calendar.h"
#include "session/session.h"
#include "support/simulated_typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace pcp::scenario {

namespace {

// `choose VALUE`, `choose several V1 V2 ...` (none: confirm with nothing
// selected) and `choose cancel`, for the next search dialog.
void queueSearchPick(const QStringList& args)
{
    // The caller passes the words after `choose` and has already rejected an empty list, so
    // args[0] always exists. `cancel` counts only as the sole word, and `several` is tested before
    // a single value, so neither can be picked as a plain value. Example: `choose several A B`
    // gives {"several","A","B"} and calls pickMany({"A","B"}).
    auto& answers = framework::searchAnswers();
    if (args.size() == 1 && args[0] == QLatin1String("cancel"))
        answers.cancel();
    else if (args[0] == QLatin1String("several"))
        answers.pickMany(args.mid(1));
    else if (args.size() == 1)
        answers.pick(args[0]);
    else
        failWith(QStringLiteral("choose: um valor, several VALORES ou cancel"));
}

// Words are matched case-sensitively; `Yes` is rejected, and the error message lists the accepted
// words.
ui::Button answerOf(const QString& word)
{
    static const QHash<QString, ui::Button> answers = {{QStringLiteral("yes"), ui::Button::Yes},
                                                       {QStringLiteral("no"), ui::Button::No},
                                                       {QStringLiteral("cancel"), ui::Button::Cancel},
                                                       {QStringLiteral("ok"), ui::Button::Ok}};
    // Checked first because value() on a missing key would quietly return a default-constructed
    // Button.
    if (!answers.contains(word))
        failWith(QStringLiteral("resposta desconhecida: %1 (yes, no, cancel, ok)").arg(word));
    return answers.value(word);
}

int tabIndex(QTabWidget* tabs, const QString& caption)
{
    // Compares the visible tab text exactly and returns the first tab whose text matches.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            return i;
    failWith(QStringLiteral("'%1' não tem a aba \"%2\"").arg(tabs->objectName(), caption));
}

// `locate DATASET FIELD VALUE`: the first row whose field reads VALUE.
void locateRow(const QString& dataset, const QString& field, const QString& value)
{
    db::Query* query = datasetWithField(dataset, field);
    // Number fields are searched with a double, so "12" finds 12.0; text that isn't a number
    // converts to 0.
    const bool number = query->field(query->fieldIndex(field)).kind == db::FieldKind::Number;
    const QVariant key = number ? QVariant(value.toDouble()) : QVariant(value);
    if (!query->locate({field}, {key}))
        failWith(QStringLiteral("'%1' não tem linha com %2 = %3").arg(dataset, field, value));
}

// `date W DD/MM/YYYY`: a date edit set as a user leaves it.
void setDate(const QString& reference, const QString& text)
{
    auto* edit = findAs<QDateEdit>(reference, "uma data");
    // Only this exact day/month/year layout parses, e.g. "05/03/2024"; the check runs before focus
    // moves.
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        failWith(QStringLiteral("data inválida: %1 (dd/mm/aaaa)").arg(text));
    // Focus is moved first so that handlers see the edit as the active control, as after a user's
    // typing.
    focusOn(edit);
    edit->setDate(date);
    // setDate from code doesn't emit editingFinished, which a user would trigger by leaving the
    // field, so it is emitted here.
    emit edit->editingFinished();
}

// `dblclick GRID ROW` or `dblclick PLANNER KEY`.
void doubleClick(const QString& reference, const QString& at)
{
    // The planner is tested first; any other widget is treated as a view whose row is a 1-based
    // number.
    if (auto* planner = qobject_cast<ui::PlannerCalendar*>(find(reference))) {
        doubleClickItem(planner, at);
        return;
    }
    bool isRow = false;
    const int row = at.toInt(&isRow);
    if (!isRow)
        failWith(QStringLiteral("'dblclick' pede o número da linha de '%1'").arg(reference));
    doubleClickRow(findAs<QAbstractItemView>(reference, "uma grade ou um calendário"), row);
}

// `screenshot FORM FILE`: what the window shows, as a PNG.
void saveScreenshot(const QString& form, const QString& file)
{
    auto* window = findAs<QWidget>(form, "uma tela");
    // The widget is rendered off-screen into a pixmap and written as PNG whatever the file's
    // extension.
    if (!window->grab().save(file, "PNG"))
        failWith(QStringLiteral("não foi possível gravar %1").arg(file));
}

void click(const QString& reference)
{
    QObject* target = find(reference);
    // Checked before clicking because QAbstractButton::click does nothing on a disabled button,
    // which would let a step pass silently.
    if (!isEnabled(target))
        failWith(QStringLiteral("'%1' está desabilitado").arg(reference));
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->click();
    else if (auto* action = qobject_cast<QAction*>(target))
        action->trigger();
    else
        failWith(QStringLiteral("'%1' não é um botão nem um item de menu").arg(reference));
}

void pick(const QString& reference, const QString& text)
{
    auto* combo = findAs<QComboBox>(reference, "uma lista");
    // findText matches the item's text exactly and case-sensitively; -1 means no such item.
    const int index = combo->findText(text);
    if (index < 0)
        failWith(QStringLiteral("'%1' não oferece \"%2\"").arg(reference, text));
    focusOn(combo);
    combo->setCurrentIndex(index);
    // setCurrentIndex emits only currentIndexChanged, while activated is the signal of a user's
    // choice, so it is emitted explicitly.
    emit combo->activated(index);
}

// `select GRID ROW [FIELD]` makes the row (and the column showing FIELD)
// current; `select PLANNER KEY` clicks the item.
void select(const QString& reference, const QString& at, const QString& field)
{
    if (auto* planner = qobject_cast<ui::PlannerCalendar*>(find(reference))) {
        if (!field.isEmpty())
            failWith(QStringLiteral("'select' num calendário não leva coluna"));
        clickItem(planner, at);
        return;
    }
    auto* grid = findAs<ui::DataGrid>(reference, "uma grade ou um calendário");
    // ROW is 1-based: "3" becomes model row 2, and non-numeric text gives -1, which the next check
    // rejects.
    const int row = at.toInt() - 1;
    if (!grid->model() || row < 0 || row >= grid->model()->rowCount())
        failWith(QStringLiteral("'%1' não tem a linha %2").arg(reference, at));
    // A group's title or footer row takes no cursor: selecting it is a fault of the script.
    if (grid->datasetRow(row) < 0)
        failWith(QStringLiteral("a linha %2 de '%1' é de um grupo, não de dados").arg(reference, at));
    // Without FIELD the grid keeps its currently selected column and only the row moves.
    grid->setCurrentIndex(field.isEmpty() ? grid->model()->index(row, grid->selectedColumn())
                                          : cellIndex(reference, at, field));
}

void clickTitle(const QString& reference, const QString& field)
{
    auto* grid = findAs<ui::DataGrid>(reference, "uma grade");
    // A grid with no dataset model gives -1 and so fails the same way as a field it does not show.
    const int column = grid->datasetModel() ? grid->datasetModel()->columnOfField(field) : -1;
    if (column < 0)
        failWith(QStringLiteral("'%1' não mostra a coluna %2").arg(reference, field));
    // Emits the grid's own title signal for the column rather than pressing the header.
    emit grid->titleClicked(column);
}

void showTab(const QString& reference, const QString& caption)
{
    auto* tabs = findAs<QTabWidget>(reference, "um conjunto de abas");
    const int index = tabIndex(tabs, caption);
    // A hidden or disabled tab cannot be reached by a user, so choosing it fails the step.
    if (!tabs->isTabVisible(index) || !tabs->isTabEnabled(index))
        failWith(QStringLiteral("a aba \"%1\" de '%2' não está disponível").arg(caption, reference));
    tabs->setCurrentIndex(index);
}

} // namespace

void runCommand(Context& cx, const Step& step)
{
    const QStringList& a = step.words;
    const QString& command = a.value(0);
    // count includes the command word, so need(3) for `type W TEXT` reports "pede 2 argumentos".
    auto need = [&](int count) {
        if (a.size() != count)
            throw ScriptError(step.line,
                              QStringLiteral("'%1' pede %2 argumentos").arg(command).arg(count - 1));
    };
    if (command == QLatin1String("open")) {
        need(2);
        if (!cx.screens.contains(a[1]))
            failWith(QStringLiteral("tela desconhecida: %1").arg(a[1]));
        // Each screen entry is a function that opens that screen; looking up an unknown name fails
        // the step.
        cx.screens.value(a[1])();
    } else if (command == QLatin1String("click")) {
        need(2);
        click(a[1]);
    } else if (command == QLatin1String("type")) {
        need(3);
        auto* w = findAs<QWidget>(a[1], "um controle");
        // Only single-line and plain-text edits accept keystrokes; other widgets fail before focus
        // moves.
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w))
            failWith(QStringLiteral("'%1' não aceita digitação").arg(a[1]));
        focusOn(w);
        test::typeInto(w, a[2]);
    } else if (command == QLatin1String("key")) {
        need(3);
        // The text is read as a portable key sequence such as "Ctrl+S"; text that does not parse
        // gives an empty sequence.
        const QKeySequence keys(a[2]);
        if (keys.isEmpty())
            failWith(QStringLiteral("tecla desconhecida: %1").arg(a[2]));
        pressKeys(findAs<QWidget>(a[1], "um controle"), keys);
    } else if (command == QLatin1String("focus")) {
        need(2);
        focusOn(findAs<QWidget>(a[1], "um controle"));
    } else if (command == QLatin1String("pick")) {
        need(3);
        pick(a[1], a[2]);
    } else if (command == QLatin1String("check") || command == QLatin1String("uncheck")) {
        need(2);
        auto* box = findAs<QCheckBox>(a[1], "uma caixa de marcação");
        // Clicks only when the box differs from the wanted state, so `check` on a checked box is a
        // no-op and the click signals fire only on a real change.
        if (box->isChecked() != (command == QLatin1String("check")))
            box->click();
    } else if (command == QLatin1String("select")) {
        if (a.size() != 3 && a.size() != 4)
            throw ScriptError(step.line, QStringLiteral("'select' pede 2 ou 3 argumentos"));
        // a.value(3) is empty when FIELD is absent, which select treats as no column.
        select(a[1], a[2], a.value(3));
    } else if (command == QLatin1String("edit")) {
        need(5);
        editCell(findAs<ui::DataGrid>(a[1], "uma grade"), cellIndex(a[1], a[2], a[3]), a[4]);
    } else if (command == QLatin1String("ellipsis")) {
        need(4);
        clickEllipsis(findAs<ui::DataGrid>(a[1], "uma grade"), cellIndex(a[1], a[2], a[3]));
    } else if (command == QLatin1String("title")) {
        need(3);
        clickTitle(a[1], a[2]);
    } else if (command == QLatin1String("tab")) {
        need(3);
        showTab(a[1], a[2]);
    } else if (command == QLatin1String("drag")) {
        if (a.size() != 4 && a.size() != 5)
            throw ScriptError(step.line, QStringLiteral("'drag' pede 3 ou 4 argumentos"));
        // hourOk starts true so a missing hour passes; -1 then tells dragItem to keep the item's
        // time. `drag P K 2 14` moves the item two days later at 14:00.
        bool daysOk = false, hourOk = true;
        const int days = a[3].toInt(&daysOk);
        const int hour = a.size() == 5 ? a[4].toInt(&hourOk) : -1;
        if (!daysOk || !hourOk || hour > 23)
            throw ScriptError(step.line, QStringLiteral("'drag' pede dias e hora como números"));
        dragItem(findAs<ui::PlannerCalendar>(a[1], "um calendário"), a[2], days, hour);
    } else if (command == QLatin1String("locate")) {
        need(4);
        locateRow(a[1], a[2], a[3]);
    } else if (command == QLatin1String("date")) {
        need(3);
        setDate(a[1], a[2]);
    } else if (command == QLatin1String("dblclick")) {
        need(3);
        doubleClick(a[1], a[2]);
    } else if (command == QLatin1String("screenshot")) {
        need(3);
        saveScreenshot(a[1], a[2]);
    } else if (command == QLatin1String("answer")) {
        need(2);
        // The answer is queued in the scripted dialogs for the next message box rather than
        // applied to one already open.
        cx.dialogs.answer(answerOf(a[1]));
    } else if (command == QLatin1String("choose")) {
        // "choose several" takes any number of values.
        if (a.size() < 2)
            need(2);
        queueSearchPick(a.mid(1));
    } else if (command == QLatin1String("sql")) {
        need(2);
        // Runs the statement on the observer connection from Context, whereas `session` runs it
        // through session::Database1().
        sqlScalar(cx.observer, a[1]);
    } else if (command == QLatin1String("session")) {
        need(2);
        session::Database1().exec(a[1]);
    } else if (command == QLatin1String("expect")) {
        // runCheck validates its own arguments, so no count is checked here.
        runCheck(cx, a);
    } else {
        // An unknown command is a script error tied to its line, not a failed check.
        throw ScriptError(step.line, QStringLiteral("comando desconhecido: %1").arg(command));
    }
}

} // namespace pcp::scenario
