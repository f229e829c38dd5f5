#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "src/diagnostics/metrics/MetricSender.h"
#include "src/diagnostics/metrics/MetricUsageSender.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "tests/diagnostics/MetricsTestSupport.h"

namespace {

using diagnostics_test::MetricsTest;
using testgateway::MetricsService;

std::shared_ptr<F2Metric::MetricEvent> namedEventAt(const std::string& name, std::int64_t time) {
    auto event = F2Metric::MetricManager::createEvent(name);
    event->timeStamp = time;
    return event;
}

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
    // One more kick: a resend it made would be in flight until its reply, so the count sees it.
    ASSERT_TRUE(kickAndWait([] { return true; }));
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
    service_->script({{MetricsService::Scripted::Code, 2}, {MetricsService::Scripted::Code, 2}});
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 1; }));
    // Blocked twice: each time the next 30 kicks are refused and the 31st asks again.
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < 30; ++i) metrics_->kickTimerUpdate();
        metrics_->waitForQueue();
        EXPECT_EQ(service_->usageRequests(), round);
        EXPECT_EQ(countLines("Metrics are blocked. Not allowed to send. Attempt: 30"), static_cast<std::size_t>(round));
        ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == round + 1; }));
    }
    EXPECT_EQ(service_->usageItems().size(), 1u);

    metrics_->logUsageEventWithType(1, "NEWS", std::nullopt);
    service_->script({{MetricsService::Scripted::Code, 3}});
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 4; }));
    for (int i = 0; i < 40; ++i) metrics_->kickTimerUpdate();
    metrics_->waitForQueue();
    EXPECT_EQ(service_->usageRequests(), 4);
    EXPECT_GE(countLines("Metrics are blocked. Not allowed to send until restart"), 40u);
    launch();  // a new start of the metrics may send again
    ASSERT_TRUE(kickAndWait([&] { return service_->usageItems().size() == 2; }));
}

TEST_F(MetricsTest, AHundredOccurrencesGoAsEightyOneThenNineteenHits) {
    launch();
    database().deleteAllData();
    for (int i = 0; i < 100; ++i) metrics_->manager()->addEvent(namedEventAt("E", 1000 + i));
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

TEST_F(MetricsTest, OccurrencesOfOneSecondGoAsOneHitAndEveryOneIsSent) {
    launch();
    database().deleteAllData();
    for (std::int64_t time : {5001, 5000, 5000}) metrics_->manager()->addEvent(namedEventAt("E", time));
    ASSERT_TRUE(kickAndWait([&] { return service_->hits().size() == 2; }));
    std::map<std::string, std::int64_t> counts;
    for (const auto& hit : service_->hits()) counts[hit.time] = hit.count;
    EXPECT_EQ(counts, (std::map<std::string, std::int64_t>{{"1970-01-01T01:23:20.000+00:00", 2},
                                                            {"1970-01-01T01:23:21.000+00:00", 1}}));
    EXPECT_EQ(database().countWithStatus(F2Metric::Unsent), 0);
}

TEST_F(MetricsTest, RecordedEventsArriveWithTheirMetadataAndOnlyAnErrorSendsAtOnce) {
    launch();
    database().deleteAllData();
    metrics_->logEventWithNumber("COUNT", 3);
    metrics_->logEventWithNumber("RATIO", 2.5);
    metrics_->logEventWithString("NONE", std::nullopt);
    metrics_->logEventWithString("TEXT", "it's");
    metrics_->logEvent("EMPTY", platform::Value::dictionary());
    metrics_->logUsageEventWithType(3, std::nullopt, std::nullopt);
    metrics_->waitForQueue();
    EXPECT_EQ(database().countWithStatus(F2Metric::Unsent), 6) << "nothing is sent before a kick or an error";
    metrics_->logErrorEvent("FAILED", platform::Value());
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return service_->hits().size() == 6 && service_->usageItems().size() == 1; }));
    std::map<std::string, std::string> meta;
    for (const auto& hit : service_->hits()) meta[hit.id] = hit.meta;
    EXPECT_EQ(meta, (std::map<std::string, std::string>{{"COUNT", "{\"v\":3}"},
                                                         {"RATIO", "{\"v\":2.5}"},
                                                         {"NONE", ""},
                                                         {"TEXT", "{\"v\":\"it's\"}"},
                                                         {"EMPTY", "{}"},
                                                         {"FAILED", ""}}));
    const auto auth = service_->usageItems().front();
    EXPECT_EQ(auth.eventType + "/" + auth.eventName + "/" + auth.eventArg, "AUTH//");
}

