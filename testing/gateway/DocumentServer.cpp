#include "testing/gateway/DocumentServer.h"

#include <json/json.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/TlsListener.h"

namespace testgateway {

namespace {

std::string documentServerLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string documentServerDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

const char* documentServerReason(int status) {
    switch (status) {
    case 200: return "OK";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 400: return "Bad Request";
    default: return "Error";
    }
}

}  // namespace

struct DocumentServer::Impl {
    Options options;
    TestCertificates certificates;
    std::unique_ptr<TlsListener> listener;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::uint16_t port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};

    mutable std::mutex stateMutex;  // guards every field below
    std::condition_variable released;
    std::map<std::string, Document> documents;
    std::vector<Received> received;
    std::vector<std::string> sessions;
    std::uint64_t releaseGeneration = 0;
    int held = 0;

    ~Impl() { shutdown(); }

    void shutdown() {
        stopping = true;
        {
            std::lock_guard lock(stateMutex);
            ++releaseGeneration;
        }
        released.notify_all();
        if (wakeWrite >= 0) {
            const char byte = 1;
            [[maybe_unused]] auto ignored = ::write(wakeWrite, &byte, 1);
        }
        if (thread.joinable()) thread.join();
        for (int* fd : {&wakeRead, &wakeWrite}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        listener.reset();
    }

    void openListener() {
        listener = std::make_unique<TlsListener>("document server", certificates, 0, false);
        port = listener->port();
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("document server: no pipe");
        wakeRead = pipeFds[0];
        wakeWrite = pipeFds[1];
    }

    void loop() {
        // A client that hangs up mid-body must cost a failed write, not the process: the signal of
        // a write to a closed socket stays blocked (and pending) on this thread.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        while (!stopping) {
            pollfd polled[2] = {{wakeRead, POLLIN, 0}, {listener->fd(), POLLIN, 0}};
            if (::poll(polled, 2, -1) < 0 && errno != EINTR) return;
            if (stopping) return;
            if (!(polled[1].revents & POLLIN)) continue;
            const int fd = ::accept4(listener->fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // A peer that stalls cannot hang the server (or its stop) for long.
            timeval timeout{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            SSL* ssl = SSL_new(listener->context());
            if (ssl && SSL_set_fd(ssl, fd) == 1 && SSL_accept(ssl) == 1) serve(ssl);
            if (ssl) {
                SSL_shutdown(ssl);
                SSL_free(ssl);
            }
            ERR_clear_error();
            ::close(fd);
        }
    }

    static bool writeAll(SSL* ssl, const char* data, std::size_t size) {
        while (size > 0) {
            const int n = SSL_write(ssl, data, static_cast<int>(std::min<std::size_t>(size, 16384)));
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    void answer(SSL* ssl, int status, const std::string& contentType, const std::string& body,
                std::optional<std::size_t> holdAfter) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + documentServerReason(status) + "\r\n";
        head += "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n";
        if (!writeAll(ssl, head.data(), head.size())) return;
        std::size_t first = holdAfter ? std::min(*holdAfter, body.size()) : body.size();
        if (!writeAll(ssl, body.data(), first)) return;
        if (holdAfter) {
            std::unique_lock lock(stateMutex);
            const auto generation = releaseGeneration;
            ++held;
            released.wait(lock, [&] { return releaseGeneration != generation; });
            --held;
        }
        if (!stopping) writeAll(ssl, body.data() + first, body.size() - first);
    }

    void serve(SSL* ssl) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        Received entry;
        std::size_t lineEnd = request.find("\r\n");
        const std::string requestLine = request.substr(0, lineEnd);
        const auto firstSpace = requestLine.find(' ');
        const auto secondSpace = requestLine.find(' ', firstSpace + 1);
        const std::string method = requestLine.substr(0, firstSpace);
        if (firstSpace != std::string::npos && secondSpace != std::string::npos)
            entry.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        for (std::size_t at = lineEnd + 2; at < request.size();) {
            const std::size_t end = request.find("\r\n", at);
            if (end == std::string::npos || end == at) break;
            const std::string line = request.substr(at, end - at);
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                entry.headers[documentServerLower(line.substr(0, colon))] = value;
            }
            at = end + 2;
        }
        static const std::string kPrefix = "/documents/";
        Document document;
        bool found = false;
        {
            std::lock_guard lock(stateMutex);
            if (method != "GET" || entry.target.rfind(kPrefix, 0) != 0) {
                entry.status = 400;
            } else {
                entry.documentId = documentServerDecode(entry.target.substr(kPrefix.size()));
                const bool headersOk = !entry.headers[kDeviceHeader].empty() && !entry.headers[kUniqueIdHeader].empty() &&
                                       std::find(sessions.begin(), sessions.end(), entry.headers[kSessionHeader]) !=
                                           sessions.end();
                const auto it = documents.find(entry.documentId);
                if (!headersOk) {
                    entry.status = 403;
                } else if (it == documents.end()) {
                    entry.status = 404;
                } else if (it->second.failTimes > 0) {
                    --it->second.failTimes;
                    entry.status = it->second.failStatus;
                } else {
                    entry.status = 200;
                    document = it->second;
                    found = true;
                }
            }
            received.push_back(entry);
        }
        if (found)
            answer(ssl, 200, document.contentType, document.body, document.holdAfter);
        else
            answer(ssl, entry.status, "text/plain", documentServerReason(entry.status), std::nullopt);
    }
};

std::shared_ptr<DocumentServer> DocumentServer::create() { return create(Options{}); }

std::shared_ptr<DocumentServer> DocumentServer::create(Options options) {
    auto impl = std::make_unique<Impl>();
    impl->options = std::move(options);
    return std::make_shared<DocumentServer>(std::move(impl));
}

DocumentServer::DocumentServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DocumentServer::~DocumentServer() { stop(); }

std::uint16_t DocumentServer::start() {
    impl_->certificates = impl_->options.certificates ? *impl_->options.certificates : TestCertificates::generate("localhost");
    impl_->openListener();
    impl_->thread = std::thread([impl = impl_.get()] { impl->loop(); });
    return impl_->port;
}

void DocumentServer::stop() { impl_->shutdown(); }

std::string DocumentServer::baseUrl() const { return "https://localhost:" + std::to_string(impl_->port) + "/documents"; }

void DocumentServer::writeCaFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << impl_->certificates.caCertificatePem;
}

