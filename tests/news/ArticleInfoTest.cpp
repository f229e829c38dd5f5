/*
 * Checks how article headers are made from service stories, how articles are grouped, and how a
 * registry keeps its records. The factory joins the service's story with the device's state store,
 * and the notifier later changes headers that already exist. Grouping by day depends on the
 * current time and the local zone, so that test sets both for the whole process and puts them
 * back. The registry test is one sequence in which each step relies on the order of the earlier
 * requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "src/news/Model/ArticleList/F2NewsArticleInfoFactoryAdapter.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/ArticleList/F2NewsGroupedArticleList.h"
#include "src/news/Model/ArticleList/F2NewsRegistry.h"
#include "src/news/Model/ArticleList/F2NewsRequesterUtils.h"
#include "src/news/Model/ArticleList/F2NewsStoryHeaderToArticleSummaryAdapter.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "tests/news/NewsTestSupport.h"

namespace {

using platform::Value;

// The date is in seconds since 1970. The company name is set only along with a ticker, so an
// article made without one has neither.
std::shared_ptr<F2NewsArticleListArticleInfo> info(const std::string& link, double date, std::optional<std::string> ticker = {}) {
    auto header = F2NewsStoryHeader::create();
    header->setLink(link);
    header->setPublicationDate(platform::Date{date});
    auto made = F2NewsArticleListArticleInfo::create(header, false);
    made->companyTicker = ticker;
    if (ticker) made->companyName = "Company " + *ticker;
    return made;
}

// Turns each group into one line, such as "Company A: 1 2", so that a single comparison covers the
// titles and the order of both groups and articles. A group without a title is shown as "(none)".
std::vector<std::string> groupsText(const F2NewsGroupedArticleList::Groups& groups) {
    std::vector<std::string> text;
    for (const auto& group : groups) {
        std::string line = group->title.value_or("(none)") + ":";
        for (const auto& article : group->articles) line += " " + article->header()->link();
        text.push_back(line);
    }
    return text;
}

class ArticleInfoTest : public news_test::NewsGatewayScenario {};

TEST_F(ArticleInfoTest, ReadStateCombinesTheServiceAndTheDevice) {
    auto store = F2NewsStoryStateStore::create(newsDatabase_);
    auto notifier = F2NewsStoryStateNotifier::create();
    auto factory = F2NewsArticleInfoFactoryAdapter::create(notifier, store);
    // The state is stored before the factory makes a header, which must then show it without any
    // notification.
    store->setRead("DEV");
    store->setDownloaded(true, "DEV");
    // Read on the device wins over NOT_READ from the service. Without a device entry the service
    // decides, and a story with no status counts as read.
    const struct {
        const char* suid;
        Value readStatus;
        bool read;
    } cases[] = {{"DEV", "NOT_READ", true}, {"OTHER", "NOT_READ", false}, {"OTHER", "READ", true}, {"OTHER", Value(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.suid) + " " + c.readStatus.description());
        Value story = Value::dictionary({{"suid", c.suid}});
        // A null status is left out of the story altogether, so the last case tests a missing
        // field and not a field holding null.
        if (!c.readStatus.isNull()) story["readStatus"] = c.readStatus;
        auto header = factory->articleHeaderForNewsPageStory(story);
        EXPECT_EQ(header->isRead(), c.read);
        // The downloaded flag follows the device store, whatever the read status says.
        EXPECT_EQ(header->isDownloaded(), std::string(c.suid) == "DEV");
    }

    const Value content = Value::dictionary(
        {{"stories", Value::array({Value::dictionary({{"suid", "A"},
                                                      {"headline", "H"},
                                                      {"wire", "W"},
                                                      {"toa", "2026-12-18T09:30:00Z"},
                                                      {"isBest", true},
                                                      {"isWeb", true},
                                                      {"readStatus", "NOT_READ"}}),
                                   Value::dictionary({{"suid", "B"}, {"publicationTime", 1000}, {"toa", "no date"}})})}});
    auto infos = F2NewsRequesterUtils::headlinesFromStoriesDictionary(content, *factory);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_TRUE(infos[0]->isBest());
    EXPECT_FALSE(infos[1]->isBest());
    EXPECT_EQ(infos[0]->header()->publicationDate()->secondsSince1970, 1797586200);
    // This story has both date fields. The number in publicationTime gives the date, and the
    // unreadable toa does not spoil it.
    EXPECT_EQ(infos[1]->header()->publicationDate()->secondsSince1970, 1000);
    EXPECT_TRUE(infos[0]->header()->isWebWire());
    EXPECT_FALSE(infos[0]->header()->isRead());
    F2NewsStoryHeaderToArticleSummaryAdapter summary(infos[0]->header());
    EXPECT_EQ(summary.title(), "H");
    EXPECT_EQ(summary.wire(), "W");

    // Registered with the notifier: a read change reaches the header.
    notifier->notifyObserversOfReadStatusChange("A", true);
    EXPECT_TRUE(infos[0]->header()->isRead());
    // Null content and a dictionary without "stories" both give an empty list.
    EXPECT_TRUE(F2NewsRequesterUtils::headlinesFromStoriesDictionary(Value(), *factory).empty());
    EXPECT_TRUE(F2NewsRequesterUtils::headlinesFromStoriesDictionary(Value::dictionary({{"x", 1}}), *factory).empty());
}

TEST(ArticleGroupingTest, ByDayAndByCompany) {
    // Midday, so that a minute ago is today in any zone (at a real midnight it was yesterday).
    platform::Clock::useVirtual(platform::Date{1773489600.0});  // 2026-03-14 12:00 UTC
    const platform::Date now = platform::Date::now();
    auto today1 = info("T1", now.secondsSince1970 - 60);
    auto today2 = info("T2", now.secondsSince1970 - 30);
    auto yesterday = info("Y", now.secondsSince1970 - 86400);
    auto old = info("O", 1000);
    // The expected titles are built with the same short date style instead of fixed text, so they
    // follow the locale in use.
    auto formatter = platform::text::DateFormatter::create();
    formatter->setDateStyle(platform::text::DateFormatter::Style::Short);
    formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
    const std::string todayText = formatter->string(now);
    const std::string oldText = formatter->string(platform::Date{1000});
    // The input is in neither order. Ascending sorts the days and also the articles within a day,
    // giving O, Y, then T1 T2; descending turns both round.
    const std::vector<std::string> ascending = groupsText(F2NewsGroupedArticleList::groupArticlesByDate({today2, old, yesterday, today1}, true));
    ASSERT_EQ(ascending.size(), 3u);
    EXPECT_EQ(ascending[0], oldText + ": O");
    // Only the 11 characters of "YESTERDAY, " are compared, which leaves the date after them open.
    EXPECT_EQ(ascending[1].substr(0, 11), "YESTERDAY, ");
    EXPECT_EQ(ascending[2], "TODAY, " + todayText + ": T1 T2");
    const std::vector<std::string> descending = groupsText(F2NewsGroupedArticleList::groupArticlesByDate({today2, old, yesterday, today1}, false));
    EXPECT_EQ(descending[0], "TODAY, " + todayText + ": T2 T1");
    EXPECT_TRUE(F2NewsGroupedArticleList::groupArticlesByDate({}, true).empty());

    // Half an hour into the day after the spring change to summer time (a day of 23 hours): the
    // previous day's noon is yesterday.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::named("Europe/Berlin"));
    // Taking 86400 seconds off this time lands at 23:30 two calendar days back, because the day
    // between has 23 hours. Yesterday must therefore be found by calendar day. The article lies
    // 45000 seconds, or 12.5 hours, earlier, at noon of the day before.
    platform::Clock::useVirtual(platform::Date{1806273000.0});  // 2027-03-29 00:30 CEST
    const auto afterTheChange = groupsText(F2NewsGroupedArticleList::groupArticlesByDate({info("S", 1806228000)}, true));
    // The zone is put back before the ASSERT, which leaves the function when it fails and would
    // otherwise keep Berlin time for later tests.
    platform::text::TimeZone::setLocal(std::nullopt);
    ASSERT_EQ(afterTheChange.size(), 1u);
    EXPECT_EQ(afterTheChange[0].substr(0, 11), "YESTERDAY, ") << afterTheChange[0];

    // Only neighbours with the same ticker are joined, so A A B A gives three groups and the
    // second A group stays apart. Articles without a ticker are not joined even when adjacent.
    auto byCompany = F2NewsGroupedArticleList::groupArticlesByCompanyTicker(
        {info("1", 0, "A"), info("2", 0, "A"), info("3", 0, "B"), info("4", 0, "A"), info("5", 0), info("6", 0)});
    EXPECT_EQ(groupsText(byCompany), (std::vector<std::string>{"Company A: 1 2", "Company B: 3", "Company A: 4", "(none): 5", "(none): 6"}));
    EXPECT_EQ(byCompany[0]->object, Value::dictionary({{"companyDescription", "Company A"}, {"ticker", "A"}}));
    // No articles still give one untitled, empty group here, whereas grouping by date gives no
    // group.
    EXPECT_EQ(groupsText(F2NewsGroupedArticleList::groupFromArticles({})), std::vector<std::string>{"(none):"});
    platform::Clock::useReal();
}

TEST(ArticleGroupingTest, RegistryKeepsTheMostRecentlyRequested) {
    auto registry = F2NewsRegistry::create(10);
    int made = 0;
    // Counts the records created, which shows whether a request was answered from the registry or
    // by making a new one.
    auto make = [&made] {
        ++made;
        return std::make_shared<F2NewsArticleListRegistryRecord>();
    };
    auto first = registry->recordForKey("k0", make);
    for (int i = 1; i <= 9; ++i) registry->recordForKey("k" + std::to_string(i), make);
    // Asked again, the oldest key gives its live record and becomes the most recent.
    EXPECT_EQ(registry->recordForKey("k0", make), first);
    // Ten creations for k0 to k9: asking for k0 again did not call make.
    EXPECT_EQ(made, 10);
    std::weak_ptr<F2NewsRegistryRecord> firstWeak = first;
    // The test's own reference has to go, or the record would outlive its removal from the cache
    // and the weak pointer would not expire.
    first.reset();
    registry->recordForKey("k10", make);
    // The eleventh key pushed out the least recently requested (k1), not k0.
    EXPECT_TRUE(registry->cachedRecordForKey("k0"));
    EXPECT_FALSE(registry->cachedRecordForKey("k1"));
    // Of these nine keys, k11 to k18 push out k2 to k9 and k19 pushes out k0. This also shows that
    // cachedRecordForKey does not count as a request: had the lookup above renewed k0, k10 would
    // have gone instead.
    for (int i = 11; i <= 19; ++i) registry->recordForKey("k" + std::to_string(i), make);
    // Now k0 is out of the cache too; nothing else held it.
    EXPECT_TRUE(firstWeak.expired());
    EXPECT_FALSE(registry->cachedRecordForKey("k0"));
    EXPECT_TRUE(registry->cachedRecordForKey("k10"));
    EXPECT_EQ(registry->allKnownRecords().size(), 10u);

    auto held = registry->cachedRecordForKey("k15");
    registry->clearCaches();
    // Clearing drops the cache's references, yet a record held elsewhere stays known, here k15.
    EXPECT_EQ(registry->allKnownRecords().size(), 1u);
    registry->removeFromRegistryRecord(*held);
    EXPECT_FALSE(registry->cachedRecordForKey("k15"));
    // Removal takes the record out of the lookup but leaves its link to the registry.
    EXPECT_EQ(std::static_pointer_cast<F2NewsArticleListRegistryRecord>(held)->newsRegistry(), registry);

    // With a capacity of 0 each request still returns a record, but none is kept for later.
    auto uncached = F2NewsRegistry::create(0);
    EXPECT_TRUE(uncached->recordForKey("x", make));
    EXPECT_FALSE(uncached->cachedRecordForKey("x"));
}

}  // namespace
