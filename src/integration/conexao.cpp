/*
 * Sends integration documents to an external JSON service and logs every exchange in the
 * integration tables. TConexao opens its own second database session with the shared session's
 * parameters. The shared session serves resource lookups and the log sequence, while the second
 * session reads API credentials and writes the log inside its own transaction. RequestJson drives
 * the flow: it looks up the API row, sends through exchange, logs through gravaLog, then returns
 * the raw answer or the service's verdict; on failure it logs an error document and rethrows as
 * IntegrationError.
 */
#include "conexao.h"

#include "platform/db/db_error.h"

#include <QDateTime>
#include <libpq-fe.h>
#include <vector>

namespace pcp::integration {

namespace {

const QString kLogSequence = QStringLiteral("norta_mat.sq_integracao_log");
const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Brevanta ERP! Campos esperados: status e "
    "message, por favor verifique!");
// These are the statuses recorded when there is no HTTP status: kRefused for a refused connection
// and kFailure for any other failure.
constexpr int kRefused = 10061;
constexpr int kFailure = 404;

// Only the first non-blank letter counts, upper-cased, so " insert" and "I" both mean 'I'. A blank
// operation gives a null QChar, which falls to the default branch of every switch.
QChar letter(const QString& operacao)
{
    const QString trimmed = operacao.trimmed();
    return trimmed.isEmpty() ? QChar() : trimmed.at(0).toUpper();
}

// The HTTP method of an operation letter; empty when nothing is sent.
QByteArray httpMethod(const QString& operacao)
{
    // 'I', 'U' and 'D' map to POST, PUT and DELETE. Any other letter sends nothing.
    switch (letter(operacao).unicode()) {
    case 'I': return "POST";
    case 'U': return "PUT";
    case 'D': return "DELETE";
    default: return {};
    }
}

QString operacaoLog(const QString& metodo)
{
    // Any unmatched letter, including a blank one, is logged as PATCH.
    switch (letter(metodo).unicode()) {
    case 'I': return QStringLiteral("INCLUSÃO");
    case 'U': return QStringLiteral("ALTERAÇÃO");
    case 'G': return QStringLiteral("CONSULTA");
    case 'D': return QStringLiteral("EXCLUSÃO");
    default: return QStringLiteral("PATCH");
    }
}

// Describes how a status is recorded: the log's situation text, the resource's last-message
// summary, and resolve_integracao, where 1 means still pending.
struct Situacao {
    QString descricao;
    QString resumo;
    int resolve;
};

Situacao situacao(int status)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    // 2xx is concluded with resolve 0, and 300–414 is pending on the client side. kFailure (404)
    // falls inside 300–414, so it is recorded as client-pending. 500–511 is pending on the server
    // side, and 10061 is a refused connection. Any other value, such as 0 or 415–499, is an
    // unknown error.
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == kRefused)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

} // namespace

