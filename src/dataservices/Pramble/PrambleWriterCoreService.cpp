/*
 * Builds the two security-list requests, sends them through a requester the service owns, and
 * turns each outcome into a delegate call. Both operations follow one path: prepare the request,
 * drop it if an equal one is in flight, then execute it with callbacks that hold the service
 * weakly. Delegate calls run on whichever thread the requester answers on.
 */
#include "src/dataservices/Pramble/PrambleWriterCoreService.h"

#include "src/dataservices/Pramble/PramblePutSecuritiesFilterRequest.h"
#include "src/dataservices/Pramble/PramblePutSecuritiesRequest.h"
#include "src/dataservices/Pramble/PrambleWriterCoreServiceDelegate.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<PrambleWriterCoreService> PrambleWriterCoreService::create(std::shared_ptr<F2DataRequester> requester,
                                                                           std::weak_ptr<PrambleWriterCoreServiceDelegate> delegate,
                                                                           std::string appName) {
    // Plain new, because make_shared cannot reach the private constructor.
    std::shared_ptr<PrambleWriterCoreService> service(new PrambleWriterCoreService());
    // A requester of its own for the same user: the in-flight check drops a request equal to one
    // this service has out, never one another service (or another core) is waiting for.
    service->m_requester = requester ? requester->createForSameUser() : nullptr;
    service->m_delegate = std::move(delegate);
    service->m_appName = std::move(appName);
    return service;
}

void PrambleWriterCoreService::requestPutSecuritiesFilter() {
    auto request = PramblePutSecuritiesFilterRequest::create();
    request->preparePramblePutSecuritiesFilterRequest(m_appName);
    // The request must be prepared before this test, because the in-flight key is built from its
    // class name and request key.
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::PRAMBLE, "Ignored getPutSecuritiesFilterRequest Request: %s", request->requestKey().c_str());
        return;
    }
    // Weak, because the requester keeps the callbacks until the outcome arrives; a strong capture
    // would keep the service alive for as long as a request is out.
    std::weak_ptr<PrambleWriterCoreService> weakSelf = shared_from_this();
    m_requester->execute(
        request,
        [weakSelf](const F2DataRequester::Request&, const platform::Value& response, platform::Date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The delegate gets only the "sources" value inside the reply object; a reply without
            // it makes no delegate call.
            const platform::Value* sources = response[PramblePutSecuritiesFilterRequest::kReplyKey].find("sources");
            if (!sources) return;
            if (auto delegate = self->m_delegate.lock()) delegate->didGetPutSecuritiesFilter(*sources);
        },
        [weakSelf](const F2DataRequester::Request&, const std::string&, int code) {
            // The requester's message is left out and a fixed text passed on, since for transport
            // failures that message is the request's own body. Only the code tells the causes
            // apart.
            if (auto self = weakSelf.lock()) self->deliverFiltersError(kFilterError, code);
        });
}

void PrambleWriterCoreService::putSecurities(const std::vector<std::string>& securities, const std::string& lid) {
    auto request = PramblePutSecuritiesRequest::create();
    request->preparePutSecuritiesRequest(m_appName, securities, lid);
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::PRAMBLE, "Ignored putSecurities Request: %s", request->requestKey().c_str());
        return;
    }
    std::weak_ptr<PrambleWriterCoreService> weakSelf = shared_from_this();
    m_requester->execute(
        request,
        [weakSelf, securities](const F2DataRequester::Request&, const platform::Value& response, platform::Date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            const platform::Value* changed = response[PramblePutSecuritiesRequest::kReplyKey].find("lid");
            if (!changed) return;
            // The list id comes from the reply, but the securities are the ones that were sent,
            // not a list read back from the service.
            if (auto delegate = self->m_delegate.lock()) delegate->didPutSecuritiesForLID(changed->stringValue(), securities);
        },
        [weakSelf](const F2DataRequester::Request&, const std::string&, int code) {
            if (auto self = weakSelf.lock()) self->deliverError(kPutError, code);
        });
}

void PrambleWriterCoreService::deliverFiltersError(const std::string& error, int failCode) {
    if (auto delegate = m_delegate.lock()) delegate->didEncounterPutSecuritiesFilterError(error, failCode);
}

// Both deliver methods lock the delegate at the moment of the call, so an error for a delegate
// already destroyed is dropped silently.
void PrambleWriterCoreService::deliverError(const std::string& error, int failCode) {
    if (auto delegate = m_delegate.lock()) delegate->didEncounterPutSecuritiesError(error, failCode);
}
