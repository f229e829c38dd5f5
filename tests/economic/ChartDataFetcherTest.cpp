// The release history fetch: the request it makes, the kept copy then the live data, cancel,
// a newer fetch taking over, and failures as errors of the chart domain.

#include <gtest/gtest.h>

#include "platform/foundation/Error.h"
#include "platform/foundation/Thread.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/chart/series/Timeseries.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/economic/Model/Chart/F2ECOChartData.h"
#include "src/economic/Model/Chart/F2ECOChartDataFetcher.h"
#include "src/economic/Model/Chart/F2ECOChartParameters.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "tests/economic/EconomicTestSupport.h"

namespace {

using economic_test::waitFor;

// Fixture for the release history fetcher on top of the scenario's gateway and history service.
// Callbacks are written down as strings in the order heard, so one comparison covers their kind,
// content, order and thread.
class ChartDataFetcherTest : public economic_test::EconomicScenario {
protected:
    // Empty on the main thread, so a correct entry reads "data 11"; a callback on another thread
    // gets the suffix and no longer matches the expected string.
    static std::string offMain() { return platform::isMainThread() ? "" : " off the main thread"; }
    void SetUp() override {
        // The zone is set before the base scenario starts and cleared after it ends, so the whole
        // scenario runs on Tokyo days.
        platform::text::TimeZone::setLocal(platform::text::TimeZone::named("Asia/Tokyo"));
        EconomicScenario::SetUp();
    }
    void TearDown() override {
        EconomicScenario::TearDown();
        platform::text::TimeZone::setLocal(std::nullopt);
    }
    // Every fetcher gets a core of its own; the requester is shared only when one is passed in,
    // otherwise a new one is made.
    std::shared_ptr<F2ECOChartDataFetcher> fetcher(std::shared_ptr<F2DataRequester> shared = nullptr) {
        return F2ECOChartDataFetcher::create(F2MobHstRtCore::create(shared ? shared : requester()));
    }
    // 2024-12-31 23:30 and 2025-11-30 00:10 in Tokyo.
    F2ECOChartParameters range(int interval = 0) { return {platform::Date{1735655400}, platform::Date{1764429000}, interval}; }

    // Starts a fetch whose two callbacks append to the caller's list: "data" with the length of
    // the series, or the error's domain and code. The list is captured by reference, so it must
    // outlive any callback still to come.
    std::shared_ptr<F2AsyncTask> fetch(F2ECOChartDataFetcher& f, const std::string& ticker, const F2ECOChartParameters& p,
                                       std::vector<std::string>& heard) {
        return f.fetchEcoChartDataForTicker(
            ticker, p, false,
            [&heard](const std::shared_ptr<F2ECOChartData>& data) {
                heard.push_back("data " + std::to_string(data->ecoDataSeries().timeSeries->GetLength()) + offMain());
            },
            [&heard](const platform::Error& error) { heard.push_back(error.domain + " " + std::to_string(error.code) + offMain()); });
    }
};

TEST_F(ChartDataFetcherTest, AsksForTheThreeFieldsOfTheDaysAtThePeriod) {
    // Interval 1 maps to period 5, and the other values tried here all map to 2.
    EXPECT_EQ(F2ECOChartDataFetcher::dataPeriodFromChartInterval(1), 5);
    for (int interval : {0, 2, 7}) EXPECT_EQ(F2ECOChartDataFetcher::dataPeriodFromChartInterval(interval), 2);
    auto f = fetcher();
    std::vector<std::string> heard;
    auto task = fetch(*f, "NFP TCH Index", range(1), heard);
    EXPECT_TRUE(task->isPending());
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0], "data 2");  // one point a year: the last of 2025 of each field (November, October)
    EXPECT_FALSE(task->isPending());
    // The end date shows which zone is used: 1764429000 is 15:10 on 29 November in UTC but already
    // 30 November in Tokyo, hence 20251130.
    EXPECT_EQ(history_->requests()[0], R"({"dataRequest":{"fieldIds":["PR296","PR291","PR005"],"fromTime":20241231,)"
                                       R"("period":"HR_ANNUALLY","symbol":"NFP TCH Index","toTime":20251130}})");
}

