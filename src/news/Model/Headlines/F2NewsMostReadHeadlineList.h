#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/news/API/F2NewsMostReadRequest.h"

class F2NewsArticleListArticleInfo;

// The most-read stories of a time range; never more to load.
class F2NewsMostReadHeadlineList {
public:
    F2NewsMostReadHeadlineList(std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> articleInfoList,
                               MostReadNewsTimeRange timeRange)
        : articleInfoList(std::move(articleInfoList)), timeRange(timeRange) {}

    // "1 Hour", "8 Hours", "1 Day", "1 Week", "1 Month", "1 Year"; none above 5.
    static std::optional<std::string> stringFromMostReadNewsTimeRange(MostReadNewsTimeRange timeRange);

    bool moreAvailable() const { return false; }

    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> articleInfoList;
    MostReadNewsTimeRange timeRange;
};
