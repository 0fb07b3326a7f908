/*
 * Tests DataGrid grouping over the fixture's three items. SetUp opens id, nome, peso and ativo
 * with a PESO write-back, shows a three-column grid and groups it by ATIVO. The grouped model
 * mixes group rows, and footer rows when asked, with dataset rows; datasetRow returns -1 for any
 * row that is not a dataset row. The helpers map view rows to dataset rows and send real mouse and
 * key events, so the grid's own cursor tracking runs.
 */
#include "platform/db/db_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_footer.h"
#include "platform/ui/grid_group_box.h"
#include "platform/ui/grouped_rows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <vector>

namespace {

// The fixture's three items grouped by "Ativo": group 0 holds Alcatra
// (dataset row 1), group 1 Picanha and Cupim (rows 0 and 2).
class GroupedGridTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        update.modifySql = "update item set peso = :PESO where id = :OLD_ID";
        items = std::make_unique<pcp::db::Query>(db.get(), "Q_Item", nullptr);
        items->setSql("select id, nome, peso, ativo from item order by id");
        items->setUpdateObject(&update);
        items->open();
        pcp::ui::GridColumn ativo("ATIVO");
        ativo.title = QStringLiteral("Ativo");
        pcp::ui::GridColumn peso("PESO");
        peso.displayFormat = QStringLiteral("0.00");
        grid = std::make_unique<pcp::ui::DataGrid>();
        grid->setDataset(items.get(), {ativo, pcp::ui::GridColumn("NOME"), peso});
        grid->resize(400, 300);
        grid->show();
        grid->groupBy("ATIVO");
    }

    void TearDown() override
    {
        // The grid holds a pointer to the query, so it goes first. Both go before DbFixture tears
        // down the database.
        grid.reset();
        items.reset();
        DbFixture::TearDown();
    }

    // One entry per view row, with -1 for group and footer rows.
    std::vector<int> shownRows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            rows.push_back(grid->datasetRow(row));
        return rows;
    }

    int currentDatasetRow() const { return grid->datasetRow(grid->currentIndex().row()); }

    void click(int viewRow)
    {
        // The press and release are sent to the viewport, where a view receives its mouse input,
        // at the centre of column 1 of the given row.
        const QPoint at = grid->visualRect(grid->model()->index(viewRow, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    void press(Qt::Key key)
    {
        // Key presses go to the grid itself, not to its viewport.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &event);
    }

    pcp::db::UpdateSql update;
    std::unique_ptr<pcp::db::Query> items;
    std::unique_ptr<pcp::ui::DataGrid> grid;
};

TEST_F(GroupedGridTest, AGroupRowPrecedesEachGroupOrderedByValue)
{
    // Group 0 comes first, with dataset row 1, then group 1 with rows 0 and 2. A group row reads
    // "title: value", spans all three columns and cannot be selected. A column without a title
    // shows its field name in the header.
    EXPECT_EQ(shownRows(), (std::vector<int>{-1, 1, -1, 0, 2}));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Ativo: 0");
    EXPECT_EQ(grid->model()->index(2, 0).data().toString(), "Ativo: 1");
    EXPECT_EQ(grid->columnSpan(2, 0), 3);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(2, 1)) & Qt::ItemIsSelectable);
    EXPECT_EQ(grid->groupField(), "ATIVO");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "NOME");
}

