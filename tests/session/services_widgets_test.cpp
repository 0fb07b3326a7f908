// Services over widgets and datasets, and the grid export.
#include "services_fixture.h"

#include "platform/db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTreeView>

using namespace pcp::session;
using pcp::ui::Button;

namespace {

TEST(WidgetServices, PanelLockingMakesEditsReadOnlyAndDisablesTheRestDepthFirst)
{
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    auto* button = new QPushButton(&panel);
    auto* inner = new QGroupBox(&panel);
    auto* innerEdit = new QLineEdit(inner);
    auto* check = new QCheckBox(inner);
    auto* date = new QDateEdit(inner);
    auto* combo = new QComboBox(inner);
    for (const bool enabled : {false, true}) {
        // Disabling runs first and enabling second, so the second pass shows each lock undone.
        // Line edits, nested ones included, toggle read-only and stay enabled. Buttons, checks,
        // dates and combos toggle enabled, and the group box is left untouched.
        HabilitaControles(&panel, enabled);
        EXPECT_EQ(edit->isReadOnly(), !enabled);
        EXPECT_EQ(innerEdit->isReadOnly(), !enabled);
        EXPECT_TRUE(edit->isEnabled()) << "a locked edit stays readable and focusable";
        for (QWidget* w : std::initializer_list<QWidget*>{button, check, date, combo})
            EXPECT_EQ(w->isEnabled(), enabled) << w->metaObject()->className();
        EXPECT_TRUE(inner->isEnabled()) << "panels are left as they are";
    }
}

TEST(WidgetServices, TerminalNameTakesAUsableClientNameOrTheComputerName)
{
    // The fallback expected when the client name is not usable: the host name cut to 15 characters
    // and upper-cased.
    const QString computer = QSysInfo::machineHostName().left(15).toUpper();
    const struct {
        const char* client;
        QString expected;
    } cases[] = {
        {"estacao7", "ESTACAO7"},
        {"  pc12  ", "PC12"},
        {"abc", computer},
        {"", computer},
        {"Console", computer},
        {"MS Sans Serif", computer},
        {"pc?12", computer},
        {"pc\xc3\xbf" "12", computer},
    };
    // A usable client name is trimmed and upper-cased. The rejected ones are three letters, an
    // empty name, 'Console', 'MS Sans Serif', one holding '?', and one with a non-ASCII character.
    for (const auto& c : cases) {
        qputenv("ClientName", c.client);
        EXPECT_EQ(NomeTerminal(), c.expected) << c.client;
    }
    // Unset so later tests do not inherit it; with no variable at all, the computer name is used.
    qunsetenv("ClientName");
    EXPECT_EQ(NomeTerminal(), computer);
}

TEST(WidgetServices, ToolbarPlacesVisibleButtonsByTagWithoutGaps)
{
    QWidget toolbar;
    auto* layout = new QHBoxLayout(&toolbar);
    // No margins or spacing, so each x is the plain sum of the visible widths before it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        const char* name;
        int tag;  // -1: none
        int width;
        bool hidden;
    } controls[] = {{"tag2", 2, 30, false}, {"divider", -1, 4, false}, {"tag0", 0, 50, false},
                    {"hidden1", 1, 40, true}, {"tag3", 3, 20, false}, {"second0", 0, 10, false}};
    for (const auto& c : controls) {
        auto* w = new QPushButton(&toolbar);
        w->setObjectName(c.name);
        if (c.tag >= 0)
            w->setProperty("tag", c.tag);
        w->setFixedWidth(c.width);
        w->setHidden(c.hidden);
        layout->addWidget(w);
    }
    layout->addStretch();
    toolbar.resize(400, 30);
    // Shown so that isVisible tells the hidden button apart; before show, every child of an
    // unshown window reports invisible.
    toolbar.show();
    OrdenaBotoesToolbar(toolbar);
    // Activated so the new order is laid out before x() is read.
    layout->activate();
    const auto left = [&](const char* name) { return toolbar.findChild<QWidget*>(name)->x(); };
    // Trace: tag0 (50 wide) at 0, then the untagged divider at 50, then tag2 at 54 (50+4), tag3 at
    // 84 (54+30), and second0 at 104 (84+20). The hidden tag-1 button takes no width.
    EXPECT_EQ(left("tag0"), 0);
    EXPECT_EQ(left("divider"), 50) << "untagged items keep their place";
    EXPECT_EQ(left("tag2"), 54) << "the hidden tag 1 leaves no gap";
    EXPECT_EQ(left("tag3"), 84);
    EXPECT_EQ(left("second0"), 104) << "a second control with a used tag is not moved";
}

// ---- row-changed test --------------------------------------------------------------

class RowChangedTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        run("DROP TABLE IF EXISTS public.alterado;"
            " CREATE TABLE public.alterado (id integer, nome text, peso numeric, foto bytea);"
            " INSERT INTO public.alterado VALUES (1, 'Picanha', 1.5, NULL)");
        query = std::make_unique<pcp::db::Query>(db.get());
        query->setSql("SELECT id, nome, peso, foto FROM public.alterado");
        query->setCachedUpdates(true);
    }
    void TearDown() override
    {
        // The query is dropped before the base TearDown resets the Database it was built on.
        query.reset();
        ServicesTest::TearDown();
    }
    std::unique_ptr<pcp::db::Query> query;
};

TEST_F(RowChangedTest, NoQueryClosedOrEmptyIsUnchanged)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(query.get()));
    // Deleted through the observer before open, so the query opens with no row.
    run("DELETE FROM public.alterado");
    query->open();
    EXPECT_FALSE(RegistroAlterado(query.get()));
}

TEST_F(RowChangedTest, EditingComparesTextsAndBrowsingOnlyBlobs)
{
    query->open();
    EXPECT_FALSE(RegistroAlterado(query.get()));
    query->edit();
    EXPECT_FALSE(RegistroAlterado(query.get()));
    query->setValue("nome", "Alcatra");
    EXPECT_TRUE(RegistroAlterado(query.get()));
    query->setValue("nome", "Picanha");
    EXPECT_FALSE(RegistroAlterado(query.get())) << "changed and changed back";
    // 1.50 and the stored 1.5 give the same text, so the row still counts as unchanged.
    query->setValue("peso", 1.50);
    EXPECT_FALSE(RegistroAlterado(query.get())) << "same number, same text";
    // A new blob value counts as a change.
    query->setValue("foto", QByteArray("\x89PNG"));
    EXPECT_TRUE(RegistroAlterado(query.get()));
    query->cancel();
    EXPECT_FALSE(RegistroAlterado(query.get()));
}

TEST_F(RowChangedTest, InsertingCountsAnyFieldThatIsSet)
{
    query->open();
    query->insert();
    EXPECT_FALSE(RegistroAlterado(query.get()));
    // On a new row any field that is set counts, even one set to 0.0.
    query->setValue("peso", 0.0);
    EXPECT_TRUE(RegistroAlterado(query.get()));
}

// ---- grid export ---------------------------------------------------------------------

class GridExportTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        model.setHorizontalHeaderLabels({"OP", "Peso"});
        // One group row with a child row, so the export works on a tree rather than a flat list.
        auto* group = new QStandardItem("Linha 1");
        group->appendRow({new QStandardItem("OP 7"), new QStandardItem("12,5")});
        model.appendRow(group);
        grid.setModel(&model);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QStandardItemModel model;
    QTreeView grid;
};

TEST_F(GridExportTest, AsksForTheFileAndWritesTheChosenFormat)
{
    // Both extensions are accepted, in either letter case. Each run answers the file prompt and
    // expects one prompt titled as below, one completion message and a non-empty file.
    for (const QString name : {"grade.xlsx", "GRADE2.XLS"}) {
        dialogs.clear();
        dialogs.answerFile(path(name));
        ExportaGridExcel(grid);
        ASSERT_EQ(dialogs.prompts().size(), 1u);
        EXPECT_EQ(dialogs.prompts()[0].title, "Exportar dados do grid");
        EXPECT_EQ(dialogs.texts(), QStringList({"Exportação do grid concluída."}));
        EXPECT_GT(QFileInfo(path(name)).size(), 0) << name.toStdString();
    }
}

TEST_F(GridExportTest, CancelAndNoToReplaceLeaveEverythingAsItWas)
{
    // An empty file answer stands for cancel: no message is shown.
    dialogs.answerFile({});
    ExportaGridExcel(grid);
    EXPECT_TRUE(dialogs.shown().empty());

    QFile existing(path("velho.xlsx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("antigo");
    existing.close();
    dialogs.answerFile(path("velho.xlsx"));
    // Answering No to the replace question keeps the 6-byte "antigo" file as it was.
    dialogs.answer(Button::No);
    ExportaGridExcel(grid);
    EXPECT_EQ(dialogs.texts(), QStringList({"Arquivo já existe. Deseja substituí-lo?"}));
    EXPECT_EQ(dialogs.shown()[0].buttons, Button::Yes | Button::No);
    EXPECT_EQ(QFileInfo(existing).size(), 6);

    dialogs.answerFile(path("velho.xlsx"));
    dialogs.answer(Button::Yes);
    ExportaGridExcel(grid);
    // Answering Yes overwrites it with the export, which is larger.
    EXPECT_GT(QFileInfo(existing).size(), 6);
}

TEST_F(GridExportTest, ANameWithoutExtensionIsRefused)
{
    dialogs.answerFile(path("sem_extensao"));
    try {
        ExportaGridExcel(grid);
        ADD_FAILURE() << "a name without extension must be refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    // The refusal writes no file, not even under the name with ".Null" appended.
    EXPECT_FALSE(QFile::exists(path("sem_extensao.Null")));
}

} // namespace
