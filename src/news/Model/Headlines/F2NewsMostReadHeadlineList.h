#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsMostReadRequest.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

// The most-read stories of a time range; never more to load.
class F2NewsMostReadHeadlineList : public platform::Object, public F2NewsHeadlineList {
public:
    F2NewsMostReadHeadlineList(ArticleInfos articleInfoList, MostReadNewsTimeRange timeRange)
        : m_articleInfoList(std::move(articleInfoList)), m_timeRange(timeRange) {}

    // "1 Hour", "8 Hours", "1 Day", "1 Week", "1 Month", "1 Year"; none above 5.
    static std::optional<std::string> stringFromMostReadNewsTimeRange(MostReadNewsTimeRange timeRange);

    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    bool moreAvailable() const override { return false; }
    MostReadNewsTimeRange timeRange() const { return m_timeRange; }
    // The article list id of the list's time range.
    platform::Value listId() const;

private:
    ArticleInfos m_articleInfoList;
    MostReadNewsTimeRange m_timeRange;
};
