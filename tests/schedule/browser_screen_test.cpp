// The schedule browser on the demo plant, as a planner uses it.

#include "editor/programacao_ordem_producao_detalhe.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/planner/dataset_planner_source.h"
#include "platform/ui/planner/planner_calendar.h"
#include "schedule/header_messages.h"
#include "schedule/industrializados_grid.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/session.h"
#include "support/controls.h"
#include "support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace module = pcp::module;
namespace session = pcp::session;
namespace mensagens = pcp::schedule::mensagens;
using pcp::schedule::IndustrializadosGrid;
using pcp::schedule::TF_ProgramacaoOrdemProducao;
using pcp::test::control;
using pcp::test::exec;
using pcp::test::scalar;

namespace {

constexpr qint64 kDesossaBovina = 1;
constexpr qint64 kIndustrializados = 5;

// Sends a synthetic mouse event at a local position. Press and release carry the left button as
// the changed button, a move carries none, and buttons is the state held after the event.
void mouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The module synchronised with a host session; `observer` sees only what
// was committed. Lines and orders a test makes are its own.
class BrowserScreenTest : public ::testing::Test {
protected:
    // The module starts, both connections open, and the host picks company 1. The module then
    // syncs with that host session before its own connection gets the permissions call.
    void SetUp() override
    {
        module::startup();
        host = pcp::test::TestDatabase::shared().connect();
        observer = pcp::test::TestDatabase::shared().connect();
        exec(host, "CALL pkg_norta.set_empresa(1)");
        module::dbSync(host);
        session::Database1().exec("CALL pkg_norta.set_permissoes(0, 0, 0)");
    }
    // The browser is destroyed first, so no screen is left using the module's connection when it
    // closes; the raw connections close last.
    void TearDown() override
    {
        browser.reset();
        QApplication::closeAllWindows();
        session::Database1().close();
        PQfinish(observer);
        PQfinish(host);
    }

    // Both helpers use observer, where each statement commits on its own unless a test opens a
    // transaction with begin, as the lock test does.
    QString value(const QString& sql) { return scalar(observer, sql); }
    void run(const QString& sql) { exec(observer, sql); }

    // Each call builds a new screen, replacing and destroying any earlier one.
    void abre()
    {
        browser = std::make_unique<TF_ProgramacaoOrdemProducao>();
        browser->show();
    }

    // A new active line of company 1 that the test user may use.
    qint64 novaLinha(const QString& tipo)
    {
        // Takes max + 1 as the id and inserts the line, with a permission row for the current
        // user, in one batch; %1 fills both the id and the description.
        const qint64 id = value("select max(id_linha_producao) + 1 from norta_pcp.linha_producao").toLongLong();
        run(QStringLiteral("insert into norta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao,"
                           " tipo_processo) values (%1, 1, 'LINHA %1', '%2');"
                           "insert into norta_pcp.usuario_linha_producao (id_linha_producao, usuario)"
                           " values (%1, current_user)")
                .arg(id)
                .arg(tipo));
        return id;
    }

    // An order of the line planned at `quando` (SQL; NULL: generic) with status `situacao`.
    qint64 novaOrdem(qint64 linha, const QString& quando, const QString& situacao = "A")
    {
        const qint64 id = value("select nextval('norta_pcp.sq_tabela_pcp')").toLongLong();
        // quando is pasted in as SQL, so callers pass expressions such as current_date + time
        // '08:00' or NULL; only situacao is quoted. arg(quando, situacao) fills %3 and %4 after
        // the id and the line.
        run(QStringLiteral("insert into norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao,"
                           " prioridade, data_programacao, id_familia, id_linha_producao, situacao)"
                           " values (%1, 1, 'P', 'ORDEM %1', 1, %3, 1, %2, '%4')")
                .arg(id)
                .arg(linha)
                .arg(quando, situacao));
        return id;
    }

