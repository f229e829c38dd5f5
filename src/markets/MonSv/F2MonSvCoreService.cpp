/*
 * Builds layouts, layout-details and grid-details requests, hands them to the data requester and
 * turns the outcomes into calls on a weakly held delegate. The three request methods share one
 * path: fail at once without a requester, build the body, stop if the same request is in flight,
 * then execute with a success and a failure callback. Grid requests add two pieces of state under
 * serviceMutex_: a slot for the request whose live answer is wanted, and a map by request key that
 * finds the twin of a suppressed duplicate.
 */
#include "src/markets/MonSv/F2MonSvCoreService.h"

#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/MonSv/F2MonSvCoreServiceDelegate.h"
#include "src/markets/MonSv/F2MonSvGridDetailsRequest.h"
#include "src/markets/MonSv/F2MonSvLayoutDetailsRequest.h"
#include "src/markets/MonSv/F2MonSvLayoutsRequest.h"
#include "src/markets/MonSv/F2MonSvOption.h"

namespace {
// The slot's log lines go to this category; ignored duplicates are logged under MARKETS.
constexpr auto kServiceLogCategory = static_cast<KXConsoleCategory>(40);
}

// Uses plain new because make_shared cannot reach the private constructor. The object must be
// owned by a shared_ptr before a request is made, since shared_from_this would throw otherwise.
// The fields are set without the lock because no other thread can see the service yet.
std::shared_ptr<F2MonSvCoreService> F2MonSvCoreService::create(std::shared_ptr<F2DataRequester> requester,
                                                               std::weak_ptr<F2MonSvCoreServiceDelegate> delegate) {
    std::shared_ptr<F2MonSvCoreService> service(new F2MonSvCoreService());
    service->m_dataRequester = std::move(requester);
    service->delegate_ = std::move(delegate);
    return service;
}

// Holds the lock just long enough to promote the weak pointer. The caller then calls the delegate
// unlocked, so a delegate that calls back into the service does not deadlock on the non-recursive
// mutex, and the returned pointer keeps it alive meanwhile. Null once the delegate is gone.
std::shared_ptr<F2MonSvCoreServiceDelegate> F2MonSvCoreService::delegate() const {
    std::lock_guard guard(serviceMutex_);
    return delegate_.lock();
}

void F2MonSvCoreService::setDelegate(std::weak_ptr<F2MonSvCoreServiceDelegate> delegate) {
    std::lock_guard guard(serviceMutex_);
    delegate_ = std::move(delegate);
}

void F2MonSvCoreService::deliverError(const std::string& message, int failCode) {
    if (auto target = delegate()) target->didEncounterError(message, failCode);
}

void F2MonSvCoreService::requestLayoutsForComponent(const std::string& componentID, const std::optional<std::string>& security) {
    if (!m_dataRequester) {
        if (auto target = delegate()) {
            target->didNotGetLayoutsResponse();
            target->didEncounterError("Could not obtain layouts", F2DataRequester::FailCodeTransport);
        }
        return;
    }
    auto request = F2MonSvLayoutsRequest::create();
    request->prepareLayoutsRequest(componentID, security);
    if (m_dataRequester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::MARKETS, "ignored Layouts request: %@", request->requestKey().c_str());
        return;
    }
    // A strong pointer here would keep the service alive for as long as the requester holds the
    // callbacks. With a weak one, an answer that comes after the service is gone is ignored.
    std::weak_ptr<F2MonSvCoreService> weakSelf = shared_from_this();
    m_dataRequester->execute(
        request,
        [weakSelf, componentID](const F2DataRequester::Request&, const platform::Value& response, platform::Date date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto target = self->delegate();
            if (!target) return;
            // An answer without the reply key is reported as a failure with the bad-reply code,
            // although the transport succeeded.
            if (const platform::Value* reply = response.find(F2MonSvLayoutsRequest::kReplyKey)) {
                target->didGetLayoutsReponse(*reply, componentID, date);
            } else {
                target->didNotGetLayoutsResponse();
                target->didEncounterError("Could not parse LayoutsResponse", F2DataRequester::FailCodeBadReply);
            }
        },
        [weakSelf](const F2DataRequester::Request&, const std::string&, int code) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (auto target = self->delegate()) {
                // The first call tells the delegate which kind of request ended, the second
                // carries the code. The requester's own error text is not passed on.
                target->didNotGetLayoutsResponse();
                target->didEncounterError("Could not obtain layouts", code);
            }
        });
}

