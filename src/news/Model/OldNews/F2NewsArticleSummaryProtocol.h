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
    // Research fields: a summary without them answers empty texts and zeros and ignores the docid.
    virtual std::string docid() const { return {}; }
    virtual void setDocid(std::string) {}
    virtual std::string broker() const { return {}; }
    virtual std::string rating() const { return {}; }
    virtual std::string ticker() const { return {}; }
    virtual int wireNum() const { return 0; }
    virtual int pageCount() const { return 0; }
    virtual int newsArticleType() const { return 0; }
};
