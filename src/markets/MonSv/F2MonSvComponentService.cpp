/*
 * Sends one components request through the data requester and passes the outcome to a weakly held
 * delegate. With the offline answer allowed, the success callback can run more than once for a
 * single call. The callbacks hold the service weakly, so an answer that arrives after its release
 * is dropped without a report.
 */
#include "src/markets/MonSv/F2MonSvComponentService.h"

#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/MonSv/F2MonSvComponentServiceDelegate.h"
#include "src/markets/MonSv/F2MonSvComponentsRequest.h"

std::shared_ptr<F2MonSvComponentService> F2MonSvComponentService::create(std::shared_ptr<F2DataRequester> requester,
                                                                         std::weak_ptr<F2MonSvComponentServiceDelegate> delegate) {
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<F2MonSvComponentService> service(new F2MonSvComponentService());
    service->m_dataRequester = std::move(requester);
    service->delegate_ = std::move(delegate);
    return service;
}

std::shared_ptr<F2MonSvComponentServiceDelegate> F2MonSvComponentService::delegate() const {
    // The mutex is held only while the strong reference is taken. The delegate is then called
    // without it, so it may call setDelegate from inside a callback.
    std::lock_guard guard(delegateMutex_);
    return delegate_.lock();
}

void F2MonSvComponentService::setDelegate(std::weak_ptr<F2MonSvComponentServiceDelegate> delegate) {
    std::lock_guard guard(delegateMutex_);
    delegate_ = std::move(delegate);
}

void F2MonSvComponentService::deliverError(const std::string& message, int failCode) {
    if (auto target = delegate()) target->didEncounterError(message, failCode);
}

void F2MonSvComponentService::requestComponentsWithSecurity(const std::optional<std::string>& security, bool force) {
    if (!m_dataRequester) {
        deliverError("Could not obtain components", F2DataRequester::FailCodeTransport);
        return;
    }
    auto request = F2MonSvComponentsRequest::create();
    request->prepareLayoutsRequestWithSecurity(security);
    // Must follow prepareLayoutsRequestWithSecurity, which switches the offline answer on; in the
    // other order, force would have no effect.
    request->setCanGetOfflineResponse(!force);
    if (m_dataRequester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::MARKETS, "duplicate Components request: %@", request->requestKey().c_str());
    }
    std::weak_ptr<F2MonSvComponentService> weakSelf = shared_from_this();
    m_dataRequester->execute(
        request,
        [weakSelf](const F2DataRequester::Request&, const platform::Value& response, platform::Date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A reply without the expected key is reported as a bad reply instead of reaching the
            // delegate as an empty answer.
            if (const platform::Value* components = response.find(F2MonSvComponentsRequest::kReplyKey)) {
                if (auto target = self->delegate()) target->didGetComponentsReponse(*components);
            } else {
                self->deliverError("Could not parse ComponentsResponse", F2DataRequester::FailCodeBadReply);
            }
        },
        [weakSelf](const F2DataRequester::Request&, const std::string&, int code) {
            if (auto self = weakSelf.lock()) self->deliverError("Could not obtain components", code);
        });
}
