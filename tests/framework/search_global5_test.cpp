/*
 * Drives the shared single-choice search dialog through Open, while whenShown queues steps that
 * run once the modal dialog is up. Open takes the list's SQL, the column to return, the column to
 * search, an operator number and a mode (pgWordSearch or pgSingle), and gives the chosen value or
 * a null QVariant on cancel. The tests cover instant choice on one match, sorting and searching
 * together, case options, wild cards, hidden row addresses, Enter keys and answers queued in
 * searchAnswers. The dialog is the shared one, so what it keeps between openings, such as the
 * checked case option and the typed word, can reach later tests.
 */
#include "search_fixture.h"

#include "framework/pesquisa_global5.h"
#include "platform/db/query.h"

using pcp::framework::pgSingle;
using pcp::framework::pgWordSearch;
using pcp::framework::TF_PesquisaGlobal5;

namespace {

class SearchGlobal5Test : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        dialog = pcp::framework::F_PesquisaGlobal5();  // the shared one
    }

    TF_PesquisaGlobal5* dialog = nullptr;
    const QString meats = list({"Picanha", "Alcatra", "Costela D'Ouro", "Paleta"});
};

TEST_F(SearchGlobal5Test, AWordWithAQuoteFindingOneRowChoosesItAtOnce)
{
    whenShown([&] { search(dialog, "d'ouro"); });
    // One match closes the dialog at once and returns column 1 of that row: Costela D'Ouro's code,
    // 3.
    EXPECT_EQ(dialog->Open(meats, 1, 2, 3, pgWordSearch), QVariant(3.0));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->query()->isActive());
    // The word travels as a bound value; only its parameter is in the text.
    EXPECT_TRUE(dialog->query()->sqlText().contains(":PESQUISA_PALAVRA"));
    // No "%" in the text shows that the LIKE pattern with its wild cards travels inside the bound
    // value too.
    EXPECT_FALSE(dialog->query()->sqlText().contains(QStringLiteral("%")));
}

TEST_F(SearchGlobal5Test, TwoMatchesLeaveTheDialogOpenOnTheFirst)
{
    whenShown([&] {
        // With two matches the dialog stays open on the first row, so OK returns Picanha's code,
        // 1.
        search(dialog, "ca");  // Picanha, Alcatra
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->query()->recordCount(), 2);
        EXPECT_EQ(dialog->query()->recNo(), 0);
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open(meats, 1, 2, 3, pgWordSearch), QVariant(1.0));
}

TEST_F(SearchGlobal5Test, SortingAfterASearchKeepsTheConditionAndSearchingKeepsTheSort)
{
    QStringList seen;
    whenShown([&] {
        search(dialog, "a");  // all four contain an "a"
        // Clicking the Descrição title sorts the list; the later search for "ca" keeps that order,
        // so Alcatra comes before Picanha although the list gives Picanha first.
        emit dialog->DBGrid1->titleClicked(dialog->DBGrid1->datasetModel()->columnOfField("Descrição"));
        search(dialog, "ca");
        for (int row = 0; row < dialog->query()->recordCount(); ++row)
            seen << dialog->query()->valueAt(row, 1).toString();
        dialog->B_Cancela->click();
    });
    // Cancel returns a null QVariant.
    EXPECT_EQ(dialog->Open(meats, 1, 2, 3, pgWordSearch), QVariant());
    EXPECT_EQ(seen, QStringList({"Alcatra", "Picanha"}));
}

TEST_F(SearchGlobal5Test, CaseOptionsConvertOnlyTheLettersAToZOfTheWord)
{
    const QString sql = list({"AÇÚCAR", "Açúcar", "picanha"});
    struct Case {
        QString word;
        QRadioButton* option;
        QVariant expected;  // null when no single row is found
    };
    // Only A to Z change case: "açúcar" in upper case becomes "AçúCAR", which matches neither
    // spelling, while "pIcAnHa" becomes "PICANHA" and finds row 3.
    const Case cases[] = {
        {"açúcar", dialog->RadioMaiuscula, QVariant()},  // the typed accents stay lower case
        {"Açúcar", dialog->RadioIdentico, QVariant(2.0)},
        {"PICANHA", dialog->RadioMinuscula, QVariant(3.0)},
        {"Picanha", dialog->RadioIdentico, QVariant()},
        {"pIcAnHa", dialog->RadioMaiuscula, QVariant(3.0)},
    };
    for (const Case& c : cases) {
        whenShown([&] {
            search(dialog, c.word, c.option);
            if (dialog->isVisible())
                dialog->B_Cancela->click();
        });
        EXPECT_EQ(dialog->Open(sql, 1, 2, 4, pgWordSearch), c.expected) << c.word.toStdString();
    }
    // Leaves the shared dialog on the upper-case option, which the case-insensitive searches in
    // other tests count on.
    dialog->RadioMaiuscula->setChecked(true);
}

