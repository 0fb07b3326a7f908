// The request/response contract with the integration service and its log.
#include "integration_fixture.h"
#include "webhook_server.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace pcp::integration;
using pcp::test::WebhookServer;

namespace {

const QString kApi = QStringLiteral("BrevantaWebhooks");
const QString kServico = QStringLiteral("api/v1/ordem-producao");
const Json kDocumento = {{"documento", "OP"}, {"operacao", "insert"}, {"id_integracao", 7},
                         {"dados", {{"origem", "Q"}, {"descrição", "Miúdos"}}}};

class ConexaoTest : public IntegrationTest {
protected:
    // One request as the order message makes it; what it answered or raised.
    QString post(const QString& operacao = QStringLiteral("I"),
                 const QString& jsonRetorno = QStringLiteral("N"),
                 const QString& chave = QStringLiteral("7"), const QString& caFile = {})
    {
        TConexao conexao(*db, settings(caFile));
        try {
            return conexao.RequestJson(kApi, operacao, kServico, chave, kDocumento, status,
                                       operacao, jsonRetorno);
        } catch (const IntegrationError& e) {
            return QStringLiteral("raised: ") + e.message();
        }
    }
    int status = 0;
};

TEST_F(ConexaoTest, OkAnswerInPortugueseKeysIsOkAndLoggedAsDone)
{
    WebhookServer server;
    server.answer(200, R"({"status":"OK","mensagem":"OP recebida"})");
    apiAt(server.port());
    EXPECT_EQ(post(), "OK");
    EXPECT_EQ(status, 200);

    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/v1/ordem-producao");
    EXPECT_EQ(received[0].body, kDocumento.dump());
    EXPECT_EQ(received[0].header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(received[0].header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(received[0].header("Authorization"),
              "Basic " + QByteArray(QByteArray("pcp:") + kSenha).toBase64().toStdString());

    EXPECT_EQ(logRows(), "Integração Concluida/0/-");
    EXPECT_EQ(observe("SELECT concat_ws('|', identificador, chave, json_envio, json_retorno,"
                      " mensagem_retorno) FROM norta_mat.integracao_log"),
              QStringLiteral("INCLUSÃO|7|%1|%2|%2")
                  .arg(QString::fromStdString(kDocumento.dump()),
                       R"({"status":"OK","message":"OP recebida"})"));
    EXPECT_EQ(observe("SELECT ultima_mensagem FROM norta_mat.integracao_recurso"
                      " WHERE nome_recurso = 'OrdemProducao'"),
              "Integração OK");
    EXPECT_FALSE(observe("SELECT ponteiro_integracao FROM norta_mat.integracao_recurso"
                         " WHERE nome_recurso = 'OrdemProducao'")
                     .isEmpty());
}

TEST_F(ConexaoTest, BaseAddressAndServicePathMeetWithOneSlash)
{
    WebhookServer server;
    server.answer(200, R"({"status":"OK","message":""})");
    apiAt(QStringLiteral("http://127.0.0.1:%1/hooks/").arg(server.port()));
    TConexao conexao(*db, settings());
    EXPECT_EQ(conexao.RequestJson(kApi, "I", "/api/v1/ordem-producao", "7", kDocumento, status,
                                  "I", "N"),
              "OK");
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].path, "/hooks/api/v1/ordem-producao");
}

TEST_F(ConexaoTest, AnswerIsReturnedWholeUnlessOnlyOkIsAskedFor)
{
    WebhookServer server;
    server.answer(200, R"({"status":"Erro","mensagem":"Produto 12 sem cadastro"})");
    apiAt(server.port());
    EXPECT_EQ(post("I", "S"), R"({"status":"Erro","message":"Produto 12 sem cadastro"})");
    EXPECT_EQ(logRows(), "Integração Concluida/0/-");

    server.answer(200, R"({"message":"sem status aqui, só a palavra"})");
    EXPECT_EQ(post("I", "N", "8"), R"({"message":"sem status aqui, só a palavra"})");
}

TEST_F(ConexaoTest, ServiceRefusalRaisesItsMessageAndLeavesTwoLogRows)
{
    WebhookServer server;
    server.answer(200, R"({"status":"Erro","message":"Almoxarifado 3 bloqueado"})");
    apiAt(server.port());
    EXPECT_EQ(post(), "raised: Almoxarifado 3 bloqueado");
    EXPECT_EQ(status, 404);
    EXPECT_EQ(logRows(), "Integração Concluida/0/- | Integração Pendente (Cliente)/1/-");
    EXPECT_EQ(observe("SELECT json_retorno FROM norta_mat.integracao_log"
                      " ORDER BY id_integracao_log DESC LIMIT 1"),
              R"({"errorCode":"404","status":"Erro","message":"Almoxarifado 3 bloqueado"})");
    EXPECT_EQ(observe("SELECT ultima_mensagem FROM norta_mat.integracao_recurso"
                      " WHERE nome_recurso = 'OrdemProducao'"),
              "Integração com pendências");
}

TEST_F(ConexaoTest, NonStandardAnswerIsLoggedAsReceivedWithTheReason)
{
    WebhookServer server;
    server.answer(200, "<html>Serviço em manutenção</html>", "text/html");
    apiAt(server.port());
    const QString foraDoPadrao = QStringLiteral(
        "Atenção Json fora do padrão esperado pelo Brevanta ERP! Campos esperados: status e "
        "message, por favor verifique!");
    EXPECT_EQ(post(), "raised: " + foraDoPadrao);
    EXPECT_EQ(status, 404);
    EXPECT_EQ(logRows(), "Integração Pendente (Cliente)/1/-");
    EXPECT_EQ(observe("SELECT json_retorno || '|' || mensagem_retorno FROM norta_mat.integracao_log"),
              "<html>Serviço em manutenção</html>|" + foraDoPadrao);
}

TEST_F(ConexaoTest, HttpErrorStatusesReturnTheirBodyAndStayPending)
{
    struct Case {
        int status;
        std::string body;
        QString result;
        QString row;
    };
    const Case cases[] = {
        {403, "", R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})",
         "Integração Pendente (Cliente)/1/-"},
        {500, "falha interna", "falha interna", "Integração Pendente (Servidor)/1/-"},
        {422, R"({"status":"Erro","message":"inválido"})",
         R"({"status":"Erro","message":"inválido"})", "ERRO DESCONHECIDO/1/-"},
    };
    WebhookServer server;
    apiAt(server.port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        run("DELETE FROM norta_mat.integracao_log");
        server.answer(c.status, c.body);
        EXPECT_EQ(post(), c.result);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(logRows(), c.row);
        EXPECT_EQ(observe("SELECT json_retorno FROM norta_mat.integracao_log"), c.result);
    }
}