// Follows one fetcher through a kept copy, a cancelled fetch and an overtaken one. Replies are
// held at the gateway so that each cancel or takeover happens before the answer arrives.
TEST_F(ChartDataFetcherTest, KeptCopyThenLiveAndCancelAndTakeOver) {
    auto shared = requester();
    std::vector<std::string> warm;
    auto first = fetcher(shared);
    auto warmTask = fetch(*first, "NFP TCH Index", range(), warm);
    // The first fetch is heard once, with live data only; it leaves the copy that the second
    // fetcher finds.
    ASSERT_TRUE(waitFor([&] { return warm.size() == 1; }));
    EXPECT_EQ(warm[0], "data 11");

    std::vector<std::string> heard;
    auto second = fetcher();  // a new requester: the kept copy comes first, then the live reply
    auto task = fetch(*second, "NFP TCH Index", range(), heard);
    EXPECT_TRUE(heard.empty()) << "the kept copy is read inside the call, but heard only after it";
    ASSERT_TRUE(waitFor([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"data 11", "data 11"}));

    // Cancelled while still the facade's delegate: its reply arrives and is dropped. The twin on
    // a facade of its own asks the same after it; its answer shows the first one came.
    std::vector<std::string> cancelled, twin;
    gateway_->setHoldReplies(true);
    const auto asked = history_->requests().size();
    auto dropped = fetch(*second, "USURTOT Index", range(), cancelled);
    // Waits until the request has reached the service, so the cancel below meets a fetch that is
    // truly under way and not one still to be sent.
    ASSERT_TRUE(waitFor([&] { return history_->requests().size() == asked + 1; }));
    auto twinFetcher = fetcher();
    auto twinTask = fetch(*twinFetcher, "USURTOT Index", range(), twin);
    ASSERT_TRUE(waitFor([&] { return history_->requests().size() == asked + 2; }));
    dropped->cancel();
    EXPECT_FALSE(dropped->isPending());
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return !twin.empty(); }));
    // Here the wait is expected to run out: 0.3 seconds without an entry shows that the cancelled
    // fetch stays silent.
    EXPECT_FALSE(waitFor([&] { return !cancelled.empty(); }, 0.3));

    std::vector<std::string> overtaken, latest;
    gateway_->setHoldReplies(true);
    // Both fetches go through the same fetcher with no wait between them, so the second takes over
    // while the first is unanswered. Their start, 2024-01-01, differs from range(), so neither
    // repeats a request made above.
    auto older = fetch(*second, "NFP TCH Index", {platform::Date{1704067200}, platform::Date{1764429000}, 0}, overtaken);
    auto newer = fetch(*second, "USURTOT Index", {platform::Date{1704067200}, platform::Date{1764429000}, 0}, latest);
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return !latest.empty(); }));
    EXPECT_FALSE(waitFor([&] { return !cancelled.empty() || !overtaken.empty(); }, 0.3));
    EXPECT_TRUE(older->isPending());  // the overtaken fetch hears nothing: its owner must end it
}

// Compares a ticker that has a kept copy with one that has none, while the service refuses both.
TEST_F(ChartDataFetcherTest, FailuresCarryTheChartDomainAndTheCode) {
    std::vector<std::string> warm;
    auto warmFetcher = fetcher();
    // This fetch must finish before the lock is installed, as it is what leaves the kept copy for
    // the second case.
    auto warmTask = fetch(*warmFetcher, "NFP TCH Index", range(), warm);
    ASSERT_TRUE(waitFor([&] { return !warm.empty(); }));
    auto lock = testgateway::MarketDataLockServices::install(*gateway_);
    lock->setAtDesktop(kUser, true);
    history_->setMarketDataLock(lock);
    // A ticker with the full list of entries expected for it, in order.
    struct Case {
        const char* ticker;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"USURTOT Index", {"Chart data is currently unavailable 3"}},
        {"NFP TCH Index", {"data 11", "Chart data is currently unavailable 3"}},  // the kept copy, then the failure
    };
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        auto f = fetcher();  // a new requester each: the kept copy is read again
        auto task = fetch(*f, c.ticker, range(), heard);
        // First waits for the expected number of entries, then a little longer for one too many,
        // so a repeated failure or late data would be noticed.
        ASSERT_TRUE(waitFor([&] { return heard.size() == c.heard.size(); })) << c.ticker;
        EXPECT_FALSE(waitFor([&] { return heard.size() > c.heard.size(); }, 0.2)) << c.ticker;
        EXPECT_EQ(heard, c.heard) << c.ticker;
    }
}

TEST_F(ChartDataFetcherTest, DateNumbersAreGregorianDaysOfTheDeviceZone) {
    // The two instants are 90 minutes apart and both fall on 31 December in UTC; only the Tokyo
    // zone puts them on different days.
    EXPECT_EQ(F2ECOChartDataFetcher::dateNumberFromDate(platform::Date{1735655400}), 20241231);  // 23:30 in Tokyo
    EXPECT_EQ(F2ECOChartDataFetcher::dateNumberFromDate(platform::Date{1735660800}), 20250101);  // 01:00 in Tokyo
    // In the Buddhist calendar 2025 is the year 2568, so a number built with the locale's calendar
    // would begin with 2568 instead of 2025.
    platform::text::Locale::setCurrent(platform::text::Locale("th_TH@calendar=buddhist"));
    EXPECT_EQ(F2ECOChartDataFetcher::dateNumberFromDate(platform::Date{1735660800}), 20250101);
    // TearDown resets only the time zone, so the locale is put back here.
    platform::text::Locale::setCurrent(std::nullopt);
}

}  // namespace