QString mensagemDe(const std::exception& error)
{
    // Each known error type supplies its own message; any other exception falls back to what().
    if (auto* e = dynamic_cast<const IntegrationError*>(&error))
        return e->message();
    if (auto* e = dynamic_cast<const http::TransportError*>(&error))
        return e->message();
    if (auto* e = dynamic_cast<const db::DbError*>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

namespace {

QString text(const Json& json) { return QString::fromStdString(json.dump()); }

// The service's verdict on a contract answer, read only when the caller
// wants "OK" for success.
QString verdict(const QString& resposta)
{
    // Parsing with exceptions disabled turns bad JSON into a discarded value, which is not an
    // object and so raises IntegrationError here.
    const Json answer = Json::parse(resposta.toStdString(), nullptr, false);
    if (!answer.is_object())
        throw IntegrationError(
            QStringLiteral("A resposta do serviço de integração não é um objeto JSON válido."));
    const auto status = answer.find("status");
    // An answer without a status field is returned unchanged. Only the string "OK" is reduced to
    // "OK"; any other status throws.
    if (status == answer.end())
        return resposta;
    if (status->is_string() && status->get<std::string>() == "OK")
        return QStringLiteral("OK");
    const auto message = answer.find("message");
    QString motivo;
    // A message that is not a string is used as its JSON text.
    if (message != answer.end())
        motivo = message->is_string() ? QString::fromStdString(message->get<std::string>())
                                      : text(*message);
    // A refusal without a reason still needs a sentence for the planner.
    throw IntegrationError(motivo.trimmed().isEmpty() ? resposta : motivo);
}

// The next log key, drawn on the shared session as every key of the module.
QVariant proximoSequencial(db::Database& shared)
{
    try {
        // Any failure of the nextval query, not only a missing sequence, is reported as the
        // sequence not existing.
        return shared.exec(QStringLiteral("SELECT nextval(:sequencia) AS sequencial"),
                           {{QStringLiteral("sequencia"), kLogSequence}})
            .value(0, 0);
    } catch (const std::exception&) {
        throw IntegrationError(QStringLiteral("Sequence %1 não existe!").arg(kLogSequence));
    }
}

std::chrono::milliseconds seconds(const char* variable, std::chrono::milliseconds fallback)
{
    bool ok = false;
    const double value = qEnvironmentVariable(variable).trimmed().toDouble(&ok);
    // Reads seconds and allows fractions: "2.5" gives 2500 ms. Unset, unparsable, zero or negative
    // values keep the fallback.
    return ok && value > 0 ? std::chrono::milliseconds(qint64(value * 1000)) : fallback;
}

// The shared session's own connection parameters, so the second session
// reaches the same server as the same user without asking for anything.
pg_conn* connectLike(pg_conn* shared)
{
    if (!shared)
        throw db::DbError(QStringLiteral("Sem conexão com o banco de dados."), QStringLiteral("08003"));
    PQconninfoOption* options = PQconninfo(shared);
    std::vector<const char*> keys, values;
    for (PQconninfoOption* o = options; o && o->keyword; ++o) {
        // Copies every parameter with a non-empty value except application_name, which is replaced
        // so the second session can be told apart on the server.
        if (!o->val || !*o->val || qstrcmp(o->keyword, "application_name") == 0)
            continue;
        keys.push_back(o->keyword);
        values.push_back(o->val);
    }
    keys.push_back("application_name");
    values.push_back("programacao_producao integracao");
    // The null entries end both arrays, as PQconnectdbParams requires. The final 0 means dbname is
    // taken as given and not expanded as a connection string.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // The option strings are freed only after connecting, because keys and values point into them.
    PQconninfoFree(options);
    // A failed connection is closed and reported with SQLSTATE 08001; a null shared handle is
    // reported with 08003.
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw db::DbError(message, QStringLiteral("08001"));
    }
    return conn;
}

} // namespace

IntegrationError::IntegrationError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

IntegrationSettings IntegrationSettings::fromEnvironment()
{
    IntegrationSettings settings;
    settings.http.connectTimeout =
        seconds("PCP_INTEGRACAO_CONNECT_TIMEOUT", settings.http.connectTimeout);
    settings.http.totalTimeout = seconds("PCP_INTEGRACAO_TIMEOUT", settings.http.totalTimeout);
    settings.http.caFile = qEnvironmentVariable("PCP_INTEGRACAO_CA_FILE").trimmed();
    // This password is used only when the API row has none of its own.
    settings.password = qEnvironmentVariable("PCP_INTEGRACAO_SENHA");
    return settings;
}

Json documentoErro(const QString& mensagem)
{
    // errorCode "404" matches kFailure, and the document uses the same status and message fields
    // as the service's answers.
    return Json{{"errorCode", "404"}, {"status", "Erro"}, {"message", mensagem.toStdString()}};
}

QString RetornaOperacao(const QString& operacao)
{
    // Unlike httpMethod, any letter other than D or I, including a blank one, maps to "update".
    switch (letter(operacao).unicode()) {
    case 'D': return QStringLiteral("delete");
    case 'I': return QStringLiteral("insert");
    default: return QStringLiteral("update");
    }
}

struct TConexao::Api {
    QString url;
    QString usuario;
    QString senha;
};

struct TConexao::Exchange {
    int status = 0;
    QString retorno;
    bool httpError = false;
    bool naoPadrao = false;
};

TConexao::TConexao(db::Database& shared, IntegrationSettings settings)
    : shared_(shared),
      settings_(std::move(settings)),
      session_(connectLike(shared.handle()), PQfinish)
{
    // session_ owns the second connection and closes it with PQfinish when destroyed. conexao_
    // only adopts the handle, which therefore lives exactly as long as this object.
    conexao_.adoptHandle(session_.get());
}

TConexao::~TConexao() = default;

bool TConexao::RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso)
{
    // A resource is enabled when any API whose name contains nomeApi, ignoring case, has a URL and
    // a resource with exactly that name.
    return shared_
               .exec(QStringLiteral(
                         "select 1 \n"
                         "  from norta_mat.integracao_api     ia \n"
                         "  join norta_mat.integracao_recurso ir on ir.id_integracao_api = ia.id_integracao_api \n"
                         " where upper(ir.nome_recurso) = upper(:NomeRecurso) \n"
                         "   and strpos(upper(ia.nome), upper(:nomeApi)) > 0 \n"
                         "   and ia.url is not null"),
                     {{QStringLiteral("NomeRecurso"), nomeRecurso},
                      {QStringLiteral("nomeApi"), nomeApi}})
               .rowCount() > 0;
}

