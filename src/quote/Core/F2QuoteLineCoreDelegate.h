#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Date.h"

class F2QuoteLineCore;
class F2QuoteLineDataModel;

// The client of an F2QuoteLineCore (held weakly). Called on the main thread.
class F2QuoteLineCoreDelegate {
public:
    virtual ~F2QuoteLineCoreDelegate() = default;
    // A reply model, valid or not; the date of the reply, none when unknown.
    virtual void quoteLineCoreDidGetDataModel(F2QuoteLineCore& core, const std::shared_ptr<F2QuoteLineDataModel>& model,
                                              std::optional<platform::Date> requestDate) = 0;
    virtual void quoteLineCoreDidNotGetDataModel(F2QuoteLineCore& core) = 0;
};