TEST_F(ConexaoTest, OnlyTheNewestFailureOfAKeyStaysPending)
{
    WebhookServer server;
    server.answer(503, "indisponível");
    apiAt(server.port());
    for (int i = 0; i < 3; ++i)
        post();
    post("I", "N", "8");
    post("D", "N", "7");
    EXPECT_EQ(logRows(), "Integração Pendente (Servidor)/0/next | "
                         "Integração Pendente (Servidor)/0/next | "
                         "Integração Pendente (Servidor)/1/- | "
                         "Integração Pendente (Servidor)/1/- | "
                         "Integração Pendente (Servidor)/1/-");
    EXPECT_EQ(observe("SELECT string_agg(identificador || ' ' || chave, ',' ORDER BY id_integracao_log)"
                      " FROM norta_mat.integracao_log WHERE resolve_integracao = 1"),
              QStringLiteral("INCLUSÃO 7,INCLUSÃO 8,EXCLUSÃO 7"));

    server.answer(200, R"({"status":"OK","message":"ok"})");
    EXPECT_EQ(post(), "OK");
    EXPECT_EQ(observe("SELECT count(*) FROM norta_mat.integracao_log WHERE resolve_integracao = 1"),
              "2");
    // A success that resolved an older failure leaves the resource's pointer alone.
    EXPECT_EQ(observe("SELECT ultima_mensagem FROM norta_mat.integracao_recurso"
                      " WHERE nome_recurso = 'OrdemProducao'"),
              "Integração com pendências");
}

TEST_F(ConexaoTest, RefusedConnectionIsLoggedAsServerOffline)
{
    apiAt(pcp::test::closedPort());
    const QString result = post();
    EXPECT_TRUE(result.startsWith("raised: Conexão recusada")) << result.toStdString();
    EXPECT_EQ(status, 10061);
    EXPECT_EQ(logRows(), "Conexão Recusada (Servidor não está online)/1/-");
    EXPECT_EQ(observe("SELECT ultima_mensagem FROM norta_mat.integracao_recurso"
                      " WHERE nome_recurso = 'OrdemProducao'"),
              "Não Houve Integração");
}

TEST_F(ConexaoTest, SlowServiceTimesOutAsAPendingFailure)
{
    WebhookServer server;
    server.answer([](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content(R"({"status":"OK","message":""})", "application/json");
    });
    apiAt(server.port());
    auto quick = settings();
    quick.http.totalTimeout = std::chrono::milliseconds(300);
    TConexao conexao(*db, quick);
    EXPECT_THROW(conexao.RequestJson(kApi, "I", kServico, "7", kDocumento, status, "I", "N"),
                 IntegrationError);
    EXPECT_EQ(status, 404);
    EXPECT_EQ(logRows(), "Integração Pendente (Cliente)/1/-");
    EXPECT_TRUE(observe("SELECT json_retorno FROM norta_mat.integracao_log")
                    .contains("não respondeu no tempo limite"));
}

