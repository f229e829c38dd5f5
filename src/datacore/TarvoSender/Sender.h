#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Json {
class Value;
}

class TarvoTransport;
class TransactionManager;
class TransactionResult;

namespace Tarvo {

// Sends JSON service requests as transactions of the gateway's transaction manager: one handle
// (`Sender::Callback`) per request, whose body is exactly the request text, for one application
// id. The sender itself holds the transport and sends nothing on its own; it never fails, even
// without a transport (every request then fails as not connected).
//
// The manager is the one registered for the gateway ("TrSv") over this sender's transport: the
// sign-in run level registers it as soon as it makes the transport, and deletes it at log-off.
// A transport that no manager serves (none in the application; a second device's transport in a
// test process is one) takes the request directly, with the same outcomes.
//
// A request goes through the manager as its other transactions do (allowCachedResponse,
// deferCacheCheck, not overriding similar requests, queued at the front, throttle value 3000):
// it waits while ten transactions are outstanding. It is never folded into an identical request
// in flight (callers repeat a request they take for lost), never answered from a cache, and
// nothing of it is cached or journaled.
//
// Outcome: each sent request ends with exactly one call, either of its response function with the
// reply parsed as JSON (an object or an array) or of its error function with an `Error`; an empty
// function is skipped. Both run on the default-priority global queue, to which the transaction's
// result is posted (a direct request: the transport's delivery thread), never on the main thread
// and never on the thread that called `send`. After `cancel` no call starts. A transaction the
// manager drops without a result (its manager deleted at log-off) ends as a connection error.
//
// The time-out is the transport's (60 s of the platform clock after the request was written,
// checked every 5 s), reported as `TransactionError`.
//
// Failures carry only their kind. The gateway's error text may quote the request, so neither it
// nor a body is ever logged or passed on.
class Sender : public std::enable_shared_from_this<Sender> {
public:
    // The kind of failure given to an error function.
    enum Error : int {
        // Not delivered: no transport, not logged in, or the connection was lost before the reply.
        ConnectionError = 0,
        // The transaction ended without a usable reply: timed out, refused by the gateway (its
        // error reply), an empty reply ("No response from server") or one that is no JSON text
        // ("Failed parsing response").
        TransactionError = 1,
        // The reply is JSON text, but a bare value (a number, text, boolean or null) instead of an
        // object or an array.
        NotJsonReply = 2,
    };

    using ResponseFunction = std::function<void(const Json::Value& reply)>;
    using ErrorFunction = std::function<void(Error error)>;

    class Callback;

    // A sender over `transport` (which may be null).
    static std::shared_ptr<Sender> create(std::shared_ptr<TarvoTransport> transport);

    struct Passkey;
    Sender(const Passkey&, std::shared_ptr<TarvoTransport> transport);
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    // True while the transport reports itself ready for requests.
    bool isConnected() const;

    // A new request handle, never null; nothing is sent until `send`.
    std::shared_ptr<Callback> createWithCallback(std::int32_t applicationId, std::string requestText,
                                                 ResponseFunction response, ErrorFunction error) const;
    // The same as createWithCallback (the name some callers know it by).
    std::shared_ptr<Callback> createForAppFrameWithCallback(std::int32_t applicationId, std::string requestText,
                                                            ResponseFunction response, ErrorFunction error) const;

    const std::shared_ptr<TarvoTransport>& transport() const { return transport_; }

private:
    const std::shared_ptr<TarvoTransport> transport_;
};

// One request of a sender. Once sent, the transaction manager holds the handle (through the
// transaction's callback) until the outcome, so the caller need not keep it; a caller keeps it to
// cancel. Thread-safe.
class Sender::Callback : public std::enable_shared_from_this<Sender::Callback> {
public:
    struct Passkey;
    Callback(const Passkey&, std::shared_ptr<TarvoTransport> transport, std::int32_t applicationId,
             std::string requestText, ResponseFunction response, ErrorFunction error);
    ~Callback();
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    // Starts the request as a transaction, in the foreground (counted as network activity). Only
    // the first `send` or `sendBackground` of a handle sends; later ones and any after `cancel` do
    // nothing.
    void send();
    // The same as a background transaction: not counted as foreground network activity.
    void sendBackground();
    // Drops both functions: no call starts after this returns (one already running on another
    // thread finishes). A transaction still waiting in the manager is taken out and never sent;
    // the reply to one already sent is dropped when it arrives.
    void cancel();

    // Sends the request with the gateway's once flag (the gateway delivers it at most once). Only
    // before the request is sent.
    void setOnce(bool once = true);
    bool isOnce() const;

    // Seconds since the handle was made (platform clock).
    double age() const;
    std::int32_t applicationId() const;
    // Sent, not cancelled, and its outcome not yet delivered.
    bool isPending() const;

private:
    struct Impl;
    void start(bool foreground);
    // As a transaction of the manager that sends over the sender's transport.
    void startTransaction(std::shared_ptr<TransactionManager> manager, std::string body, bool once, bool foreground);
    // Straight onto a transport that no transaction manager serves.
    void enqueue(const std::shared_ptr<TarvoTransport>& transport, std::string body, bool once, bool foreground);
    // Fails the request as `code`, logging `reason`, from the global queue.
    void failSoon(const char* reason, Error code);
    // The transaction's result: a failure, or the reply to read.
    void finish(const std::shared_ptr<TransactionResult>& result);
    void deliverReply(const std::vector<std::uint8_t>& payload);
    void succeed(const Json::Value& reply);
    void fail(Error error);
    // Takes both functions out when the outcome is still due, so that only one call ever happens.
    bool takeFunctions(ResponseFunction& response, ErrorFunction& error);

    std::unique_ptr<Impl> impl_;
};

struct Sender::Passkey {
private:
    Passkey() = default;
    friend class Sender;
};

struct Sender::Callback::Passkey {
private:
    Passkey() = default;
    friend class Sender;
};

}  // namespace Tarvo