    void escolheLinha(qint64 linha)
    {
        // Line ids are stored in the combo as doubles. setCurrentIndex alone does not emit
        // activated, which Qt emits only for user choices, so the test emits it to run the
        // screen's reaction.
        QComboBox* combo = control<QComboBox>(browser.get(), "DBLookupComboBox1");
        const int index = combo->findData(double(linha));
        ASSERT_GE(index, 0) << "line " << linha << " not listed";
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    void mostra(QWidget* pagina) { control<QTabWidget>(browser.get(), "PageControl1")->setCurrentWidget(pagina); }
    bool abaVisivel(QWidget* pagina) const
    {
        const QTabWidget* tabs = control<QTabWidget>(browser.get(), "PageControl1");
        // A hidden tab counts as not visible even though its page still exists in the widget.
        return tabs->isTabVisible(tabs->indexOf(pagina));
    }

    QList<qint64> ordensListadas() const
    {
        QList<qint64> ids;
        // Reads each row of MainTable by position; ids are held as doubles and truncated to
        // qint64.
        const pcp::db::Query& q = *browser->MainTable;
        for (int row = 0; row < q.recordCount(); ++row)
            ids << qint64(q.valueAt(row, q.fieldIndex("ID_TABELA_PCP")).toDouble());
        return ids;
    }

    // Drags an order's calendar item one day to the right; the new start.
    QDateTime arrastaUmDia(qint64 ordem)
    {
        pcp::ui::PlannerCalendar* planner = control<pcp::ui::PlannerCalendar>(browser.get(), "DBPlanner2");
        // The item is keyed by the order id as a double; an invalid rectangle means the order is
        // not drawn.
        const QRect item = planner->itemRect(double(ordem));
        EXPECT_TRUE(item.isValid());
        const QPoint from = item.center();
        // The target is two lane widths right of the item's centre, and the cell start there is
        // read before the drag as the start the order should get.
        const QPoint to = from + QPoint(planner->laneWidth() * 2, 0);
        const QDateTime destino = planner->cellStartAt(to);
        // Press, a short move, a move to the target and a release, with the left button held until
        // the release.
        mouse(planner->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(planner->viewport(), QEvent::MouseMove, from + QPoint(20, 0), Qt::LeftButton);
        mouse(planner->viewport(), QEvent::MouseMove, to, Qt::LeftButton);
        mouse(planner->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
        return destino;
    }

    QString dataProgramada(qint64 ordem)
    {
        // Formats the stored date as DD/MM/YYYY HH24:MI so it compares directly with QDateTime's
        // "dd/MM/yyyy HH:mm".
        return value(QStringLiteral("select to_char(data_programacao, 'DD/MM/YYYY HH24:MI') from"
                                    " norta_pcp.tabela_pcp where id_tabela_pcp = %1")
                         .arg(ordem));
    }

    pg_conn* host = nullptr;
    pg_conn* observer = nullptr;
    pcp::ui::ScriptedDialogs dialogs;
    // Installs the scripted dialogs for the fixture's lifetime; declared after dialogs, it is
    // destroyed before them.
    pcp::ui::ScopedDialogs scoped{&dialogs};
    std::unique_ptr<TF_ProgramacaoOrdemProducao> browser;
};

TEST_F(BrowserScreenTest, ALineShowsTheCalendarOrTheIndustrialisedBoardWithItsButtons)
{
    const qint64 semTurno = novaLinha("I");
    abre();
    // Ends on kDesossaBovina again to check that switching back from industrialised lines restores
    // the calendar side.
    for (const qint64 linha : {kDesossaBovina, kIndustrializados, semTurno, kDesossaBovina}) {
        SCOPED_TRACE(linha);
        escolheLinha(linha);
        const bool industrial = linha != kDesossaBovina;
        EXPECT_EQ(abaVisivel(control<QWidget>(browser.get(), "TabProgramada")), !industrial);
        EXPECT_EQ(abaVisivel(control<QWidget>(browser.get(), "TabIndustrializados")), industrial);
        EXPECT_EQ(abaVisivel(control<QWidget>(browser.get(), "TabGenerica")), !industrial);  // company 1 uses generic orders
        EXPECT_EQ(control<QTabWidget>(browser.get(), "PageControl1")->currentWidget() == control<QWidget>(browser.get(), "TabIndustrializados"), industrial);
        for (QToolButton* b : {control<QToolButton>(browser.get(), "B_Encerrar"), control<QToolButton>(browser.get(), "B_Insumos"), control<QToolButton>(browser.get(), "b_fechar"), control<QToolButton>(browser.get(), "btnLiberarOP")})
            EXPECT_EQ(!b->isHidden(), industrial) << b->objectName().toStdString();
        // The calendar's week source is active only on calendar lines.
        EXPECT_EQ(control<pcp::ui::DatasetPlannerSource>(browser.get(), "DBWeekSource1")->isActive(), !industrial);
        if (industrial) {
            EXPECT_EQ(control<IndustrializadosGrid>(browser.get(), "cxGrid2")->isBandVisible(IndustrializadosGrid::Turno),
                      linha == kIndustrializados);
        }
    }
    // The tag of B_Pesquisa_Principal must come directly after the tag of B_Localiza.
    EXPECT_EQ(browser->B_Localiza->property("tag").toInt() + 1, browser->B_Pesquisa_Principal->property("tag"));
    EXPECT_EQ(control<QAction>(browser.get(), "Localiza1")->shortcut(), QKeySequence(Qt::Key_F9));
}

// The board groups rows only while an industrialised line shows it; other
// lines never pay for it.
TEST_F(BrowserScreenTest, TheIndustrialisedBoardHoldsRowsOnlyWhileItIsShown)
{
    const qint64 linha = novaLinha("I");
    const qint64 ordem = novaOrdem(linha, "current_date + time '08:00'");
    novaOrdem(kDesossaBovina, "current_date + time '08:00'");
    abre();
    // The board's model is kept across line changes so its row count can be watched.
    const QAbstractItemModel* board = control<IndustrializadosGrid>(browser.get(), "cxGrid2")->view()->model();
    escolheLinha(kDesossaBovina);
    ASSERT_GT(browser->MainTable->recordCount(), 0);
    // Choosing a calendar line leaves the board empty, even though the dataset has rows.
    EXPECT_EQ(board->rowCount(), 0);

    escolheLinha(linha);
    const QModelIndex op = control<IndustrializadosGrid>(browser.get(), "cxGrid2")->indexOfOrder(double(ordem));
    ASSERT_TRUE(op.isValid());
    EXPECT_EQ(op.data().toString(), QString::number(ordem));
    // An order without a mother is grouped, two levels up, under the group titled for mother 0.
    EXPECT_EQ(op.parent().parent().data().toString(), "OP Mãe : 0");
    // The board's current row is the new order, and the order number sits in column 1.
    EXPECT_EQ(control<IndustrializadosGrid>(browser.get(), "cxGrid2")->view()->currentIndex().siblingAtColumn(1), op);

    escolheLinha(kDesossaBovina);
    EXPECT_EQ(board->rowCount(), 0);
}

TEST_F(BrowserScreenTest, AMotherOrderDisablesTheButtonsOfOneOrder)
{
    const qint64 linha = novaLinha("D");
    const qint64 ordem = novaOrdem(linha, "current_date + time '08:00'");
    // A mother on the same line, two hours after the order, is listed as a row of its own, hence
    // two rows.
    const qint64 mae = value("select nextval('norta_pcp.sq_tabela_pcp_mae')").toLongLong();
    run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao,"
                       " data_programacao) values (%1, 1, %2, current_date + time '10:00')")
            .arg(mae)
            .arg(linha));
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));
    ASSERT_EQ(ordensListadas().size(), 2);

