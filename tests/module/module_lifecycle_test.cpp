/*
 * Tests the module's lifecycle against the shared test database. This covers dbSync adopting a
 * host session and consuming its session parameters, planner settings, the language choice, the
 * clock check on modal openings of the schedule screen, a database that connects by itself, the
 * grid translation file and libExit. The fixture sets company 1 and clears norta_session on the
 * host before each test. TearDown closes the windows and Database1 and restores the local clock to
 * the wall clock, so a shifted clock does not leak into later tests.
 */
#include "framework/pesquisa_global5.h"
#include "module/module.h"
#include "module/server_clock.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/form.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/data_module.h"
#include "session/session.h"
#include "support/test_database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace module = pcp::module;
namespace session = pcp::session;
namespace framework = pcp::framework;
using pcp::test::exec;
using pcp::test::scalar;

namespace {

// A host session handed to the module, as the plant application does.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module::startup();
        host = pcp::test::TestDatabase::shared().connect();
        exec(host, "CALL pkg_norta.set_empresa(1)");
        exec(host, "delete from norta.norta_session");
    }
    void TearDown() override
    {
        QApplication::closeAllWindows();
        session::Database1().close();
        module::setLocalClock([] { return pcp::db::wallClockNow(); });
        PQfinish(host);
    }

    // Writes one parameter row on the host or on the given connection. order goes into n_value,
    // which sets the order in which dbSync reads the rows.
    void writeSessionRow(const QString& name, const QString& value, int order, PGconn* conn = nullptr)
    {
        exec(conn ? conn : host, QStringLiteral("insert into norta.norta_session (name, c_value, n_value) "
                                               "values ('%1', '%2', %3)")
                                    .arg(name, value)
                                    .arg(order));
    }

    PGconn* host = nullptr;
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped{&dialogs};
};

TEST_F(ModuleTest, DbSyncReadsAndConsumesTheSessionParametersInOrder)
{
    writeSessionRow("*BDE*LANGUAGE", "3", 2);
    writeSessionRow("*BDE*SERVER NAME", "planta", 1);
    writeSessionRow("X*BDE*Y", "fica", 3);
    writeSessionRow("*BDE*A*BDE*B", "ab", 4);
    // Only names starting with *BDE* are taken, read by n_value with every *BDE* removed, so
    // *BDE*A*BDE*B becomes AB. X*BDE*Y stays behind and the other rows are deleted.
    module::dbSync(host);

    EXPECT_EQ(session::Database1().params(), QStringList({"SERVER NAME=planta", "LANGUAGE=3", "AB=ab"}));
    EXPECT_EQ(session::DataModule_Library()->siLangDispatcher_Main->activeLanguage(), 3);
    EXPECT_EQ(scalar(host, "select string_agg(name, ',') from norta.norta_session"), "X*BDE*Y");
    // Database1 adopts the host's own handle instead of opening a connection.
    EXPECT_EQ(session::Database1().handle(), host);
    EXPECT_TRUE(session::Database1().isAdopted());
}

TEST_F(ModuleTest, DbSyncAppliesThePlannerSettingsOnTheHostsSession)
{
    exec(host, "SET jit = on");
    exec(host, "SET random_page_cost = 4");
    // dbSync sets jit off and random_page_cost 1.1 on the host's session, overriding the values
    // set just before.
    module::dbSync(host);
    EXPECT_EQ(scalar(host, "show jit"), "off");
    EXPECT_EQ(scalar(host, "show random_page_cost"), "1.1");
}

TEST_F(ModuleTest, DbSyncWithoutRowsEmptiesTheParametersAndFallsBackToPortuguese)
{
    writeSessionRow("*BDE*LANGUAGE", "2", 1);
    module::dbSync(host);
    ASSERT_EQ(session::DataModule_Library()->siLangDispatcher_Main->activeLanguage(), 2);
    // With no rows left, the parameter list becomes empty and the language returns to 1.
    module::dbSync(host);  // the first call consumed the rows
    EXPECT_TRUE(session::Database1().params().isEmpty());
    EXPECT_EQ(session::DataModule_Library()->siLangDispatcher_Main->activeLanguage(), 1);
}

