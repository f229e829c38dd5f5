// Locking rule of the transaction layer.
//
// The manager's lists lock (State::listsMutex) guards the waiting queue and the outstanding list
// and nothing else. While it is held the manager calls out to nothing: not the transport (send,
// identity texts), not the response cache, not the persistent request queue, not the market-data
// adapter, not a virtual of a request, not a callback, and no destructor of a request or callback
// runs under it (removed entries are released after the lock). Whatever a step needs from those is
// computed before the lock is taken (identity text, persistence and completeness flags of the
// request, the similarity answers) or collected under it and done after it is released (sends,
// persistent-queue rows, deliveries).
//
// So the lists lock is always the innermost lock of any thread: a caller may hold its own lock when
// it enters the manager (the persistent queue does when it replays), but the manager never takes
// another lock while holding its own. No cycle of lock waits can include it, whatever order other
// objects take their locks in. The adapter slot has a lock of its own, held only to copy the
// pointer. Results are always delivered with no lock of the manager held; a send that fails at
// once re-enters notifyTransactionFinished on the same thread, which then finds the lists unlocked.

#include "src/transport/appframe/TransactionManager.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionRequest.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/TransportInterface.h"

namespace {

// A throttled transaction waits while this many are outstanding.
constexpr std::size_t kTransactionThrottleLimit = 10;

long transactionManagerNowSeconds() {
    return static_cast<long>(platform::Date::now().secondsSince1970);
}

// One queued transaction with what the manager needs of its request under the lists lock,
// computed before the lock is taken.
struct TransactionEntry {
    std::shared_ptr<TransactionRequest> transaction;
    std::string identity;            // the transport's identity text; empty when parsedSeparately
    bool parsedSeparately = false;   // the request responsesNeedToBeParsed: never merged
    bool persistent = false;
    bool requireComplete = true;
    bool ownsRow = false;            // a row of the persistent queue was written for it at its start

    const std::shared_ptr<Request>& request() const { return transaction->getRequest(); }
    bool isIdenticalTo(const std::string& otherIdentity) const { return !parsedSeparately && identity == otherIdentity; }
};

// Calls a callback, keeping its failure from ending the delivery to the others (or the thread).
void transactionManagerDeliver(const std::shared_ptr<const TransactionCallback>& callback,
                               const std::shared_ptr<TransactionResult>& result) {
    if (!callback) return;
    try {
        callback->processResponseImp(result);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "transaction callback error %s", e.what());
    } catch (...) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "transaction callback error %s", "Unknown error");
    }
}

}  // namespace

struct TransactionManager::State {
    CMutex listsMutex;  // guards waiting, waitingIdentities and outstanding; see the rule at the top of this file
    std::deque<TransactionEntry> waiting;
    // How many waiting transactions have each identity (those that may be merged only), so that a
    // send looks through the waiting queue only when identical ones wait, and only until it has
    // found them all: a long queue of distinct requests is not walked once per reply.
    std::unordered_map<std::string, std::size_t> waitingIdentities;
    std::vector<TransactionEntry> outstanding;

    std::mutex adapterMutex;  // guards adapter
    std::shared_ptr<ITransactionManagerMarketDataLockAdapter> adapter;

    // Under listsMutex: whether an outstanding transaction has that identity.
    bool hasOutstandingIdentical(const TransactionEntry& entry) const {
        if (entry.parsedSeparately) return false;
        return std::any_of(outstanding.begin(), outstanding.end(),
                           [&](const TransactionEntry& other) { return other.isIdenticalTo(entry.identity); });
    }

    // Under listsMutex: every change of the waiting queue keeps waitingIdentities (removals call
    // forgetWaiting before the entry is moved out).
    void pushWaiting(TransactionEntry entry, bool atFront) {
        if (!entry.parsedSeparately) ++waitingIdentities[entry.identity];
        if (atFront) {
            waiting.push_front(std::move(entry));
        } else {
            waiting.push_back(std::move(entry));
        }
    }
    void forgetWaiting(const TransactionEntry& entry) {
        if (entry.parsedSeparately) return;
        const auto found = waitingIdentities.find(entry.identity);
        if (found != waitingIdentities.end() && --found->second == 0) waitingIdentities.erase(found);
    }
    TransactionEntry popWaiting() {
        TransactionEntry next = std::move(waiting.front());
        waiting.pop_front();
        forgetWaiting(next);
        return next;
    }

