#include "platform/db/db_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// An entry still being typed (the edit never lost the focus) must reach the
// row when the dataset posts, whatever made it post.
class DataControlsTest : public DbFixture {};

TEST_F(DataControlsTest, APostByRowMovementTakesTheTextStillBeingTyped)
{
    pcp::db::Query items(db.get(), "Q_Item", nullptr);
    items.setSql("select * from item order by id");
    pcp::db::UpdateSql update;
    update.modifySql = "update item set nome = :NOME where id = :OLD_ID";
    items.setUpdateObject(&update);
    items.open();
    QWidget window;
    auto* nome = new pcp::ui::DBEdit("Edit_Nome", &window);
    nome->bind(&items, "NOME");
    nome->selectAll();
    QKeyEvent typing(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Maminha"));
    QCoreApplication::sendEvent(nome, &typing);
    EXPECT_EQ(items.state(), pcp::db::DatasetState::Edit);

    items.next();  // posts the first row

    EXPECT_EQ(observe("select nome from item where id = 1"), "Maminha");
    EXPECT_EQ(nome->text(), "Alcatra");
}

} // namespace
