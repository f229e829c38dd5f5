/*
 * Turns a ticker into a service request, sends it through the requester and passes the outcome to
 * a weakly held delegate. The request is put in a single slot before it is sent, and its live
 * reply or error must find itself there to be delivered. A newer request therefore silences an
 * older one simply by taking the slot.
 */
#include "src/quote/API/F2QuoteLineCoreService.h"

#include <utility>

#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/quote/API/F2QuoteLineCoreServiceDelegate.h"
#include "src/quote/API/F2QuoteLineDataServiceRequest.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"

std::shared_ptr<F2QuoteLineCoreService> F2QuoteLineCoreService::create(
    std::shared_ptr<F2DataRequester> requester, std::weak_ptr<F2QuoteLineCoreServiceDelegate> delegate) {
    // make_shared needs a public constructor; the Passkey argument, whose own constructor is
    // private, steers callers to this factory. Shared ownership matters because the callbacks
    // reach the service through weak_from_this().
    return std::make_shared<F2QuoteLineCoreService>(Passkey(), std::move(requester), std::move(delegate));
}

F2QuoteLineCoreService::F2QuoteLineCoreService(const Passkey&, std::shared_ptr<F2DataRequester> requester,
                                               std::weak_ptr<F2QuoteLineCoreServiceDelegate> delegate)
    : requester_(std::move(requester)), delegate_(std::move(delegate)) {}

F2QuoteLineCoreService::~F2QuoteLineCoreService() = default;

void F2QuoteLineCoreService::requestQuoteLineDataForTickerString(const std::string& ticker) {
    auto request = F2QuoteLineDataServiceRequest::create();
    request->prepareServiceRequestForTickerString(ticker);
    if (!requester_) return;
    // The slot is left alone for a duplicate: storing this new object would make the outstanding
    // request fail the identity check when its reply arrives.
    if (requester_->hasInFlightServiceRequest(*request)) {
        KXLOG_INFO(KXConsoleCategory::QUOTE, "Ignored spec request: %s", request->requestKey().c_str());
        return;
    }
    // Must come before execute, or a quick live reply would find the slot without its request and
    // be dropped.
    setInFlightDataRequest(request);
    std::weak_ptr<F2QuoteLineCoreService> weakSelf = weak_from_this();
    requester_->execute(
        request,
        [weakSelf, ticker](const F2DataRequester::Request& sent, const platform::Value& response, platform::Date date,
                           bool fromCache) {
            // The weak pointer keeps a pending request from prolonging the service's life; once
            // the service is gone, the result is discarded.
            auto self = weakSelf.lock();
            if (!self) return;
            auto serviceRequest = std::dynamic_pointer_cast<F2ServiceRequest>(sent);
            // A kept reply skips the clearing, so the slot stays filled and a live reply to the
            // same request can still get through.
            if (!fromCache && !self->clearInFlightDataRequest(serviceRequest)) return;
            auto model = F2QuoteLineDataModel::create(response.find(F2QuoteLineDataServiceRequest::kReplyKey));
            // The slot's lock is already released here, so the delegate may start another request
            // from inside the call.
            if (auto delegate = self->delegate_.lock())
                delegate->quoteLineCoreServiceDidGetDataModel(*self, model, ticker, date);
        },
        [weakSelf](const F2DataRequester::Request& sent, const std::string&, int code) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (!self->clearInFlightDataRequest(std::dynamic_pointer_cast<F2ServiceRequest>(sent))) return;
            if (code != F2DataRequester::FailCodeMarketDataLocked) self->deliverError(kErrorText, code);
            if (auto delegate = self->delegate_.lock()) delegate->quoteLineCoreServiceDidNotGetDataModel(*self);
        });
}

void F2QuoteLineCoreService::deliverError(const std::string& error, int failCode) {
    if (auto delegate = delegate_.lock()) delegate->quoteLineCoreServiceDidEncounterError(*this, error, failCode);
}

void F2QuoteLineCoreService::setInFlightDataRequest(const std::shared_ptr<F2ServiceRequest>& request) {
    KXLOG_INFO(KXConsoleCategory::QUOTE, "Will set data request %s", request ? request->requestKey().c_str() : "(none)");
    std::lock_guard lock(inFlightMutex_);
    inFlight_ = request;
}

bool F2QuoteLineCoreService::clearInFlightDataRequest(const std::shared_ptr<F2ServiceRequest>& request) {
    const std::string key = request ? request->requestKey() : std::string();
    bool cleared = false;
    {
        std::lock_guard lock(inFlightMutex_);
        // Compares the objects, not their keys, so a later request for the same ticker is not
        // mistaken for this one. Check and reset share one lock, which lets only one callback
        // claim the request.
        if (request && inFlight_ == request) {
            inFlight_.reset();
            cleared = true;
        }
    }
    if (cleared) KXLOG_INFO(KXConsoleCategory::QUOTE, "Cleared data request %s", key.c_str());
    else KXLOG_INFO(KXConsoleCategory::QUOTE, "Dropped data request %s", key.c_str());
    return cleared;
}