    // Each row is made current in turn: on the mother the single-order buttons are disabled, on
    // the order they are enabled.
    for (const auto& [id, eMae] : {std::pair{mae, true}, std::pair{ordem, false}}) {
        ASSERT_TRUE(browser->MainTable->locate({"ID_TABELA_PCP"}, {double(id)}));
        for (QToolButton* b : {control<QToolButton>(browser.get(), "b_copiar"), browser->B_Print, control<QToolButton>(browser.get(), "btnLiberarOP"), control<QToolButton>(browser.get(), "B_Encerrar")})
            EXPECT_EQ(b->isEnabled(), !eMae) << b->objectName().toStdString();
    }
    int desenhadas = 0;
    // Mother items are keyed M plus their number; exactly one must be drawn, in font colour (255,
    // 143, 32).
    for (const pcp::ui::PlannerItem& item : control<pcp::ui::PlannerCalendar>(browser.get(), "DBPlanner2")->items())
        if (item.key == QStringLiteral("M%1").arg(mae)) {
            EXPECT_EQ(item.fontColor, QColor(255, 143, 32));
            ++desenhadas;
        }
    EXPECT_EQ(desenhadas, 1);
}

// Mother orders are numbered apart from orders: a mother and an order of the
// same number are two calendar items, and each click acts on its own row.
TEST_F(BrowserScreenTest, AMotherOrderAndAnOrderOfTheSameNumberStayApart)
{
    const qint64 linha = novaLinha("D");
    const qint64 mae = value("select nextval('norta_pcp.sq_tabela_pcp_mae')").toLongLong();
    // The same id goes to the mother and to an order in one batch, so the two share a number.
    run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao,"
                       " data_programacao) values (%1, 1, %2, current_date + time '10:00');"
                       "insert into norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao, prioridade,"
                       " data_programacao, id_familia, id_linha_producao) values (%1, 1, 'P', 'ORDEM %1', 1,"
                       " current_date + time '08:00', 1, %2)")
            .arg(mae)
            .arg(linha));
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));
    pcp::ui::PlannerCalendar* planner = control<pcp::ui::PlannerCalendar>(browser.get(), "DBPlanner2");
    // Clicks the centre of the item with the given key: the string M<n> for the mother, or the
    // number as a double for the order.
    const auto clica = [&](const QVariant& chave) {
        const QPoint at = planner->itemRect(chave).center();
        mouse(planner->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(planner->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    };
    for (const auto& [chave, eMae] : {std::pair{QVariant(QStringLiteral("M%1").arg(mae)), true},
                                      std::pair{QVariant(double(mae)), false}}) {
        ASSERT_TRUE(planner->itemRect(chave).isValid()) << chave.toString().toStdString();
        clica(chave);
        // TABELA_MAE shows which row the click made current: 1 for the mother, 0 for the order.
        EXPECT_EQ(browser->MainTable->asInteger("TABELA_MAE"), eMae ? 1 : 0);
        EXPECT_EQ(control<QToolButton>(browser.get(), "b_copiar")->isEnabled(), !eMae);
    }
    // With the mother current, the delete asks about the mother and removes only its row; the
    // order with the same number stays.
    clica(QStringLiteral("M%1").arg(mae));
    dialogs.answer(pcp::ui::Button::Yes);
    browser->B_Exclui->click();
    EXPECT_EQ(dialogs.texts(), QStringList{mensagens::excluirOpMae(mae)});
    EXPECT_EQ(value(QStringLiteral("select count(*) from norta_pcp.tabela_pcp_mae where id_tabela_pcp_mae = %1").arg(mae)), "0");
    EXPECT_EQ(value(QStringLiteral("select count(*) from norta_pcp.tabela_pcp where id_tabela_pcp = %1").arg(mae)), "1");
}

TEST_F(BrowserScreenTest, DraggingAnItemMovesTheOrderUnlessTheHeaderRulesRefuse)
{
    const qint64 linha = novaLinha("D");
    const qint64 ordem = novaOrdem(linha, "current_date + time '08:00'");
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));

    // The first drag, on an active line, saves the new start without any message.
    const QDateTime destino = arrastaUmDia(ordem);
    ASSERT_TRUE(destino.isValid());
    EXPECT_EQ(dataProgramada(ordem), destino.toString("dd/MM/yyyy HH:mm"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The line is switched off only in the database, after the screen has loaded it, and the test
    // expects the next drag to see that.
    run(QStringLiteral("update norta_pcp.linha_producao set ativa = 0 where id_linha_producao = %1").arg(linha));
    arrastaUmDia(ordem);
    EXPECT_EQ(dialogs.texts(), QStringList{mensagens::kLinhaDesativada});
    // The refused drag leaves both the stored date and the dataset at the first drag's
    // destination, with the dataset back in Browse.
    EXPECT_EQ(dataProgramada(ordem), destino.toString("dd/MM/yyyy HH:mm"));
    EXPECT_EQ(browser->MainTable->state(), pcp::db::DatasetState::Browse);
    EXPECT_EQ(browser->MainTable->asDateTime("DATA_PROGRAMACAO"), destino);
}

// A move the database itself refuses: the error is shown and the order is
// drawn again where it is stored, with nothing left in the cache.
TEST_F(BrowserScreenTest, AMoveTheDatabaseRefusesLeavesTheOrderWhereItIsStored)
{
    const qint64 linha = novaLinha("D");
    const qint64 ordem = novaOrdem(linha, "current_date + time '08:00'");
    // The trigger raises on any update of this line's orders, so only this test's orders are
    // refused.
    run(QStringLiteral("create function public.recusa_movimento() returns trigger language plpgsql as"
                       " $$ begin raise exception 'data bloqueada'; end $$;"
                       "create trigger recusa_movimento before update on norta_pcp.tabela_pcp for each row"
                       " when (new.id_linha_producao = %1) execute function public.recusa_movimento()")
            .arg(linha));
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));
    const QString antes = dataProgramada(ordem);

    arrastaUmDia(ordem);
    // Dropped right after the drag, before any ASSERT can end the test early and leave the trigger
    // in place.
    run("drop trigger recusa_movimento on norta_pcp.tabela_pcp; drop function public.recusa_movimento()");
    // Exactly one dialog is shown, and it is of the error kind.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, pcp::ui::MessageKind::Error);
    EXPECT_EQ(dataProgramada(ordem), antes);
    // No cached update remains, and both the dataset and the calendar item hold the stored date
    // again.
    EXPECT_FALSE(browser->MainTable->updatesPending());
    EXPECT_EQ(browser->MainTable->asDateTime("DATA_PROGRAMACAO").toString("dd/MM/yyyy HH:mm"), antes);
    for (const pcp::ui::PlannerItem& item : control<pcp::ui::PlannerCalendar>(browser.get(), "DBPlanner2")->items())
        if (qint64(item.key.toDouble()) == ordem) {
            EXPECT_EQ(item.start.toString("dd/MM/yyyy HH:mm"), antes);
        }
}

