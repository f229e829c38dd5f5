#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ThreadChecker.h"
#include "src/chart/fetch/F2ChartFetchOperation.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/dataservices/TarvoTick/Context.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "testing/gateway/ChartDataServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using Kestrolan::Mobile::Util::OHLC;
using Kestrolan::Mobile::Util::Timeseries;
using testgateway::ChartDataServices;
using transport_test::waitFor;

constexpr const char* kTimeoutWarning = "CHARTS: Fetcher's doFetchForSecurity timed out!";
// The device's clock: Wednesday 13 March 2024, 18:00 UTC, during that day's session (14:30 to
// 21:00 UTC in the demo service), so the latest trading day already has bars.
constexpr long long kToday = 19795;  // days since 1970
constexpr long long kNow = kToday * 86400 + 18 * 3600;
constexpr long long kSessionStart = 14 * 3600 + 1800;
constexpr long long kSessionEnd = 21 * 3600;

// Everything one fetch reported, in order.
struct FetchRecord {
    struct SecurityCall {
        std::string security;
        OHLC bars;
        bool more = false;
    };
    std::vector<std::string> order;  // "security", "comparison:<name>", "completion"
    std::vector<SecurityCall> securityCalls;
    std::vector<std::pair<std::string, std::shared_ptr<Timeseries>>> comparisonCalls;
    int completions = 0;
    std::int32_t state = -1;
    bool allOnMain = true;
};

class ChartFetchTest : public transport_test::GatewayScenario {
protected:
    platform::Date deviceClockStart() const override { return platform::Date{static_cast<double>(kNow)}; }
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = ChartDataServices::install(*gateway_);
        ASSERT_TRUE(login());
        holder_ = KXATarvoTickManager::create(4242, transport_);
        manager_ = holder_->manager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_.reset();
        holder_.reset();
        GatewayScenario::TearDown();
    }

    std::shared_ptr<F2ChartFetchOperation> fetch(const std::shared_ptr<FetchRecord>& record, int range,
                                                 std::set<std::string> comparisons = {},
                                                 const std::string& security = "ABC US", bool outOfSession = false) {
        return fetchOver(record, F2ChartFetcherRange::rangeWithRange(range), std::move(comparisons), security,
                         outOfSession);
    }
    std::shared_ptr<F2ChartFetchOperation> fetchOver(const std::shared_ptr<FetchRecord>& record,
                                                     std::shared_ptr<F2ChartFetcherRange> range,
                                                     std::set<std::string> comparisons, const std::string& security,
                                                     bool outOfSession) {
        return F2ChartFetchOperation::fetchWithManager(
            manager_, std::move(range), outOfSession, security, std::move(comparisons),
            [record](const std::string& s, const OHLC& bars, bool more) {
                record->allOnMain &= platform::ThreadChecker::onMainThread();
                record->order.push_back("security");
                record->securityCalls.push_back({s, bars, more});
            },
            [record](const std::string& s, const std::shared_ptr<Timeseries>& closes) {
                record->allOnMain &= platform::ThreadChecker::onMainThread();
                record->order.push_back("comparison:" + s);
                record->comparisonCalls.emplace_back(s, closes);
            },
            [record](const std::string&, std::int32_t state) {
                record->allOnMain &= platform::ThreadChecker::onMainThread();
                record->order.push_back("completion");
                ++record->completions;
                record->state = state;
            });
    }
    bool completed(const std::shared_ptr<FetchRecord>& record) {
        return waitFor([&] { return record->completions > 0; });
    }
    // Moves the virtual clock second by second (the connection's heartbeats keep it up) and lets
    // the main run loop fire what fell due.
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ASSERT_TRUE(liveTick());
            platform::RunLoop::main().runFor(0);
        }
    }
    std::size_t requestsContaining(const std::string& part) {
        std::size_t n = 0;
        for (const auto& r : services_->requests()) n += r.find(part) != std::string::npos;
        return n;
    }

    std::shared_ptr<ChartDataServices> services_;
    std::shared_ptr<KXATarvoTickManager> holder_;
    std::shared_ptr<Tarvo::Tick::Manager> manager_;
};

// Each day's first and last bar, as seconds of the day (UTC), by day since 1970.
std::map<long long, std::pair<long long, long long>> daySpans(const OHLC& bars) {
    std::map<long long, std::pair<long long, long long>> spans;
    for (double t : Kestrolan::Mobile::Util::ReadValues(*bars.times)) {
        const auto time = static_cast<long long>(t);
        auto [it, added] = spans.try_emplace(time / 86400, time % 86400, time % 86400);
        if (!added) it->second.second = time % 86400;
    }
    return spans;
}