void DocumentServer::setDocument(const std::string& documentId, Document document) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->documents[documentId] = std::move(document);
}

void DocumentServer::release() {
    {
        std::lock_guard lock(impl_->stateMutex);
        ++impl_->releaseGeneration;
    }
    impl_->released.notify_all();
}

int DocumentServer::heldCount() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->held;
}

std::vector<DocumentServer::Received> DocumentServer::requests() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->received;
}

std::vector<std::string> DocumentServer::sessions() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->sessions;
}

void DocumentServer::installSessionService(TestGateway& gateway) {
    const std::string location = baseUrl();
    gateway.setServiceHandler(
        kSessionApplicationId, impl_,
        [location](auto& impl, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            Json::Value parsed = GatewayJson::parse(body).value_or(Json::Value(Json::objectValue));
            if (!parsed.isObject()) parsed = Json::Value(Json::objectValue);
            const Json::Value& service = parsed.get("WQS-Service", Json::Value());
            const Json::Value& call = service.isObject() ? service["request"] : Json::Value::nullSingleton();
            const Json::Value& parameter = call.isObject() ? call["parameter"] : Json::Value::nullSingleton();
            const bool valid = call.isObject() && call["name"] == "CreateDownloadSession" && parameter.isObject() &&
                               parameter["uuid"].isIntegral() && parameter["deviceId"].isString();
            Json::Value answer(Json::objectValue);
            {
                std::lock_guard lock(impl.stateMutex);
                if (!valid) {
                    answer["ErrorResponse"]["code"] = 22;
                    answer["ErrorResponse"]["message"] = "Bad request";
                } else {
                    const std::string sessionId = "DOC-" + std::to_string(impl.sessions.size() + 1);
                    impl.sessions.push_back(sessionId);
                    answer["CreateDownloadSessionResponse"]["userInfo"]["sessionId"] = sessionId;
                    answer["CreateDownloadSessionResponse"]["downloadLocation"] = location;
                }
            }
            return Reply::ofText(GatewayJson::write(answer));
        });
}

}  // namespace testgateway