TEST_F(ModuleTest, NonNumericLanguageFallsBackSilently)
{
    // Each row is consumed by its own dbSync, so every pass reads only its own value. Text, empty,
    // fractional and 9 all give language 1, and no dialog is shown.
    for (const char* text : {"abc", "", "2.5", "9"}) {
        writeSessionRow("*BDE*LANGUAGE", text, 1);
        module::dbSync(host);
        EXPECT_EQ(session::DataModule_Library()->siLangDispatcher_Main->activeLanguage(), 1) << text;
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ModuleTest, AnotherSessionsParametersAreNeitherReadNorDeleted)
{
    PGconn* other = pcp::test::TestDatabase::shared().connect();
    // Rows written on another connection are invisible to the host's dbSync and survive it.
    writeSessionRow("*BDE*LANGUAGE", "3", 1, other);
    module::dbSync(host);
    EXPECT_EQ(session::DataModule_Library()->siLangDispatcher_Main->activeLanguage(), 1);
    EXPECT_EQ(scalar(other, "select c_value from norta.norta_session"), "3");
    PQfinish(other);
}

TEST_F(ModuleTest, AFailingTransferReachesTheCallerAndKeepsThePreviousParameters)
{
    writeSessionRow("*BDE*LANGUAGE", "2", 1);
    module::dbSync(host);
    // Renaming the view makes the transfer fail. The rename is undone before the checks, since
    // EXPECT does not abort the test and the database is shared.
    exec(host, "alter view norta.norta_session rename to norta_session_fora");
    EXPECT_THROW(module::dbSync(host), pcp::db::DbError);
    exec(host, "alter view norta.norta_session_fora rename to norta_session");
    EXPECT_EQ(session::Database1().handle(), host);
    // The failed call leaves the adopted handle in place, along with the parameters from the
    // earlier successful call.
    EXPECT_EQ(session::Database1().params(), QStringList({"LANGUAGE=2"}));
}

TEST_F(ModuleTest, AfterDbSyncAnEscapingExceptionReachesThePresenter)
{
    module::dbSync(host);
    // After dbSync the guard sends the exception to the presenter, while abortSilently shows
    // nothing, so exactly one dialog is recorded.
    pcp::ui::guarded([] { throw std::runtime_error("Falhou ao gravar."); });
    pcp::ui::guarded([] { pcp::ui::abortSilently(); });
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Falhou ao gravar.");
}

// The local time given as seconds from the server time, and whether clocksAgree should accept it.
struct ClockCase {
    qint64 offsetSeconds;
    bool accepted;
};

class ClockTolerance : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTolerance, ThreeHoursEitherWayIsTheLimit)
{
    const QDateTime server(QDate(2026, 12, 16), QTime(12, 0));
    EXPECT_EQ(module::clocksAgree(server.addSecs(GetParam().offsetSeconds), server), GetParam().accepted);
}

// The bounds are inclusive: 10800 seconds either way is accepted, while 10801 or 10860 is
// rejected.
INSTANTIATE_TEST_SUITE_P(Offsets, ClockTolerance,
                         ::testing::Values(ClockCase{0, true}, ClockCase{2 * 3600 + 59 * 60, true},
                                           ClockCase{-(2 * 3600 + 59 * 60), true}, ClockCase{3 * 3600, true},
                                           ClockCase{-3 * 3600, true}, ClockCase{3 * 3600 + 60, false},
                                           ClockCase{-(3 * 3600 + 60), false}, ClockCase{3 * 3600 + 1, false}));

