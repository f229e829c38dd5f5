#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "src/alerts/Core/Operation.h"
#include "src/alerts/DataLayer/DataStream.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionManager.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/alerts/Gateway/AlertsGatewayTestSupport.h"

// The eighteen streams over the test gateway: reload, backfill, priorities, status changes.

namespace {

using namespace alerts_gateway_test;

TEST_F(AlertsGatewayTest, PersonalStreamsLoadBackfillAndSkipBadEntries) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    // Dial 0 of each application runs; the backfill brings the two older market alerts.
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A05-P") && storedAlert("ECO:2-18-P") && storedAlert("NLRT:S-1003-P"); }));
    // The three alerts can be in before the last streams' backfill requests have gone out.
    ASSERT_TRUE(settle([&] { return alerts_->countRequests("BackfillAlertRequest") >= 18u; }));
    const auto requests = alerts_->requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(),
                        R"({"BackfillAlertRequest":{"application":"NLRT", "filterDial":"2"}})"),
              requests.end());
    EXPECT_EQ(alerts_->countRequests("BackfillAlertRequest"), 18u);
    // One visible member per news cluster.
    std::vector<std::string> visible;
    for (const auto& it : manager_->DebugGetVisibleAlerts()) visible.push_back(it->GetAlertId());
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(visible, (std::vector<std::string>{"ALRT:4A01-P", "ALRT:4A02-P", "ALRT:4A03-P", "ALRT:4A04-P", "ALRT:4A05-P",
                                                 "ECO:2-18-P", "ECO:4-17-P", "NLRT:S-1002-P", "NLRT:S-1003-P"}));
    // The suggested streams are paused, and stay so over a restart of the manager.
    EXPECT_TRUE(manager_->GetStream({0, 3})->GetCore()->paused());
    EXPECT_FALSE(manager_->GetStream({0, 0})->GetCore()->paused());
    stopManager();
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    EXPECT_TRUE(manager_->GetStream({0, 3})->GetCore()->paused());
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A05-P") != nullptr; }));
    EXPECT_EQ(storedCount("ALRT:4A01-P"), 1u);
}

// A news alert's detail shows its story: every demo news alert names a story the demo news
// service has.
TEST_F(AlertsGatewayTest, EveryDemoNewsAlertsStoryIsServed) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    ASSERT_TRUE(settle([&] { return storedAlert("NLRT:S-1003-P") != nullptr; }));
    const auto news = testgateway::NewsServices::create();
    std::size_t checked = 0;
    for (const auto& alert : manager_->DebugGetVisibleAlerts()) {
        const std::string id = alert->GetAlertId();
        if (id.rfind("NLRT:", 0) != 0) continue;
        const std::string suid = id.substr(5, id.rfind('-') - 5);
        SCOPED_TRACE(suid);
        const auto reply = news->answerStoryRequest(R"({"getStoryRequest":{"suid":")" + suid + R"("}})", "demo");
        EXPECT_EQ(reply.find("\"error\""), std::string::npos) << reply;
        ++checked;
    }
    EXPECT_GT(checked, 0u);
}

TEST_F(AlertsGatewayTest, RaisingThePriorityRunsTheSuggestedStreams) {
    ASSERT_NO_FATAL_FAILURE(startManager(5));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A06-S") && storedAlert("NLRT:S-1004-S") && storedAlert("ECO:3-19-S"); }));
    EXPECT_FALSE(manager_->GetStream({2, 5})->GetCore()->paused());
    manager_->SetGlobalPriority(2);
    ASSERT_TRUE(waitFor([&] { return !manager_->IsInitializing(); }));
    EXPECT_TRUE(manager_->GetStream({0, 3})->GetCore()->paused());
    EXPECT_FALSE(manager_->GetStream({1, 2})->GetCore()->paused());
    // The dial 3 alert stays stored, no longer visible.
    bool visible3 = false;
    for (const auto& it : manager_->DebugGetVisibleAlerts()) visible3 |= it->GetAlertId() == "ALRT:4A06-S";
    EXPECT_FALSE(visible3);
}

TEST_F(AlertsGatewayTest, StarringEditsTheFlagsAtOnceAndSendsOneStatus) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A01-P") != nullptr; }));
    IDataView::Config config;
    config.appIds = {0, 1, 2};
    config.starredOnly = true;
    store_test::ViewEar viewEar;
    auto starred = manager_->CreateDataView(config, viewEar);
    starred->AsyncAppShown();
    ASSERT_TRUE(waitFor([&] { return viewEar.applied; }));

    Alert copy = *storedAlert("ALRT:4A01-P");
    manager_->BookmarkAlert(nullptr, copy, true);
    manager_->InteractedWithAlert(nullptr, copy);
    auto core = manager_->GetStream({0, 0})->GetCore();
    std::string local;
    ASSERT_TRUE(core->store()->fetchEnrichment("ALRT-0001", local));
    EXPECT_NE(local.find(R"("flags":["STARRED","INTERACTED"])"), std::string::npos) << local;
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 2; }));
    const auto requests = alerts_->requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(),
                        "{\"UpdateNotifyStatusRequest\":{\"application\":\"ALRT\",\"filterDial\":0,\"id\":\"ALRT-0001\","
                        "\"isBookmarked\":true,\"notificationIdentifier\":{\"alrtId\":{\"alcfAlertIdHex\":\"4A01\"}}}}\n"),
              requests.end());
    ASSERT_TRUE(settle([&] { return starred->GetTotalAlertCount() == 1; }));
    // Starring again changes nothing locally and sends nothing.
    manager_->BookmarkAlert(nullptr, copy, true);
    platform::RunLoop::main().runFor(0.2);
    EXPECT_EQ(alerts_->countRequests("UpdateNotifyStatusRequest"), 2u);
    // The server applied the flags to its entry; the stored alert keeps one copy with them.
    ASSERT_TRUE(waitFor([&] { return serverEnrichment("NOTIFICATIONS.ALRT.0", "ALRT-0001").find("STARRED") != std::string::npos; }));
    ASSERT_TRUE(settle([&] { const Alert* a = storedAlert("ALRT:4A01-P"); return a && a->IsStarred() && a->IsInteracted(); }));
    EXPECT_EQ(storedCount("ALRT:4A01-P"), 1u);
}

