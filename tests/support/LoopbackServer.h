#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace Support {

// An HTTP server on 127.0.0.1 inside the test process: register routes on Server(), then Start(). Handlers that
// wait poll Stopping() so the server shuts down promptly.
class LoopbackServer {
public:
    LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}
    virtual ~LoopbackServer() { Stop(); }

    httplib::Server& Server() { return *m_Server; }
    void Start() {
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        for (int i = 0; i < 200 && !m_Server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void Stop() {
        m_Stopping = true;
        if (m_Thread.joinable()) {
            m_Server->stop();
            m_Thread.join();
        }
    }
    bool Stopping() const { return m_Stopping; }
    // Waits up to `ms`, less when the server stops.
    void Wait(int ms) const {
        for (int i = 0; i < ms / 5 && !m_Stopping; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int Port() const { return m_Port; }
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return m_Scheme + "://" + host + ":" + std::to_string(m_Port) + path;
    }

protected:
    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : m_Server(std::move(server)), m_Scheme(std::move(scheme)) {}

private:
    std::unique_ptr<httplib::Server> m_Server;
    std::string m_Scheme;
    std::thread m_Thread;
    std::atomic<bool> m_Stopping{false};
    int m_Port = 0;
};

// A loopback port that nothing listens on (bound, then released).
inline int UnusedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

} // namespace Support
