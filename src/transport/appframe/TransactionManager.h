#pragma once

#include <cstddef>
#include <memory>
#include <string>

class Cache;
class ITransactionManagerMarketDataLockAdapter;
class PersistentRequestManager;
class Request;
class Response;
class TransactionCallback;
class TransactionRequest;
class TransactionResult;
class TransportInterface;

// The one entry through which features start requests of the transaction layer: answers from the
// response cache, merges identical requests, holds back throttled ones while ten are outstanding,
// keeps persistent ones in the persistent request queue, and hands the rest to its transport.
// Replies are parsed, cached and delivered to every transaction they answer. One manager per
// transport, registered with TransactionManagerFactory and found by the transport's server type.
//
// Thread-safe. Callbacks are never called while the manager holds its lock; cached results are
// delivered on the starting thread before startTransaction returns, network results on the
// transport's delivery threads. A callback that uses its manager later holds it weakly
// (`weak_from_this`): the managers go when the signed-in session ends, while results they
// delivered may still wait on a queue.
class TransactionManager : public std::enable_shared_from_this<TransactionManager> {
public:
    // How a transaction is started. The defaults are the usual rule: a cached answer may serve,
    // checked when the transaction is taken up rather than at once, identical requests merged,
    // queued at the front, held back while ten are outstanding (any positive throttle value holds
    // a transaction back; 0 or less never does).
    struct Options {
        bool allowCachedResponse = true;
        bool deferCacheCheck = true;
        bool overrideSimilarRequests = false;
        bool queueAtFront = true;
        long throttleValue = 3000;
    };

    // Starts the transport with this manager; a null transport raises KXException.
    TransactionManager(std::unique_ptr<TransportInterface> transport,
                       std::shared_ptr<PersistentRequestManager> persistentQueue, std::shared_ptr<Cache> cache);
    // Stops and deletes the transport; waiting and outstanding transactions are dropped without results.
    ~TransactionManager();
    TransactionManager(const TransactionManager&) = delete;
    TransactionManager& operator=(const TransactionManager&) = delete;

    // The features' entry: `startTransaction(request, callback, {})` for the usual rule,
    // `{.allowCachedResponse = false}` and the like for another.
    bool startTransaction(std::shared_ptr<Request> request, std::shared_ptr<const TransactionCallback> callback,
                          const Options& options);
    // The same with the five flags in order; (true, true, false, true, 3000) is the usual rule.
    bool startTransaction(std::shared_ptr<Request> request, std::shared_ptr<const TransactionCallback> callback,
                          bool allowCachedResponse, bool deferCacheCheck, bool overrideSimilarRequests,
                          bool queueAtFront, long throttleValue);
    // The posted step (TransportInterface::postTransactionRequest calls it). False when it failed.
    bool startTransaction(std::shared_ptr<TransactionRequest> transaction);
    // A reply arrived for the request.
    void processResponse(std::shared_ptr<Request> request, const void* data, std::size_t length,
                         const std::string& serverType);
    // Delivers a result to every outstanding transaction it answers, then sends waiting ones.
    void notifyTransactionFinished(std::shared_ptr<TransactionResult> result);
    // Drops every waiting transaction of that callback; outstanding ones still get their results.
    void cancelTransactions(std::shared_ptr<const TransactionCallback> callback);

    // For a cachable request the cache's entry, else empty. No callback, no read-time change.
    std::shared_ptr<Response> getCachedResponse(std::shared_ptr<Request> request);
    bool hasCachedResponse(std::shared_ptr<Request> request);

    // A reply refused with -5 that the adapter wants retried is sent again after this many
    // seconds of the platform clock.
    static constexpr double kMarketDataResendDelaySeconds = 1;

    // Replaces the adapter (an empty pointer removes it).
    void setMarketDataLockAdapter(std::shared_ptr<ITransactionManagerMarketDataLockAdapter> adapter);
    // The adapter set, if any (requests sent beside this manager tell it of locks too).
    std::shared_ptr<ITransactionManagerMarketDataLockAdapter> currentAdapter() const;
    // The transport is up: replays the persistent request queue.
    void onTransportConnected();

    TransportInterface& getTransport() const { return *transport_; }
    const std::shared_ptr<Cache>& getCache() const { return cache_; }
    const std::shared_ptr<PersistentRequestManager>& getPersistentRequestManager() const { return persistentQueue_; }

    // The first registered manager; raises KXException when there is none.
    static TransactionManager* getInstance();
    // The manager whose transport has that server type; raises KXException when there is none.
    static TransactionManager* getInstance(const std::string& serverType);

private:
    struct State;

    bool serveFromCache(const std::shared_ptr<Request>& request,
                        const std::shared_ptr<const TransactionCallback>& callback);
    void resendAfterMarketDataLock(const std::shared_ptr<Request>& request, const std::string& serverType,
                                   const std::string& errorMessage);

    std::unique_ptr<TransportInterface> transport_;
    std::shared_ptr<Cache> cache_;
    std::shared_ptr<PersistentRequestManager> persistentQueue_;
    // The waiting queue, the outstanding list and the adapter, each with the lock that guards it.
    std::unique_ptr<State> state_;
};
