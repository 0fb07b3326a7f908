#include "commands.h"

#include "framework/search_answers.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/planner/planner_calendar.h"
#include "platform/ui/simulated_typing.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <libpq-fe.h>

namespace pcp::scenario {

namespace {

[[noreturn]] void failWith(const QString& message) { throw StepFailed(message); }

// The windows to search, the active modal one first.
QList<QWidget*> windows()
{
    QList<QWidget*> result;
    if (QWidget* modal = QApplication::activeModalWidget())
        result << modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !result.contains(w))
            result << w;
    return result;
}

// "Name", "Name#n" (the n-th of that name, from 1) or "Outer/Inner".
QObject* findIn(QObject* root, const QString& reference)
{
    const qsizetype slash = reference.indexOf(u'/');
    if (slash >= 0) {
        QObject* outer = findIn(root, reference.left(slash));
        return outer ? findIn(outer, reference.mid(slash + 1)) : nullptr;
    }
    QString name = reference;
    int nth = 1;
    if (const qsizetype hash = reference.indexOf(u'#'); hash > 0) {
        name = reference.left(hash);
        nth = reference.mid(hash + 1).toInt();
    }
    if (root->objectName() == name && nth == 1)
        return root;
    const QList<QObject*> all = root->findChildren<QObject*>(name);
    return nth >= 1 && nth <= all.size() ? all[nth - 1] : nullptr;
}

QObject* find(const QString& reference)
{
    for (QWidget* w : windows())
        if (QObject* o = findIn(w, reference))
            return o;
    failWith(QStringLiteral("'%1' não encontrado nas janelas abertas").arg(reference));
}

template <typename T>
T* findAs(const QString& reference, const char* kind)
{
    if (auto* typed = qobject_cast<T*>(find(reference)))
        return typed;
    failWith(QStringLiteral("'%1' não é %2").arg(reference, QLatin1String(kind)));
}

// `choose VALUE`, `choose several V1 V2 ...` (none: confirm with nothing
// selected) and `choose cancel`, for the next search dialog.
void queueSearchPick(const QStringList& args)
{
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

// Keys reach menu shortcuts and focus moves run exit checks only in the
// active window, so wait until the window really is active.
void focusOn(QWidget* w)
{
    w->window()->activateWindow();
    QTest::qWaitForWindowActive(w->window(), 1000);
    w->setFocus(Qt::OtherFocusReason);
}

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
    failWith(QStringLiteral("'%1' não mostra texto").arg(o->objectName()));
}

bool isEnabled(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isEnabled();
    failWith(QStringLiteral("'%1' não é um controle").arg(o->objectName()));
}

ui::Button answerOf(const QString& word)
{
    static const QHash<QString, ui::Button> answers = {{QStringLiteral("yes"), ui::Button::Yes},
                                                       {QStringLiteral("no"), ui::Button::No},
                                                       {QStringLiteral("cancel"), ui::Button::Cancel},
                                                       {QStringLiteral("ok"), ui::Button::Ok}};
    if (!answers.contains(word))
        failWith(QStringLiteral("resposta desconhecida: %1 (yes, no, cancel, ok)").arg(word));
    return answers.value(word);
}

QString sqlScalar(pg_conn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const auto status = PQresultStatus(r);
    const QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    QString value;
    if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
        value = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        failWith(QStringLiteral("SQL falhou: %1").arg(error));
    return value;
}

void expectEqual(const QString& what, const QString& actual, const QString& expected)
{
    if (actual != expected)
        failWith(QStringLiteral("%1: esperado \"%2\", obtido \"%3\"").arg(what, expected, actual));
}

QString cellText(ui::DataGrid* grid, int row, const QString& column)
{
    ui::DatasetModel* model = grid->datasetModel();
    const int c = model ? model->columnOfField(column) : -1;
    if (c < 0)
        failWith(QStringLiteral("a grade não mostra a coluna %1").arg(column));
    if (row < 1 || row > model->rowCount())
        failWith(QStringLiteral("a grade tem %1 linhas, não há a linha %2").arg(model->rowCount()).arg(row));
    const QModelIndex index = model->index(row - 1, c);
    if (model->columns()[c].checkBox)
        return model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("checked")
                                                                             : QStringLiteral("unchecked");
    return model->data(index).toString();
}

QString stateName(db::DatasetState state)
{
    switch (state) {
    case db::DatasetState::Inactive: return QStringLiteral("inactive");
    case db::DatasetState::Browse: return QStringLiteral("browse");
    case db::DatasetState::Edit: return QStringLiteral("edit");
    case db::DatasetState::Insert: return QStringLiteral("insert");
    }
    return {};
}

bool isOpen(const QString& form)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == form && w->isVisible())
            return true;
    return false;
}

