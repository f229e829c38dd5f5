// Rules from the synced preferences over the test gateway: a rule that does not parse is reported
// to the auto-logging error service under its name, and the others load.

#include <gtest/gtest.h>

#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequester.h"
#include "testing/gateway/AutoLogErrorService.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

class AutoLoggingGatewayTest : public pref_test::PrefGatewayTest {};

TEST_F(AutoLoggingGatewayTest, BadRuleIsReportedToTheServiceByName) {
    auto service = testgateway::AutoLogErrorService::install(*gateway_);
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    ASSERT_TRUE(prefs_->setValueForKey({"autolog.A", false}, "ON:match(regex:\".*hello.*\"):3s,1h"));
    ASSERT_TRUE(prefs_->setValueForKey({"autolog.B", false}, "ON:match(regex:\"x\",count:50,level:DEBUG):3s,1h"));
    ASSERT_TRUE(prefs_->setValueForKey({"display.theme", false}, "dark"));

    auto requester = std::make_shared<F2AutoLoggingErrorRequester>(F2DataRequester::create(transport_, first_.owner));
    std::atomic<int> uploads{0};
    std::atomic<bool> answered{false};
    auto engine = F2AutoLogging::create({.prefManager = prefs_,
                                         .sendAllLogs = [&uploads] { ++uploads; },
                                         .sendErrorReport = [requester, &answered](const std::string& text, const std::string& name) {
                                             requester->requestWithErrorText(
                                                 text, name, [&answered](auto&&...) { answered = true; },
                                                 [](const std::string& message, int code) {
                                                     ADD_FAILURE() << "report failed: " << message << " (" << code << ")";
                                                 });
                                         },
                                         .clock = {}});
    engine->tarvoPrefManagerIsPopulated(*prefs_);
    EXPECT_EQ(engine->matchInfoCount(), 1u);
    ASSERT_TRUE(transport_test::waitFor([&] { return !service->alerts().empty(); }, 30));
    const auto alert = service->alerts().front();
    EXPECT_EQ(alert.alertName, "B");
    EXPECT_EQ(alert.logContent.rfind("Count too high (maximum value is 10) on line 1, at or near '50'", 0), 0u);
    // The reply, not only the request, must arrive before the transport stops with the fixture.
    EXPECT_TRUE(transport_test::waitFor([&] { return answered.load(); }, 30));

    engine->processConsoleLevel(LogLevelType::INFO, "say hello");
    EXPECT_EQ(uploads.load(), 1);
    engine.reset();
}

// Updates of the synced preferences: only names with "autolog." reload the rules, and a reload
// starts every rule's history again.
TEST_F(AutoLoggingGatewayTest, AnAutologUpdateReloadsTheRulesAndRestartsTheirHistories) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    ASSERT_TRUE(prefs_->setValueForKey({"autolog.A", false}, "ON:match(regex:\".*hello.*\",count:2,level:ALL):1h,1s"));
    double now = 1.0e9;
    int uploads = 0;
    auto engine = F2AutoLogging::create(
        {.prefManager = prefs_, .sendAllLogs = [&uploads] { ++uploads; }, .sendErrorReport = {}, .clock = [&now] { return now; }});
    engine->tarvoPrefManagerIsPopulated(*prefs_);
    ASSERT_EQ(engine->matchInfoCount(), 1u);

    // Another preference, whether the manager or the engine filters it out, keeps the history.
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    ASSERT_TRUE(prefs_->setValueForKey({"display.theme", false}, "dark"));
    engine->tarvoPrefPreferenceUpdated(prefs_->preferenceForKey({"display.theme", false}));
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    EXPECT_EQ(uploads, 1) << "the first line still counted";

    // An "autolog." update (here a second rule) reloads: the line before it no longer counts.
    now += 2;  // past the hold-off
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    ASSERT_TRUE(prefs_->setValueForKey({"autolog.B", false}, "ON:match(regex:\".*bye.*\"):3s,1h"));
    EXPECT_EQ(engine->matchInfoCount(), 2u);
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    EXPECT_EQ(uploads, 1);
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    EXPECT_EQ(uploads, 2);

    // A name that holds "autolog." elsewhere reloads too, but only names beginning with it are rules.
    now += 2;
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    ASSERT_TRUE(prefs_->setValueForKey({"x.autolog.C", false}, "ON:match(regex:\".*\"):3s,1h"));
    EXPECT_EQ(engine->matchInfoCount(), 2u);
    engine->processConsoleLevel(LogLevelType::INFO, "hello");
    EXPECT_EQ(uploads, 2) << "the history was restarted";
    engine.reset();
}

// The report's handlers run through the task it returns: cancelled, neither runs.
TEST_F(AutoLoggingGatewayTest, ACancelledReportCallsNoHandler) {
    auto service = testgateway::AutoLogErrorService::install(*gateway_);
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    auto requester = std::make_shared<F2AutoLoggingErrorRequester>(F2DataRequester::create(transport_, first_.owner));
    int cancelledCalls = 0;
    auto cancelled = requester->requestWithErrorText(
        "T1", "A", [&cancelledCalls] { ++cancelledCalls; }, [&cancelledCalls](const std::string&, int) { ++cancelledCalls; });
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->isPending());
    cancelled->cancel();
    ASSERT_TRUE(transport_test::waitFor([&] { return service->alerts().size() == 1; }, 5));

    // A report sent after the first one was answered; its answer comes after the first one's.
    bool answered = false;
    auto task = requester->requestWithErrorText("T2", "B", [&answered] { answered = true; },
                                                [](const std::string& message, int code) {
                                                    ADD_FAILURE() << "report failed: " << message << " (" << code << ")";
                                                });
    ASSERT_TRUE(transport_test::waitFor([&] { return answered; }, 5));
    EXPECT_FALSE(task->isPending());
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_TRUE(cancelled->canceled());
}

}  // namespace