TEST_F(ChartFetchTest, DayRangesAskOneDayMoreAndKeepTheLatestDaysInSession) {
    // The server sends the bars outside the sessions as well, asked for or not: the fetch keeps
    // only the sessions' own, both ends included.
    services_->setSendsEveryBar(true);
    const std::pair<long long, long long> fullDay{kSessionStart, kSessionEnd};
    const std::pair<long long, long long> untilNow{kSessionStart, 18 * 3600};
    struct Case {
        int range;
        const char* asked;
        std::map<long long, std::pair<long long, long long>> days;
    };
    const Case cases[] = {
        // Tuesday and Wednesday asked, Wednesday kept.
        {F2ChartRangeOneDay, "\"days\":2", {{kToday, untilNow}}},
        // From the Wednesday before, which is left out; the weekend has no trading day.
        {F2ChartRangeFiveDays, "\"days\":6",
         {{kToday - 6, fullDay}, {kToday - 5, fullDay}, {kToday - 2, fullDay}, {kToday - 1, fullDay}, {kToday, untilNow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        auto record = std::make_shared<FetchRecord>();
        fetch(record, c.range);
        ASSERT_TRUE(completed(record));
        EXPECT_EQ(requestsContaining(c.asked), 1u);
        ASSERT_EQ(record->securityCalls.size(), 1u);
        const auto& call = record->securityCalls[0];
        EXPECT_EQ(call.security, "ABC US");
        EXPECT_FALSE(call.more);
        EXPECT_EQ(daySpans(call.bars), c.days);
        const auto times = Kestrolan::Mobile::Util::ReadValues(*call.bars.times);
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        EXPECT_EQ(call.bars.volumes->GetLength(), call.bars.size());
        EXPECT_EQ(record->state, F2ChartDataSourceComplete);
        EXPECT_TRUE(record->allOnMain);
    }

    // With the out-of-session flag the bars before the session stay, and the comparisons are
    // asked with the flag too.
    auto record = std::make_shared<FetchRecord>();
    fetch(record, F2ChartRangeOneDay, {"CMP US"}, "ABC US", true);
    ASSERT_TRUE(completed(record));
    ASSERT_EQ(record->securityCalls.size(), 1u);
    EXPECT_LT(daySpans(record->securityCalls[0].bars).at(kToday).first, kSessionStart);
    EXPECT_EQ(requestsContaining("\"needsOutOfSession\":true,\"period\":1,\"security\":\"CMP US\""), 1u);
}

TEST_F(ChartFetchTest, ADayRangeWithoutTradingDaysGivesNothing) {
    services_->setSecurityWithoutDays("ABC US");
    auto record = std::make_shared<FetchRecord>();
    fetch(record, F2ChartRangeFiveDays);
    ASSERT_TRUE(completed(record));
    EXPECT_EQ(record->order, std::vector<std::string>{"completion"});
    EXPECT_EQ(record->state, F2ChartDataSourceNone);
}

TEST_F(ChartFetchTest, ABusyStoreNeverHoldsTheMainThread) {
    // Another connection holds the store's file locked, as a long write does: registering a new
    // security must wait for it off the main thread.
    auto keyStore = Tarvo::Key::Store::create(4242);
    ASSERT_TRUE(keyStore->unlock());
    auto other = Tarvo::Sql::SqliteSeeFactory::create(manager_->path(), keyStore->key(Tarvo::Tick::Manager::kKeyName), false);
    Tarvo::Sql::Sql locker(other);
    locker.execute("BEGIN EXCLUSIVE");
    auto record = std::make_shared<FetchRecord>();
    fetch(record, F2ChartRangeOneMonth, {}, "NEW US");
    bool served = false;
    platform::dispatch::Queue::main()->async([&served] { served = true; });
    ASSERT_TRUE(waitFor([&] { return served; }));
    locker.execute("COMMIT");

    ASSERT_TRUE(completed(record));
    ASSERT_EQ(record->securityCalls.size(), 1u);
    EXPECT_EQ(record->state, F2ChartDataSourceComplete);
    EXPECT_TRUE(record->allOnMain);
}

TEST_F(ChartFetchTest, CachedBarsThenTheServerOrSilence) {
    // Fill the store, then let the bars go stale.
    auto first = std::make_shared<FetchRecord>();
    fetch(first, F2ChartRangeOneMonth);
    ASSERT_TRUE(completed(first));
    pass(Tarvo::Tick::Manager::kIntradayFreshSeconds + 1);

    // Stale bars: the cached ones first, then the server's.
    auto second = std::make_shared<FetchRecord>();
    fetch(second, F2ChartRangeOneMonth);
    ASSERT_TRUE(completed(second));
    ASSERT_EQ(second->securityCalls.size(), 2u);
    EXPECT_TRUE(second->securityCalls[0].more);
    EXPECT_FALSE(second->securityCalls[1].more);
    EXPECT_EQ(second->state, F2ChartDataSourceComplete);

    // Stale bars and a silent server: the cached bars stay, and the fetch gives up after 20 s.
    pass(Tarvo::Tick::Manager::kIntradayFreshSeconds + 1);
    services_->setSilent(true);
    auto third = std::make_shared<FetchRecord>();
    fetch(third, F2ChartRangeOneMonth);
    ASSERT_TRUE(waitFor([&] { return third->securityCalls.size() == 1; }));
    pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds) - 1);
    EXPECT_EQ(third->completions, 0);
    EXPECT_EQ(countLines(kTimeoutWarning), 0u);
    pass(1);
    ASSERT_TRUE(completed(third));
    EXPECT_TRUE(third->securityCalls[0].more);
    EXPECT_EQ(third->state, F2ChartDataSourceCached);
    EXPECT_EQ(countLines(kTimeoutWarning), 1u);

    // Stale bars and a failing server: the fetch ends at once on the cached bars.
    pass(Tarvo::Tick::Manager::kIntradayFreshSeconds + 1);
    services_->setSilent(false);
    services_->setFailing(true);
    auto fourth = std::make_shared<FetchRecord>();
    fetch(fourth, F2ChartRangeOneMonth);
    ASSERT_TRUE(completed(fourth));
    ASSERT_FALSE(fourth->securityCalls.empty());
    EXPECT_TRUE(fourth->securityCalls[0].more);
    EXPECT_EQ(fourth->state, F2ChartDataSourceCached);
    EXPECT_EQ(countLines(kTimeoutWarning), 1u);
}

TEST_F(ChartFetchTest, SilenceEndsWithNothingAndManyFetchesHoldNoWorker) {
    services_->setSilent(true);
    std::vector<std::shared_ptr<FetchRecord>> records;
    for (int i = 0; i < 10; ++i) {
        records.push_back(std::make_shared<FetchRecord>());
        fetch(records.back(), F2ChartRangeThreeMonths, {"CMP US"}, "S" + std::to_string(i) + " US");
    }
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() == 10; }));
    // Ten fetches waiting on a silent server hold no thread: global work still runs.
    std::atomic<bool> ran{false};
    platform::dispatch::Queue::global()->async([&ran] { ran = true; });
    ASSERT_TRUE(waitFor([&] { return ran.load(); }));

    pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds));
    for (const auto& record : records) {
        ASSERT_TRUE(completed(record));
        EXPECT_EQ(record->order, std::vector<std::string>{"completion"});
        EXPECT_EQ(record->state, F2ChartDataSourceNone);
    }
    EXPECT_EQ(countLines(kTimeoutWarning), 10u);
    // No bars, so no window to compare over: no comparison was asked for.
    EXPECT_EQ(requestsContaining("CMP US"), 0u);
}