TEST_F(ConexaoTest, UnconfiguredApiAnswersWithoutSendingOrLogging)
{
    apiAt(QString());
    EXPECT_EQ(post(), R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(observe("SELECT count(*) FROM norta_mat.integracao_log"), "0");
}

TEST_F(ConexaoTest, OperationLetterChoosesMethodAndLogWord)
{
    struct Case {
        QString letter;
        std::string method;  // empty: nothing is sent
        QString word;
        QString operacao;
    };
    const Case cases[] = {
        {"I", "POST", "INCLUSÃO", "insert"},  {"U", "PUT", "ALTERAÇÃO", "update"},
        {"D", "DELETE", "EXCLUSÃO", "delete"}, {"G", "", "CONSULTA", "update"},
        {"P", "", "PATCH", "update"},
    };
    WebhookServer server;
    server.answer(200, R"({"status":"OK","message":""})");
    apiAt(server.port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter.toStdString());
        const size_t before = server.received().size();
        post(c.letter);
        EXPECT_EQ(observe("SELECT identificador FROM norta_mat.integracao_log"
                          " ORDER BY id_integracao_log DESC LIMIT 1"),
                  c.word);
        EXPECT_EQ(RetornaOperacao(c.letter), c.operacao);
        const auto received = server.received();
        if (c.method.empty()) {
            EXPECT_EQ(received.size(), before);
        } else {
            ASSERT_EQ(received.size(), before + 1);
            EXPECT_EQ(received.back().method, c.method);
            EXPECT_EQ(received.back().body, kDocumento.dump());
        }
    }
}

TEST_F(ConexaoTest, CookiesLiveAsLongAsTheConnectionObject)
{
    WebhookServer server;
    server.answer([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "sessao=abc123; Path=/");
        response.set_content(R"({"status":"OK","message":""})", "application/json");
    });
    apiAt(server.port());
    {
        TConexao conexao(*db, settings());
        conexao.RequestJson(kApi, "I", kServico, "7", kDocumento, status, "I", "N");
        conexao.RequestJson(kApi, "I", kServico, "7", kDocumento, status, "I", "N");
    }
    post();
    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].header("Cookie"), "");
    EXPECT_EQ(received[1].header("Cookie"), "sessao=abc123");
    EXPECT_EQ(received[2].header("Cookie"), "");
}

TEST_F(ConexaoTest, LogSurvivesARollbackOfTheBusinessTransaction)
{
    WebhookServer server;
    server.answer(500, "erro");
    apiAt(server.port());
    db->startTransaction();
    post();
    db->rollback();
    EXPECT_EQ(logRows(), "Integração Pendente (Servidor)/1/-");
}

TEST_F(ConexaoTest, PasswordNeverReachesTheLog)
{
    WebhookServer server;
    server.answer([](const httplib::Request& request, httplib::Response& response) {
        // Even a service that echoes its request headers must not put the
        // password into the log through our own texts.
        response.status = 401;
    });
    apiAt(server.port());
    post();
    apiAt(pcp::test::closedPort());
    post();
    EXPECT_EQ(observe("SELECT count(*) FROM norta_mat.integracao_log"), "2");
    EXPECT_EQ(observe(QStringLiteral("SELECT count(*) FROM norta_mat.integracao_log l"
                                     " WHERE l::text LIKE '%%1%'")
                          .arg(kSenha)),
              "0");
}

// A self-signed certificate for 127.0.0.1, made for the test.
struct SelfSigned {
    QTemporaryDir dir;
    QString cert = dir.filePath("cert.pem");
    QString key = dir.filePath("key.pem");
    bool make()
    {
        return QProcess::execute("openssl",
                                 {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                  "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert}) == 0;
    }
};

TEST_F(ConexaoTest, HttpsTrustsOnlyTheSystemStoreOrThePlantsCaFile)
{
    SelfSigned certificate;
    ASSERT_TRUE(certificate.make());
    WebhookServer server(certificate.cert.toStdString(), certificate.key.toStdString());
    server.answer(200, R"({"status":"OK","message":""})");
    apiAt(server.port(), "https");

    const QString refused = post();
    EXPECT_TRUE(refused.startsWith("raised: O certificado do serviço de integração"))
        << refused.toStdString();
    EXPECT_TRUE(server.received().empty());

    EXPECT_EQ(post("I", "N", "7", certificate.cert), "OK");
    EXPECT_EQ(server.received().size(), 1u);
}

} // namespace
