// The order editor's items tab on the demo plant: the grid's shift boxes
// and the item editor opened from it.

#include "editor_fixture.h"

#include "editor/tabs/aba_itens_produzir.h"
#include "lines/programacao_ordem_producao_detalhe_item.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

using namespace pcp;
using pcp::test::EditorTest;

namespace {

constexpr qint64 kEmbutidos = 4;

class ItemsScreenTest : public EditorTest {
protected:
    // Looked up by object name on every call, so it finds the tab of whichever editor is currently
    // open.
    editor::AbaItensProduzir* aba() const { return test::control<pcp::editor::AbaItensProduzir>(editor(), "TabItensProduzir"); }

    // Ticks or clears a shift box of the first item as a click does (the
    // grid is grouped by process: its first row is the group's).
    void marcaTurno(int turno, bool marcado)
    {
        ui::DataGrid* grade = aba()->cxGrid1DBBandedTableView1;
        // columnOfField gives a negative value when the field has no column; the ASSERT below then
        // ends the helper.
        const int coluna = grade->datasetModel()->columnOfField(QStringLiteral("TURNO%1").arg(turno));
        ASSERT_GE(coluna, 0);
        // View row 1 is the first item under the process group row. This guards the grouping the
        // helper relies on.
        ASSERT_EQ(grade->viewRow(0), 1);
        // Setting the check state through the model takes the same route as a click, so the grid's
        // own handling runs.
        grade->model()->setData(grade->model()->index(grade->viewRow(0), coluna),
                                marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

TEST_F(ItemsScreenTest, ShiftBoxesFollowTheOrderAndArePostedAtOnce)
{
    // Order 1014 is marked not released before the editor opens it.
    run("update norta_pcp.tabela_pcp set liberado = 0 where id_tabela_pcp = 1014");
    abre(kEmbutidos);
    QString turno3, turno2;
    altera(1014, [&] {
        test::control<QTabWidget>(editor(), "PageControl1")->setCurrentWidget(aba());
        marcaTurno(3, true);
        // Read from the database straight after the click, with the editor still open, so the
        // value shows what was already posted.
        turno3 = value("select turno3 from norta_pcp.item_tabela_pcp where id_item_tabela_pcp = 17");
        marcaTurno(2, false);
        turno2 = value("select turno2 from norta_pcp.item_tabela_pcp where id_item_tabela_pcp = 17");
        editor()->B_Sair->click();
    });
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().text,
              "Atenção! Somente é possivel alterar os Turnos informados na Ordem Produção.");
    EXPECT_EQ(dialogs.shown().front().kind, ui::MessageKind::Error);
    // The refusal must be the only dialog. On failure, every text shown is printed.
    EXPECT_EQ(dialogs.shown().size(), 1u) << textos().join(" | ").toStdString();
    // turno3 still at 0 means the tick was refused and never posted. turno2 at 0 means the clear
    // was posted without leaving the editor.
    EXPECT_EQ(turno3, "0");
    EXPECT_EQ(turno2, "0");
}

TEST_F(ItemsScreenTest, ItemEditorOpensLockedOnAProducedItem)
{
    // The lote_entrada row on item 17 makes it a produced item.
    run("update norta_pcp.tabela_pcp set liberado = 0 where id_tabela_pcp = 1014;"
        "insert into norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,"
        " id_parametro_lote, producao, peso) values (9301, 1014, 17, 19, 6, 1, 5.1)");
    abre(kEmbutidos);
    // Each flag starts at the opposite of its expected value, so the test fails if the timer
    // callback never runs.
    bool produto = true, quantidade = true, sair = false;
    altera(1014, [&] {
        test::control<QTabWidget>(editor(), "PageControl1")->setCurrentWidget(aba());
        // Queued before the click that opens the item editor. It runs once that editor is up,
        // reads its controls and closes it through the editor's own exit button.
        QTimer::singleShot(0, [&] {
            auto* d = editor()->findChild<pcp::lines::TF_ProgramacaoOrdemProducaoDetalheItem*>();
            produto = d->DBEdit4->isEnabled() && !d->DBEdit4->isReadOnly();
            quantidade = !d->DBEdit12->isReadOnly();
            sair = d->B_Sair->isEnabled();
            d->B_Sair->click();
        });
        aba()->b_modificaItem->click();
        editor()->B_Sair->click();
    });
    EXPECT_FALSE(produto);
    EXPECT_FALSE(quantidade);
    EXPECT_TRUE(sair);
}

} // namespace