TEST_F(ChartFetchTest, NoDataWaitsFiveSecondsAndAsksNoComparison) {
    services_->setEmptySecurity("NIL US");
    auto record = std::make_shared<FetchRecord>();
    fetch(record, F2ChartRangeSixMonths, {"CMP US"}, "NIL US");
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() == 1; }));
    // The no-data answer arrives; the fetch still listens for a late update.
    ASSERT_TRUE(gateway_->isQuiet());
    platform::RunLoop::main().runFor(0.2);
    pass(static_cast<int>(F2ChartFetchOperation::kNoDataGraceSeconds) - 1);
    EXPECT_EQ(record->completions, 0);
    pass(1);
    ASSERT_TRUE(completed(record));
    EXPECT_EQ(record->order, std::vector<std::string>{"completion"});
    EXPECT_EQ(record->state, F2ChartDataSourceNone);
    EXPECT_EQ(requestsContaining("CMP US"), 0u);
    EXPECT_EQ(countLines(kTimeoutWarning), 0u);
}

TEST_F(ChartFetchTest, ComparisonsFollowOverTheSecuritysWindow) {
    services_->setEmptySecurity("NIL US");
    auto record = std::make_shared<FetchRecord>();
    auto operation = fetch(record, F2ChartRangeThreeMonths, {"ZED US", "CMP US", "NIL US"});
    ASSERT_TRUE(waitFor([&] { return record->order.size() == 3; }));
    // The comparison without bars still listens for a late update a while.
    ASSERT_TRUE(gateway_->isQuiet());
    platform::RunLoop::main().runFor(0.2);
    EXPECT_EQ(record->completions, 0);
    pass(static_cast<int>(F2ChartFetchOperation::kNoDataGraceSeconds));
    ASSERT_TRUE(completed(record));
    ASSERT_EQ(record->securityCalls.size(), 1u);
    // Comparisons come after the security and before the completion; one without bars gives none.
    ASSERT_EQ(record->order.size(), 4u);
    EXPECT_EQ(record->order.front(), "security");
    EXPECT_EQ(record->order.back(), "completion");
    EXPECT_EQ(std::set<std::string>(record->order.begin() + 1, record->order.end() - 1),
              (std::set<std::string>{"comparison:CMP US", "comparison:ZED US"}));
    EXPECT_EQ(record->state, F2ChartDataSourceComplete);
    EXPECT_TRUE(record->allOnMain);

    // Each comparison was asked over the security's first to last bar.
    const auto& bars = record->securityCalls[0].bars;
    const auto first = static_cast<long long>(bars.times->GetValue(0));
    const auto last = static_cast<long long>(bars.times->GetValue(bars.size() - 1));
    EXPECT_EQ(operation->firstTick(), first);
    EXPECT_EQ(operation->lastTick(), last);
    const std::string window = "\"from\":" + std::to_string(first) + ",\"needsOutOfSession\":false,\"period\":3,"
                               "\"security\":\"CMP US\",\"to\":" + std::to_string(last);
    EXPECT_EQ(requestsContaining("\"security\":\"CMP US\""), 1u);
    EXPECT_EQ(requestsContaining(window), 1u) << services_->requests().back();
    for (const auto& [name, closes] : record->comparisonCalls) {
        SCOPED_TRACE(name);
        EXPECT_GT(closes->GetLength(), 0);
        EXPECT_LE(closes->GetLength(), bars.size() + 1);
    }
}

