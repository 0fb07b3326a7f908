#pragma once

#include "platform/db/database.h"
#include "platform/http/http_client.h"

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pcp::integration {

using Json = nlohmann::ordered_json;

// A failed exchange with the integration service; the message is what the
// caller shows or returns.
class IntegrationError : public std::runtime_error {
public:
    explicit IntegrationError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The workstation's settings of the integration, from the environment:
// PCP_INTEGRACAO_CONNECT_TIMEOUT and PCP_INTEGRACAO_TIMEOUT (seconds),
// PCP_INTEGRACAO_CA_FILE (CA bundle instead of the system store) and
// PCP_INTEGRACAO_SENHA (the HTTP password when the API row holds none).
struct IntegrationSettings {
    http::HttpOptions http;
    QString password;
    static IntegrationSettings fromEnvironment();
};

// The API the module's messages go to.
inline const QString kApiWebhooks = QStringLiteral("BrevantaWebhooks");

// The sentence a failure carries, for a result text.
QString mensagemDe(const std::exception& error);

// The error document the module answers on the service's behalf.
Json documentoErro(const QString& mensagem);
// "delete" for "D...", "insert" for "I...", "update" for anything else.
QString RetornaOperacao(const QString& operacao);

// One message's connection to the integration service: a database session
// of its own (so the exchange log survives a rollback of the business
// operation on the shared session) and an HTTP client. Create one per
// message and free it right after.
class TConexao {
public:
    // Opens the second session with the shared session's connection
    // parameters; no password is written anywhere.
    explicit TConexao(db::Database& shared,
                      IntegrationSettings settings = IntegrationSettings::fromEnvironment());
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    db::Database& Conexao() { return conexao_; }

    // Looked up on the shared session.
    bool RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
    QString RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso);

    // Sends the document and logs the exchange. With jsonRetorno "N" a
    // successful answer is exactly "OK". HTTP error statuses return their
    // body; non-standard answers, a status other than "OK" (with "N") and
    // transport failures are logged as pending and raise IntegrationError.
    QString RequestJson(const QString& nomeApi, const QString& operacao, const QString& servico,
                        const QString& idIntegracao, const Json& json, int& statusCode,
                        const QString& metodoLog, const QString& jsonRetorno);

    // A business document to the resource's service path, always by POST;
    // the business operation letter names the log's operation word.
    QString postDocumento(const QString& nomeRecurso, const QString& idIntegracao,
                          const Json& documento, const QString& operacao,
                          const QString& jsonRetorno);

private:
    struct Api;
    struct Exchange;
    Api dadosApi(const QString& nomeApi);
    // Sends the body and classifies the answer; raises for a non-standard
    // answer or a transport failure, with `done` holding what came back.
    void exchange(const Api& api, const QString& operacao, const QString& servico,
                  const QByteArray& body, Exchange& done);
    void gravaLog(const QString& nomeApi, const QString& servico, const QString& idIntegracao,
                  const QString& metodoLog, int status, const QString& envio,
                  const QString& retorno, const QString& mensagem);

    db::Database& shared_;
    IntegrationSettings settings_;
    std::unique_ptr<pg_conn, void (*)(pg_conn*)> session_;
    db::Database conexao_;
    std::unique_ptr<http::HttpClient> http_;
};

} // namespace pcp::integration
