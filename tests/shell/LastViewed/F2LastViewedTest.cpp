/*
 * Checks that the last viewed ticker and the last viewed monitor are kept in a key-value store and
 * reach their observers. The ticker notifies at once and on every set, the monitor later on the
 * main run loop and only on a change. A second object created on the same store shows what would
 * be found after a restart. Watcher listens to both sources and turns what it hears into strings,
 * so that order and repeats can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

class Watcher : public platform::Object, public F2LastViewedSecurityObserver, public F2LastViewedMonitorObserver {
public:
    void lastViewedSecurityDidChange(F2LastViewedSecurity& security) override { heard.push_back(security.ticker()); }
    void lastViewedMonitorDidChange(F2LastViewedMonitor& monitor) override {
        // The state is read on delivery, not when the setter ran, so a late notification shows the
        // values of that later moment. An unset view key is written as "-".
        heard.push_back(monitor.viewKey().value_or("-") + "/" + std::to_string(monitor.lastKeyType()));
    }
    std::vector<std::string> heard;
};

class LastViewedTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        keyStore_ = Tarvo::Key::Store::create(515);
        // Stops set-up here if unlocking fails, so that no store is built over a locked key store.
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        // The main run loop is shared by the whole process, so it is reset before the store goes.
        platform::RunLoop::main().resetForTesting();
        store_.reset();
        F2KeyValueStore::wipeData();
        DataCoreTest::TearDown();
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(LastViewedTest, SecurityDefaultsIsStoredAndNotifiesEveryTime) {
    auto security = F2LastViewedSecurity::create(store_);
    EXPECT_EQ(security->ticker(), "AAPL US Equity");
    // No setter has run yet: creating and reading the object was enough to store the default.
    EXPECT_EQ(store_->stringForKey("F2LastViewedSecurityKey", "F2LastViewedSecurityContext"),
              std::optional<std::string>("AAPL US Equity"));
    EXPECT_FALSE(store_->contextIsServerSynced("F2LastViewedSecurityContext"));

    auto watcher = std::make_shared<Watcher>();
    auto gone = std::make_shared<Watcher>();
    security->addObserver(watcher);
    security->addObserver(gone);
    // Drops the test's only reference to a registered observer; the next notifications have to get
    // past it and still reach the other one.
    gone.reset();
    security->setTicker("VOD LN Equity");
    security->setTicker("VOD LN Equity");
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"VOD LN Equity", "VOD LN Equity"}));
    EXPECT_EQ(F2LastViewedSecurity::create(store_)->ticker(), "VOD LN Equity");
    security->removeObserver(watcher);
    security->setTicker("IBM US Equity");
    EXPECT_EQ(watcher->heard.size(), 2u);
}

TEST_F(LastViewedTest, MonitorNotifiesLaterAndOnlyOnChange) {
    auto monitor = F2LastViewedMonitor::create(store_);
    EXPECT_EQ(monitor->viewKey(), std::nullopt);
    EXPECT_EQ(monitor->lastKeyType(), 0);
    auto watcher = std::make_shared<Watcher>();
    monitor->addObserver(watcher);
    monitor->setLastKeyType(1);
    monitor->setViewKey("Tech");
    EXPECT_TRUE(watcher->heard.empty());  // after the setter returned, on the main queue
    monitor->setViewKey("Tech");
    monitor->setLastKeyType(1);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return watcher->heard.size() >= 2; }, 5));
    // Gives a surplus third notification, from the two setters that changed nothing, the chance to
    // arrive before the exact comparison. Both expected entries read "Tech/1" because both setters
    // had run before the first delivery.
    platform::RunLoop::main().pump();
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"Tech/1", "Tech/1"}));

    auto again = F2LastViewedMonitor::create(store_);
    EXPECT_EQ(again->viewKey(), std::optional<std::string>("Tech"));
    EXPECT_EQ(again->lastKeyType(), 1);
    // 0 is also what an empty store reports, so this checks that writing it replaces the stored 1.
    again->setLastKeyType(0);
    EXPECT_EQ(F2LastViewedMonitor::create(store_)->lastKeyType(), 0);
    EXPECT_FALSE(store_->contextIsServerSynced("F2LastViewedMonitorContext"));
}

}  // namespace
