/*
 * Sends synchronous HTTP requests through one reused libcurl easy handle. Credentials and extra
 * headers are stored on the client and applied again on every send, together with the timeouts and
 * TLS settings from HttpOptions. A transport failure is thrown as a TransportError carrying a
 * Portuguese message with credentials stripped from the address. Any HTTP status that arrives,
 * including 4xx and 5xx, is returned in the HttpResponse instead. Because the handle is reused,
 * its in-memory cookies carry over from one send to the next.
 */
#include "http_client.h"

#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace pcp::http {

namespace {

CURL* handle(void* curl) { return static_cast<CURL*>(curl); }

// Returning less than size*count would make libcurl abort the transfer, so every chunk is appended
// whole.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The address as the user may see it: never with credentials in it.
QString shownAddress(const QString& url)
{
    // Query and fragment are dropped along with user info, so a token passed in the query string
    // is not shown either.
    return QUrl(url).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

TransportError transportError(CURLcode code, const QString& url, const HttpOptions& options)
{
    using Kind = TransportError::Kind;
    const QString address = shownAddress(url);
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        // Each libcurl code maps to a Kind and a message naming the cleaned address.
        return {Kind::Refused,
                QStringLiteral("Conexão recusada pelo serviço de integração em %1.").arg(address)};
    case CURLE_OPERATION_TIMEDOUT:
        // The timeout is shown in seconds: 30000 ms prints as 30.
        return {Kind::Timeout,
                QStringLiteral("O serviço de integração em %1 não respondeu no tempo limite de %2 "
                               "segundos.")
                    .arg(address)
                    .arg(double(options.totalTimeout.count()) / 1000.0)};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
        return {Kind::Certificate,
                QStringLiteral("O certificado do serviço de integração em %1 não foi aceito.")
                    .arg(address)};
    case CURLE_SSL_CACERT_BADFILE:
        return {Kind::Certificate,
                QStringLiteral("O arquivo de certificados %1 não pôde ser lido.")
                    .arg(options.caFile)};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {Kind::Other,
                QStringLiteral("O endereço do serviço de integração %1 não foi encontrado.")
                    .arg(address)};
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return {Kind::Other,
                QStringLiteral("Endereço do serviço de integração inválido: %1.").arg(address)};
    default:
        // Any unlisted failure shows libcurl's numeric code.
        return {Kind::Other,
                QStringLiteral("Falha de comunicação com o serviço de integração em %1 (código %2).")
                    .arg(address)
                    .arg(int(code))};
    }
}

struct HeaderList {
    // The destructor frees the list on every exit from send, including when transportError is
    // thrown.
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

} // namespace

TransportError::TransportError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options))
{
    static std::once_flag globalInit;
    // curl_global_init must run before any handle is made; call_once runs it once per process,
    // even when clients are built on several threads.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
    if (!curl_)
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("Não foi possível iniciar o cliente HTTP."));
    // An empty cookie file turns the cookie engine on, in memory only.
    curl_easy_setopt(handle(curl_), CURLOPT_COOKIEFILE, "");
}

HttpClient::~HttpClient()
{
    curl_easy_cleanup(handle(curl_));
    // The password bytes are overwritten before the string's memory is released.
    std::fill(password_.begin(), password_.end(), '\0');
}

void HttpClient::setBasicAuth(const QString& user, const QString& password)
{
    user_ = user.toStdString();
    std::fill(password_.begin(), password_.end(), '\0');
    password_ = password.toStdString();
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value)
{
    // Headers accumulate, with no check for repeats, and are sent with every request.
    headers_.append(name + ": " + value);
}

HttpResponse HttpClient::send(const QByteArray& method, const QString& url, const QByteArray& body)
{
    CURL* curl = handle(curl_);
    HeaderList headers;
    for (const QByteArray& header : headers_)
        headers.list = curl_slist_append(headers.list, header.constData());
    // No "Expect: 100-continue" round trip for large documents.
    headers.list = curl_slist_append(headers.list, "Expect:");

    const QByteArray address = url.toUtf8();
    HttpResponse response;
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
    // POSTFIELDS does not copy the body, so it must stay alive until curl_easy_perform returns.
    // The explicit size keeps bodies that contain zero bytes from being cut short.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    // NOSIGNAL keeps the timeouts from using signals, which matters when sends run off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Redirects are not followed; a 3xx comes back as the response status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(options_.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // A value of 2 requires the certificate's name to match the host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = options_.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // Basic authentication is turned on only when a user or password has been set.
    if (!user_.empty() || !password_.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);

    const CURLcode code = curl_easy_perform(curl);
    // The header list is freed when send returns, so the handle must not keep pointing at it for
    // later sends.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    if (code != CURLE_OK)
        throw transportError(code, url, options_);
    // The status is read only after a successful transfer.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

} // namespace pcp::http
