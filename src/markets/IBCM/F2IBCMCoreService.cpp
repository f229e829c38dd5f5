/*
 * Sends the coverage requests through the requester and passes what comes back to a weakly held
 * delegate. The plain lists (companies, groups, developments) share requestList, while a grid
 * takes two chained requests: the spec reply's "monitorData" builds the data request, and the
 * maker turns that reply into the model the delegate gets. Each grid step keeps its newest request
 * in a slot, and a live reply or failure counts only if it still matches that slot; stored replies
 * pass without the check. Callbacks hold the service weakly, and no mutex is held while the
 * delegate is called.
 */
#include "src/markets/IBCM/F2IBCMCoreService.h"

#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/IBCM/F2IBCMCompanyDetailsServiceRequest.h"
#include "src/markets/IBCM/F2IBCMCompanyEventsRequest.h"
#include "src/markets/IBCM/F2IBCMCoreServiceDelegate.h"
#include "src/markets/IBCM/F2IBCMCoverageMonitorServiceRequest.h"
#include "src/markets/IBCM/F2IBCMUserGroupsServiceRequest.h"
#include "src/markets/MarketData/F2MarketDataViewServiceRequest.h"

using platform::Value;

namespace {

constexpr auto kIBCMLog = KXConsoleCategory::IBCM;

// The array at the end of a reply's path, when every level is there.
const Value::Array* ibcmArrayAt(const Value& reply, std::initializer_list<const char*> path) {
    // Nothing is copied: the result points into the reply and is good only as long as the reply
    // lives.
    const Value* at = &reply;
    for (const char* key : path) {
        // A level that is not a dictionary ends the walk just as a missing key does. If
        // "companyEvents" were a string, the step to "events" would give null instead of searching
        // it.
        at = at->isDictionary() ? at->find(key) : nullptr;
        if (!at) return nullptr;
    }
    return at->arrayPtr();
}

}  // namespace

const Value::Array* F2IBCMCoreService::companiesInReply(const Value& reply) {
    return ibcmArrayAt(reply, {F2IBCMCompanyDetailsServiceRequest::kReplyKey, "companyDetails"});
}

const Value::Array* F2IBCMCoreService::groupsInReply(const Value& reply) {
    return ibcmArrayAt(reply, {F2IBCMUserGroupsServiceRequest::kReplyKey, "userGroups"});
}

const Value::Array* F2IBCMCoreService::eventsInReply(const Value& reply) {
    return ibcmArrayAt(reply, {F2IBCMCompanyEventsRequest::kReplyKey, "companyEvents", "events"});
}

// The service has to be owned by a shared_ptr, because the requests take weak_from_this(). Without
// an owner that pointer is empty and each callback would return without doing anything.
std::shared_ptr<F2IBCMCoreService> F2IBCMCoreService::create(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                                             std::weak_ptr<F2IBCMCoreServiceDelegate> delegate) {
    return std::make_shared<F2IBCMCoreService>(std::move(requester), std::move(maker), std::move(delegate));
}

F2IBCMCoreService::F2IBCMCoreService(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                     std::weak_ptr<F2IBCMCoreServiceDelegate> delegate)
    : m_requester(std::move(requester)), m_maker(std::move(maker)), m_delegate(std::move(delegate)) {}

// Hands out a strong reference, so the delegate outlives the call made on it and the lock is
// already released by then. A delegate may therefore call setDelegate from inside a callback
// without deadlock.
std::shared_ptr<F2IBCMCoreServiceDelegate> F2IBCMCoreService::delegate() const {
    std::lock_guard lock(m_delegateMutex);
    return m_delegate.lock();
}

void F2IBCMCoreService::setDelegate(std::weak_ptr<F2IBCMCoreServiceDelegate> delegate) {
    std::lock_guard lock(m_delegateMutex);
    m_delegate = std::move(delegate);
}

bool F2IBCMCoreService::hasCoverageMonitorDataBeenProvidedAtLeastOnce() const {
    std::lock_guard lock(m_deliveredMutex);
    return m_coverageMonitorDataDelivered;
}

// Once true, later spec and data requests no longer accept stored replies.
void F2IBCMCoreService::setCoverageMonitorDataDelivered(bool delivered) {
    std::lock_guard lock(m_deliveredMutex);
    m_coverageMonitorDataDelivered = delivered;
}

