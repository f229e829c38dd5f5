/*
 * Drives one alerts bridge through its whole life with delegates that turn each callback into a
 * short string, so a single comparison checks both the order and the content of the events. The
 * test is one continuous scenario: the same bridge, view and stream pass through every stage, and
 * later expectations build on lines recorded earlier. Time is virtual, and row updates are looked
 * for only after the main run loop has been advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/alerts/ui/ACDataLayerBridge.h"
#include "tests/alerts/DataLayer/StoreTestSupport.h"

// The data layer bridge: manager and view events as delegate calls, index paths, delegate moves.

namespace {

using namespace store_test;
using Lines = std::vector<std::string>;

class ManagerDelegate : public ACDataLayerBridgeManagerDelegate {
public:
    // A null bridge would be recorded as "started:nil" and fail the list comparison in the test.
    void onInitializedStarted(ACDataLayerBridge* b) override { lines.push_back(b ? "started" : "started:nil"); }
    void onInitializedCompleted(ACDataLayerBridge*) override { lines.push_back("completed"); }
    void onCountsUpdated(ACDataLayerBridge*) override { lines.push_back("counts"); }
    void onAlertWillRemove(ACDataLayerBridge*, const Alert* a) override { lines.push_back("remove:" + a->GetAlertId()); }
    void onAlertAdded(ACDataLayerBridge*, const Alert* a) override { lines.push_back("add:" + a->GetAlertId()); }
    Lines lines;
};

class ViewDelegate : public ACDataLayerBridgeDataViewDelegate {
public:
    explicit ViewDelegate(bool initialized = false) : m_initialized(initialized) {}
    void onConfigStartProcessing(ACDataLayerBridge*, const View&) override { lines.push_back("start"); }
    void onConfigApplied(ACDataLayerBridge*, const View&) override { lines.push_back("applied"); }
    void onAllAlertsUpdated(ACDataLayerBridge*, const View&) override { lines.push_back("all"); }
    void onAlertsUpdated(ACDataLayerBridge*, const View&, const std::vector<platform::ui::IndexPath>& deleted,
                         const VisibleAlerts*, const std::vector<platform::ui::IndexPath>& added, const VisibleAlerts*) override {
        // Deleted paths come before added ones, each as section.row, so inserting two rows at the
        // top of section 0 gives "rows +0.0 +0.1".
        std::string line = "rows";
        for (const auto& p : deleted) line += " -" + std::to_string(p.section()) + "." + std::to_string(p.row());
        for (const auto& p : added) line += " +" + std::to_string(p.section()) + "." + std::to_string(p.row());
        lines.push_back(line);
    }
    void onNewAlerts(ACDataLayerBridge*, const View&, int count) override { lines.push_back("new:" + std::to_string(count)); }
    bool respondsToInitializedEvents() const override { return m_initialized; }
    void onInitializedStarted(ACDataLayerBridge*, const View&) override { lines.push_back("vstarted"); }
    Lines lines;

private:
    bool m_initialized;
};

class BridgeTest : public ::testing::Test {
protected:
    // The clock is set through a static call and so outlives the fixture; TearDown puts the real
    // one back for whatever test runs next.
    void SetUp() override { platform::Clock::useVirtual(platform::Date{static_cast<double>(alerts_test::kBase)}); }
    void TearDown() override { platform::Clock::useReal(); }
};

TEST_F(BridgeTest, ForwardsManagerAndViewEvents) {
    auto managerDelegate = std::make_shared<ManagerDelegate>();
    auto bridge = ACDataLayerBridge::create(1000, nullptr, nullptr, managerDelegate);
    IDataView::Config config;
    config.appIds = {0};
    auto view = bridge->createDataViewWithConfig(config);
    auto plain = std::make_shared<ViewDelegate>();
    auto withInit = std::make_shared<ViewDelegate>(true);
    // Attached before Initialize(), with the flag left false: the absence of "vstarted" from its
    // lines below shows that the initialized events need the flag.
    ASSERT_TRUE(bridge->setDelegateForDataView(view, plain));
    bridge->dataLayer()->Initialize();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !bridge->dataLayer()->IsInitializing(); }, 10));
    EXPECT_EQ(managerDelegate->lines, (Lines{"started", "completed"}));
    view->AsyncAppShown();
    // Waits for at least two lines, not exactly two, so a surplus callback shows up in the
    // comparison below and not as a timeout.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return plain->lines.size() >= 2; }, 10));
    EXPECT_EQ(plain->lines, (Lines{"start", "applied"}));

    // The view moves to another delegate; the first hears nothing more.
    ASSERT_TRUE(bridge->setDelegateForDataView(view, withInit));
    auto stream = DataStream::Create(*bridge->dataLayer(), AppQueue{0, 0}, nullptr);
    bridge->dataLayer()->OnAddOrUpdate(*stream, "a", "", market("A", 10), false);
    bridge->dataLayer()->OnAddOrUpdate(*stream, "b", "", market("B", 20), false);
    // Both adds come out of this one advance as a single "rows" line and a single count of 2.
    platform::RunLoop::main().advance(0.5);
    EXPECT_EQ(withInit->lines, (Lines{"rows +0.0 +0.1", "new:2"}));
    EXPECT_EQ(plain->lines.size(), 2u);
    // The alert "b" sat above "a" although it was added second, hence the deletion at row 0.
    bridge->dataLayer()->OnRemove(*stream, "b");
    platform::RunLoop::main().advance(0.5);
    EXPECT_EQ(withInit->lines.back(), "rows -0.0");  // no new alerts: "new:0" is not sent
    // No run loop turn follows, so "vstarted" has to arrive inside this call.
    bridge->dataLayer()->SetGlobalPriority(1);
    EXPECT_EQ(withInit->lines.back(), "vstarted");
    EXPECT_EQ(plain->lines.size(), 2u);

    // A view of another bridge is refused.
    auto other = ACDataLayerBridge::create(1000, nullptr, nullptr, managerDelegate);
    EXPECT_FALSE(other->setDelegateForDataView(view, plain));
    EXPECT_FALSE(bridge->setDelegateForDataView(nullptr, plain));

    // A manager kept beyond its bridge still has its receivers; it reaches no delegate.
    auto manager = bridge->dataLayer();
    // Earlier stages left lines here, "started" and "completed" among them; without the clear the
    // emptiness check would fail.
    managerDelegate->lines.clear();
    bridge.reset();
    manager->OnAddOrUpdate(*stream, "c", "", market("C", 30), false);
    // Flushes by hand, so an empty list means the update reached no delegate and not that it was
    // still queued.
    manager->PerformFlushIncrementalQueueOnMainThread();
    EXPECT_TRUE(managerDelegate->lines.empty());
}

}  // namespace