// Another planner saved the order after this screen read it: the drag ends
// in the conflict message and writes nothing over their save; the list is
// read again, so the calendar shows their date, the dragged order stays the
// current, highlighted one, and the next drag starts from their date.
TEST_F(BrowserScreenTest, ADragOverAnotherPlannersNewerSaveIsAConflictThatOverwritesNothing)
{
    const qint64 linha = novaLinha("D");
    const qint64 ordem = novaOrdem(linha, "current_date + time '08:00'");
    const qint64 outra = novaOrdem(linha, "current_date + time '08:00'");
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));
    // A different order is made current first, so the test can check that the dragged order
    // becomes current after the conflict.
    ASSERT_TRUE(browser->MainTable->locate({"ID_TABELA_PCP"}, {double(outra)}));
    // Another planner's save through observer: a date two days ahead, plus a quantity that the
    // drag must not overwrite.
    run(QStringLiteral("update norta_pcp.tabela_pcp set data_programacao = current_date + 2 + time '05:00',"
                       " quantidade = 777 where id_tabela_pcp = %1")
            .arg(ordem));
    const QString deles = dataProgramada(ordem);

    arrastaUmDia(ordem);
    // kRecordChanged is the only message, and the stored date and quantity stay as the other
    // planner left them.
    EXPECT_EQ(dialogs.texts(), QStringList{pcp::db::messages::kRecordChanged});
    EXPECT_EQ(dataProgramada(ordem), deles);
    EXPECT_EQ(value(QStringLiteral("select quantidade::int from norta_pcp.tabela_pcp where id_tabela_pcp = %1").arg(ordem)),
              "777");
    pcp::db::Query& q = *browser->MainTable;
    EXPECT_EQ(q.state(), pcp::db::DatasetState::Browse);
    EXPECT_FALSE(q.updatesPending());
    // The list was read again, yet the dragged order is still current in the dataset and selected
    // in the calendar.
    EXPECT_EQ(qint64(q.asFloat("ID_TABELA_PCP")), ordem);
    EXPECT_EQ(qint64(control<pcp::ui::PlannerCalendar>(browser.get(), "DBPlanner2")->selectedKey().toDouble()), ordem);
    EXPECT_EQ(q.asDateTime("DATA_PROGRAMACAO").toString("dd/MM/yyyy HH:mm"), deles);

    // The next drag starts from the other planner's date and goes through without a new message.
    const QDateTime destino = arrastaUmDia(ordem);
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dataProgramada(ordem), destino.toString("dd/MM/yyyy HH:mm"));
}