TEST_F(SearchGlobal5Test, BackslashesInTheWordAreOrdinaryCharacters)
{
    for (const PatternCase& c : patternCases) {
        QStringList rows;
        whenShown([&] { rows = found(dialog, c.word); });
        dialog->Open(cuts, 1, 2, c.op, pgWordSearch);
        EXPECT_EQ(rows, c.rows) << c.op << " " << c.word.toStdString();
    }
    // An empty list of texts shows that no word in the cases raised a message box.
    EXPECT_EQ(windowed.texts(), QStringList());
}

TEST_F(SearchGlobal5Test, TheRowAddressIsNeitherShownNorOffered)
{
    QStringList offered;
    QStringList shown;
    whenShown([&] {
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            offered << dialog->ComboBox1->itemText(i);
        for (const auto& column : dialog->DBGrid1->datasetModel()->columns())
            shown << column.field;
        dialog->Word_Search->clear();  // the box keeps the word of an earlier opening
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        typeInto(dialog->Word_Search, "x");
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
        dialog->B_Cancela->click();
    });
    // The ctid and rowid columns are kept out of both the column choice and the grid, and search
    // column 3 still lands on "Nome" in the choice.
    dialog->Open("SELECT ctid, id AS \"Código\", nome AS \"Nome\", ctid AS rowid FROM public.fw_item", 1, 3, 3,
                 pgWordSearch);
    EXPECT_EQ(offered, QStringList({"Código", "Nome"}));
    EXPECT_EQ(shown, QStringList({"Código", "Nome"}));
    EXPECT_EQ(dialog->ComboBox1->currentText(), "Nome");
}

TEST_F(SearchGlobal5Test, EnterInTheSearchBoxSearchesAndEnterInTheGridChooses)
{
    whenShown([&] {
        typeInto(dialog->Word_Search, "a");
        // Return in the word box runs the search and leaves the dialog open; Return in the grid
        // then chooses the current row, 2, whose code is 3.
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->query()->recordCount(), 4);
        dialog->query()->moveTo(2);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(meats, 1, 2, 3, pgWordSearch), QVariant(3.0));
}

TEST_F(SearchGlobal5Test, APlainListHasNoSearchPanelAndKeepsTheCallersOrder)
{
    whenShown([&] {
        EXPECT_FALSE(dialog->Panel1->isVisible());
        EXPECT_FALSE(dialog->Pesquisar1->isEnabled());
        EXPECT_EQ(dialog->Tag(), pgSingle);
        dialog->B_OK->click();
    });
    // In pgSingle mode the list is ordered by the trimmed " Descrição " argument, so the first
    // row, and OK's pick, is Alcatra; the return column 2 gives the description.
    EXPECT_EQ(dialog->Open(meats, 2, 1, 1, pgSingle, " Descrição "), QVariant("Alcatra"));
}

TEST_F(SearchGlobal5Test, ScriptedRunsTakeTheQueuedPicksAndFailLoudlyWithoutOne)
{
    pcp::ui::ScriptedDialogs unattended;
    pcp::ui::ScopedDialogs scope(&unattended);
    auto& answers = pcp::framework::searchAnswers();
    // Queued answers are used in order: "4" picks code 4, then a cancel, then "Fraldinha", which
    // matches no row and throws.
    answers.pick("4");
    answers.cancel();
    answers.pick("Fraldinha");
    EXPECT_EQ(dialog->Open(meats, 1, 2, 3, pgWordSearch, "Descrição"), QVariant(4.0));
    EXPECT_EQ(dialog->Open(meats, 1, 2, 3, pgWordSearch), QVariant());
    EXPECT_THROW(dialog->Open(meats, 2, 2, 3, pgWordSearch), pcp::ui::UnscriptedDialog);
    EXPECT_THROW(dialog->Open(meats, 2, 2, 3, pgWordSearch), pcp::ui::UnscriptedDialog);
    // Zero pending shows the unmatched pick was still taken off the queue; the next Open, with
    // nothing queued, throws as well.
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_FALSE(dialog->query()->isActive());
}

} // namespace
