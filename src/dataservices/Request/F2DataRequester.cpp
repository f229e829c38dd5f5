/*
 * Answers JSON service requests from a kept copy, from the live transport, or from both in turn. A
 * live request is counted in flight, handed to the transport, and comes back through liveAnswered
 * or liveFailed, which first release that count and then run the caller's callback. Good live
 * replies are written to the database that the offline paths read. One mutex guards the in-flight
 * counts, the delivered keys and the adapter; it is never held across a callback, a database call
 * or a transport call, so a callback may call back into the requester.
 */
#include "src/dataservices/Request/F2DataRequester.h"

#include <exception>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2ServiceRequest.h"
#include "src/dataservices/Request/F2ServiceRequestImplementation.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// Runs a caller's callback on a pool thread: one that throws ends only its own call (an exception
// leaving a pool block would end the process). The reason may quote data: debug only.
template <typename Call>
void dataRequesterGuarded(std::int32_t appId, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        KXLOG_WARN(KXConsoleCategory::DATA_REQUESTS, "F2DataRequester: handler of a request on application %d threw",
                   static_cast<int>(appId));
        KXLOG_DEBUG(KXConsoleCategory::DATA_REQUESTS, "F2DataRequester: %s", std::string(e.what()));
    }
}

}  // namespace

std::shared_ptr<F2DataRequester> F2DataRequester::create(std::shared_ptr<TarvoTransport> transport,
                                                         const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                                         int cacheDatabaseContext) {
    if (!tarvoManager) throw KXException("Argument is null: tarvoManager");
    auto database = F2KeyValueDatabase::create(tarvoManager->userUuid(), tarvoManager, cacheDatabaseContext);
    // The constructor is public so that make_shared can reach it, but only this class can make a
    // Passkey, so construction stays inside the class.
    return std::make_shared<F2DataRequester>(Passkey(), std::move(transport), std::move(database));
}

F2DataRequester::F2DataRequester(const Passkey&, std::shared_ptr<TarvoTransport> transport,
                                 std::shared_ptr<F2KeyValueDatabase> cacheDatabase)
    : transport_(std::move(transport)), cacheDatabase_(std::move(cacheDatabase)) {}

F2DataRequester::~F2DataRequester() = default;

std::shared_ptr<F2DataRequester> F2DataRequester::createForSameUser() const {
    // The transport and database pointers are const members, so they are read here without the
    // lock; only the adapter below can change and needs it.
    auto requester = std::make_shared<F2DataRequester>(Passkey(), transport_, cacheDatabase_);
    std::lock_guard guard(requesterMutex_);
    requester->marketDataLockAdapter_ = marketDataLockAdapter_;
    return requester;
}

void F2DataRequester::setMarketDataLockAdapter(const std::weak_ptr<ITransactionManagerMarketDataLockAdapter>& adapter) {
    std::lock_guard guard(requesterMutex_);
    marketDataLockAdapter_ = adapter;
}

std::string F2DataRequester::inFlightKey(const F2ServiceRequestImplementation& request) {
    // The class name keeps two request classes with the same request key apart. The delivered set
    // and the offline copies use the bare request key instead.
    return request.className() + "-" + request.requestKey();
}

std::string F2DataRequester::offlineBucket(std::int32_t appId) { return "F2DataRequester." + std::to_string(appId); }

bool F2DataRequester::hasInFlightServiceRequest(const F2ServiceRequestImplementation& request) const {
    const std::string key = inFlightKey(request);
    std::lock_guard guard(requesterMutex_);
    // Presence alone is enough, because finishInFlight erases an entry when its count reaches
    // zero.
    return inFlight_.count(key) != 0;
}

void F2DataRequester::execute(const Request& request, ResponseCallback response, ErrorCallback error) {
    if (!request) return;
    bool delivered = false;
    // Runs before the live attempt, so the caller sees the older copy first and the live reply
    // after it. The callback is passed by reference here because the live branch still needs it.
    if (request->canGetOfflineResponse()) delivered = deliverOfflineOnce(request, request->requestKey(), response);
    if (request->canGetLiveResponse() && transport_ && transport_->isReadyForRequests()) {
        executeLive(request, std::move(response), std::move(error));
        return;
    }
    if (!delivered) {
        // This error runs on the calling thread before execute returns, unlike the one queued
        // below.
        if (error) error(request, kNoOfflineDataMessage, FailCodeNoOfflineData);
        return;
    }
    // A copy went out but no live request could: the caller must still hear that the live reply
    // did not come (code 1, as the transport would fail it), or it would never ask again once the
    // connection is back. Never on the caller's thread, as a transport failure would not be.
    if (request->canGetLiveResponse() && error) {
        // The request and callback are captured by value because the block outlives this call.
        platform::dispatch::Queue::global()->async([request, error] {
            dataRequesterGuarded(request->appId(), [&] {
                error(request, F2ServiceRequest::toStringFromData(request->requestData()), FailCodeTransport);
            });
        });
    }
}

