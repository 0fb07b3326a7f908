// The industrialised board over the browser's main query: the row a user
// double-clicks is exactly the order made current, whatever grouping,
// folding, re-reading or change came before, and every row of the dataset
// is shown once.

#include "schedule_fixture.h"

#include "schedule/industrializados_grid.h"
#include "schedule/industrializados_model.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>

namespace {

using pcp::schedule::IndustrializadosGrid;
using pcp::schedule::IndustrializadosModel;

void mouse(QWidget* target, QEvent::Type type, const QPoint& pos)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class IndustrializadosGridTest : public pcp::test::ScheduleTest {
protected:
    // Orders of two mother orders interleaved in the query's order (planned
    // time), and one of none, so the rows shown are not in dataset order.
    void SetUp() override
    {
        ScheduleTest::SetUp();
        const qint64 linha = novaLinha("I");
        for (int m = 0; m < 2; ++m) {
            maes << value("select nextval('norta_pcp.sq_tabela_pcp_mae')").toLongLong();
            run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa,"
                               " id_linha_producao, data_programacao) values (%1, 1, %2, current_date)")
                    .arg(maes.last())
                    .arg(linha));
        }
        for (int i = 0; i < 4; ++i)
            ordens << novaOrdem(linha, QStringLiteral("current_date + time '0%1:00'").arg(6 + i),
                                "id_tabela_pcp_mae", i < 3 ? QString::number(maes[i % 2]) : "NULL");
        q = mainTable(linha);
        board = std::make_unique<IndustrializadosGrid>(q.get(), nullptr);
        board->resize(1000, 600);
        board->show();
        QObject::connect(board.get(), &IndustrializadosGrid::rowDoubleClicked, [this] {
            opened << QString::number(qint64(q->asFloat("ID_TABELA_PCP")));
        });
    }
    void TearDown() override
    {
        board.reset();
        q.reset();
        ScheduleTest::TearDown();
    }

    QTreeView* view() const { return board->view(); }

    // Press, release and double-click on the row's number, as a user does.
    void doubleClick(const QModelIndex& row)
    {
        const QModelIndex cell = row.siblingAtColumn(1);
        view()->scrollTo(cell);
        const QPoint at = view()->visualRect(cell).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            mouse(view()->viewport(), type, at);
    }

    // Each order row shown, from the top, double-clicked: the order that
    // became current is the one the row shows. Returns how many there were.
    int expectEachRowOpensItsOwnOrder()
    {
        int rows = 0;
        for (QModelIndex row = view()->model()->index(0, 0); row.isValid(); row = view()->indexBelow(row)) {
            if (!row.data(IndustrializadosModel::RowRole).isValid())
                continue;
            const QString shown = row.siblingAtColumn(1).data().toString();
            opened.clear();
            doubleClick(row);
            EXPECT_EQ(opened, QStringList{shown}) << "row " << rows + 1;
            ++rows;
        }
        return rows;
    }

    // The grid's current row shows the dataset's current order.
    void expectCurrentRowFollowsTheDataset()
    {
        EXPECT_EQ(view()->currentIndex().siblingAtColumn(1).data().toString(),
                  QString::number(qint64(q->asFloat("ID_TABELA_PCP"))));
    }

    QList<qint64> maes, ordens;
    std::unique_ptr<pcp::db::Query> q;
    std::unique_ptr<IndustrializadosGrid> board;
    QStringList opened;
};

TEST_F(IndustrializadosGridTest, EachRowDoubleClickedOpensItsOwnOrder)
{
    EXPECT_EQ(expectEachRowOpensItsOwnOrder(), q->recordCount());
}

TEST_F(IndustrializadosGridTest, AFoldedGroupLeavesTheOtherRowsOpeningTheirOwnOrders)
{
    const int all = expectEachRowOpensItsOwnOrder();
    view()->collapse(view()->model()->index(0, 0));
    const int shown = expectEachRowOpensItsOwnOrder();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, all);
}

TEST_F(IndustrializadosGridTest, AfterARereadTheRowsStillOpenTheirOwnOrders)
{
    q->reopen();
    ASSERT_TRUE(moveTo(*q, ordens[2]));
    expectCurrentRowFollowsTheDataset();
    EXPECT_EQ(expectEachRowOpensItsOwnOrder(), q->recordCount());
}

// An order moved to another mother order is grouped again with the groups
// open and itself current.
TEST_F(IndustrializadosGridTest, AnOrderThatChangesGroupIsRegroupedOpenAndCurrent)
{
    ASSERT_TRUE(moveTo(*q, ordens[0]));
    q->edit();
    q->setValue("ID_TABELA_PCP_MAE", double(maes[1]));
    q->post();
    expectCurrentRowFollowsTheDataset();
    EXPECT_EQ(expectEachRowOpensItsOwnOrder(), q->recordCount());
}

// A row added to the dataset shifts the rows after it: the board groups
// them again, so no order is shown twice or lost and each opens itself.
TEST_F(IndustrializadosGridTest, ARowAddedToTheDatasetIsShownAndShiftsNothing)
{
    ASSERT_TRUE(moveTo(*q, ordens[1]));
    q->insert();
    q->setValue("ID_TABELA_PCP", 999999.0);
    q->post();
    EXPECT_EQ(expectEachRowOpensItsOwnOrder(), q->recordCount());
    QStringList shown;
    for (QModelIndex row = view()->model()->index(0, 0); row.isValid(); row = view()->indexBelow(row))
        if (row.data(IndustrializadosModel::RowRole).isValid())
            shown << row.siblingAtColumn(1).data().toString();
    shown.sort();
    EXPECT_EQ(shown.removeDuplicates(), 0);
    EXPECT_TRUE(shown.contains("999999"));
}

} // namespace