// A row locked by another session: the drag waits no longer than the LOCK
// TIMEOUT, says so in Portuguese, and leaves the screen working on the same
// order; once the lock is gone the same drag goes through.
TEST_F(BrowserScreenTest, ADragOfAnOrderLockedByAnotherSessionEndsAfterTheLockTimeout)
{
    // The lock timeout is set in the host session's settings and synced into the module before the
    // screen opens.
    exec(host, "insert into norta.norta_session (name, c_value, n_value) values ('*BDE*LOCK TIMEOUT', '1', 1)");
    module::dbSync(host);
    const qint64 linha = novaLinha("D");
    const qint64 ordem = novaOrdem(linha, "current_date + time '08:00'");
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));
    const QString antes = dataProgramada(ordem);
    // Opens a transaction on observer that locks the order's row until the rollback.
    run("begin");
    run(QStringLiteral("select 1 from norta_pcp.tabela_pcp where id_tabela_pcp = %1 for update").arg(ordem));

    // Ten seconds of slack: the drag must give up on the lock well before that.
    QDeadlineTimer folga(10000);
    arrastaUmDia(ordem);
    EXPECT_FALSE(folga.hasExpired());
    // Releases the lock so the second drag below can go through.
    run("rollback");
    // Only the timeout message is shown, the stored date is unchanged, and the same order stays
    // current and selected.
    EXPECT_EQ(dialogs.texts(), QStringList{pcp::db::messages::kLockTimeout});
    EXPECT_EQ(dataProgramada(ordem), antes);
    EXPECT_EQ(browser->MainTable->state(), pcp::db::DatasetState::Browse);
    EXPECT_FALSE(browser->MainTable->updatesPending());
    EXPECT_EQ(qint64(browser->MainTable->asFloat("ID_TABELA_PCP")), ordem);
    EXPECT_EQ(qint64(control<pcp::ui::PlannerCalendar>(browser.get(), "DBPlanner2")->selectedKey().toDouble()), ordem);

    const QDateTime destino = arrastaUmDia(ordem);
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dataProgramada(ordem), destino.toString("dd/MM/yyyy HH:mm"));
}

