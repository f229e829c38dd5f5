#pragma once

#include <memory>

class F2NewsArticleSummaryProtocol;
class F2NewsStoryHeaderProtocol;

// The research app's maker of story headers for older research summaries (read state from the
// summary or the story state store).
class F2ResearchHeaderFactory {
public:
    virtual ~F2ResearchHeaderFactory() = default;
    virtual std::shared_ptr<F2NewsStoryHeaderProtocol> articleHeaderForSummary(const F2NewsArticleSummaryProtocol& summary) = 0;
};