bool F2DataRequester::deliverOfflineOnce(const Request& request, const std::string& key,
                                         const ResponseCallback& response) {
    {
        std::lock_guard guard(requesterMutex_);
        // An early way out that spares the database read; the insert further down is what decides.
        if (delivered_.count(key)) return false;
    }
    auto record = cacheDatabase_->dataRecordForKey(key, offlineBucket(request->appId()));
    if (!record) return false;
    auto reply = F2ServiceRequest::toDictionaryFromData(record->data);
    // A missing or unreadable copy leaves the key unmarked, so a later call looks again.
    if (!reply) return false;
    {
        // Checked again: a live reply may have been delivered meanwhile on another thread.
        std::lock_guard guard(requesterMutex_);
        // Insert both tests and marks under one lock. If two threads pass the first check with the
        // same key, one insert succeeds and delivers, and the other gets false and stays quiet.
        if (!delivered_.insert(key).second) return false;
    }
    if (response) response(request, *reply, record->created, true);
    return true;
}

void F2DataRequester::executeOffline(const Request& request, const ResponseCallback& response,
                                     const ErrorCallback& error) {
    if (!request) return;
    // Neither reads nor marks the delivered keys, so repeated calls hand out the same copy each
    // time, and a later execute may still deliver it once more.
    if (auto record = cacheDatabase_->dataRecordForKey(request->requestKey(), offlineBucket(request->appId()))) {
        if (auto reply = F2ServiceRequest::toDictionaryFromData(record->data)) {
            if (response) response(request, *reply, record->created, true);
            return;
        }
    }
    if (error) error(request, std::string(), FailCodeNoOfflineData);
}

void F2DataRequester::executeLive(const Request& request, ResponseCallback response, ErrorCallback error) {
    if (!request) return;
    const std::string inFlight = inFlightKey(*request);
    {
        std::lock_guard guard(requesterMutex_);
        // A count rather than a flag, because this method does not refuse duplicates. Two equal
        // requests make it 2; the first outcome lowers it to 1 and the key still reads as in
        // flight until the second.
        ++inFlight_[inFlight];
    }
    const std::int32_t appId = request->appId();
    // Also requires that the requester is owned by a shared_ptr, which create ensures.
    auto self = shared_from_this();
    if (!transport_) {
        // Never on the caller's thread, as a transport failure would not be.
        platform::dispatch::Queue::global()->async([self, request, inFlight, error] {
            // Goes through liveFailed like a real transport failure, so the count raised above is
            // released and the caller gets code 1, here with an empty payload.
            self->liveFailed(request, inFlight, platform::Data(), TarvoTransportFailureNotDelivered, error);
        });
        return;
    }
    // The transport holds both callbacks until the outcome; each keeps this requester alive so
    // that the outcome is handled even when the caller has let it go.
    transport_->enqueueRequestForAppId(
        appId, 0, request->requestData(),
        [self, request, inFlight, response, error](std::int32_t, const platform::Data&, const platform::Data& reply,
                                                   platform::Date requestTime) {
            self->liveAnswered(request, inFlight, reply, requestTime, response, error);
        },
        [self, request, inFlight, error](std::int32_t, const platform::Data& payload, int code) {
            self->liveFailed(request, inFlight, payload, code, error);
        });
}

void F2DataRequester::finishInFlight(const std::string& inFlight) {
    std::lock_guard guard(requesterMutex_);
    const auto found = inFlight_.find(inFlight);
    // Erasing at zero matters: an entry left at 0 would still be found by
    // hasInFlightServiceRequest, and callers that test it would drop that request from then on.
    if (found != inFlight_.end() && --found->second <= 0) inFlight_.erase(found);
}