// An alert known only from elsewhere (a notification): every change goes to the service through
// the transaction layer, and the local store gains no entry for it.
TEST_F(AlertsGatewayTest, StatusOfAnEntryOutsideTheStoreGoesThroughTheTransactionLayer) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    Alert pushed("ALRT-9999", {0, 0}, store_test::market("9F9F", 1));
    const auto queued = [&] { return factory_->getInstance()->getPersistentRequestManager()->getQueuedRequests().size(); };
    // Opened twice: once answered, the same change goes out again (the transaction layer would
    // merge it only into an identical request still on its way).
    for (std::size_t sent = 1; sent <= 2; ++sent) {
        manager_->InteractedWithAlert(nullptr, pushed);
        ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == sent && queued() == 0; })) << sent;
    }
    platform::RunLoop::main().runFor(0.3);
    EXPECT_EQ(alerts_->countRequests("UpdateNotifyStatusRequest"), 2u);
    const auto& store = manager_->GetStream({0, 0})->GetCore()->store();
    std::string local;
    EXPECT_FALSE(store->fetchEnrichment("ALRT-9999", local)) << local;
    std::size_t entries = 0;
    for (auto cursor = store->list(); cursor.next();) entries += cursor.id() == "ALRT-9999";
    EXPECT_EQ(entries, 0u);
}

// What the manager heard of the personal market queue's alerts, in order ("remove:<id>", "add:<id>").
std::vector<std::string> marketLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.find(":ALRT:4A0") != std::string::npos && line.size() > 2 && line.compare(line.size() - 2, 2, "-P") == 0) out.push_back(line);
    }
    return out;
}

class Reload : public DurirUzidido::Core::Operation {
public:
    Reload() : Operation("reload") {}
    void Run() override {}
};

// A resynchronisation of one queue: the manager first drops every alert of the queue, then hears
// every entry still stored again, so the alerts stay, once each.
TEST_F(AlertsGatewayTest, AResyncRemovesTheQueuesAlertsThenOffersItsEntriesAgain) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A05-P") && storedAlert("ALRT:4A04-P"); }));
    for (int i = 0; i < 4; ++i) settle([] { return false; }, 1);  // the other backfills settle
    ear_.take();
    manager_->GetStream({0, 0})->GetCore()->store()->reawaken();
    ASSERT_TRUE(settle([&] { return marketLines(ear_.lines).size() >= 10; }));
    const auto lines = marketLines(ear_.take());
    const std::set<std::string> removed(lines.begin(), lines.begin() + 5), added(lines.begin() + 5, lines.begin() + 10);
    EXPECT_EQ(removed, (std::set<std::string>{"remove:ALRT:4A01-P", "remove:ALRT:4A02-P", "remove:ALRT:4A03-P", "remove:ALRT:4A04-P",
                                              "remove:ALRT:4A05-P"}))
        << testing::PrintToString(lines);
    EXPECT_EQ(added, (std::set<std::string>{"add:ALRT:4A01-P", "add:ALRT:4A02-P", "add:ALRT:4A03-P", "add:ALRT:4A04-P", "add:ALRT:4A05-P"}))
        << testing::PrintToString(lines);
    for (const char* id : {"ALRT:4A01-P", "ALRT:4A02-P", "ALRT:4A03-P", "ALRT:4A04-P", "ALRT:4A05-P"}) EXPECT_EQ(storedCount(id), 1u) << id;
}

// A reload offers every stored entry; a cancelled one offers none.
TEST_F(AlertsGatewayTest, AReloadOffersEveryEntryUnlessCancelled) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A05-P") && storedAlert("ALRT:4A04-P"); }));
    for (int i = 0; i < 4; ++i) settle([] { return false; }, 1);
    ear_.take();
    const auto stream = manager_->GetStream({0, 0});
    Reload cancelled;
    cancelled.Cancel();
    stream->DoReload(cancelled);
    for (int i = 0; i < 2; ++i) settle([] { return false; }, 1);
    EXPECT_TRUE(marketLines(ear_.take()).empty());
    Reload op;
    stream->DoReload(op);
    ASSERT_TRUE(settle([&] { return marketLines(ear_.lines).size() >= 10; }));
    std::set<std::string> added;
    for (const auto& line : marketLines(ear_.take())) {
        if (line.rfind("add:", 0) == 0) added.insert(line);
    }
    EXPECT_EQ(added, (std::set<std::string>{"add:ALRT:4A01-P", "add:ALRT:4A02-P", "add:ALRT:4A03-P", "add:ALRT:4A04-P", "add:ALRT:4A05-P"}));
}

TEST_F(AlertsGatewayTest, ScriptedPriceMoveArrivesAsANewAlert) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A01-P") != nullptr; }));
    const std::string id = alerts_->triggerPriceMove("4101");
    EXPECT_EQ(id, "ALRT-0101");
    ASSERT_TRUE(settle([&] {
        for (const auto& alert : manager_->DebugGetAlerts()) {
            if (alert.GetTarvoQId() == id) return alert.GetText() == "ABC US Equity Last Price 101.20 crossed above 101.00";
        }
        return false;
    }));
    EXPECT_TRUE(alerts_->pushes().empty());  // no device allows the rule with push on
}

}  // namespace
