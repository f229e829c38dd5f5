// The signed-in user's auto-logging rules: a rule that arrives as a preference update is loaded at
// once, and when it fires every log goes to the log service even though the user has not let the
// device send logs of its own accord.

#include "tests/startup/StartupScenario.h"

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
    DiagnosticsSender::updateAutoSendEnabled(false);
    signInFresh();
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

    KXLOG_INFO(KXConsoleCategory::LOG, "the auto-logging probe line");
    ASSERT_TRUE(waitWhileTimePasses([&] { return !logs->uploads().empty(); }, 20)) << "no log reached the service";
    const auto uploads = logs->uploads();
    EXPECT_TRUE(uploads.front().ownAccord);
    EXPECT_FALSE(DiagnosticsSender::autoSendEnabled()) << "the forced upload leaves the user's choice alone";
}

}  // namespace
}  // namespace startup_test