// ---- tabs -----------------------------------------------------------------------

int tabIndex(QTabWidget* tabs, const QString& caption)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            return i;
    failWith(QStringLiteral("'%1' não tem a aba \"%2\"").arg(tabs->objectName(), caption));
}

// The captions of the tabs the user can see, in order, joined by ", ".
QString visibleTabs(QTabWidget* tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            captions << tabs->tabText(i);
    return captions.join(QStringLiteral(", "));
}

// ---- planner ------------------------------------------------------------------

const ui::PlannerItem& plannerItem(ui::PlannerCalendar* planner, const QString& key)
{
    for (const ui::PlannerItem& item : planner->items())
        if (item.key.toString() == key)
            return item;
    failWith(QStringLiteral("'%1' não tem o item %2").arg(planner->objectName(), key));
}

QRect shownItemRect(ui::PlannerCalendar* planner, const QString& key)
{
    const QRect rect = planner->itemRect(plannerItem(planner, key).key);
    if (rect.isEmpty())
        failWith(QStringLiteral("o item %1 de '%2' está fora do calendário").arg(key, planner->objectName()));
    return rect;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The mouse as a user moves an item: press on it, move past the drag
// distance, release over the cell of the new start.
void dragItem(ui::PlannerCalendar* planner, const QString& key, int days, int hour)
{
    const ui::PlannerItem& item = plannerItem(planner, key);
    const QPoint from = shownItemRect(planner, key).center();
    const QDateTime target(item.start.date().addDays(days), hour < 0 ? item.start.time() : QTime(hour, 0));
    const QRect cell = planner->cellRectOf(target);
    if (cell.isEmpty())
        failWith(QStringLiteral("%1 está fora do calendário").arg(target.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    QWidget* viewport = planner->viewport();
    const QPoint to = cell.center();
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, from + (to - from) / 2 + QPoint(QApplication::startDragDistance(), 0),
              Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QString itemProperty(const ui::PlannerItem& item, const QString& property)
{
    if (property == QLatin1String("text"))
        return item.text;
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
    failWith(QStringLiteral("propriedade de item desconhecida: %1 (text, color, fontcolor, bold, size, start)")
                 .arg(property));
}

// ---- datasets, dates, double-clicks, screenshots ---------------------------------

// A field's value as the scripts write it: numbers plainly, dates dd/MM/yyyy
// (with HH:mm when the time is not midnight).
QString fieldText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        return at.toString(at.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    return value.toString();
}

db::Query* datasetWithField(const QString& dataset, const QString& field)
{
    auto* query = findAs<db::Query>(dataset, "um conjunto de dados");
    if (!query->isActive() || !query->hasField(field))
        failWith(QStringLiteral("'%1' não tem o campo %2").arg(dataset, field));
    return query;
}

// `locate DATASET FIELD VALUE`: the first row whose field reads VALUE.
void locateRow(const QString& dataset, const QString& field, const QString& value)
{
    db::Query* query = datasetWithField(dataset, field);
    const bool number = query->field(query->fieldIndex(field)).kind == db::FieldKind::Number;
    const QVariant key = number ? QVariant(value.toDouble()) : QVariant(value);
    if (!query->locate({field}, {key}))
        failWith(QStringLiteral("'%1' não tem linha com %2 = %3").arg(dataset, field, value));
}

// `date W DD/MM/YYYY`: a date edit set as a user leaves it.
void setDate(const QString& reference, const QString& text)
{
    auto* edit = findAs<QDateEdit>(reference, "uma data");
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        failWith(QStringLiteral("data inválida: %1 (dd/mm/aaaa)").arg(text));
    focusOn(edit);
    edit->setDate(date);
    emit edit->editingFinished();
}

// `dblclick GRID ROW` or `dblclick PLANNER KEY`.
void doubleClick(const QString& reference, const QString& at)
{
    if (auto* planner = qobject_cast<ui::PlannerCalendar*>(find(reference))) {
        QTest::mouseDClick(planner->viewport(), Qt::LeftButton, {}, shownItemRect(planner, at).center());
        return;
    }
    auto* grid = findAs<ui::DataGrid>(reference, "uma grade ou um calendário");
    const int row = at.toInt() - 1;
    if (!grid->model() || row < 0 || row >= grid->model()->rowCount())
        failWith(QStringLiteral("'%1' não tem a linha %2").arg(reference, at));
    const QModelIndex index = grid->model()->index(row, 0);
    grid->setCurrentIndex(index);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// `screenshot FORM FILE`: what the window shows, as a PNG.
void saveScreenshot(const QString& form, const QString& file)
{
    auto* window = findAs<QWidget>(form, "uma tela");
    if (!window->grab().save(file, "PNG"))
        failWith(QStringLiteral("não foi possível gravar %1").arg(file));
}

ui::MessageKind messageKindOf(const QString& word)
{
    static const QHash<QString, ui::MessageKind> kinds = {
        {QStringLiteral("information"), ui::MessageKind::Information},
        {QStringLiteral("warning"), ui::MessageKind::Warning},
        {QStringLiteral("error"), ui::MessageKind::Error},
        {QStringLiteral("confirmation"), ui::MessageKind::Confirmation}};
    if (!kinds.contains(word))
        failWith(QStringLiteral("tipo de mensagem desconhecido: %1 (information, warning, error, confirmation)").arg(word));
    return kinds.value(word);
}

void expectCommand(Context& cx, const QStringList& a)
{
    const QString& what = a.value(1);
    auto need = [&](int count) {
        if (a.size() != count)
            failWith(QStringLiteral("'expect %1' pede %2 argumentos").arg(what).arg(count - 2));
    };
    if (what == QLatin1String("message")) {
        if (a.size() != 3 && a.size() != 4)
            failWith(QStringLiteral("'expect message' pede o texto e, se quiser, o tipo"));
        const auto& shown = cx.dialogs.shown();
        if (cx.checkedMessages >= shown.size())
            failWith(QStringLiteral("nenhuma mensagem foi mostrada; esperada \"%1\"").arg(a[2]));
        const auto& box = shown[cx.checkedMessages++];
        expectEqual(QStringLiteral("mensagem"), box.text, a[2]);
        if (a.size() == 4 && box.kind != messageKindOf(a[3]))
            failWith(QStringLiteral("a mensagem \"%1\" não é do tipo %2").arg(a[2], a[3]));
    } else if (what == QLatin1String("field")) {
        need(5);
        expectEqual(QStringLiteral("%1.%2").arg(a[2], a[3]), fieldText(datasetWithField(a[2], a[3])->value(a[3])), a[4]);
    } else if (what == QLatin1String("error")) {
        need(2);  // any error box, whatever its text (the database words it)
        const auto& shown = cx.dialogs.shown();
        if (cx.checkedMessages >= shown.size() ||
            shown[cx.checkedMessages].kind != ui::MessageKind::Error)
            failWith(QStringLiteral("nenhuma mensagem de erro foi mostrada"));
        ++cx.checkedMessages;
    } else if (what == QLatin1String("text")) {
        need(4);
        expectEqual(a[2], shownText(find(a[2])), a[3]);
    } else if (what == QLatin1String("enabled") || what == QLatin1String("disabled")) {
        need(3);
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
        if (auto* grid = qobject_cast<ui::DataGrid*>(o))
            readOnly = grid->isReadOnly();
        else if (auto* edit = qobject_cast<QLineEdit*>(o))
            readOnly = edit->isReadOnly();
        else
            failWith(QStringLiteral("'%1' não é uma grade nem uma caixa de texto").arg(a[2]));
        if (readOnly != (what == QLatin1String("readonly")))
            failWith(QStringLiteral("'%1' não está %2").arg(a[2], what));
    } else if (what == QLatin1String("rows")) {
        need(4);
        auto* grid = findAs<ui::DataGrid>(a[2], "uma grade");
        expectEqual(QStringLiteral("linhas de %1").arg(a[2]),
                    QString::number(grid->model() ? grid->model()->rowCount() : 0), a[3]);
    } else if (what == QLatin1String("cell")) {
        need(6);
        auto* grid = findAs<ui::DataGrid>(a[2], "uma grade");
        expectEqual(QStringLiteral("%1 linha %2 coluna %3").arg(a[2], a[3], a[4]),
                    cellText(grid, a[3].toInt(), a[4]), a[5]);
    } else if (what == QLatin1String("state")) {
        need(4);
        auto* query = findAs<db::Query>(a[2], "um conjunto de dados");
        expectEqual(QStringLiteral("estado de %1").arg(a[2]), stateName(query->state()), a[3]);
    } else if (what == QLatin1String("sql")) {
        need(4);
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
                    itemProperty(plannerItem(planner, a[3]), a[4]), a[5]);
    } else {
        failWith(QStringLiteral("'expect %1' não existe").arg(what));
    }
}

} // namespace

void runCommand(Context& cx, const Step& step)
{
    const QStringList& a = step.words;
    const QString& command = a.value(0);
    auto need = [&](int count) {
        if (a.size() != count)
            throw ScriptError(step.line,
                              QStringLiteral("'%1' pede %2 argumentos").arg(command).arg(count - 1));
    };
    if (command == QLatin1String("open")) {
        need(2);
        if (!cx.screens.contains(a[1]))
            failWith(QStringLiteral("tela desconhecida: %1").arg(a[1]));
        cx.screens.value(a[1])();
    } else if (command == QLatin1String("click")) {
        need(2);
        QObject* target = find(a[1]);
        if (!isEnabled(target))
            failWith(QStringLiteral("'%1' está desabilitado").arg(a[1]));
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->click();
        else if (auto* action = qobject_cast<QAction*>(target))
            action->trigger();
        else
            failWith(QStringLiteral("'%1' não é um botão nem um item de menu").arg(a[1]));
    } else if (command == QLatin1String("type")) {
        need(3);
        auto* w = findAs<QWidget>(a[1], "um controle");
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w))
            failWith(QStringLiteral("'%1' não aceita digitação").arg(a[1]));
        pcp::ui::typeInto(w, a[2]);
    } else if (command == QLatin1String("key")) {
        need(3);
        auto* w = findAs<QWidget>(a[1], "um controle");
        const QKeySequence keys(a[2]);
        if (keys.isEmpty())
            failWith(QStringLiteral("tecla desconhecida: %1").arg(a[2]));
        focusOn(w);
        QTest::keySequence(w, keys);
    } else if (command == QLatin1String("focus")) {
        need(2);
        focusOn(findAs<QWidget>(a[1], "um controle"));
    } else if (command == QLatin1String("pick")) {
        need(3);
        auto* combo = findAs<QComboBox>(a[1], "uma lista");
        const int index = combo->findText(a[2]);
        if (index < 0)
            failWith(QStringLiteral("'%1' não oferece \"%2\"").arg(a[1], a[2]));
        focusOn(combo);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (command == QLatin1String("check") || command == QLatin1String("uncheck")) {
        need(2);
        auto* box = findAs<QCheckBox>(a[1], "uma caixa de marcação");
        if (box->isChecked() != (command == QLatin1String("check")))
            box->click();
    } else if (command == QLatin1String("select") &&
               qobject_cast<ui::PlannerCalendar*>(find(a.value(1)))) {
        need(3);  // a calendar item, by its key: clicked
        auto* planner = findAs<ui::PlannerCalendar>(a[1], "um calendário");
        const QPoint at = shownItemRect(planner, a[2]).center();
        sendMouse(planner->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(planner->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    } else if (command == QLatin1String("select")) {
        need(3);
        auto* grid = findAs<ui::DataGrid>(a[1], "uma grade");
        const int row = a[2].toInt() - 1;
        if (!grid->model() || row < 0 || row >= grid->model()->rowCount())
            failWith(QStringLiteral("'%1' não tem a linha %2").arg(a[1], a[2]));
        grid->setCurrentIndex(grid->model()->index(row, grid->selectedColumn()));
    } else if (command == QLatin1String("title")) {
        need(3);
        auto* grid = findAs<ui::DataGrid>(a[1], "uma grade");
        const int column = grid->datasetModel() ? grid->datasetModel()->columnOfField(a[2]) : -1;
        if (column < 0)
            failWith(QStringLiteral("'%1' não mostra a coluna %2").arg(a[1], a[2]));
        emit grid->titleClicked(column);
    } else if (command == QLatin1String("tab")) {
        need(3);
        auto* tabs = findAs<QTabWidget>(a[1], "um conjunto de abas");
        const int index = tabIndex(tabs, a[2]);
        if (!tabs->isTabVisible(index) || !tabs->isTabEnabled(index))
            failWith(QStringLiteral("a aba \"%1\" de '%2' não está disponível").arg(a[2], a[1]));
        tabs->setCurrentIndex(index);
    } else if (command == QLatin1String("drag")) {
        if (a.size() != 4 && a.size() != 5)
            throw ScriptError(step.line, QStringLiteral("'drag' pede 3 ou 4 argumentos"));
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
        cx.dialogs.answer(answerOf(a[1]));
    } else if (command == QLatin1String("choose")) {
        need(2);
        queueSearchPick(a.mid(1));
    } else if (command == QLatin1String("sql")) {
        need(2);
        sqlScalar(cx.observer, a[1]);
    } else if (command == QLatin1String("session")) {
        need(2);
        module::Database1().exec(a[1]);
    } else if (command == QLatin1String("expect")) {
        expectCommand(cx, a);
    } else {
        throw ScriptError(step.line, QStringLiteral("comando desconhecido: %1").arg(command));
    }
}

} // namespace pcp::scenario