QString TConexao::RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso)
{
    const db::Result result = shared_.exec(
        QStringLiteral("select ir.stored_procedure \n"
                       "  from norta_mat.integracao_api     ia \n"
                       "  join norta_mat.integracao_recurso ir on ir.id_integracao_api = ia.id_integracao_api \n"
                       " where upper(ir.nome_recurso) = upper(:NomeRecurso) \n"
                       "   and strpos(upper(ia.nome), upper(:nomeApi)) > 0 \n"
                       "   and ia.url is not null \n"
                       "   and ir.stored_procedure is not null \n"
                       " order by ir.id_integracao_recurso"),
        {{QStringLiteral("NomeRecurso"), nomeRecurso}, {QStringLiteral("nomeApi"), nomeApi}});
    // Falls back to the resource name itself when no stored procedure is configured. When several
    // match, the lowest resource id wins.
    return result.rowCount() > 0 ? result.value(0, 0).toString() : nomeRecurso;
}

TConexao::Api TConexao::dadosApi(const QString& nomeApi)
{
    const db::Result result = conexao_.exec(
        QStringLiteral("select id_integracao_api, nome, rtrim(url, '/') as url, \n"
                       "       trim(usuario) as usuario, trim(senha) as senha \n"
                       "  from norta_mat.integracao_api \n"
                       " where upper(nome) = :nome_api \n"
                       " order by id_integracao_api"),
        {{QStringLiteral("nome_api"), nomeApi.toUpper()}});
    // An unknown API gives an empty Api, and RequestJson reports its empty URL without sending
    // anything.
    if (result.rowCount() == 0)
        return {};
    // Columns 2–4 hold the URL without trailing slashes, and the user and password with
    // surrounding spaces trimmed.
    Api api{result.value(0, 2).toString(), result.value(0, 3).toString(),
            result.value(0, 4).toString()};
    if (api.senha.isEmpty())
        api.senha = settings_.password;
    return api;
}

