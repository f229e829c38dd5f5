/*
 * Remembers the latest request under a mutex and compares the key of each outcome with it before
 * telling the delegate. Sending therefore has a fixed order: build the request, record it as the
 * latest, then execute it unless an equal one is already on its way.
 */
#include "src/analysts/history/F2MobHstRtCoreService.h"

#include <utility>

#include "src/analysts/history/F2HstRtRequest.h"
#include "src/analysts/history/F2MobHstRtCoreServiceDelegate.h"
#include "src/dataservices/Request/F2DataRequester.h"

std::shared_ptr<F2MobHstRtCoreService> F2MobHstRtCoreService::create(std::shared_ptr<F2DataRequester> requester,
                                                                     std::weak_ptr<F2MobHstRtCoreServiceDelegate> delegate) {
    return std::make_shared<F2MobHstRtCoreService>(Passkey(), std::move(requester), std::move(delegate));
}

F2MobHstRtCoreService::F2MobHstRtCoreService(const Passkey&, std::shared_ptr<F2DataRequester> requester,
                                             std::weak_ptr<F2MobHstRtCoreServiceDelegate> delegate)
    : requester_(std::move(requester)), delegate_(std::move(delegate)) {}

F2MobHstRtCoreService::~F2MobHstRtCoreService() = default;

std::shared_ptr<F2HstRtRequest> F2MobHstRtCoreService::inFlightHistRtDataRequest() const {
    std::lock_guard lock(latestMutex_);
    return latest_;
}

bool F2MobHstRtCoreService::answersLatest(const std::string& key, bool clear) {
    // Comparing and clearing happen under one lock, so a request recorded by another thread in
    // between cannot be cleared by an older reply. With A sent and then B, A's reply finds B's
    // key, returns false and leaves B waiting.
    std::lock_guard lock(latestMutex_);
    if (!latest_ || latest_->requestKey() != key) return false;
    if (clear) latest_.reset();
    return true;
}

void F2MobHstRtCoreService::requestHistRtData(const std::string& ticker, const std::vector<std::string>& fieldIds,
                                              std::int32_t fromTime, std::int32_t toTime, std::int32_t period) {
    auto request = F2HstRtRequest::create();
    request->setCanGetOfflineResponse(true);
    request->prepareForTickerString(ticker, fieldIds, fromTime, toTime, period);
    {
        // Recorded before sending, or an outcome arriving during the execute call would be
        // compared with the previous request. The lock ends with this block because the callbacks
        // take the same non-recursive mutex.
        std::lock_guard lock(latestMutex_);
        latest_ = request;
    }
    // The request is already the latest here, so for A, B, A the second A is not sent while the
    // first is in flight, yet the first one's reply matches again and is delivered.
    if (!requester_ || requester_->hasInFlightServiceRequest(*request)) return;
    std::weak_ptr<F2MobHstRtCoreService> weakSelf = weak_from_this();
    requester_->execute(
        request,
        [weakSelf, ticker](const F2DataRequester::Request& sent, const platform::Value& response, platform::Date date,
                           bool fromCache) {
            auto self = weakSelf.lock();
            if (!self || !self->answersLatest(sent->requestKey(), !fromCache)) return;
            if (auto delegate = self->delegate_.lock())
                delegate->mobHstRtCoreServiceDidGetHistRtData(*self, response["dataResponse"]["fieldData"], ticker, date);
        },
        [weakSelf](const F2DataRequester::Request& sent, const std::string& message, int code) {
            auto self = weakSelf.lock();
            // A failure leaves the latest request in place, so a later reply with the same key is
            // still passed on.
            if (!self || !self->answersLatest(sent->requestKey(), false)) return;
            if (auto delegate = self->delegate_.lock()) delegate->mobHstRtCoreServiceDidNotGetHistRtData(*self, message, code);
        });
}