// An existing order keeps its line: while MainTable is being changed the
// editor's line field and search are locked, in every other state free.
TEST_F(BrowserScreenTest, TheEditorsLineFieldIsLockedOnlyWhileAnOrderIsChanged)
{
    const qint64 linha = novaLinha("D");
    novaOrdem(linha, "current_date + time '08:00'");
    abre();
    escolheLinha(linha);
    mostra(control<QWidget>(browser.get(), "TabProgramada"));
    auto* editor = browser->findChild<pcp::editor::TF_ProgramacaoOrdemProducaoDetalhe*>();
    auto* DBEdit6 = editor->findChild<QLineEdit*>("DBEdit6");
    auto* b_linha = editor->findChild<QWidget*>("b_linha");
    ASSERT_TRUE(DBEdit6 && b_linha);
    pcp::db::Query& q = *browser->MainTable;
    // Each step is paired with whether the line must be locked afterwards. It is locked only in
    // edit state; after insert, a new order may still choose its line.
    const std::vector<std::pair<std::function<void()>, bool>> passos{
        {[&] { q.edit(); }, true}, {[&] { q.cancel(); }, false}, {[&] { q.insert(); }, false},
        {[&] { q.cancel(); }, false}};
    for (const auto& [passo, travado] : passos) {
        passo();
        // The dataset state is printed on failure to show which step failed.
        EXPECT_EQ(DBEdit6->isReadOnly(), travado) << int(q.state());
        EXPECT_EQ(b_linha->isEnabled(), !travado) << int(q.state());
    }
}

