#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/TarvoTick/Context.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/dataservices/TarvoTick/Period.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "testing/gateway/ChartDataServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using Tarvo::Tick::Context;
using testgateway::ChartDataServices;

// Every signal a context gave, in order: the update sources, and -1 for no data, -2 for error.
class TickSignals {
public:
    explicit TickSignals(const std::shared_ptr<Context>& context) {
        update_ = context->connectOnUpdate([this](Context::UpdateSource source) { push(source); });
        context->connectOnNoData([this] { push(-1); });
        context->connectOnError([this] { push(-2); });
    }
    std::vector<int> all() const {
        std::lock_guard guard(mutex_);
        return signals_;
    }
    bool waitForCount(std::size_t n) const {
        return waitFor([&] { return all().size() >= n; });
    }
    Context::ConnectionId update_ = 0;

private:
    void push(int signal) {
        std::lock_guard guard(mutex_);
        signals_.push_back(signal);
    }
    mutable std::mutex mutex_;  // guards signals_
    std::vector<int> signals_;
};

class TickManagerTest : public transport_test::GatewayScenario {
protected:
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

    static std::int64_t now() { return static_cast<std::int64_t>(platform::Date::now().secondsSince1970); }

    std::shared_ptr<ChartDataServices> services_;
    std::shared_ptr<KXATarvoTickManager> holder_;
    std::shared_ptr<Tarvo::Tick::Manager> manager_;
};

TEST(TickPeriodTest, IntervalsAndHistoricalPeriods) {
    struct Case {
        int period;
        std::int32_t interval;
        bool historical;
    };
    const Case cases[] = {{0, 1, false},        {1, 60, false},        {2, 3600, false},
                          {3, 86400, true},     {4, 604800, true},     {5, 2678400, true},
                          {6, 7948800, true},   {7, 15897600, true},   {8, 31622400, true},
                          {9, 300, false},      {10, 900, false},      {11, 1800, false},
                          {12, 7200, false},    {13, 14400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        const auto period = static_cast<Tarvo::Tick::Period>(c.period);
        EXPECT_EQ(Tarvo::Tick::periodInterval(period), c.interval);
        EXPECT_EQ(Tarvo::Tick::periodIsHistorical(period), c.historical);
    }
    for (const int unknown : {-1, 14, 99}) {
        SCOPED_TRACE(unknown);
        try {
            Tarvo::Tick::periodIsHistorical(static_cast<Tarvo::Tick::Period>(unknown));
            ADD_FAILURE() << "accepted";
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), -1);
        }
    }
}

TEST_F(TickManagerTest, TicksComeFromTheServerThenFromTheCacheUntilStale) {
    const std::int64_t to = now();
    const std::int64_t from = to - 7 * 86400;
    auto first = manager_->createContext("ABC US", Tarvo::Tick::PeriodHourly);
    EXPECT_FALSE(first->isHistorical());
    TickSignals firstSignals(first);
    first->fetch(from, to, false);
    ASSERT_TRUE(firstSignals.waitForCount(1));
    EXPECT_EQ(firstSignals.all(), std::vector<int>{Context::UpdateSourceServerAndDone});
    const auto ticks = first->ticks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks.begin()->first, from);
    EXPECT_LE(ticks.rbegin()->first, to);
    EXPECT_FALSE(first->sessions().empty());
    for (const auto& [time, tick] : ticks) {
        EXPECT_EQ(tick.time, time);
        EXPECT_LE(tick.low, std::min(tick.open, tick.close));
        EXPECT_GE(tick.high, std::max(tick.open, tick.close));
    }
    ASSERT_EQ(services_->requests().size(), 1u);
    EXPECT_NE(services_->requests()[0].find("\"security\":\"ABC US\""), std::string::npos);

    // Within the freshness window a new context is answered from the store, inside fetch.
    auto second = manager_->createContext("ABC US", Tarvo::Tick::PeriodHourly);
    TickSignals secondSignals(second);
    second->fetch(from, to, false);
    EXPECT_EQ(secondSignals.all(), std::vector<int>{Context::UpdateSourceCacheAndDone});
    EXPECT_EQ(second->ticks(), ticks);
    EXPECT_EQ(second->sessions(), first->sessions());
    EXPECT_EQ(services_->requests().size(), 1u);

    // Bars that were still forming go stale: the store answers first, then the server.
    // Second by second, so that the connection's heartbeats keep it up meanwhile.
    for (int i = 0; i <= Tarvo::Tick::Manager::kIntradayFreshSeconds; ++i) ASSERT_TRUE(liveTick());
    second->fetch(from, to, false);
    EXPECT_EQ(secondSignals.all().size(), 2u);
    ASSERT_TRUE(secondSignals.waitForCount(3));
    EXPECT_EQ(secondSignals.all(), (std::vector<int>{Context::UpdateSourceCacheAndDone,
                                                     Context::UpdateSourceCacheWillHitServer,
                                                     Context::UpdateSourceServerAndDone}));
    EXPECT_EQ(services_->requests().size(), 2u);

    // Out-of-session bars are a series of their own.
    second->fetch(from, to, true);
    ASSERT_TRUE(secondSignals.waitForCount(4));
    EXPECT_EQ(services_->requests().size(), 3u);
    EXPECT_GT(second->ticks().size(), ticks.size());
}