void F2DataRequester::liveAnswered(const Request& request, const std::string& inFlight, const platform::Data& reply,
                                   platform::Date requestDate, const ResponseCallback& response,
                                   const ErrorCallback& error) {
    // Released before any callback, so a handler that asks for the same thing again is not told
    // its request is still in flight.
    finishInFlight(inFlight);
    const std::int32_t appId = request->appId();
    // Parsing, storing and the callback all run inside the guard. If the response callback throws,
    // the error callback is not called as well.
    dataRequesterGuarded(appId, [&] {
        const auto parsed = F2JSONSerialization::JSONObjectWithData(reply, 0, nullptr);
        // Tested ahead of the success check, so a locked reply is never stored or marked as
        // delivered, whatever the request would say of it.
        if (parsed && F2ServiceRequest::isMarketDataLockedResponse(*parsed)) {
            const std::string message = F2ServiceRequest::marketDataLockMessageFromResponse(*parsed);
            KXLOG_INFO(KXConsoleCategory::DATA_REQUESTS, "F2DataRequester: market data locked on application %d",
                       static_cast<int>(appId));
            tellMarketDataLock(message);
            if (error) error(request, message, FailCodeMarketDataLocked);
            return;
        }
        // The order matters: the request judges only a parsed dictionary that has no "error" key.
        if (parsed && parsed->isDictionary() && !parsed->contains("error") && request->isSuccessResponse(*parsed)) {
            const std::string key = request->requestKey();
            {
                std::lock_guard guard(requesterMutex_);
                // Marked before the response callback, so an execute running on another thread
                // cannot deliver an older copy after this newer reply.
                delivered_.insert(key);
            }
            if (request->canStoreOfflineResponse(*parsed)) {
                // A request that names no expiry gets a copy that never expires.
                const double expiry = request->responseCacheExpiryTimeInSeconds().value_or(F2KeyValueDatabase::kNeverExpires);
                // Stores the raw bytes, not the parsed value, under the same key and bucket the
                // offline paths read. The date is when the request was sent, so a copy's age
                // counts from then and not from its arrival. Storing first also means that a
                // handler that throws does not lose the copy.
                cacheDatabase_->storeData(reply, key, offlineBucket(appId), expiry, requestDate);
            }
            if (response) response(request, *parsed, requestDate, false);
            return;
        }
        KXLOG_DEBUG(KXConsoleCategory::DATA_REQUESTS, "F2DataRequester: unsuccessful reply on application %d (%d bytes)",
                    static_cast<int>(appId), static_cast<int>(reply.size()));
        // Everything else ends here: text that is not JSON, a value that is not a dictionary, an
        // "error" key, or a reply the request does not accept.
        if (error) error(request, F2ServiceRequest::toStringFromData(reply), FailCodeBadReply);
    });
}

void F2DataRequester::liveFailed(const Request& request, const std::string& inFlight, const platform::Data& payload,
                                 int kind, const ErrorCallback& error) {
    finishInFlight(inFlight);
    // Only the gateway's own error reply becomes code 2; every other transport code, such as not
    // delivered, becomes 1.
    const int code = kind == TarvoTransportFailureErrorReply ? FailCodeGatewayError : FailCodeTransport;
    // The payload is the request's own body (not delivered, timed out) or the gateway's text,
    // which often quotes it: never logged.
    KXLOG_DEBUG(KXConsoleCategory::DATA_REQUESTS, "F2DataRequester: request on application %d failed, transport code %d",
                static_cast<int>(request->appId()), kind);
    dataRequesterGuarded(request->appId(), [&] {
        if (error) error(request, F2ServiceRequest::toStringFromData(payload), code);
    });
}

void F2DataRequester::tellMarketDataLock(const std::string& message) const {
    std::weak_ptr<ITransactionManagerMarketDataLockAdapter> adapter;
    {
        std::lock_guard guard(requesterMutex_);
        // Copied out so that the lock is free before the factory and manager are called.
        adapter = marketDataLockAdapter_;
    }
    // True both when no adapter was ever set and when the one set has since been destroyed, so
    // either case falls back to the session's.
    if (adapter.expired()) {
        // None of its own: the session's, which sign-in sets on the gateway's transaction manager
        // (the one that asks for the lock when a transaction is refused the same way).
        if (auto factory = TransactionManagerFactory::getFactory()) {
            if (auto manager = factory->findInstance(TransactionServerRequest::TYPE_NAME)) {
                adapter = manager->currentAdapter();
            }
        }
    }
    if (adapter.expired()) return;
    // The block holds the adapter weakly and locks it only when it runs, so an adapter destroyed
    // in between is not told and not kept alive.
    platform::dispatch::Queue::main()->async([adapter, message] {
        if (auto strong = adapter.lock()) strong->notifyNeedsMarketDataLock(message);
    });
}