    // Under listsMutex: moves every waiting transaction identical to `entry` to the end of the
    // outstanding list, in queue order; the moved ones are appended to `moved`.
    void moveIdenticalWaiting(const TransactionEntry& entry, std::vector<TransactionEntry>* moved) {
        if (entry.parsedSeparately) return;
        const auto found = waitingIdentities.find(entry.identity);
        if (found == waitingIdentities.end()) return;
        std::size_t left = found->second;
        waitingIdentities.erase(found);
        for (auto it = waiting.begin(); left > 0 && it != waiting.end();) {
            if (it->isIdenticalTo(entry.identity)) {
                outstanding.push_back(*it);
                if (moved) moved->push_back(*it);
                it = waiting.erase(it);
                --left;
            } else {
                ++it;
            }
        }
    }
};

TransactionManager::TransactionManager(std::unique_ptr<TransportInterface> transport,
                                       std::shared_ptr<PersistentRequestManager> persistentQueue,
                                       std::shared_ptr<Cache> cache)
    : transport_(std::move(transport)),
      cache_(std::move(cache)),
      persistentQueue_(std::move(persistentQueue)),
      state_(std::make_unique<State>()) {
    if (!transport_) throw KXException("TransactionManager created with null TransportInterface");
    transport_->startTransportInterface(*this);
}

TransactionManager::~TransactionManager() {
    transport_->stopTransportInterface();
    transport_.reset();
    // The lists go with state_: their transactions end without results.
}

std::shared_ptr<ITransactionManagerMarketDataLockAdapter> TransactionManager::currentAdapter() const {
    std::lock_guard<std::mutex> guard(state_->adapterMutex);
    return state_->adapter;
}

void TransactionManager::setMarketDataLockAdapter(std::shared_ptr<ITransactionManagerMarketDataLockAdapter> adapter) {
    std::shared_ptr<ITransactionManagerMarketDataLockAdapter> previous;
    {
        std::lock_guard<std::mutex> guard(state_->adapterMutex);
        previous = std::exchange(state_->adapter, std::move(adapter));
    }
}

bool TransactionManager::serveFromCache(const std::shared_ptr<Request>& request,
                                        const std::shared_ptr<const TransactionCallback>& callback) {
    if (!cache_) return false;
    std::shared_ptr<Response> response = cache_->getCacheEntry(request, *transport_);
    if (!response) return false;
    const bool stale = response->isStale();
    auto result = std::make_shared<TransactionResult>(request, response, true, !stale, 0, std::string(), false,
                                                      transport_->getServerType());
    response->setReadTime(transactionManagerNowSeconds());
    transactionManagerDeliver(callback, result);
    return !stale;
}

bool TransactionManager::startTransaction(std::shared_ptr<Request> request,
                                          std::shared_ptr<const TransactionCallback> callback, const Options& options) {
    return startTransaction(std::move(request), std::move(callback), options.allowCachedResponse,
                            options.deferCacheCheck, options.overrideSimilarRequests, options.queueAtFront,
                            options.throttleValue);
}

bool TransactionManager::startTransaction(std::shared_ptr<Request> request,
                                          std::shared_ptr<const TransactionCallback> callback, bool allowCachedResponse,
                                          bool deferCacheCheck, bool overrideSimilarRequests, bool queueAtFront,
                                          long throttleValue) {
    auto transaction = std::make_shared<TransactionRequest>(request, callback, allowCachedResponse, deferCacheCheck,
                                                            overrideSimilarRequests, queueAtFront, throttleValue);
    if (request && allowCachedResponse && !deferCacheCheck && request->isCachable()) {
        if (serveFromCache(request, callback)) return true;  // fresh: nothing is sent
    }
    return transport_->postTransactionRequest(std::move(transaction));
}