// Layout details have no slot: if layouts A and B are asked for in turn, both answers reach the
// delegate, each with the layoutID captured at request time, and the delegate has to tell them
// apart.
void F2MonSvCoreService::requestLayoutDetails(const std::string& layoutID, const std::string& componentID,
                                              const std::optional<std::string>& security) {
    if (!m_dataRequester) {
        if (auto target = delegate()) {
            target->didNotGetLayoutDetailsResponse();
            target->didEncounterError("Could not obtain layout details", F2DataRequester::FailCodeTransport);
        }
        return;
    }
    auto request = F2MonSvLayoutDetailsRequest::create();
    request->prepareLayoutDetailsRequest(componentID, layoutID, security);
    if (m_dataRequester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::MARKETS, "ignored Layout details request: %@", request->requestKey().c_str());
        return;
    }
    std::weak_ptr<F2MonSvCoreService> weakSelf = shared_from_this();
    m_dataRequester->execute(
        request,
        [weakSelf, layoutID](const F2DataRequester::Request&, const platform::Value& response, platform::Date date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto target = self->delegate();
            if (!target) return;
            if (const platform::Value* reply = response.find(F2MonSvLayoutDetailsRequest::kReplyKey)) {
                target->didGetLayoutDetailsResponse(*reply, layoutID, date);
            } else {
                target->didNotGetLayoutDetailsResponse();
                target->didEncounterError("Could not parse LayoutDetailsResponse", F2DataRequester::FailCodeBadReply);
            }
        },
        [weakSelf](const F2DataRequester::Request&, const std::string&, int code) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (auto target = self->delegate()) {
                target->didNotGetLayoutDetailsResponse();
                target->didEncounterError("Could not obtain layout details", code);
            }
        });
}

void F2MonSvCoreService::requestGridDetails(const std::string& gridID, const std::optional<std::string>& subscriptionID,
                                            const std::string& componentID, const std::string& layoutID,
                                            const std::vector<F2MonSvOption>& options,
                                            const std::optional<std::string>& security, bool isAutoRefresh) {
    if (!m_dataRequester) {
        if (auto target = delegate()) {
            target->didNotGetGridDetailsResponse(gridID);
            target->didEncounterError("Could not obtain grid details", F2DataRequester::FailCodeTransport);
        }
        return;
    }
    auto request = F2MonSvGridDetailsRequest::create();
    request->prepareGridDetailsRequest(componentID, layoutID, gridID, options, subscriptionID, security, isAutoRefresh);
    // The key is the body text, which includes fromAutoRefresh and the options. A forced and a
    // timed request for the same grid therefore have different keys and do not suppress each
    // other.
    if (m_dataRequester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::MARKETS, "ignored grid details request: %@", request->requestKey().c_str());
        // Asked again after another grid (A, B, A before A's answer): the caller now waits for the
        // twin's answer, so the twin must hold the slot again, or A's answer is dropped as
        // overtaken and nothing reaches the screen until the next timed refresh.
        if (auto twin = gridRequestOut(request->requestKey())) setInFlightGridDetailsRequest(twin);
        return;
    }
    // Must come before execute, because an answer can arrive inside that call or on another thread
    // before it returns. A live answer that found the slot not yet set would be dropped as
    // overtaken.
    setInFlightGridDetailsRequest(request);
    {
        std::lock_guard guard(serviceMutex_);
        // The map holds a weak pointer, so an entry does not keep its request alive; the
        // callbacks' sent copy does. A later request with the same key replaces the entry.
        gridRequestsOut_[request->requestKey()] = request;
    }
    std::weak_ptr<F2MonSvCoreService> weakSelf = shared_from_this();

    m_dataRequester->execute(
        request,
        [weakSelf, sent = request, gridID, layoutID, options](const F2DataRequester::Request&, const platform::Value& response,
                                                           platform::Date date, bool fromCache) {
            auto self = weakSelf.lock();
            if (!self) return;
            // An offline answer is passed on without touching the slot or the map, because the
            // live answer is still awaited and must find both as they were.
            if (!fromCache) {
                // Runs before the slot check so that an overtaken request leaves the map too,
                // despite the early return below.
                self->forgetGridRequestOut(sent);
                // Example: A is sent, then B, so the slot holds B. A's live answer does not match
                // and ends here without a delegate call; B's answer matches, empties the slot and
                // goes on.
                if (!self->clearInFlightGridDetailsRequest(sent)) return;
            }
            auto target = self->delegate();
            if (!target) return;
            if (const platform::Value* reply = response.find(F2MonSvGridDetailsRequest::kReplyKey)) {
                target->didGetGridDetailsReponse(*reply, gridID, layoutID, options, date);
            } else {
                target->didNotGetGridDetailsResponse(gridID);
                target->didEncounterError("Could not parse GridDetailsResponse", F2DataRequester::FailCodeBadReply);
            }
        },
        [weakSelf, sent = request, gridID](const F2DataRequester::Request&, const std::string&, int code) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->forgetGridRequestOut(sent);
            if (auto target = self->delegate()) {
                target->didNotGetGridDetailsResponse(gridID);
                target->didEncounterError("Could not obtain grid details", code);
            }
        });
}

