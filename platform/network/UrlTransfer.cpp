#include "platform/network/UrlTransfer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cctype>
#include <mutex>
#include <set>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

namespace {

struct UrlTransferState {
    const UrlRequest* request = nullptr;
    const UrlTransfer::Hooks* hooks = nullptr;
    HttpUrlResponse response;
    bool responseDelivered = false;
    bool trustCancelled = false;
    bool trustAsked = false;     // the delegate saw this transfer's peer (on the handshake or on reuse)
    int connectionsUsed = 0;     // connections this transfer was about to send on (the library may retry)
    bool handshakeMade = false;  // the connection about to carry the request was opened by this transfer
    bool keptConnectionClosed = false;  // a kept connection was found closed before the request went out
    CURL* curl = nullptr;
    std::int64_t lastSent = 0;
    Date lastActivity{};
    bool timedOut = false;
    std::string host;
    int port = 443;
};

int urlTransferCtxIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

void urlTransferDeliverResponse(UrlTransferState& state) {
    if (state.responseDelivered || state.response.statusCode == 0) return;
    state.responseDelivered = true;
    if (state.hooks->response) state.hooks->response(state.response);
}

// Hands the verified chain (the server's certificate first, in DER) to the delegate; false when
// it cancels, and the transfer then sends nothing.
bool urlTransferAskTrust(UrlTransferState& state, STACK_OF(X509)* chain) {
    state.trustAsked = true;
    if (!state.hooks->challenge) return true;
    AuthenticationChallenge challenge;
    challenge.authenticationMethod = AuthenticationChallenge::kServerTrust;
    challenge.host = state.host;
    challenge.port = state.port;
    for (int i = 0; chain && i < sk_X509_num(chain); ++i) {
        unsigned char* der = nullptr;
        const int length = i2d_X509(sk_X509_value(chain, i), &der);
        if (length > 0) challenge.serverTrustCertificates.emplace_back(der, der + length);
        OPENSSL_free(der);
    }
    const auto disposition = state.hooks->challenge(challenge);
    if (disposition == AuthChallengeDisposition::CancelAuthenticationChallenge ||
        disposition == AuthChallengeDisposition::RejectProtectionSpace) {
        state.trustCancelled = true;
        return false;
    }
    return true;
}

// Asks the delegate about the server's trust once the library has verified the chain against the
// configured authorities; a cancel fails the handshake, so no byte of the body goes out. The state
// is the transfer that opened the connection: it is only read during that handshake (renegotiation
// is refused, so a kept connection never runs this again).
int urlTransferVerify(int preverified, X509_STORE_CTX* store) {
    if (!preverified || X509_STORE_CTX_get_error_depth(store) != 0) return preverified;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* state = ssl ? static_cast<UrlTransferState*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), urlTransferCtxIndex())) : nullptr;
    if (!state) return 0;  // a handshake no transfer is waiting for is refused
    state->handshakeMade = true;
    return urlTransferAskTrust(*state, X509_STORE_CTX_get0_chain(store)) ? 1 : 0;
}

// The sockets of the transfers' connections (opened and closed through the library's socket
// callbacks), so that the socket of a kept connection can be found from its addresses.
class UrlTransferSockets {
public:
    void add(int fd) {
        std::lock_guard lock(mutex_);
        open_.insert(fd);
    }
    void remove(int fd) {
        std::lock_guard lock(mutex_);
        open_.erase(fd);
    }
    // The socket connected from localIp:localPort to peerIp:peerPort, or -1.
    int find(const char* peerIp, int peerPort, const char* localIp, int localPort) {
        std::lock_guard lock(mutex_);
        for (const int fd : open_)
            if (matches(fd, false, peerIp, peerPort) && matches(fd, true, localIp, localPort)) return fd;
        return -1;
    }

private:
    static bool matches(int fd, bool local, const char* ip, int port) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        if ((local ? ::getsockname(fd, raw, &length) : ::getpeername(fd, raw, &length)) != 0) return false;
        char text[INET6_ADDRSTRLEN] = {};
        int found = -1;
        if (address.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            found = ntohs(v4->sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            found = ntohs(v6->sin6_port);
        }
        return found == port && ip && std::string(ip) == text;
    }

    std::mutex mutex_;  // guards open_
    std::set<int> open_;
};

UrlTransferSockets& urlTransferSockets() {
    static auto* sockets = new UrlTransferSockets;  // never destroyed: connections may close at exit
    return *sockets;
}

curl_socket_t urlTransferOpenSocket(void*, curlsocktype purpose, curl_sockaddr* address) {
    if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKET_BAD;
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd >= 0) urlTransferSockets().add(fd);
    return fd;
}

// Forgotten before it is closed: a socket opened meanwhile on another thread may get its number.
int urlTransferCloseSocket(void*, curl_socket_t fd) {
    urlTransferSockets().remove(fd);
    return ::close(fd);
}

