/*
 * Drives the detail screen of the test register through its buttons, menu items and keys, opening
 * it from a shown browse over public.fw_item, which holds three rows before each test. Each test
 * hands whenShown a callback that types and clicks while the detail is open and stores what it
 * sees in locals, which are checked after NovoRegistro, AlteraRegistro or ExcluiRegistro returns.
 * Answers are queued on dialogs before the click that asks, and dialogs records the text and kind
 * of each message, so a test can check both the question and the committed row count read through
 * observe.
 */
#include "framework_fixture.h"

#include "platform/lang/lang_dispatcher.h"
#include "platform/lang/translation_table.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "session/data_module.h"

#include <QAction>
#include <QToolButton>

using namespace pcp;
using framework_test::TF_TesteCadastro;
using framework_test::TF_TesteCadastroDetalhe;

namespace {

// The question the detail must ask first when it is closed with typed but unsaved data; it also
// serves as the default text in the language lookup below.
const QString kUnsaved = QStringLiteral("Dados alterados. Deseja gravar o registro?");

class DetailTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        browse = new TF_TesteCadastro();
        // Qt deletes the browse when it closes, so the fixture's pointers are only used while it
        // is open.
        browse->setAttribute(Qt::WA_DeleteOnClose);
        browse->show();
        // The detail is not created here; it is the instance the browse already holds.
        detail = browse->F_TesteCadastroDetalhe;
    }

    db::Query& table() { return *browse->MainTable; }
    // Counts what is committed in the database, which can differ from the dataset's recordCount
    // while a row is pending.
    QString count() { return observe("select count(*) from public.fw_item"); }

    TF_TesteCadastro* browse = nullptr;
    TF_TesteCadastroDetalhe* detail = nullptr;
};

struct ClosingCase {
    const char* name;
    ui::Button answer;
    QString committedRows;
    int datasetRows;
};

// One run per ClosingCase, each answering the closing question differently.
class ClosingQuestion : public DetailTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingQuestion, AnswersDecideWhatHappensToTheNewRow)
{
    const ClosingCase& c = GetParam();
    bool stayedOpen = false;
    QString typedAfterCancel;
    // The answer is queued before the callback runs, so the first Sair click consumes it.
    dialogs.answer(c.answer);
    whenShown([&] {
        typeInto(detail->Edit_Nome, "Maminha");
        detail->B_Sair->click();
        stayedOpen = detail->isVisible();
        typedAfterCancel = detail->Edit_Nome->text();
        // Only Cancel leaves the screen open; a second Sair answered No is needed to close it and
        // let NovoRegistro return.
        if (stayedOpen) {
            dialogs.answer(ui::Button::No);
            detail->B_Sair->click();
        }
    });
    detail->NovoRegistro(table());

    EXPECT_EQ(dialogs.texts().first(), kUnsaved);
    EXPECT_EQ(stayedOpen, c.answer == ui::Button::Cancel);
    if (stayedOpen) {
        EXPECT_EQ(typedAfterCancel, "Maminha");
    }
    EXPECT_EQ(count(), c.committedRows);
    EXPECT_EQ(table().recordCount(), c.datasetRows);
    EXPECT_EQ(table().state(), db::DatasetState::Browse);
}

