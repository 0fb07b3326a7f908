/*
 * Tests DataGrid's editing delegate against the fixture's item table. abreItens opens a query of
 * id and weight whose UpdateSql writes PESO back by OLD_ID. Each test puts that query behind an
 * editable grid. It then drives the delegate either directly (createEditor, setEditorData,
 * setModelData) or through the view's own edit, and reads the result from the dataset. Expected
 * texts are built by workstationText, so the checks follow the system locale's decimal separator.
 */
#include "platform/db/db_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QStyleOptionViewItem>
#include <memory>
#include <vector>

namespace {

// The fixture's items, open and writing their weight back.
class DataGridTest : public DbFixture {
protected:
    // Each call opens a fresh query, so one case's edit never carries into the next. The query
    // points at the `update` member, which therefore has to outlive it.
    std::unique_ptr<pcp::db::Query> abreItens()
    {
        update.modifySql = "update item set peso = :PESO where id = :OLD_ID";
        auto items = std::make_unique<pcp::db::Query>(db.get(), "Q_Item", nullptr);
        items->setSql("select id, peso from item order by id");
        items->setUpdateObject(&update);
        items->open();
        return items;
    }

    pcp::db::UpdateSql update;
};

// Formats with the default locale, up to 15 significant digits and no group separator. For
// example, 12.345 becomes "12,345" under a comma-decimal locale and "12.345" otherwise.
QString workstationText(double value)
{
    QLocale workstation;
    workstation.setNumberOptions(QLocale::OmitGroupSeparator);
    return workstation.toString(value, 'g', 15);
}

// A number cell is typed as text, the workstation's way: every decimal
// typed stays, an empty text clears the value and what is not a number
// leaves the value as it was.
TEST_F(DataGridTest, ANumberCellTakesWhatIsTyped)
{
    const struct {
        QString typed;
        QVariant expected;
    } cases[] = {{workstationText(12.345), 12.345}, {QString(), QVariant()}, {QStringLiteral("doze"), 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto itens = abreItens();
        pcp::db::Query& items = *itens;
        pcp::ui::DataGrid grid;
        grid.setDataset(&items, {pcp::ui::GridColumn("PESO")});
        grid.setReadOnly(false);
        const QModelIndex cell = grid.model()->index(0, 0);
        QAbstractItemDelegate* delegate = grid.itemDelegate();
        // No view owns an editor made this way, so the unique_ptr deletes it at the end of each
        // case.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.viewport(), QStyleOptionViewItem(), cell));
        auto* edit = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(edit, nullptr);
        delegate->setEditorData(edit, cell);
        // The first row's stored weight, 1.5, shows in the editor as locale text.
        EXPECT_EQ(edit->text(), workstationText(1.5));

        edit->setText(c.typed);
        delegate->setModelData(edit, grid.model(), cell);

        EXPECT_EQ(items.value("PESO").isNull(), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_DOUBLE_EQ(items.value("PESO").toDouble(), c.expected.toDouble());
        }
    }
}

// The "…" button of a cell writes what was typed, then reports the row and
// field, so a search it opens starts from the cell's new value.
TEST_F(DataGridTest, TheEllipsisButtonOfACellWritesTheTextAndReportsTheCell)
{
    const auto itens = abreItens();
    pcp::db::Query& items = *itens;
    pcp::ui::DataGrid grid;
    pcp::ui::GridColumn id("ID");
    pcp::ui::GridColumn peso("PESO");
    peso.ellipsisButton = true;
    grid.setDataset(&items, {id, peso});
    grid.setReadOnly(false);
    struct Clique {
        int row;
        QString field;
        QVariant peso;
    };
    std::vector<Clique> cliques;
    QObject::connect(&grid, &pcp::ui::DataGrid::cellButtonClicked, [&](int row, const QString& field) {
        // The weight is read inside the slot, so the record proves the typed text was already in
        // the dataset when the signal fired.
        cliques.push_back({row, field, items.value("PESO")});
    });

    QAbstractItemDelegate* delegate = grid.itemDelegate();
    // Column 0 (ID) has no ellipsisButton, so its editor must not carry the action named
    // "ellipsis".
    std::unique_ptr<QWidget> plain(delegate->createEditor(grid.viewport(), QStyleOptionViewItem(), grid.model()->index(0, 0)));
    EXPECT_EQ(plain->findChild<QAction*>("ellipsis"), nullptr);
    plain.reset();

    const QModelIndex cell = grid.model()->index(0, 1);
    // The cell is made current and edited through the view, so the editor becomes a child of the
    // viewport, where findChild finds it.
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* edit = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(workstationText(7.25));
    QAction* button = edit->findChild<QAction*>("ellipsis");
    ASSERT_NE(button, nullptr);
    button->trigger();

    ASSERT_EQ(cliques.size(), 1u);
    EXPECT_EQ(cliques[0].row, 0);
    EXPECT_EQ(cliques[0].field, "PESO");
    // 7.25 was only typed, never committed, so seeing it here means the button wrote it before
    // reporting.
    EXPECT_DOUBLE_EQ(cliques[0].peso.toDouble(), 7.25);
}

} // namespace
