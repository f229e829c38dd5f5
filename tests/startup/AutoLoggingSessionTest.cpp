// The signed-in user's auto-logging rules: a rule that arrives as a preference update is loaded at
// once, and when it fires every log goes to the log service even though the user has not let the
// device send logs of its own accord.

#include "tests/startup/StartupScenario.h"

#include <filesystem>
#include <fstream>

#include "platform/foundation/DeviceHome.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/foundation/logging/KXLog.h"
#include "testing/gateway/AutoLogErrorService.h"
#include "testing/gateway/diagnostics/LogService.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace startup_test {
namespace {

using AutoLoggingSessionTest = StartupScenario;

TEST_F(AutoLoggingSessionTest, ARuleFromAPreferenceUpdateSendsEveryLogForced) {
    auto logs = testgateway::LogService::install(*gateway_);
    signInFresh();
    // The user does not let the device send logs of its own accord (the first run's default does).
    DiagnosticsSender::updateAutoSendEnabled(false);
    auto service = level<F2RunLevelService>();
    ASSERT_TRUE(service);
    auto engine = service->autoLogging();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->matchInfoCount(), 0u);

    auto prefs = service->userContext()->tarvoPrefManager();
    ASSERT_TRUE(prefs->setValueForKey({"autolog.Probe", false}, "ON:match(regex:\".*auto-logging probe.*\"):3s,1h"));
    EXPECT_EQ(engine->matchInfoCount(), 1u) << "the update reloads the rules";
    EXPECT_TRUE(engine->isTapInstalled());
    EXPECT_TRUE(logs->uploads().empty());
    ASSERT_FALSE(DiagnosticsSender::autoSendEnabled()) << "only a forced upload can send now";

    // A general log file, as a running session writes them.
    const auto general = platform::DeviceHome::current().root() / "Library/Caches/logs/logs_general";
    std::filesystem::create_directories(general);
    std::ofstream(general / "2026-01-01_00-00-00_000-GMT.log") << "a line of the session";
    KXLOG_INFO(KXConsoleCategory::LOG, "the auto-logging probe line");
    ASSERT_TRUE(waitWhileTimePasses([&] { return !logs->uploads().empty(); }, 20)) << "no log reached the service";
    const auto uploads = logs->uploads();
    EXPECT_TRUE(uploads.front().ownAccord);
}

// A rule that does not parse is reported to its author's service; whether the report went is told
// on the console alone, not through the logging that the rules themselves watch.
TEST_F(AutoLoggingSessionTest, TheOutcomeOfARuleErrorReportGoesToTheConsoleOnly) {
    auto console = std::make_shared<diagnostics_test::ConsoleRecorder>();
    KXLog::setLoggingProvider(console);
    signInFresh();
    auto service = level<F2RunLevelService>();
    ASSERT_TRUE(service && service->autoLogging());
    auto prefs = service->userContext()->tarvoPrefManager();
    const auto endsWith = [&](const std::string& tail) {
        for (const auto& line : console->lines())
            if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) return true;
        return false;
    };

    // No error service yet: the report fails.
    ASSERT_TRUE(prefs->setValueForKey({"autolog.Broken", false}, "ON:match(regex:\"x\",count:50):3s,1h"));
    ASSERT_TRUE(waitWhileTimePasses([&] { return console->count("Failed to send ") > 0; }));
    EXPECT_TRUE(endsWith("ERROR> Failed to send Error Domain=Unknown application 352 Code=2 \"The operation couldn\u2019t be "
                         "completed. (Unknown application 352 error 2.)\""))
        << "the error, as the console shows one";

    auto errors = testgateway::AutoLogErrorService::install(*gateway_);
    ASSERT_TRUE(prefs->setValueForKey({"autolog.Other", false}, "ON:match(regex:\".*hello.*\"):3s,1h"));
    ASSERT_TRUE(waitWhileTimePasses([&] { return endsWith("ERROR> Success"); }));
    ASSERT_FALSE(errors->alerts().empty());
    EXPECT_EQ(errors->alerts().front().alertName, "Broken");
    EXPECT_EQ(console->count("LOG: Success"), 0u) << "not a line of the logs";
    EXPECT_EQ(console->count("LOG: Failed to send"), 0u) << "not a line of the logs";
    KXLog::setLoggingProvider(nullptr);
}

}  // namespace
}  // namespace startup_test
