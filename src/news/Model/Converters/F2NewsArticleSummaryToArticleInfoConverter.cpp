/*
 * Builds a headline entry from a summary in two steps: header and best mark at creation, then the
 * company figures. Optional parts of the summary are asked for only after the matching respondsTo
 * check.
 */
#include "src/news/Model/Converters/F2NewsArticleSummaryToArticleInfoConverter.h"

#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2ResearchHeaderFactory.h"
#include "src/news/Model/OldNews/F2NewsArticleSummaryProtocol.h"
#include "src/news/Model/OldNews/F2NewsCompanySummary.h"

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsArticleSummaryToArticleInfoConverter::articleInfoFromArticleSummary(
    const F2NewsArticleSummaryProtocol& summary) const {
    // Without a factory the header is null, and the entry is still created.
    auto header = m_headerFactory ? m_headerFactory->articleHeaderForSummary(summary) : nullptr;
    auto info = F2NewsArticleListArticleInfo::create(std::move(header), summary.respondsToIsBest() && summary.isBest());
    if (summary.respondsToCompanySummary()) {
        // A summary may offer company data and still return none; the entry's company fields then
        // keep their initial values.
        if (auto company = summary.companySummary()) {
            info->companyTicker = company->ticker;
            info->companyName = company->companyDescription;
            info->companyLastPrice = company->lastPrice;
            info->companyLastPriceTimestamp = company->priceTimeStamp;
            info->companyChange = company->change;
            info->companyChangePc = company->percentChange;
        }
    }
    return info;
}
