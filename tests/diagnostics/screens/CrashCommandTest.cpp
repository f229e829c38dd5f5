#include <gtest/gtest.h>

#include "src/diagnostics/screens/Crash/F2CrashApp.h"
#include "src/diagnostics/screens/Crash/F2CrashParser.h"
#include "src/diagnostics/screens/Crash/F2DeveloperApps.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "testing/harness/ScreenHarness.h"

namespace {

std::shared_ptr<F2Segue> segueFor(const char* text) {
    F2CrashParser parser(nullptr);
    return parser.segueForCommand(F2Command::commandWithString(text));
}

}  // namespace

TEST(CrashCommandTest, CommandsNeedAKindAndRegistrationNeedsADeveloperRun) {
    struct Case {
        const char* command;
        bool segue;
    };
    const Case cases[] = {{"CRASH", false}, {"CRASH reboot 3", false}, {"crash BADACCESS", true}, {"CRASH unhandledException 5", true},
                          {"CRASH badAccess x", true}};
    F2CrashParser parser(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto command = F2Command::commandWithString(c.command);
        EXPECT_EQ(segueFor(c.command) != nullptr, c.segue);
        EXPECT_EQ(parser.canParseCommand(*command), command->tokenCount() > 1);
    }
    testing_support::ScreenHarness harness;
    auto context = F2UserContext::create({});
    F2DeveloperApps::setEnabled(false);
    EXPECT_FALSE(F2CrashApp::shouldRegister(*context));
    F2DeveloperApps::setEnabled(true);
    EXPECT_TRUE(F2CrashApp::shouldRegister(*context));
    F2DeveloperApps::setEnabled(false);
}

TEST(CrashCommandDeathTest, BadAccessCrashesAtOnceAndTheExceptionAfterItsDelay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(segueFor("CRASH badAccess")->doPerform(), "");
    EXPECT_DEATH(
        {
            testing_support::ScreenHarness harness;
            segueFor("crash UNHANDLEDEXCEPTION 5")->doPerform();
            harness.advance(4);
            std::fprintf(stderr, "still running after 4 s\n");
            // Nothing catches it on the main loop of the program: the process ends.
            [&]() noexcept { harness.advance(2); }();
            std::exit(0);
        },
        "still running after 4 s");
}