// Replaces the holder without cancelling it: the earlier request still runs, but its live answer
// no longer matches. Null empties the slot.
void F2MonSvCoreService::setInFlightGridDetailsRequest(const std::shared_ptr<F2MonSvGridDetailsRequest>& request) {
    KXLOG_INFO(kServiceLogCategory, "Will set inflight GridDetails request %@", request ? request->requestKey().c_str() : "(null)");
    std::lock_guard guard(serviceMutex_);
    m_inflightGridDetailsRequest = request;
}

// Returns true if the request held the slot, which is then emptied; otherwise the slot stays as it
// was. Comparing and resetting under one lock keeps another thread from putting a newer request in
// between and having it wiped. An already empty slot gives false for a non-null request.
bool F2MonSvCoreService::clearInFlightGridDetailsRequest(const std::shared_ptr<F2MonSvGridDetailsRequest>& request) {
    std::shared_ptr<F2MonSvGridDetailsRequest> current;
    {
        std::lock_guard guard(serviceMutex_);
        if (m_inflightGridDetailsRequest == request) {
            m_inflightGridDetailsRequest.reset();
            current = request;
        } else {
            current = m_inflightGridDetailsRequest;
        }
    }
    // The holder was copied to current under the lock, so the logging can run without it.
    const std::string key = request ? request->requestKey() : std::string("(null)");
    if (current == request) {
        KXLOG_INFO(kServiceLogCategory, "Cleared inflight GridDetails request %@", key.c_str());
        return true;
    }
    KXLOG_INFO(kServiceLogCategory, "Dropped GridDetails request %@, Current GridDetails request: %@", key.c_str(),
               current ? current->requestKey().c_str() : "(null)");
    return false;
}

// Null both for an unknown key and for an entry whose request object no longer exists.
std::shared_ptr<F2MonSvGridDetailsRequest> F2MonSvCoreService::gridRequestOut(const std::string& key) const {
    std::lock_guard guard(serviceMutex_);
    auto found = gridRequestsOut_.find(key);
    return found == gridRequestsOut_.end() ? nullptr : found->second.lock();
}

void F2MonSvCoreService::forgetGridRequestOut(const std::shared_ptr<F2MonSvGridDetailsRequest>& request) {
    std::lock_guard guard(serviceMutex_);
    auto found = gridRequestsOut_.find(request->requestKey());
    // The identity check matters because a newer request with the same key may have taken over the
    // entry; erasing by key alone would lose that one. The request must not be null.
    if (found != gridRequestsOut_.end() && found->second.lock() == request) gridRequestsOut_.erase(found);
}
