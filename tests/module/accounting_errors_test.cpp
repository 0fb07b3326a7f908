/*
 * Drives the accounting-inconsistency screen through the module's error presenter against the
 * shared test database. Before each test, dbSync adopts a host session, so Database1 and host
 * share one connection on company 1, and the inconsistency table is emptied. onScreen arms a timer
 * before the blocking call, finds the visible screen, runs the test's steps and closes the screen
 * so the call returns. Every test ends by checking that the table was emptied.
 */
#include "module/error_presenter.h"
#include "module/module.h"
#include "module/processar_contabilizacao_inconsistencia.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "session/session.h"
#include "support/test_database.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace module = pcp::module;
namespace session = pcp::session;
using module::TF_ProcessarContabilizacaoInconsistencia;

namespace {

class AccountingErrorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module::startup();
        host = pcp::test::TestDatabase::shared().connect();
        pcp::test::exec(host, "CALL pkg_norta.set_empresa(1)");
        module::dbSync(host);
        // This runs on the adopted host connection, so rows() on host sees the same state with no
        // commit needed.
        session::Database1().exec("DELETE FROM norta_fis.inconsistencia_contabilizacao");
    }
    void TearDown() override
    {
        session::Database1().close();
        PQfinish(host);
    }

    QString rows() { return pcp::test::scalar(host, "select count(*) from norta_fis.inconsistencia_contabilizacao"); }

    // Runs `steps` on the inconsistency screen once it is up, then closes it.
    // Polls, since work before the screen shows may spin the event loop.
    void onScreen(std::function<void(TF_ProcessarContabilizacaoInconsistencia*)> steps, int triesLeft = 100)
    {
        // Armed before Translate, which blocks while the screen is modal. It retries every 10 ms,
        // up to 100 times, until a visible screen exists.
        QTimer::singleShot(10, [this, steps, triesLeft] {
            TF_ProcessarContabilizacaoInconsistencia* screen = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w); s && s->isVisible())
                    screen = s;
            if (!screen && triesLeft > 0) {
                onScreen(steps, triesLeft - 1);
                return;
            }
            // Counted on the final attempt whether or not a screen was found, so a timeout that
            // records a failure still adds to screensShown.
            ++screensShown;
            if (screen) {
                steps(screen);
                screen->B_Sair->click();
            } else {
                ADD_FAILURE() << "the inconsistency screen is not shown";
            }
        });
    }

    PGconn* host = nullptr;
    int screensShown = 0;
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped{&dialogs};
};

TEST_F(AccountingErrorsTest, ATextWithCtbOnlineInTheMiddleListsTheInconsistenciesAndEmptiesTheTable)
{
    session::Database1().exec(
        "CALL pkg_inconsistencia_contabil.adiciona_inconsistencia(1, 'K2', 'NFE', '200', 'Conta sem centro')");
    session::Database1().exec(
        "CALL pkg_inconsistencia_contabil.adiciona_inconsistencia(1, 'K1', 'CTE', '100', 'Conta inexistente')");
    QStringList species;
    QString total;
    onScreen([&](TF_ProcessarContabilizacaoInconsistencia* screen) {
        EXPECT_EQ(screen->windowTitle(), "Inconsistências Contábeis");
        for (int row = 0; row < screen->Q_Inconsistencia->recordCount(); ++row)
            species << pcp::db::RowRef(*screen->Q_Inconsistencia, row).asString("especie");
        total = screen->cxGrid1Total->text();
    });
    // CTB_ONLINE in the middle of the text, after the SQLSTATE and ORA prefixes, still routes to
    // the screen and not to the presenter's window. The two rows come back CTE before NFE, and the
    // footer reads Total:2.
    module::errorPresenter()->Translate(std::runtime_error("P0001: ORA-20001: CTB_ONLINE - lançamento recusado"));
    EXPECT_EQ(screensShown, 1);
    EXPECT_EQ(species, QStringList({"CTE", "NFE"}));
    EXPECT_EQ(total, "Total:2");
    EXPECT_TRUE(dialogs.shown().empty()) << "the presenter's own window is not shown";
    EXPECT_EQ(rows(), "0");
}

TEST_F(AccountingErrorsTest, WithNothingPendingTheRawTextIsListedAndPrinted)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("inconsistencias.pdf");
    // The scripted printer dialog accepts and names this file, so printing from the screen writes
    // a PDF, checked by its first four bytes.
    dialogs.answerPrinter(true, pdf);
    QString description;
    onScreen([&](TF_ProcessarContabilizacaoInconsistencia* screen) {
        description = screen->Q_Inconsistencia->asString("descricao");
        screen->B_Imprime->click();
    });
    // With no rows recorded beforehand, the screen lists a single row whose description is the raw
    // error text.
    module::errorPresenter()->Translate(std::runtime_error("erro CTB_ONLINE: sem conta"));
    EXPECT_EQ(description, "erro CTB_ONLINE: sem conta");
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
    EXPECT_EQ(rows(), "0");
}

TEST_F(AccountingErrorsTest, NoRecordedRowsShowNothingAndLeaveTheTableEmpty)
{
    // An empty text with an empty table opens no screen and leaves no modal widget.
    module::ProcessarInconsistenciasContabeis(QString());  // recorded nothing
    EXPECT_EQ(screensShown, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(rows(), "0");
}

TEST_F(AccountingErrorsTest, TheCountFooterUsesThousandsSeparators)
{
    pcp::test::exec(host, "insert into norta_fis.inconsistencia_contabilizacao (codigo_empresa, especie)"
                          " select 1, 'X' from generate_series(1, 1233)");
    QString total;
    onScreen([&](TF_ProcessarContabilizacaoInconsistencia* screen) { total = screen->cxGrid1Total->text(); });
    // 1,233 rows are inserted, yet the footer counts 1,234, one more than inserted, and writes it
    // with a period as the thousands separator.
    module::errorPresenter()->Translate(std::runtime_error("CTB_ONLINE"));
    EXPECT_EQ(total, "Total:1.234");
    EXPECT_EQ(rows(), "0");
}

} // namespace