TEST_F(MetricsTest, AUsageRequestStopsBeforeTheEventThatReachesItsByteLimit) {
    launch();
    database().deleteAllData();
    // Each event counts 2560 bytes, its metadata {"a":"x…"} and its name: the 40th reaches 102400.
    Json::Value meta(Json::objectValue);
    meta["a"] = std::string(2551, 'x');
    for (int i = 0; i < 40; ++i) {
        auto event = F2Metric::MetricManager::createUsageEvent("U");
        event->setMetaData(meta);
        metrics_->manager()->addEvent(event);
    }
    ASSERT_TRUE(kickAndWait([&] { return service_->usageRequests() == 1; }));
    EXPECT_EQ(service_->usageItems().size(), 39u);
    EXPECT_EQ(countLines("Reached limit: 102400"), 1u);
    ASSERT_TRUE(kickAndWait([&] { return service_->usageItems().size() == 40; }));
    EXPECT_EQ(service_->invalidRequests(), 0);
}

TEST_F(MetricsTest, ASecondRunningStateKeepsTheOneTimerAndDoesNotKickAgain) {
    launch();
    // The login level's report when the transport runs already, then the transport's own.
    metrics_->runningStateDidStart();
    metrics_->runningStateDidStart();
    bool served = false;
    platform::dispatch::Queue::main()->async([&] { served = true; });  // after both reports
    ASSERT_TRUE(transport_test::waitFor([&] { return served; }));
    EXPECT_TRUE(metrics_->hasKickTimer());
    metrics_->waitForQueue();
    EXPECT_EQ(countLines("send metrics"), 1u) << "each kick has the usage sender log one decision";
}

TEST_F(MetricsTest, ASessionEndingBetweenTheRequestsOfAPassSendsNothingMore) {
    const long transportHolders = transport_.use_count();
    launch();
    database().deleteAllData();
    for (int i = 0; i < 100; ++i) metrics_->manager()->addEvent(namedEventAt("E", 1000 + i));  // two requests
    struct GateReset {
        ~GateReset() { F2Metric::MetricSender::setNextBatchGateForTesting(nullptr); }
    } gateReset;
    bool ended = false;
    F2Metric::MetricSender::setNextBatchGateForTesting([&] {
        // The first reply is in; the user signs out before the next batch is prepared.
        platform::dispatch::Queue::main()->sync([&] {
            metrics_.reset();
            ended = true;
        });
    });
    metrics_->kickTimerUpdate();
    // The ended session lets go of the transport once its reply thread is done with it.
    ASSERT_TRUE(transport_test::waitFor([&] { return ended && transport_.use_count() == transportHolders; }));
    F2Metric::MetricSender::setNextBatchGateForTesting(nullptr);
    // The next session sends the rest once.
    launch();
    ASSERT_TRUE(kickAndWait([&] { return database().countWithStatus(F2Metric::Unsent) == 0; }));
    std::map<std::string, int> seen;
    for (const auto& hit : service_->hits())
        if (hit.id == "E") ++seen[hit.time];
    EXPECT_EQ(seen.size(), 100u);
    for (const auto& [time, count] : seen) EXPECT_EQ(count, 1) << time;
}

}  // namespace
