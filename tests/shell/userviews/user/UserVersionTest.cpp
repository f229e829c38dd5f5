// The version check's verdicts as the user sees them, and "Exit" on an unsupported device: the
// application terminates the ordinary way (its stores flushed) before the process ends with 0.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using user_view_test::UserViewFixture;

// The freshness is the one thing that varies between the calls; the short message is fixed, so the
// tests can expect the same second entry in each alert's texts.
platform::Value info(std::int64_t freshness) {
    return platform::Value::dictionary(
        {{KXAVersionFreshness, platform::Value(freshness)}, {KXAVersionShortMessage, platform::Value("Version 9 is out")}});
}

// Flattens the last of the visible alerts into title, message and then its button titles by index,
// so one comparison checks wording, button order and that there is no extra button. With no alert
// up it returns an empty vector, which the tests use to prove that a tap closed the alert.
std::vector<std::string> topAlert() {
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    if (alerts.empty()) return {};
    std::vector<std::string> texts{alerts.back()->title(), alerts.back()->message()};
    for (long i = 0; i < alerts.back()->numberOfButtons(); ++i) texts.push_back(alerts.back()->buttonTitleAtIndex(i));
    return texts;
}

// Each test starts with the user view already shown over the News app and with the process exit
// replaced by a recorder, so "Exit" can be tapped without ending the test run.
class UserVersionTest : public ::testing::Test {
protected:
    UserVersionTest() {
        fixture_.registerApps({"News"});
        fixture_.setLastRunApp("News");
        controller_ = fixture_.show();
        // Application state is sampled inside the handler, at the moment of the exit call. Reading
        // it after the tap could not tell termination before the exit from termination after it.
        F2UserViewController::setProcessExit([this](int status) {
            exits_.push_back(status);
            terminatedBeforeExit_ = platform::Application::shared().isTerminated();
        });
    }
    // The handler is static and captures this fixture, so it must be replaced before the members
    // it writes to are destroyed.
    ~UserVersionTest() override { F2UserViewController::setProcessExit({}); }

    // Declared before controller_ and so destroyed after it: the extra reference to the view
    // controller is gone by the time the fixture's own teardown releases the controller and then
    // the context.
    UserViewFixture fixture_;
    std::shared_ptr<F2UserViewController> controller_;
    std::vector<int> exits_;
    bool terminatedBeforeExit_ = false;
};

TEST_F(UserVersionTest, ExitOnAnExpiredUnsupportedDeviceTerminatesThenEndsTheProcess) {
    bool willTerminate = false;
    // The returned token is held to the end of the test so that the observer is still registered
    // when "Exit" is tapped.
    auto watch = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kWillTerminateNotification, [&](const platform::Notification&) { willTerminate = true; });
    controller_->versionUnsupportedDevice(info(KXAVersionFreshnessExpired));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Unsupported Device", "Version 9 is out", "Exit"}));

    fixture_.harness.tapAlertButton("Exit");
    EXPECT_TRUE(willTerminate);
    EXPECT_TRUE(terminatedBeforeExit_);
    // Comparing the whole list checks the status and also that the exit was requested exactly
    // once.
    EXPECT_EQ(exits_, std::vector<int>{0});
}

// The update starts by opening the address of the latest version the last check left behind.
TEST_F(UserVersionTest, OtherVerdictsAskAndUpdateOnlyWhenTold) {
    const std::string latest = "https://updates.example.com/kxa/latest";
    platform::UserDefaults::standard().set(
        "VersionInfo",
        platform::Value::dictionary({{"Version", KestrolanUIApplication::sharedApplication().versionString()},
                                     {"Response", platform::Value::dictionary({{"LatestVersionUrl", latest}})}}));
    // The application's list of opened addresses grows over the whole test, so the expectations
    // are cumulative: none after "Continue", one after "Update", still one after "Later", two
    // after "Install".
    const auto opened = [] {
        std::vector<std::string> urls;
        for (const auto& url : platform::Application::shared().openedUrls()) urls.push_back(url.string());
        return urls;
    };

    // The same call as for an expired version, but this freshness yields "Continue" in place of
    // "Exit", and tapping it must neither terminate nor open anything.
    controller_->versionUnsupportedDevice(info(KXAVersionFreshnessUpgradeAvailable));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Unsupported Device", "Version 9 is out", "Continue"}));
    fixture_.harness.tapAlertButton("Continue");
    EXPECT_FALSE(platform::Application::shared().isTerminated());
    EXPECT_TRUE(exits_.empty());
    EXPECT_TRUE(opened().empty());

    controller_->versionAvailable(info(KXAVersionFreshnessExpired));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Please Update Now", "Version 9 is out", "Update"}));
    fixture_.harness.tapAlertButton("Update");
    EXPECT_EQ(opened(), std::vector<std::string>{latest}) << "\"Update\" starts the update";
    EXPECT_TRUE(topAlert().empty());

    controller_->versionNonProductionAvailable(info(KXAVersionFreshnessNonProduction));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Internal Release Available", "Version 9 is out", "Later", "Install"}));
    fixture_.harness.tapAlertButton("Later");
    EXPECT_EQ(opened().size(), 1u) << "\"Later\" only closes";
    EXPECT_TRUE(topAlert().empty());

    // "Later" closed the previous alert, so the verdict is delivered again to get a new one to
    // answer with "Install".
    controller_->versionNonProductionAvailable(info(KXAVersionFreshnessNonProduction));
    fixture_.harness.pump();
    fixture_.harness.tapAlertButton("Install");
    EXPECT_EQ(opened(), (std::vector<std::string>{latest, latest})) << "\"Install\" starts the update";
}

}  // namespace
