#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class F2QuoteLineCoreService;
class F2QuoteLineDataModel;

// The client of an F2QuoteLineCoreService (held weakly). Called on the thread the data requester
// answers on: a kept reply on the thread that asked, everything else on a background queue.
class F2QuoteLineCoreServiceDelegate {
public:
    virtual ~F2QuoteLineCoreServiceDelegate() = default;
    // A reply model (valid or not) for the ticker; the date of the reply, none when unknown.
    virtual void quoteLineCoreServiceDidGetDataModel(F2QuoteLineCoreService& service,
                                                     const std::shared_ptr<F2QuoteLineDataModel>& model,
                                                     const std::string& tickerString,
                                                     std::optional<platform::Date> requestDate) = 0;
    virtual void quoteLineCoreServiceDidNotGetDataModel(F2QuoteLineCoreService& service) = 0;
    virtual void quoteLineCoreServiceDidEncounterError(F2QuoteLineCoreService& service, const std::string& error,
                                                       int failCode) = 0;
};
