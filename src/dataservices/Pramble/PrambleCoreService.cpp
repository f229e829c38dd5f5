/*
 * Turns each call into a request, drops it when an equal one is in flight, and otherwise runs it
 * with a success and a failure callback. On success the relevant part of the reply goes to the
 * delegate unparsed; on failure the delegate gets a fixed message with the requester's code.
 * Service and delegate are both held weakly by this path, so a reply that outlives either is
 * discarded.
 */
#include "src/dataservices/Pramble/PrambleCoreService.h"

#include "src/dataservices/Pramble/PrambleCoreServiceDelegate.h"
#include "src/dataservices/Pramble/PrambleHeadersRequest.h"
#include "src/dataservices/Pramble/PrambleSourcesRequest.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<PrambleCoreService> PrambleCoreService::create(std::shared_ptr<F2DataRequester> requester,
                                                               std::weak_ptr<PrambleCoreServiceDelegate> delegate, std::string appName) {
    // The private constructor is out of reach for std::make_shared. The object must be owned by a
    // shared_ptr before any request, since the request methods call shared_from_this.
    std::shared_ptr<PrambleCoreService> service(new PrambleCoreService());
    // A requester of its own for the same user: the in-flight check drops a request equal to one
    // this service has out, never one another service (or another core) is waiting for.
    service->m_requester = requester ? requester->createForSameUser() : nullptr;
    service->m_delegate = std::move(delegate);
    service->m_appName = std::move(appName);
    return service;
}

void PrambleCoreService::requestSources(bool allowCached) {
    auto request = PrambleSourcesRequest::create();
    request->setCanGetOfflineResponse(allowCached);
    request->prepareSourcesRequest(m_appName);
    // The request has to be fully prepared before this check, which compares it with those still
    // out.
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::PRAMBLE, "Ignored sources request: %s", request->requestKey().c_str());
        return;
    }
    // The callbacks hold the service weakly, so a pending request does not keep it alive.
    std::weak_ptr<PrambleCoreService> weakSelf = shared_from_this();
    m_requester->execute(
        request,
        [weakSelf, allowCached](const F2DataRequester::Request&, const platform::Value& response, platform::Date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            const platform::Value* sources = response[PrambleSourcesRequest::kReplyKey].find("sources");
            // A reply without this entry ends here: the delegate hears neither a result nor an
            // error.
            if (!sources) return;
            // The flag repeats what the caller asked for and does not tell whether this reply was
            // cached. The sources belong to the response, so a delegate that keeps them should
            // take a copy.
            if (auto delegate = self->m_delegate.lock()) delegate->didGetSources(*sources, allowCached);
        },
        [weakSelf](const F2DataRequester::Request&, const std::string&, int code) {
            if (auto self = weakSelf.lock()) self->deliverSourcesError(kSourcesError, code);
        });
}

void PrambleCoreService::requestHeadersForSource(const std::string& source, bool allowCached) {
    auto request = PrambleHeadersRequest::create();
    request->prepareHeadersRequest(m_appName, source);
    if (m_requester->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::PRAMBLE, "Ignored headers request: %s", request->requestKey().c_str());
        return;
    }
    std::weak_ptr<PrambleCoreService> weakSelf = shared_from_this();
    m_requester->execute(
        request,
        [weakSelf, source, allowCached](const F2DataRequester::Request&, const platform::Value& response, platform::Date, bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            const platform::Value* headers = response[PrambleHeadersRequest::kReplyKey].find("listHdr");
            if (!headers) return;
            // Passing the source back lets the delegate match the headers to the source it asked
            // about.
            if (auto delegate = self->m_delegate.lock()) delegate->didGetHeaders(*headers, source, allowCached);
        },
        [weakSelf, source](const F2DataRequester::Request&, const std::string&, int code) {
            if (auto self = weakSelf.lock()) self->deliverHeadersError(kHeadersError, code, source);
        });
}

void PrambleCoreService::deliverSourcesError(const std::string& error, int failCode) {
    // Locking keeps the delegate alive for the length of the call; if it is already gone, the
    // error is dropped.
    if (auto delegate = m_delegate.lock()) delegate->didEncounterSourcesError(error, failCode);
}

void PrambleCoreService::deliverHeadersError(const std::string& error, int failCode, const std::string& source) {
    if (auto delegate = m_delegate.lock()) delegate->didEncounterHeadersError(error, failCode, source);
}