TEST_F(TickManagerTest, DayCountsAndSettledHistoricalBarsAreServedFromTheCache) {
    auto intraday = manager_->createContext("XYZ LN", Tarvo::Tick::Period15Minutes);
    TickSignals daySignals(intraday);
    intraday->fetch(3, false);
    ASSERT_TRUE(daySignals.waitForCount(1));
    ASSERT_EQ(daySignals.all()[0], Context::UpdateSourceServerAndDone);
    EXPECT_GE(intraday->sessions().size(), 3u);
    EXPECT_FALSE(intraday->ticks().empty());
    ASSERT_EQ(services_->requests().size(), 1u);
    EXPECT_NE(services_->requests()[0].find("\"days\":3"), std::string::npos);
    intraday->fetch(3, false);
    EXPECT_EQ(daySignals.all(),
              (std::vector<int>{Context::UpdateSourceServerAndDone, Context::UpdateSourceCacheAndDone}));
    EXPECT_EQ(services_->requests().size(), 1u);

    auto monthly = manager_->createContext("XYZ LN", Tarvo::Tick::PeriodMonthly);
    EXPECT_TRUE(monthly->isHistorical());
    TickSignals signals(monthly);
    const std::int64_t to = now() - 400 * 86400;
    const std::int64_t from = to - 900 * 86400;
    monthly->fetch(from, to, false);
    ASSERT_TRUE(signals.waitForCount(1));
    ASSERT_FALSE(monthly->ticks().empty());
    // Months that had closed when they were fetched never go stale.
    ASSERT_TRUE(jump(Tarvo::Tick::Manager::kHistoricalFreshSeconds + 100));
    monthly->fetch(from, to, false);
    EXPECT_EQ(signals.all(), (std::vector<int>{Context::UpdateSourceServerAndDone, Context::UpdateSourceCacheAndDone}));
    EXPECT_EQ(services_->requests().size(), 2u);
}

TEST_F(TickManagerTest, FailuresNoDataDisconnectsAndAGoneManager) {
    auto context = manager_->createContext("DEF US", Tarvo::Tick::PeriodDaily);
    TickSignals signals(context);

    services_->setFailing(true);
    context->fetch(now() - 30 * 86400, now(), false);
    ASSERT_TRUE(signals.waitForCount(2));
    EXPECT_EQ(signals.all(), (std::vector<int>{Context::UpdateSourceError, -2}));
    services_->setFailing(false);

    // A weekend of daily bars: the server has none, and says so once fetched.
    const std::int64_t saturday = 1704499200;  // 2024-01-06 00:00 UTC
    context->fetch(saturday, saturday + 86399, false);
    ASSERT_TRUE(signals.waitForCount(4));
    EXPECT_EQ(signals.all()[2], Context::UpdateSourceNoData);
    EXPECT_EQ(signals.all()[3], -1);
    EXPECT_TRUE(context->ticks().empty());

    // A disconnected handler hears nothing more.
    context->disconnect(signals.update_);
    context->fetch(saturday, saturday + 86399, false);  // settled and empty: no data from the store
    EXPECT_EQ(signals.all().size(), 5u);
    EXPECT_EQ(signals.all()[4], -1);

    EXPECT_THROW(manager_->createContext("X", static_cast<Tarvo::Tick::Period>(14))->isHistorical(),
                 BackendErrorException);

    manager_.reset();
    holder_.reset();
    try {
        context->fetch(3, false);
        ADD_FAILURE() << "fetched without a manager";
    } catch (const BackendErrorException& e) {
        EXPECT_EQ(e.errorCode(), -1);
        EXPECT_EQ(e.reason(), "Context used out of sequence");
    }
}

// Bars, days and fetch times past what 32 bits hold go into the cache file and come back as
// themselves.
TEST_F(TickManagerTest, TimesPastJanuary2038KeepTheirValuesInTheStore) {
    manager_->createContext("LATER US", Tarvo::Tick::PeriodDaily);
    const std::int64_t security = 1;  // the first security the store registers
    const std::int64_t day = 2182550400;  // 2039-03-01 00:00 UTC
    const Tarvo::Tick::Tick bar{day + 52200, Tarvo::Tick::PeriodDaily, "2039-03-01", 11, 9, 10, 10.5, 1000};
    const Tarvo::Tick::Session session{"2039-03-01", day, day + 86399, day + 52200, day + 75600};
    manager_->store(security, Tarvo::Tick::PeriodDaily, false, day, day + 86399, day + 86400, {bar}, {session});
    const auto read = manager_->read(security, Tarvo::Tick::PeriodDaily, false, day, day + 86399);
    EXPECT_TRUE(read.covered);
    EXPECT_EQ(read.fetchedAt, day + 86400);
    ASSERT_EQ(read.ticks.size(), 1u);
    EXPECT_EQ(read.ticks.begin()->first, day + 52200);
    EXPECT_EQ(read.ticks.begin()->second, bar);
    ASSERT_EQ(read.sessions.size(), 1u);
    EXPECT_EQ(read.sessions.begin()->second, session);
    EXPECT_EQ(manager_->startOfLatestDays(security, 1, day + 86400), day);
}

TEST_F(TickManagerTest, SecurityTextStaysOutOfFileNamesAndWipeLeavesNoFile) {
    const std::string hostile = "../x'); DROP TABLE Tick;--";
    auto context = manager_->createContext(hostile, Tarvo::Tick::PeriodDaily);
    TickSignals signals(context);
    context->fetch(now() - 20 * 86400, now(), false);
    ASSERT_TRUE(signals.waitForCount(1));
    EXPECT_EQ(signals.all()[0], Context::UpdateSourceServerAndDone);

    const std::filesystem::path file = manager_->path();
    EXPECT_EQ(file.filename(), "TarvoTicks_4242.sqlite");
    const auto folder = file.parent_path();
    EXPECT_TRUE(std::filesystem::exists(file));

    manager_.reset();
    holder_.reset();
    context.reset();
    KXATarvoTickManager::wipeAllFiles();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("TarvoTicks"), std::string::npos) << entry.path();
    }
}

}  // namespace
