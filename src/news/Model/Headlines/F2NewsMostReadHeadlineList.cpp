/*
 * Gives a most-read list its label and its article list id, both from the time range alone.
 */
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"

std::optional<std::string> F2NewsMostReadHeadlineList::stringFromMostReadNewsTimeRange(MostReadNewsTimeRange timeRange) {
    static const char* const names[] = {"1 Hour", "8 Hours", "1 Day", "1 Week", "1 Month", "1 Year"};
    // Must precede the lookup: 5 is the last index, 6 gives none.
    if (timeRange > 5) return std::nullopt;
    return names[timeRange];
}

platform::Value F2NewsMostReadHeadlineList::listId() const {
    return F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(m_timeRange);
}
