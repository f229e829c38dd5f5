// Fuzz target for the news list replies (headline lists, TOP pages, sections, ticker-list
// companies): the bytes are read as JSON and, when they form an object, parsed by every list
// parser. Filter codes stay within their ranges (one past the last meaning none), a customized
// language filter always carries its languages, and entries come one per story of a "stories"
// array.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Requester/F2NewsCompanyDataRequester.h"
#include "src/news/Model/Requester/F2NewsPageRequester.h"
#include "src/news/Model/Requester/F2NewsSectionRequester.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply || !reply->isDictionary()) return 0;
    const F2NewsHeadlinesFromStories factory = [](const platform::Value& stories) {
        const auto* array = stories["stories"].arrayPtr();
        if (!array) std::abort();
        return std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>(array->size());
    };
    const F2NewsHeadlineListResponse list((*reply)["HeadlineListResponse"], factory);
    if (list.relevanceFilter < 0 || list.relevanceFilter > 4) std::abort();
    if (list.sourceFilter < 0 || list.sourceFilter > 20) std::abort();
    if (list.langFilterType < 0 || list.langFilterType > 4) std::abort();
    if (list.langFilterType == 3 && list.customizedLangCodes.empty()) std::abort();

    const auto page = F2NewsPageRequester(nullptr, factory).newsPageFromDictionary(*reply, true);
    if (!page.isCustomPage) std::abort();
    const F2NewsSectionCriterion criterion{"T", "N", "C", 3};
    const auto section = F2NewsSectionRequester(nullptr, factory).newsSectionFromDictionary(*reply, criterion);
    if (section.ticl != "T" || section.contentType != "C") std::abort();

    if (auto companies = F2NewsCompanyDataRequester::companyDataFromDictionary(*reply)) {
        for (const auto& company : *companies) {
            if (!company) std::abort();
        }
    }
    (void)F2NewsCompanyDataRequester::hasMarketDataLockFromDictionary(*reply);
    return 0;
}
