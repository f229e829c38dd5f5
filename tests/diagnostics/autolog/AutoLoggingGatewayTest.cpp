// Rules from the synced preferences over the test gateway: a rule that does not parse is reported
// to the auto-logging error service under its name, and the others load.

#include <gtest/gtest.h>

#include "src/dataservices/Request/F2DataRequester.h"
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
    auto engine = F2AutoLogging::create({.prefManager = prefs_,
                                         .sendAllLogs = [&uploads] { ++uploads; },
                                         .sendErrorReport = [requester](const std::string& text, const std::string& name) {
                                             requester->requestWithErrorText(text, name, {}, [](const std::string& message, int code) {
                                                 ADD_FAILURE() << "report failed: " << message << " (" << code << ")";
                                             });
                                         },
                                         .clock = {}});
    engine->tarvoPrefManagerIsPopulated(*prefs_);
    EXPECT_EQ(engine->matchInfoCount(), 1u);
    ASSERT_TRUE(transport_test::waitFor([&] { return !service->alerts().empty(); }, 5));
    const auto alert = service->alerts().front();
    EXPECT_EQ(alert.alertName, "B");
    EXPECT_EQ(alert.logContent.rfind("Count too high (maximum value is 10) on line 1, at or near '50'", 0), 0u);

    engine->processConsoleLevel(LogLevelType::INFO, "say hello");
    EXPECT_EQ(uploads.load(), 1);
    engine.reset();
}

}  // namespace
