#pragma once

#include <memory>

class F2NewsArticleListArticleInfo;
class F2NewsArticleSummaryProtocol;
class F2ResearchHeaderFactory;
class F2NewsHeadlineListModelProtocol;

// Older research summaries as headline entries: the header from the research header factory, the
// summary's best mark and company figures when it has them.
class F2NewsArticleSummaryToArticleInfoConverter {
public:
    explicit F2NewsArticleSummaryToArticleInfoConverter(std::shared_ptr<F2ResearchHeaderFactory> factory)
        : m_headerFactory(std::move(factory)) {}
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoFromArticleSummary(const F2NewsArticleSummaryProtocol& summary) const;

private:
    std::shared_ptr<F2ResearchHeaderFactory> m_headerFactory;
};
