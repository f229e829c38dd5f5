#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "src/transport/appframe/Request.h"

class F2TransactionArgs;
class F2TransactionResponse;
class TransactionResult;

// A feature's transaction: the arguments' body on their application id, started through the
// gateway's transaction manager (cache and queue switches from the arguments). Feature classes
// derive from it and despatch with `despatchWithTransaction<TheirClass>(args)`.
//
// Each result of the transaction reaches the arguments' completion block as an
// F2TransactionResponse whose `request` is this object, on a background thread, never on the
// thread that despatched: a result the transaction layer hands over before the despatch has
// returned (a cached reply) is delivered asynchronously afterwards, and results keep their
// order. The transaction holds the request until its last result, so callers need not keep it.
class F2TransactionRequest : public Request, public std::enable_shared_from_this<F2TransactionRequest> {
public:
    // Makes a request of class T (default-constructible, derived from this class), starts it and
    // returns it.
    template <typename T = F2TransactionRequest>
    static std::shared_ptr<T> despatchWithTransaction(std::shared_ptr<F2TransactionArgs> args) {
        auto request = std::make_shared<T>();
        static_cast<F2TransactionRequest&>(*request).start(std::move(args));
        return request;
    }

    F2TransactionRequest();
    ~F2TransactionRequest() override;

    // The arguments it was despatched with.
    std::shared_ptr<F2TransactionArgs> args() const;
    std::int32_t appId() const { return appId_; }
    const std::string& body() const { return body_; }

    // The transaction layer's side.
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return cachable_; }
    int cacheRefreshTime() const override { return cacheTime_; }
    bool isPersistent() const override { return persistent_; }

    // Called by the request's transaction callback with each result.
    void receive(std::shared_ptr<TransactionResult> result);

private:
    void start(std::shared_ptr<F2TransactionArgs> args);
    void failToStart(const std::string& message, bool connectionError);
    void drain();
    void deliver(const std::shared_ptr<TransactionResult>& result);

    // Copied from the arguments at the start, read-only afterwards.
    std::shared_ptr<F2TransactionArgs> args_;
    std::int32_t appId_ = 0;
    std::string body_;
    bool cachable_ = true;
    bool persistent_ = false;
    int cacheTime_ = 0;
    std::function<void(std::shared_ptr<F2TransactionResponse>)> complete_;

    std::mutex deliveryMutex_;  // guards the four fields below
    bool started_ = false;      // the despatch has returned
    bool draining_ = false;     // a thread is delivering the pending results
    bool anyResult_ = false;
    std::deque<std::shared_ptr<TransactionResult>> pending_;
};