void F2IBCMCoreService::deliverError(const std::string& message, int failCode) {
    if (const auto target = delegate()) target->didEncounterError(message, failCode);
}

// The delegate is looked up when the reply arrives, not when the request is sent, so one set in
// between receives the answer.
void F2IBCMCoreService::requestList(std::shared_ptr<F2ServiceRequestImplementation> request, const char* what, const char* failure,
                                    const Value::Array* (*listIn)(const Value&), ListDelivery deliver, ListMissing missing) {
    // A repeated call while the same request is in flight gets no callbacks of its own; the answer
    // to the first one serves both.
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(kIBCMLog, "Ignored %@ request: %@", what, request->requestKey().c_str());
        return;
    }
    // A weak capture lets the service go away while a request is pending; the late reply then
    // finds no owner and is ignored.
    std::weak_ptr<F2IBCMCoreService> weak = weak_from_this();
    m_requester->execute(
        request,
        [weak, listIn, deliver, missing](const F2DataRequester::Request&, const Value& reply, platform::Date, bool fromCache) {
            const auto self = weak.lock();
            if (!self) return;
            const auto* list = listIn(reply);
            const auto target = self->delegate();
            if (!target) return;
            // The test is on the pointer, not on the contents. The list still belongs to the
            // reply, so a delegate that wants to keep it must copy it.
            if (list) deliver(*target, *list);
            else if (missing && !fromCache) missing(*target);  // a bad stored copy: the live reply is still to come
        },
        [weak, failure = std::string(failure), missing](const F2DataRequester::Request&, const std::string&, int code) {
            const auto self = weak.lock();
            if (!self) return;
            self->deliverError(failure, code);
            if (!missing) return;
            // The delegate is fetched again because the error call just before may have replaced
            // or released it.
            if (const auto target = self->delegate()) missing(*target);
        });
}

// Passes no `missing` handler, so a reply without the list changes nothing at the delegate, and a
// failure brings only the error. User groups work the same way.
void F2IBCMCoreService::requestCompanies() {
    if (!m_requester) return;
    auto request = F2IBCMCompanyDetailsServiceRequest::create();
    request->prepareCompanyDetailsServiceRequest();
    requestList(request, "companies", "Could not obtain Companies", &companiesInReply,
                [](F2IBCMCoreServiceDelegate& target, const Value::Array& companies) { target.didGetCompanies(companies); });
}

void F2IBCMCoreService::requestUserGroups() {
    if (!m_requester) return;
    auto request = F2IBCMUserGroupsServiceRequest::create();
    request->prepareUserGroupsServiceRequest();
    requestList(request, "user groups", "Could not obtain the list of Groups", &groupsInReply,
                [](F2IBCMCoreServiceDelegate& target, const Value::Array& groups) { target.didGetUserGroups(groups); });
}

void F2IBCMCoreService::refreshDevelopmentsForSecurity(const std::string& uniqueId) {
    if (!m_requester) return;
    auto request = F2IBCMCompanyEventsRequest::create();
    request->prepareCompanySpecificEventsRequestForSecurity(uniqueId);
    // Both handlers copy uniqueId, since the caller's reference may be gone when the reply comes.
    // The reply's list is passed on without a company, so this copy is what ties it to one.
    requestList(request, "events", "Could not obtain Developments", &eventsInReply,
                [uniqueId](F2IBCMCoreServiceDelegate& target, const Value::Array& events) { target.didGetDevelopments(events, uniqueId); },
                [uniqueId](F2IBCMCoreServiceDelegate& target) { target.didNotGetDevelopments(uniqueId); });
}

void F2IBCMCoreService::requestCoverageMonitorForPeriod(std::int32_t period, const std::string& group) {
    requestCoverageMonitorViewSpecForPeriod(period, group);
}

void F2IBCMCoreService::setInFlightSpecRequest(const std::shared_ptr<F2IBCMCoverageMonitorServiceRequest>& request) {
    KXLOG_INFO(kIBCMLog, "Will set spec request %@", request->requestKey().c_str());
    std::lock_guard lock(m_specMutex);
    m_currentSpecRequest = request;
}

