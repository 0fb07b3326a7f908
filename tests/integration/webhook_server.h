/*
 * Runs a real HTTP or HTTPS server in its own thread on a loopback port chosen by the kernel, and
 * answers POST, PUT and DELETE on any path. Each request is stored under a mutex before the
 * handler set by answer() runs, so a test can read received() once its client call has returned.
 * closedPort() gives a port where nothing listens, for cases where the connection must fail.
 */
#pragma once

// A real HTTP(S) server on 127.0.0.1 that answers as each test tells it and
// records what it received.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pcp::test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    std::string header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class WebhookServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Plain HTTP, or HTTPS with the given certificate and key files.
    WebhookServer(const std::string& certFile = {}, const std::string& keyFile = {})
    {
        if (certFile.empty())
            server_ = std::make_unique<httplib::Server>();
        else
            server_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
        // The handler is copied under the lock and called outside it, so a handler can call
        // received() or answer() without deadlocking on the non-recursive mutex.
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                received_.push_back({request.method, request.path, request.body, request.headers});
            }
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                handler = handler_;
            }
            if (handler)
                handler(request, response);
        };
        // Only these three methods are routed, so any other method never reaches handle and is not
        // recorded.
        server_->Post(".*", handle);
        server_->Put(".*", handle);
        server_->Delete(".*", handle);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits until the server is listening, so a test's first request cannot race the server
        // start.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    ~WebhookServer()
    {
        // stop() must come first because it makes listen_after_bind return; otherwise join would
        // block.
        server_->stop();
        thread_.join();
    }

    void answer(Handler handler)
    {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    // Answers every request with this status, body and content type.
    void answer(int status, const std::string& body, const std::string& type = "application/json")
    {
        // An empty body sets only the status and leaves the response without content.
        answer([=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            if (!body.empty())
                response.set_content(body, type);
        });
    }

    std::vector<ReceivedRequest> received()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::mutex mutex_;
    Handler handler_;
    std::vector<ReceivedRequest> received_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens: bound for a moment, never
// listened on, then closed.
inline int closedPort()
{
    // The address is value-initialized, so sin_port is zero and bind lets the kernel choose a free
    // port, which getsockname then reads back.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace pcp::test
