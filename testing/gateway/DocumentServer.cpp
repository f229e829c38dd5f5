/*
 * Serves documents over loopback HTTPS to clients that hold a session id, and hands out those ids
 * through a handler installed on the gateway. The base class's thread calls serve(), which records
 * the request and settles its status under stateMutex, then answers without holding it. The
 * gateway handler adds to the same session list that serveOne() checks. start() has to come before
 * sessionHandler(), which captures the base URL with its port, and before writeCaFile(), which
 * writes the certificate start() stored.
 */
#include "testing/gateway/DocumentServer.h"

#include <json/json.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/LoopbackHttpsServer.h"
#include "testing/gateway/TlsListener.h"

namespace testgateway {

struct DocumentServer::Impl : LoopbackHttpsServer {
    Options options;
    TestCertificates certificates;

    // Under stateMutex:
    std::map<std::string, Document> documents;
    std::vector<Received> received;
    std::vector<std::string> sessions;

    // Joins the serving thread while the members above still exist; the base destructor runs only
    // after they are gone.
    ~Impl() override { shutdown(); }

    // Content-Length announces the whole body even for a cut: with 100 bytes and cutAfter 40 the
    // head says 100 and 40 follow. A cut wins over a hold when both are set. With holdAfter 10, 10
    // bytes go out, the thread waits, then 90 follow. Values past the end are clamped to the body
    // size.
    void answer(SSL* ssl, int status, const std::string& contentType, const std::string& body,
                std::optional<std::size_t> holdAfter, std::optional<std::size_t> cutAfter = std::nullopt) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
        head += "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n";
        if (!writeAll(ssl, head.data(), head.size())) return;
        if (cutAfter) {
            writeAll(ssl, body.data(), std::min(*cutAfter, body.size()));
            return;
        }
        std::size_t first = holdAfter ? std::min(*holdAfter, body.size()) : body.size();
        if (!writeAll(ssl, body.data(), first)) return;
        if (holdAfter) {
            // The lock ends with this block, so a slow client taking the rest of the body does not
            // block users of stateMutex.
            std::unique_lock lock(stateMutex);
            waitForRelease(lock);
        }
        if (!stopping()) writeAll(ssl, body.data() + first, body.size() - first);
    }

    // One request per connection: the downloader's tests count connections and drops.
    bool serve(SSL* ssl) override {
        serveOne(ssl);
        return false;
    }

    void serveOne(SSL* ssl) {
        auto head = readHead(ssl, 16384);
        if (!head) return;
        Received entry;
        entry.target = head->target;
        entry.headers = std::move(head->headers);
        static const std::string kPrefix = "/documents/";
        Document document;
        bool found = false;
        {
            // The document is copied out under this lock because answer() may wait for a release,
            // which locks the same non-recursive mutex. The copy also keeps a running reply
            // unaffected by a later setDocument().
            std::lock_guard lock(stateMutex);
            if (head->method != "GET" || entry.target.rfind(kPrefix, 0) != 0) {
                entry.status = 400;
            } else {
                entry.documentId = percentDecode(entry.target.substr(kPrefix.size()));
                const bool headersOk = !entry.headers[kDeviceHeader].empty() && !entry.headers[kUniqueIdHeader].empty() &&
                                       std::find(sessions.begin(), sessions.end(), entry.headers[kSessionHeader]) !=
                                           sessions.end();
                const auto it = documents.find(entry.documentId);
                // Headers are checked before the document, so an unknown id without a valid
                // session gets 403, not 404, and refused requests do not use up failTimes. With
                // failTimes 2 and failStatus 503, two accepted requests get 503 and the third gets
                // the document.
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
            // Recorded before the reply is sent, so requests() already shows a request whose body
            // is still held.
            received.push_back(entry);
        }
        if (found)
            answer(ssl, 200, document.contentType, document.body, document.holdAfter, document.cutAfter);
        else
            answer(ssl, entry.status, "text/plain", reasonPhrase(entry.status), std::nullopt);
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

// Meant for one start per object: shutdown() sets stopping_ for good, so a thread started
// afterwards would leave its loop at once.
std::uint16_t DocumentServer::start() {
    impl_->certificates = impl_->options.certificates ? *impl_->options.certificates : TestCertificates::generate("localhost");
    impl_->startServing("document server", impl_->certificates, 0);
    return impl_->port();
}

void DocumentServer::stop() { impl_->shutdown(); }

std::string DocumentServer::baseUrl() const { return "https://localhost:" + std::to_string(impl_->port()) + "/documents"; }

void DocumentServer::writeCaFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << impl_->certificates.caCertificatePem;
}

// Replaces the whole entry, its remaining failTimes included.
void DocumentServer::setDocument(const std::string& documentId, Document document) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->documents[documentId] = std::move(document);
}

void DocumentServer::release() { impl_->release(); }

int DocumentServer::heldCount() const { return impl_->heldCount(); }

std::vector<DocumentServer::Received> DocumentServer::requests() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->received;
}

std::vector<std::string> DocumentServer::sessions() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->sessions;
}

void DocumentServer::installSessionService(TestGateway& gateway) { gateway.setHandler(kSessionApplicationId, sessionHandler()); }

TestGateway::Handler DocumentServer::sessionHandler() const {
    const std::string location = baseUrl();
    // A weak reference, so a handler kept by the gateway does not keep the server's state and
    // thread alive.
    std::weak_ptr<Impl> weak = impl_;
    return [weak, location](const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            const auto self = weak.lock();
            if (!self) return std::nullopt;
            auto& impl = *self;
            const std::string body = request.bodyText();
            Json::Value parsed = GatewayJson::parse(body).value_or(Json::Value(Json::objectValue));
            // The parser also accepts an array such as [1], which cannot be looked up by name; it
            // is treated as an empty object and ends as a bad request.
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
                    // Ids run DOC-1, DOC-2 and so on, unique because the list only grows and the
                    // lock covers both size() and push_back().
                    const std::string sessionId = "DOC-" + std::to_string(impl.sessions.size() + 1);
                    impl.sessions.push_back(sessionId);
                    answer["CreateDownloadSessionResponse"]["userInfo"]["sessionId"] = sessionId;
                    answer["CreateDownloadSessionResponse"]["downloadLocation"] = location;
                }
            }
            return Reply::ofText(GatewayJson::write(answer));
        };
}

}  // namespace testgateway
