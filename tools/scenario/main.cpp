// The scenario runner: acts as the host on a test database and plays a
// script against the module's screens. See docs/scenarios.md.
#include "runner.h"

#include "consumption/consumo_insumos_ordem_producao.h"
#include "framework/test_screens.h"
#include "host/host_options.h"
#include "host/host_session.h"
#include "module/module.h"
#include "platform/ui/dialogs.h"
#include "support/test_database.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>

namespace {

// Setup errors exit with 2, kept apart from the 1 that the runner's finish uses for a failed
// script.
int fail(const QString& message)
{
    std::fprintf(stderr, "scenario: %s\n", qPrintable(message));
    return 2;
}

pg_conn* connect(const QString& conninfo)
{
    pg_conn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's message already ends with a newline, so none is added here.
        std::fprintf(stderr, "scenario: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return nullptr;
    }
    // The empty notice processor discards server notices, which libpq would otherwise print to
    // stderr.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return conn;
}

} // namespace

// The arguments are pcp-host's (--db, --lang, --param, --modal) followed by
// the script.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("scenario"));
    QStringList arguments = QApplication::arguments();
    // The script must be the last argument: a trailing word that starts with '-' is an option, so
    // no script was given.
    if (arguments.size() < 2 || arguments.last().startsWith(u'-'))
        return fail(QStringLiteral("diga um roteiro (scenario [--db CONNINFO] [--lang N] [--param NOME=VALOR] "
                                   "[--modal] ROTEIRO)"));
    // takeLast removes the script path, so only host options reach parseOptions.
    const QString path = arguments.takeLast();
    pcp::host::HostOptions options;
    QString error;
    if (!pcp::host::parseOptions(arguments, options, error))
        return fail(error);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("não foi possível ler %1").arg(path));
    std::vector<pcp::scenario::Step> steps;
    try {
        // The whole script is parsed before any database work, so a syntax error is reported as
        // path:line before a database is touched.
        steps = pcp::scenario::parseScript(QString::fromUtf8(file.readAll()));
    } catch (const pcp::scenario::ScriptError& e) {
        return fail(QStringLiteral("%1:%2: %3").arg(path).arg(e.line).arg(e.what()));
    }

    // Without --db a scratch TestDatabase is created; the unique_ptr keeps it alive until main
    // returns, after both connections are finished.
    std::unique_ptr<pcp::test::TestDatabase> scratch;
    QString conninfo = options.conninfo;
    if (conninfo.isEmpty()) {
        scratch = std::make_unique<pcp::test::TestDatabase>();
        conninfo = scratch->conninfo();
    }
    pg_conn* host = connect(conninfo);
    // A second connection to the same database goes to the runner for the script's own queries,
    // apart from the host session the module works in; it is opened only when the first succeeded,
    // and connect has already printed why either failed.
    pg_conn* observer = host ? connect(conninfo) : nullptr;
    if (!observer)
        return 2;

    // The conninfo actually used, whether given or scratch, is written back before prepareSession
    // reads the options.
    options.conninfo = conninfo;
    if (!pcp::host::prepareSession(host, options, error))
        return fail(error);

    // The runner later checks this same dialogs object for messages left unchecked and answers
    // left unused.
    pcp::ui::ScriptedDialogs dialogs;
    pcp::ui::ScopedDialogs scoped(&dialogs);
    pcp::module::startup();
    pcp::module::dbSync(host);

    // Each script screen name maps to an opener; the schedule reads --modal through options,
    // captured by reference.
    const QHash<QString, pcp::scenario::ScreenOpener> screens = {
        {QStringLiteral("F_ProgramacaoOrdemProducao"), [&options] { pcp::module::openSchedule(options.modal); }},
        {QStringLiteral("F_TesteCadastro"), [] { pcp::framework_test::openTesteCadastro(); }},
        // The module reaches this list only through an order; a script may
        // use its filters and pick any of its rows, as its own screen.
        {QStringLiteral("F_ConsumoInsumosOrdemProducao"),
         [] {
             auto* screen = new pcp::consumption::TF_ConsumoInsumosOrdemProducao();
             // The screen deletes itself when closed, so nothing here holds on to it.
             screen->setAttribute(Qt::WA_DeleteOnClose);
             screen->show();
         }},
    };
    pcp::scenario::Runner runner(dialogs, observer, screens);
    // start only queues the first step; steps run once exec starts the event loop.
    runner.start(QFileInfo(path).fileName(), std::move(steps));
    // The exit code is the one Runner::finish passes: 0 when every step passed, 1 otherwise.
    const int code = QApplication::exec();

    pcp::module::shutdown();
    PQfinish(observer);
    PQfinish(host);
    if (code == 0)
        std::printf("%s: ok\n", qPrintable(QFileInfo(path).fileName()));
    return code;
}
