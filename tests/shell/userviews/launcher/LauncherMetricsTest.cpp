// What the launcher counts: icon taps, the log-out item, a confirmed log-off and commands that
// run nothing.

#include <gtest/gtest.h>

#include <list>

#include "platform/ui/AlertView.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"
#include "src/shell/userviews/launcher/F2LauncherApp.h"
#include "src/shell/User/F2UserContextObserver.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "tests/shell/userviews/launcher/LauncherRig.h"

namespace launcher_test {
namespace {

// Each stored event as "<type>:<name> <metadata>".
std::vector<std::string> storedEvents(F2Metrics& metrics) {
    // The wait comes before both reads, so that events still in the queue are in the database when
    // it is asked.
    metrics.waitForQueue();
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics.manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
    std::vector<std::string> out;
    for (const auto& group : groups) {
        // A group of type 0 named MENU_LOGOUT becomes "0:MENU_LOGOUT " followed by its metadata,
        // which is the form the prefixes in the test below are written for.
        out.push_back(std::to_string(group->type) + ":" + group->metricName + " " + group->metaData);
    }
    std::vector<F2Metric::MetricUsageEvent> usage;
    metrics.manager()->database().getEvents(usage, F2Metric::MetricTypeUsage, F2Metric::Unsent, 1000);
    for (const auto& event : usage) {
        std::string meta;
        event.metaDataAsJSONString(meta, false);
        // Usage events come from a second query and carry no group type, so the "3:" is written
        // here by hand. Their metadata is added as JSON text, which lets a test look for a piece
        // such as "eventName":"News" in it.
        out.push_back("3:" + event.metricName() + " " + meta);
    }
    return out;
}

// With part left out, the prefix alone decides. Both conditions must hold for the same event, not
// for two different ones.
bool hasEvent(const std::vector<std::string>& events, const std::string& prefix, const std::string& part = {}) {
    return std::any_of(events.begin(), events.end(), [&](const std::string& event) {
        // A search that starts backwards from position 0 can match at the very start alone, so a
        // name that merely appears in an event's metadata does not count.
        return event.rfind(prefix, 0) == 0 && event.find(part) != std::string::npos;
    });
}

TEST(LauncherMetricsTest, IconTapsLogOutAndUnknownCommandsAreCounted) {
    testing_support::ScreenHarness harness;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("userKey", platform::Value("alice"));
    defaults.set("uuidKey", platform::Value(std::int64_t{4242}));
    auto metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    auto context = F2UserContext::create({.metrics = metrics}, {.appClasses = F2AppClassRegistry::create()});
    context->appRegistry()->registerApp(std::make_shared<NamedApp>(context, kF2AppNameNews));
    auto launcherApp = std::make_shared<F2LauncherApp>(context);
    context->appRegistry()->registerApp(launcherApp);
    launcherApp->setup();
    // The counter is shared with the delegate below, so the test can read it without going through
    // the context.
    auto logoffs = std::make_shared<int>(0);
    struct Logoff : F2UserContextLogoffDelegate {
        std::shared_ptr<int> count;
        void logoffAndWipe(bool) override { ++*count; }
    };
    auto logoff = std::make_shared<Logoff>();
    logoff->count = logoffs;
    context->setLogoffDelegate(logoff);

    auto launcher = F2LaunchViewControllerPhone::create(context);
    harness.show(launcher);
    // Two apps are registered, yet one item is expected: the news app, not the launcher itself.
    // The assertion also keeps the next line from indexing an empty list.
    ASSERT_EQ(launcher->items().size(), 1u);
    harness.tap(launcher->items()[0]);
    launcher->runCommandText("NOSUCH");
    // The unknown command ends in an alert, which is closed before the log-off step brings up its
    // own.
    harness.tapAlertButton("OK");
    launcher->logoffPressed();  // its button sits in the user view's bar, not shown here
    // The log-off goes through a confirmation, so the count is read after this tap and must be
    // exactly one.
    harness.tapAlertButton("Log Out");
    EXPECT_EQ(*logoffs, 1);

    const auto events = storedEvents(*metrics);
    // One tap on the icon leaves two records, this one and the ICON_PRESS usage event below. The
    // log-off likewise leaves MENU_LOGOUT and an AUTH event.
    EXPECT_TRUE(hasEvent(events, "0:MENU_ICON_News")) << testing::PrintToString(events);
    EXPECT_TRUE(hasEvent(events, "0:MENU_LOGOUT"));
    EXPECT_TRUE(hasEvent(events, "0:INVALID_RUN_CMD", "NOSUCH"));
    EXPECT_TRUE(hasEvent(events, "3:ICON_PRESS", "\"eventName\":\"News\"")) << testing::PrintToString(events);
    EXPECT_TRUE(hasEvent(events, "3:AUTH", "\"eventName\":\"LOG_OFF\""));
}

}  // namespace
}  // namespace launcher_test