TEST_F(BrowserScreenTest, TheGenericTabListsTheUndatedOrdersOfTheChosenStatus)
{
    const qint64 linha = novaLinha("D");
    // Two undated orders, with status A and P, and one dated order that the generic tab must not
    // list.
    const qint64 ativa = novaOrdem(linha, "NULL", "A");
    const qint64 pausa = novaOrdem(linha, "NULL", "P");
    novaOrdem(linha, "current_date", "A");
    abre();
    // Before any line is chosen, the scheduled tab is the current one.
    ASSERT_EQ(control<QTabWidget>(browser.get(), "PageControl1")->currentWidget(), control<QWidget>(browser.get(), "TabProgramada"));
    escolheLinha(linha);
    control<QTabWidget>(browser.get(), "PageControl1")->setCurrentWidget(control<QWidget>(browser.get(), "TabGenerica"));
    EXPECT_EQ(ordensListadas(), QList<qint64>{ativa});
    // RadioButton3 switches the list to status P, and the tab stays on the generic page.
    control<QRadioButton>(browser.get(), "RadioButton3")->setChecked(true);
    EXPECT_EQ(ordensListadas(), QList<qint64>{pausa});
    EXPECT_EQ(control<QTabWidget>(browser.get(), "PageControl1")->currentWidget(), control<QWidget>(browser.get(), "TabGenerica"));
    // The generic grid shows the same single row.
    EXPECT_EQ(control<pcp::ui::DataGrid>(browser.get(), "cxGrid1DBTableView1")->model()->rowCount(), 1);
}

TEST_F(BrowserScreenTest, GerarConsumoShowsOnlyWhenConfiguredToOneAndAsksFirst)
{
    // Runs with the setting off and then on. abre builds a fresh screen each time, so each screen
    // reads the setting as it opens.
    for (const QString& valor : {QString("0"), QString("1")}) {
        SCOPED_TRACE(valor.toStdString());
        run("update norta.config_norta set gerar_consumo_teorico = " + valor);
        abre();
        const bool configurado = valor == "1";
        // The button is both shown and enabled only when the setting is 1.
        EXPECT_EQ(!control<QToolButton>(browser.get(), "SpeedButton1")->isHidden(), configurado);
        EXPECT_EQ(control<QToolButton>(browser.get(), "SpeedButton1")->isEnabled(), configurado);
        if (configurado) {
            // Answering No: only the question appears, with no completion message.
            dialogs.answer(pcp::ui::Button::No);
            control<QToolButton>(browser.get(), "SpeedButton1")->click();
            EXPECT_EQ(dialogs.texts(), QStringList{mensagens::kGerarConsumoTeorico});
        }
    }
}

} // namespace
