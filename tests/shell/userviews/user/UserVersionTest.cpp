// The version check's verdicts as the user sees them, and "Exit" on an unsupported device: the
// application terminates the ordinary way (its stores flushed) before the process ends with 0.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/ui/AlertView.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using user_view_test::UserViewFixture;

platform::Value info(std::int64_t freshness) {
    return platform::Value::dictionary(
        {{KXAVersionFreshness, platform::Value(freshness)}, {KXAVersionShortMessage, platform::Value("Version 9 is out")}});
}

std::vector<std::string> topAlert() {
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    if (alerts.empty()) return {};
    std::vector<std::string> texts{alerts.back()->title(), alerts.back()->message()};
    for (long i = 0; i < alerts.back()->numberOfButtons(); ++i) texts.push_back(alerts.back()->buttonTitleAtIndex(i));
    return texts;
}

class UserVersionTest : public ::testing::Test {
protected:
    UserVersionTest() {
        fixture_.registerApps({"News"});
        fixture_.setLastRunApp("News");
        controller_ = fixture_.show();
        F2UserViewController::setProcessExit([this](int status) {
            exits_.push_back(status);
            terminatedBeforeExit_ = platform::Application::shared().isTerminated();
        });
    }
    ~UserVersionTest() override { F2UserViewController::setProcessExit({}); }

    UserViewFixture fixture_;
    std::shared_ptr<F2UserViewController> controller_;
    std::vector<int> exits_;
    bool terminatedBeforeExit_ = false;
};

TEST_F(UserVersionTest, ExitOnAnExpiredUnsupportedDeviceTerminatesThenEndsTheProcess) {
    bool willTerminate = false;
    auto watch = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kWillTerminateNotification, [&](const platform::Notification&) { willTerminate = true; });
    controller_->versionUnsupportedDevice(info(KXAVersionFreshnessExpired));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Unsupported Device", "Version 9 is out", "Exit"}));

    fixture_.harness.tapAlertButton("Exit");
    EXPECT_TRUE(willTerminate);
    EXPECT_TRUE(terminatedBeforeExit_);
    EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(UserVersionTest, OtherVerdictsOnlyAsk) {
    controller_->versionUnsupportedDevice(info(KXAVersionFreshnessUpgradeAvailable));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Unsupported Device", "Version 9 is out", "Continue"}));
    fixture_.harness.tapAlertButton("Continue");
    EXPECT_FALSE(platform::Application::shared().isTerminated());
    EXPECT_TRUE(exits_.empty());

    controller_->versionAvailable(info(KXAVersionFreshnessExpired));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Please Update Now", "Version 9 is out", "Update"}));
    fixture_.harness.tapAlertButton("Update");

    controller_->versionNonProductionAvailable(info(KXAVersionFreshnessNonProduction));
    fixture_.harness.pump();
    EXPECT_EQ(topAlert(), (std::vector<std::string>{"Internal Release Available", "Version 9 is out", "Later", "Install"}));
    fixture_.harness.tapAlertButton("Later");
}

}  // namespace
