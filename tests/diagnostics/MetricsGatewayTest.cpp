#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "src/diagnostics/metrics/MetricUsageSender.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "tests/diagnostics/MetricsTestSupport.h"

namespace {

using diagnostics_test::MetricsTest;
using testgateway::MetricsService;

std::vector<std::string> unsentNames(F2Metric::MetricDatabase& database) {
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    database.groupEvents(groups, F2Metric::Unsent, 5000);
    std::vector<std::string> names;
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group->times.size(); ++i) names.push_back(group->metricName);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(MetricsTest, StartEventsTellNewSameAndUpgradedInstalls) {
    launch();
    EXPECT_EQ(unsentNames(database()), (std::vector<std::string>{"NEW_INSTALL", "SESSION_START"}));
    EXPECT_EQ(platform::UserDefaults::standard().object("f2AppVersion").stringValue(), F2Utils::appVersionFromBundle());
    database().deleteAllData();
    launch();
    EXPECT_EQ(unsentNames(database()), (std::vector<std::string>{"SESSION_START"}));
    database().deleteAllData();
    platform::UserDefaults::standard().set("f2AppVersion", "0.0.1");
    launch();
    EXPECT_EQ(unsentNames(database()), (std::vector<std::string>{"SESSION_START", "UPGRADE_INSTALL"}));
}

TEST_F(MetricsTest, EveryUsageEventArrivesExactlyOnceThroughRefusalsAndADroppedConnection) {
    launch();
    database().deleteAllData();  // the start events would take the scripted answers
    for (int i = 0; i < 10; ++i) metrics_->logUsageEventWithType(3, "LOG_OFF", std::to_string(i));
    metrics_->logUsageEventWithType(99, std::nullopt, std::nullopt);
    service_->script({{MetricsService::Scripted::Code, 7}, {MetricsService::Scripted::DropConnection, 0}});
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 1; }));
    EXPECT_EQ(database().countWithStatus(F2Metric::Unsent), 11);
    // The dropped request's events come back; the transport may already have reconnected by
    // itself, so whether it is ready now is no sign of anything.
    ASSERT_TRUE(kickAndWait([&] {
        return service_->usageRequests() == 2 && database().countWithStatus(F2Metric::Unsent) == 11;
    }));
    ASSERT_TRUE(reconnect());
    ASSERT_TRUE(kickAndWait([&] { return service_->usageItems().size() == 11; }));
    metrics_->kickTimerUpdate();
    metrics_->waitForQueue();
    std::map<std::string, int> seen;
    for (const auto& item : service_->usageItems()) ++seen[item.eventType + "/" + item.eventName + "/" + item.eventArg];
    ASSERT_EQ(seen.size(), 11u);
    for (const auto& [identity, count] : seen) EXPECT_EQ(count, 1) << identity;
    EXPECT_EQ(seen.count("Unknown//"), 1u);
    const auto item = service_->usageItems().front();
    EXPECT_EQ(item.context.rfind("BL-UNK;BS-UN;OR-PO;CN-", 0), 0u);
    EXPECT_EQ(service_->invalidRequests(), 0);
}

TEST_F(MetricsTest, ABlockedServiceIsAskedAgainAfterThirtyKicksAndAStoppedOneNotUntilRestart) {
    launch();
    database().deleteAllData();
    metrics_->logUsageEventWithType(1, "NEWS", std::nullopt);
    service_->script({{MetricsService::Scripted::Code, 2}});
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 1; }));
    for (int i = 0; i < 30; ++i) metrics_->kickTimerUpdate();
    metrics_->waitForQueue();
    EXPECT_EQ(service_->usageRequests(), 1);
    EXPECT_EQ(countLines("Metrics are blocked. Not allowed to send. Attempt: 30"), 1u);
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 2; }));
    EXPECT_EQ(service_->usageItems().size(), 1u);

    metrics_->logUsageEventWithType(1, "NEWS", std::nullopt);
    service_->script({{MetricsService::Scripted::Code, 3}});
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 3; }));
    for (int i = 0; i < 40; ++i) metrics_->kickTimerUpdate();
    metrics_->waitForQueue();
    EXPECT_EQ(service_->usageRequests(), 3);
    EXPECT_GE(countLines("Metrics are blocked. Not allowed to send until restart"), 40u);
    launch();  // a new start of the metrics may send again
    ASSERT_TRUE(kickAndWait([&] { return service_->usageItems().size() == 2; }));
}

TEST_F(MetricsTest, AHundredOccurrencesGoAsEightyOneThenNineteenHits) {
    launch();
    database().deleteAllData();
    for (int i = 0; i < 100; ++i) {
        auto event = F2Metric::MetricManager::createErrorEvent("E");
        event->type = F2Metric::MetricTypeEvent;
        event->timeStamp = 1000 + i;
        metrics_->manager()->addEvent(event);
    }
    ASSERT_TRUE(kickAndWait([&] { return service_->hits().size() == 100; }));
    int first = 0, second = 0;
    for (const auto& hit : service_->hits()) {
        EXPECT_EQ(hit.id, "E");
        EXPECT_EQ(hit.count, 1);
        (hit.request == 1 ? first : second) += 1;
    }
    EXPECT_EQ(first, 81);
    EXPECT_EQ(second, 19);
    EXPECT_EQ(database().countWithStatus(F2Metric::Unsent), 0);
}

TEST_F(MetricsTest, MalformedRepliesAndUnansweredMembersReturnEventsToUnsent) {
    launch();
    metrics_->logUsageEventWithType(12, "NEWS_STORY_DOWNLOAD", std::nullopt);
    service_->script({{MetricsService::Scripted::MissingMember, 0},
                      {MetricsService::Scripted::MissingMember, 0},
                      {MetricsService::Scripted::Malformed, 0},
                      {MetricsService::Scripted::Malformed, 0}});
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() + service_->groupedRequests() == 2; }));
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() + service_->groupedRequests() == 4; }));
    EXPECT_EQ(database().countWithStatus(F2Metric::Unsent), 3);
    EXPECT_TRUE(service_->hits().empty());
    ASSERT_TRUE(kickAndWait([&] { return service_->usageItems().size() == 1 && service_->hits().size() == 2; }));
}

}  // namespace
