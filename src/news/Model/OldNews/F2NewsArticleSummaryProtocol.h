#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class F2NewsCompanySummary;

// The headline fields that the older screens read; older summaries answer it, and so do current
// story headers through an adapter. The optional fields answer nothing by default.
class F2NewsArticleSummaryProtocol {
public:
    virtual ~F2NewsArticleSummaryProtocol() = default;
    virtual std::string link() const = 0;
    virtual std::string title() const = 0;
    virtual std::optional<platform::Date> publicationDate() const = 0;
    virtual bool isKzExclusive() const = 0;
    virtual std::string wire() const = 0;
    virtual bool isWeb() const = 0;

    // Optional: whether the summary answers them, and the answers.
    virtual bool respondsToIsBest() const { return false; }
    virtual bool isBest() const { return false; }
    virtual bool respondsToCompanySummary() const { return false; }
    virtual std::shared_ptr<F2NewsCompanySummary> companySummary() const { return nullptr; }
};
