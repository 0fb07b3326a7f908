#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <stdexcept>
#include <string>

namespace pcp::http {

// What a workstation or plant may tune about the connection.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
    std::chrono::milliseconds totalTimeout{std::chrono::seconds(60)};
    // Empty: the server certificate is checked against the system's CA store.
    QString caFile;
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
};

// The request never got an HTTP answer. The message is one Portuguese
// sentence; it never carries credentials.
class TransportError : public std::runtime_error {
public:
    enum class Kind { Refused, Timeout, Certificate, Other };
    TransportError(Kind kind, const QString& message);

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// A blocking HTTP/1.1 client. Cookies the server sets are kept for the
// object's life; the credentials live only in memory and are never traced.
class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Basic authentication sent with the first request.
    void setBasicAuth(const QString& user, const QString& password);
    void setHeader(const QByteArray& name, const QByteArray& value);

    // Any HTTP answer, error statuses included, is returned; only a request
    // that got no answer raises TransportError.
    HttpResponse send(const QByteArray& method, const QString& url, const QByteArray& body);

private:
    void* curl_;
    HttpOptions options_;
    QList<QByteArray> headers_;
    std::string user_;
    std::string password_;
};

} // namespace pcp::http
