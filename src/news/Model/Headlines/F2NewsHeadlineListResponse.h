#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/news/Model/Requester/F2NewsRequestCycle.h"

// The parsed "HeadlineListResponse": the entries, whether more follow, the query the service ran
// and the filters it applied, as codes (the value one past the last when absent or unknown:
// relevance 4, source filter 20, language filter type 4).
class F2NewsHeadlineListResponse {
public:
    // The filters read as the search headline-list parameters number them (the source filter by
    // the rows of the search model's source-filter table, with or without the underscore).
    F2NewsHeadlineListResponse(const platform::Value& headlineListResponse, const F2NewsHeadlinesFromStories& articleInfoFactory);
    // A ready list and a query text, everything else zero or none.
    F2NewsHeadlineListResponse(std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> articles,
                               std::optional<std::string> sqrl);

    static std::optional<std::string> sanitizedSqrlStringFromHeadlineListResponse(const platform::Value& response);
    static std::optional<std::string> sanitizedKeywordStringFromHeadlineListResponse(const platform::Value& response);
    // True only when "isComplete" is there and false.
    static bool moreAvailableFromContent(const platform::Value& content);

    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlineList;
    bool moreAvailable = false;
    std::optional<std::string> sqrl;
    std::optional<std::string> keywords;
    std::int32_t relevanceFilter = 0;
    std::int32_t sourceFilter = 0;
    std::int32_t langFilterType = 0;
    std::vector<platform::Value> customizedLangCodes;
};
