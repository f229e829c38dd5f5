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
#include "testing/gateway/diagnostics/LogService.h"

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

}  // namespace
}  // namespace startup_test