void TConexao::exchange(const Api& api, const QString& operacao, const QString& servico,
                        const QByteArray& body, Exchange& done)
{
    // Headers and basic authentication are set only when the client is created, from the first Api
    // passed in; later calls reuse them.
    if (!http_) {
        http_ = std::make_unique<http::HttpClient>(settings_.http);
        http_->setHeader("Content-Type", "application/json");
        http_->setHeader("Content-Encoding", "UTF-8");
        http_->setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        http_->setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
        http_->setBasicAuth(api.usuario, api.senha);
    }
    QString path = servico;
    // Leading slashes are removed so that url "A" and service "/x" join as "A/x".
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    const QByteArray method = httpMethod(operacao);
    http::HttpResponse response;
    // When there is no method, nothing is sent and the default response goes through the checks
    // below. Its empty body then fails the status/message test and throws.
    if (!method.isEmpty())
        response = http_->send(method, api.url + u'/' + path, body);
    done.status = int(response.status);
    done.retorno = QString::fromUtf8(response.body);
    done.httpError = !method.isEmpty() && (response.status < 200 || response.status > 299);
    if (done.httpError) {
        // An empty error body is replaced by an error document, with 403 named as permission
        // denied. A non-empty error body is kept as it is.
        if (done.retorno.isEmpty())
            done.retorno = text(documentoErro(
                response.status == 403
                    ? QStringLiteral("403 : Permissão negada")
                    : QStringLiteral("%1 : O serviço de integração respondeu sem conteúdo.")
                          .arg(response.status)));
        return;
    }
    const QString mensagem = QStringLiteral("\"mensagem\"");
    const qsizetype at = done.retorno.indexOf(mensagem);
    // Only the first "mensagem" key is renamed to "message".
    if (at >= 0)
        done.retorno.replace(at, mensagem.size(), QStringLiteral("\"message\""));
    // This is a plain substring test on the text, not a JSON parse, so any occurrence of both
    // words passes.
    if (done.retorno.contains(QStringLiteral("status")) &&
        done.retorno.contains(QStringLiteral("message")))
        return;
    // naoPadrao lets RequestJson log the service's own answer instead of an error document.
    done.naoPadrao = true;
    throw IntegrationError(kForaDoPadrao);
}

QString TConexao::RequestJson(const QString& nomeApi, const QString& operacao,
                              const QString& servico, const QString& idIntegracao,
                              const Json& json, int& statusCode, const QString& metodoLog,
                              const QString& jsonRetorno)
{
    const QByteArray body = QByteArray::fromStdString(json.dump());
    const QString envio = QString::fromUtf8(body);
    Exchange done;
    try {
        const Api api = dadosApi(nomeApi);
        // A missing URL returns an error document without sending, logging or setting statusCode.
        if (api.url.isEmpty())
            return text(documentoErro(QStringLiteral("URL API não informado.")));
        exchange(api, operacao, servico, body, done);
        statusCode = done.status;
        // The exchange is logged before the answer is judged, so the answer is written as both the
        // return and the message.
        gravaLog(nomeApi, servico, idIntegracao, metodoLog, done.status, envio, done.retorno,
                 done.retorno);
        // HTTP errors, and any jsonRetorno other than "N", return the raw answer. "N" asks for the
        // verdict, which is either "OK" or an exception.
        if (done.httpError || jsonRetorno != QStringLiteral("N"))
            return done.retorno;
        // A refusal raised by verdict is caught below as well, so that exchange is logged a second
        // time, now with status 404.
        return verdict(done.retorno);
    } catch (const std::exception& error) {
        const QString message = mensagemDe(error);
        // For an off-format answer, the log keeps the service's text as the return and the error
        // message as the reason; otherwise both hold the error document.
        const bool keepAnswer = done.naoPadrao && !done.retorno.isEmpty();
        const QString retorno = keepAnswer ? done.retorno : text(documentoErro(message));
        auto* transport = dynamic_cast<const http::TransportError*>(&error);
        // Only a refused transport error records 10061; every other failure records 404.
        statusCode = transport && transport->kind() == http::TransportError::Kind::Refused
                         ? kRefused
                         : kFailure;
        gravaLog(nomeApi, servico, idIntegracao, metodoLog, statusCode, envio, retorno,
                 keepAnswer ? message : retorno);
        throw IntegrationError(message);
    }
}

QString TConexao::postDocumento(const QString& nomeRecurso, const QString& idIntegracao,
                                const Json& documento, const QString& operacao,
                                const QString& jsonRetorno)
{
    int status = 0;
    // Documents are always sent as an insert (POST) to the webhook API, with the service resolved
    // from the resource. operacao only chooses the log identifier, and the status code is
    // discarded.
    return RequestJson(kApiWebhooks, QStringLiteral("I"),
                       RetornaNomeServico(kApiWebhooks, nomeRecurso), idIntegracao, documento,
                       status, operacao, jsonRetorno);
}

