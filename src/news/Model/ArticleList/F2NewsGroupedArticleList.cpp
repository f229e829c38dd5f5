/*
 * Splits a flat list of articles into titled groups for display: by day, by company, or as one
 * untitled group. The day and company groupings walk the list once and compare only with the
 * latest group, so articles share a group only when they are neighbours. Grouping by day sorts
 * first to bring them together; grouping by company relies on the order it is given. Entries must
 * not be null.
 */
#include "src/news/Model/ArticleList/F2NewsGroupedArticleList.h"

#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"

using Groups = F2NewsGroupedArticleList::Groups;

Groups F2NewsGroupedArticleList::groupArticlesByDate(const ArticleInfos& articles, bool ascending) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setDateStyle(platform::text::DateFormatter::Style::Short);
    formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
    // Sorting works on a copy, so the caller's list keeps its order.
    ArticleInfos sorted = articles;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->comparePublicationDate(*b) < 0; });
    // Reversing turns both the days and the articles within a day to newest first; articles with
    // equal dates then appear in the reverse of their given order.
    if (!ascending) std::reverse(sorted.begin(), sorted.end());
    // Read once, so the whole list is measured against the same day even if midnight passes during
    // the loop.
    const platform::Date now = platform::Date::now();
    // The calendar's day before, not 24 hours back: after the 23-hour day of a summer-time change
    // 24 hours back from just after midnight is the day before yesterday.
    const platform::Date yesterday = platform::text::Calendar::adding(now, platform::text::Calendar::Unit::Day, -1);
    Groups groups;
    for (const auto& article : sorted) {
        const auto published = article->header() ? article->header()->publicationDate() : std::nullopt;
        // The same 1970 default as in comparePublicationDate, so undated articles sort next to
        // each other and land in one group.
        const platform::Date date = published.value_or(platform::Date{0});
        const std::string text = formatter->string(date);
        std::string title = text;
        if (NSDateKXAdditions::isSameDay(date, now)) title = "TODAY, " + text;
        else if (NSDateKXAdditions::isSameDay(date, yesterday)) title = "YESTERDAY, " + text;
        // After the sort, equal titles are adjacent, so checking the last group is enough.
        if (groups.empty() || groups.back()->title != title) groups.push_back(std::make_shared<F2NewsGroupedArticleList>(title));
        groups.back()->addArticle(article);
    }
    return groups;
}

Groups F2NewsGroupedArticleList::groupArticlesByCompanyTicker(const ArticleInfos& articles) {
    Groups groups;
    std::optional<std::string> currentTicker;
    for (const auto& article : articles) {
        // An article without a ticker always starts its own group. Tickers A, A, B, A give three
        // groups, A with two articles, then B, then A again.
        if (groups.empty() || !article->companyTicker || article->companyTicker != currentTicker) {
            platform::Value company = platform::Value::dictionary();
            auto put = [&company](const char* key, const std::optional<std::string>& value) {
                // Absent figures leave their key out, so a reader of the dictionary must expect
                // missing keys.
                if (value) company[key] = *value;
            };
            put("companyDescription", article->companyName);
            put("lastPrice", article->companyLastPrice);
            put("change", article->companyChange);
            put("percentChange", article->companyChangePc);
            put("priceTimeStamp", article->companyLastPriceTimestamp);
            put("ticker", article->companyTicker);
            auto group = std::make_shared<F2NewsGroupedArticleList>(article->companyName);
            // The figures come from the group's first article; those of later articles with the
            // same ticker are not looked at.
            group->object = std::move(company);
            groups.push_back(group);
            currentTicker = article->companyTicker;
        }
        groups.back()->addArticle(article);
    }
    return groups;
}

Groups F2NewsGroupedArticleList::groupFromArticles(const ArticleInfos& articles) {
    auto group = std::make_shared<F2NewsGroupedArticleList>(std::nullopt);
    group->articles = articles;
    // There is one group even for an empty list, unlike the other groupings, which then return
    // none.
    return {group};
}