// Between a reply and the next request an HTTP/1.1 connection carries nothing, so input waiting
// on a kept one (the server's TLS close alert, the end of its stream, a reset) means the server
// has closed it, and a request sent on it would be lost with its body gone. The library's own
// look before reuse peeks one raw byte and counts a pending close alert as a live connection.
bool urlTransferKeptConnectionClosed(UrlTransferState& state, const char* peerIp, int peerPort, const char* localIp,
                                     int localPort) {
    const curl_tlssessioninfo* session = nullptr;
    if (curl_easy_getinfo(state.curl, CURLINFO_TLS_SSL_PTR, &session) == CURLE_OK && session &&
        session->backend == CURLSSLBACKEND_OPENSSL && session->internals &&
        SSL_pending(static_cast<SSL*>(session->internals)) > 0)
        return true;
    const int fd = urlTransferSockets().find(peerIp, peerPort, localIp, localPort);
    if (fd < 0) return false;  // not one of ours: the library's own look stands
    pollfd polled{fd, POLLIN | POLLRDHUP, 0};
    return ::poll(&polled, 1, 0) > 0 && polled.revents != 0;
}

// Runs on every connection right before the request goes out. A new connection's handshake has
// already asked the delegate; a kept connection asks it here with the chain that connection
// verified, so every transfer's delegate (and the deny-list behind it) judges the peer it sends to.
// The library may retry a request that died on a kept connection; a retry after body bytes left
// is refused, so a dropped chunk is reported, never silently sent twice. A kept connection that
// the server closed while it idled is found here, before any byte of the request leaves.
int urlTransferBeforeRequest(void* user, char* peerIp, char* localIp, int peerPort, int localPort) {
    auto& state = *static_cast<UrlTransferState*>(user);
    const bool kept = !state.handshakeMade;
    state.handshakeMade = false;
    if (++state.connectionsUsed > 1 && state.lastSent > 0) return CURL_PREREQFUNC_ABORT;
    if (kept && urlTransferKeptConnectionClosed(state, peerIp, peerPort, localIp, localPort)) {
        state.keptConnectionClosed = true;
        return CURL_PREREQFUNC_ABORT;
    }
    if (state.trustAsked && state.connectionsUsed == 1) return CURL_PREREQFUNC_OK;
    const curl_tlssessioninfo* session = nullptr;
    if (curl_easy_getinfo(state.curl, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session ||
        session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
        return CURL_PREREQFUNC_ABORT;
    auto* ssl = static_cast<SSL*>(session->internals);
    if (SSL_get_verify_result(ssl) != X509_V_OK) return CURL_PREREQFUNC_ABORT;
    STACK_OF(X509)* chain = SSL_get0_verified_chain(ssl);
    if (!chain || sk_X509_num(chain) == 0) return CURL_PREREQFUNC_ABORT;
    return urlTransferAskTrust(state, chain) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

CURLcode urlTransferSslContext(CURL*, void* context, void* user) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_ex_data(ctx, urlTransferCtxIndex(), user);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, urlTransferVerify);
    // The peer's certificate cannot change on a live connection: TLS 1.3 has no renegotiation and
    // a TLS 1.2 server's request for one is refused. That is what makes a kept connection's
    // verified chain the one its peer still holds.
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
    return CURLE_OK;
}

std::size_t urlTransferHeader(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<UrlTransferState*>(user);
    std::string line(buffer, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    state.lastActivity = Date::now();
    if (line.rfind("HTTP/", 0) == 0) {
        const auto space = line.find(' ');
        state.response.statusCode = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        state.response.allHeaderFields.clear();
    } else if (line.empty()) {
        if (state.response.statusCode >= 200) urlTransferDeliverResponse(state);
        if (state.hooks->cancelled && state.hooks->cancelled()) return 0;  // stops the transfer
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        const std::string name = line.substr(0, colon);
        auto& field = state.response.allHeaderFields[name];
        // Cookies cannot be joined with commas (their dates hold one): each stays a line.
        const bool isCookie = name.size() == 10 && strncasecmp(name.c_str(), "Set-Cookie", 10) == 0;
        field = isCookie && !field.empty() ? field + "\n" + value : value;
    }
    return size * count;
}

std::size_t urlTransferWrite(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<UrlTransferState*>(user);
    state.lastActivity = Date::now();
    urlTransferDeliverResponse(state);
    if (state.hooks->cancelled && state.hooks->cancelled()) return 0;
    if (state.hooks->data) state.hooks->data(reinterpret_cast<const std::uint8_t*>(buffer), size * count);
    if (state.hooks->cancelled && state.hooks->cancelled()) return 0;
    return size * count;
}

int urlTransferProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
    auto& state = *static_cast<UrlTransferState*>(user);
    if (state.hooks->cancelled && state.hooks->cancelled()) return 1;
    const Date now = Date::now();
    if (uploaded > state.lastSent) {
        const std::int64_t step = uploaded - state.lastSent;
        state.lastSent = uploaded;
        state.lastActivity = now;
        if (state.hooks->sent) state.hooks->sent(step, uploaded, uploadTotal);
    }
    if (now.timeIntervalSince(state.lastActivity) > state.request->timeoutInterval) {
        state.timedOut = true;
        return 1;
    }
    return 0;
}

std::once_flag urlTransferGlobalInit;

// Idle handles, each keeping its connections open for the next transfer to the same peer with the
// same TLS settings (the library matches the CA file and verification settings before reusing).
// A handle serves one transfer at a time; TLS session resumption stays off, so every new
// connection makes a full handshake that meets the trust check.
class UrlTransferHandles {
public:
    CURL* take() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                CURL* curl = idle_.back();
                idle_.pop_back();
                curl_easy_reset(curl);
                return curl;
            }
        }
        return curl_easy_init();
    }
    void give(CURL* curl) {
        {
            std::lock_guard lock(mutex_);
            if (idle_.size() < kMaxIdle) {
                idle_.push_back(curl);
                return;
            }
        }
        curl_easy_cleanup(curl);
    }