// With three rows at the start, Yes commits the typed row (4 in the database and in the dataset),
// while No and Cancel both end with 3 in each. The lambda turns each case name into the test name
// suffix.
INSTANTIATE_TEST_SUITE_P(Answers, ClosingQuestion,
                         ::testing::Values(ClosingCase{"yes_saves", ui::Button::Yes, "4", 4},
                                           ClosingCase{"no_discards", ui::Button::No, "3", 3},
                                           ClosingCase{"cancel_stays_open", ui::Button::Cancel, "3", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new row with nothing typed counts as unchanged, so Sair asks nothing and the dataset stays at
// 3 rows.
TEST_F(DetailTest, NewRowWithoutAnyValueClosesWithoutAsking)
{
    whenShown([&] { detail->B_Sair->click(); });
    detail->NovoRegistro(table());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(table().recordCount(), 3);
}

// A weight of -1 is refused on save; the detail must stay open with the row in Edit, show an Error
// message, commit nothing and leave no transaction open.
TEST_F(DetailTest, SaveRejectedByTheDatabaseKeepsTheRowInEditAndCommitsNothing)
{
    db::DatasetState stateAfterFailure{};
    bool stayedOpen = false;
    whenShown([&] {
        typeInto(detail->Edit_Nome, "Fraldinha");
        typeInto(detail->Edit_Peso, "-1");
        detail->B_Grava->click();
        stayedOpen = detail->isVisible();
        stateAfterFailure = table().state();
        // No is queued only after the failed save, so the error message is not consumed as the
        // closing answer.
        dialogs.answer(ui::Button::No);
        detail->B_Sair->click();
    });
    detail->NovoRegistro(table());

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(stateAfterFailure, db::DatasetState::Edit);
    ASSERT_GE(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().kind, ui::MessageKind::Error);
    EXPECT_EQ(count(), "3");
    EXPECT_FALSE(session::Database1().inTransaction());
}

// Novo on a typed row commits it without asking, then puts the dataset back in Insert with an
// empty name, so the following Sair finds nothing changed and closes silently.
TEST_F(DetailTest, NovoSavesAndStartsAFreshRow)
{
    db::DatasetState stateAfterNovo{};
    QString nameAfterNovo = "?";
    whenShown([&] {
        typeInto(detail->Edit_Nome, "Cupim");
        detail->B_Novo->click();
        stateAfterNovo = table().state();
        nameAfterNovo = detail->Edit_Nome->text();
        detail->B_Sair->click();
    });
    detail->NovoRegistro(table());

    EXPECT_EQ(observe("select count(*) from public.fw_item where nome = 'Cupim'"), "1");
    EXPECT_EQ(stateAfterNovo, db::DatasetState::Insert);
    EXPECT_EQ(nameAfterNovo, "");
    EXPECT_TRUE(dialogs.shown().empty());
}

// Permissions (0, 1, 0) deny only updates: opening an existing row must disable Novo and Grava
// with their menu items, keep Sair usable, and let Sair1 close without asking or saving the typed
// name. Restoring (0, 0, 0) and calling NovoRegistro must enable them again.
TEST_F(DetailTest, WithoutChangePermissionTheScreenIsReadOnlyUntilTheNextNew)
{
    setPermissions(0, 1, 0);
    struct Seen {
        bool novo, grava, sair, novoItem, gravaItem, sairItem;
    } seen{};
    whenShown([&] {
        seen = {detail->B_Novo->isEnabled(), detail->B_Grava->isEnabled(), detail->B_Sair->isEnabled(),
                detail->Novo1->isEnabled(),  detail->Grava1->isEnabled(),  detail->Sair1->isEnabled()};
        typeInto(detail->Edit_Nome, "Outro nome");
        detail->Sair1->trigger();
    });
    detail->AlteraRegistro(table());

    EXPECT_FALSE(seen.novo);
    EXPECT_FALSE(seen.grava);
    EXPECT_TRUE(seen.sair);
    EXPECT_FALSE(seen.novoItem);
    EXPECT_FALSE(seen.gravaItem);
    EXPECT_TRUE(seen.sairItem);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(observe("select count(*) from public.fw_item where nome = 'Outro nome'"), "0");
    EXPECT_EQ(table().state(), db::DatasetState::Browse);

    setPermissions(0, 0, 0);
    bool gaveBack = false;
    whenShown([&] {
        gaveBack = detail->B_Novo->isEnabled() && detail->B_Grava->isEnabled() && detail->Grava1->isEnabled();
        detail->B_Sair->click();
    });
    detail->NovoRegistro(table());
    EXPECT_TRUE(gaveBack);
}

struct DeleteCase {
    const char* name;
    bool ask;
    ui::Button given;   // Retorno, or the answer when asking
    QString remaining;
};

class Delete : public DetailTest, public ::testing::WithParamInterface<DeleteCase> {};

// When ask is false no dialog is queued and given is passed as the answer itself, so told_no keeps
// all 3 rows while told_yes leaves 2; when asking, the queued answer decides the same way.
TEST_P(Delete, DeletesOnlyOnYes)
{
    const DeleteCase& c = GetParam();
    if (c.ask)
        dialogs.answer(c.given);
    detail->ExcluiRegistro(table(), c.ask, c.given);
    EXPECT_EQ(dialogs.texts(), c.ask ? QStringList{"Deseja excluir registro?"} : QStringList{});
    EXPECT_EQ(count(), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Cases, Delete,
                         ::testing::Values(DeleteCase{"told_yes", false, ui::Button::Yes, "2"},
                                           DeleteCase{"told_no", false, ui::Button::No, "3"},
                                           DeleteCase{"asked_yes", true, ui::Button::Yes, "2"},
                                           DeleteCase{"asked_no", true, ui::Button::No, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Return on Edit_Nome moves focus to Edit_Peso, while in Memo_Obs it inserts a line break, giving
// "x\ny".
TEST_F(DetailTest, EnterMovesToTheNextControlButMakesANewLineInTheMemo)
{
    QWidget* afterName = nullptr;
    QString memo;
    whenShown([&] {
        typeInto(detail->Edit_Nome, "A");
        QTest::keyClick(detail->Edit_Nome, Qt::Key_Return);
        afterName = detail->focusWidget();
        typeInto(detail->Memo_Obs, "x");
        QTest::keyClick(detail->Memo_Obs, Qt::Key_Return);
        QTest::keyClicks(detail->Memo_Obs, "y");
        memo = detail->Memo_Obs->toPlainText();
        dialogs.answer(ui::Button::No);
        detail->B_Sair->click();
    });
    detail->NovoRegistro(table());
    EXPECT_EQ(afterName, detail->Edit_Peso);
    EXPECT_EQ(memo, "x\ny");
}

// Switching the active language relabels the detail, its menu items and the browse at once; a
// caption with no English text keeps the Portuguese one, and switching back to Portuguese restores
// the original captions.
TEST_F(DetailTest, TemplateTextsFollowTheLanguage)
{
    lang::LangDispatcher* dispatcher = session::DataModule_Library()->siLangDispatcher_Main;
    dispatcher->setActiveLanguage(lang::LangDispatcher::kEnglish);
    EXPECT_EQ(detail->B_Novo->text(), "&New");
    EXPECT_EQ(detail->Sair1->text(), "E&xit");
    EXPECT_EQ(detail->B_Grava->text(), "&Grava");  // no English text
    EXPECT_EQ(browse->B_Localiza->text(), "&Find");
    // The IDS_1 lookup returns the English text of the unsaved question; kUnsaved is passed as the
    // default.
    EXPECT_EQ(detail->siLang_F_DetailGrid5->string("IDS_1", kUnsaved), "Do you save record?");
    dispatcher->setActiveLanguage(lang::LangDispatcher::kSpanish);
    EXPECT_EQ(detail->Adiciona1->text(), "&Añade");
    dispatcher->setActiveLanguage(lang::LangDispatcher::kPortuguese);
    EXPECT_EQ(detail->B_Novo->text(), "&Novo");
}

} // namespace