TEST_F(ModuleTest, ModalOpeningWithADistantClockWarnsAndShowsNothing)
{
    module::dbSync(host);
    // Three hours and one minute ahead is out of range, so a modal opening warns and frees the
    // screen.
    module::setLocalClock([] { return pcp::db::wallClockNow().addSecs(3 * 3600 + 60); });
    module::openSchedule(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, pcp::ui::MessageKind::Warning);
    EXPECT_EQ(dialogs.shown()[0].text, "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(module::F_ProgramacaoOrdemProducao(), nullptr) << "the screen is freed";
}

TEST_F(ModuleTest, ModalOpeningShowsTheScreenUntilClosedAndFreesIt)
{
    module::dbSync(host);
    bool wasVisible = false;
    QString caption;
    // openSchedule(true) blocks until the screen closes, so this timer inspects the screen and
    // closes it. Afterwards the screen pointer is null.
    QTimer::singleShot(50, [&] {
        auto* browser = module::F_ProgramacaoOrdemProducao();
        wasVisible = browser && browser->isVisible() && browser->isShownModal();
        caption = browser ? browser->windowTitle() : QString();
        if (browser)
            browser->close();
    });
    module::openSchedule(true);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(caption, "Programação de Produção");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(module::F_ProgramacaoOrdemProducao(), nullptr);
}

TEST_F(ModuleTest, ModelessOpeningsNeverCheckTheClockAndGiveIndependentScreens)
{
    module::dbSync(host);
    // Two days off would fail the check, yet modeless openings show no warning. Each call creates
    // a new screen, and F_ProgramacaoOrdemProducao returns the latest one.
    module::setLocalClock([] { return pcp::db::wallClockNow().addDays(-2); });
    module::openSchedule(false);
    auto* first = module::F_ProgramacaoOrdemProducao();
    module::openSchedule(false);
    auto* second = module::F_ProgramacaoOrdemProducao();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
    second->close();
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(module::F_ProgramacaoOrdemProducao(), second) << "closing hides a modeless screen";
    // Closing only hid the screens, so the test deletes both itself.
    delete first;
    delete second;
}

TEST_F(ModuleTest, UnboundDatabaseConnectsByItselfAndMakesTheDefaultCompanyCurrent)
{
    struct Case {
        const char* company;
        const char* expected;
    };
    // DEFAULT COMPANY absent or not a number gives company 1, while "2" gives company 2.
    for (const Case c : {Case{nullptr, "1"}, Case{"2", "2"}, Case{"xyz", "1"}}) {
        auto& database = session::Database1();
        database.close();
        QStringList params{"SERVER NAME=" + pcp::test::TestDatabase::shared().conninfo()};
        if (c.company)
            params << QStringLiteral("DEFAULT COMPANY=%1").arg(c.company);
        database.setParams(params);
        pcp::db::Query company(&database);
        company.setSql("select pkg_norta.get_empresa() as empresa, current_setting('datestyle') as estilo,"
                       " current_setting('jit') as jit, current_setting('random_page_cost') as custo");
        // Opening the query makes the database connect by itself from SERVER NAME, so it is not
        // adopted. The date style and planner settings are applied on that new connection.
        company.open();
        EXPECT_FALSE(database.isAdopted());
        EXPECT_EQ(company.asString("EMPRESA"), c.expected) << (c.company ? c.company : "absent");
        EXPECT_EQ(company.asString("ESTILO"), "ISO, DMY");
        EXPECT_EQ(company.asString("JIT"), "off");  // cloned databases lose the database's setting
        EXPECT_EQ(company.asString("CUSTO"), "1.1");
    }
}

TEST(DataModule, GridTranslationFileIsOptionalAndSelectsTheSecondLanguage)
{
    QTemporaryDir folder;
    // With no traducaodevexpress.ini in the folder, the localizer stays inactive.
    session::TDataModule_Library without(folder.path());
    EXPECT_FALSE(without.cxLocalizer.isActive());

    QFile file(folder.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[English]\nGroupBy=Group by\n[Portugues]\nGroupBy=Agrupar por\n");
    file.close();
    // With two sections, the second one, Portugues, is selected and answers GroupBy.
    session::TDataModule_Library with(folder.path());
    EXPECT_TRUE(with.cxLocalizer.isActive());
    EXPECT_EQ(with.cxLocalizer.selectedLanguage(), "Portugues");
    EXPECT_EQ(with.cxLocalizer.text("GroupBy", "Group by"), "Agrupar por");

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Unica]\nsem igual\n");
    file.close();
    // A file with a single section holding a line without '=' makes the constructor throw.
    EXPECT_THROW(session::TDataModule_Library broken(folder.path()), std::runtime_error);
}

// Last: LibExit frees the shared objects and leaves the host's session open.
TEST_F(ModuleTest, ZLibExitFreesTheSharedObjectsButNotTheHostSession)
{
    module::dbSync(host);
    // libExit frees the data module, the presenter and the search screen but leaves the host
    // connection usable. startup() then recreates the shared objects.
    module::libExit();
    EXPECT_EQ(session::DataModule_Library(), nullptr);
    EXPECT_EQ(module::errorPresenter(), nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal5(), nullptr);
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(scalar(host, "select 1"), "1");
    module::startup();
    EXPECT_NE(framework::F_PesquisaGlobal5Report(), nullptr);
}

} // namespace
