#include "host/host_options.h"
#include "host/host_session.h"
#include "support/test_database.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using pcp::host::HostOptions;
using pcp::host::parseOptions;

namespace {

TEST(HostOptions, ReadsConnectionSessionParametersAndMode)
{
    HostOptions options;
    QString error;
    ASSERT_TRUE(parseOptions({"pcp-host", "--db", "service=plant", "--lang", "3", "--param",
                              "DEFAULT COMPANY=2", "--modal", "--screenshot", "/tmp/x.png"},
                             options, error))
        << error.toStdString();
    EXPECT_EQ(options.conninfo, "service=plant");
    EXPECT_TRUE(options.modal);
    EXPECT_EQ(options.screenshotPath, "/tmp/x.png");
    ASSERT_EQ(options.sessionParameters.size(), 2u);
    EXPECT_EQ(options.sessionParameters[0], std::make_pair(QString("LANGUAGE"), QString("3")));
    EXPECT_EQ(options.sessionParameters[1], std::make_pair(QString("DEFAULT COMPANY"), QString("2")));
}

TEST(HostOptions, RefusesWhatItDoesNotKnow)
{
    for (const QStringList& args : {QStringList{"pcp-host", "--db"}, QStringList{"pcp-host", "--param", "X"},
                                    QStringList{"pcp-host", "--verbose"}}) {
        HostOptions options;
        QString error;
        EXPECT_FALSE(parseOptions(args, options, error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(HostSession, ThePasswordNeverReachesTheSessionRows)
{
    const QString info = pcp::host::conninfoWithoutPassword("host=/tmp dbname=plant user=ana password=segredo");
    EXPECT_FALSE(info.contains("segredo"));
    EXPECT_TRUE(info.contains("dbname='plant'"));
    EXPECT_TRUE(info.contains("user='ana'"));
}

TEST(HostSession, EverySecretKeyWordIsStripped)
{
    for (const char* conninfo : {"host=/tmp dbname=plant sslpassword=segredo sslmode=disable",
                                 "postgresql://ana:segredo@localhost/plant?sslpassword=segredo",
                                 "dbname=plant password='seg redo' sslpassword=segredo"}) {
        const QString info = pcp::host::conninfoWithoutPassword(conninfo);
        EXPECT_FALSE(info.contains("segredo") || info.contains("password")) << info.toStdString();
        EXPECT_TRUE(info.contains("dbname='plant'")) << info.toStdString();
    }
}

TEST(HostSession, APasswordParameterIsNeverWritten)
{
    PGconn* conn = pcp::test::TestDatabase::shared().connect();
    pcp::host::HostOptions options;
    options.conninfo = "dbname=plant password=segredo";
    options.sessionParameters = {{"PASSWORD", "segredo"}, {"BDE PASSWORD", "segredo"}, {"LANGUAGE", "1"}};
    QString error;
    ASSERT_TRUE(pcp::host::prepareSession(conn, options, error)) << error.toStdString();
    EXPECT_EQ(pcp::test::scalar(conn, "select string_agg(name || '=' || c_value, ';' order by n_value)"
                                      " from norta.norta_session"),
              "*BDE*SERVER NAME=dbname='plant';*BDE*USER NAME=postgres;*BDE*LANGUAGE=1");
    pcp::test::scalar(conn, "delete from norta.norta_session");
    PQfinish(conn);
}

QProcess* runHost(const QStringList& args)
{
    auto* process = new QProcess();
    process->start(qEnvironmentVariable("PCP_HOST"), args);
    process->waitForFinished(60000);
    return process;
}

TEST(HostRun, AnUnreachableDatabaseIsOneClearLineAndAFailure)
{
    std::unique_ptr<QProcess> host(runHost({"--db", "dbname=nao_existe_pcp_host"}));
    EXPECT_EQ(host->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host->exitCode(), 2);
    const QString err = QString::fromUtf8(host->readAllStandardError()).trimmed().split('\n').last();
    EXPECT_TRUE(err.startsWith("pcp-host: não foi possível conectar ao banco de dados")) << err.toStdString();
}

TEST(HostRun, LoadsTheModuleAndOpensTheScheduleScreen)
{
    QTemporaryDir folder;
    const QString shot = folder.filePath("tela.png");
    std::unique_ptr<QProcess> host(
        runHost({"--db", pcp::test::TestDatabase::shared().conninfo(), "--lang", "3", "--screenshot", shot}));
    EXPECT_EQ(host->exitCode(), 0) << host->readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(shot));
    EXPECT_FALSE(QImage(shot).isNull());
    PGconn* conn = pcp::test::TestDatabase::shared().connect();
    EXPECT_EQ(pcp::test::scalar(conn, "select count(*) from norta.norta_session_parametro"), "0")
        << "the module consumed the rows the host left";
    PQfinish(conn);
}

} // namespace
