#include "testing/gateway/LoopbackHttpsServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

#include "testing/gateway/TlsListener.h"

namespace testgateway {

LoopbackHttpsServer::LoopbackHttpsServer() = default;

LoopbackHttpsServer::~LoopbackHttpsServer() { shutdown(); }

void LoopbackHttpsServer::startServing(const std::string& owner, const TestCertificates& certificates,
                                       std::uint16_t port) {
    listener_ = std::make_unique<TlsListener>(owner, certificates, port, false);
    port_ = listener_->port();
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        listener_.reset();
        throw std::runtime_error(owner + ": no pipe");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    thread_ = std::thread([this] { loop(); });
}

void LoopbackHttpsServer::shutdown() {
    stopping_ = true;
    {
        std::lock_guard lock(stateMutex);
        ++releaseGeneration_;
    }
    released_.notify_all();
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto ignored = ::write(wakeWrite_, &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (int* fd : {&wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    listener_.reset();
}

void LoopbackHttpsServer::release() {
    {
        std::lock_guard lock(stateMutex);
        ++releaseGeneration_;
    }
    released_.notify_all();
}

int LoopbackHttpsServer::heldCount() const {
    std::lock_guard lock(stateMutex);
    return held_;
}

void LoopbackHttpsServer::waitForRelease(std::unique_lock<std::mutex>& lock) {
    const auto generation = releaseGeneration_;
    ++held_;
    // A reply that comes to hold after the stop began must not wait: the stop is joining this thread.
    released_.wait(lock, [&] { return releaseGeneration_ != generation || stopping_; });
    --held_;
}

void LoopbackHttpsServer::loop() {
    // A client that hangs up mid-body must cost a failed write, not the process: the signal of
    // a write to a closed socket stays blocked (and pending) on this thread.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    while (!stopping_) {
        pollfd polled[2] = {{wakeRead_, POLLIN, 0}, {listener_->fd(), POLLIN, 0}};
        if (::poll(polled, 2, -1) < 0 && errno != EINTR) return;
        if (stopping_) return;
        if (!(polled[1].revents & POLLIN)) continue;
        const int fd = ::accept4(listener_->fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // A peer that stalls cannot hang the server (or its stop) for long.
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(listener_->context());
        if (ssl && SSL_set_fd(ssl, fd) == 1 && SSL_accept(ssl) == 1) {
            ++accepted_;
            while (serve(ssl) && awaitNextRequest(ssl, fd)) {
            }
        }
        if (ssl) {
            // A second call would wait for the client's own close alert.
            if (!(SSL_get_shutdown(ssl) & SSL_SENT_SHUTDOWN)) SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ERR_clear_error();
        ::close(fd);
    }
}

bool LoopbackHttpsServer::clientWaiting() const {
    pollfd polled{listener_->fd(), POLLIN, 0};
    return ::poll(&polled, 1, 0) > 0 && (polled.revents & POLLIN);
}

bool LoopbackHttpsServer::awaitNextRequest(SSL* ssl, int fd) const {
    if (stopping_) return false;
    if (SSL_pending(ssl) > 0) return true;
    pollfd polled[3] = {{wakeRead_, POLLIN, 0}, {listener_->fd(), POLLIN, 0}, {fd, POLLIN, 0}};
    if (::poll(polled, 3, 5000) <= 0 || stopping_) return false;
    // A request already sent on the kept connection is served before a waiting client gets its
    // turn (that reply then closes): closed unread, it would be lost with its body, and its client
    // cannot tell whether to send it again. At its end, serve sees it.
    return (polled[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

std::optional<LoopbackHttpsServer::RequestHead> LoopbackHttpsServer::readHead(SSL* ssl, std::size_t limit) {
    std::string request;
    char buffer[16384];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = request.find("\r\n\r\n")) == std::string::npos && request.size() < limit) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    RequestHead head;
    head.complete = headEnd != std::string::npos;
    const std::size_t headerEnd = head.complete ? headEnd : request.size();
    const std::size_t lineEnd = request.find("\r\n");
    const std::string requestLine = request.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    head.method = requestLine.substr(0, firstSpace);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos)
        head.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    for (std::size_t at = lineEnd == std::string::npos ? headerEnd : lineEnd + 2; at < headerEnd;) {
        const std::size_t end = request.find("\r\n", at);
        if (end == std::string::npos || end == at) break;
        const std::string line = request.substr(at, end - at);
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            head.headers[name] = value;
        }
        at = end + 2;
    }
    if (head.complete) head.rest = request.substr(headEnd + 4);
    return head;
}

void LoopbackHttpsServer::closeKeptConnection(SSL* ssl) {
    const int fd = SSL_get_fd(ssl);
    SSL_shutdown(ssl);
    ::shutdown(fd, SHUT_WR);
    // Our end leaves FIN-WAIT-1 when the client's kernel acknowledges the end of the stream, that
    // is once the client's socket holds the close alert and the end. No event says so: look again
    // every millisecond.
    for (int waited = 0; waited < 2000 && !stopping_; ++waited) {
        tcp_info info{};
        socklen_t length = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 || info.tcpi_state != TCP_FIN_WAIT1) break;
        ::poll(nullptr, 0, 1);
    }
    ++keptClosed_;
}

bool LoopbackHttpsServer::writeAll(SSL* ssl, const char* data, std::size_t size) {
    while (size > 0) {
        const int n = SSL_write(ssl, data, static_cast<int>(std::min<std::size_t>(size, 16384)));
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

const char* LoopbackHttpsServer::reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 308: return "Resume Incomplete";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 411: return "Length Required";
    case 423: return "Locked";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

}  // namespace testgateway

std::string testgateway::LoopbackHttpsServer::percentDecode(const std::string& text, bool plusIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(plusIsSpace && text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}
