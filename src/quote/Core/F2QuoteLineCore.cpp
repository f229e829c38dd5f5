/*
 * Links a quote-line service, which answers on various threads, to a delegate that is called on
 * the main thread. The core owns the service and is its delegate in turn; that back reference is
 * weak, so the two do not keep each other alive. Replies are posted to the main queue, while
 * errors end here in the log or are dropped.
 */
#include "src/quote/Core/F2QuoteLineCore.h"

#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/quote/API/F2QuoteLineCoreService.h"
#include "src/quote/Core/F2QuoteLineCoreDelegate.h"

std::shared_ptr<F2DataRequester> F2QuoteLineCore::makeDataRequester(std::shared_ptr<TarvoTransport> transport,
                                                                    const std::shared_ptr<KXATarvoManager>& tarvoManager) {
    return F2DataRequester::create(std::move(transport), tarvoManager, F2QuoteLineCoreService::kCacheDatabaseContext);
}

std::shared_ptr<F2QuoteLineCore> F2QuoteLineCore::create(std::shared_ptr<F2DataRequester> requester,
                                                         std::string tickerString) {
    // The service needs a shared_ptr to the core as its delegate, so it can only be made after the
    // core exists. The Passkey makes this the only way in, and refreshQuoteLineData relies on
    // service_ being set.
    auto core = std::make_shared<F2QuoteLineCore>(Passkey(), std::move(tickerString));
    core->service_ = F2QuoteLineCoreService::create(std::move(requester), core);
    return core;
}

F2QuoteLineCore::F2QuoteLineCore(const Passkey&, std::string tickerString) : tickerString_(std::move(tickerString)) {}

F2QuoteLineCore::~F2QuoteLineCore() = default;

void F2QuoteLineCore::refreshQuoteLineData() { service_->requestQuoteLineDataForTickerString(tickerString_); }

void F2QuoteLineCore::quoteLineCoreServiceDidGetDataModel(F2QuoteLineCoreService&,
                                                          const std::shared_ptr<F2QuoteLineDataModel>& model,
                                                          const std::string&, std::optional<platform::Date> requestDate) {
    // The block keeps the core alive until it has run, but looks up the delegate only then, so a
    // delegate that is gone by that time is skipped. delegate_ has no lock and is read on the main
    // thread, so it should be set there as well.
    platform::dispatch::Queue::main()->async([self = shared_from_this(), model, requestDate] {
        if (auto delegate = self->delegate_.lock()) delegate->quoteLineCoreDidGetDataModel(*self, model, requestDate);
    });
}

void F2QuoteLineCore::quoteLineCoreServiceDidNotGetDataModel(F2QuoteLineCoreService&) {
    platform::dispatch::Queue::main()->async([self = shared_from_this()] {
        if (auto delegate = self->delegate_.lock()) delegate->quoteLineCoreDidNotGetDataModel(*self);
    });
}

void F2QuoteLineCore::quoteLineCoreServiceDidEncounterError(F2QuoteLineCoreService&, const std::string& error,
                                                            int failCode) {
    // The delegate is not told of an error from here, whichever code it has.
    if (failCode == F2DataRequester::FailCodeTransport || failCode == F2DataRequester::FailCodeNoOfflineData) return;
    KXLOG_WARN(KXConsoleCategory::QUOTE, "Error: %s", error.c_str());
}
