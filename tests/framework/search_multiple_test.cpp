/*
 * Drives the multiple-selection search dialog, whose Open gives an optional list of the codes of
 * the chosen rows: nullopt on cancel, an empty list when confirmed with nothing selected. Each
 * test builds its own dialog, and the tests select rows with mouse clicks, Ctrl and Shift,
 * select-all and keys on the grid. Searches that find one row confirm at once, and queued answers
 * in searchAnswers stand in for a user in unattended runs.
 */
#include "search_fixture.h"

#include "framework/pesquisa_multipla_selecao5.h"
#include "platform/db/query.h"

#include <QItemSelectionModel>

using pcp::framework::pgWordSearchMultiplaSelecao;
using pcp::framework::TF_PesquisaMultiplaSelecao5;

namespace {

class SearchMultipleTest : public SearchTest {
protected:
    std::optional<QStringList> open()
    {
        // Returns codes from column 1, searches descriptions in column 2, with operator 3
        // (Contendo).
        return dialog.Open(lots, 1, 2, 3, pgWordSearchMultiplaSelecao);
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        auto* grid = dialog.DBGrid1;
        // Clicks the middle of the row's first cell, so modifiers act as they would for a user.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row, 0)).center());
    }

    // Keys reach the menu shortcuts of an active window only.
    void pressOnGrid(Qt::Key key)
    {
        dialog.activateWindow();
        // Fails here if the window never becomes active, rather than sending a key the shortcut
        // would not see.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.DBGrid1->setFocus();
        QTest::keyClick(dialog.DBGrid1, key);
    }

    int highlighted() const
    {
        // Counts rows highlighted in the grid's selection model, which is not the same as the
        // cursor row.
        return int(dialog.DBGrid1->selectionModel()->selectedRows().size());
    }

    TF_PesquisaMultiplaSelecao5 dialog;
    const QString lots = list({"Lote 10", "Lote 11", "Lote 20", "Lote 21"});
};

TEST_F(SearchMultipleTest, ConfirmingWithNothingSelectedReturnsAnEmptyList)
{
    whenShown([&] {
        // Moving the cursor is not a selection, so OK gives an empty list and not nullopt.
        dialog.query()->moveTo(2);  // moving the cursor selects nothing
        EXPECT_EQ(highlighted(), 0);
        dialog.B_OK->click();
    });
    EXPECT_EQ(open(), QStringList());
}

TEST_F(SearchMultipleTest, CancellingReturnsNothing)
{
    whenShown([&] {
        dialog.B_SelecionarTudo->click();
        // Escape cancels even with every row selected, giving nullopt.
        pressOnGrid(Qt::Key_Escape);
    });
    EXPECT_EQ(open(), std::nullopt);
}

TEST_F(SearchMultipleTest, RowsComeBackInTheOrderTheyWereSelected)
{
    whenShown([&] {
        clickRow(3);
        clickRow(0, Qt::ControlModifier);
        clickRow(1, Qt::ControlModifier);
        // A second Ctrl-click on row 0 takes it back, leaving row 3 (code 4) then row 1 (code 2)
        // in click order.
        clickRow(0, Qt::ControlModifier);  // taken back
        EXPECT_EQ(highlighted(), 2);
        dialog.B_OK->click();
    });
    EXPECT_EQ(open(), QStringList({"4", "2"}));
}

TEST_F(SearchMultipleTest, ShiftExtendsFromTheLastClickAndSelectAllTakesEveryRow)
{
    whenShown([&] {
        clickRow(1);
        // Shift extends from the last clicked row, 1, to row 3, giving rows 1, 2 and 3.
        clickRow(3, Qt::ShiftModifier);
        EXPECT_EQ(dialog.selectedRows(), (std::vector<int>{1, 2, 3}));
        dialog.B_SelecionarTudo->click();
        EXPECT_EQ(highlighted(), 4);
        // After select-all, Return confirms every row, and the codes come back in list order.
        pressOnGrid(Qt::Key_Return);
    });
    EXPECT_EQ(open(), QStringList({"1", "2", "3", "4"}));
}

TEST_F(SearchMultipleTest, OneMatchConfirmsWithThatRowAndTwoLeaveTheDialogOpen)
{
    // "lote 20" in lower case matches only Lote 20, so the dialog confirms at once with code 3.
    whenShown([&] { search(&dialog, "lote 20", dialog.RadioMinuscula); });
    EXPECT_EQ(open(), QStringList({"3"}));
    whenShown([&] {
        clickRow(0);
        search(&dialog, "lote 1");  // two matches: nothing selected, cursor on the first
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.query()->recordCount(), 2);
        EXPECT_EQ(dialog.query()->recNo(), 0);
        EXPECT_TRUE(dialog.selectedRows().empty());
        // The identical option with "21" finds only Lote 21 and confirms with code 4.
        search(&dialog, "21", dialog.RadioIdentico);
    });
    EXPECT_EQ(open(), QStringList({"4"}));
    dialog.RadioMaiuscula->setChecked(true);
}

TEST_F(SearchMultipleTest, BackslashesInTheWordAreOrdinaryCharacters)
{
    for (const PatternCase& c : patternCases) {
        QStringList rows;
        whenShown([&] { rows = found(&dialog, c.word); });
        dialog.Open(cuts, 1, 2, c.op, pgWordSearchMultiplaSelecao);
        EXPECT_EQ(rows, c.rows) << c.op << " " << c.word.toStdString();
    }
    // An empty list of texts shows that no case raised a message box.
    EXPECT_EQ(windowed.texts(), QStringList());
}

TEST_F(SearchMultipleTest, ScriptedRunsTakeSeveralValuesAnEmptyListOrACancel)
{
    pcp::ui::ScriptedDialogs unattended;
    pcp::ui::ScopedDialogs scope(&unattended);
    auto& answers = pcp::framework::searchAnswers();
    // Queued answers are used in order: two codes as given, an empty list, a cancel; once the
    // queue is empty, Open throws.
    answers.pickMany({"3", "1"});
    answers.pickMany({});
    answers.cancel();
    EXPECT_EQ(open(), QStringList({"3", "1"}));
    EXPECT_EQ(open(), QStringList());
    EXPECT_EQ(open(), std::nullopt);
    EXPECT_THROW(open(), pcp::ui::UnscriptedDialog);
}

} // namespace