private:
    static constexpr std::size_t kMaxIdle = 4;
    std::mutex mutex_;
    std::vector<CURL*> idle_;
};

UrlTransferHandles& urlTransferHandles() {
    static auto* handles = new UrlTransferHandles;  // never destroyed: transfers may run at exit
    return *handles;
}

// One run of the transfer on `curl`, with `state` fresh for it.
CURLcode urlTransferRun(CURL* curl, UrlTransferState& state, const UrlRequest& request, const std::string& caFile,
                        curl_slist* headers) {
    state.curl = curl;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSL_SESSIONID_CACHE, 0L);  // every new connection meets the trust check
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, urlTransferSslContext);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &state);
    // A connection keeps the close callback it was opened with, so its socket is forgotten when it
    // closes, whichever transfer closes it.
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, urlTransferOpenSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, urlTransferCloseSocket);
    // A kept connection's verification is only as fresh as its handshake: bound how long it idles
    // and how long it lives at all (a rotated CA file or an expiring certificate is met again).
    curl_easy_setopt(curl, CURLOPT_MAXAGE_CONN, 30L);
    curl_easy_setopt(curl, CURLOPT_MAXLIFETIME_CONN, 300L);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, urlTransferBeforeRequest);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &state);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutInterval * 1000));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodyLength));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.bodyLength ? reinterpret_cast<const char*>(request.body) : "");
    } else if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, urlTransferHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, urlTransferWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, urlTransferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    return curl_easy_perform(curl);
}

}  // namespace

std::optional<Error> UrlTransfer::perform(const UrlRequest& request, const std::string& caFile, const Hooks& hooks) {
    std::call_once(urlTransferGlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (request.url.rfind("https://", 0) != 0) return Error(kUrlErrorDomain, UrlErrorUnsupportedURL);
    CURLU* parsed = curl_url();
    char* host = nullptr;
    char* port = nullptr;
    const bool urlOk = curl_url_set(parsed, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
                       curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    UrlTransferState fresh;
    fresh.request = &request;
    fresh.hooks = &hooks;
    fresh.response.url = request.url;
    if (host) fresh.host = host;
    if (curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && port) fresh.port = std::atoi(port);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    if (!urlOk) return Error(kUrlErrorDomain, UrlErrorBadURL);

    CURL* curl = urlTransferHandles().take();
    if (!curl) return Error(kUrlErrorDomain, UrlErrorCannotConnectToHost);
    curl_slist* headers = request.method == "GET" ? nullptr : curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (request.method == "POST" && request.bodyLength == 0) headers = curl_slist_append(headers, "Content-Type:");
    UrlTransferState state = fresh;
    state.lastActivity = Date::now();
    CURLcode result = urlTransferRun(curl, state, request, caFile, headers);
    if (result == CURLE_ABORTED_BY_CALLBACK && state.keptConnectionClosed) {
        // Nothing of the request left and no hook was told: it starts again on a handle of its own,
        // whose first connection is a new one.
        curl_easy_cleanup(curl);
        curl = curl_easy_init();
        if (!curl) {
            curl_slist_free_all(headers);
            return Error(kUrlErrorDomain, UrlErrorCannotConnectToHost);
        }
        state = fresh;
        state.lastActivity = Date::now();
        result = urlTransferRun(curl, state, request, caFile, headers);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Only a transfer that ended cleanly leaves its connection for the next one.
    if (result == CURLE_OK && !state.trustCancelled && !(hooks.cancelled && hooks.cancelled()))
        urlTransferHandles().give(curl);
    else
        curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    if (result == CURLE_OK) {
        state.response.statusCode = static_cast<int>(status);
        urlTransferDeliverResponse(state);
        return std::nullopt;
    }
    if (hooks.cancelled && hooks.cancelled()) return Error(kUrlErrorDomain, UrlErrorCancelled);
    if (state.timedOut || result == CURLE_OPERATION_TIMEDOUT) return Error(kUrlErrorDomain, UrlErrorTimedOut);
    if (state.trustCancelled) return Error(kUrlErrorDomain, UrlErrorCancelledByTrust);
    if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE || result == CURLE_SSL_CONNECT_ERROR)
        return Error(kUrlErrorDomain, UrlErrorServerCertificateUntrusted);
    if (result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST)
        return Error(kUrlErrorDomain, UrlErrorCannotConnectToHost);
    return Error(kUrlErrorDomain, UrlErrorNetworkConnectionLost);
}

}  // namespace platform
