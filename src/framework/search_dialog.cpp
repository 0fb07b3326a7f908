/*
 * Builds the shared search window: toolbar, search panel, grid and context menus. prepare wraps
 * the caller's statement with marker lines and opens it. choose then either runs the window
 * modally or takes the next scripted answer. A search (B_LocalizaClick) rewrites the filter part,
 * binds the word as a parameter and reopens the query. Every opening calls the reopened hook, and
 * subclasses supply applyPick and may override singleMatch, so single and multiple selection share
 * this flow.
 */
#include "search_dialog.h"

#include "grid_sort.h"
#include "search_answers.h"
#include "template_form.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/flat_toolbar.h"
#include "session/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::framework {

namespace {

QComboBox* dropDown(const QString& name, QWidget* parent)
{
    // Not editable, so only the listed columns and operators can be chosen.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Only valid for key events; its one caller checks for ShortcutOverride, which carries a
// QKeyEvent.
bool isEnter(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

SearchDialog::SearchDialog(const QString& objectName, const QString& queryName, QWidget* parent)
    : ui::Form(parent),
      Panel1(new QWidget(this)),
      Word_Search(new QLineEdit(Panel1)),
      ComboBox1(dropDown(QStringLiteral("ComboBox1"), Panel1)),
      ComboBox2(dropDown(QStringLiteral("ComboBox2"), Panel1)),
      RadioMaiuscula(radio(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), Panel1)),
      RadioMinuscula(radio(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), Panel1)),
      RadioIdentico(radio(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), Panel1)),
      DBGrid1(new ui::DataGrid(QStringLiteral("DBGrid1"), this)),
      PopupMenu1(new ui::ContextMenu(QStringLiteral("PopupMenu1"), this)),
      PopupMenu2(new ui::ContextMenu(QStringLiteral("PopupMenu2"), this, false)),
      queryName_(queryName),
      toolBar_(new ui::FlatToolBar(QStringLiteral("ToolBar2"), this))
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Pesquisa "));
    B_OK = toolBar_->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = toolBar_->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    toolBar_->addDivider();
    B_Localiza = toolBar_->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"));
    // Stays disabled until the search box has text.
    B_Localiza->setEnabled(false);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->installEventFilter(this);
    // The list order is what defaultOperator counts from 1.
    ComboBox2->addItems(searchOperators());
    RadioMaiuscula->setChecked(true);
    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(Word_Search, 0, 0, 1, 3);
    panel->addWidget(ComboBox1, 1, 0);
    panel->addWidget(ComboBox2, 1, 1);
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    panel->addLayout(cases, 1, 2);

    DBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView { font-weight: bold; }"));
    PopupMenu1->attachTo(DBGrid1);
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_F3), B_Localiza);
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return), B_OK);
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QKeySequence(Qt::Key_Escape), B_Cancela);
    // Enter inside the search box is its own menu item, separate from the grid menu's Enter for
    // OK.
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                                     QKeySequence(Qt::Key_Return));
    PopupMenu2->attachTo(Word_Search);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar_);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    resize(640, 420);

    connect(B_OK, &QToolButton::clicked, this, ui::guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, ui::guard([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, ui::guard([this] { B_LocalizaClick(); }));
    connect(Localizar1, &QAction::triggered, this, ui::guard([this] { Localizar1Click(); }));
    // Enter in the search box searches, and Localizar1Click then moves focus to the grid.
    connect(Word_Search, &QLineEdit::returnPressed, Localizar1, &QAction::trigger);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, ui::guard([this] { B_OKClick(); }));
    // A title click sorts by that column and is followed by reopened.
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            ui::guard([this](int column) { DBGrid1TitleClick(column); }));
}