// Compares identity, not keys, and returns true only to the request now in the slot. If A is sent
// for period 0 and then B for period 1, A's live reply gets false and is dropped, while B's gets
// true and empties the slot. A null request, as from a failed cast, gets false too.
bool F2IBCMCoreService::clearInFlightSpecRequest(const F2IBCMCoverageMonitorServiceRequest* request) {
    std::lock_guard lock(m_specMutex);
    if (!request || m_currentSpecRequest.get() != request) return false;
    KXLOG_INFO(kIBCMLog, "Cleared spec request %@", request->requestKey().c_str());
    m_currentSpecRequest.reset();
    return true;
}

// The data step has its own slot and mutex, so starting a new spec request does not displace a
// data request still under way.
void F2IBCMCoreService::setInFlightDataRequest(const std::shared_ptr<F2MarketDataViewServiceRequest>& request) {
    KXLOG_INFO(kIBCMLog, "Will set data request %@", request->requestKey().c_str());
    std::lock_guard lock(m_dataMutex);
    m_currentDataRequest = request;
}

bool F2IBCMCoreService::clearInFlightDataRequest(const F2MarketDataViewServiceRequest* request) {
    std::lock_guard lock(m_dataMutex);
    if (!request || m_currentDataRequest.get() != request) return false;
    KXLOG_INFO(kIBCMLog, "Cleared data request %@", request->requestKey().c_str());
    m_currentDataRequest.reset();
    return true;
}

void F2IBCMCoreService::requestCoverageMonitorViewSpecForPeriod(std::int32_t period, const std::string& group) {
    if (!m_requester) return;
    auto request = F2IBCMCoverageMonitorServiceRequest::create();
    // Before a first grid, a stored spec may answer at once and start its own data request, ahead
    // of the live spec.
    request->setCanGetOfflineResponse(!hasCoverageMonitorDataBeenProvidedAtLeastOnce());
    request->prepareCoverageMonitorRequestForPeriod(period);
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(kIBCMLog, "Ignored spec request: %@", request->requestKey().c_str());
        return;
    }
    // The slot is filled before execute, because a stored reply can arrive during that call and a
    // live one soon after on another thread. A live reply that found the slot unfilled would be
    // dropped as outdated.
    setInFlightSpecRequest(request);
    std::weak_ptr<F2IBCMCoreService> weak = weak_from_this();
    m_requester->execute(
        request,
        [weak, period, group](const F2DataRequester::Request& answered, const Value& reply, platform::Date requestDate, bool fromCache) {
            const auto self = weak.lock();
            if (!self) return;
            const auto* spec = dynamic_cast<const F2IBCMCoverageMonitorServiceRequest*>(answered.get());
            // A stored reply leaves the slot alone, so that the live reply to the same request can
            // still claim it.
            if (!fromCache && !self->clearInFlightSpecRequest(spec)) {
                std::string current;
                {
                    // clearInFlightSpecRequest has released this mutex by now, so it can be taken
                    // again. The key is copied under it and logged afterwards.
                    std::lock_guard lock(self->m_specMutex);
                    current = self->m_currentSpecRequest ? self->m_currentSpecRequest->requestKey() : std::string("(none)");
                }
                KXLOG_INFO(kIBCMLog, "Dropped spec request %@, Current spec request: %@", answered->requestKey().c_str(), current.c_str());
                return;
            }
            const Value* response = reply.find(F2IBCMCoverageMonitorServiceRequest::kReplyKey);
            if (!response || !response->isDictionary()) return;
            // The data step may go live only when the spec's requestDate is not 0; with 0 it gets
            // canGetLiveResponse false.
            if (const Value* viewSpec = response->find("monitorData"); viewSpec && viewSpec->isDictionary())
                self->requestCoverageMonitorDataWithViewSpec(*viewSpec, answered->requestKey(), period, group,
                                                             requestDate.secondsSince1970 != 0);
            // Independent of the grid: the id is passed on even when the reply has no
            // "monitorData".
            if (const Value* lid = response->find("prambleLid"); lid && lid->string())
                if (const auto target = self->delegate()) target->didGetCoverageMonitorPrambleLid(*lid->string());
        },
        [weak](const F2DataRequester::Request& failed, const std::string&, int code) {
            const auto self = weak.lock();
            // The failure of a replaced request stays silent, because the newer one will report
            // its own outcome.
            if (!self || !self->clearInFlightSpecRequest(dynamic_cast<const F2IBCMCoverageMonitorServiceRequest*>(failed.get()))) return;
            // Both calls sit in one block, which keeps the error ahead of the end of the wait. The
            // block holds the service weakly again, as it may be gone before the main queue gets
            // there.
            platform::dispatch::Queue::main()->async([weak, code] {
                const auto service = weak.lock();
                if (!service) return;
                service->deliverError("Could not obtain Coverage Monitor Spec", code);
                // No grid follows a failed spec: the screens waiting for one stop waiting.
                if (const auto target = service->delegate()) target->didNotGetCoverageMonitorData();
            });
        });
}

