#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class F2NewsStoryHeaderProtocol;

// One entry of every headline list: a story header, the best-story mark and, for lists built from
// older research summaries, the company figures of the story.
class F2NewsArticleListArticleInfo : public platform::Object {
public:
    static std::shared_ptr<F2NewsArticleListArticleInfo> create(std::shared_ptr<F2NewsStoryHeaderProtocol> header,
                                                                bool isBest) {
        return std::make_shared<F2NewsArticleListArticleInfo>(std::move(header), isBest);
    }
    F2NewsArticleListArticleInfo(std::shared_ptr<F2NewsStoryHeaderProtocol> header, bool isBest)
        : m_header(std::move(header)), m_isBest(isBest) {}

    const std::shared_ptr<F2NewsStoryHeaderProtocol>& header() const { return m_header; }
    bool isBest() const { return m_isBest; }
    // Earlier before later: negative, 0 or positive. A header without a date counts as 1970.
    int comparePublicationDate(const F2NewsArticleListArticleInfo& other) const;

    std::optional<std::string> companyTicker;
    std::optional<std::string> companyName;
    std::optional<std::string> companyLastPrice;
    std::optional<std::string> companyLastPriceTimestamp;
    std::optional<std::string> companyChange;
    std::optional<std::string> companyChangePc;

private:
    std::shared_ptr<F2NewsStoryHeaderProtocol> m_header;
    bool m_isBest = false;
};
