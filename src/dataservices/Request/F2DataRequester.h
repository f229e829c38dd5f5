#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2KeyValueDatabase;
class F2ServiceRequestImplementation;
class ITransactionManagerMarketDataLockAdapter;
class KXATarvoManager;
class TarvoTransport;

// Sends JSON service requests straight onto the gateway transport and keeps good replies as
// offline copies in the user's key-value database (context 3 by default), per user, encrypted,
// wiped with the other key-value databases at log-off.
//
// `execute`:
//  1. Offline: when the request allows it and this requester has not yet delivered a reply for
//     the request key (neither a copy nor a live reply), a kept copy is delivered at once, on the
//     calling thread, before `execute` returns (fromCache true, the date of the kept request).
//  2. Live: when the request allows it and the transport is running, the body goes out on the
//     request's application id with frame flags 0; the outcome arrives on a background queue.
//  3. When neither happened, the error callback gets "Cannot find offline data" and code 4 (so
//     without a connection and without a copy the caller hears at once). When a copy went out
//     in step 1 but live replies are allowed and the transport is not running, the error
//     callback follows on a background queue with code 1 and the request's own body, as a
//     transport failure would give: the caller learns the live reply did not come.
// Live outcomes: a reply with "errorMarketDataLocked" → code 3 with its message (the market-data
// lock adapter of the session is told on the main queue); a reply object without "error" that
// the request calls a success → the response callback (fromCache false), kept as the offline copy
// when the request allows it; any other reply → code 0 with the reply's text; a transport failure
// → code 2 for the gateway's error reply, else 1 (not delivered, timed out), with the text of the
// failure's payload, which for code 1 is the request's own body: callers must not show or log it
// above debug. Nothing is retried.
//
// Offline copies are kept under the request key in the bucket "F2DataRequester.<application id>"
// (so two services never answer with each other's replies), with the time the live request was
// sent as the record's creation date and the request's expiry. Thread-safe.
class F2DataRequester : public std::enable_shared_from_this<F2DataRequester> {
public:
    using Request = std::shared_ptr<F2ServiceRequestImplementation>;
    // (request, reply object, date of the request that fetched it, from the offline copy)
    using ResponseCallback =
        std::function<void(const Request& request, const platform::Value& response, platform::Date requestDate,
                           bool fromCache)>;
    // (request, message, fail code)
    using ErrorCallback = std::function<void(const Request& request, const std::string& message, int code)>;

    enum FailCode : int {
        FailCodeBadReply = 0,
        FailCodeTransport = 1,
        FailCodeGatewayError = 2,
        FailCodeMarketDataLocked = 3,
        FailCodeNoOfflineData = 4,
    };
    static constexpr const char* kNoOfflineDataMessage = "Cannot find offline data";
    static constexpr int kDefaultCacheDatabaseContext = 3;

    // What the user context hands over: its transport, its synced-queue owner (owner id and key
    // store of the offline database) and the offline database's context. Throws KXException
    // "Argument is null: tarvoManager" without an owner.
    static std::shared_ptr<F2DataRequester> create(std::shared_ptr<TarvoTransport> transport,
                                                   const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                                   int cacheDatabaseContext = kDefaultCacheDatabaseContext);

    struct Passkey;
    F2DataRequester(const Passkey&, std::shared_ptr<TarvoTransport> transport,
                    std::shared_ptr<F2KeyValueDatabase> cacheDatabase);
    ~F2DataRequester();
    F2DataRequester(const F2DataRequester&) = delete;
    F2DataRequester& operator=(const F2DataRequester&) = delete;

    // A new requester over the same transport, offline store and market-data lock adapter, with
    // in-flight and delivered bookkeeping of its own: what a service that owns its requester makes
    // of the one the user's context handed it, so that two services asking the same at once each
    // hear the answer (a requester drops a request equal to one it has in flight).
    std::shared_ptr<F2DataRequester> createForSameUser() const;

    // The adapter told of locked market data, held weakly. Without one, the adapter the session
    // set on the gateway's transaction manager at sign-in is told.
    void setMarketDataLockAdapter(const std::weak_ptr<ITransactionManagerMarketDataLockAdapter>& adapter);

    // True while a live request with the same in-flight key is out from this requester.
    bool hasInFlightServiceRequest(const F2ServiceRequestImplementation& request) const;

    void execute(const Request& request, ResponseCallback response, ErrorCallback error);
    // The live half of `execute` (sent whether or not the transport is running: a transport that
    // is not running fails it with code 1), with the same outcomes; exactly one callback.
    void executeLive(const Request& request, ResponseCallback response, ErrorCallback error);
    // The kept, unexpired copy as response(request, reply, its request date, true), else
    // error(request, "", 4); on the calling thread, before returning.
    void executeOffline(const Request& request, const ResponseCallback& response, const ErrorCallback& error);

    // "<class name>-<request key>".
    static std::string inFlightKey(const F2ServiceRequestImplementation& request);
    // The bucket of a service's offline copies.
    static std::string offlineBucket(std::int32_t appId);
    const std::shared_ptr<F2KeyValueDatabase>& cacheDatabase() const { return cacheDatabase_; }

private:
    bool deliverOfflineOnce(const Request& request, const std::string& key, const ResponseCallback& response);
    void liveAnswered(const Request& request, const std::string& inFlight, const platform::Data& reply,
                      platform::Date requestDate, const ResponseCallback& response, const ErrorCallback& error);
    void liveFailed(const Request& request, const std::string& inFlight, const platform::Data& payload, int kind,
                    const ErrorCallback& error);
    void finishInFlight(const std::string& inFlight);
    void tellMarketDataLock(const std::string& message) const;

    const std::shared_ptr<TarvoTransport> transport_;
    const std::shared_ptr<F2KeyValueDatabase> cacheDatabase_;

    mutable std::mutex requesterMutex_;  // guards the three fields below
    std::map<std::string, int> inFlight_;  // in-flight key → live requests out
    std::set<std::string> delivered_;      // request keys answered (copy or live)
    std::weak_ptr<ITransactionManagerMarketDataLockAdapter> marketDataLockAdapter_;
};

struct F2DataRequester::Passkey {
private:
    Passkey() = default;
    friend class F2DataRequester;
};