// Needs no check of m_requester: it is reached only from a spec reply, and the requester never
// changes after construction.
void F2IBCMCoreService::requestCoverageMonitorDataWithViewSpec(const Value& viewSpec, const std::string& viewSpecKey, std::int32_t period,
                                                               const std::string& group, bool canGetLiveResponse) {
    auto request = F2MarketDataViewServiceRequest::create();
    request->prepareViewRequest(viewSpec, viewSpecKey, period, group, kCaller);
    request->setCanGetOfflineResponse(!hasCoverageMonitorDataBeenProvidedAtLeastOnce());
    request->setCanGetLiveResponse(canGetLiveResponse);
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(kIBCMLog, "Ignored data request: %@", request->requestKey().c_str());
        return;
    }
    setInFlightDataRequest(request);
    std::weak_ptr<F2IBCMCoreService> weak = weak_from_this();
    m_requester->execute(
        request,
        [weak](const F2DataRequester::Request& answered, const Value& reply, platform::Date requestDate, bool fromCache) {
            const auto self = weak.lock();
            if (!self) return;
            // Period and group are later read from the answered request itself, so the grid is
            // labelled with what was asked for, whatever has been chosen since.
            const auto* data = dynamic_cast<const F2MarketDataViewServiceRequest*>(answered.get());
            if (!data) return;
            if (!fromCache && !self->clearInFlightDataRequest(data)) {
                KXLOG_INFO(kIBCMLog, "Dropped data request %@", answered->requestKey().c_str());
                return;
            }
            const auto target = self->delegate();
            std::uint32_t rows = 0, columns = 0;
            // The limits apply only as a pair: 20 rows and 4 columns are passed on, but 20 rows
            // and 0 columns become 0 and 0, which is no limit.
            if (target && target->coverageMonitorDataLimitDataRows() != 0 && target->coverageMonitorDataLimitColumns() != 0) {
                rows = target->coverageMonitorDataLimitDataRows();
                columns = target->coverageMonitorDataLimitColumns();
            }
            auto whole = std::make_shared<const Value>(reply);
            std::shared_ptr<const Value> viewData;
            // The pointer aims at "viewData" inside the copied reply but shares ownership of the
            // whole copy. The model can thus keep it after this callback ends; a plain pointer
            // into `reply` would dangle.
            if (const Value* found = (*whole)[F2MarketDataViewServiceRequest::kReplyKey].find("viewData"))
                viewData = std::shared_ptr<const Value>(whole, found);
            auto model = self->m_maker ? self->m_maker(std::move(viewData), rows, columns, 5) : nullptr;
            // Set before the delegate is told, so a refresh it starts from within the callback
            // already goes without stored replies.
            self->setCoverageMonitorDataDelivered(true);
            if (target && model) target->didGetCoverageMonitorData(model, data->period(), data->group(), requestDate);
        },
        [weak](const F2DataRequester::Request& failed, const std::string&, int code) {
            if (const auto self = weak.lock()) self->coverageDataFailed(dynamic_cast<const F2MarketDataViewServiceRequest*>(failed.get()), code);
        });
}

// Ends the wait for a grid, but only for the newest data request. FailCodeMarketDataLocked brings
// no error message, just didNotGetCoverageMonitorData; other codes bring the error first. Unlike a
// failed spec, this runs on the thread the failure came on.
void F2IBCMCoreService::coverageDataFailed(const F2MarketDataViewServiceRequest* request, int failCode) {
    if (!clearInFlightDataRequest(request)) return;
    if (failCode != F2DataRequester::FailCodeMarketDataLocked) deliverError("Could not obtain Coverage Monitor Data", failCode);
    if (const auto target = delegate()) target->didNotGetCoverageMonitorData();
}