// The highlighted row and the dataset's cursor follow each other; a group
// row takes no cursor, by click or by key.
TEST_F(GroupedGridTest, TheCursorAndTheHighlightedRowAgreeBothWays)
{
    // The cursor starts on dataset row 0, shown at view row 3. Down from view row 1 skips group
    // row 2 and lands on view row 3. Making group row 2 current is refused, and the highlight
    // stays on view row 1.
    EXPECT_EQ(grid->currentIndex().row(), 3);
    items->moveTo(2);
    EXPECT_EQ(grid->currentIndex().row(), 4);

    click(1);
    EXPECT_EQ(items->recNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);

    press(Qt::Key_Down);
    EXPECT_EQ(items->recNo(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    press(Qt::Key_Up);
    EXPECT_EQ(items->recNo(), 1);

    grid->setCurrentIndex(grid->model()->index(2, 1));
    EXPECT_EQ(items->recNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

// Clicking a group row closes it, again opens it; a cursor inside a closed
// group is shown on the group's row.
TEST_F(GroupedGridTest, AClickOnAGroupRowClosesAndOpensIt)
{
    // Closing group 1 hides rows 0 and 2. The cursor stays on dataset row 0, now shown on the
    // group's row 2. Once groups reopen, it is back on view row 3.
    click(2);
    EXPECT_EQ(shownRows(), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(items->recNo(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 2);

    click(0);
    EXPECT_EQ(shownRows(), (std::vector<int>{-1, -1}));
    grid->expandAll();
    EXPECT_EQ(shownRows(), (std::vector<int>{-1, 1, -1, 0, 2}));
    EXPECT_EQ(grid->currentIndex().row(), 3);
}

TEST_F(GroupedGridTest, MultiSelectionReportsDatasetRows)
{
    // Group rows are never reported. Deselecting view row 4 drops dataset row 2, and the rest come
    // back in ascending order.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->selectAll();
    EXPECT_EQ(grid->selectedDatasetRows(), (std::vector<int>{0, 1, 2}));
    grid->selectionModel()->select(grid->model()->index(4, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->selectedDatasetRows(), (std::vector<int>{0, 1}));
}

// Footer rows sum each group, the total footer every row; both follow edits.
TEST_F(GroupedGridTest, FootersSumTheGroupsAndTheWholeDataset)
{
    // Each group gets a footer row after its rows. View row 2 sums group 0 (2.25), view row 6 sums
    // group 1 (1.5), and the total footer sums everything (3.75). NOME is not a sum field, so its
    // footer text is empty.
    grid->setGroupFooterFields({"PESO"});
    pcp::ui::GridFooter total("total", grid.get(), nullptr);
    total.setSumFields({"PESO"});
    EXPECT_EQ(shownRows(), (std::vector<int>{-1, 1, -1, -1, 0, 2, -1}));
    QAbstractItemModel* model = grid->model();
    EXPECT_TRUE(grid->grouping()->isFooterRow(6));
    EXPECT_DOUBLE_EQ(model->index(2, 2).data(Qt::EditRole).toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(model->index(6, 2).data(Qt::EditRole).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(total.total("PESO"), 3.75);
    EXPECT_TRUE(total.text("NOME").isEmpty());

    grid->setReadOnly(false);
    // View row 5 is dataset row 2 (id 3). Setting it to 2.0 and posting raises group 1's footer
    // from 1.5 to 3.5 and the total from 3.75 to 5.75, and writes the value to the table.
    ASSERT_TRUE(model->setData(model->index(5, 2), 2.0));
    items->post();
    EXPECT_DOUBLE_EQ(model->index(6, 2).data(Qt::EditRole).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(total.total("PESO"), 5.75);
    EXPECT_EQ(observe("select peso from item where id = 3"), "2");
}

// A reload regroups; the highlight stays on the cursor's row.
TEST_F(GroupedGridTest, AReloadRegroupsAndKeepsTheHighlightOnTheCursor)
{
    // The box shows the column title, not the field name.
    pcp::ui::GridGroupBox box("box", grid.get(), nullptr);
    EXPECT_EQ(box.text(), "Ativo");
    items->moveTo(2);
    // Another connection moves id 3 into group 0, so after reopening, dataset row 2 sits under
    // group 0 and the cursor on it is highlighted at view row 2.
    pcp::test::exec(observer, "update item set ativo = 0 where id = 3");
    items->reopen();
    items->moveTo(2);
    EXPECT_EQ(shownRows(), (std::vector<int>{-1, 1, 2, -1, 0}));
    EXPECT_EQ(currentDatasetRow(), items->recNo());
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

// Without grouping the grid shows the dataset model itself, row for row.
TEST_F(GroupedGridTest, UngroupedTheGridIsThePlainOne)
{
    // An empty field ungroups. The grid goes back to the dataset model with no grouping object and
    // no spans, the highlight sits on the cursor's own row, and the box text is cleared.
    pcp::ui::GridGroupBox box("box", grid.get(), nullptr);
    items->moveTo(1);
    grid->groupBy(QString());
    EXPECT_EQ(grid->model(), grid->datasetModel());
    EXPECT_EQ(grid->grouping(), nullptr);
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->columnSpan(0, 0), 1);
    EXPECT_TRUE(box.text().isEmpty());
}

} // namespace