TEST_F(ChartFetchTest, RepliesGetThroughWhileTheMainThreadWaitsOnTheTransport) {
    services_->setHolding(true);
    auto record = std::make_shared<FetchRecord>();
    fetch(record, F2ChartRangeOneMonth);
    ASSERT_TRUE(waitFor([&] { return services_->heldCount() == 1; }));

    // A second request whose answer the main thread waits for without serving its run loop, as a
    // synchronous request does; its answer comes right after the fetch's on the reply thread.
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    auto other = manager_->createContext("OTHER US", Tarvo::Tick::PeriodDaily);
    other->connectOnUpdate([&](Tarvo::Tick::Context::UpdateSource) {
        std::lock_guard lock(mutex);
        done = true;
        answered.notify_all();
    });
    const auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    other->fetch(now - 40 * 86400, now, false);
    ASSERT_TRUE(waitFor([&] { return services_->heldCount() == 2; }));
    services_->releaseHeld();
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(answered.wait_for(lock, std::chrono::seconds(10), [&] { return done; }));
    }
    ASSERT_TRUE(completed(record));
    EXPECT_EQ(record->securityCalls.size(), 1u);
    EXPECT_EQ(record->state, F2ChartDataSourceComplete);
}

TEST_F(ChartFetchTest, ACancelledFetchCallsNothingMore) {
    services_->setHolding(true);
    auto record = std::make_shared<FetchRecord>();
    auto operation = fetch(record, F2ChartRangeOneMonth);
    ASSERT_TRUE(waitFor([&] { return services_->heldCount() == 1; }));
    operation->cancel();
    services_->releaseHeld();
    ASSERT_TRUE(gateway_->isQuiet());
    platform::RunLoop::main().runFor(0.2);
    pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds));
    EXPECT_TRUE(record->order.empty());
    EXPECT_TRUE(operation->isFinished());
}

}  // namespace