void TConexao::gravaLog(const QString& nomeApi, const QString& servico,
                        const QString& idIntegracao, const QString& metodoLog, int status,
                        const QString& envio, const QString& retorno, const QString& mensagem)
{
    // Maps the service back to its resource name; when none is found, the service name itself is
    // used as the resource name below.
    const db::Result nome = conexao_.exec(
        QStringLiteral("select ir.nome_recurso \n"
                       "  from norta_mat.integracao_recurso ir \n"
                       "  join norta_mat.integracao_api     ia on ia.id_integracao_api = ir.id_integracao_api \n"
                       " where upper(ir.stored_procedure) = upper(:servico) \n"
                       "   and strpos(upper(ia.nome), upper(:nome_api)) > 0 \n"
                       "   and ia.url is not null \n"
                       " order by ir.id_integracao_recurso"),
        {{QStringLiteral("servico"), servico}, {QStringLiteral("nome_api"), nomeApi}});
    const db::Result recurso = conexao_.exec(
        QStringLiteral("select id_integracao_recurso \n"
                       "  from norta_mat.integracao_recurso \n"
                       " where upper(nome_recurso) = upper(:nome_recurso) \n"
                       "   and strpos(upper(stored_procedure), upper(:servico)) > 0 \n"
                       " order by id_integracao_recurso"),
        {{QStringLiteral("nome_recurso"),
          nome.rowCount() > 0 ? nome.value(0, 0).toString() : servico},
         {QStringLiteral("servico"), servico}});
    // With no matching resource nothing is logged, and no sequence value is drawn.
    if (recurso.rowCount() == 0)
        return;
    const QVariant idRecurso = recurso.value(0, 0);
    // The key is drawn on the shared session, outside this transaction, and a sequence value is
    // not returned on rollback, so a failed write leaves a gap.
    const QVariant idLog = proximoSequencial(shared_);
    const Situacao s = situacao(status);
    // The timestamp is stored as dd/MM/yyyy HH:mm:ss text in local time.
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString identificador = operacaoLog(metodoLog);
    // The log and the resource's pointer are written together or not at all.
    conexao_.startTransaction();
    try {
        // Earlier pending logs for the same resource, identifier and key are marked resolved and
        // pointed at this log, whatever this log's own status is.
        const int superseded =
            conexao_
                .exec(QStringLiteral("update norta_mat.integracao_log \n"
                                     "   set id_resolve_integracao = :id_log, resolve_integracao = 0 \n"
                                     " where id_integracao_recurso = :id_recurso \n"
                                     "   and id_integracao_log < :id_log \n"
                                     "   and identificador = :identificador \n"
                                     "   and chave = :chave \n"
                                     "   and resolve_integracao = 1"),
                      {{QStringLiteral("id_log"), idLog},
                       {QStringLiteral("id_recurso"), idRecurso},
                       {QStringLiteral("identificador"), identificador},
                       {QStringLiteral("chave"), idIntegracao}})
                .rowsAffected();
        conexao_.exec(
            QStringLiteral("insert into norta_mat.integracao_log \n"
                           "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, \n"
                           "   situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao) \n"
                           "values (:id_log, :id_recurso, :timestamp_log, :identificador, :chave, \n"
                           "   :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve)"),
            {{QStringLiteral("id_log"), idLog},
             {QStringLiteral("id_recurso"), idRecurso},
             {QStringLiteral("timestamp_log"), agora},
             {QStringLiteral("identificador"), identificador},
             {QStringLiteral("chave"), idIntegracao},
             {QStringLiteral("situacao"), s.descricao},
             {QStringLiteral("json_envio"), envio},
             {QStringLiteral("json_retorno"), retorno},
             {QStringLiteral("mensagem_retorno"), mensagem},
             {QStringLiteral("resolve"), s.resolve}});
        // The resource's pointer and last message are updated only when no earlier pending log was
        // superseded.
        if (superseded == 0)
            conexao_.exec(QStringLiteral("update norta_mat.integracao_recurso \n"
                                         "   set ponteiro_integracao = :ponteiro, ultima_mensagem = :mensagem \n"
                                         " where id_integracao_recurso = :id_recurso"),
                          {{QStringLiteral("ponteiro"), agora},
                           {QStringLiteral("mensagem"), s.resumo},
                           {QStringLiteral("id_recurso"), idRecurso}});
        conexao_.commit();
    } catch (...) {
        // Any failure rolls back all three statements and rethrows the original exception.
        conexao_.rollback();
        throw;
    }
}

} // namespace pcp::integration