void SearchDialog::prepare(const QString& sql, int defaultField, int defaultOperator, bool wordSearch,
                           const QString& orderField)
{
    // The query is created once and reused by every Open; the row-address columns ROWID and CTID
    // are hidden from the grid.
    if (!query_) {
        query_ = new db::Query(&session::Database1(), queryName_, this);
        query_->fieldSettings(QStringLiteral("ROWID")).visible = false;
        query_->fieldSettings(QStringLiteral("CTID")).visible = false;
        DBGrid1->setDataset(query_);
    }
    // Closing and clearing parameters first drops the word bound by an earlier search.
    query_->close();
    query_->clearParams();
    query_->setSqlLines(searchStatement(sql, orderField));
    openQuery();

    wordSearch_ = wordSearch;
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (!wordSearch)
        return;
    ComboBox1->clear();
    for (int i = 0; i < query_->fieldCount(); ++i)
        ComboBox1->addItem(query_->field(i).name);
    // defaultField counts from 1 over all columns, hidden ones included, because row-address
    // columns are removed only afterwards. Removal walks backwards so earlier indexes stay valid.
    ComboBox1->setCurrentIndex(defaultField - 1);
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (isRowIdColumn(ComboBox1->itemText(i)))
            ComboBox1->removeItem(i);
    // defaultOperator counts from 1 in searchOperators() order.
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

bool SearchDialog::choose(int resultField)
{
    // Reset first, so closing the window any way other than OK counts as cancel.
    accepted_ = false;
    if (ui::dialogs().showsWindows()) {
        showModal();
        return accepted_;
    }
    // The window title names the dialog in the error raised when nothing is queued.
    const std::optional<QStringList> pick = searchAnswers().take(windowTitle());
    if (!pick)
        return false;
    // Any pick, even an empty list, counts as confirmed; only a queued cancel returns false.
    applyPick(resultField, *pick);
    return true;
}

int SearchDialog::rowOfValue(int resultField, const QString& value) const
{
    // The first matching row wins; a value found in no row throws.
    for (int row = 0; row < query_->recordCount(); ++row)
        if (query_->valueAt(row, resultField - 1).toString() == value)
            return row;
    throw ui::UnscriptedDialog(
        QStringLiteral("scripted pick \"%1\" is not in the search list").arg(value).toStdString());
}

void SearchDialog::openQuery()
{
    query_->open();
    // Runs after every opening, so subclass state tied to row numbers is reset each time.
    reopened();
}

SearchCase SearchDialog::caseOption() const
{
    if (RadioMinuscula->isChecked())
        return SearchCase::Lower;
    // With neither other button checked, the search compares upper case.
    return RadioIdentico->isChecked() ? SearchCase::Identical : SearchCase::Upper;
}

void SearchDialog::B_OKClick()
{
    accepted_ = true;
    close();
}

void SearchDialog::B_CancelaClick()
{
    accepted_ = false;
    close();
}

void SearchDialog::B_LocalizaClick()
{
    {
        // The wait cursor lives only for the rebuild and reopen, ending before any automatic
        // confirm.
        WaitCursor wait;
        const SearchCondition condition = searchCondition(ComboBox1->currentText(), ComboBox2->currentText(),
                                                          caseOption(), Word_Search->text());
        // The previous condition is replaced and the ordering part is kept, so a new search keeps
        // the current sort.
        query_->setSqlLines(withSearchLine(query_->sql(), condition.line));
        query_->setParam(kSearchParameter, condition.value);
        openQuery();
    }
    // One match is confirmed at once, after singleMatch lets the subclass mark it. Several matches
    // put the cursor on the first. No match leaves the empty list open.
    if (query_->recordCount() == 1) {
        singleMatch();
        B_OKClick();
    } else if (query_->recordCount() > 1) {
        query_->first();
    }
}

void SearchDialog::Localizar1Click()
{
    // Going through the button means nothing happens while it is disabled, which is the case when
    // the search box is empty.
    B_Localiza->click();
    DBGrid1->setFocus();
}

void SearchDialog::DBGrid1TitleClick(int column)
{
    CliqueTitulo(DBGrid1, column);
    // The new order can renumber rows, so subclasses reset as after an opening.
    reopened();
}

void SearchDialog::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // Selecting the old word lets typing replace it.
    if (wordSearch_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box searches: it must not reach the dialog-wide
    // Enter of "OK" as an ambiguous shortcut.
    if (watched == Word_Search && event->type() == QEvent::ShortcutOverride && isEnter(event)) {
        // Accepting the override keeps Enter a plain key press for the line edit, so returnPressed
        // runs the search and the OK shortcut does not fire.
        event->accept();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

} // namespace pcp::framework
