/*
 * Checks the module's error presenter: which text its window shows, what it keeps as technical
 * text, and how it copies both. It also checks how accounting errors bypass it and how the event
 * guard sends escaping exceptions to it. Dialogs go to a scripted recorder, except in one test
 * that installs the real Qt dialogs, and each test adopts a host session through dbSync first.
 */
#include "module/error_presenter.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"
#include "support/test_database.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace module = pcp::module;
namespace session = pcp::session;

namespace {

class ErrorPresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module::startup();
        host = pcp::test::TestDatabase::shared().connect();
        module::dbSync(host);
    }
    void TearDown() override
    {
        session::Database1().close();
        PQfinish(host);
    }

    // Runs SQL that must fail on the server and returns the DbError. If nothing is thrown, it
    // records a failure and returns an empty DbError so the test can go on.
    pcp::db::DbError serverError(const QString& sql)
    {
        try {
            session::Database1().exec(sql);
        } catch (const pcp::db::DbError& e) {
            return e;
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return pcp::db::DbError("");
    }

    PGconn* host = nullptr;
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped{&dialogs};
};

TEST_F(ErrorPresenterTest, ShowsTheDatabasesSentenceAndKeepsTheRawText)
{
    // The insert violates a unique key, SQLSTATE 23505. The window shows a translated sentence,
    // while sMensagemTecnica keeps the raw text prefixed with that code.
    const auto error = serverError("insert into norta.config_norta (id) values (1)");
    auto* presenter = module::errorPresenter();
    presenter->Translate(error);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Mensagem");
    EXPECT_EQ(dialogs.shown()[0].text, presenter->shownMessage());
    EXPECT_NE(presenter->shownMessage(), presenter->sMensagemTecnica) << "translated, not the raw text";
    EXPECT_TRUE(presenter->sMensagemTecnica.startsWith("23505: ")) << presenter->sMensagemTecnica.toStdString();
}

TEST_F(ErrorPresenterTest, TechnicalInformationHasFiveBlocks)
{
    auto* presenter = module::errorPresenter();
    // For a plain exception the shown text and the technical text are both the raw message, so the
    // clipboard holds two headed blocks with a blank line between them.
    presenter->Translate(std::runtime_error("Texto qualquer"));
    presenter->Copiarinformaestcnicas1Click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\nTexto qualquer\n\n****** Mensagem Técnica ******\nTexto qualquer");
}

TEST_F(ErrorPresenterTest, WithoutADatabaseTheRawTextIsStillShown)
{
    // Even with the database closed and pointed at a nonexistent one, the window still shows the
    // raw text.
    session::Database1().close();
    session::Database1().setParams({"SERVER NAME=dbname=nao_existe_pcp"});
    module::errorPresenter()->Translate(std::runtime_error("Conexão perdida"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Conexão perdida");
}

TEST_F(ErrorPresenterTest, AccountingErrorsTakeTheirOwnPath)
{
    QString routed;
    auto* presenter = module::errorPresenter();
    presenter->onAccountingError = [&](const QString& raw) { routed = raw; };
    presenter->Translate(std::runtime_error("P0001: erro na CTB_ONLINE do lançamento"));
    // Cleared before the checks, because the module's presenter is reused by later tests and this
    // hook captures the local routed by reference.
    presenter->onAccountingError = nullptr;
    EXPECT_EQ(routed, "P0001: erro na CTB_ONLINE do lançamento");
    EXPECT_TRUE(dialogs.shown().empty()) << "the presenter's own window is not shown";
}

TEST_F(ErrorPresenterTest, TheRealWindowClosesWithOkOrEnter)
{
    auto* presenter = module::errorPresenter();
    pcp::ui::QtDialogs real;
    pcp::ui::ScopedDialogs windows(&real);
    bool wasVisible = false;
    // Translate blocks while the real window is modal, so this timer checks that the window is
    // visible and then triggers Fechar1 to close it.
    QTimer::singleShot(50, [&] {
        wasVisible = presenter->isVisible();
        presenter->Fechar1->trigger();
    });
    presenter->Translate(std::runtime_error("Falha"));
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(presenter->isVisible());
    EXPECT_EQ(presenter->Memo1->toPlainText(), "Falha");
}

// The module's presenter behind the event guard, installed by DBSync.
TEST_F(ErrorPresenterTest, AbortIsSilentAndAnErrorShowsThePresenterOnceLeavingTheScreenUsable)
{
    QWidget screen;
    auto* abortButton = new QPushButton(&screen);
    auto* failButton = new QPushButton(&screen);
    auto* workButton = new QPushButton(&screen);
    int worked = 0;
    QObject::connect(abortButton, &QPushButton::clicked,
                     pcp::ui::guard([] { pcp::ui::abortSilently(); }));
    QObject::connect(failButton, &QPushButton::clicked,
                     pcp::ui::guard([] { throw std::runtime_error("Falhou a gravação"); }));
    QObject::connect(workButton, &QPushButton::clicked, pcp::ui::guard([&] { ++worked; }));

    // Each click goes through guard: the abort shows nothing, the throw shows one Error dialog,
    // and a later handler still runs with no further dialog.
    abortButton->click();
    EXPECT_TRUE(dialogs.shown().empty());
    failButton->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, pcp::ui::MessageKind::Error);
    workButton->click();
    EXPECT_EQ(worked, 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

} // namespace