bool TransactionManager::startTransaction(std::shared_ptr<TransactionRequest> transaction) {
    try {
        if (!transaction || !transaction->getRequest()) throw KXException("startTransaction called with null Request");
        const std::shared_ptr<Request>& request = transaction->getRequest();
        const std::shared_ptr<const TransactionCallback>& callback = transaction->getCallback();

        // Everything the lists lock needs of the request, before it is taken.
        TransactionEntry entry;
        entry.transaction = transaction;
        entry.parsedSeparately = request->responsesNeedToBeParsed();
        if (!entry.parsedSeparately) entry.identity = transport_->getSerialisedRequest(request);
        entry.persistent = request->isPersistent();
        entry.requireComplete = request->requireCompleteResponse();

        if (transaction->getAllowCachedResponse() && transaction->getDeferCacheCheck() && request->isCachable()) {
            if (serveFromCache(request, callback)) return true;
        }

        if (transaction->getOverrideSimilarRequests()) {
            // Which waiting transactions of this callback the new request replaces: asked of their
            // requests without the lock, then removed under it if still waiting.
            std::vector<std::shared_ptr<TransactionRequest>> candidates;
            {
                std::lock_guard<CMutex> guard(state_->listsMutex);
                for (const auto& waiting : state_->waiting) {
                    if (waiting.transaction->getCallback() == callback) candidates.push_back(waiting.transaction);
                }
            }
            std::vector<std::shared_ptr<TransactionRequest>> similar;
            for (const auto& candidate : candidates) {
                if (candidate->getRequest()->isSimilarRequest(request, *transport_)) similar.push_back(candidate);
            }
            std::vector<TransactionEntry> dropped;  // released after the lock
            if (!similar.empty()) {
                std::lock_guard<CMutex> guard(state_->listsMutex);
                auto& waiting = state_->waiting;
                for (auto it = waiting.begin(); it != waiting.end();) {
                    if (std::find(similar.begin(), similar.end(), it->transaction) != similar.end()) {
                        state_->forgetWaiting(*it);
                        dropped.push_back(std::move(*it));
                        it = waiting.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }

        // A persistent request that will be sent or wait gets its row before it becomes visible in
        // either list, so that no reply can arrive (and remove the row) before the row is written.
        // A duplicate gets none: it is never sent itself, and the reply that answers it removes
        // only the row of the request that was sent. So the lists are looked at first, the row is
        // written only for a request that is not a duplicate, and the lists are looked at again.
        bool duplicate = false;
        std::vector<TransactionEntry> moved;
        const bool needsRow = entry.persistent && persistentQueue_;
        for (;;) {
            {
                std::lock_guard<CMutex> guard(state_->listsMutex);
                duplicate = state_->hasOutstandingIdentical(entry);
                if (duplicate || !needsRow || entry.ownsRow) {
                    if (!duplicate && transaction->getThrottleValue() > 0 &&
                        state_->outstanding.size() >= kTransactionThrottleLimit) {
                        state_->pushWaiting(std::move(entry), transaction->getQueueAtFront());
                        return true;
                    }
                    state_->outstanding.push_back(entry);
                    if (!duplicate && !entry.parsedSeparately) state_->moveIdenticalWaiting(entry, &moved);
                    break;
                }
            }
            persistentQueue_->addToQueue(request, *transport_);
            entry.ownsRow = true;
        }
        // A duplicate is answered by the reply to the identical transaction already on its way. One
        // that became a duplicate after its row was written keeps the row until that reply (which
        // removes it, see processResponse), so that a request started after the reply keeps its own.
        if (duplicate) return true;

        // The request about to be sent stands for the identical waiting ones it took along: their
        // rows go, and this request's row is written again in case it shared their key.
        bool removedRows = false;
        for (const auto& other : moved) {
            if (other.persistent && persistentQueue_) {
                persistentQueue_->removeFromQueue(other.request(), *transport_);
                removedRows = true;
            }
        }
        if (removedRows && entry.persistent && persistentQueue_) persistentQueue_->addToQueue(request, *transport_);

        transport_->send(request);
        return true;
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "startTransaction error %s", e.reason());
        return false;
    }
}

void TransactionManager::processResponse(std::shared_ptr<Request> request, const void* data, std::size_t length,
                                         const std::string& serverType) {
    if (!request) return;
    // The rows to remove: the sent request's, and those of duplicates that joined it after writing
    // their own (the reply answers them too). They go while the duplicates are still outstanding,
    // so an identical request started meanwhile joins them without a row of its own.
    std::vector<std::shared_ptr<Request>> rows;
    if (request->isPersistent()) rows.push_back(request);
    if (persistentQueue_ && !request->responsesNeedToBeParsed()) {
        try {
            const std::string identity = transport_->getSerialisedRequest(request);
            std::lock_guard<CMutex> guard(state_->listsMutex);
            for (auto& other : state_->outstanding) {
                if (other.ownsRow && other.request() != request && other.isIdenticalTo(identity)) {
                    other.ownsRow = false;
                    rows.push_back(other.request());
                }
            }
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Could not remove persistent request %s", e.reason());
        }
    }
    for (const auto& row : rows) {
        if (!persistentQueue_) break;
        try {
            persistentQueue_->removeFromQueue(row, *transport_);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Could not remove persistent request %s", e.what());
        }
    }

    std::shared_ptr<Response> response;
    bool unchanged = false;
    int errorCode = 0;
    std::string errorMessage;
    try {
        std::shared_ptr<Response> parsed = request->createResponse();
        if (!parsed) throw KXException("createResponse gave no response");
        parsed->initWithPayload(static_cast<const char*>(data), data ? length : 0, serverType);
        response = parsed;  // from here on the result carries the parsed response
        const long now = transactionManagerNowSeconds();
        response->setReadTime(now);
        response->setUpdateTime(now);
        if (request->isCachable() && cache_) {
            unchanged = cache_->setCacheEntry(request, response, data, data ? length : 0, *transport_);
        }
    } catch (const BackendErrorException& e) {
        errorCode = e.errorCode();
        errorMessage = e.reason();
    } catch (const KXException& e) {
        errorCode = -1;
        errorMessage = e.reason();
    } catch (...) {
        errorCode = -1;
        errorMessage = "Unknown error";
    }

    if (errorCode == -5) {
        if (auto adapter = currentAdapter()) {
            if (adapter->shouldRetryMarketDataTransactions()) {
                const int sinceLock = adapter->intervalSinceLastLockRequested();
                // The transaction stays outstanding; the reply to the resend answers it. The line
                // is logged once the resend is scheduled.
                resendAfterMarketDataLock(request, serverType, errorMessage);
                KXLOG_LONG(KXConsoleCategory::LOG, LogLevelType::DEBUG,
                           "Market Data Locked. Retrying. Time since lock requested %i seconds", sinceLock);
                return;
            } else {
                adapter->notifyNeedsMarketDataLock(errorMessage);
            }
        }
    }

    auto result = std::make_shared<TransactionResult>(request, response, false, true, errorCode, errorMessage, false,
                                                      serverType);
    result->responseUnchanged_ = unchanged;
    notifyTransactionFinished(std::move(result));
}

void TransactionManager::resendAfterMarketDataLock(const std::shared_ptr<Request>& request,
                                                   const std::string& serverType, const std::string& errorMessage) {
    // The refusal was already in flight when market data was acquired. Sending again at once
    // would ask a service that still answers "locked" in a tight loop for the whole retry window;
    // a second on the platform clock between sends keeps the window's purpose at a few requests.
    const TransactionManager* self = this;
    platform::dispatch::Queue::global()->after(kMarketDataResendDelaySeconds, [self, request, serverType, errorMessage] {
        // The manager found the way replies find theirs; one that went meanwhile (log-off) took
        // the transaction with it.
        std::shared_ptr<TransactionManager> manager;
        try {
            manager = TransactionManagerFactory::getFactory()->findInstance(serverType);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "No transaction manager for %s: %s", serverType, e.what());
        }
        if (!manager || manager.get() != self) return;
        try {
            manager->transport_->send(request);
        } catch (const KXException& e) {
            // Not sent again: deliver the refusal rather than leave the transaction waiting forever.
            KXLOG_ERROR(KXConsoleCategory::LOG, "startTransaction error (%s)", e.reason());
            manager->notifyTransactionFinished(
                std::make_shared<TransactionResult>(request, nullptr, false, true, -5, errorMessage, false, serverType));
        }
    });
}

void TransactionManager::notifyTransactionFinished(std::shared_ptr<TransactionResult> result) {
    if (!result) return;
    const std::shared_ptr<Request>& resultRequest = result->request_;

    // The result's identity, when it may answer identical transactions too.
    bool mergeable = false;
    std::string identity;
    if (resultRequest) {
        try {
            if (!resultRequest->responsesNeedToBeParsed()) {
                identity = transport_->getSerialisedRequest(resultRequest);
                mergeable = true;
            }
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "startTransaction error (%s)", e.reason());
        }
    }

    std::vector<std::pair<std::shared_ptr<const TransactionCallback>, std::shared_ptr<TransactionResult>>> deliveries;
    std::vector<std::shared_ptr<Request>> toSend;
    std::vector<TransactionEntry> finished;  // released after the lock
    {
        std::lock_guard<CMutex> guard(state_->listsMutex);
        auto& outstanding = state_->outstanding;
        for (auto it = outstanding.begin(); it != outstanding.end();) {
            const bool sameRequest = resultRequest && it->request() == resultRequest;
            if (!sameRequest && !(mergeable && it->isIdenticalTo(identity))) {
                ++it;
                continue;
            }
            if (!(result->responseUnchanged_ && !it->requireComplete)) {
                std::shared_ptr<TransactionResult> own = result;
                if (!sameRequest) {
                    own = std::make_shared<TransactionResult>(it->request(), result->response_, result->fromCache_,
                                                              result->complete_, result->errorCode_,
                                                              result->errorMessage_, result->connectionError_,
                                                              result->serverType_);
                }
                deliveries.emplace_back(it->transaction->getCallback(), std::move(own));
            }
            finished.push_back(std::move(*it));
            it = outstanding.erase(it);
        }

        // Pump the waiting queue while fewer than the limit are outstanding; a waiting transaction
        // that joins an identical outstanding one is not sent and does not use up a place.
        std::size_t limit = kTransactionThrottleLimit;
        auto& waiting = state_->waiting;
        while (!waiting.empty() && outstanding.size() < limit) {
            TransactionEntry next = state_->popWaiting();
            const bool duplicate = state_->hasOutstandingIdentical(next);
            if (duplicate) ++limit;
            outstanding.push_back(next);
            if (!duplicate) {
                if (!next.parsedSeparately) state_->moveIdenticalWaiting(next, nullptr);
                toSend.push_back(next.request());
            }
        }
    }

    for (const auto& request : toSend) {
        try {
            transport_->send(request);
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "startTransaction error (%s)", e.reason());
        }
    }
    for (const auto& [callback, own] : deliveries) transactionManagerDeliver(callback, own);
}

void TransactionManager::cancelTransactions(std::shared_ptr<const TransactionCallback> callback) {
    std::vector<TransactionEntry> cancelled;  // released after the lock
    std::lock_guard<CMutex> guard(state_->listsMutex);
    auto& waiting = state_->waiting;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->transaction->getCallback() == callback) {
            state_->forgetWaiting(*it);
            cancelled.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<Response> TransactionManager::getCachedResponse(std::shared_ptr<Request> request) {
    if (!request || !cache_ || !request->isCachable()) return nullptr;
    return cache_->getCacheEntry(request, *transport_);
}

bool TransactionManager::hasCachedResponse(std::shared_ptr<Request> request) {
    if (!request || !cache_ || !request->isCachable()) return false;
    return cache_->hasCache(request, *transport_);
}

void TransactionManager::onTransportConnected() {
    if (persistentQueue_) persistentQueue_->sendNextRequest(*transport_);
}

TransactionManager* TransactionManager::getInstance() {
    return TransactionManagerFactory::getFactory()->getInstance();
}

TransactionManager* TransactionManager::getInstance(const std::string& serverType) {
    return TransactionManagerFactory::getFactory()->getInstance(serverType);
}
